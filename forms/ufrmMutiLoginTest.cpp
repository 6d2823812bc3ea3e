#include "forms/ufrmMutiLoginTest.h"

#include "frame/entries/uBizParamEntry.h"
#include "frame/entries/uCoreObjEntry.h"
#include "frame/entries/uDebugEntry.h"
#include "frame/entries/uLoginEntry.h"
#include "frame/services/uControlFunc.h"
#include "frame/services/uOptions.h"
#include "frame/services/uSecrets.h"
#include "runtime/base/uConvert.h"
#include "runtime/base/uException.h"

namespace {

enum TColumn : int {
    colNumber,
    colKind,
    colCell,
    colAccount,
    colPassword,
    colCommPassword,
    colIP,
    colMac,
    colResult,
};

constexpr int kTitleRow = 0;

constexpr char kLoggedInText[] = "已登录";
constexpr char kNotLoggedInText[] = "未登录";
constexpr char kLoginFailedText[] = "登录失败";

// The named values of a test account's entry.
constexpr char kIPValue[] = "IP";
constexpr char kMacValue[] = "MAC";
constexpr char kTestMarkValue[] = "ISMU";
constexpr char kTestMark[] = "1";

constexpr char kAccountTypeCode[] = "ZJ";

}  // namespace

TfrmMutiLoginTest::TfrmMutiLoginTest() : TfrmMultiLang("TFRMMUTILOGINTEST") {
    AdvStringGrid1.OnSelectCell = [this](int col, int row) { AdvStringGrid1SelectCell(col, row); };
    AdvStringGrid1.OnIsPasswordCell = [this](int col, int row, bool& isPassword) {
        AdvStringGrid1IsPasswordCell(col, row, isPassword);
    };
    cbBusiness.OnChange = [this] { cbBusinessChange(); };
    Button1.OnClick = [this] { Button1Click(); };
    Button2.OnClick = [this] { Button2Click(); };
    Button3.OnClick = [this] { Button3Click(); };
    Button4.OnClick = [this] { Button4Click(); };
    Button5.OnClick = [this] { Button5Click(); };
}

void TfrmMutiLoginTest::AfterConstruction() {
    TfrmMultiLang::AfterConstruction();
    FStopRequested = false;
    AdvStringGrid1.PasswordChar = '*';
    FSavedAccounts = GetSystemParam().Try(&IAccountParam::GetSavedAccounts);
    LoadBusinessKinds();
    LoadTestAccounts();
}

bool TfrmMutiLoginTest::IsAccountLoggedIn(const String& account, TBusinessKind kind) {
    return AccountManager().Try(&IAccountMgr::FindAccount, account, kind).Try(&IAccount::IsLoggedIn);
}

String TfrmMutiLoginTest::GetCellName(int cellId) {
    return BizParamEntry().CellList().Try(&ICellList::Find, cellId).Try(&ICell::GetValue, "name");
}

Intf<ILoginProcess> TfrmMutiLoginTest::GetLoginProcess() { return TLoginEntry::Instance().LoginIntf(); }

String TfrmMutiLoginTest::BusinessKindText(TBusinessKind kind) {
    return GetLangEngin().Try(&IResIntf::GetString, TableEntry(BusinessKindTextIds, Low7(kind)));
}

void TfrmMutiLoginTest::LoadBusinessKinds() {
    cbBusiness.Clear();
    for (const auto& cell : ItemsOf(BizParamEntry().CellList())) {
        const TBusinessKind kind = cell->GetBusinessKind();
        if (cbBusiness.IndexOfObject(kind) == TComboBox::kNoItem) cbBusiness.AddItem(BusinessKindText(kind), kind);
    }
    if (cbBusiness.ItemCount() == 0) return;
    cbBusiness.SetItemIndex(0);
    cbBusinessChange();
}

void TfrmMutiLoginTest::cbBusinessChange() {
    const int kind = ComboItemText(cbBusiness);
    cbCellList.Clear();
    for (const auto& cell : ItemsOf(BizParamEntry().CellList())) {
        if (cell->GetValue("Visible") != "0" && cell->GetBusinessKind() == kind)
            cbCellList.AddItem(cell->GetValue("name"), cell->GetCellId());
    }
    if (cbCellList.ItemCount() > 0) cbCellList.SetItemIndex(0);
}

void TfrmMutiLoginTest::LoadTestAccounts() {
    for (const auto& entry : ItemsOf(FSavedAccounts)) {
        if (entry->GetValue(kTestMarkValue) == kTestMark) FillAccountRow(entry, AdvStringGrid1.AddRow());
    }
}

void TfrmMutiLoginTest::FillAccountRow(const Intf<ISavedAccount>& entry, int row) {
    AdvStringGrid1.SetObject(colNumber, row, entry);
    AdvStringGrid1.SetCell(colNumber, row, IntToStr(row));
    AdvStringGrid1.SetCell(colKind, row, BusinessKindText(entry->GetBusinessKind()));
    AdvStringGrid1.SetCell(colCell, row, GetCellName(entry->GetCellId()));
    AdvStringGrid1.SetCell(colAccount, row, entry->GetAccount());
    AdvStringGrid1.SetCell(colPassword, row, FromMemoryForm(entry->GetPassword()));
    AdvStringGrid1.SetCell(colCommPassword, row, FromMemoryForm(entry->GetCommPassword()));
    AdvStringGrid1.SetCell(colIP, row, entry->GetValue(kIPValue));
    AdvStringGrid1.SetCell(colMac, row, entry->GetValue(kMacValue));
    const bool loggedIn = IsAccountLoggedIn(entry->GetAccount(), entry->GetBusinessKind());
    AdvStringGrid1.SetCell(colResult, row, loggedIn ? kLoggedInText : kNotLoggedInText);
}

void TfrmMutiLoginTest::RenumberRows() {
    for (int row = 1; row < AdvStringGrid1.RowCount(); ++row) AdvStringGrid1.SetCell(colNumber, row, IntToStr(row));
}

// The title row stands for no account, so choosing it leaves the inputs as they are.
void TfrmMutiLoginTest::AdvStringGrid1SelectCell(int, int row) {
    if (row <= kTitleRow || row >= AdvStringGrid1.RowCount()) return;
    cbBusiness.SetItemIndex(cbBusiness.IndexOf(AdvStringGrid1.Cell(colKind, row)));
    cbBusinessChange();
    cbCellList.SetItemIndex(cbCellList.IndexOf(AdvStringGrid1.Cell(colCell, row)));
    edtAccount.SetText(AdvStringGrid1.Cell(colAccount, row));
    edtPsw.SetText(AdvStringGrid1.Cell(colPassword, row));
    edtComPsw.SetText(AdvStringGrid1.Cell(colCommPassword, row));
    edtIP.SetText(AdvStringGrid1.Cell(colIP, row));
    edtMac.SetText(AdvStringGrid1.Cell(colMac, row));
}

void TfrmMutiLoginTest::AdvStringGrid1IsPasswordCell(int col, int row, bool& isPassword) {
    if (row > kTitleRow && (col == colPassword || col == colCommPassword)) isPassword = true;
}

Intf<ISavedAccount> TfrmMutiLoginTest::EntryOfRow(int row) const {
    return AdvStringGrid1.Object(colNumber, row).As<ISavedAccount>();
}

// A running batch walks the rows by their numbers, so none of them may change under it.
Intf<ISavedAccount> TfrmMutiLoginTest::EntryOfCurrentRow() const {
    const int row = AdvStringGrid1.Row();
    return FBatchRunning || row <= kTitleRow ? nullptr : EntryOfRow(row);
}

// The inputs are stored as they are: this window checks none of them.
void TfrmMutiLoginTest::StoreInputs(ISavedAccount& entry) {
    entry.SetBusinessKind(static_cast<TBusinessKind>(ComboItemText(cbBusiness)));
    entry.SetCellId(ComboItemText(cbCellList));
    entry.SetAccount(edtAccount.Text());
    entry.SetPassword(ToMemoryForm(edtPsw.Text()));
    entry.SetCommPassword(ToMemoryForm(edtComPsw.Text()));
    entry.SetValue(kIPValue, edtIP.Text());
    entry.SetValue(kMacValue, edtMac.Text());
}

void TfrmMutiLoginTest::SaveParams() { GetSystemParam().Try(&IAccountParam::SaveParams); }

void TfrmMutiLoginTest::Button1Click() {
    const Intf<ISavedAccount> entry = FSavedAccounts.Try(&ISavedAccountList::Add);
    if (!entry) return;
    StoreInputs(*entry);
    entry->SetAccountTypeCode(kAccountTypeCode);
    entry->SetValue(kTestMarkValue, kTestMark);
    SaveParams();
    FillAccountRow(entry, AdvStringGrid1.AddRow());
    RenumberRows();
}

// The account type code and the test mark stay as they are.
void TfrmMutiLoginTest::Button2Click() {
    const Intf<ISavedAccount> entry = EntryOfCurrentRow();
    if (!entry) return;
    StoreInputs(*entry);
    SaveParams();
    FillAccountRow(entry, AdvStringGrid1.Row());
}

void TfrmMutiLoginTest::Button3Click() {
    const Intf<ISavedAccount> entry = EntryOfCurrentRow();
    if (!entry) return;
    const int row = AdvStringGrid1.Row();
    entry->Clear();
    AdvStringGrid1.SetObject(colNumber, row, nullptr);
    AdvStringGrid1.RemoveRow(row);
    SaveParams();
    RenumberRows();
}

// Only the stop button works while the batch runs.
void TfrmMutiLoginTest::ShowBatchRunning(bool running) {
    FBatchRunning = running;
    for (TButton* button : {&Button2, &Button3, &Button4}) button->SetEnabled(!running);
}

// The logins let window messages through, so the stop button is looked at after each row that was tried.
void TfrmMutiLoginTest::Button4Click() {
    if (FBatchRunning) return;
    FStopRequested = false;
    ShowBatchRunning(true);
    const Finally done([this] { ShowBatchRunning(false); });

    const int lastRow = AdvStringGrid1.RowCount() - 1;
    for (int row = 1; row <= lastRow; ++row) {
        const Intf<ISavedAccount> entry = EntryOfRow(row);
        if (!entry || IsAccountLoggedIn(entry->GetAccount(), entry->GetBusinessKind())) continue;
        const Intf<IAccount> account = PrepareAccount(*entry);
        String resultText = kLoginFailedText;
        if (account && !LoginOne(account, resultText)) AccountManager().Try(&IAccountMgr::FreeAccount, account);
        AdvStringGrid1.SetCell(colResult, row, resultText);
        if (std::exchange(FStopRequested, false)) break;
    }
}

void TfrmMutiLoginTest::Button5Click() { FStopRequested = true; }

// A new account of the manager, set up for the entry. Null when the host makes none.
Intf<IAccount> TfrmMutiLoginTest::PrepareAccount(ISavedAccount& entry) {
    const Intf<IAccount> account = AccountManager().Try(&IAccountMgr::NewAccount);
    if (!account) return nullptr;
    account->SetAccountTypeCode(entry.GetAccountTypeCode());
    account->SetLoginAccount(entry.GetAccount());
    account->SetFundAccount(entry.GetAccount());
    account->SetPassword(entry.GetPassword());
    OptionsOf(account).Try(&IAccountParam::SetCellId, entry.GetCellId());
    account->SetDynPassword(entry.GetCommPassword());
    account->SetLoginPrepared(true);
    const TNamedValues loginValues = LoginValuesOf(account);
    loginValues.Set("macadd", entry.GetValue(kMacValue));
    loginValues.Set("op_station", entry.GetValue(kIPValue));
    // Even an empty password has a cipher that is not empty, so it is the plain text that counts.
    account->SetSecType(FromMemoryForm(account->GetDynPassword()).IsEmpty() ? stNone : stComm);
    return account;
}

// Whatever goes wrong fails this row alone.
bool TfrmMutiLoginTest::LoginOne(const Intf<IAccount>& account, String& resultText) {
    resultText = kLoginFailedText;
    try {
        const Intf<ILoginProcess> process = GetLoginProcess();
        if (!process) return false;
        process->SetAccount(account);
        process->SetInputContent("1");
        process->SetAccountContent(account->GetFundAccount());
        process->SetContentType("0");
        process->SetPassword(account->GetPassword());
        process->SetSecType(account->GetSecType());
        process->SetSecurityCode(FromMemoryForm(account->GetDynPassword()));
        process->SetEntrustSafety(EntrustSafetyOf(process->GetSecType()));
        process->SetBusinessKind(account->GetBusinessKind());
        if (!process->Login()) return false;
        account->SetLoggedIn(true);
    } catch (...) {
        WriteLog("ufrmMutiLoginTest LoginOne", CurrentExceptionMessage());
        return false;
    }
    resultText = kLoggedInText;
    return true;
}
