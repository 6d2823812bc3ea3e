// The reference host's program: loads Login.dll, calls one of its exports and prints what the host saw.
#include <algorithm>
#include <span>

#include "frame/intf/uLibraryNames.h"
#include "frame/intf/uModuleExports.h"
#include "host/libs/uAccounts.h"
#include "host/libs/uBroker.h"
#include "host/libs/uContainer.h"
#include "host/libs/uLoader.h"
#include "host/libs/uParams.h"
#include "host/libs/uSession.h"
#include "host/libs/uUser.h"
#include "host/uCommandLine.h"
#include "runtime/base/uException.h"
#include "runtime/base/uText.h"
#include "runtime/ui/uApplication.h"

namespace host {
namespace {

enum TExitCode { kExitSuccess, kExitNoLogin, kExitError };

// A console takes wide text; a file or a pipe gets UTF-8.
void PrintLine(const String& text, DWORD stream = STD_OUTPUT_HANDLE) {
    const HANDLE handle = GetStdHandle(stream);
    const String line = text + "\n";
    DWORD written = 0;
    if (DWORD mode = 0; GetConsoleMode(handle, &mode)) {
        const Wide wide(line);
        WriteConsoleW(handle, static_cast<const wchar_t*>(wide), wide.Length(), &written, nullptr);
    } else {
        const String bytes = ToUtf8(line);
        WriteFile(handle, bytes.CStr(), bytes.Length(), &written, nullptr);
    }
}

// Login.dll, from its loading to its orderly end.
class TLoginModule {
public:
    TLoginModule() : FLibrary(AppFolder() + kLoginLibrary) {
        if (!FLibrary) RaiseLastOSError("Loading " + AppFolder() + kLoginLibrary);
        FClearSingletons = Export(api::ClearSingletons);
    }
    ~TLoginModule() {
        FClearSingletons();
        // The host may still hold objects whose code is in the module.
        EndSession();
    }

    template <class Description>
    typename Description::Function* Export(const Description& description) const {
        return Require(FLibrary.Handle(), description, kLoginLibrary);
    }

private:
    TLibrary FLibrary;
    decltype(api::ClearSingletons)::Function* FClearSingletons = nullptr;
};

struct TOutcome {
    int Result = lrFailed;
    TLoginResult Record{};

    String Line() const {
        if (Result == lrFailed) return "result=0";
        return Format("result=%d kind=%d account=%s name=%s", Result, int{Record.InfoKind}, FieldText(Record.Account),
                      FieldText(Record.ClientName));
    }
};

void FillWhole(std::span<char> field, const String& text, const char* what) {
    if (text.Length() > std::ssize(field)) throw Exception(Format("%s is longer than %d bytes", what, field.size()));
    FillField(field, text);
}

// Logs the broker's first account in, in the first cell.
TOutcome CallBackLogin(const TLoginModule& module, const TCommandLine& command) {
    constexpr int kFirstCellId = 1;
    const std::vector<TBrokerAccount> accounts = Broker().AllAccounts();
    if (accounts.empty()) throw Exception(AppFolder() + "Broker.xml is missing or has no account");
    const TBrokerAccount& account = accounts.front();
    User().SetScripted(true);

    TOutcome outcome;
    TBackLoginArgs args{.BranchNo = kFirstCellId, .Res = &outcome.Record};
    const Finally wipe([&] { SecureZeroMemory(&args, sizeof args); });
    FillWhole(args.FundAccount, account.Number, "the account");
    FillWhole(args.Password, command.Password.value_or(account.Password), "the password");
    FillWhole(args.CommPassword, account.CommPassword, "the communication password");
    args.SecType = account.CommPassword.IsEmpty() ? stNone : stComm;
    outcome.Result = module.Export(api::BackLogin)(args);
    return outcome;
}

// Trading, and market data alone where the window shows the buttons that choose it.
int OfferedUserTypes(const TCommandLine& command) {
    if (command.UserTypes) return *command.UserTypes;
    const bool showsUserTypes = SystemParam()->GetParamValue("ShowUserType") == "1";
    return 1 << utTrader | (showsUserTypes ? 1 << utHQ : 0);
}

bool IsAnyFormShowing() {
    return std::ranges::any_of(Application().Forms(),
                               [](TForm* form) { return form->HandleAllocated() && IsWindowVisible(form->Handle()); });
}

// A window left open hands its record to the market-data side, which tells it then that the login is finished.
TOutcome ServeOpenWindow(TOutcome outcome) {
    if (outcome.Result != lrModeless) return outcome;
    TContainer& container = Container();
    while (container.LoginInfos.empty() && IsAnyFormShowing() && !Application().Terminated())
        Application().HandleMessage();
    if (container.LoginInfos.empty()) return {};
    outcome.Record = container.LoginInfos.front();
    outcome.Result = outcome.Record.InfoKind;  // a kind has the number of the result that goes with it
    const HWND window = container.LoginInfoSender;
    TLoginProgressHeader finished{.Command = lpcFinished};
    SendMessageW(window, RegisterWindowMessageW(kLoginProgressMessageName), sizeof finished,
                 reinterpret_cast<LPARAM>(&finished));
    while (IsWindow(window) && !Application().Terminated()) Application().HandleMessage();
    return outcome;
}

// Only the extended window reads the parameter record, and an empty one restricts nothing.
TOutcome CallLoginWithParam(const TLoginModule& module, const TCommandLine& command) {
    TOutcome outcome;
    TLoginParam param;
    outcome.Result = module.Export(api::LoginWithParam)(OfferedUserTypes(command), &param, &outcome.Record);
    return ServeOpenWindow(outcome);
}

TOutcome CallLogin(const TLoginModule& module, const TCommandLine& command) {
    TOutcome outcome;
    outcome.Result = module.Export(api::Login)(OfferedUserTypes(command), &outcome.Record);
    return ServeOpenWindow(outcome);
}

// It answers 0 whatever the user did.
TOutcome CallDLLLogin(const TLoginModule& module, const TCommandLine&) {
    return {.Result = module.Export(api::DLLLogin)()};
}

// The background login first, and then the person at the dialog authenticates that account again.
TOutcome CallRSAKeyLogin(const TLoginModule& module, const TCommandLine& command) {
    TOutcome outcome = CallBackLogin(module, command);
    if (outcome.Result == lrFailed) return outcome;
    User().SetScripted(command.Headless);
    const bool again = module.Export(api::RSAKeyLogin)(Accounts()->GetCurrentAccount().Get());
    return again ? outcome : TOutcome{};
}

// The window logs its test accounts in one by one, and answers nothing.
TOutcome CallMutiLoginTest(const TLoginModule& module, const TCommandLine&) {
    module.Export(api::MutiLoginTest)();
    return {};
}

struct TExportRun {
    const char* Name;
    TOutcome (*Call)(const TLoginModule& module, const TCommandLine& command);
    bool ShowsWindow;
};

// The first is the one that runs when none is named.
constexpr TExportRun kExportRuns[] = {
    {api::BackLogin.Name, CallBackLogin, false},
    {api::LoginWithParam.Name, CallLoginWithParam, true},
    {api::Login.Name, CallLogin, true},
    {api::DLLLogin.Name, CallDLLLogin, true},
    {api::RSAKeyLogin.Name, CallRSAKeyLogin, true},
    {api::MutiLoginTest.Name, CallMutiLoginTest, true},
};

const TExportRun& FindExportRun(const String& name) {
    TStringArray names;
    for (const TExportRun& run : kExportRuns) {
        if (name.IsEmpty() || name == run.Name) return run;
        names.push_back(run.Name);
    }
    throw Exception(Format("cannot run the export %s; choose from: %s", name, Join(names, ", ")));
}

// Reads every file now, so that a malformed one is reported as such and not as a failed login.
void StartSession(const TCommandLine& command) {
    LoadParams();
    Broker();
    Network();
    for (const auto& [key, value] : command.Settings) OverrideSetting(key, value);
    User().SetScripted(command.Headless);
    Container();
    Transcript().OnRecord = [](const TEvent& event) { PrintLine(event.Line()); };
}

TOutcome Run(const TCommandLine& command) {
    const TExportRun& run = FindExportRun(command.ExportName);
    // Nobody would ever close the window.
    if (run.ShowsWindow && command.Headless)
        throw Exception(Format("%s shows a window, and --headless shows none", run.Name));
    const TComScope com;
    const Finally end(EndSession);
    StartSession(command);
    if (command.ExportName.IsEmpty()) PrintLine("serving " + Join(ServedLibraries(), " "));

    const TLoginModule module;
    try {
        const TOutcome outcome = run.Call(module, command);
        // A window that the module leaves open beside its host, such as the warning of new shares, is served as a
        // trading program would, until the user closes it.
        while (run.ShowsWindow && IsAnyFormShowing() && !Application().Terminated()) Application().HandleMessage();
        return outcome;
    } catch (...) {
        // An exception of the module must not outlive its code.
        throw Exception(CurrentExceptionMessage());
    }
}

}  // namespace
}  // namespace host

int main() {
    using namespace host;
    try {
        const TOutcome outcome = Run(TCommandLine::Parse(CommandLineArguments()));
        PrintLine(outcome.Line());
        return outcome.Result == lrFailed ? kExitNoLogin : kExitSuccess;
    } catch (...) {
        PrintLine("TradeHost: " + CurrentExceptionMessage(), STD_ERROR_HANDLE);
        return kExitError;
    }
}
