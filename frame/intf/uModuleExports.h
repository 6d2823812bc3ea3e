// The exports of Login.dll, as its host calls them: on the user-interface thread.
#pragma once

#include "frame/intf/uExportType.h"
#include "frame/intf/uGlobalStruct.h"
#include "frame/intf/uLoginPIntf.h"

enum TLoginReturn : int32_t {
    lrModeless = -1,  // the window stays open and reports the login itself
    lrFailed = 0,
    lrLoggedIn = 1,
    lrMarketOnly = 2,
};

namespace api {

// Shows the configured login window. `userTypes` has bit n set for each TUserType n to offer.
STDCALL_EXPORT(LoginWithParam, TLoginReturn(int userTypes, TLoginParam* param, TLoginResult* res));
STDCALL_EXPORT(Login, TLoginReturn(int userTypes, TLoginResult* res));
// Shows the bare standard window and answers 0.
STDCALL_EXPORT(DLLLogin, int());
// Authenticates a logged-in account again, with a dialog. False when the user cancels, and for a null account.
STDCALL_EXPORT(RSAKeyLogin, bool(IAccount* account));
// Shows the batch-login window.
STDCALL_EXPORT(MutiLoginTest, void());
// Hands out a new login process.
STDCALL_EXPORT(LoginIntf, void(Intf<ILoginProcess>& process));
// Logs an account in without a window. Answers 1 and fills the record, or 0.
STDCALL_EXPORT(BackLogin, int(TBackLoginArgs args));
// Lets go of everything that the module holds. The last call before the host unloads it.
STDCALL_EXPORT(ClearSingletons, void());

}  // namespace api
