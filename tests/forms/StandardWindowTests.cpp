// A person at the standard window: typing, choosing, logging in and leaving.
#include "tests/forms/uStandardWindowTest.h"

#include <gtest/gtest-spi.h>

#include "host/libs/uCertificates.h"
#include "host/libs/uLoader.h"
#include "runtime/base/uFiles.h"

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using StandardWindow = StandardWindowTest;

TEST_F(StandardWindow, KeyboardAloneLogsIn) {
    const String password = "Ab.c>9Z";
    broker.FindAccount(kAccountNo)->Password = password;
    const TLoginReturn returned = Converse([&] {
        driver.Type(kAccountNo);
        driver.Press(VK_RETURN);
        driver.Type(password);
        EXPECT_EQ(TextOf("edtPassword"), "*******");
        driver.Press(VK_TAB);
        driver.Press(VK_RETURN);
        driver.Type(ShownCheckCode());
        EXPECT_EQ(TextOf("edtSecurity"), ShownCheckCode());
        driver.Press(VK_RETURN);
        driver.WaitForReturn();
    });
    ASSERT_EQ(returned, lrLoggedIn) << transcript.Text().CStr();
    EXPECT_EQ(broker.Last(reqTradeLogin).Decrypted("password"), password);
    EXPECT_EQ(TLoginInfoKind{result.InfoKind}, likTradeAccount);
    EXPECT_EQ(FieldText(result.Account), kAccountNo);
    EXPECT_EQ(FieldText(result.ClientName), "张三");
    EXPECT_EQ(FieldText(result.ClientId), "80001234");
    EXPECT_TRUE(host::Accounts()->GetCurrentAccount()->IsLoggedIn());
}

TEST_F(StandardWindow, EditingKeysReachTheTextBehindTheMasks) {
    Set("HideAccount", "1");
    Set("LoginAccountLen", "8");
    Converse([&] {
        driver.Type("10x012349");
        driver.Press(VK_HOME);
        driver.Press(VK_RIGHT);
        driver.Press(VK_RIGHT);
        driver.Press(VK_DELETE);
        driver.Type("0");
        EXPECT_EQ(TextOf("edtAccount"), "******34");
        driver.Press(VK_DOWN);
        driver.Press(VK_CAPITAL);
        driver.Press('T');
        driver.Press(VK_CAPITAL);
        driver.Type("radeX");
        driver.Press(VK_BACK);
        driver.Press(VK_DECIMAL);
        driver.Type("12x3");
        driver.Press(VK_LEFT);
        driver.Press(VK_LEFT);
        driver.Press(VK_DELETE);
        driver.TypeInto("edtSecurity", ShownCheckCode());
        driver.Click("btnLogin");
    });
    EXPECT_EQ(broker.Last(reqTradeLogin)["account_content"], kAccountNo);
    EXPECT_EQ(broker.Last(reqTradeLogin).Decrypted("password"), kPassword);
}

TEST_F(StandardWindow, EachMistakeGetsItsBoxAndAnotherTry) {
    Set("IsClearCheckCode", "1");
    const TLoginReturn returned = Converse([&] {
        driver.Click("btnLogin");
        driver.Type(kAccountNo);
        driver.Click("btnLogin");
        driver.Type("Trade.12");
        driver.Click("btnLogin");
        driver.Type("4444");
        driver.Click("btnLogin");
        EXPECT_FALSE(broker.Last(reqTradeLogin));
        driver.Type(ShownCheckCode());
        driver.Click("btnLogin");
        EXPECT_TRUE(driver.Get<TEdit>("edtPassword").Focused());
        driver.Press(VK_END);
        driver.Type("3");
        driver.TypeInto("edtSecurity", ShownCheckCode());
        driver.Click("btnLogin");
        driver.WaitForReturn();
    });
    EXPECT_EQ(returned, lrLoggedIn);
    EXPECT_THAT(user.Boxes(),
                ElementsAre("请输入账号！", "请输入交易密码！", "请输入验证码！", "验证码不正确，请重新输入！",
                            host::kWrongPasswordText));
}

TEST_F(StandardWindow, WithoutTheCipherNoCheckCodeMatches) {
    host::Withhold(kSecurityLibrary);
    Converse([&] {
        FillIn("1");
        driver.Click("btnLogin");
    });
    EXPECT_THAT(user.Boxes(), ElementsAre("验证码不正确，请重新输入！"));
    EXPECT_THAT(Seen("request"), IsEmpty());
}

TEST_F(StandardWindow, ExitRestoresThePreviousAccount) {
    const auto previous = LoggedInAccount();
    const TLoginReturn returned = Converse([&] {
        EXPECT_NE(host::Accounts()->GetCurrentAccount(), previous);
        EXPECT_EQ(driver.Get<TComboBox>("cbAccountType").IndexOf("试用账号"), TComboBox::kNoItem);
        driver.Press(VK_ESCAPE);
        driver.WaitForReturn();
    });
    EXPECT_EQ(returned, lrFailed);
    EXPECT_EQ(host::Accounts()->GetCurrentAccount(), previous);
    EXPECT_EQ(host::Accounts()->GetCount(), 1);
}

TEST_F(StandardWindow, MarketDataOnlyNeedsNoLogin) {
    Set("ShowUserType", "1");
    host::OverrideList("UserType", R"(<Item code="HQ" value="2"/>)");
    const TLoginReturn returned = Converse([&] {
        driver.Type("77");
        driver.Click("btnHQ");
        driver.WaitForReturn();
    });
    EXPECT_EQ(returned, lrMarketOnly);
    EXPECT_EQ(TLoginInfoKind{result.InfoKind}, likMarketOnly);
    EXPECT_EQ(int{result.UserType}, 2);
    EXPECT_EQ(FieldText(result.Account), "77");
}

TEST_F(StandardWindow, RememberedLoginComesBackAndIsForgottenOnlyOnYes) {
    Set("RememberAccount", "1");
    const String login = R"(<Item kind="1" cell="1" type="KH" secType="2" account="80001234"/>)";
    host::OverrideList("SavedAccounts", login);
    host::OverrideList("LastLogins", login);
    Converse([&] {
        const auto& accounts = driver.Get<TComboBox>("cbAccount");
        EXPECT_EQ(TextOf("edtAccount"), "80001234");
        EXPECT_EQ(TextOf("cbSecType"), "通讯密码");
        driver.Click("lbHideAccount");
        EXPECT_EQ(accounts.ItemText(0), "客户号******34");
        user.Declines("不记住");
        driver.Click("cbRemberAccount");
        EXPECT_TRUE(driver.Get<TCheckBox>("cbRemberAccount").Checked());
        EXPECT_EQ(accounts.ItemCount(), 1);
        user.Answers("不记住", IDYES);
        driver.Click("cbRemberAccount");
        EXPECT_EQ(accounts.ItemCount(), 0);
    });
}

TEST_F(StandardWindow, AnotherCellUndoesWhatTheLastOneLaidOut) {
    host::OverrideList("Cells", R"(<Cell id="1" kind="Stock" name="A"/>
        <Cell id="3" kind="Future" name="B"><List key="SecTypes"><Item code="2" text="通讯密码"/></List></Cell>
        <Cell id="2" kind="RZRQ" name="C"><List key="SecTypes"/></Cell>)");
    FillField(result.BusinessKindText, "3");
    Converse([&] {
        auto& business = driver.Get<TComboBox>("cbBusiness");
        const TControl& secType = driver.Get("cbSecType");
        EXPECT_EQ(TextOf("lbSecType"), "通讯密码:");
        business.Choose(0);
        EXPECT_GE(driver.Get("edtSecurity").Left(), secType.BoundsRect().right);
        driver.Choose("cbAccountType", "试用账号");
        EXPECT_FALSE(secType.Enabled());
        business.Choose(1);
        EXPECT_TRUE(secType.Enabled());

        // A cell without security types keeps no secret that was typed for another.
        driver.TypeInto("edtSecurity", "secret");
        business.Choose(2);
        EXPECT_FALSE(driver.Get("pnlSecurity").Visible());
        EXPECT_EQ(TextOf("edtSecurity"), "");
        EXPECT_EQ(TypedSecurityText(), "");
    });
}

// Each cell brings its own account types, and the one chosen first is applied at once: a trial type locks the security
// type to the check code, and a cell whose first type is another, or that has none, lets it go again. Without a type
// the account has the caption that the window's layout gives it.
TEST_F(StandardWindow, FirstAccountTypeOfEachCellIsApplied) {
    WriteFileBytes(host::ParamFolder() + "GUI.xml", ToUtf8(R"(<root><item Name="frmloginbase">
        <Control Name="lbAccount"><p K="10" N="Caption" V="证券账号:"/></Control></item></root>)"));
    host::OverrideList("Cells", R"(<Cell id="1" kind="Stock" name="A"><List key="AccountTypes">
            <Item code="SY" text="试用账号" value="SY"/><Item code="ZJ" text="资金账号" value="1"/></List></Cell>
        <Cell id="2" kind="Stock" name="C"><List key="AccountTypes"/></Cell>
        <Cell id="3" kind="Future" name="B"><List key="AccountTypes">
            <Item code="KH" text="客户号" value="6" AccountCaption="客户号码:"/></List></Cell>)");
    host::OverrideList("SecTypes", R"(<Item code="2" text="通讯密码"/><Item code="1" text="验证码"/>)");
    Converse([&] {
        const TControl& secType = driver.Get("cbSecType");
        EXPECT_EQ(TextOf("lbAccount"), "试用账号");
        EXPECT_EQ(TextOf("cbSecType"), "验证码");
        EXPECT_FALSE(secType.Enabled());
        driver.Choose("cbAccountType", "资金账号");
        EXPECT_TRUE(secType.Enabled());
        driver.Choose("cbAccountType", "试用账号");
        EXPECT_FALSE(secType.Enabled());

        driver.Choose("cbCellList", "C");
        EXPECT_EQ(TextOf("lbAccount"), "证券账号:");
        EXPECT_TRUE(secType.Enabled());

        driver.Get<TComboBox>("cbBusiness").Choose(1);
        EXPECT_EQ(TextOf("lbAccount"), "客户号码:");
        EXPECT_EQ(TextOf("cbSecType"), "通讯密码");
        EXPECT_TRUE(secType.Enabled());
    });
}

TEST_F(StandardWindow, ChosenUsbCertificateGoesToTheAccount) {
    host::OverrideList("SecTypes", R"(<Item code="5" text="移动证书" minLength="4"/>)");
    host::Certificates().UsbKey = {{"", "key-1", "张三"}};
    TCertInfo used;
    broker.Answers(reqTradeLogin).During([&] { used = host::Accounts()->GetCurrentAccount()->GetCertInfo(); });
    Converse([&] {
        FillIn("123");
        driver.Click("btnLogin");
        driver.TypeInto("edtSecurity", "4");
        driver.Click("btnLogin");
    });
    EXPECT_THAT(user.Boxes(), Contains("证书密码最少为4位！"));
    EXPECT_THAT((TStringArray{used.CAName, used.CertFile, used.KeyPassword}), ElementsAre("usb", "key-1", "1234"));
}

TEST_F(StandardWindow, MissingCertificateFileLeadsToTheManagerAndNoLogin) {
    host::OverrideList("SecTypes", R"(<Item code="4" text="文件证书"/>)");
    const TLoginReturn returned = Converse([&] {
        FillIn("secret");
        driver.Click("btnLogin");
        EXPECT_TRUE(driver.Get("btnLogin").Enabled());
    });
    EXPECT_EQ(returned, lrFailed);
    EXPECT_THAT(Seen("call"), Contains("DoCertMng"));
}

TEST_F(StandardWindow, UnrecordedRiskDisclosureLeavesTheLoginStanding) {
    Set("ZCZLogicType", "P1");
    broker.Answers(reqRiskAgreementQuery).Record({{"agree_model_no", "M7"}});
    broker.Answers(reqRiskNoticeQuery).Record({{"notice_content", " one\\ntwo "}});
    broker.Answers(reqAgreementSign).Refuses("no");
    String page;
    user.OnBox = [&](const host::TDialog&) {
        page = ReadFileBytes(transcript.Events("box").front().Subject).value_or("");
    };
    const TLoginReturn returned = Converse([&] {
        host::Inspect(host::Accounts()->GetCurrentAccount()).Set("RiskDisclosureCheck", "1");
        LogIn(ShownCheckCode());
    });
    EXPECT_EQ(returned, lrLoggedIn);
    EXPECT_TRUE(page.StartsWith("one<br>two<br>")) << transcript.Text().CStr();
    EXPECT_EQ(broker.Last(reqRiskDisclosureRecord)["prod_code"], "P1");
    EXPECT_EQ(broker.Last(reqAgreementSign)["agree_model_no"], "M7");
    EXPECT_TRUE(user.Saw("留痕失败"));
}

TEST_F(StandardWindow, BackgroundWithAnotherDigestIsRefused) {
    WriteFileBytes(host::ParamFolder() + "BK.bmp", TBitmap(600, 300).ToBytes());
    Set("BKMD5", "");
    Converse([&] { EXPECT_EQ(window->ClientWidth(), 600); });
    Set("BKMD5", "00FF");
    Converse([&] { EXPECT_EQ(window->ClientWidth(), 797); });
}

// A test whose script fails goes on to its checks, which fail it without ending its program.
TEST_F(StandardWindow, FailedScriptLeavesNoWindowAndNoAccountToInspect) {
    TLoginReturn returned = lrLoggedIn;
    EXPECT_NONFATAL_FAILURE(returned = Converse([&] {
                                FillIn(ShownCheckCode());
                                throw Exception("broken script");
                            }),
                            "broken script");
    EXPECT_EQ(returned, lrFailed);
    EXPECT_EQ(Application().Forms().size(), 1u);  // the container
    EXPECT_THROW(host::Inspect(host::Accounts()->GetCurrentAccount()), Exception);
}

TEST_F(StandardWindow, Screenshot) {
    Converse([&] {
        FillIn(ShownCheckCode());
        driver.Screenshot(*window.Get(), "standard");
    });
}

}  // namespace
