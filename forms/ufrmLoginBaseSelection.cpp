// The standard window's choice of business, cell, account type and account.
#include "forms/ufrmLoginBase.h"

#include "forms/shared/uConfigCombo.h"
#include "frame/entries/uBizParamEntry.h"
#include "frame/entries/uCoreObjEntry.h"
#include "frame/entries/uResEntry.h"
#include "frame/services/uControlFunc.h"
#include "frame/services/uSystemFunc.h"
#include "runtime/base/uConvert.h"
#include "runtime/ui/uApplication.h"

namespace {

constexpr int kCellListGap = 2;
constexpr char kForgetAccountsQuestion[] = "您选择了不记住帐号，原先记住的帐号都将被删除，确定吗？";

}  // namespace

void TfrmLoginBase::BindSelection() {
    cbBusiness.OnChange = [this] { cbBusinessChange(); };
    cbCellList.OnChange = [this] { SelectChosenCell(false); };
    cbAccountType.OnChange = [this] { cbAccountTypeChange(); };
    cbAccount.OnSelect = [this] {
        const auto saved = Options().Try(&IAccountParam::GetSavedAccounts);
        ApplySavedAccount(saved.Try(&ISavedAccountList::GetItem, ComboItemText(cbAccount)));
    };
    cbRemberAccount.OnClick = [this] { cbRemberAccountClick(); };
    lbRemAccount.OnClick = [this] { cbRemberAccount.Toggle(); };
    cbHideAccount.OnClick = [this] { HideAccountClick(cbHideAccount, cbHideAccount2); };
    cbHideAccount2.OnClick = [this] { HideAccountClick(cbHideAccount2, cbHideAccount); };
    lbHideAccount.OnClick = lbHideAccount2.OnClick = [this] { cbHideAccount.Toggle(); };
}

void TfrmLoginBase::LoadBusinessTypes() {
    FillBusinessList();
    if (cbBusiness.ItemCount() == 0) {
        ShowMsgID(mkWarning, txtNoBusinessKind, Handle());
        Application().Terminate();
        return;
    }
    if (cbBusiness.ItemCount() == 1 && !Options().IsOn("LoginShowBusiness")) pnlBusiness.SetVisible(false);
    cbBusiness.SetItemIndex(0);
    const auto remembered = Options().Try(&IAccountParam::GetSavedAccounts).Try(&ISavedAccountList::GetBusinessKind);
    if (!FUserTypes.Contains(utTraderAndHQ) && remembered != bkNone) ChooseObject(cbBusiness, remembered);
    cbBusinessChange();
}

// A custom login adds stocks to futures or futures to stocks.
void TfrmLoginBase::FillBusinessList() {
    const TBusinessKind previous = OptionsOf(FAccountSwitch.PrevAccount()).Try(&IAccountParam::GetBusinessKind);
    cbBusiness.Clear();
    for (const auto& cell : ItemsOf(BizParamEntry().CellList())) {
        const TBusinessKind kind = cell->GetBusinessKind();
        if (cbBusiness.IndexOfObject(kind) != TComboBox::kNoItem) continue;
        if (FUserTypes.Contains(utCustom) && (kind == previous || (kind != bkStock && kind != bkFuture))) continue;
        cbBusiness.AddItem(LangText(TableEntry(BusinessKindTextIds, Low7(kind))), kind);
    }
}

void TfrmLoginBase::SelectBusinessKind(int kind) {
    if (kind != FBusinessKind && ChooseObject(cbBusiness, kind)) cbBusinessChange();
}

void TfrmLoginBase::cbBusinessChange() {
    FBusinessKind = ComboItemText(cbBusiness);
    SelectBusiness(FBusinessKind);
}

void TfrmLoginBase::SelectBusiness(int kind) {
    LoginValuesOf(FAccount).Set("BusinessType", IntToStr(kind));
    cbCellList.Clear();
    for (const auto& cell : ItemsOf(BizParamEntry().CellList())) {
        if (cell->GetBusinessKind() == kind) cbCellList.AddItem(cell->GetValue("name"), cell->GetCellId());
    }
    cbCellList.SetItemIndex(0);
    if (cbAccountType.Tag != kOwnCellRowTag) LayOutCellRow();
    SelectChosenCell(true);
    cbRemberAccount.SetChecked(Options().Try(&IAccountParam::GetRememberAccount));
    cbHideAccount.SetChecked(Options().IsOn("HideAccount"));
    if (cbRemberAccount.Checked()) LoadRememberedAccounts();
}

void TfrmLoginBase::LayOutCellRow() {
    cbCellList.SetVisible(cbCellList.ItemCount() != 1 || Options().IsOn("LoginShowCell"));
    cbAccountType.SetWidth(cbBusiness.Width() - (cbCellList.Visible() ? cbCellList.Width() + kCellListGap : 0));
}

void TfrmLoginBase::SelectChosenCell(bool force) {
    if (cbCellList.ItemIndex() != TComboBox::kNoItem) SelectCell(ComboItemText(cbCellList), force);
}

void TfrmLoginBase::SelectCell(int cellId, bool force) {
    if (!FAccount || (!force && Options().Try(&IAccountParam::GetCellId) == cellId)) return;
    Options().Try(&IAccountParam::SetCellId, cellId);
    FAccount->SetBranchNo(Options().Try(&IAccountParam::GetDefaultBranchNo));
    FAccount->SetServerId(Options().Try(&IAccountParam::GetDefaultServerId));
    FillAccountTypes();
    edtAccount.SetMaxLength(Options().Number("LoginAccountLen", 0));
    FillSecTypes();
    // The caption of the account and the lock on the security type are those of the type now chosen, never those of
    // another cell's.
    cbAccountTypeChange();
}

// A trial is not offered beside a real account.
void TfrmLoginBase::FillAccountTypes() {
    const bool trading = AccountManager().Try(&IAccountMgr::GetLoggedInCount) > 0;
    FillCombo(cbAccountType, Options().Try(&IAccountParam::GetAccountTypeList), trading ? kTrialAccountTypeCode : "");
}

Intf<IConfigItem> TfrmLoginBase::AccountTypeItem() const {
    return ChosenItem(cbAccountType, Options().Try(&IAccountParam::GetAccountTypeList));
}

bool TfrmLoginBase::IsTrialAccountType() const {
    return SameText(AccountTypeItem().Try(&IConfigItem::GetCode), kTrialAccountTypeCode);
}

// A cell may offer no account type: the account then has the layout's caption, and the security type is free.
void TfrmLoginBase::cbAccountTypeChange() {
    const auto type = AccountTypeItem();
    lbAccount.SetCaption(type ? StrOrDefault(type->GetValue("AccountCaption"), type->GetText()) : FAccountCaption);
    const bool trial = IsTrialAccountType();
    if (trial) SelectSecType(stCheckCode);
    cbSecType.SetEnabled(!trial);
}

void TfrmLoginBase::LoadRememberedAccounts() {
    const auto saved = Options().Try(&IAccountParam::GetSavedAccounts);
    const auto types = Options().Try(&IAccountParam::GetAccountTypeList);
    cbAccount.Clear();
    for (int i = 0; i < saved.Try(&ISavedAccountList::GetCount); ++i) {
        const auto item = saved->GetItem(i);
        if (!item || item->GetBusinessKind() != FBusinessKind) continue;
        const String typeName = types.Try(&INVConfigList::Find, item->GetAccountTypeCode()).Try(&IConfigItem::GetText);
        cbAccount.AddItem(typeName + MaskAccountText(item->GetAccount()), i);
    }
}

void TfrmLoginBase::RestoreLastLogin() {
    if (FUserTypes.Contains(utTraderAndHQ)) return;
    const auto lastLogins = Options().Try(&IAccountParam::GetLastLoginList);
    ApplySavedAccount(lastLogins.Try(&ILastLoginList::Find, static_cast<TBusinessKind>(FBusinessKind)));
}

void TfrmLoginBase::ApplySavedAccount(const Intf<ISavedAccount>& item) {
    if (!item) return;
    if (ChooseObject(cbCellList, item->GetCellId())) SelectCell(item->GetCellId(), false);
    if (ChooseCode(cbAccountType, Options().Try(&IAccountParam::GetAccountTypeList), item->GetAccountTypeCode())) {
        cbAccountTypeChange();
    }
    SelectSecType(item->GetSecType());
    FAccountEdit.SetText(item->GetAccount());
}

void TfrmLoginBase::cbRemberAccountClick() {
    const bool remember = cbRemberAccount.Checked();
    if (remember == Options().Try(&IAccountParam::GetRememberAccount)) return;
    if (!remember && cbAccount.ItemCount() > 0) {
        if (ShowMsg(mkQuestion, kForgetAccountsQuestion, Handle()) != IDYES) {
            cbRemberAccount.SetChecked(true);
            return;
        }
        Options().Try(&IAccountParam::GetSavedAccounts).Try(&ISavedAccountList::Clear);
        LoadRememberedAccounts();
    }
    Options().Try(&IAccountParam::SetRememberAccount, remember);
    Options().Save();
}

void TfrmLoginBase::HideAccountClick(const TCheckBox& clicked, TCheckBox& twin) {
    // The twin's own click comes back here, with both boxes alike.
    if (twin.Checked() != clicked.Checked()) {
        twin.SetChecked(clicked.Checked());
        return;
    }
    Options().SetFlag("HideAccount", clicked.Checked());
    Options().Save();
    LoadRememberedAccounts();
    FAccountEdit.Redisplay();
}

String TfrmLoginBase::MaskAccountText(const String& text) const {
    return cbHideAccount.Checked() ? HiddenAccountText(text, Options()) : text;
}
