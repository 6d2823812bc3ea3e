// The window "今日提示": the allotments that the account won and today's new issues, with a button that opens the
// host's subscription. It stays open beside the host.
#pragma once

#include <vector>

#include "frame/intf/uBizContnrIntf.h"
#include "frame/services/uRequest.h"
#include "frame/services/ufrmMultiLang.h"
#include "runtime/ui/uPanels.h"
#include "runtime/ui/uStringGrid.h"

// The notices use an answer only when it reports no error and has records; else it gives none.
std::vector<TRecord> UsableRecords(const TAnswer& answer);

// Its creator queries, hands it the business container and shows it only when HasNews. Closed, it is freed.
class TfrmIPOInfoWarn : public TfrmMultiLang {
public:
    explicit TfrmIPOInfoWarn(Intf<IAccount> account);

    // A request that fails, or an answer without records, leaves its list empty.
    void QueryIPOData();
    void SetBizContnr(Intf<IBizContnr> container) { FBizContnr = std::move(container); }
    // The first allotment or the first new issue names a security.
    bool HasNews() const;

protected:
    void AfterLayout() override;
    void DoShow() override;
    void DoClose() override { FreeLater(); }

private:
    void FilterTodayIPO();
    void FillGrids();
    void Collapse(TPanel& section);
    void PanelOKClick();
    void PanelQuitClick();
    void Panel2MouseMove();

    TPanel& Panel2 = Get<TPanel>("Panel2");
    TPanel& Panel3 = Get<TPanel>("Panel3");
    TPanel& Panel4 = Get<TPanel>("Panel4");
    TPanel& Panel_ZQ = Get<TPanel>("Panel_ZQ");
    TPanel& Panel_NEWIPO = Get<TPanel>("Panel_NEWIPO");
    TAdvStringGrid& AGridIPO = Get<TAdvStringGrid>("AGridIPO");
    TAdvStringGrid& AGridNewIPO = Get<TAdvStringGrid>("AGridNewIPO");
    TPanel& PanelOK = Get<TPanel>("PanelOK");
    TPanel& PanelQuit = Get<TPanel>("PanelQuit");

    bool FClosedByUser = false;  // by "一键申购" or "取消"
    const Intf<IAccount> FAccount;
    std::vector<TRecord> FAllotments;  // the shares won in the draw
    std::vector<TRecord> FNewIPOs;     // the new issues
    Intf<IBizContnr> FBizContnr;
};
