// The business container: the host's main window and the services that it hands out.
#pragma once

#include "frame/core/uDLLEntryBase.h"

class TBizContnrEntry : public TDLLEntry<TBizContnrEntry, kBizContnrLibrary> {
public:
    ~TBizContnrEntry() override;

    HWND BizHWND() const { return Call(api::DLLBizContnr, HWND{}, 0); }
    HWND LastBizHWND() const { return Call(api::LastActiveBizWHnd, HWND{}); }
    TForm* BizForm() const;  // null when the container's window is not a form of this process
    Intf<IBizContnr> BizContnrIntf() const;
    int LoadBizContnr(int param) const { return Call(api::LoadBizContnr, 0, param); }

    Intf<IHQInitInfoTrans> HQInitInfoTransIntf() const { return Fetch(api::HQInitInfoTransIntf); }
    Intf<IQueryUserRight> QueryUserRight() const { return Fetch(api::QueryUserRight); }
    Intf<IDoSiteMng> DoSiteMngIntf() const { return Fetch(api::DoSiteMngIntf); }
    Intf<IServiceCheck> ServiceCheckIntf() const { return Fetch(api::DoServiceCheckIntf); }

    Intf<IUnknown> DoChangeCodesIntf() const { return Fetch(api::DoChangeCodesIntf); }
    Intf<IUnknown> OpenKeyboard() const { return Fetch(api::OpenKeyboard); }
    Intf<IUnknown> RegArbIntf() const { return Fetch(api::RegArbIntf); }
    Intf<IUnknown> RegExtIntf() const { return Fetch(api::RegExtIntf); }
    Intf<IUnknown> RegIntf() const { return Fetch(api::RegIntf); }
    Intf<IUnknown> RegMaiDanIntf() const { return Fetch(api::RegMaiDanIntf); }
    Intf<IUnknown> RegServiceIntf() const { return Fetch(api::RegServiceIntf); }
    Intf<IUnknown> StrategyTradeIntf() const { return Fetch(api::StrategyTradeIntf); }
};

inline TBizContnrEntry& BizContnrEntry() { return TBizContnrEntry::Instance(); }

inline Intf<IBizContnr> BizContnrIntf() { return BizContnrEntry().BizContnrIntf(); }
