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
        OnShow = [this] { FillGrid(); };
        gridMD.OnCanEditCell = [](int col, int, bool& canEdit) { canEdit = col == kCheckColumn; };
        gridMD.OnCheckBoxClick = [this](int, int row, bool checked) { gridMDCheckBoxClick(row, checked); };
        btnOK.OnClick = [this] { Deal(true, LangText(txtNoOrderChosen), LangText(txtStartOrdersQuestion)); };
        btnPause.OnClick = [this] { Deal(false, "请选择需要暂停的埋单记录！", "是否暂停选择的埋单记录？"); };
        btnCancel.OnClick = [this] { Close(); };
    }

protected:
    bool CloseQuery() override {
        if (FDealt) return true;
        if (ShowMsgID(mkQuestion, txtSkipOrdersQuestion, Handle()) != IDYES) return false;
        FMDInfoMana->SkipAll();
        return true;
    }

private:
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
        gridMD.AutoSizeColumns();
        gridMD.SetFixedCols(1);
        gridMD.SetColWidth(kColumnCount - 1, 0);
    }

    int CheckedCount() const {
        int count = 0;
        for (int row = 1; row < gridMD.RowCount(); ++row) count += gridMD.Checked(kCheckColumn, row);
        return count;
    }

    // The box in the title row stands for all.
    void gridMDCheckBoxClick(int clickedRow, bool checked) {
        if (clickedRow == kTitleRow) {
            for (int row = 1; row < gridMD.RowCount(); ++row) gridMD.SetChecked(kCheckColumn, row, checked);
        } else {
            gridMD.SetChecked(kCheckColumn, kTitleRow, CheckedCount() == gridMD.RowCount() - 1);
        }
    }

    void Deal(bool start, const String& noneChosenText, const String& question) {
        if (CheckedCount() == 0) {
            ShowMsg(mkInformation, noneChosenText, Handle());
            return;
        }
        FDealt = ShowMsg(mkQuestion, question, Handle()) == IDYES;
        if (!FDealt) return;
        ApplySelection(start);
        Close();
    }

    void ApplySelection(bool start) {
        for (int row = 1; row < gridMD.RowCount(); ++row) {
            const String orderNo = GetCellByTitle(gridMD, "埋单编号", row);
            if (!gridMD.Checked(kCheckColumn, row)) {
                FMDInfoMana->SkipOrder(orderNo);
                continue;
            }
            const Intf<IMDInfo> order = FMDInfoMana->FindOrder(orderNo);
            if (!order || order->GetStatus() < kFirstSwitchableStatus || order->GetStatus() >= kFirstFinishedStatus)
                continue;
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
};

}  // namespace

void DealWithPendingOrders(const Intf<IAccount>& account) {
    const Intf<IMDInfoMana> manager = account.Try(&IAccount::GetMDInfoMana);
    if (manager && manager->GetPendingCount() > 0) CreateForm<TfrmMDInfoDeal>(account, manager)->ShowModal();
}
