// A member at the member-account window, which opens before the login window: the member login, the bound accounts
// that follow it, the mistakes and the ways out.
#include "forms/ufrmQNLogin.h"
#include "host/libs/uCiphers.h"
#include "host/libs/uParams.h"
#include "runtime/base/uConvert.h"
#include "tests/support/uDriver.h"
#include "tests/support/uHostTest.h"
#include "tests/support/uStandInBrowser.h"

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

namespace {

// Of the member example.
constexpr char kMemberAccount[] = "8800001";
constexpr char kMemberPassword[] = "Member.123";
constexpr char kCreditAccount[] = "20005678";
// The digest of the member password, and the password "Trade.123" as a link keeps it under the member password.
constexpr char kMemberCheck[] = "653AC109B266F4F9BB1433B0A478F0350A3D6755";
constexpr char kTradeCipher[] = "63302471868E1EA6E2C2C15654CCFDAF";

class MemberLogin : public ModuleTest {
protected:
    MemberLogin() : ModuleTest("member") {}

    // Calls Login, and plays the script at the member window. The login window that may follow is left.
    TLoginReturn Converse(const TDriver::TAction& script) {
        TLoginReturn returned = lrFailed;
        driver.Run([&] { returned = Export(api::Login)(1 << utTrader, &result); },
                   [&] {
                       window = &driver.WaitForForm("frmQNLogin");
                       script();
                   });
        return returned;
    }

    // The code in the picture, which a test cannot read as a person does.
    String ShownCheckCode() const {
        struct TPeek : TfrmQNLogin {
            static auto Member() { return &TPeek::FCaptcha; }
        };
        return static_cast<TfrmQNLogin*>(window.Get())->*TPeek::Member();
    }

    void LogIn(const String& password) {
        driver.TypeInto("edtPassword", password);
        driver.TypeInto("edtSecurity", ShownCheckCode());
        driver.Click("btnLogin");
    }

    void LogInAndReachTheLoginWindow(const String& password = kMemberPassword) {
        LogIn(password);
        driver.WaitForForm("frmLoginBase");
    }

    // The accounts of the trade logins that the broker saw, in order.
    TStringArray TradeLogins() const {
        TStringArray accounts;
        for (const host::TSentRequest& request : broker.All(reqTradeLogin))
            accounts.push_back(request["account_content"]);
        return accounts;
    }

    static TStringArray FormNames() {
        TStringArray names;
        for (const TForm* form : Application().Forms()) names.push_back(form->Name());
        return names;
    }

    static bool MemberIsLoggedIn() { return host::Accounts()->GetMemberAccount()->IsLoggedIn(); }

    bool HasFocus(const String& name) { return driver.Get<TWinControl>(name).Focused(); }

    TDriver driver;
    TWeak<TForm> window;
    TLoginResult result{};
};

TEST_F(MemberLogin, BoundAccountsLogInAfterTheMemberAndTheLoginWindowFollows) {
    const TLoginReturn returned = Converse([&] {
        EXPECT_EQ(driver.Get("cbAccount").Text(), kMemberAccount);
        LogInAndReachTheLoginWindow();
    });
    EXPECT_EQ(returned, lrFailed);  // the login window was left
    EXPECT_EQ(broker.Last(reqAuthLogin)["account_content"], kMemberAccount);
    EXPECT_EQ(broker.Last(reqAuthLogin)["password"], kMemberPassword);
    EXPECT_TRUE(MemberIsLoggedIn());
    // The account of type 40 has no window to serve it.
    EXPECT_THAT(TradeLogins(), ElementsAre(kAccountNo, kCreditAccount));
    EXPECT_EQ(broker.Last(reqTradeLogin)["input_content"], "1");
    EXPECT_EQ(host::Accounts()->GetLoggedInCount(), 2);
    EXPECT_TRUE(host::Accounts()->IsTradeLoggedIn());
    EXPECT_EQ(host::Accounts()->GetCurrentAccount()->GetFundAccount(), kCreditAccount);
    EXPECT_THAT(FormNames(), Not(Contains("frmQNLogin")));

    const auto remembered = host::SystemParam()->GetMemberAccountList();
    EXPECT_EQ(remembered->GetLastUsed(), kMemberAccount);
    EXPECT_EQ(host::MemoryCipher()->Decrypt(remembered->Find(kMemberAccount)->GetPassword()), kMemberPassword);

    // Once the member is in, the login window comes at once.
    driver.Run([&] { Export(api::Login)(1 << utTrader, &result); },
               [&] {
                   driver.WaitForForm("frmLoginBase");
                   EXPECT_FALSE(driver.FindForm("frmQNLogin"));
               });
    EXPECT_EQ(broker.All(reqAuthLogin).size(), 1u);
}

TEST_F(MemberLogin, ChangedMemberPasswordLogsInNoBoundAccount) {
    broker.FindAccount(kMemberAccount)->Password = "Member.789";
    Converse([&] { LogInAndReachTheLoginWindow("Member.789"); });
    EXPECT_TRUE(MemberIsLoggedIn());
    EXPECT_THAT(TradeLogins(), IsEmpty());
    EXPECT_EQ(host::Accounts()->GetLoggedInCount(), 0);
}

// Account 123 has no link of its own, only a number that ends the number of another account that has one.
TEST_F(MemberLogin, LinksAreFoundByTheWholeAccountAndAFailedLoginStopsNoOther) {
    for (const char* account : {"123", "99123"}) broker.AddAccount(account, kPassword);
    broker.AddAccount("777", "Changed.1");
    host::TReply& bound = broker.Answers(reqOpenIdAccounts);
    for (const char* account : {"123", "777", "99123"}) bound.Record({{"app_account", account}, {"app_type", "13"}});
    host::OverrideList("MemberLinks",
                       String(R"(<Item name="8800001" check=")") + kMemberCheck + R"(" text="777,)" + kTradeCipher
                           + ";99123," + kTradeCipher + R"(;"/>)");

    Converse([&] { LogInAndReachTheLoginWindow(); });
    EXPECT_THAT(TradeLogins(), ElementsAre("777", "99123"));
    EXPECT_THAT(user.Boxes(), ElementsAre(host::kWrongPasswordText));
    // The account of the refused login is gone again.
    ASSERT_EQ(host::Accounts()->GetCount(), 1);
    EXPECT_EQ(host::Accounts()->GetAccount(0)->GetFundAccount(), "99123");
    EXPECT_TRUE(host::Accounts()->GetAccount(0)->IsLoggedIn());
}

TEST_F(MemberLogin, EachMistakeGetsItsBoxAndNothingIsSent) {
    Converse([&] {
        driver.Get("cbAccount").SetText({});
        driver.Click("btnLogin");
        EXPECT_TRUE(HasFocus("cbAccount"));
        driver.Type(kMemberAccount);
        driver.Click("btnLogin");
        EXPECT_TRUE(HasFocus("edtPassword"));
        driver.Type(kMemberPassword);
        driver.TypeInto("edtSecurity", "1234");
        driver.Click("btnLogin");
        EXPECT_TRUE(HasFocus("edtSecurity"));
        EXPECT_EQ(driver.Get<TEdit>("edtSecurity").SelLength(), 4);

        // Each click on the picture draws another code, from 1001 to 9999 and never with a 4.
        for (int click = 0; click < 12; ++click) {
            driver.Click("imageCheck");
            const String code = ShownCheckCode();
            EXPECT_THAT(StrToIntDef(code, 0), testing::AllOf(testing::Ge(1001), testing::Le(9999))) << code.CStr();
            EXPECT_FALSE(code.Contains("4")) << code.CStr();
        }
        EXPECT_THAT(Seen("request"), IsEmpty());
        driver.Get("edtSecurity").SetText({});
        driver.TypeInto("edtSecurity", ShownCheckCode());
        driver.Click("btnLogin");
        driver.WaitForForm("frmLoginBase");
    });
    EXPECT_THAT(user.Boxes(), ElementsAre("请输入账号！", "请输入密码！", "验证码输入错误！"));
    EXPECT_TRUE(MemberIsLoggedIn());
}

TEST_F(MemberLogin, RefusedMemberMayTryAgainOrLeaveThroughTheCross) {
    SetOnly(kSystemCellId, "ForgetPswUrl", "");
    const TLoginReturn returned = Converse([&] {
        EXPECT_TRUE(driver.Get("lblReg").Visible());
        EXPECT_FALSE(driver.Get("lblForgetPsw").Visible());
        LogIn("Member.12");
        EXPECT_TRUE(driver.Get("btnLogin").Enabled());
        EXPECT_TRUE(HasFocus("edtPassword"));
        driver.Click("Image2");
        driver.WaitForReturn();
    });
    EXPECT_EQ(returned, lrFailed);
    EXPECT_THAT(user.Boxes(), ElementsAre(host::kWrongPasswordText));
    EXPECT_FALSE(MemberIsLoggedIn());
    EXPECT_THAT(broker.Numbers(), ElementsAre(reqAuthLogin));
    EXPECT_THAT(FormNames(), Not(Contains("frmLoginBase")));
    EXPECT_THAT(FormNames(), Not(Contains("frmQNLogin")));
}

// The window's pages are the system's: set for a cell or for an account without one alone, they are not taken.
TEST_F(MemberLogin, PagesAreTheSystems) {
    constexpr char kNotice[] = "https://member.broker.example/notice";
    const TStandInBrowser browser;
    for (int place : {kStockCellId, kNoCellId, kSystemCellId}) {
        SCOPED_TRACE(place);
        const bool taken = place == kSystemCellId;
        SetOnly(place, "PubUrl", kNotice);
        SetOnly(place, "RegUrl", "");
        SetOnly(place, "ForgetPswUrl", "");
        Converse([&] {
            const auto& notice = driver.Get<TWebBrowser>("WebBrowser1");
            EXPECT_EQ(notice.Visible(), taken);
            EXPECT_EQ(notice.Address(), taken ? kNotice : "");
            EXPECT_NE(driver.Get("lblReg").Visible(), taken);
            EXPECT_NE(driver.Get("lblForgetPsw").Visible(), taken);
            driver.Click("Image2");
            driver.WaitForReturn();
        });
    }
}

TEST_F(MemberLogin, KeptPasswordComesBackAndTheKeyboardAloneLogsIn) {
    broker.AddAccount("8800002", "Member.222");
    host::OverrideList("MemberAccounts",
                       R"(<List key="MemberAccounts" lastUsed="8800002"><Item name="8800001"/>
        <Item name="8800002" password=")"
                           + host::MemoryCipher()->Encrypt("Member.222") + R"("/></List>)");
    Converse([&] {
        EXPECT_EQ(driver.Get<TComboBox>("cbAccount").ItemCount(), 2);
        EXPECT_EQ(driver.Get("cbAccount").Text(), "8800002");
        EXPECT_EQ(driver.Get("edtPassword").Text(), "**********");
        EXPECT_TRUE(HasFocus("cbAccount"));
        driver.Press(VK_RETURN);
        EXPECT_TRUE(HasFocus("edtPassword"));
        driver.Press(VK_DOWN);
        EXPECT_TRUE(HasFocus("edtSecurity"));
        driver.Press(VK_UP);
        driver.Press(VK_RETURN);
        driver.Type(ShownCheckCode());
        driver.Press(VK_RETURN);
        driver.WaitForForm("frmLoginBase");
    });
    EXPECT_EQ(broker.Last(reqAuthLogin)["account_content"], "8800002");
    EXPECT_EQ(broker.Last(reqAuthLogin)["password"], "Member.222");
}

TEST_F(MemberLogin, Screenshot) {
    Converse([&] {
        driver.TypeInto("edtPassword", kMemberPassword);
        driver.TypeInto("edtSecurity", ShownCheckCode());
        driver.Screenshot(*window.Get(), "member");
    });
}

}  // namespace
