// How the broker's settings shape the standard window, and which window a login gets.
#include <cstdio>
#include <cstdlib>

#include "host/libs/uCertificates.h"
#include "host/libs/uSession.h"
#include "host/libs/uWeb.h"
#include "runtime/base/uFiles.h"
#include "tests/forms/uStandardWindowTest.h"
#include "tests/support/uStandInBrowser.h"

using testing::ElementsAre;
using testing::ElementsAreArray;

namespace {

using TSettings = std::vector<std::pair<String, String>>;

// The enumerator is used as a bit position, so this mask can be joined by OR with another one, as
// in kCustomLogin | kTraderOnly.
constexpr int kCustomLogin = 1 << utCustom;

class Configuration : public StandardWindowTest {
protected:
    // Applies the pairs in list order, so if a key appears twice the later value is the one set
    // last.
    static void SetAll(const TSettings& settings) {
        for (const auto& [key, value] : settings) Set(key, value);
    }

    // Opens the window through Login, lets the script look at it, and leaves it.
    void Look(const TDriver::TAction& script, int userTypes = kTraderOnly) {
        // Escape ends the login without an account, hence lrFailed. The same check proves that the
        // window was modal: a window left open makes Login return lrModeless instead. Waiting for
        // the return keeps the script's captured locals alive until the login is over.
        EXPECT_EQ(Converse(
                      [&] {
                          script();
                          driver.Press(VK_ESCAPE);
                          driver.WaitForReturn();
                      },
                      userTypes),
                  lrFailed);
    }

    bool Shows(const String& name) { return driver.Get(name).Visible(); }

    // Gives the message boxes shown after the first count ones. With 3 boxes and a count of 2 it
    // returns the third. The count is capped at the size, so a count that is too large gives an
    // empty list and not an iterator past the end.
    TStringArray BoxesSince(size_t count) const {
        const TStringArray boxes = user.Boxes();
        return {boxes.begin() + static_cast<std::ptrdiff_t>(std::min(count, boxes.size())), boxes.end()};
    }
};

// Remainders 0 and 2 open frmLoginBase, 1 opens frmLoginZR, 3 opens frmLoginWB and 4 opens
// frmLoginBaseEx: "7" leaves 2 and "9" leaves 4. Text that is no number ends up with the standard
// window, as does "-5", whose remainder is 0. "-1" keeps its negative remainder and matches no
// window.
TEST_F(Configuration, LoginInterfaceChoosesAWindowByItsRemainderOfFive) {
    struct TCase {
        const char* Value;
        const char* Window;  // null for no window
    };
    constexpr TCase kCases[] = {
        {"2", "frmLoginBase"},   {"7", "frmLoginBase"},   {"abc", "frmLoginBase"}, {"-5", "frmLoginBase"},
        {"1", "frmLoginZR"},     {"6", "frmLoginZR"},     {"3", "frmLoginWB"},     {"8", "frmLoginWB"},
        {"4", "frmLoginBaseEx"}, {"9", "frmLoginBaseEx"}, {"-1", nullptr},
    };
    int windows = 0;
    // The script of the "-1" row waits for no form, so it would not notice one. The counter does,
    // because it rises whenever a login form reports itself ready.
    host::Container().OnLoginFormReady = [&] { ++windows; };
    // The key is read from a temporary account, which has no cell: set for a cell or the system alone, it opens no
    // window.
    for (int place : {kStockCellId, kSystemCellId}) SetOnly(place, "LoginInterface", "-1");
    TLoginParam param;
    for (const auto& [value, name] : kCases) {
        SCOPED_TRACE(value);
        SetOnly(kNoCellId, "LoginInterface", value);
        const int windowsBefore = windows;
        // Both endings give lrFailed, the window left with Escape and the window that was never
        // opened. The return value alone cannot tell them apart, which is why the count is
        // compared below.
        driver.Run([&] { EXPECT_EQ(Export(api::LoginWithParam)(kTraderOnly, &param, &result), lrFailed); },
                   [&] {
                       if (name) {
                           driver.WaitForForm(name);
                           driver.Press(VK_ESCAPE);
                       }
                       driver.WaitForReturn();
                   });
        EXPECT_EQ(windows - windowsBefore, name ? 1 : 0);
        // A failed login must take its temporary account with it, otherwise accounts would pile up
        // from row to row.
        EXPECT_EQ(host::Accounts()->GetCount(), 0);
        EXPECT_EQ(Application().Forms().size(), 1u);  // the container
    }
    // Only the extended window reads the parameter record, and without one it does not open.
    SetOnly(kNoCellId, "LoginInterface", "4");
    EXPECT_EQ(Export(api::LoginWithParam)(kTraderOnly, nullptr, &result), lrFailed);
    // Ten of the eleven rows name a window, so a count that is still 10 shows that the call
    // without a record opened none.
    EXPECT_EQ(windows, 10);
}

// While the member account is not logged in, NeedQNLogin puts frmQNLogin in front, and dismissing
// that form fails the whole login. Once the account is marked as logged in, the same setting lets
// the standard window through.
TEST_F(Configuration, MemberLoginIsNeededBeforeAnyWindow) {
    Set("NeedQNLogin", "1");
    // Starts with a value the test does not expect, so a call that never assigns it cannot pass.
    TLoginReturn returned = lrLoggedIn;
    driver.Run([&] { returned = Export(api::Login)(kTraderOnly, &result); },
               [&] {
                   driver.WaitForForm("frmQNLogin");
                   driver.Click("Image2");
                   driver.WaitForReturn();
               });
    EXPECT_EQ(returned, lrFailed);
    EXPECT_EQ(host::Accounts()->GetCount(), 0);

    host::Accounts()->GetMemberAccount()->SetLoggedIn(true);
    Look([] {});
}

// Two passes over one table: first with no key set, then with all of them set. Each value is
// chosen to turn its component's visibility round, so a key that has no effect fails in the second
// pass.
TEST_F(Configuration, KeysShowAndHideTheirComponents) {
    struct TCase {
        const char* Key;
        const char* Value;
        const char* Component;
        bool ShownByDefault;
    };
    constexpr TCase kCases[] = {
        {"ShowUserType", "1", "pnlUserType", false},      {"ShowTestSpeed", "0", "btnTestSpeed", true},
        {"LoginShowVersion", "0", "lbVersion", true},     {"LoginLinkText", "在线客服", "lbLink", false},
        {"LoginShowBusiness", "1", "pnlBusiness", false},  // with a single business kind
        {"LoginShowCell", "1", "cbCellList", false},       // with a single cell
    };
    host::OverrideList("Cells", R"(<Cell id="1" kind="Stock" name="示例证券营业部"/>)");
    // Kept outside the scripts because the second window's height is compared with that of the
    // first.
    int defaultHeight = 0;
    Look([&] {
        for (const TCase& row : kCases) EXPECT_EQ(Shows(row.Component), row.ShownByDefault) << row.Component;
        EXPECT_EQ(driver.Get("cbAccountType").Width(), driver.Get("cbBusiness").Width());
        defaultHeight = driver.Get("pnlClient").Height();
    });

    for (const TCase& row : kCases) Set(row.Key, row.Value);
    Look([&] {
        for (const TCase& row : kCases) EXPECT_NE(Shows(row.Component), row.ShownByDefault) << row.Component;
        EXPECT_EQ(TextOf("lbLink"), "在线客服");
        // The cell list shares a row with the account type box. When it appears, that box gives up
        // the list's width plus a gap of 2 pixels; while it is hidden, the box is as wide as the
        // business box.
        const int cellListRoom = driver.Get("cbCellList").Width() + 2;
        EXPECT_EQ(driver.Get("cbAccountType").Width(), driver.Get("cbBusiness").Width() - cellListRoom);
        // The user type panel adds its own height to the client panel and does not cover other
        // rows.
        EXPECT_EQ(driver.Get("pnlClient").Height(), defaultHeight + driver.Get("pnlUserType").Height());
    });
}

// LoginTopLeft names the top first, so "40,60" gives Left 60 and Top 40. A single number moves
// only the top: "5" keeps the default left of 30. A border value of "1" gives a dialog frame,
// while "2" counts as none. The colour must be a number: "255" is 0x0000FF, which is red in
// TColor, and the word "red" falls back to black.
TEST_F(Configuration, BrokerPlacesAndDressesTheWindow) {
    struct TCase {
        const char* TopLeft;
        const char* Title;
        const char* Border;
        const char* FontColor;
        POINT ClientTopLeft;
        TBorderStyle BorderStyle;
        TColor LabelColor;
    };
    constexpr TCase kCases[] = {
        {"", "", "", "", {30, 20}, bsNone, clBlack},
        {"5", "示例证券", "1", "255", {30, 5}, bsDialog, 0x0000FF},
        {"40,60", "", "2", "red", {60, 40}, bsNone, clBlack},
    };
    for (const TCase& row : kCases) {
        SCOPED_TRACE(row.TopLeft);
        // All four keys are written for every row, empty ones included, so nothing set by an
        // earlier row carries over.
        SetAll({{"LoginTopLeft", row.TopLeft},
                {"Title", row.Title},
                {"LoginShowBorder", row.Border},
                {"LoginFontColor", row.FontColor}});
        Look([&] {
            const TControl& client = driver.Get("pnlClient");
            EXPECT_EQ(client.Left(), row.ClientTopLeft.x);
            EXPECT_EQ(client.Top(), row.ClientTopLeft.y);
            EXPECT_EQ(window->Caption(), row.Title);
            EXPECT_EQ(window->BorderStyle(), row.BorderStyle);
            for (const char* label : {"lbAccount", "lbSecType", "lbRemAccount", "lbInfo", "lblGetCode"})
                EXPECT_EQ(driver.Get(label).Font().Color, row.LabelColor) << label;
        });
    }
}

// The tail is 2 characters when the key is empty. A length equal to the account's or beyond it
// shows everything, and 0 hides everything. The mask keeps the number of characters: 8 digits with
// a tail of 3 become 5 asterisks and "678".
TEST_F(Configuration, HiddenAccountKeepsTheConfiguredTail) {
    struct TCase {
        const char* Length;
        const char* Shown;
    };
    constexpr TCase kCases[] = {
        {"", "******78"}, {"3", "*****678"}, {"8", "12345678"}, {"9", "12345678"}, {"0", "********"},
    };
    Set("HideAccount", "1");
    Look([&] {
        driver.Type("12345678");
        for (const auto& [length, shown] : kCases) {
            // Changed while the window is open, which works because the length is read again each
            // time the account is hidden. The first click below uncovers the number and the second
            // hides it with the new length.
            Set("HideAccountLen", length);
            driver.Click("lbHideAccount");
            EXPECT_EQ(TextOf("edtAccount"), "12345678");
            driver.Click("lbHideAccount");
            EXPECT_EQ(TextOf("edtAccount"), shown) << length;
        }
        // The last row has left nothing but asterisks in the box, so the full number returned here
        // cannot come from the text on screen.
        EXPECT_EQ(static_cast<TfrmLoginBase*>(window.Get())->GetAccountText(), "12345678");
    });
}

// With a stock account logged in, a custom login offers futures as its single choice and locks the
// box. The window works on an account of its own, already marked as prepared; leaving the window
// must make the earlier account current again.
TEST_F(Configuration, CustomLoginAddsStocksOrFuturesButNotTheKindAlreadyIn) {
    const auto previous = LoggedInAccount();  // of the stock cell
    Look(
        [&] {
            const auto& business = driver.Get<TComboBox>("cbBusiness");
            EXPECT_FALSE(business.Enabled());
            ASSERT_EQ(business.ItemCount(), 1);
            EXPECT_EQ(business.ItemText(0), "期货交易");
            EXPECT_EQ(host::Inspect(host::Accounts()->GetCurrentAccount())["LoginPrepared"], "1");
        },
        kCustomLogin | kTraderOnly);
    EXPECT_EQ(host::Accounts()->GetCurrentAccount(), previous);
}

TEST_F(Configuration, OnlyTheFirstLoginOfAHostWithMarketDataStaysOpen) {
    // The key is the current account's, which is the window's own, in its cell.
    for (int place : {kNoCellId, kSystemCellId}) SetOnly(place, "LoginShowHQInitInfo", "1");
    // The key is set in the wrong places so far, so the window must still be modal. Look would
    // report lrModeless as a mismatch.
    Look([] {}, kTraderAndMarket);
    SetOnly(kStockCellId, "LoginShowHQInitInfo", "1");
    Look([] {});  // a trader alone always gets a modal window

    // The rest of the test drives the open window, so going on after another result would make no
    // sense.
    ASSERT_EQ(Export(api::Login)(kTraderAndMarket, &result), lrModeless);
    window = &driver.WaitForForm("frmLoginBase");
    // The message carries the record's length in WPARAM and its address in LPARAM. The bytes
    // belong to this local, which therefore has to live until Perform has returned.
    const String finish = RecordBytes(TLoginProgressHeader{lpcFinished, 0});
    window->Perform(RegisterWindowMessageW(kLoginProgressMessageName), finish.Length(),
                    reinterpret_cast<LPARAM>(finish.CStr()));
    // A modeless window has no login call to wait for. The weak reference becoming empty is the
    // sign that it has closed and been freed.
    driver.WaitFor("the window to be freed", [&] { return !window; });

    // With an account logged in, the key and the user types that gave a modeless window before now
    // give a modal one.
    LoggedInAccount();
    Look([] {}, kTraderAndMarket);
}

// Two windows in a row must leave one connection event. The count is taken after ClearSingletons,
// since before that a warm-up could still be running and would be missed.
TEST_F(Configuration, OnlyTheFirstWindowWarmsTheConnectionUp) {
    Look([] {});
    Look([] {});
    Export(api::ClearSingletons)();  // waits for the work items
    const auto warmUps = transcript.Events("connect", "test");
    ASSERT_EQ(warmUps.size(), 1u) << transcript.Text().CStr();
    EXPECT_EQ(warmUps[0].Fields["address"], "127.0.0.1");
    EXPECT_EQ(warmUps[0].Fields["port"], "135");
}

// A host may unload the module without shutting it down first. A warm-up that still runs keeps the module's code
// loaded until it has returned into it.
TEST_F(Configuration, AWarmUpOutlivesTheHostsUnloading) {
    // Manual-reset events, both unsignalled at first. The polling below may test the first one
    // repeatedly without using up its signal.
    const HANDLE warming = CreateEventW(nullptr, TRUE, FALSE, nullptr),
                 release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    // Holds the warm-up inside its connection attempt until the test releases it. The hook refers
    // to local handles, so the test must not end or close them before the warm-up is through.
    network.Connecting.Hook = [&] {
        SetEvent(warming);
        WaitForSingleObject(release, INFINITE);
    };
    Look([&] { driver.WaitFor("the warm-up", [&] { return WaitForSingleObject(warming, 0) == WAIT_OBJECT_0; }); });

    // GetModuleHandleW takes no reference, so asking here and again after FreeLibrary does not
    // itself keep the module loaded.
    const HMODULE module = GetModuleHandleW(Wide(kLoginLibrary));
    FreeLibrary(module);  // the fixture's reference: the last that a host holds
    if (GetModuleHandleW(Wide(kLoginLibrary)) != module) {
        // The warm-up would return into code that is gone, and the fixture could not shut the module down.
        std::fprintf(stderr, "The module was unloaded under a running warm-up\n");
        // Ends the process at once, without destructors or the fixture's teardown, which would
        // call into the unloaded module.
        std::_Exit(1);
    }
    // The reference must be taken back before the warm-up is released. In the other order, the
    // module could go as soon as the warm-up lets go of it, and the calls below would have nothing
    // to run in.
    LoadLibraryW(Wide(host::AppFolder() + kLoginLibrary));  // back for the fixture, which shuts the module down
    SetEvent(release);
    Export(api::ClearSingletons)();
    EXPECT_EQ(transcript.Events("connect", "test").size(), 1u);
    CloseHandle(warming);
    CloseHandle(release);
}

// A bare name such as "welcome" becomes a page in the parameter folder with ".htm" added. The new
// picture address has no effect until its host serves the file; then the picture is stored locally
// and loginnew.htm replaces the configured page.
TEST_F(Configuration, PagesComeFromTheirKeys) {
    TStandInBrowser browser;
    Set("LoginBaseWebUrl", "welcome");
    Set("LoginNewWebUrl", "http://ads.example/login.png");
    // Left, top, width and height. The last part is no number and is read as 0, without spoiling
    // the other three.
    Set("LoginWebRect", "400,30,300,x");
    Set("LoginWebURL", "http://news.example/today");
    Look([&] {
        EXPECT_EQ(driver.Get<TWebBrowser>("wbIntro").Address(), host::ParamFolder() + "welcome.htm");
        const auto& news = driver.Get<TWebBrowser>("WebRect");
        EXPECT_EQ(news.Address(), "http://news.example/today");
        EXPECT_THAT((std::array{news.Left(), news.Top(), news.Width(), news.Height()}), ElementsAre(400, 30, 300, 0));
        // A failed load leaves the news page hidden, so the user sees no browser error in the
        // window. It appears when a load completes.
        EXPECT_TRUE(browser.FailPage("news.example"));
        EXPECT_FALSE(news.Visible());
        browser.CompletePage("news.example");
        EXPECT_TRUE(news.Visible());
    });

    host::Web().Serves("ads.example", "picture");
    Look([&] { EXPECT_EQ(driver.Get<TWebBrowser>("wbIntro").Address(), host::ParamFolder() + "loginnew.htm"); });
    EXPECT_EQ(ReadFileBytes(host::ParamFolder() + "images\\login_new.png"), "picture");
}

TEST_F(Configuration, TokenTabsSwapThePasswordRowAndThePage) {
    // The layout file makes the tab control visible, and the tabs must be there before one can be
    // chosen.
    WriteFileBytes(host::ParamFolder() + "GUI.xml", ToUtf8(R"(<root><item Name="frmloginbase">
        <Control Name="tbcSec"><p K="3" N="Visible" V="1"/></Control></item></root>)"));
    Set("OldRSAUrl", "oldtoken");
    Set("NewRSAUrl", "newtoken");
    Look([&] {
        const auto& intro = driver.Get<TWebBrowser>("wbIntro");
        // Before any tab is chosen, the window shows the row for getting a code and the page of
        // NewRSAUrl. Tab 0 brings back the password row together with the page of OldRSAUrl.
        EXPECT_TRUE(Shows("pnlGetCode"));
        EXPECT_FALSE(Shows("pnlPassword"));
        EXPECT_EQ(intro.Address(), host::ParamFolder() + "newtoken.htm");
        driver.Get<TTabControl>("tbcSec").Choose(0);
        EXPECT_FALSE(Shows("pnlGetCode"));
        EXPECT_TRUE(Shows("pnlPassword"));
        EXPECT_EQ(intro.Address(), host::ParamFolder() + "oldtoken.htm");
    });
}

// The expiry hint appears at up to 90 days unless CertValidDaysHint sets another limit: 90 hints,
// 91 does not, and 30 stays quiet under a limit of 20. Day 0 still hints, but a file certificate
// at -1 does not. A KeyState of 1 adds the first-login text, which UsbKeyFirstLoginHint can
// replace. For a file certificate the hint is a question.
TEST_F(Configuration, CertificateHintsFollowTheirKeys) {
    struct TCase {
        TSecType SecType;
        int ValidDays;
        const char* HintDays;
        int KeyState;
        const char* FirstLoginHint;
        std::vector<const char*> Boxes;
    };
    const TCase cases[] = {
        {stMobileCert, 90, "", 0, "", {"您的证书将在90天后到期，请及时办理延期。"}},
        {stMobileCert, 91, "", 0, "", {}},
        {stMobileCert, 30, "20", 1, "", {"这是您首次使用该USB Key登录，请及时修改初始密码。"}},
        {stMobileCert,
         0,
         "",
         1,
         "请修改USB Key的密码",
         {"您的证书将在0天后到期，请及时办理延期。", "请修改USB Key的密码"}},
        {stFileCert, 90, "", 0, "", {"您的证书还有90天即将过期\r\n您是否现在进行证书延期？"}},
        {stFileCert, -1, "", 0, "", {}},
    };
    const String certFile = host::AppFolder() + "mine.der";
    WriteFileBytes(certFile, "certificate");
    WriteFileBytes(host::AppFolder() + "mine.key", "key");
    host::OverrideList("CertAccounts",
                       R"(<Item type="ZJ" account="10001234" kind="0" certFile=")" + certFile + R"("/>)");
    host::Certificates().UsbKey = {{"", "key-1", "张三"}};
    for (const TCase& row : cases) {
        SCOPED_TRACE(testing::Message() << int{row.SecType} << " " << row.ValidDays);
        host::OverrideList("SecTypes", R"(<Item code=")" + IntToStr(row.SecType) + R"(" text="证书"/>)");
        host::Certificates().SslValidDays = row.ValidDays;
        host::Certificates().KeyState = row.KeyState;
        SetAll({{"CertValidDaysHint", row.HintDays}, {"UsbKeyFirstLoginHint", row.FirstLoginHint}});
        // Boxes and transcript events pile up over the rows, so each row notes the counts
        // beforehand and looks only at what it added.
        const size_t boxesBefore = user.Boxes().size();
        const size_t extensionsBefore = transcript.Events("call", "DoCertMng").size();
        EXPECT_EQ(Converse([&] { LogIn("1234"); }), lrLoggedIn);
        EXPECT_THAT(BoxesSince(boxesBefore), ElementsAreArray(row.Boxes));
        // Agreeing to the question extends the certificate.
        const auto extensions = transcript.Events("call", "DoCertMng");
        const bool asked = row.SecType == stFileCert && !row.Boxes.empty();
        ASSERT_EQ(extensions.size() - extensionsBefore, asked ? 1u : 0u);
        if (asked) {
            EXPECT_EQ(extensions.back().Fields["opIndex"], "4");
        }
        // Frees the account the row has logged in, so that the next row does not start with it
        // still there.
        host::Accounts()->FreeAccount(host::Accounts()->GetCurrentAccount());
    }
}

TEST_F(Configuration, SiteButtonsOpenWhatTheHostOffers) {
    struct TCase {
        bool AppFormMode;
        const char* ClientHQ50;
        TStringArray Opened;
    };
    const TCase cases[] = {
        {false, "", {"DoSiteMng", "SiteSpeedTest", "DLLDebug"}},
        {true,
         "1",
         {"CommunictionServerSet", "ShowSiteManager", "DoSiteMng",
          "DLLDebug"}},  // the host's manager shows its own dialog
    };
    for (const TCase& row : cases) {
        SCOPED_TRACE(row.ClientHQ50);
        host::Container().AppFormMode = row.AppFormMode;
        Set("ClientHQ50", row.ClientHQ50);
        // Drops the events of the previous row; the comparison below covers everything in the
        // transcript.
        transcript.Clear();
        Look([&] {
            driver.Click("btnConfig");
            driver.Click("btnTestSpeed");
            driver.Press('D', ssCtrl | ssAlt);
        });
        // Boxes are listed by their dialog and two host calls by their name, in one list, so the
        // order between the two kinds is checked as well. Other events are skipped and may come
        // and go without failing the test.
        TStringArray opened;
        for (const host::TEvent& event : transcript.Events()) {
            if (event.Kind == "box") opened.push_back(event.Fields["dialog"]);
            if (event.Kind == "call" && (event.Subject == "ShowSiteManager" || event.Subject == "DLLDebug"))
                opened.push_back(event.Subject);
        }
        EXPECT_EQ(opened, row.Opened);
    }
}

// The market button reports to the host without a trade login: the account typed is passed on, but
// the cookie stays empty. The window is modeless here, so the test finds it itself and does not go
// through Look.
TEST_F(Configuration, MarketDataOnlyLeftOpenReportsNoTradeAccount) {
    Set("ShowUserType", "1");
    SetOnly(kStockCellId, "LoginShowHQInitInfo", "1");
    ASSERT_EQ(Export(api::Login)(kTraderAndMarket, &result), lrModeless);
    window = &driver.WaitForForm("frmLoginBase");
    driver.TypeInto("edtAccount", "77");
    driver.Click("btnHQ");
    // The cell gives market data only no number of its own, so the host knows it as 1.
    ASSERT_EQ(host::Container().LoginInfos.size(), 1u);
    const TLoginResult& sent = host::Container().LoginInfos[0];
    EXPECT_EQ(TLoginInfoKind{sent.InfoKind}, likMarketOnly);
    EXPECT_EQ(int{sent.UserType}, 1);
    EXPECT_EQ(FieldText(sent.Account), "77");
    EXPECT_EQ(FieldText(sent.Cookie), "");
}

TEST_F(Configuration, ConfiguredScreenshot) {
    SetAll({{"ShowUserType", "1"},
            {"LoginShowCell", "1"},
            {"HideAccount", "1"},
            {"RememberAccount", "1"},
            {"LoginLinkText", "忘记密码？"},
            {"LoginShowVersion", "0"},
            {"Title", "示例证券"}});
    host::OverrideList("SecTypes", R"(<Item code="2" text="通讯密码" minLength="6"/>)");
    // One entry serves both lists, so the remembered account is also the last one used. Its
    // secType matches the code declared above, which gives the label its text, and 80001234
    // appears with the default tail of 2.
    const String login = R"(<Item kind="1" cell="1" type="KH" secType="2" account="80001234"/>)";
    host::OverrideList("SavedAccounts", login);
    host::OverrideList("LastLogins", login);
    Look([&] {
        EXPECT_EQ(TextOf("edtAccount"), "******34");
        EXPECT_EQ(TextOf("lbSecType"), "通讯密码:");
        driver.TypeInto("edtPassword", kPassword);
        driver.TypeInto("edtSecurity", "secret");
        driver.Screenshot(*window.Get(), "configured");
    });
}

}  // namespace
