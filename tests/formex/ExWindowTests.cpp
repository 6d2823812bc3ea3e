// The extended window as the host opens it: a login typed with real keys or saved by the host, the broker's keys and
// layout, the failure limit, the window left open for the market-data side and finished by the host's message, and a
// set-up that fails.
#include "tests/formex/uExWindowTest.h"

namespace {

class ExWindow : public ExWindowTest {
protected:
    static bool HallCallbackRegistered() {
        const auto& callbacks = host::Container().Callbacks;
        const auto found = callbacks.find(scHallAccounts);
        return found != callbacks.end() && found->second;
    }
};

TEST_F(ExWindow, KeyboardAloneLogsInAndNamesTheLoggedAccountScreenshot) {
    const TLoginReturn returned = Converse([&] {
        driver.Type(kAccountNo);
        driver.Press(VK_TAB);
        driver.Type(kPassword);
        EXPECT_EQ(TextOf("edtPassword"), "*********");
        driver.Press(VK_RETURN);
        EXPECT_EQ(window->ActiveControl(), &driver.Get("cbSecType"));
        driver.Press(VK_RETURN);
        driver.Type(ShownCheckCode());
        EXPECT_EQ(TextOf("edtSecurity"), ShownCheckCode());
        driver.Screenshot(*window.Get(), "extended-trade");
        driver.Press(VK_RETURN);  // from the last input to the login button, which logs in
        driver.WaitForReturn();
    });
    ASSERT_EQ(returned, lrLoggedIn) << transcript.Text().CStr();
    EXPECT_EQ(broker.Last(reqTradeLogin).Decrypted("password"), kPassword);
    EXPECT_EQ(TLoginInfoKind{result.InfoKind}, likTradeAccount);
    EXPECT_EQ(FieldText(result.Account), kAccountNo);
    EXPECT_EQ(FieldText(result.BranchNo), "1");
    EXPECT_EQ(FieldText(result.ClientName), "张三");
    EXPECT_EQ(FieldText(result.ClientId), "80001234");
    EXPECT_EQ(param.LoggedAccount, kAccountNo);
    EXPECT_TRUE(host::Accounts()->GetCurrentAccount()->IsLoggedIn());
}

// "LoginInterface" is taken modulo the number of windows; an application form goes with its call as well.
TEST_F(ExWindow, NineIsTheExtendedWindowAndAnApplicationFormGoesAfterItsLogin) {
    Set("LoginInterface", "9");
    host::Container().AppFormMode = true;
    const TLoginReturn returned = Converse([&] {
        LogIn();
        driver.WaitForReturn();
    });
    ASSERT_EQ(returned, lrLoggedIn) << transcript.Text().CStr();
    EXPECT_EQ(param.LoggedAccount, kAccountNo);
    EXPECT_EQ(Application().Forms().size(), 1u);  // the container
}

// The host's saved login fills the window and logs in by itself.
TEST_F(ExWindow, AutomaticLoginNeedsNoKeys) {
    host::Container().AutoLoginAccount = kAccountNo;
    host::Container().AutoLoginPassword = kPassword;
    EXPECT_EQ(Converse([&] {
                  EXPECT_EQ(TextOf("edtPassword"), "*********");
                  driver.WaitForReturn();
              }),
              lrLoggedIn)
        << transcript.Text().CStr();
    EXPECT_EQ(broker.Last(reqTradeLogin).Decrypted("password"), kPassword);
    EXPECT_EQ(param.LoggedAccount, kAccountNo);
}

TEST_F(ExWindow, SetUpFollowsTheBrokersKeys) {
    Set("DefaultUserType", "9");  // 9 mod 7: market data
    Set("LoginShowBorder", "1");
    Set("HKHint", "港股通|请开通权限");
    Set("GmWarningInfo", "请使用国密证书");
    Set("IsReadOK", "1");
    Set("AutoJY", "1");
    Set("HideSecTypeNo", "2");
    Converse(
        [&] {
            EXPECT_TRUE(driver.Get<TSpeedButton>("btnHQ").Down());
            EXPECT_EQ(window->BorderStyle(), bsDialog);
            EXPECT_EQ(window->Caption(), "青岚证券网上交易");
            const auto& hint = driver.Get<TLabel>("lblHKHint");
            EXPECT_TRUE(hint.Visible());
            EXPECT_EQ(hint.Caption(), "港股通\r\n请开通权限");
            EXPECT_EQ(hint.Left(), driver.Get("cbSecType").Left() - 60);
            EXPECT_EQ(driver.Get<TLabel>("lbGmWarning").Caption(), "请使用国密证书");
            EXPECT_TRUE(driver.Get<TCheckBox>("chkReadOK").Checked());
            EXPECT_TRUE(driver.Get("chkAutoJY").Visible());
            for (const char* name : {"lbSecType", "cbSecType", "edtSecurity", "imageCheck"}) {
                EXPECT_FALSE(driver.Get(name).Visible()) << name;
            }
            // The Level-2 choice goes to the host once, a second after the window shows.
            driver.WaitFor("the Level-2 notice", [&] { return !host::Container().Notifications(ncLevel2).empty(); });
            driver.Click("btnExit");
            driver.WaitForReturn();
        },
        1 << utTraderAndHQ | 1 << utHQ);
    EXPECT_EQ(host::Container().Notifications(ncLevel2).size(), 1u);
}

// Without utTrader the kind buttons show, each with its name drawn on the example's cells.
TEST_F(ExWindow, KindButtonsShowTheirNamesScreenshot) {
    Converse(
        [&] {
            for (const char* name : {"btnTraderAndHQ", "btnTrader", "btnTraderHQ", "btnHQ", "btnApply"}) {
                EXPECT_TRUE(driver.Get(name).Visible()) << name;
                EXPECT_FALSE(driver.Get<TSpeedButton>(name).Glyph().IsEmpty()) << name;
            }
            EXPECT_TRUE(driver.Get<TSpeedButton>("btnTraderAndHQ").Down());
            driver.Screenshot(*window.Get(), "extended-kinds");
            driver.Click("btnExit");
            driver.WaitForReturn();
        },
        1 << utTraderAndHQ | 1 << utHQ);
}

// The caller's user types choose the login kind over "DefaultUserType", and lock the button of the other kind.
TEST_F(ExWindow, CallersUserTypesChooseTheKind) {
    struct TCase {
        int UserTypes;
        TUserType Kind;
        const char* Locked;  // empty for none
    };
    Set("DefaultUserType", "2");
    for (const TCase& each : {TCase{1 << utGuest | 1 << utTraderHQ, utTraderAndHQ, "btnHall"},
                              {1 << utTraderHQ, utHall, "btnTraderAndHQ"},
                              {1 << utHall, utHall, ""}}) {
        SCOPED_TRACE(each.UserTypes);
        Converse(
            [&] {
                EXPECT_EQ(Login().FLoginKind, each.Kind);
                for (const char* name : {"btnHall", "btnTraderAndHQ"}) {
                    EXPECT_EQ(driver.Get(name).Enabled(), name != String(each.Locked)) << name;
                }
                driver.Click("btnExit");
                driver.WaitForReturn();
            },
            each.UserTypes);
    }
}

// A caller that fixes the account has it shown and unchangeable, also once a failed login gives the inputs back.
TEST_F(ExWindow, CallerFixesTheAccount) {
    Set("IsClearPassword", "1");
    param.Account = kAccountNo;
    param.AccountTypeCode = "ZJ";
    const auto fixed = [&] {
        for (const char* name : {"cbBusiness", "cbAccountType", "cbAccount", "edtAccount"}) {
            EXPECT_FALSE(driver.Get(name).Enabled()) << name;
        }
    };
    const TLoginReturn returned = Converse(
        [&] {
            EXPECT_EQ(Login().RealAccount(), kAccountNo);
            fixed();
            driver.TypeInto("edtPassword", "Wrong.999");
            driver.TypeInto("edtSecurity", ShownCheckCode());
            driver.Click("btnLogin");
            driver.WaitFor("the next attempt",
                           [&] { return driver.Get("btnLogin").Enabled() && TextOf("edtPassword").IsEmpty(); });
            fixed();
            driver.TypeInto("edtPassword", kPassword);
            driver.Get<TEdit>("edtSecurity").Clear();
            driver.TypeInto("edtSecurity", ShownCheckCode());
            driver.Click("btnLogin");
            driver.WaitForReturn();
        },
        kTraderOnly | 1 << utCustom);
    ASSERT_EQ(returned, lrLoggedIn) << transcript.Text().CStr();
    EXPECT_EQ(broker.All(reqTradeLogin).size(), 2u);
    EXPECT_EQ(param.LoggedAccount, kAccountNo);
}

// Market data alone, for a caller that offers only trading, is reported as trading with market data.
TEST_F(ExWindow, OfflineForATraderIsReportedAsTradingWithMarketData) {
    const TLoginReturn returned = Converse([&] {
        driver.TypeInto("edtAccount", kAccountNo);
        driver.Click("btnOffline");
        driver.WaitForReturn();
    });
    ASSERT_EQ(returned, lrMarketOnly) << transcript.Text().CStr();
    EXPECT_EQ(TLoginInfoKind{result.InfoKind}, likMarketOnly);
    EXPECT_EQ(result.UserType, utTraderAndHQ);
    EXPECT_EQ(FieldText(result.Account), kAccountNo);
    EXPECT_TRUE(param.LoggedAccount.IsEmpty());
    EXPECT_EQ(host::Accounts()->GetCount(), 0);
}

TEST_F(ExWindow, ThirdFailureClosesTheWindowAndLeavesNoAccount) {
    Set("IsClearPassword", "1");
    Set("IsClearCheckCode", "1");
    const TLoginReturn returned = Converse([&] {
        driver.TypeInto("edtAccount", kAccountNo);
        for (size_t attempt = 1; attempt <= 3; ++attempt) {
            driver.TypeInto("edtPassword", "Wrong.999");
            driver.TypeInto("edtSecurity", ShownCheckCode());
            driver.Click("btnLogin");
            if (attempt == 3) break;
            driver.WaitFor("the next attempt", [&] {
                return broker.All(reqTradeLogin).size() == attempt && driver.Get("btnLogin").Enabled()
                    && TextOf("edtPassword").IsEmpty();
            });
        }
        driver.WaitForReturn();
    });
    EXPECT_EQ(returned, lrFailed);
    EXPECT_EQ(broker.All(reqTradeLogin).size(), 3u);
    EXPECT_TRUE(param.LoggedAccount.IsEmpty());
    EXPECT_EQ(host::Accounts()->GetCount(), 0);
}

TEST_F(ExWindow, ModelessLoginCountsOnceTheHostFinishes) {
    OpenModeless();
    Send(lpcSelectTrader);
    EXPECT_TRUE(driver.Get<TSpeedButton>("btnTrader").Down());
    LogIn();
    EXPECT_THAT(Seen("call"), testing::Contains("SendLoginInfo"));
    ASSERT_FALSE(host::Container().LoginInfos.empty()) << transcript.Text().CStr();
    const TLoginResult& handedOver = host::Container().LoginInfos.back();
    EXPECT_EQ(TLoginInfoKind{handedOver.InfoKind}, likTradeAccount);
    EXPECT_EQ(FieldText(handedOver.Account), kAccountNo);
    EXPECT_EQ(host::Accounts()->GetLoggedInCount(), 0);
    Finish();
    EXPECT_EQ(host::Accounts()->GetLoggedInCount(), 1);
    EXPECT_FALSE(HallCallbackRegistered());
}

// The host's progress shows in the status line and the bar; a payload cut short, or none at all, does nothing.
TEST_F(ExWindow, ProgressIsShownAndCutPayloadsAreIgnored) {
    OpenModeless();
    const auto& bar = driver.Get<TProgressBar>("ProgressBar1");
    TLoginProgress progress{TLoginProgress::kHasText | TLoginProgress::kHasPosition, 40, {}};
    FillField(progress.Text, "正在连接交易服务器");
    Send(lpcProgress, RecordBytes(progress).Left(100));
    EXPECT_EQ(bar.Position(), 0);
    const String finish = RecordBytes(TLoginProgressHeader{lpcFinished, 0});
    const UINT message = RegisterWindowMessageW(kLoginProgressMessageName);
    window->Perform(message, finish.Length() - 1, reinterpret_cast<LPARAM>(finish.CStr()));
    window->Perform(message, finish.Length(), 16);
    ASSERT_TRUE(window && window->Visible());
    Send(lpcProgress, RecordBytes(progress));
    EXPECT_EQ(bar.Position(), 40);
    EXPECT_EQ(TextOf("lbInfo"), "正在连接交易服务器");
    Finish();
}

// Beside a logged-in account the window is left open only while the host says that trade is logged in.
TEST_F(ExWindow, LeftOpenBesideALoggedInAccountOnlyWhileTradeIsOn) {
    Set("LoginShowHQInitInfo", "1");
    LoggedInAccount();
    const TLoginReturn returned = Converse(
        [&] {
            driver.Click("btnExit");
            driver.WaitForReturn();
        },
        kTraderAndMarket);
    EXPECT_EQ(returned, lrFailed);
    host::Accounts()->SetTradeLoggedIn(true);
    OpenModeless();
    Finish();
    EXPECT_EQ(host::Accounts()->GetCount(), 1);
}

// Left open for market data at once, the window goes out of sight and hands market data over by itself.
TEST_F(ExWindow, LeftOpenForMarketDataAtOnceIsOutOfSight) {
    Set("AutoHQ", "2");
    OpenModeless();
    EXPECT_EQ(window->Left(), -1000);
    const auto& handedOver = host::Container().LoginInfos;
    driver.WaitFor("the hand-over", [&] { return !handedOver.empty(); });
    EXPECT_EQ(handedOver.back().UserType, utTraderAndHQ);  // market data, for a caller that offers trading
    Finish();
    EXPECT_EQ(host::Accounts()->GetCount(), 0);
}

TEST_F(ExWindow, FinishMarksNobodyWhoLeftOrDidNotHandOver) {
    OpenModeless();
    FillIn(ShownCheckCode());
    driver.Press(VK_ESCAPE);
    ASSERT_FALSE(host::Container().LoginInfos.empty());
    EXPECT_EQ(RecordBytes(host::Container().LoginInfos.back()), RecordBytes(TLoginResult{}));
    Finish();
    EXPECT_EQ(host::Accounts()->GetCount(), 0);

    // A modal window that the host finishes closes as if left.
    const TLoginReturn returned = Converse([&] {
        Send(lpcFinished);
        driver.WaitForReturn();
    });
    EXPECT_EQ(returned, lrFailed);
    EXPECT_EQ(host::Accounts()->GetCount(), 0);
}

// Also a set-up that fails takes back what it gave the host.
TEST_F(ExWindow, FailedSetUpLeavesNothingBehind) {
    Set("GM_GEER", "1");
    Set("AccountBegin", "first");
    param.Account = "10001234";
    EXPECT_EQ(Export(api::LoginWithParam)(kTraderOnly, &param, &result), lrFailed);
    EXPECT_EQ(host::Accounts()->GetCount(), 0);
    EXPECT_THAT(Seen("call"), testing::Contains("RegisterCallback"));
    EXPECT_FALSE(HallCallbackRegistered());
    EXPECT_EQ(Application().Forms().size(), 1u);  // the container
}

}  // namespace

namespace {

TEST_F(ExWindow, TabVisitsEachTradeInputInTurn) {
    Converse([&] {
        TStringArray visited;
        for (int step = 0; step < 4; ++step) {
            visited.push_back(window->ActiveControl() ? window->ActiveControl()->Name() : String("none"));
            driver.Press(VK_TAB);
        }
        visited.push_back(window->ActiveControl() ? window->ActiveControl()->Name() : String("none"));
        EXPECT_EQ(Join(visited, " "), "edtAccount edtPassword cbSecType edtSecurity btnLogin");
        driver.Press(VK_ESCAPE);
        driver.WaitForReturn();
    });
}

}  // namespace
