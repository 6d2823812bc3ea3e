// A person authenticating a logged-in account again, in the dialog of RSAKeyLogin: by token, by SMS code and by the
// answer to a challenge code.
#include "host/libs/uParams.h"
#include "runtime/base/uText.h"
#include "runtime/ui/uEdit.h"
#include "tests/support/uDriver.h"
#include "tests/support/uHostTest.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr char kAccountLine[] = "普通交易-10001234(张三)";

class RSAKeyLogin : public ModuleTest {
protected:
    RSAKeyLogin() {
        host::OverrideList("SecTypes", R"(<Item code="3" text="动态令牌" value="7"/>
                                          <Item code="7" text="短信验证码" value="7"/>
                                          <Item code="9" text="新一代令牌" value="7"/>)");
    }

    // The example's account, logged in with a second secret of this type.
    static Intf<IAccount> AccountWith(TSecType type) {
        const Intf<IAccount> account = LoggedInAccount();
        account->SetSecType(type);
        return account;
    }

    // Calls the export, plays the script at its dialog, and answers what the export returned.
    bool Converse(const Intf<IAccount>& account, const TDriver::TAction& script) {
        bool returned = false;
        driver.Run([&] { returned = Export(api::RSAKeyLogin)(account.Get()); },
                   [&] {
                       dialog = &driver.WaitForForm("frmRSAKeyLogin");
                       script();
                   });
        return returned;
    }

    void Confirm(const String& code) {
        driver.TypeInto("edtRSAKey", code);
        driver.Click("btnOK");
    }

    String TextOf(const String& name) { return driver.Get(name).Text(); }
    bool Shows(const String& name) { return driver.Get(name).Visible(); }

    TStringArray Owners() const {
        TStringArray owners;
        for (const host::TEvent& box : transcript.Events("box")) owners.push_back(box.Fields["owner"]);
        return owners;
    }

    TDriver driver;
    TWeak<TForm> dialog;
};

TEST_F(RSAKeyLogin, TokenTypedWithSpacesIsSentAsItIsAndEnterLogsIn) {
    const auto account = AccountWith(stRSAKey);
    const bool returned = Converse(account, [&] {
        EXPECT_EQ(dialog->Caption(), "重登录");
        EXPECT_EQ(TextOf("Label1"), "动态令牌");
        EXPECT_EQ(TextOf("stAccount"), kAccountLine);
        EXPECT_FALSE(Shows("btnSMS"));
        EXPECT_FALSE(Shows("pnlGetCode"));
        // The account line takes the place of the challenge row.
        EXPECT_EQ(driver.Get("stAccount").Top(), driver.Get("pnlGetCode").Top() - 2);
        EXPECT_EQ(driver.Get("Label2").Top(), driver.Get("stAccount").Top());
        EXPECT_TRUE(driver.Get<TEdit>("edtRSAKey").Focused());
        driver.Type(" 654321 ");
        EXPECT_EQ(driver.Get<TEdit>("edtRSAKey").PasswordChar(), '*');
        driver.Press(VK_RETURN);
        driver.WaitForReturn();
    });
    EXPECT_TRUE(returned) << transcript.Text().CStr();
    EXPECT_EQ(broker.Last(reqTokenAuth)["rsakey"], " 654321 ");
    EXPECT_EQ(broker.Last(reqTokenAuth).Decrypted("userpassword"), kPassword);
    EXPECT_TRUE(broker.Last(reqTradeLogin));
    EXPECT_EQ(host::Inspect(account)["Authenticated"], "1");
    EXPECT_EQ(transcript.Events("call", "NotifyReLogin").size(), 1u);
    EXPECT_FALSE(dialog);
}

TEST_F(RSAKeyLogin, EmptyCodeAndRefusalEachLeaveTheDialogReadyForAnotherTry) {
    broker.Answers(reqTokenAuth, {{"errno", "-64001"}});
    broker.Answers(reqTokenAuth, {{"errno", "0"}});
    const auto account = AccountWith(stRSAKey);
    const bool returned = Converse(account, [&] {
        Confirm("   ");
        EXPECT_FALSE(broker.Last(reqTokenAuth));
        EXPECT_TRUE(driver.Get<TEdit>("edtRSAKey").Focused());

        Confirm("111111");
        EXPECT_EQ(broker.Last(reqTokenAuth)["rsakey"], "   111111");
        EXPECT_TRUE(dialog);
        EXPECT_EQ(TextOf("edtRSAKey"), "");
        EXPECT_EQ(TextOf("lbInfo"), "");
        EXPECT_FALSE(Shows("ProgressBar1"));
        EXPECT_TRUE(driver.Get("btnOK").Enabled());
        EXPECT_TRUE(driver.Get<TEdit>("edtRSAKey").Focused());

        driver.Type("222222");
        driver.Click("btnOK");
        driver.WaitForReturn();
    });
    EXPECT_TRUE(returned);
    EXPECT_EQ(broker.Last(reqTokenAuth)["rsakey"], "222222");
    EXPECT_THAT(user.Boxes(), ElementsAre("动态令牌不能为空!", "登录失败!"));
    // The process has no owner window for its boxes until a button that fetches something gives it one.
    EXPECT_THAT(Owners(), ElementsAre("yes", "no"));
}

TEST_F(RSAKeyLogin, ChallengeCodeIsFetchedAndAnsweredWithoutTheOldSessionCookie) {
    broker.Answers(reqTokenAuth, {{"errno", "-64001"}});
    broker.Answers(reqTokenAuth, {{"errno", "0"}, {"challengecode", "8842"}});
    const auto account = AccountWith(stNewRSAKey);
    account->SetCookie("old-session");
    const bool returned = Converse(account, [&] {
        EXPECT_EQ(TextOf("Label1"), "动态口令");
        EXPECT_TRUE(Shows("pnlGetCode"));
        EXPECT_TRUE(Shows("ImageFT"));
        EXPECT_LT(driver.Get("pnlGetCode").Top(), driver.Get("stAccount").Top());
        Confirm("135790");
        driver.Click("bitBtnGetCode");
        EXPECT_EQ(broker.All(reqTokenAuth).size(), 2u);
        Confirm("246801");
        driver.WaitForReturn();
    });
    EXPECT_TRUE(returned) << transcript.Text().CStr();
    const std::vector<host::TSentRequest> sent = broker.All(reqTokenAuth);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0]["logintype"], "2");
    EXPECT_EQ(sent[0]["challengecode"], "");
    EXPECT_EQ(sent[1]["logintype"], "1");
    EXPECT_EQ(sent[2]["challengecode"], "8842");
    EXPECT_EQ(sent[2]["rsakey"], "246801");
    EXPECT_FALSE(broker.Last(reqTokenAuthSession));
}

TEST_F(RSAKeyLogin, SmsCodeIsAskedForAndSent) {
    const auto account = AccountWith(stMobileIdentifyCode);
    const bool returned = Converse(account, [&] {
        EXPECT_EQ(TextOf("Label1"), "短信验证码");
        EXPECT_TRUE(Shows("btnSMS"));
        EXPECT_FALSE(Shows("pnlGetCode"));
        driver.Click("btnSMS");
        EXPECT_THAT(Seen("call"), testing::Contains("GetSmsPsw"));
        EXPECT_TRUE(driver.Get<TEdit>("edtRSAKey").Focused());
        driver.Type("8080");
        driver.Click("btnOK");
        driver.WaitForReturn();
    });
    EXPECT_TRUE(returned);
    EXPECT_EQ(broker.Last(reqAccountLookup)["account_content"], kAccountNo);
    EXPECT_EQ(broker.Last(reqTradeLogin)["mob_ck_code"], "8080");
    EXPECT_FALSE(broker.Last(reqTokenAuth));
}

// A type that the cell does not list keeps the caption of the layout.
TEST_F(RSAKeyLogin, CancelMarksTheAccountAsNotAuthenticated) {
    const auto account = AccountWith(stComm);
    account->SetAuthenticated(true);
    Set("ShowUserName", "0");
    const bool returned = Converse(account, [&] {
        EXPECT_EQ(TextOf("stAccount"), "普通交易-10001234");
        EXPECT_EQ(TextOf("Label1"), "动态密码");
        EXPECT_FALSE(Shows("btnSMS"));
        EXPECT_FALSE(Shows("pnlGetCode"));
        EXPECT_EQ(driver.Get("stAccount").Top(), driver.Get("pnlGetCode").Top() - 2);
        driver.TypeInto("edtRSAKey", "123456");
        driver.Press(VK_ESCAPE);
        driver.WaitForReturn();
    });
    EXPECT_FALSE(returned);
    EXPECT_EQ(host::Inspect(account)["Authenticated"], "0");
    EXPECT_THAT(Seen("request"), IsEmpty());
}

TEST_F(RSAKeyLogin, CancelStopsTheRunningLogin) {
    broker.Answers(reqTradeLogin).Delayed(60000);
    const auto account = AccountWith(stRSAKey);
    const bool returned = Converse(account, [&] {
        Confirm("123456");
        driver.WaitFor("the trade login", [&] { return TextOf("lbInfo") == "正在交易登录..."; });
        EXPECT_TRUE(Shows("ProgressBar1"));
        EXPECT_FALSE(driver.Get("edtRSAKey").Enabled());
        EXPECT_FALSE(driver.Get("btnOK").Enabled());
        driver.Click("btnCancel");
        driver.WaitForReturn();
    });
    EXPECT_FALSE(returned);
    EXPECT_EQ(host::Inspect(account)["Authenticated"], "0");
    EXPECT_THAT(user.Boxes(), IsEmpty());
}

TEST_F(RSAKeyLogin, NullAccountOpensNoDialog) {
    EXPECT_FALSE(Export(api::RSAKeyLogin)(nullptr));
    EXPECT_EQ(Application().Forms().size(), 1u);  // the container
}

TEST_F(RSAKeyLogin, Screenshot) {
    broker.Answers(reqTokenAuth, {{"errno", "0"}, {"challengecode", "8842"}});
    const struct {
        TSecType Type;
        const char* Name;
    } shots[] = {{stRSAKey, "rsakey-login"},
                 {stMobileIdentifyCode, "rsakey-login-sms"},
                 {stNewRSAKey, "rsakey-login-challenge"}};
    for (const auto& [type, name] : shots) {
        Converse(AccountWith(type), [&] {
            if (type == stNewRSAKey) driver.Click("bitBtnGetCode");
            driver.TypeInto("edtRSAKey", "123456");
            driver.Screenshot(*dialog.Get(), name);
        });
    }
}

}  // namespace
