// The parameter library's login cells and system parameters.
#pragma once

#include "frame/core/uDLLEntryBase.h"

class TBizParamEntry : public TDLLEntry<TBizParamEntry, kParamLibrary> {
public:
    Intf<IAccountParamList> AccountList() const { return Fetch(api::AccountList); }
    Intf<ICellList> CellList() const { return Fetch(api::CellList); }
};

inline TBizParamEntry& BizParamEntry() { return TBizParamEntry::Instance(); }

Intf<IAccountParam> GetSystemParam();
