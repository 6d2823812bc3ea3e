#include "formex/uExAccounts.h"

#include <algorithm>

#include "forms/shared/uConfigCombo.h"
#include "forms/shared/uMemberLinks.h"
#include "frame/core/uGlobalFunc.h"
#include "frame/entries/uBizContnrEntry.h"
#include "frame/entries/uBizParamEntry.h"
#include "frame/entries/uCoreObjEntry.h"
#include "frame/entries/uResEntry.h"
#include "frame/entries/uSkinEntry.h"
#include "frame/intf/uFunctionNumbers.h"
#include "frame/services/uControlFunc.h"
#include "frame/services/uSecrets.h"
#include "frame/services/uSystemFunc.h"
#include "runtime/base/uConvert.h"
#include "runtime/base/uText.h"
#include "runtime/ui/uApplication.h"

namespace {

constexpr int kFirstBusinessKindText = 1000;
constexpr TBusinessKind kLastCellKind = bkQNPass;
constexpr int kOpenIdAccountLength = 20;
constexpr int kOpenIdBranchLength = 10;
constexpr char kForgetAccountsQuestion[] = "您选择了不记住账号，原先记住的账号都将被删除，确定吗？";
constexpr char kSmsAccountTypeCode[] = "DX";
constexpr char kClassicSkin[] = "DefaultSkin";  // the skin of classic mode, by its name

// The kinds of business that the member account's bound accounts may be of, by their "app_type".
constexpr struct {
    const char* AppType;
    TBusinessKind Kind;
} kOpenIdAppTypes[] = {
    {"0", bkStock}, {"00", bkStock},  {"11", bkStock},   {"13", bkStock},
    {"12", bkRZRQ}, {"20", bkFuture}, {"30", bkStockQQ},
};

String BusinessCaption(TBusinessKind kind) { return LangText(kFirstBusinessKindText + std::max(Low7(kind) - 1, 0)); }

bool IsLoggedIn(const Intf<IAccount>& account) { return account && account->IsLoggedIn(); }

// The first entry of the HQ-home list whose "Type" names the kind; kNoItem for none.
int HQHomeOfKind(const Intf<INVConfigList>& homes, TBusinessKind kind) {
    for (int i = 0; i < homes.Try(&INVConfigList::GetCount); ++i) {
        if (SameText(homes->GetItem(i).Try(&IConfigItem::GetValue, "Type"), SysKindName(kind))) return i;
    }
    return TComboBox::kNoItem;
}

// A trial logs in with a check code, and in KS mode a phone number with its SMS code; either locks the choice.
void FixSecType(TExSecurity& security, TComboBox& secTypes, const String& accountTypeCode, bool ksMode) {
    const bool trial = SameText(accountTypeCode, kTrialAccountTypeCode);
    if (trial) security.SelectSecTypeByCode(stCheckCode);
    secTypes.SetEnabled(!trial);
    if (ksMode) {
        security.SelectSecTypeByCode(SameText(accountTypeCode, kSmsAccountTypeCode) ? stMobileIdentifyCode
                                                                                    : stCheckCode);
        secTypes.SetEnabled(false);
    }
}

TOpenIdAccount OpenIdAccount(TBusinessKind kind, const String& branchNo, const String& account) {
    TOpenIdAccount record{};
    record.BusinessKind = kind;
    FillField(record.BranchNo, branchNo.Left(kOpenIdBranchLength));
    FillField(record.Account, account.Left(kOpenIdAccountLength));
    return record;
}

}  // namespace

TExAccounts::TExAccounts(TExLogin& login, TExLoginProcess& process, TExSecurity& security,
                         const TAccountControls& controls, IExWindow& window, TAccountHooks hooks)
    : FLogin(login),
      FProcess(process),
      FSecurity(security),
      FControls(controls),
      FWindow(window),
      FHooks(std::move(hooks)) {
    FControls.cbBusiness.OnChange = [this] { cbBusinessChange(); };
    FControls.cbCellList.OnChange = [this] { cbCellListChange(); };
    FControls.cbAccountType.OnChange = [this] { cbAccountTypeChange(); };
    FControls.cbAccount.OnSelect = [this] { cbAccountSelect(); };
    FControls.cbRemberAccount.OnClick = [this] { cbRemberAccountClick(); };
    FControls.cbHideAccount.OnClick = [this] { cbHideAccountClick(); };
    FControls.cbHallRemberAccount.OnClick = [this] { cbHallRemberAccountClick(); };
    FControls.chkTradeMode.OnClick = [this] { chkTradeModeClick(); };
    FControls.chkUseLevel2.OnClick = [this] { chkUseLevel2Click(); };
}

void TExAccounts::LoadBusinessTypes() {
    const TBusinessKind wanted = FLogin.FLoginParam.BusinessKind;
    const TBusinessKind previous = OptionsOf(FLogin.FKeptAccount).Try(&IAccountParam::GetBusinessKind);
    TComboBox& business = FControls.cbBusiness;
    business.Clear();
    for (const auto& cell : ItemsOf(BizParamEntry().CellList())) {
        const TBusinessKind kind = cell->GetBusinessKind();
        if (business.IndexOfObject(kind) != TComboBox::kNoItem) continue;
        if (wanted != bkNone) {
            if (kind != wanted) continue;
        } else {
            if (FLogin.FUserTypes.Contains(utCustom) && kind == previous) continue;
            if (cell->GetValue("IsLogined") == "1" && !IsLoggedIn(FLogin.FKeptAccount)) continue;
            if (!FLogin.FBusinessId.IsEmpty() && cell->GetValue("id") != FLogin.FBusinessId) continue;
        }
        business.AddItem(BusinessCaption(kind), kind);
    }
    if (business.ItemCount() == 0) {
        ShowMsgID(mkWarning, txtNoBusinessKind, FWindow.WindowHandle());
        Application().Terminate();
        return;
    }
    if (!FLogin.FUserTypes.Contains(utTraderAndHQ)) {
        const auto remembered = FLogin.Options().Try(&IAccountParam::GetSavedAccounts);
        const TBusinessKind kind = remembered.Try(&ISavedAccountList::GetBusinessKind);
        if (kind == bkNone) {
            business.SetItemIndex(0);
        } else {
            ChooseObject(business, kind);
        }
    }
    if (business.ItemIndex() == TComboBox::kNoItem) business.SetItemIndex(0);
    FLogin.FAccountKind = static_cast<TBusinessKind>(SelectedBusinessKind());
    EmptySecrets();
    LoadCellList(FLogin.FAccountKind);
    BizContnrIntf().Try(&IBizContnr::RefreshCommSettings);
    if (wanted == bkNone && FHooks.BusinessesLoaded) FHooks.BusinessesLoaded();
}

// The secure input keeps the holders, so they are emptied rather than replaced; what the edits show of them goes too.
void TExAccounts::EmptySecrets() {
    SetSecretText(FControls.edtPassword, *FLogin.FPasswordInfo, {});
    SetSecretText(FControls.edtSecurity, *FLogin.FCheckCodeInfo, {});
}

void TExAccounts::LoadCellList(TBusinessKind kind) {
    LoginValuesOf(FLogin.FAccount).Set("BusinessType", IntToStr(kind));
    FLogin.FAccount.Try(&IAccount::SetBusinessKind, FLogin.FAccountKind);
    TComboBox& cells = FControls.cbCellList;
    cells.Clear();
    const int onlyCell = FLogin.FBusinessId.IsEmpty() ? 0 : StrToIntDef(FLogin.FBusinessId, 0);
    for (const auto& cell : ItemsOf(BizParamEntry().CellList())) {
        const TBusinessKind cellKind = cell->GetBusinessKind();
        if (cell->GetValue("Visible") == "0" || cellKind > kLastCellKind) continue;
        if (cellKind != kind && cellKind != bkNone) continue;
        if (!FLogin.FBusinessId.IsEmpty() && cell->GetCellId() != onlyCell) continue;
        cells.AddItem(cell->GetValue("name"), cell->GetCellId());
    }
    cells.SetItemIndex(0);
    SelectCell(ComboItemText(cells), true);
    const TOptions options = FLogin.Options();
    FControls.cbRemberAccount.SetChecked(options.Try(&IAccountParam::GetRememberAccount));
    FControls.cbHideAccount.SetChecked(options.IsOn("HideAccount"));
    FControls.chkTradeMode.SetChecked(options.IsOn("LoginTradeMode"));
    if (FControls.cbRemberAccount.Checked()) LoadRememberedAccounts();
}

void TExAccounts::SelectCell(int cellId, bool force) {
    const String keptAccountType = FControls.cbAccountType.Text();
    const TOptions options = FLogin.Options();
    int id = cellId;
    TCheckBox& classic = FControls.chkTradeMode;
    const bool classicOffered = classic.Visible() && classic.Enabled();
    if (classicOffered) {
        const auto cell = BizParamEntry().CellList().Try(&ICellList::Find, cellId);
        const int ownId = cell ? cell->GetCellId() : cellId;
        if (classic.Checked()) {
            id = StrToIntDef(cell.Try(&ICell::GetValue, "linkid"), ownId);
            SkinEntry().SkinInft().Try(&ISkin::LoadSkin, kClassicSkin);
        } else {
            id = StrToIntDef(cell.Try(&ICell::GetValue, "linkid1"), ownId);
            SkinEntry().SkinInft().Try(&ISkin::LoadSkin, SystemOptions().Try(&IAccountParam::GetSkinName));
        }
    }
    FLogin.FAccount.Try(&IAccount::SetClassicTradeMode, classicOffered && classic.Checked());
    if (!force && options.Try(&IAccountParam::GetCellId) == id) return;

    options.Try(&IAccountParam::SetCellId, id);
    FLogin.FAccount.Try(&IAccount::SetBranchNo, options.Try(&IAccountParam::GetDefaultBranchNo));
    FLogin.FAccount.Try(&IAccount::SetServerId, options.Try(&IAccountParam::GetDefaultServerId));
    FillAccountTypes(keptAccountType);
    FControls.edtAccount.SetMaxLength(options.Number("LoginAccountLen", 0));
    const auto secTypes = options.Try(&IAccountParam::GetSecTypeList);
    if (secTypes.Try(&INVConfigList::GetCount) > 0) {
        FillCombo(FControls.cbSecType, secTypes);
        FSecurity.cbSecTypeChange();
        // The new list's first entry must not stand where the account type fixes another one behind the lock.
        if (FControls.cbAccountType.ItemIndex() != TComboBox::kNoItem) {
            FixSecType(FSecurity, FControls.cbSecType, FProcess.AccountTypeCode(), FLogin.InKSMode());
        }
    }
    FControls.cbUsbKeyList.Clear();
}

// The caller may fix the account type; a trial is not offered beside an account that is logged in.
void TExAccounts::FillAccountTypes(const String& keptText) {
    TComboBox& types = FControls.cbAccountType;
    const auto list = FLogin.Options().Try(&IAccountParam::GetAccountTypeList);
    const String& fixedCode = FLogin.FLoginParam.AccountTypeCode;
    types.Clear();
    for (int i = 0; i < list.Try(&INVConfigList::GetCount); ++i) {
        const auto entry = list->GetItem(i);
        if (entry && (fixedCode.IsEmpty() || SameText(entry->GetCode(), fixedCode))) types.AddItem(entry->GetText(), i);
    }
    if (AccountManager().Try(&IAccountMgr::GetLoggedInCount) > 0) {
        for (int i = types.ItemCount() - 1; i >= 0; --i) {
            const auto entry = list->GetItem(static_cast<int>(types.ItemObject(i)));
            if (SameText(entry.Try(&IConfigItem::GetCode), kTrialAccountTypeCode)) types.DeleteItem(i);
        }
    }
    if (types.ItemCount() == 0) return;
    const int kept = types.IndexOf(keptText);
    types.SetItemIndex(kept == TComboBox::kNoItem ? 0 : kept);
    cbAccountTypeChange();
}

void TExAccounts::cbCellListChange() {
    SelectCell(ComboItemText(FControls.cbCellList), false);
    if (FHooks.AccountEdited) FHooks.AccountEdited();
}

void TExAccounts::cbBusinessChange() {
    FLogin.FAccountKind = static_cast<TBusinessKind>(SelectedBusinessKind());
    if (FControls.cbHQHome.Visible()) {
        if (!FLogin.FHQHomes) LoadHQHomeList();
        const int home = HQHomeOfKind(FLogin.FHQHomes, FLogin.FAccountKind);
        FControls.cbHQHome.SetItemIndex(home == TComboBox::kNoItem ? 0 : home);
    }
    LoadCellList(FLogin.FAccountKind);
    if (FControls.cbAccount.ItemCount() > 0) {
        FControls.cbAccount.SetItemIndex(0);
        cbAccountSelect();
    }
}

void TExAccounts::cbAccountTypeChange() {
    const auto type = FProcess.AccountTypeItem();
    if (type) FControls.lbAccount.SetCaption(StrOrDefault(type->GetValue("AccountCaption"), type->GetText()));
    FixSecType(FSecurity, FControls.cbSecType, type.Try(&IConfigItem::GetCode), FLogin.InKSMode());
    if (FHooks.AccountEdited) FHooks.AccountEdited();
}

void TExAccounts::LoadHQHomeList() {
    FLogin.FHQHomes = FLogin.Options().List("HQHome");
    FillCombo(FControls.cbHQHome, FLogin.FHQHomes);
}

void TExAccounts::LoadOpenIdAccounts() {
    if (!FLogin.FOpenIdMode) return;
    FLogin.FMemberAccount = AccountManager().Try(&IAccountMgr::GetMemberAccount);
    const auto rows = FLogin.FMemberAccount.Try(&IAccount::GetBizData, reqOpenIdAccounts);
    if (rows.Try(&IDataList::GetCount) == 0) return;
    FLogin.FOpenIdAccounts.clear();
    for (const auto& row : ItemsOf(rows)) {
        const String appType = row->GetValue("app_type");
        const auto known =
            std::ranges::find_if(kOpenIdAppTypes, [&](const auto& each) { return appType == each.AppType; });
        if (known == std::end(kOpenIdAppTypes)) continue;
        FLogin.FOpenIdAccounts.push_back(
            OpenIdAccount(known->Kind, row->GetValue("branch_no"), row->GetValue("app_account")));
    }
    if (FLogin.FOpenIdAccounts.empty()) return;
    FControls.cbBusiness.SetItemIndex(0);
    cbBusinessChange();
    if (FControls.cbAccount.ItemCount() > 0) {
        FControls.cbAccount.SetItemIndex(0);
        cbAccountSelect();
    }
}

void TExAccounts::LoadRememberedAccounts() {
    TComboBox& accounts = FControls.cbAccount;
    accounts.Clear();
    if (!FLogin.FOpenIdAccounts.empty()) {
        for (size_t i = 0; i < FLogin.FOpenIdAccounts.size(); ++i) {
            const TOpenIdAccount& record = FLogin.FOpenIdAccounts[i];
            if (record.BusinessKind == FLogin.FAccountKind)
                accounts.AddItem(MaskAccountText(FieldText(record.Account)), static_cast<intptr_t>(i));
        }
        return;
    }
    const TOptions options = FLogin.Options();
    const auto saved = options.Try(&IAccountParam::GetSavedAccounts);
    const auto types = options.Try(&IAccountParam::GetAccountTypeList);
    for (int i = 0; i < saved.Try(&ISavedAccountList::GetCount); ++i) {
        const auto entry = saved->GetItem(i);
        if (!entry || entry->GetBusinessKind() != FLogin.FAccountKind) continue;
        const String typeName = types.Try(&INVConfigList::Find, entry->GetAccountTypeCode()).Try(&IConfigItem::GetText);
        accounts.AddItem(typeName + MaskAccountText(entry->GetAccount()), i);
    }
}

void TExAccounts::cbAccountSelect() {
    try {
        TComboBox& accounts = FControls.cbAccount;
        if (!FLogin.FOpenIdAccounts.empty()) {
            const int kind = SelectedBusinessKind();
            int n = accounts.ItemIndex();
            for (const TOpenIdAccount& record : FLogin.FOpenIdAccounts) {
                if (record.BusinessKind != kind || n-- != 0) continue;
                ShowAccount(FieldText(record.Account));
                break;
            }
        } else if (accounts.ItemIndex() != TComboBox::kNoItem) {
            const auto saved = FLogin.Options().Try(&IAccountParam::GetSavedAccounts);
            RestoreSavedAccount(saved.Try(&ISavedAccountList::GetItem, ComboItemText(accounts)));
        }
        if (FControls.edtAccount.CanFocus()) FControls.edtAccount.SetFocus();
    } catch (const Exception&) {
        // A remembered entry that does not fit the cell leaves the choice as it was.
    }
}

void TExAccounts::RestoreLastLogin() {
    if (FLogin.FUserTypes.Contains(utTraderAndHQ)) return;
    const auto lastLogins = FLogin.Options().Try(&IAccountParam::GetLastLoginList);
    RestoreSavedAccount(lastLogins.Try(&ILastLoginList::Find, FLogin.FAccountKind));
}

void TExAccounts::RestoreSavedAccount(const Intf<ISavedAccount>& entry) {
    if (!entry) return;
    const TOptions options = FLogin.Options();
    if (ChooseObject(FControls.cbCellList, entry->GetCellId())) SelectCell(entry->GetCellId(), false);
    if (!options.IsOn("AutoCheckUsbKey")) FSecurity.SelectSecTypeByCode(entry->GetSecType());
    if (ChooseCode(FControls.cbAccountType, options.Try(&IAccountParam::GetAccountTypeList),
                   entry->GetAccountTypeCode()))
        cbAccountTypeChange();
    if (FControls.cbRemberAccount.Checked() && FLogin.FOpenIdAccounts.empty()) ShowAccount(entry->GetAccount());
    if (options.IsOn("RemPassword")) {
        SetSecretText(FControls.edtPassword, *FLogin.FPasswordInfo, FromMemoryForm(entry->GetPassword()));
        if (FProcess.CurrentSecType() == stComm) FSecurity.FillSecurityMask(FromMemoryForm(entry->GetCommPassword()));
    }
    if (FControls.cbHQHome.Visible()) {
        if (!FLogin.FHQHomes) LoadHQHomeList();
        // Without a home of its own or of its kind, the entry leaves the choice as it is.
        const String home = entry->GetHQHome();
        if (!home.IsEmpty()) {
            ChooseCode(FControls.cbHQHome, FLogin.FHQHomes, home);
        } else if (const int ofKind = HQHomeOfKind(FLogin.FHQHomes, entry->GetBusinessKind());
                   ofKind != TComboBox::kNoItem) {
            FControls.cbHQHome.SetItemIndex(ofKind);
        }
    }
}

String TExAccounts::MaskAccountText(const String& text) const {
    return FControls.cbHideAccount.Checked() ? HiddenAccountText(text, FLogin.Options()) : text;
}

void TExAccounts::ShowAccount(const String& account) { FLogin.FAccountEdit.SetText(account); }

int TExAccounts::SelectedBusinessKind() const { return ComboItemText(FControls.cbBusiness); }

void TExAccounts::cbRemberAccountClick() {
    const TOptions options = FLogin.Options();
    const bool remember = FControls.cbRemberAccount.Checked();
    if (remember == options.Try(&IAccountParam::GetRememberAccount)) return;
    if (!remember && FControls.cbAccount.ItemCount() > 0) {
        if (ShowMsg(mkQuestion, kForgetAccountsQuestion, FWindow.WindowHandle()) != IDYES) {
            FControls.cbRemberAccount.SetChecked(true);
            return;
        }
        options.Try(&IAccountParam::GetSavedAccounts).Try(&ISavedAccountList::Clear);
        LoadRememberedAccounts();
    }
    options.Try(&IAccountParam::SetRememberAccount, remember);
    options.Save();
}

void TExAccounts::cbHideAccountClick() {
    const TOptions options = FLogin.Options();
    options.SetFlag("HideAccount", FControls.cbHideAccount.Checked());
    options.Save();
    LoadRememberedAccounts();
    FLogin.FAccountEdit.Redisplay();
}

void TExAccounts::cbHallRemberAccountClick() {
    const TOptions options = FLogin.Options();
    const bool remember = FControls.cbHallRemberAccount.Checked();
    if (!remember) {
        if (FControls.cbHallAccount.ItemCount() > 0) {
            if (ShowMsg(mkQuestion, kForgetAccountsQuestion, FWindow.WindowHandle()) != IDYES) {
                FControls.cbHallRemberAccount.SetChecked(true);
                return;
            }
            const auto hallAccounts = options.Try(&IAccountParam::GetHallAccountList);
            hallAccounts.Try(&INamedAccountList::SetLastUsed, String());
            hallAccounts.Try(&INamedAccountList::Clear);
        }
        LoadHallAccounts();
    }
    options.SetFlag("IsSaveHallAccount", remember);
    options.Save();
}

void TExAccounts::LoadHallAccounts() {
    TComboBox& hall = FControls.cbHallAccount;
    const auto hallAccounts = FLogin.Options().Try(&IAccountParam::GetHallAccountList);
    hall.Clear();
    for (const auto& entry : ItemsOf(hallAccounts)) hall.AddItem(entry->GetName());
    if (hall.ItemCount() == 0) return;
    const String lastUsed = hallAccounts->GetLastUsed();
    hall.SetItemIndex(hall.IndexOf(lastUsed));
    hall.SetText(lastUsed);
}

void TExAccounts::chkTradeModeClick() {
    FLogin.Options().SetFlag("LoginTradeMode", FControls.chkTradeMode.Checked());
    SelectCell(ComboItemText(FControls.cbCellList), false);
}

void TExAccounts::chkUseLevel2Click() {
    const TOptions options = FLogin.Options();
    options.SetFlag("HQConnectLevel2", FControls.chkUseLevel2.Checked());
    options.Save();
    NotifyLevel2(FControls.chkUseLevel2.Checked());
}

void TExAccounts::NotifyLevel2(bool flag) {
    const TLevel2Notice notice{.UseLevel2 = flag};
    BizContnrIntf().Try(&IBizContnr::Notify, ncLevel2, RecordBytes(notice));
}

// The member login finds the bound account's password here next time.
void TExAccounts::SaveRememberedAccount() {
    const auto members = SystemOptions().Try(&IAccountParam::GetMemberAccountList);
    const String memberAccount = members.Try(&INamedAccountList::GetLastUsed);
    const auto member = members.Try(&INamedAccountList::Find, memberAccount);
    if (!member) return;
    KeepMemberLink(memberAccount, FromMemoryForm(member->GetPassword()), FLogin.RealAccount(),
                   FLogin.FPasswordInfo->GetText());
}
