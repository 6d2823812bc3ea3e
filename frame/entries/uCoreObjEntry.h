// The core-object library: business requests, the account manager and the server's clock.
#pragma once

#include "frame/core/uDLLEntryBase.h"

class TTradingEntry : public TDLLEntry<TTradingEntry, kCoreObjectLibrary> {
public:
    Intf<IUnknown> ItemByID(const GUID& iid, int id) const { return Fetch(api::ItemByID, iid, id); }
    Intf<IUnknown> DataByID(const GUID& iid, int id) const { return Fetch(api::DataByID, iid, id); }
};

inline TTradingEntry& TradingEntry() { return TTradingEntry::Instance(); }

class TCoreObjectEntry : public TDLLEntry<TCoreObjectEntry, kCoreObjectLibrary> {
public:
    Intf<IAccountMgr> AccountMngIntf() const { return Fetch(api::AccountMngIntf); }
    Intf<IServerTime> ServerTime() const { return Fetch(api::ServerTime); }
};

inline TCoreObjectEntry& CoreObjectEntry() { return TCoreObjectEntry::Instance(); }

// The request of a number. Null when the host lacks it, or it lacks the interface.
template <class I>
Intf<I> GetItemByID(int id) {
    return TradingEntry().ItemByID(I::Iid, id).template As<I>();
}

// The data list of a number, likewise.
template <class I>
Intf<I> GetDataByID(int id) {
    return TradingEntry().DataByID(I::Iid, id).template As<I>();
}

inline Intf<IAccountMgr> AccountManager() { return CoreObjectEntry().AccountMngIntf(); }
inline Intf<IServerTime> GetServerTime() { return CoreObjectEntry().ServerTime(); }
