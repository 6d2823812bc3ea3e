#include "formex/ufrmIPOInfoWarn.h"

#include "forms/shared/uGridCells.h"
#include "frame/services/uOptions.h"
#include "frame/services/uSystemFunc.h"
#include "runtime/base/uConvert.h"

namespace {

constexpr int kTitleRow = 0;
constexpr int kTitleRowHeight = 25;
constexpr int kFirstDataRow = 1;
constexpr WPARAM kMoveByMouse = SC_MOVE | 7;  // as the system starts a move by the mouse

bool NamesASecurity(const std::vector<TRecord>& records) {
    return !records.empty() && !records.front()[&IStockItem::GetStockCode].IsEmpty();
}

// What the shares won cost: the price, 0 when it is no number, times the quantity, 0 when it is no whole number.
String Payment(const TRecord& allotment) {
    const double price = StrToFloatDef(allotment["business_price"], 0);
    const int64_t quantity = StrToInt64Def(allotment["occur_amount"], 0);
    return FloatToStr(price * static_cast<double>(quantity));
}

}  // namespace

std::vector<TRecord> UsableRecords(const TAnswer& answer) {
    return answer.Accepted() && answer.List->HasRecords() ? answer.Records() : std::vector<TRecord>();
}

TfrmIPOInfoWarn::TfrmIPOInfoWarn(Intf<IAccount> account)
    : TfrmMultiLang("TFRMIPOINFOWARN"), FAccount(std::move(account)) {
    PanelOK.OnClick = [this] { PanelOKClick(); };
    PanelQuit.OnClick = [this] { PanelQuitClick(); };
    Panel4.OnClick = [this] { Close(); };
    for (TPanel* button : {&PanelOK, &PanelQuit}) {
        button->OnMouseEnter = [button] {
            button->SetFontColor(clNavy);
            button->SetColor(clHighlight);
        };
        button->OnMouseLeave = [button] {
            button->SetFontColor(clHotLight);
            button->SetColor(clActiveBorder);
        };
    }
    // The caption covers most of the bar.
    for (TPanel* bar : {&Panel2, &Panel3}) bar->OnMouseMove = [this](POINT) { Panel2MouseMove(); };
}

void TfrmIPOInfoWarn::AfterLayout() {
    for (TAdvStringGrid* grid : {&AGridIPO, &AGridNewIPO}) {
        grid->SetRowHeight(kTitleRow, kTitleRowHeight);
        for (int col = 0; col < grid->ColCount(); ++col) grid->SetColWidth(col, grid->Width() / 4 - 1);
    }
}

void TfrmIPOInfoWarn::QueryIPOData() {
    const TDateTime today = Today();
    const String firstDay = DateToYMD(today - OptionsOf(FAccount).Number("IPOApplyInfodate", 0));
    TRequest allotments(reqIPOAllotmentQuery);
    if (!allotments) return;
    FAllotments =
        UsableRecords(allotments.For(FAccount)
                          .Fields({{"begin_date", firstDay}, {"start_date", firstDay}, {"end_date", DateToYMD(today)}})
                          .Run());
    FNewIPOs = UsableRecords(TRequest(reqTodayIPOQuery).For(FAccount).Run());
    if (OptionsOf(FAccount).IsOn("CheckToday")) FilterTodayIPO();
}

void TfrmIPOInfoWarn::FilterTodayIPO() {
    const String today = FormatDateTime("yyyy-mm-dd", Today());
    std::erase_if(FNewIPOs, [&](const TRecord& issue) { return issue[&IStockItem::GetDate] != today; });
}

bool TfrmIPOInfoWarn::HasNews() const { return NamesASecurity(FAllotments) || NamesASecurity(FNewIPOs); }

// Neither scaled nor skinned.
void TfrmIPOInfoWarn::DoShow() {
    if (!NamesASecurity(FAllotments)) Collapse(Panel_ZQ);
    if (FNewIPOs.empty()) Collapse(Panel_NEWIPO);
    FillGrids();
    FClosedByUser = false;
    PanelOK.SetFocus();
    PanelOK.SetColor(clSkyBlue);
}

void TfrmIPOInfoWarn::Collapse(TPanel& section) {
    if (!section.Visible()) return;
    section.SetVisible(false);
    SetClientHeight(ClientHeight() - section.Height());
}

void TfrmIPOInfoWarn::FillGrids() {
    if (Panel_ZQ.Visible()) {
        AGridIPO.SetRowCount(1);
        for (const TRecord& allotment : FAllotments) {
            const int row = AGridIPO.AddRow();
            SetCellByTitle(AGridIPO, "证券名称", row, allotment[&IStockItem::GetStockName]);
            SetCellByTitle(AGridIPO, "中签数量(股)", row, allotment["occur_amount"]);
            SetCellByTitle(AGridIPO, "发行价格(元)", row, allotment["business_price"]);
            SetCellByTitle(AGridIPO, "认购缴款(元)", row, Payment(allotment));
        }
        AGridIPO.SetRow(kFirstDataRow);
    }
    if (Panel_NEWIPO.Visible()) {
        AGridNewIPO.SetRowCount(1);
        for (const TRecord& issue : FNewIPOs) {
            const int row = AGridNewIPO.AddRow();
            SetCellByTitle(AGridNewIPO, "证券名称", row, issue[&IStockItem::GetStockName]);
            SetCellByTitle(AGridNewIPO, "证券代码", row, issue[&IStockItem::GetStockCode]);
            SetCellByTitle(AGridNewIPO, "发行价格(元)", row, issue["issue_price"]);
            SetCellByTitle(AGridNewIPO, "申购上限", row, issue["high_amount"]);
        }
    }
}

// Without a business container there is nothing to open, and the window just closes.
void TfrmIPOInfoWarn::PanelOKClick() {
    FClosedByUser = true;
    FBizContnr.Try(&IBizContnr::OpenFunction, fnIPOSubscribe, 0);
    Close();
}

void TfrmIPOInfoWarn::PanelQuitClick() {
    FClosedByUser = true;
    Close();
}

// Only while the left button is held: a move that merely passes over the bar would make the system take the mouse
// until the next click.
void TfrmIPOInfoWarn::Panel2MouseMove() {
    if (GetKeyState(VK_LBUTTON) >= 0) return;
    ReleaseCapture();
    Perform(WM_SYSCOMMAND, kMoveByMouse);
}
