// The benchmark: measures the module beside the least that the same work costs, in the same run, and prints one line
// "name value" per figure. Bench [FIGURE]... runs the figures named, or all of them.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <vector>

#include "bench/uBareWindows.h"
#include "bench/uScript.h"
#include "frame/intf/uLibraryNames.h"
#include "frame/intf/uModuleExports.h"
#include "host/libs/uAccounts.h"
#include "host/libs/uBroker.h"
#include "host/libs/uCiphers.h"
#include "host/libs/uContainer.h"
#include "host/libs/uDebugLog.h"
#include "host/libs/uHostClock.h"
#include "host/libs/uParams.h"
#include "host/libs/uSession.h"
#include "host/libs/uTranscript.h"
#include "host/libs/uUser.h"
#include "runtime/base/uException.h"
#include "runtime/base/uSystem.h"
#include "runtime/base/uText.h"
#include "runtime/ui/uApplication.h"
#include "runtime/ui/uEdit.h"
#include "runtime/ui/uForm.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLatencyMs = 10;
constexpr int kTraderOnly = 1 << utTrader;

void Print(const char* name, double value) {
    std::printf("%s %.3f\n", name, value);
    std::fflush(stdout);
}

void Note(const String& text) {
    std::fprintf(stderr, "bench: %s\n", ToUtf8(text).CStr());
    std::fflush(stderr);
}

double Median(std::vector<double> values) {
    if (values.empty()) throw Exception("nothing was measured");
    std::ranges::sort(values);
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

fs::path PathOf(const String& name) { return static_cast<const wchar_t*>(Wide(name)); }

std::set<fs::path> EntriesOf(const fs::path& folder) { return {fs::directory_iterator(folder), {}}; }

// The application folder as an example has it, with the host's session started on it.
class TExample {
public:
    explicit TExample(const String& example) {
        host::EndSession();
        const fs::path folder = PathOf(host::AppFolder());
        static const std::set<fs::path> installed = EntriesOf(folder);
        std::error_code stillLoaded;
        for (const fs::path& entry : EntriesOf(folder)) {
            if (!installed.contains(entry)) fs::remove_all(entry, stillLoaded);
        }
        for (const fs::path& entry : EntriesOf(folder / L"examples" / PathOf(example))) {
            fs::remove_all(folder / entry.filename());
            fs::copy(entry, folder / entry.filename(), fs::copy_options::recursive);
        }
        host::User().SetScripted(true);
        host::Container();
    }
    TExample(const TExample&) = delete;
    TExample& operator=(const TExample&) = delete;
    ~TExample() { host::EndSession(); }
};

// Login.dll, loaded anew and shut down as a host does.
class TModule {
public:
    TModule() : FLibrary(host::AppFolder() + kLoginLibrary) {
        if (!FLibrary) RaiseLastOSError("Loading Login.dll");
    }
    TModule(const TModule&) = delete;
    TModule& operator=(const TModule&) = delete;
    ~TModule() {
        Export(api::ClearSingletons)();
        host::EndSession();
    }

    template <class Description>
    typename Description::Function* Export(const Description& description) const {
        return Require(FLibrary.Handle(), description, kLoginLibrary);
    }

private:
    TLibrary FLibrary;
};

// Frees the host's accounts, and forgets what the host recorded of the login.
void FreeAccounts() {
    const Intf<IAccountMgr> accounts = host::Accounts();
    while (accounts->GetCount() > 0) accounts->FreeAccount(accounts->GetAccount(accounts->GetCount() - 1));
    host::Transcript().Clear();
    host::Broker().ForgetRequests();
    host::DebugLog().Clear();
    host::Container().ForgetNotifications();
    host::Container().LoginInfos = {};
}

// One background login of the example's first account; true when it logged in.
bool BackLogin(const TModule& module) {
    const host::TBrokerAccount account = host::Broker().AllAccounts().front();
    TLoginResult result{};
    TBackLoginArgs args{.BranchNo = 1, .Res = &result};
    FillField(args.FundAccount, account.Number);
    FillField(args.Password, account.Password);
    const bool loggedIn = module.Export(api::BackLogin)(args) == 1;
    SecureZeroMemory(&args, sizeof args);
    return loggedIn;
}

// ---- window_ratio ----------------------------------------------------------------------------------------------

struct TWindowKind {
    const char* Example;
    const char* FormName;
};
constexpr TWindowKind kWindows[] = {{"standard", "frmLoginBase"}, {"extended", "frmLoginBaseEx"}};

TForm* ShowingForm(const String& name) {
    for (TForm* form : Application().Forms()) {
        if (form->Name() == name && form->HandleAllocated() && IsWindowVisible(form->Handle())) return form;
    }
    return nullptr;
}

// Calls LoginWithParam and plays the script while its window is open; answers the time to the first finished paint.
double OpenLoginWindow(const TModule& module, const TWindowKind& kind, const std::function<void(TScript&)>& more) {
    const TPaintWatch watch([&](HWND root) {
        TForm* form = ShowingForm(kind.FormName);
        return form && form->Handle() == root;
    });
    TScript script;
    script.Then([&] { return watch.Finished(); }, [] {});
    if (more) more(script);
    script.Then([] { return true; }, [&] { PostMessageW(ShowingForm(kind.FormName)->Handle(), WM_CLOSE, 0, 0); });

    TLoginParam param;
    TLoginResult result{};
    const double start = NowMs();
    script.Start();
    module.Export(api::LoginWithParam)(kTraderOnly, &param, &result);
    script.Stop();
    if (!script.Done()) throw Exception(String("The script did not end at the window ") + kind.FormName);
    return watch.FinishedAt() - start;
}

void MeasureWindows() {
    constexpr int kRuns = 15;
    double worst = 0;
    for (const TWindowKind& kind : kWindows) {
        const TExample example(kind.Example);
        const TModule module;
        TBareLayout layout;
        // The first opening loads what every later one finds ready, and tells the bare window what to show.
        OpenLoginWindow(module, kind, [&](TScript& script) {
            script.Then([] { return true; }, [&] { layout = TBareLayout::Of(ShowingForm(kind.FormName)->Handle()); });
        });
        std::vector<double> ratios, moduleTimes, floorTimes;
        for (int run = 0; run < kRuns; ++run) {
            moduleTimes.push_back(OpenLoginWindow(module, kind, {}));
            floorTimes.push_back(layout.TimeToFirstPaint());
            ratios.push_back(moduleTimes.back() / floorTimes.back());
            FreeAccounts();
        }
        Note(Format("%s: %d us, a bare window %d us", kind.FormName, int(Median(moduleTimes) * 1000),
                    int(Median(floorTimes) * 1000)));
        worst = std::max(worst, Median(ratios));
    }
    Print("window_ratio", worst);
}

// ---- key_ratio -------------------------------------------------------------------------------------------------

constexpr int kKeyPresses = 40;

// Brings the edit's window to the front and the focus to the edit; a few ticks let a window install its hook.
void FocusOn(TScript& script, std::function<HWND()> edit) {
    script.Then([edit] { return edit() != nullptr; },
                [edit] {
                    SetForegroundWindow(GetAncestor(edit(), GA_ROOT));
                    SetFocus(edit());
                });
    script.Wait(3);
}

// A letter, timed to its mask character, and the Backspace that takes it away again.
void TimeKey(TScript& script, TKeyWatch& watch, std::function<HWND()> edit, std::vector<double>& times) {
    script.Then([edit] { return GetFocus() == edit(); }, [edit, &watch] { watch.Press(edit(), 'A'); });
    script.Then([&watch] { return watch.Shown(); },
                [edit, &watch, &times] {
                    times.push_back(watch.Elapsed());
                    watch.Press(edit(), VK_BACK);
                });
    script.Then([&watch] { return watch.Shown(); }, [] {});
    script.Wait(2);
}

// The keys go in turn to the login window's password edit and to a bare window's, which copies its style and font,
// so that both meet the same load of the machine.
void MeasureKeys() {
    double worst = 0;
    for (const TWindowKind& kind : kWindows) {
        const TExample example(kind.Example);
        const TModule module;
        std::vector<double> times, floor;
        TKeyWatch watch;
        std::unique_ptr<TBareKeyWindow> bare;
        const auto edit = [&]() -> HWND {
            TForm* form = ShowingForm(kind.FormName);
            return form ? form->Get<TEdit>("edtPassword").Handle() : nullptr;
        };
        const auto bareEdit = [&]() -> HWND { return bare ? bare->Edit() : nullptr; };
        OpenLoginWindow(module, kind, [&](TScript& script) {
            script.Then([&] { return edit() != nullptr; }, [&] { bare = std::make_unique<TBareKeyWindow>(edit()); });
            for (int press = 0; press < kKeyPresses; ++press) {
                FocusOn(script, edit);
                TimeKey(script, watch, edit, times);
                FocusOn(script, bareEdit);
                TimeKey(script, watch, bareEdit, floor);
            }
            script.Then([] { return true; },
                        [&] {
                            bare.reset();
                            SetForegroundWindow(GetAncestor(edit(), GA_ROOT));
                        });
        });
        Note(Format("%s: a key in %d us, a plain edit in %d us", kind.FormName, int(Median(times) * 1000),
                    int(Median(floor) * 1000)));
        worst = std::max(worst, Median(times) / Median(floor));
    }
    Print("key_ratio", worst);
}

// ---- login_ratio -----------------------------------------------------------------------------------------------

void MeasureLogin() {
    constexpr int kWarmUp = 3, kRuns = 25;
    const TExample example("standard");
    const TModule module;
    host::Broker().LatencyMs = kLatencyMs;
    std::vector<double> ratios;
    std::vector<double> wholes;
    for (int run = 0; run < kWarmUp + kRuns; ++run) {
        const int64_t hostBefore = host::HostMicroseconds();
        const double start = NowMs();
        if (!BackLogin(module)) throw Exception("The background login failed");
        const double whole = NowMs() - start;
        const double inHost = double(host::HostMicroseconds() - hostBefore) / 1000;
        FreeAccounts();
        if (run < kWarmUp) continue;
        ratios.push_back(whole / inHost);
        wholes.push_back(whole);
    }
    Note(Format("a background login: %d ms", int(Median(wholes))));
    Print("login_ratio", Median(ratios));
}

// ---- scale_ratio -----------------------------------------------------------------------------------------------

class TQuietProgress : public TInterfacedPersistent<IProcessControl> {
public:
    void SetProcessText(ILoginProcess*, int, const String&) override {}
    void Reserved1() override {}
    void Reserved2(intptr_t) override {}
};

// Milliseconds per sub-account of a teller's login.
double TellerLogin(int subAccounts) {
    constexpr char kTeller[] = "9001", kTellerPassword[] = "Teller.1", kSubPassword[] = "Sub.789";
    const TModule module;
    host::TBroker& broker = host::Broker();
    host::OverrideSetting("GYSubAccountPassword", kSubPassword);
    broker.AddAccount(kTeller, kTellerPassword);
    host::TReply& answer = broker.Answers(reqTellerLogin);
    for (int i = 0; i < subAccounts; ++i) {
        const String number = IntToStr(500000 + i);
        broker.AddAccount(number, kSubPassword);
        answer.Record({{"futures_flag", "0"}, {"fund_account", number}});
    }

    const Intf<IAccount> teller = host::Accounts()->NewAccount();
    const Intf<IAccountParam> param = teller->GetParam();
    param->SetCellId(1);
    teller->SetBranchNo(param->GetDefaultBranchNo());
    teller->SetServerId(param->GetDefaultServerId());
    teller->SetAccountTypeCode("GYH");
    teller->SetLoginAccount(kTeller);
    host::Accounts()->SetCurrentAccount(teller);
    Intf<ILoginProcess> process;
    module.Export(api::LoginIntf)(process);
    TQuietProgress progress;
    process->SetAccount(teller);
    process->SetInputContent("GYH");
    process->SetContentType("0");
    process->SetPassword(host::MemoryCipher()->Encrypt(kTellerPassword));
    process->SetProcessControl(&progress);

    const double start = NowMs();
    if (!process->Login()) throw Exception("The teller's login failed");
    const double elapsed = NowMs() - start;
    const int loggedIn = teller->GetAccountGroupCount() ? teller->GetAccountGroup(0)->GetCount() : 0;
    if (loggedIn != subAccounts) throw Exception(Format("%d of %d sub-accounts logged in", loggedIn, subAccounts));
    process = nullptr;
    return elapsed / subAccounts;
}

void MeasureScale() {
    constexpr int kRuns = 3;
    const TExample example("standard");
    std::vector<double> small, large;
    for (int run = 0; run < kRuns; ++run) {
        small.push_back(TellerLogin(100));
        large.push_back(TellerLogin(1000));
    }
    Note(Format("per sub-account: %d us of 100, %d us of 1000", int(Median(small) * 1000), int(Median(large) * 1000)));
    Print("scale_ratio", Median(large) / Median(small));
}

// ---- leak_bytes ------------------------------------------------------------------------------------------------

// The bytes in use in every heap of the process.
int64_t HeapBytesInUse() {
    std::vector<HANDLE> heaps(GetProcessHeaps(0, nullptr) + 16);
    heaps.resize(GetProcessHeaps(DWORD(heaps.size()), heaps.data()));
    int64_t total = 0;
    for (const HANDLE heap : heaps) {
        if (!HeapLock(heap)) continue;
        PROCESS_HEAP_ENTRY entry{};
        while (HeapWalk(heap, &entry)) {
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) total += entry.cbData;
        }
        HeapUnlock(heap);
    }
    return total;
}

void MeasureLeak() {
    constexpr int kLogins = 1000, kOpenings = 100, kWarmUp = 5;
    const TExample example("standard");
    const TModule module;
    const auto round = [&](int logins, int openings) {
        for (int i = 0; i < logins; ++i) {
            if (!BackLogin(module)) throw Exception("The background login failed");
            FreeAccounts();
        }
        Note(Format("after the logins: %d", int(HeapBytesInUse())));
        for (const TWindowKind& kind : kWindows) {
            host::OverrideSetting("LoginInterface", kind.FormName == String("frmLoginBase") ? "0" : "4");
            for (int i = 0; i < openings; ++i) {
                OpenLoginWindow(module, kind, {});
                FreeAccounts();
            }
            Note(Format("after %s: %d", kind.FormName, int(HeapBytesInUse())));
        }
        Application().ProcessMessages();
    };
    round(kWarmUp, kWarmUp);
    const int64_t before = HeapBytesInUse();
    round(kLogins, kOpenings);
    const int64_t after = HeapBytesInUse();
    Note(Format("heaps: %d bytes before, %d after", int(before), int(after)));
    Print("leak_bytes", double(after - before));
}

struct TFigure {
    const char* Name;
    void (*Measure)();
};
constexpr TFigure kFigures[] = {
    {"window", MeasureWindows}, {"key", MeasureKeys},  {"login", MeasureLogin},
    {"scale", MeasureScale},    {"leak", MeasureLeak},
};

}  // namespace

int main(int argc, char** argv) {
    try {
        const TComScope com;
        std::vector<String> names(argv + 1, argv + argc);
        for (const TFigure& figure : kFigures) {
            if (names.empty() || std::ranges::find(names, String(figure.Name)) != names.end()) figure.Measure();
        }
        return 0;
    } catch (...) {
        Note(CurrentExceptionMessage());
        return 1;
    }
}
