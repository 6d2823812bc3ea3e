// Every export under a host that lacks one of its libraries, and then all of them: the module neither crashes nor
// hangs, and it reports a login only when the broker has taken the account's password.
#include <ranges>

#include "formex/ufrmLoginBaseEx.h"
#include "forms/ufrmLoginBase.h"
#include "host/libs/uCiphers.h"
#include "host/libs/uLoader.h"
#include "runtime/base/uFiles.h"
#include "runtime/base/uText.h"
#include "tests/support/uDriver.h"
#include "tests/support/uHostTest.h"

namespace {

constexpr int kTraderOnly = 1 << utTrader;

// The host's libraries, as its loader serves them.
constexpr const char* kLibraries[] = {
    kBizContnrLibrary, kCoreObjectLibrary, kParamLibrary,      kSecurityLibrary,  kPassWordLibrary, kSysAPIsLibrary,
    kSettingLibrary,   kResLibrary,        kSkinLibrary,       kDebugLibrary,     kNetworkLibrary,  kUpdaterLibrary,
    kSiteMngLibrary,   kCertMngLibrary,    kCertAccessLibrary, kAutoTradeLibrary, kTestLibrary,     kUsageTrackLibrary};

// What a case withholds: one library by its file name, none, or every one.
constexpr char kNone[] = "";
constexpr char kEvery[] = "*";

std::vector<const char*> Withheld() {
    std::vector<const char*> choices{kNone};
    choices.insert(choices.end(), std::begin(kLibraries), std::end(kLibraries));
    choices.push_back(kEvery);
    return choices;
}

class HostLibraries;

// How a case calls its export: it answers 1 for a login that the export reports, and something else otherwise.
struct TExportCase {
    const char* Name;
    const char* Example;
    int (HostLibraries::*Call)();
    bool LogsInWithEveryLibrary;
};

void PrintTo(const TExportCase& exportCase, std::ostream* out) { *out << exportCase.Name; }

class HostLibraries : public ModuleTest, public testing::WithParamInterface<std::tuple<TExportCase, const char*>> {
public:
    HostLibraries() : ModuleTest(std::get<0>(GetParam()).Example) {}

    int BackLogin() {
        TBackLoginArgs args{.BranchNo = kStockCellId, .Res = &result};
        FillField(args.FundAccount, kAccountNo);
        FillField(args.Password, kPassword);
        return Export(api::BackLogin)(args);
    }

    int ProcessLogin() {
        const Intf<IAccount> account = NewAccount();
        account->SetLoginAccount(kAccountNo);
        host::Accounts()->SetCurrentAccount(account);
        Intf<ILoginProcess> process;
        Export(api::LoginIntf)(process);
        if (!process) return 0;
        process->SetAccount(account);
        process->SetContentType("0");
        process->SetPassword(host::MemoryCipher()->Encrypt(kPassword));
        return process->Login();
    }

    int LoginWithParamStandard() {
        return LoginWindow([&] { return int{Export(api::LoginWithParam)(kTraderOnly, &param, &result)}; },
                           "frmLoginBase", [&] { return StandardCheckCode(); });
    }

    int LoginWithParamExtended() {
        return LoginWindow([&] { return int{Export(api::LoginWithParam)(kTraderOnly, &param, &result)}; },
                           "frmLoginBaseEx", [&] { return ExCheckCode(); });
    }

    int Login() {
        return LoginWindow([&] { return int{Export(api::Login)(kTraderOnly, &result)}; }, "frmLoginBase",
                           [&] { return StandardCheckCode(); });
    }

    int DLLLogin() {
        return LoginWindow([&] { return Export(api::DLLLogin)(); }, "frmLoginBase",
                           [&] { return StandardCheckCode(); });
    }

    int RSAKeyLogin() {
        const Intf<IAccount> account = LoggedInAccount();
        account->SetSecType(stRSAKey);
        return Converse([&] { return int{Export(api::RSAKeyLogin)(account.Get())}; }, "frmRSAKeyLogin",
                        {"edtRSAKey", "654321"}, nullptr, "btnOK");
    }

    int MutiLoginTest() {
        const auto call = [&] {
            Export(api::MutiLoginTest)();
            return 0;
        };
        // The batch window has no key that leaves it.
        return Converse(call, "frmMutiLoginTest", {}, nullptr, {}, [&] { window->Close(); });
    }

    // Whether the broker has taken the example's password in a trading login.
    bool BrokerAccepted() const {
        return std::ranges::any_of(broker.All(reqTradeLogin), [](const host::TSentRequest& request) {
            return request["account_content"] == kAccountNo && request.Decrypted("password") == kPassword;
        });
    }

private:
    // The code in the picture, which a test cannot read as a person does.
    String StandardCheckCode() const {
        struct TPeek : TfrmLoginBase {
            static auto Member() { return &TPeek::FCheckCode; }
        };
        return host::MemoryCipher()->Decrypt((static_cast<TfrmLoginBase&>(*window.Get()).*TPeek::Member()).Cipher());
    }

    String ExCheckCode() const {
        struct TPeek : TfrmLoginBaseEx {
            static auto Member() { return &TPeek::FSecurity; }
        };
        return host::MemoryCipher()->Decrypt(
            (static_cast<TfrmLoginBaseEx&>(*window.Get()).*TPeek::Member()).CheckCode().Cipher());
    }

    int LoginWindow(const std::function<int()>& call, const String& windowName,
                    const std::function<String()>& checkCode) {
        return Converse(call, windowName, {"edtAccount", kAccountNo, "edtPassword", kPassword}, checkCode, "btnLogin");
    }

    // Plays a person at the window that the call opens, if it opens one: fills in what the window shows, presses
    // `submit`, and leaves if the window is still there, with Esc unless `leave` says otherwise. Answers what the
    // call returned.
    int Converse(const std::function<int()>& call, const String& windowName, const TStringArray& inputs,
                 const std::function<String()>& checkCode, const String& submit, const TDriver::TAction& leave = {}) {
        int returned = 0;
        bool hasReturned = false;
        driver.Run(
            [&] {
                returned = call();
                hasReturned = true;
            },
            [&] {
                driver.WaitFor("the window or the call's end",
                               [&] { return hasReturned || driver.FindForm(windowName); });
                if (hasReturned) return;
                window = driver.FindForm(windowName);
                for (size_t i = 0; i + 1 < inputs.size(); i += 2) {
                    if (Shows(inputs[i])) driver.TypeInto(inputs[i], inputs[i + 1]);
                }
                if (checkCode && Shows("edtSecurity")) driver.TypeInto("edtSecurity", checkCode());
                if (!submit.IsEmpty() && Shows(submit)) driver.Click(submit);
                if (!hasReturned && window) leave ? leave() : driver.Press(VK_ESCAPE);
                driver.WaitForReturn();
            });
        return returned;
    }

    // A control of the window that a person can reach.
    bool Shows(const String& name) const {
        TComponent* component = window ? window->FindComponent(name) : nullptr;
        for (const TControl* part = dynamic_cast<TControl*>(component); part; part = part->Parent()) {
            if (!part->Visible() || !part->Enabled()) return false;
            if (part == window.Get()) return true;
        }
        return false;
    }

    TDriver driver;
    TWeak<TForm> window;
    TLoginParam param;
    TLoginResult result{};
};

const TExportCase kExports[] = {
    {"BackLogin", "standard", &HostLibraries::BackLogin, true},
    {"LoginIntf", "standard", &HostLibraries::ProcessLogin, true},
    {"LoginWithParamStandard", "standard", &HostLibraries::LoginWithParamStandard, true},
    {"LoginWithParamExtended", "extended", &HostLibraries::LoginWithParamExtended, true},
    {"Login", "standard", &HostLibraries::Login, true},
    {"DLLLogin", "standard", &HostLibraries::DLLLogin, false},
    {"RSAKeyLogin", "standard", &HostLibraries::RSAKeyLogin, true},
    {"MutiLoginTest", "standard", &HostLibraries::MutiLoginTest, false},
};

TEST_P(HostLibraries, NeitherCrashesNorHangsNorLogsInUnaccepted) {
    const auto& [exportCase, library] = GetParam();
    if (String(library) == kEvery) {
        for (const String& served : host::ServedLibraries()) host::Withhold(served);
    } else if (*library) {
        host::Withhold(library);
    }
    const int returned = (this->*exportCase.Call)();
    if (returned == 1) {
        EXPECT_TRUE(BrokerAccepted()) << transcript.Text();
    }
    if (!*library && exportCase.LogsInWithEveryLibrary) {
        EXPECT_EQ(returned, 1) << transcript.Text();
    }
}

// A library that the host gains is withheld here too.
TEST(HostLibraryList, NamesEveryLibraryThatTheHostServes) {
    EXPECT_EQ(TStringArray(std::begin(kLibraries), std::end(kLibraries)), host::ServedLibraries());
}

std::string CaseName(const testing::TestParamInfo<HostLibraries::ParamType>& info) {
    const auto& [exportCase, library] = info.param;
    const String name = String(library) == kEvery ? "WithoutAny"
        : *library                                ? "Without" + ChangeFileExt(library, "")
                                                  : "WithEvery";
    return std::string(exportCase.Name) + "_" + name.CStr();
}

INSTANTIATE_TEST_SUITE_P(, HostLibraries, testing::Combine(testing::ValuesIn(kExports), testing::ValuesIn(Withheld())),
                         CaseName);

}  // namespace
