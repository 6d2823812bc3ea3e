// The exports that log an account in without a window.
#include "frame/entries/uCoreObjEntry.h"
#include "frame/entries/uSecurityEntry.h"
#include "frame/intf/uModuleExports.h"
#include "frame/services/uLoginResult.h"
#include "frame/services/uOptions.h"
#include "frame/services/uSecrets.h"
#include "module/uExportGuard.h"
#include "process/uLoginProcess.h"
#include "runtime/base/uText.h"

namespace {

// The text of a field, which is wiped.
String TakeSecret(std::span<char> field) {
    const String text = FieldText(field);
    SecureZeroMemory(field.data(), field.size());
    return text;
}

TSecType SecTypeOf(const TBackLoginArgs& args) { return static_cast<TSecType>(args.SecType & 0xFF); }

// A new account of the cell, which becomes the current one. Null when the host cannot make one.
Intf<IAccount> OpenAccount(const TBackLoginArgs& args, const String& password) {
    const auto manager = AccountManager();
    const auto account = manager.Try(&IAccountMgr::NewAccount);
    if (!account) return nullptr;

    const TOptions options = OptionsOf(account);
    options.Try(&IAccountParam::SetCellId, int{args.BranchNo});
    account->SetBranchNo(options.Try(&IAccountParam::GetDefaultBranchNo));
    account->SetServerId(options.Try(&IAccountParam::GetDefaultServerId));
    account->SetAccountTypeCode("zj");
    account->SetLoginAccount(FieldText(args.FundAccount));
    account->SetPassword(password);
    account->SetSecType(SecTypeOf(args));
    manager->SetCurrentAccount(account);
    return account;
}

bool LogIn(const Intf<IAccount>& account, const String& securityCode) {
    const Intf<ILoginProcess> process = MakeIntf<TLoginProcess>();
    process->SetAccount(account);
    process->SetAccountContent(account->GetLoginAccount());
    process->SetContentType("0");
    process->SetPassword(account->GetPassword());
    process->SetSecType(account->GetSecType());
    process->SetSecurityCode(securityCode);
    process->SetRememberAccount(true);
    process->SetProcessControl(nullptr);
    process->SetEntrustSafety(EntrustSafetyOf(account->GetSecType()));
    return process->LoginInBackground();
}

}  // namespace

extern "C" void WINAPI LoginIntf(Intf<ILoginProcess>& process) { process = MakeIntf<TLoginProcess>(); }

extern "C" int WINAPI BackLogin(TBackLoginArgs args) {
    return RunExport("BackLogin", 0, [&] {
        const String securityCode = TakeSecret(args.CommPassword);
        const String password = ToMemoryForm(TakeSecret(args.Password));
        if (!args.Res || SecTypeOf(args) > stNewRSAKey || !SecurityEntry().LoadAESECB()) return 0;

        const auto account = OpenAccount(args, password);
        if (!account || !LogIn(account, securityCode)) return 0;
        account->SetLoggedIn(true);
        *args.Res = TradeAccountResult(account, utTraderAndHQ);
        return 1;
    });
}
