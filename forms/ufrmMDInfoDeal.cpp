#include "forms/ufrmMDInfoDeal.h"

#include <iterator>

#include "forms/shared/uGridCells.h"
#include "forms/uPendingOrderTexts.h"
#include "frame/entries/uResEntry.h"
#include "frame/services/uSystemFunc.h"
#include "frame/services/ufrmMultiLang.h"
#include "runtime/ui/uButtons.h"

namespace {

constexpr int kCheckColumn = 0;
constexpr int kTitleRow = 0;
constexpr int kColumnCount = std::size(PendingOrderColumns);

// Only a started or a paused order can be switched, and from the next status on an order is over.
constexpr uint8_t kFirstSwitchableStatus = 1;
constexpr uint8_t kFirstFinishedStatus = 3;

class TfrmMDInfoDeal : public TfrmMultiLang {
public:
    TfrmMDInfoDeal(Intf<IAccount> account, Intf<IMDInfoMana> manager)
        : TfrmMultiLang("TFRMMDINFODEAL"), FAccount(std::move(account)), FMDInfoMana(std::move(manager)) {
        OnShow = [this] { FormShow(); };
        OnCloseQuery = [this](bool& canClose) { FormCloseQuery(canClose); };
        gridMD.OnCanEditCell = [this](int col, int row, bool& canEdit) { gridMDCanEditCell(col, row, canEdit); };
        gridMD.OnCheckBoxClick = [this](int col, int row, bool state) { gridMDCheckBoxClick(col, row, state); };
        btnOK.OnClick = [this] { btnOKClick(); };
        btnPause.OnClick = [this] { btnPauseClick(); };
        btnCancel.OnClick = [this] { btnCancelClick(); };
    }

private:
    void FormShow() {
        FDealt = false;
        FillGrid();
    }

    void btnOKClick() { Deal(true, LangText(txtNoOrderChosen), LangText(txtStartOrdersQuestion)); }
    void btnPauseClick() { Deal(false, "请选择需要暂停的埋单记录！", "是否暂停选择的埋单记录？"); }

    void btnCancelClick() {
        FDealt = false;
        Close();
    }

    // Leaving without a decision drops every order, but only when the user says so.
    void FormCloseQuery(bool& canClose) {
        if (FDealt) return;
        canClose = ShowMsgID(mkQuestion, txtSkipOrdersQuestion, Handle()) == IDYES;
        if (canClose) FMDInfoMana->SkipAll();
    }

    void gridMDCanEditCell(int col, int, bool& canEdit) { canEdit = col == kCheckColumn; }

    // The box in the title row stands for all.
    void gridMDCheckBoxClick(int, int row, bool state) {
        const int dataRows = gridMD.RowCount() - 1;
        if (row == kTitleRow) {
            for (int each = 1; each <= dataRows; ++each) gridMD.SetChecked(kCheckColumn, each, state);
            FCheckedCount = state ? dataRows : 0;
        } else if (state) {
            if (++FCheckedCount == dataRows) gridMD.SetChecked(kCheckColumn, kTitleRow, true);
        } else {
            --FCheckedCount;
            gridMD.SetChecked(kCheckColumn, kTitleRow, false);
        }
    }

    void FillGrid() {
        gridMD.SetRowCount(1);
        gridMD.SetColCount(kColumnCount);
        for (int col = 0; col < kColumnCount; ++col) gridMD.SetCell(col, kTitleRow, PendingOrderColumns[col]);
        gridMD.AddCheckBox(kCheckColumn, kTitleRow);

        for (const Intf<IMDInfo>& order : ItemsOf(FMDInfoMana)) {
            if (order->GetStatus() >= kFirstFinishedStatus) continue;
            const int row = gridMD.AddRow();
            gridMD.AddCheckBox(kCheckColumn, row);
            SetCellByTitle(gridMD, "序号", row, IntToStr(row));
            for (const auto& [title, text] : DescribeOrder(*order, OptionsOf(FAccount)))
                SetCellByTitle(gridMD, title, row, text);
        }
        gridMD.SetFixedRows(1);
        gridMD.AutoSizeColumns();
        gridMD.SetFixedCols(1);
        gridMD.SetColWidth(kColumnCount - 1, 0);
    }

    bool AnyChecked() const {
        for (int row = 1; row < gridMD.RowCount(); ++row)
            if (gridMD.Checked(kCheckColumn, row)) return true;
        return false;
    }

    void Deal(bool start, const String& noneChosenText, const String& question) {
        if (!AnyChecked()) {
            ShowMsg(mkInformation, noneChosenText, Handle());
            return;
        }
        FDealt = ShowMsg(mkQuestion, question, Handle()) == IDYES;
        if (!FDealt) return;
        ApplySelection(start);
        Close();
    }

    // An order that the manager no longer knows is passed over.
    void ApplySelection(bool start) {
        for (int row = 1; row < gridMD.RowCount(); ++row) {
            const String orderNo = GetCellByTitle(gridMD, "埋单编号", row);
            if (!gridMD.Checked(kCheckColumn, row)) {
                FMDInfoMana->SkipOrder(orderNo);
                continue;
            }
            const Intf<IMDInfo> order = FMDInfoMana->FindOrder(orderNo);
            if (!order) continue;
            const uint8_t status = order->GetStatus();
            if (status < kFirstSwitchableStatus || status >= kFirstFinishedStatus) continue;
            order->SetTimeStamp(Now());
            order->SetRunState(start);
        }
    }

    TAdvStringGrid& gridMD = Get<TAdvStringGrid>("gridMD");
    TButton& btnOK = Get<TButton>("btnOK");
    TButton& btnPause = Get<TButton>("btnPause");
    TButton& btnCancel = Get<TButton>("btnCancel");

    const Intf<IAccount> FAccount;
    const Intf<IMDInfoMana> FMDInfoMana;
    bool FDealt = false;  // the ticked orders have been started or paused
    int FCheckedCount = 0;
};

}  // namespace

void DealWithPendingOrders(const Intf<IAccount>& account) {
    const Intf<IMDInfoMana> manager = account.Try(&IAccount::GetMDInfoMana);
    if (manager && manager->GetPendingCount() > 0) CreateForm<TfrmMDInfoDeal>(account, manager)->ShowModal();
}
