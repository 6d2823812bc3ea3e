// The updater library: version information and the program's upgrade.
#pragma once

#include "frame/core/uDLLEntryBase.h"

// What the library makes of a server's upgrade text.
enum TUpdateNeed : uint8_t { unNone, unMarkAccount, unAskNow, unAfterMarketClose };

// How an upgrade ended. The login goes on after every outcome that is not named here.
enum TUpgradeOutcome : uint8_t { uoRestartNeeded = 0, uoFailed = 2, uoCancelled = 3 };

class TUpdaterEntry : public TDLLEntry<TUpdaterEntry, kUpdaterLibrary> {
public:
    TUpgradeOutcome DoUpdaterEx(bool force) const {
        return TUpgradeOutcome(Call(api::DoUpdaterEx, uint8_t{uoFailed}, force));
    }
    TUpdateNeed IsSysNeedUpdate(const String& upgradeText) const {
        return TUpdateNeed(Call(api::IsSysNeedUpdate, uint8_t{unNone}, upgradeText));
    }
    void SetTcpIntf(const Intf<IAsyncTCPClient>& connection) const { Run(api::SetTcpIntf, connection); }
    Intf<IUpdateInfoList> UpdateInfoList() const { return Fetch(api::UpdateInfoList); }
    String UpdateVer() const { return Fetch(api::UpdateVer); }
};

inline TUpdaterEntry& UpdaterEntry() { return TUpdaterEntry::Instance(); }
