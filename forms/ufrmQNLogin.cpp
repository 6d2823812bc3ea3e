#include "forms/ufrmQNLogin.h"

#include <initializer_list>
#include <optional>

#include "forms/shared/uAccountSwitch.h"
#include "forms/shared/uCheckCode.h"
#include "forms/shared/uLoginProgress.h"
#include "forms/shared/uMemberLinks.h"
#include "forms/shared/uWindowChrome.h"
#include "frame/entries/uCoreObjEntry.h"
#include "frame/entries/uDebugEntry.h"
#include "frame/intf/uFunctionNumbers.h"
#include "frame/services/uOptions.h"
#include "frame/services/uSecrets.h"
#include "frame/services/uSystemFunc.h"
#include "process/uLoginProcess.h"
#include "runtime/ui/uApplication.h"

namespace {

constexpr char kLogSource[] = "ufrmQNLogin";
// The member login counts as one for trading with market data.
constexpr TUserType kMemberUserType = utTraderAndHQ;

struct TAppTypeKind {
    const char* AppType;
    TBusinessKind Kind;
};

// The kind of a bound account by its "app_type". Accounts of any other type are not logged in.
constexpr TAppTypeKind kAppTypeKinds[] = {
    {"0", bkStock}, {"00", bkStock},  {"11", bkStock},   {"13", bkStock},
    {"12", bkRZRQ}, {"20", bkFuture}, {"30", bkStockQQ},
};

std::optional<TBusinessKind> KindOfAppType(const String& appType) {
    for (const TAppTypeKind& row : kAppTypeKinds) {
        if (appType == row.AppType) return row.Kind;
    }
    return std::nullopt;
}

void MoveOnAtEnter(TWinControl& control, wchar_t& key) {
    if (key != VK_RETURN) return;
    key = 0;
    control.Form()->SelectNext(&control);
}

}  // namespace

TfrmQNLogin::TfrmQNLogin() : TfrmMultiLang("TFRMQNLOGIN") {
    const TOptions system = SystemOptions();
    FPubUrl = system.Text("PubUrl");
    FRegUrl = system.Text("RegUrl");
    FForgetPswUrl = system.Text("ForgetPswUrl");

    // An empty page would only be a white field.
    WebBrowser1.SetVisible(!FPubUrl.IsEmpty());
    if (!FPubUrl.IsEmpty()) WebBrowser1.Navigate(FPubUrl);
    EnableDragging({&Image1});
    lblReg.SetVisible(!FRegUrl.IsEmpty());
    lblForgetPsw.SetVisible(!FForgetPswUrl.IsEmpty());

    FSecureInput.Protect(edtPassword, FPasswordInfo, [] { return TSecretRule{}; });
    edtPassword.OnChange = [this] {
        if (edtPassword.Text().IsEmpty()) FPasswordInfo->SetText({});
    };
    const auto secretKeyPress = edtPassword.OnKeyPress;
    edtPassword.OnKeyPress = [this, secretKeyPress](wchar_t& key) {
        secretKeyPress(key);
        MoveOnAtEnter(edtPassword, key);
    };
    cbAccount.OnKeyPress = [this](wchar_t& key) { MoveOnAtEnter(cbAccount, key); };
    edtSecurity.OnKeyPress = [this](wchar_t& key) {
        if (key != VK_RETURN) return;
        key = 0;
        btnLogin.Click();
    };
    for (TWinControl* control : std::initializer_list<TWinControl*>{&cbAccount, &edtSecurity})
        control->OnKeyDown = [this](WORD& key, TShiftState) { cbAccountKeyDown(key); };

    OnShow = [this] { FormShow(); };
    btnLogin.OnClick = [this] { btnLoginClick(); };
    imageCheck.OnClick = [this] { NewCaptcha(); };
    Image2.OnClick = [this] { SetModalResult(mrCancel); };
    lblReg.OnClick = [this] { OpenInBrowser(FRegUrl); };
    lblForgetPsw.OnClick = [this] { OpenInBrowser(FForgetPswUrl); };
    NewCaptcha();
}

// The process may outlive the window in a host library.
TfrmQNLogin::~TfrmQNLogin() { FLoginProcess.Try(&ILoginProcess::SetProcessControl, nullptr); }

const Intf<ILoginProcess>& TfrmQNLogin::GetLoginProcess() {
    if (!FLoginProcess) FLoginProcess = MakeIntf<TLoginProcess>();
    return FLoginProcess;
}

void TfrmQNLogin::SetProcessText(ILoginProcess*, int, const String& text) {
    if (!text.IsEmpty()) ShowInfo(text);
}

void TfrmQNLogin::FormShow() {
    cbAccount.SetFocus();
    LoadSavedAccounts();
    lbInfo.SetCaption({});
}

void TfrmQNLogin::FormKeyDown(WORD& key, TShiftState shift) {
    TfrmMultiLang::FormKeyDown(key, shift);
    if (key == 'D' && shift == (ssCtrl | ssAlt)) OpenDLLDebug();
}

// Tab is the form's own; the arrows move through the inputs and never browse the list.
void TfrmQNLogin::cbAccountKeyDown(WORD& key) {
    if (key != VK_UP && key != VK_DOWN) return;
    SelectNext(nullptr, key == VK_DOWN);
    key = 0;
}

void TfrmQNLogin::LoadSavedAccounts() {
    cbAccount.Clear();
    SetSecretText(edtPassword, *FPasswordInfo, {});
    const auto accounts = SystemOptions().Try(&IAccountParam::GetMemberAccountList);
    for (const auto& entry : ItemsOf(accounts)) cbAccount.AddItem(entry->GetName());
    if (cbAccount.ItemCount() == 0) return;
    const String lastUsed = accounts->GetLastUsed();
    cbAccount.SetText(lastUsed);
    const String kept = accounts->Find(lastUsed).Try(&INamedAccount::GetPassword);
    if (!kept.IsEmpty()) SetSecretText(edtPassword, *FPasswordInfo, FromMemoryForm(kept));
}

void TfrmQNLogin::NewCaptcha() { FCaptcha = DrawNewCheckCode(imageCheck); }

void TfrmQNLogin::ShowInfo(const String& text) { ShowStatus(lbInfo, text); }

void TfrmQNLogin::EnableInput(bool flag) {
    for (TControl* input : std::initializer_list<TControl*>{&edtPassword, &cbAccount, &btnLogin})
        input->SetEnabled(flag);
}

bool TfrmQNLogin::CheckInputs() {
    if (cbAccount.Text().IsEmpty()) {
        ShowMsg(mkWarning, "请输入账号！", Handle());
        cbAccount.SetFocus();
        return false;
    }
    if (FPasswordInfo->GetText().IsEmpty()) {
        ShowMsg(mkWarning, "请输入密码！", Handle());
        edtPassword.SetFocus();
        return false;
    }
    if (edtSecurity.Text() != FCaptcha) {
        ShowMsg(mkWarning, "验证码输入错误！", Handle());
        NewCaptcha();
        edtSecurity.SetFocus();
        edtSecurity.SelectAll();
        return false;
    }
    return true;
}

void TfrmQNLogin::btnLoginClick() {
    if (!CheckInputs()) return;
    const TCursorScope cursor(crHourGlass);
    EnableInput(false);
    bool loggedIn = false;
    RunGuarded([&] {
        ILoginProcess& process = *GetLoginProcess();
        process.SetUserType(kMemberUserType);
        process.SetOwnerWindow(Handle());
        process.SetAccount(AccountManager().Try(&IAccountMgr::GetMemberAccount));
        process.SetProcessControl(this);
        process.SetAccountContent(cbAccount.Text());
        process.SetPassword(FPasswordInfo->GetEncodedText());
        loggedIn = process.AuthLogin();
    });
    if (loggedIn) {
        RememberMemberAccount();
        LoginLinkedAccounts(cbAccount.Text(), FPasswordInfo->GetText());
        SetModalResult(mrOk);
    } else {
        EnableInput(true);
        NewCaptcha();
    }
    ShowInfo({});
    edtPassword.SetFocus();
}

// The account is offered first next time, with its password.
void TfrmQNLogin::RememberMemberAccount() {
    const TOptions system = SystemOptions();
    const auto accounts = system.Try(&IAccountParam::GetMemberAccountList);
    if (!accounts) return;
    const String account = cbAccount.Text();
    accounts->SetLastUsed(account);
    Intf<INamedAccount> entry = accounts->Find(account);
    if (!entry) entry = accounts->Add();
    if (entry) {
        entry->SetName(account);
        entry->SetPassword(FPasswordInfo->GetEncodedText());
    }
    system.Save();
}

// The member login stands whatever becomes of the bound accounts, so nothing here is reported to the user.
void TfrmQNLogin::LoginLinkedAccounts(const String& memberAccount, const String& password) {
    try {
        const std::optional<TMemberLinks> links = TMemberLinks::Open(memberAccount, password);
        if (!links) return;
        const auto member = AccountManager().Try(&IAccountMgr::GetMemberAccount);
        const auto rows = member.Try(&IAccount::GetBizData, reqOpenIdAccounts);
        if (!rows.Try(&IDataList::GetCount)) return;
        const auto accountTypes = SystemOptions().Try(&IAccountParam::GetAccountTypeList);
        const String inputContent = accountTypes.Try(&INVConfigList::GetItem, 0).Try(&IConfigItem::GetItemValue);
        for (const auto& row : ItemsOf(rows)) {
            const String account = row->GetValue("app_account");
            LoginLinkedAccount(row, links->PasswordOf(account), inputContent);
        }
    } catch (...) {
        WriteLog(kLogSource, "LoginLinkedAccounts: " + CurrentExceptionMessage());
    }
}

// A link whose cipher does not open is as good as none. The new account goes again unless it logs in.
void TfrmQNLogin::LoginLinkedAccount(const Intf<IDataItem>& row, const String& password, const String& inputContent) {
    const std::optional<TBusinessKind> kind = KindOfAppType(row->GetValue("app_type"));
    if (password.IsEmpty() || !kind) return;
    ILoginProcess& process = *GetLoginProcess();
    process.SetOwnerWindow(Handle());
    process.SetInputContent(inputContent);
    process.SetAccountContent(row->GetValue("app_account"));
    process.SetPassword(ToMemoryForm(password));
    const TAccountSwitch switched;
    const Intf<IAccount>& account = switched.Account();
    if (!account) return;
    account->SetCertInfo(DefaultCertInfo());
    process.SetAccount(account);
    process.SetProcessControl(this);
    process.SetBusinessKind(*kind);
    if (!process.Login()) return;
    AccountManager().Try(&IAccountMgr::SetTradeLoggedIn, true);
    account->SetLoggedIn(true);
}

bool RunMemberLogin() { return CreateForm<TfrmQNLogin>()->ShowModal() == mrOk; }
