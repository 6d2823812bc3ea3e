// The extended window and the programs beside it: the texts they exchange, the window messages, the companion programs
// that the registry names, the trading hall's accounts and the online service.
#include "formex/uCompanions.h"
#include "runtime/base/uFiles.h"
#include "runtime/base/uRegistry.h"
#include "tests/formex/uCompanionLog.h"
#include "tests/formex/uExWindowTest.h"
#include "tests/support/uProgram.h"

namespace {

String Quoted(const String& text) { return "\"" + text + "\""; }

TEST(CompanionTexts, ReadTheHostsCommandLine) {
    const struct {
        TStringArray Arguments;
        intptr_t Handle;
    } handles[] = {
        {{"/hqwnd:1234"}, 1234},
        {{"biz=1", " /HQWnd:77 "}, 77},
        {{"/HQWnd:abc", "/HQWnd:5"}, 0},  // the first that names it, even when it holds no number
        {{"HQWND"}, 0},
        {{}, 0},
    };
    for (const auto& [arguments, handle] : handles) {
        SCOPED_TRACE(Join(arguments, " ").CStr());
        EXPECT_EQ(reinterpret_cast<intptr_t>(GetHQWndParam(arguments)), handle);
    }
    EXPECT_EQ(TradeRunParamOf({"/HQWnd:1", "a=1", " BIZ=12 ", "biz=13"}, "biz"), "12");
    EXPECT_EQ(TradeRunParamOf({"bizz=1", "biz"}, "biz"), "");
}

TEST(CompanionTexts, NameThePrograms) {
    EXPECT_EQ(ExtractFileStem("C:\\My App\\TradeHost.exe"), "TradeHost");
    EXPECT_EQ(ExtractFileStem("C:\\a.b\\Trade.Host.exe"), "Trade.Host");
    EXPECT_EQ(ExtractFileStem("C:\\a.b\\TradeHost"), "");
    EXPECT_EQ(ExtractFileStem("C:\\交易\\乗.exe"), "乗");  // its second byte is a backslash
}

// A blank in the folder of a bare path must not end the program's name and start another one; a command that is
// quoted already, or carries its arguments, is taken as it stands.
TEST(CompanionTexts, QuoteOnlyABarePathWithABlank) {
    const String scanner = host::AppFolder() + "Scan Tool\\scan.exe";
    const String client = host::AppFolder() + "客户 端\\verezevere.exe";
    const String plain = host::AppFolder() + "Scan\\scan.exe";
    for (const String& program : {scanner, client, plain}) {
        ForceDirectories(ExtractFilePath(program));
        ASSERT_TRUE(WriteFileBytes(program, "MZ"));
    }
    const struct {
        String Value;
        String Command;
    } cases[] = {
        {scanner, Quoted(scanner)},
        {client, Quoted(client)},
        {plain, plain},
        {Quoted(scanner), Quoted(scanner)},
        {Quoted(scanner) + " -q", Quoted(scanner) + " -q"},
        {plain + " -q", plain + " -q"},
        {host::AppFolder() + "No Scan\\scan.exe", host::AppFolder() + "No Scan\\scan.exe"},  // names no file
    };
    for (const auto& [value, command] : cases) EXPECT_EQ(CommandLineOf(value), command) << value;
}

TEST(CompanionTexts, TakeOnlyAWholeCommand) {
    const struct {
        ULONG_PTR Tag;
        std::string_view Text;
        TCopyDataCommand Command;
    } cases[] = {
        {kCopyDataCommand, "top", TCopyDataCommand::Top},         {kCopyDataCommand, "Close", TCopyDataCommand::Close},
        {kCopyDataCommand, {"TOP\0", 4}, TCopyDataCommand::None}, {kCopyDataCommand, "TOPS", TCopyDataCommand::None},
        {kCopyDataCommand, "", TCopyDataCommand::None},           {2, "TOP", TCopyDataCommand::None},
    };
    for (const auto& [tag, text, command] : cases) {
        const COPYDATASTRUCT data{tag, static_cast<DWORD>(text.size()), const_cast<char*>(text.data())};
        EXPECT_EQ(CopyDataCommandOf(data), command) << text;
    }
}

// Until the condition holds, while the program runs; the program's end counts as a failure.
bool WaitWhileRunning(const TProgram& program, const std::function<bool()>& condition) {
    const ULONGLONG deadline = GetTickCount64() + (sizeof(void*) == 4 ? 90000 : 30000);
    while (!condition()) {
        if (program.HasEnded(10) || GetTickCount64() > deadline) return false;
    }
    return true;
}

using CompanionPrograms = HostTest;

struct CompanionHost : CompanionPrograms {
    CompanionHost() : CompanionPrograms("extended") {}
};

// The market-data program is told the window's handle, and answers with a command.
TEST_F(CompanionHost, MarketDataProgramLearnsTheHandleAndAnswersTopOrClose) {
    for (const char* answer : {"top", "CLOSE"}) {
        SCOPED_TRACE(answer);
        const TCompanionLog log(host::AppFolder() + "Companion.exe");
        TProgram marketData("Companion.exe", String("--answer ") + answer);
        ASSERT_TRUE(WaitWhileRunning(marketData, [&] { return log.Window() != nullptr; }));
        TProgram tradeHost(
            "TradeHost.exe",
            Format("--export LoginWithParam /HQWnd:%d", static_cast<int>(reinterpret_cast<intptr_t>(log.Window()))));
        constexpr char kHandleLine[] = "copydata dwData=1 wParam=20080808 text=Handle=";
        ASSERT_TRUE(WaitWhileRunning(tradeHost, [&] { return !log.After(kHandleLine).IsEmpty(); })) << log.Text();
        const HWND loginWindow = reinterpret_cast<HWND>(StrToInt64Def(log.After(kHandleLine), 0));
        EXPECT_TRUE(IsWindow(loginWindow));
        if (String(answer) == "top") {
            EXPECT_TRUE(WaitWhileRunning(
                tradeHost, [&] { return (GetWindowLongW(loginWindow, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }));
        } else {
            // "CLOSE" ends the host, whoever sends it.
            EXPECT_TRUE(tradeHost.HasEnded(90000));
            const TRun run = tradeHost.Finish();
            EXPECT_TRUE(run.Output.EndsWith("\nresult=0\n")) << run.Output;
        }
        EndCompanion(log);
    }
}

// The window's own parts, reached as an edition does.
class CompanionWindow : public ExWindowTest {
protected:
    struct TCompanionsPeek : TfrmLoginBaseEx {
        static TCompanions& Of(TfrmLoginBaseEx& form) { return form.*(&TCompanionsPeek::FCompanions); }
    };
    TCompanions& Companions() const { return TCompanionsPeek::Of(Form()); }

    static void WriteMachineValue(const String& key, const String& name, const String& value) {
        TRegistryKey(HKEY_LOCAL_MACHINE, key, TRegistryKey::Access::Create).WriteString(name, value);
    }

    ~CompanionWindow() override {
        TRegistryKey::Delete(HKEY_LOCAL_MACHINE, "SOFTWARE\\RuvUvov");
        TRegistryKey::Delete(HKEY_LOCAL_MACHINE, kSecurityScanKey);
        TRegistryKey::Delete(HKEY_LOCAL_MACHINE, kHallUninstallKey);
    }

    static constexpr char kHallUninstallKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\StarHall";

    static constexpr int kKindButtons = 1 << utTraderAndHQ;
};

TEST_F(CompanionWindow, MessageClientStartsFromAFolderWithABlankAndHearsOfMarketDataOnly) {
    const TMessageClient client;
    const TCompanionLog& log = client.Log;
    Set("UseMsgClient", "1");
    HWND loginWindow = nullptr;
    EXPECT_EQ(Converse(
                  [&] {
                      loginWindow = Form().Handle();
                      driver.WaitFor("the message client's window", [&] { return log.Window() != nullptr; });
                      driver.Click("btnHQ");
                      driver.WaitForReturn();
                  },
                  kKindButtons),
              lrMarketOnly);
    EXPECT_TRUE(log.Has("command " + QuoteArgument(client.Program))) << log.Text();
    EXPECT_TRUE(log.Has(Format("copydata dwData=11 wParam=%d text=00000001",
                               static_cast<int>(reinterpret_cast<intptr_t>(loginWindow)))))
        << log.Text();
    EXPECT_FALSE(user.Saw("消息客户端"));
}

TEST_F(CompanionWindow, MessageClientIsAskedForTheRightsOfALogin) {
    const TMessageClient client;
    const TCompanionLog& log = client.Log;
    Set("UseMsgClient", "1");
    EXPECT_EQ(Converse([&] {
                  driver.WaitFor("the message client's window", [&] { return log.Window() != nullptr; });
                  LogIn();
                  driver.WaitForReturn();
              }),
              lrLoggedIn);
    const auto queries = transcript.Events("call", "QueryRight");
    ASSERT_EQ(queries.size(), 1u);
    EXPECT_EQ(queries[0].Fields["clientId"], "80001234");
}

TEST_F(CompanionWindow, MissingMessageClientIsReported) {
    Set("UseMsgClient", "1");
    Converse([&] { driver.Click("btnExit"); });
    EXPECT_THAT(Seen("box"), testing::Contains("消息客户端未安装或已损坏,请重新安装!"));
}

TEST_F(CompanionWindow, SecurityScannerIsToldTheHostsFile) {
    const String scanner = PlaceCompanion(host::AppFolder() + "Scan Tool\\scanner.exe");
    WriteMachineValue(kSecurityScanKey, kSecurityScanValue, scanner);
    Set("SecurityScanType", "1");
    const TCompanionLog log(scanner);
    Converse([&] {
        EXPECT_TRUE(Companions().SecurityScanStarted());
        driver.WaitFor("the scanner's window", [&] { return log.Window() != nullptr; });
        driver.Click("btnExit");
    });
    const String host = ModuleFileName();
    const String scanFile = ExtractFilePath(host) + ExtractFileStem(host) + ".wb";
    EXPECT_TRUE(log.Has("command \"" + scanner + "\" \"" + scanFile + "\"")) << log.Text();
    EndCompanion(log);
}

// The registry's command of the scanner starts as it stands when it is quoted already or carries its arguments.
TEST_F(CompanionWindow, SecurityScannerCommandWithItsArgumentsStartsAsItStands) {
    const String host = ModuleFileName();
    const String scanFile = QuoteArgument(ExtractFilePath(host) + ExtractFileStem(host) + ".wb");
    const String quoted = PlaceCompanion(host::AppFolder() + "Scan Tool\\scanner.exe");
    const String plain = PlaceCompanion(host::AppFolder() + "Scan\\scanner.exe");
    Set("SecurityScanType", "1");
    for (const auto& [program, command] :
         {std::pair{quoted, Quoted(quoted) + " --quiet"}, {plain, plain + " --quiet"}}) {
        SCOPED_TRACE(command.CStr());
        WriteMachineValue(kSecurityScanKey, kSecurityScanValue, command);
        const TCompanionLog log(program);
        Converse([&] {
            EXPECT_TRUE(Companions().SecurityScanStarted());
            driver.WaitFor("the scanner's window", [&] { return log.Window() != nullptr; });
            driver.Click("btnExit");
        });
        EXPECT_TRUE(log.Has("command " + command + " " + scanFile)) << log.Text();
        EndCompanion(log);
    }
}

TEST_F(CompanionWindow, TradingHallStartsInTheTray) {
    const String hall = PlaceCompanion(host::AppFolder() + "交易 大厅\\hall.exe");
    WriteMachineValue(kHallUninstallKey, "ExeFullPath", hall);
    Set("TradeHallReg", "StarHall");
    const TCompanionLog log(hall);
    Converse([&] {
        driver.WaitFor("the hall's window", [&] { return log.Window() != nullptr; });
        driver.Click("btnExit");
    });
    const String command = log.After("command ");
    EXPECT_TRUE(command.Contains(hall) && command.EndsWith(" tray")) << command;
    EndCompanion(log);
}

// The business id is the id of a cell of the example; each one offers only its cell's business.
TEST_F(CompanionWindow, TradeRunParamSelectsTheBusinessUntilTheWindowGoes) {
    const UINT tradeRunParam = RegisterWindowMessageW(L"Trade-Run-Param");
    host::Container().TradeRunParam = "2";
    Converse([&] {
        TComboBox& businesses = driver.Get<TComboBox>("cbBusiness");
        EXPECT_EQ(Login().FBusinessId, "2");
        EXPECT_EQ(businesses.ItemCount(), 1);
        SendMessageW(Form().Handle(), tradeRunParam, 3, 0);
        EXPECT_EQ(Login().FBusinessId, "3");
        ASSERT_EQ(businesses.ItemCount(), 1);
        EXPECT_EQ(businesses.ItemObject(0), bkFuture);
        // The application's window hears it too, while the window is there.
        SendMessageW(Application().Handle(), tradeRunParam, 0, 0);
        EXPECT_EQ(Login().FBusinessId, "");
        EXPECT_EQ(businesses.ItemCount(), 4);
        driver.Click("btnExit");
    });
    EXPECT_EQ(SendMessageW(Application().Handle(), tradeRunParam, 7, 0), 0);
}

// The set-up fails after the hook is installed and the hall's callback registered; the window that goes takes both
// with it, and its own account, and leaves the account that was current before.
TEST_F(CompanionWindow, FailedSetUpTakesTheMainWindowHookBack) {
    const Intf<IAccount> loggedIn = LoggedInAccount();
    Set("GM_GEER", "1");
    Set("AccountBegin", "first");
    param.Account = kAccountNo;
    ASSERT_EQ(Export(api::LoginWithParam)(kTraderOnly, &param, &result), lrFailed);
    transcript.Clear();
    EXPECT_EQ(SendMessageW(Application().Handle(), RegisterWindowMessageW(L"Trade-Run-Param"), 0, 0), 0);
    EXPECT_THAT(Seen("call"), testing::Not(testing::Contains("RefreshCommSettings")));
    EXPECT_FALSE(host::Container().Callbacks[scHallAccounts]);
    EXPECT_EQ(host::Accounts()->GetCount(), 1);
    EXPECT_EQ(host::Accounts()->GetCurrentAccount(), loggedIn);
}

// Count may claim more records than the stream holds; only the whole ones are read.
TEST_F(CompanionWindow, HallAccountsKeepTheirBusinessesAndTheCallbackGoesWithTheWindow) {
    host::TContainer& container = host::Container();
    Converse([&] {
        TComboBox& businesses = driver.Get<TComboBox>("cbBusiness");
        ASSERT_GT(businesses.ItemCount(), 0);
        const auto kind = static_cast<int32_t>(businesses.ItemObject(businesses.ItemCount() - 1));
        ASSERT_TRUE(container.Callbacks[scHallAccounts]);
        TOpenIdAccount account{kind, {}, {}};
        FillField(account.BranchNo, "1");
        FillField(account.Account, kAccountNo);
        const String stream = RecordBytes(account) + RecordBytes(account).Left(20);
        container.Callbacks[scHallAccounts](3, stream, false);
        ASSERT_EQ(Login().FOpenIdAccounts.size(), 1u);
        EXPECT_EQ(FieldText(Login().FOpenIdAccounts[0].Account), kAccountNo);
        ASSERT_EQ(businesses.ItemCount(), 1);
        EXPECT_EQ(businesses.ItemObject(0), kind);
        driver.Click("btnExit");
    });
    EXPECT_FALSE(container.Callbacks[scHallAccounts]);
    EXPECT_FALSE(container.Callbacks[scDefaultHallAccount]);
}

TEST_F(CompanionWindow, HallsDefaultAccountChoosesItsBusiness) {
    host::TContainer& container = host::Container();
    Converse([&] {
        TComboBox& businesses = driver.Get<TComboBox>("cbBusiness");
        ASSERT_GT(businesses.ItemCount(), 2);
        const int chosen = businesses.ItemIndex();
        TOpenIdAccount account{static_cast<int32_t>(businesses.ItemObject(2)), {}, {}};
        FillField(account.Account, kAccountNo);
        container.Callbacks[scHallAccounts](2, {}, true);  // no stream: nothing to read
        EXPECT_EQ(businesses.ItemIndex(), chosen);
        container.Callbacks[scHallAccounts](1, RecordBytes(account), true);
        EXPECT_EQ(businesses.ItemIndex(), 2);
        EXPECT_EQ(Login().FAccountKind, account.BusinessKind);
        EXPECT_EQ(businesses.ItemCount(), 4);  // the default account deletes none
        driver.Click("btnExit");
    });
}

TEST_F(CompanionWindow, CopyDataActsOnlyWithItsTagAndIsAlwaysConsumed) {
    Converse([&] {
        const auto send = [&](WPARAM tag) {
            const String text = "TOP";
            COPYDATASTRUCT data{kCopyDataCommand, static_cast<DWORD>(text.Length()), const_cast<char*>(text.CStr())};
            SendMessageW(Form().Handle(), WM_COPYDATA, tag, reinterpret_cast<LPARAM>(&data));
        };
        const auto topmost = [&] { return (GetWindowLongW(Form().Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; };
        send(1);
        EXPECT_FALSE(topmost());
        send(kCopyDataTag);
        EXPECT_TRUE(topmost());
        driver.Click("btnExit");
    });
}

TEST_F(CompanionWindow, OnlineServiceIsCalledWhileTheWindowIsThere) {
    CopyFileW(Wide(host::AppFolder() + "plugins\\" + kOnlineServiceLibrary),
              Wide(host::AppFolder() + kOnlineServiceLibrary), FALSE);
    WriteFileBytes(host::ParamFolder() + "GUI.xml", ToUtf8(R"(<root><item Name="tfrmloginbaseex">
        <Control Name="btnOnLine"><p K="3" N="Visible" V="1"/></Control></item></root>)"));
    Set("Title", "星澈");
    Converse([&] {
        driver.Click("btnOnLine");
        driver.Click("btnExit");
    });
    const auto calls = transcript.Events("call", "CallLvOnlineService");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].Fields["reserved"], "");
    EXPECT_EQ(calls[0].Fields["title"], "星澈");
    EXPECT_FALSE(GetModuleHandleW(Wide(host::AppFolder() + kOnlineServiceLibrary)));
}

// Left open, the window hands market data alone over, and the host finishes it; nobody has logged in.
TEST_F(CompanionWindow, MarketDataLeftOpenIsHandedOverAndFinishedByTheHost) {
    OpenModeless(kKindButtons | 1 << utHQ);
    driver.TypeInto("edtAccount", kAccountNo);
    driver.Click("btnHQ");
    host::TContainer& container = host::Container();
    driver.WaitFor("the hand-over", [&] { return !container.LoginInfos.empty(); });
    const TLoginResult record = container.LoginInfos.back();
    EXPECT_EQ(TLoginInfoKind{record.InfoKind}, likMarketOnly);
    EXPECT_EQ(record.UserType, utHQ);
    EXPECT_EQ(FieldText(record.Account), kAccountNo);
    EXPECT_EQ(container.LoginInfoSender, window->Handle());
    Finish();
    EXPECT_EQ(host::Accounts()->GetCount(), 0);
}

// After a trade login of the process, the button hands that login over: the account that was current before the
// window made its own current. The window frees only its own.
TEST_F(CompanionWindow, MarketDataButtonAfterATradeLoginHandsThatLoginOver) {
    const Intf<IAccount> loggedIn = LoggedInAccount();
    host::Accounts()->SetTradeLoggedIn(true);
    OpenModeless(kKindButtons | 1 << utHQ);
    driver.Click("btnHQ");
    host::TContainer& container = host::Container();
    driver.WaitFor("the hand-over", [&] { return !container.LoginInfos.empty(); });
    const TLoginResult record = container.LoginInfos.back();
    EXPECT_EQ(TLoginInfoKind{record.InfoKind}, likTradeAccount);
    EXPECT_EQ(record.UserType, utTraderAndHQ);
    EXPECT_EQ(FieldText(record.Account), kAccountNo);
    EXPECT_EQ(FieldText(record.ClientId), loggedIn->GetClientId());
    EXPECT_EQ(container.LoginInfoSender, window->Handle());
    EXPECT_FALSE(host::Accounts()->IsTradeLoggedIn());
    EXPECT_TRUE(driver.Get<TSpeedButton>("btnTraderAndHQ").Down());
    Finish();
    EXPECT_EQ(host::Accounts()->GetCount(), 1);
    EXPECT_EQ(host::Accounts()->GetCurrentAccount(), loggedIn);
}

}  // namespace
