// Logins whose every step is switched on, against a broker whose answers are damaged from a fixed seed: in the
// background and through each login window. None may crash or hang, write a file outside the application folder, or
// leave a thread, timer or window of its own behind.
#include <tlhelp32.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>

#include "formex/ufrmLoginBaseEx.h"
#include "forms/ufrmLoginBase.h"
#include "forms/ufrmQNLogin.h"
#include "host/libs/uCiphers.h"
#include "runtime/base/uConvert.h"
#include "runtime/base/uDateTime.h"
#include "runtime/base/uFiles.h"
#include "runtime/base/uSystem.h"
#include "runtime/base/uText.h"
#include "runtime/ui/uTimer.h"
#include "tests/proof/uHostileAnswers.h"
#include "tests/support/uDriver.h"
#include "tests/support/uHostTest.h"
#include "tests/support/uWatchdog.h"

namespace {

namespace fs = std::filesystem;

constexpr uint32_t kFirstSeed = 20260101;
// Where a kernel runs no 32-bit program, the 32-bit build runs emulated, a background login about nine times as slow
// and a window login about three times; the folder's other tests then take most of its shard's time, so it runs fewer.
#ifdef _WIN64
constexpr int kBackgroundLogins = 2000;
constexpr int kWindowLogins = 8;
#else
constexpr int kBackgroundLogins = 200;
constexpr int kWindowLogins = 3;
#endif
// Each login window's seeds lie apart from the background logins' and the other windows'.
constexpr uint32_t kWindowSeeds = 100000000;
// Much longer than any login here takes, even emulated.
constexpr auto kHangTime = std::chrono::seconds(60);

fs::path PathOf(const String& name) { return static_cast<const wchar_t*>(Wide(name)); }

// The names in the application folder and the folders above it, where a path from an answer might lead.
std::set<fs::path> FilesAround() {
    const fs::path app = fs::path(PathOf(host::AppFolder())).parent_path();
    std::set<fs::path> names;
    for (const fs::path& folder : {app.parent_path(), app, app.root_path(), fs::path(L"C:\\")}) {
        std::error_code unreadable;
        for (fs::directory_iterator entry(folder, unreadable), end; !unreadable && entry != end;
             entry.increment(unreadable))
            names.insert(entry->path());
    }
    return names;
}

// The file of the module in which a thread started.
String StartOf(DWORD threadId) {
    using TQuery = LONG(NTAPI*)(HANDLE, int, void*, ULONG, ULONG*);
    constexpr int kWin32StartAddress = 9;
    static const auto query =
        reinterpret_cast<TQuery>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationThread"));
    void* start = nullptr;
    if (const HANDLE thread = OpenThread(THREAD_QUERY_INFORMATION, FALSE, threadId)) {
        query(thread, kWin32StartAddress, &start, sizeof start, nullptr);
        CloseHandle(thread);
    }
    HMODULE module = nullptr;
    wchar_t file[MAX_PATH] = {};
    if (GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           static_cast<LPCWSTR>(start), &module))
        GetModuleFileNameW(module, file, MAX_PATH);
    return FromWide(file);
}

// Where each thread of the process started, apart from those of the test itself: its main thread and GoogleTest's,
// which start in the test program, and the watchdog's. The module's work runs on the system's pool, whose idle
// threads end after a while.
TStringArray OwnThreads() {
    const String testProgram = ModuleFileName();
    TStringArray threads;
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    THREADENTRY32 entry{.dwSize = sizeof entry};
    for (bool more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID != GetCurrentProcessId() || entry.th32ThreadID == TWatchdog::ThreadId()) continue;
        const String start = StartOf(entry.th32ThreadID);
        if (!SameText(start, testProgram)) threads.push_back(ExtractFileName(start));
    }
    CloseHandle(snapshot);
    return threads;
}

BOOL CALLBACK AddOwnWindow(HWND window, LPARAM windows) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == GetCurrentProcessId() && IsWindowVisible(window))
        reinterpret_cast<std::set<HWND>*>(windows)->insert(window);
    return TRUE;
}

// The visible top-level windows of the process.
std::set<HWND> OwnWindows() {
    std::set<HWND> windows;
    EnumWindows(&AddOwnWindow, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

// What the process holds while it is idle: it may hold less afterwards, never more.
struct TIdleState {
    TStringArray Threads = OwnThreads();
    size_t Timers = TTimer::RunningCount();
    std::vector<TForm*> Forms = Application().Forms();
    std::set<HWND> Windows = OwnWindows();

    bool Holds(const TIdleState& more) const {
        return more.Threads.size() <= Threads.size() && more.Timers <= Timers && more.Forms.size() <= Forms.size()
            && std::ranges::includes(Windows, more.Windows);
    }
    String Text() const {
        TStringArray forms;
        for (const TForm* form : Forms) forms.push_back(form->Name());
        return "threads " + Join(Threads, " ") + ", " + IntToStr(int(Timers)) + " timers, "
            + IntToStr(int(Windows.size())) + " windows, forms " + Join(forms, " ");
    }
};

// Every step of a login is switched on, and the answers of the example behind them are damaged.
class HostileAnswers : public ModuleTest {
protected:
    explicit HostileAnswers(const String& example = "duties") : ModuleTest(example) {
        for (const auto& [key, value] : kEverySetting) Set(key, value);
        broker.Time = EncodeDate(2030, 1, 2) + 10 / 24.0;
        AnswerEveryStep();
    }

    // Runs one case under the watchdog; seed 0 is the undamaged one.
    template <class Case>
    void RunCase(uint32_t seed, Case&& runCase) {
        // What the host records of the cases before, the accounts held by their requests among it, goes.
        broker.ForgetRequests();
        transcript.Clear();
        // The trade login asks each account that it logs in for a new password, the member's two among them: each
        // case starts from the example's passwords. What a case does not type stays for the next, and only what is
        // missing is added, since the user matches every dialog against each typing that waits.
        for (const host::TBrokerAccount& known : exampleAccounts)
            broker.FindAccount(known.Number)->Password = known.Password;
        for (; waitingTypings < kNewPasswordDialogs; ++waitingTypings) user.Types(kNewPasswordCaption, "Fresh.456");
        // Each page answers as the binding check wants, whatever the case before served.
        host::Web().Serves(".example", R"({"error_no":"0"})");
        answers->Reseed(seed, network, host::Web());
        watchdog.Start(seed == 0 ? "the undamaged case" : Format("the hostile case of seed %d", seed));
        runCase();
        watchdog.Start({});
        for (const host::TEvent& box : transcript.Events("box"))
            if (box.Fields["caption"] == kNewPasswordCaption && waitingTypings > 0) --waitingTypings;
    }

    // The idle state and the files around, once the process has settled.
    void ExpectLeftAsIn(const TIdleState& before, const std::set<fs::path>& filesBefore) {
        const ULONGLONG deadline = GetTickCount64() + 20000;
        TIdleState after;
        while (!before.Holds(after = TIdleState()) && GetTickCount64() < deadline) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
            Application().ProcessMessages();
        }
        EXPECT_TRUE(before.Holds(after)) << "before: " << ToUtf8(before.Text()).CStr()
                                         << "\nafter: " << ToUtf8(after.Text()).CStr();
        std::set<fs::path> added;
        std::ranges::set_difference(FilesAround(), filesBefore, std::inserter(added, added.end()));
        EXPECT_THAT(added, testing::IsEmpty());
    }

    static void FreeAccounts() {
        while (host::Accounts()->GetCount() > 0) host::Accounts()->FreeAccount(host::Accounts()->GetAccount(0));
    }

    static constexpr std::pair<const char*, const char*> kEverySetting[] = {
        {"NeedGetServerList", "1"},
        {"SupportClientRightMana", "1"},
        {"ProcRiskAfterLogin", "1"},
        {"IsEntrustSafetyCheck", "1"},
        {"NeedUpdateConfig", "1"},
        {"LoginCheckService", "1"},
        {"NeedLoginConfirm", "1"},
        {"CheckSignType", "1"},
        {"CheckSignAddr", "http://sign.example/sso?p=[param]"},
        {"ShowLastInfoType", "1"},
        {"ChooseTradeServerType", "0"},
        {"MD5HintInfo", "version"},
        {"CheckPhoneBindAddr", "http://bind.example"},
        {"LoginInfoType", "1"},
        {"HintSysStatus", "1,2,3"},
        {"IsModifyPassCheck", "1"},
        {"RiskAlertInfo", "1"},
        {"IIPInfoAll", "1"},
        {"LoginAssetPropCheck", "1"},
    };

    static constexpr char kNewPasswordCaption[] = "修改交易密码";
    static constexpr int kNewPasswordDialogs = 2;
    const std::vector<host::TBrokerAccount> exampleAccounts = broker.AllAccounts();
    int waitingTypings = 0;
    TWatchdog watchdog{kHangTime};
    std::shared_ptr<proof::THostileAnswers> answers = proof::THostileAnswers::Arm(broker);
};

// A record of the result with a guard on each side, so that a write past it shows.
struct TGuardedResult {
    static constexpr char kGuard[] = "guard-guard-guard-guard";
    char Before[sizeof kGuard];
    TLoginResult Result;
    char After[sizeof kGuard];

    TGuardedResult() {
        std::memcpy(Before, kGuard, sizeof kGuard);
        std::memcpy(After, kGuard, sizeof kGuard);
    }
    bool IsWhole() const {
        return !std::memcmp(Before, kGuard, sizeof kGuard) && !std::memcmp(After, kGuard, sizeof kGuard);
    }
};

int BackLogIn(decltype(api::BackLogin)::Function* backLogin, TGuardedResult& guarded, TSecType secType) {
    TBackLoginArgs args{.BranchNo = kStockCellId, .SecType = uint32_t(secType), .Res = &guarded.Result};
    FillField(args.FundAccount, kAccountNo);
    FillField(args.Password, kPassword);
    FillField(args.CommPassword, "Comm.456");
    return backLogin(args);
}

TEST_F(HostileAnswers, BackgroundLoginsSurviveEveryDamage) {
    const auto backLogin = Export(api::BackLogin);
    TGuardedResult guarded;
    // Undamaged, each step has its answer and the login passes; what it leaves is the measure for the rest.
    RunCase(0, [&] { ASSERT_EQ(BackLogIn(backLogin, guarded, stNone), 1); });
    FreeAccounts();
    const TIdleState before;
    const std::set<fs::path> filesBefore = FilesAround();

    int loggedIn = 0;
    for (uint32_t seed = kFirstSeed; seed < kFirstSeed + kBackgroundLogins; ++seed) {
        static constexpr TSecType kSecTypes[] = {stNone, stComm, stRSAKey, stNewRSAKey};
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        RunCase(seed, [&] {
            loggedIn += BackLogIn(backLogin, guarded, kSecTypes[seed % std::size(kSecTypes)]);
            ASSERT_TRUE(guarded.IsWhole());
            FreeAccounts();
        });
        if (HasFatalFailure()) return;
    }
    // The damage leaves some logins whole enough to pass, so their later steps meet damaged answers too.
    EXPECT_GT(loggedIn, 0);
    EXPECT_LT(loggedIn, kBackgroundLogins);
    ExpectLeftAsIn(before, filesBefore);
}

// One login window: its example, its form, and how a user fills it in. The member window is left once it has logged
// the member and the bound accounts in, when the standard window follows.
struct TWindowCase {
    const char* Example;
    const char* Window;
    bool Extended;
    void (*FillIn)(TDriver& driver, TForm& window);
    uint32_t FirstSeed;  // of its own, so that each window meets other damage
    bool Member = false;
};

// The code in the picture, which a test cannot read as a person does.
struct TPeekStandard : TfrmLoginBase {
    static String ShownCode(TForm& form) {
        return host::MemoryCipher()->Decrypt(
            (static_cast<TfrmLoginBase&>(form).*(&TPeekStandard::FCheckCode)).Cipher());
    }
};
struct TPeekExtended : TfrmLoginBaseEx {
    static String ShownCode(TForm& form) {
        const TExSecurity& security = static_cast<TfrmLoginBaseEx&>(form).*(&TPeekExtended::FSecurity);
        return host::MemoryCipher()->Decrypt(security.CheckCode().Cipher());
    }
};
struct TPeekMember : TfrmQNLogin {
    static String ShownCode(TForm& form) { return static_cast<TfrmQNLogin&>(form).*(&TPeekMember::FCaptcha); }
};

template <class Peek>
void FillInTrader(TDriver& driver, TForm& window) {
    driver.TypeInto("edtAccount", kAccountNo);
    driver.TypeInto("edtPassword", kPassword);
    driver.TypeInto("edtSecurity", Peek::ShownCode(window));
}

// The window keeps the member's password of the login before, as it does for its user.
void FillInMember(TDriver& driver, TForm& window) {
    if (driver.Get("edtPassword").Text().IsEmpty()) driver.TypeInto("edtPassword", "Member.123");
    driver.TypeInto("edtSecurity", TPeekMember::ShownCode(window));
}

const TWindowCase kWindowCases[] = {
    {"standard", "frmLoginBase", false, &FillInTrader<TPeekStandard>, 1 * kWindowSeeds},
    {"duties", "frmLoginBaseEx", true, &FillInTrader<TPeekExtended>, 2 * kWindowSeeds},
    {"zr", "frmLoginZR", false, &FillInTrader<TPeekStandard>, 3 * kWindowSeeds},
    {"wb", "frmLoginWB", false, &FillInTrader<TPeekStandard>, 4 * kWindowSeeds},
    {"member", "frmQNLogin", false, &FillInMember, 5 * kWindowSeeds, true},
};

class HostileWindowAnswers : public HostileAnswers, public testing::WithParamInterface<TWindowCase> {
protected:
    HostileWindowAnswers() : HostileAnswers(GetParam().Example) {}

    // Fills the window in and logs in. Every other window that comes is cancelled or closed, and so is the login window
    // once its login is over without an end.
    TLoginReturn LogIn() {
        const TWindowCase& shown = GetParam();
        TLoginParam param;
        TLoginResult result{};
        std::optional<TLoginReturn> returned;
        const std::vector<TForm*> before = Application().Forms();
        driver.Run(
            [&] {
                returned = shown.Extended ? Export(api::LoginWithParam)(1 << utTrader, &param, &result)
                                          : Export(api::Login)(1 << utTrader, &result);
            },
            [&] {
                TWeak<TForm> window = &driver.WaitForForm(shown.Window);
                shown.FillIn(driver, *window.Get());
                driver.Click("btnLogin");
                const auto other = [&]() -> TForm* {
                    for (TForm* form : Application().Forms())
                        if (form != window.Get() && form->Visible() && !std::ranges::count(before, form)) return form;
                    return nullptr;
                };
                const auto waits = [&] {
                    return !window
                        || (driver.FindForm(window->Name()) == window.Get()
                            && window->Get<TControl>("btnLogin").Enabled());
                };
                for (;;) {
                    driver.WaitFor("the login to end", [&] { return returned || other() || waits(); });
                    TForm* form = returned ? nullptr : other();
                    if (!form) return;  // the window waits for the user again, or has gone
                    form->IsModal() ? form->FreeLater() : form->Close();
                    driver.Settle();
                }
            });
        // A window left open beside the host is closed as its user closes it.
        for (TForm* form : std::vector(Application().Forms()))
            if (!std::ranges::count(before, form)) form->Close();
        Application().ProcessMessages();
        return returned.value_or(lrFailed);
    }

    bool LoggedIn(TLoginReturn returned) const {
        if (!GetParam().Member) return returned == lrLoggedIn;
        return host::Accounts()->GetMemberAccount()->IsLoggedIn() && host::Accounts()->GetLoggedInCount() > 0;
    }

    // The member logs in afresh each time.
    static void FreeAccounts() {
        HostileAnswers::FreeAccounts();
        if (const auto member = host::Accounts()->GetMemberAccount()) member->SetLoggedIn(false);
    }

    TDriver driver;
};

TEST_P(HostileWindowAnswers, LoginsSurviveEveryDamage) {
    RunCase(0, [&] { EXPECT_TRUE(LoggedIn(LogIn())); });
    FreeAccounts();
    const TIdleState before;
    const std::set<fs::path> filesBefore = FilesAround();
    const uint32_t firstSeed = GetParam().FirstSeed;
    for (uint32_t seed = firstSeed; seed < firstSeed + kWindowLogins; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        RunCase(seed, [&] { LogIn(); });
        FreeAccounts();
    }
    ExpectLeftAsIn(before, filesBefore);
}

INSTANTIATE_TEST_SUITE_P(EachWindow, HostileWindowAnswers, testing::ValuesIn(kWindowCases),
                         [](const testing::TestParamInfo<TWindowCase>& info) {
                             return std::string(info.param.Example);
                         });

}  // namespace
