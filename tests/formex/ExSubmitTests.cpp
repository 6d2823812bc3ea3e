// Logging in at the extended window: the input checks, the roads and what the window hands over.
#include <optional>

#include "host/libs/uAccounts.h"
#include "host/libs/uCertificates.h"
#include "host/libs/uDebugLog.h"
#include "host/libs/uLoader.h"
#include "host/libs/uPendingOrders.h"
#include "runtime/base/uFiles.h"
#include "tests/formex/uCompanionLog.h"
#include "tests/formex/uExWindowTest.h"

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

namespace {

constexpr int kTradeAndHall = 1 << utTraderAndHQ | 1 << utHall;
constexpr int kTradeAndMarketKinds = 1 << utTraderAndHQ | 1 << utHQ;

class ExSubmit : public ExWindowTest {
protected:
    static void OfferSecTypes(const String& items) { host::OverrideList("SecTypes", items); }

    // A certificate file with its key, on record for the example's fund account; answers the file's name.
    static String FileCertificateOnRecord() {
        const String certFile = host::ParamFolder() + "user.pfx";
        WriteFileBytes(certFile, "certificate");
        WriteFileBytes(ChangeFileExt(certFile, ".key"), "key");
        host::OverrideList("CertAccounts",
                           Format(R"(<Item type="ZJ" account="%s" fundAccount="%s" certFile="%s" kind="0"/>)",
                                  kAccountNo, kAccountNo, certFile.CStr()));
        return certFile;
    }

    // A USB key's certificate that is on record for nobody is activated; no trade login follows on that road.
    TLoginReturn ActivateUsbKey() {
        Set("MobileCertType", "QLUSB");
        OfferSecTypes(R"(<Item code="5" text="USB Key" minLength="6" CertType="2" LoginCertType="usbkey"/>)");
        host::Certificates().UsbKey = {{"QLUSB", "id-zhang", "张三_10001234_QL"}};
        return Converse([&] {
            driver.TypeInto("edtAccount", kAccountNo);
            driver.TypeInto("edtPassword", kPassword);
            driver.TypeInto("edtSecurity", "Key.4321");
            driver.Click("btnLogin");
            driver.WaitForReturn();
        });
    }

    size_t TradeLogins() const { return broker.All(reqTradeLogin).size(); }

    struct TPeekSubmit : TfrmLoginBaseEx {
        static TExSubmit& Submit(TfrmLoginBaseEx& form) { return form.*(&TPeekSubmit::FSubmit); }
    };
    TExSubmit& Submit() const { return TPeekSubmit::Submit(Form()); }
};

TEST_F(ExSubmit, TypedLoginHandsTheAccountOver) {
    const TLoginReturn returned = Converse([&] {
        LogIn();
        driver.WaitForReturn();
    });
    ASSERT_EQ(returned, lrLoggedIn) << transcript.Text().CStr();
    EXPECT_EQ(broker.Last(reqTradeLogin).Decrypted("password"), kPassword);
    EXPECT_EQ(FieldText(result.Account), kAccountNo);
    EXPECT_EQ(FieldText(result.BranchNo), "1");
    EXPECT_EQ(int{result.UserType}, 1);
    EXPECT_EQ(param.LoggedAccount, kAccountNo);
    EXPECT_THAT(user.Boxes(), IsEmpty());
}

TEST_F(ExSubmit, ThirdFailureClosesTheWindow) {
    const TLoginReturn returned = Converse([&] {
        FillIn(ShownCheckCode(), "Wrong.123");
        driver.Click("btnLogin");
        for (int attempt = 2; attempt <= 3; ++attempt) {
            EXPECT_TRUE(driver.Get<TEdit>("edtPassword").Focused());
            driver.TypeInto("edtSecurity", ShownCheckCode());  // a failure draws a new code, in an empty field
            driver.Click("btnLogin");
        }
        driver.WaitForReturn();
    });
    EXPECT_EQ(returned, lrFailed);
    EXPECT_EQ(TradeLogins(), 3u);
    EXPECT_THAT(user.Boxes(), Contains("登录失败已达3次，登录窗口即将关闭。"));
}

// Each refused input: its message, and no road taken.
struct TInputCase {
    const char* Name;
    const char* SecTypes;
    const char* Account;
    const char* Security;
    const char* Message;
};

const TInputCase kInputCases[] = {
    {"EmptyAccount", R"(<Item code="2" text="通讯密码"/>)", "", "", "请输入账号！"},
    {"EmptyToken", R"(<Item code="3" text="动态口令"/>)", kAccountNo, "", "请输入动态口令！"},
    {"EmptySms", R"(<Item code="7" text="短信验证码"/>)", kAccountNo, "", "请输入短信验证码！"},
    {"EmptyCertPassword", R"(<Item code="4" text="文件证书" minLength="6"/>)", kAccountNo, "", "请输入证书密码！"},
    {"ShortCertPassword", R"(<Item code="4" text="文件证书" minLength="6"/>)", kAccountNo, "123",
     "证书密码最少为6位！"},
    {"ShortUsbKeyPassword", R"(<Item code="5" text="USB Key" minLength="6"/>)", kAccountNo, "123",
     "证书密码最少为6位！"},
    {"WrongCheckCode", R"(<Item code="1" text="验证码" maxLength="4"/>)", kAccountNo, "0000",
     "验证码不正确，请重新输入！"},
};

class ExInputCheck : public ExSubmit, public testing::WithParamInterface<TInputCase> {};

TEST_P(ExInputCheck, RefusesWithItsMessage) {
    OfferSecTypes(GetParam().SecTypes);
    Converse([&] {
        if (*GetParam().Account) driver.TypeInto("edtAccount", GetParam().Account);
        driver.TypeInto("edtPassword", kPassword);
        if (*GetParam().Security) driver.TypeInto("edtSecurity", GetParam().Security);
        driver.Click("btnLogin");
        driver.WaitFor("the message", [&] { return !user.Boxes().empty(); });
        driver.Click("btnExit");
        driver.WaitForReturn();
    });
    EXPECT_THAT(user.Boxes(), ElementsAre(GetParam().Message));
    EXPECT_EQ(TradeLogins(), 0u);
    EXPECT_THAT(Seen("call"), Not(Contains("GetUsbCertContext")));
}

INSTANTIATE_TEST_SUITE_P(, ExInputCheck, testing::ValuesIn(kInputCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// A communication password that the account lacks, and the new-style token, need no input.
TEST_F(ExSubmit, CommunicationPasswordMayStayEmpty) {
    OfferSecTypes(R"(<Item code="2" text="通讯密码"/>)");
    const TLoginReturn returned = Converse([&] {
        driver.TypeInto("edtAccount", kAccountNo);
        driver.TypeInto("edtPassword", kPassword);
        driver.Click("btnLogin");
        driver.WaitForReturn();
    });
    EXPECT_EQ(returned, lrLoggedIn) << transcript.Text().CStr();
}

// Without the cipher no code can be kept, so none is taken, whatever was typed: the hall's neither.
TEST_F(ExSubmit, WithoutTheCipherNoCheckCodeMatches) {
    host::Withhold(kSecurityLibrary);
    const TLoginReturn returned = Converse([&] {
        EXPECT_TRUE(driver.Get("imageCheck").Visible());
        FillIn("1234");
        driver.Click("btnLogin");
        driver.Click("btnExit");
        driver.WaitForReturn();
    });
    EXPECT_EQ(returned, lrFailed);
    EXPECT_EQ(TradeLogins(), 0u);
    EXPECT_THAT(user.Boxes(), ElementsAre("验证码不正确，请重新输入！"));
}

TEST_F(ExSubmit, WithoutTheCipherNoHallCheckCodeMatches) {
    host::Withhold(kSecurityLibrary);
    ShowHallButton();
    host::Container().HallUsers["hall01"] = "Hall.123";
    const TLoginReturn returned = Converse(
        [&] {
            driver.TypeInto("cbHallAccount", "hall01");
            driver.TypeInto("edtHallPassword", "Hall.123");
            driver.Click("btnLogin");  // an empty code would equal what an absent cipher decrypts to
            driver.Click("btnExit");
            driver.WaitForReturn();
        },
        kTradeAndHall);
    EXPECT_EQ(returned, lrFailed);
    EXPECT_THAT(user.Boxes(), ElementsAre("验证码不正确，请重新输入！"));
    EXPECT_THAT(Seen("call"), Not(Contains("CheckHallAccount")));
}

TEST_F(ExSubmit, TrialAccountIsCheckedByTheHost) {
    host::Container().TrialUsers["E0001"] = kPassword;
    const TLoginReturn returned = Converse([&] {
        driver.Choose("cbAccountType", "试用账号");
        driver.TypeInto("edtAccount", "A0001");
        driver.TypeInto("edtPassword", kPassword);
        driver.TypeInto("edtSecurity", ShownCheckCode());
        driver.Click("btnLogin");
        EXPECT_TRUE(driver.Get<TEdit>("edtAccount").Focused());
        driver.Press(VK_HOME);
        driver.Press(VK_DELETE);
        driver.Type("E");
        driver.Click("btnLogin");
        driver.WaitForReturn();
    });
    EXPECT_EQ(returned, lrMarketOnly) << transcript.Text().CStr();
    EXPECT_THAT(user.Boxes(), ElementsAre("请输入试用账号！"));
    EXPECT_THAT(Seen("call"), Contains("CheckTrialUser"));
    EXPECT_EQ(TradeLogins(), 0u);
    EXPECT_EQ(FieldText(result.Account), "E0001");
}

// The kind of a login is the pressed button's, and none with no button down: a trial attempt before leaves nothing.
TEST_F(ExSubmit, NoKindButtonDownTakesNoKindAfterATrialAttempt) {
    Set("DefaultUserType", "6");  // a kind without a button
    const TLoginReturn returned = Converse(
        [&] {
            driver.Choose("cbAccountType", "试用账号");
            FillIn(ShownCheckCode());
            driver.Click("btnLogin");
            EXPECT_TRUE(driver.Get<TEdit>("edtAccount").Focused());
            driver.Choose("cbAccountType", "资金账号");
            driver.Click("btnLogin");
            driver.WaitForReturn();
        },
        kTradeAndMarketKinds);
    EXPECT_EQ(returned, lrLoggedIn) << transcript.Text().CStr();
    EXPECT_THAT(user.Boxes(), ElementsAre("请输入试用账号！"));
    EXPECT_EQ(TradeLogins(), 1u);
}

TEST_F(ExSubmit, HallAccountIsCheckedByTheServiceCheckerScreenshot) {
    ShowHallButton();
    host::Container().HallUsers["hall01"] = "Hall.123";
    Set("IsClearCheckCode", "1");
    const TLoginReturn returned = Converse(
        [&] {
            driver.Screenshot(Form(), "extended-hall-check");
            ASSERT_TRUE(driver.Get("edtHallSecurity").Visible());
            driver.TypeInto("cbHallAccount", "hall01");
            driver.TypeInto("edtHallPassword", "Hall.123");
            driver.TypeInto("edtHallSecurity", "0000");
            driver.Click("btnLogin");
            EXPECT_EQ(TextOf("edtHallSecurity"), "");
            driver.TypeInto("edtHallSecurity", ShownHallCheckCode());
            driver.Click("btnLogin");
            driver.WaitForReturn();
        },
        kTradeAndHall);
    EXPECT_EQ(returned, lrMarketOnly) << transcript.Text().CStr();
    EXPECT_THAT(user.Boxes(), ElementsAre("验证码不正确，请重新输入！"));
    EXPECT_THAT(Seen("call"), Contains("CheckHallAccount"));
    EXPECT_EQ(TradeLogins(), 0u);
    const auto remembered = host::NewAccountParam()->GetHallAccountList();  // the box is checked
    EXPECT_EQ(remembered->GetLastUsed(), "hall01");
    EXPECT_TRUE(remembered->Find("hall01"));
}

TEST_F(ExSubmit, MarketDataOnlyNeedsNoLogin) {
    const TLoginReturn returned = Converse(
        [&] {
            driver.Click("btnHQ");
            driver.WaitForReturn();
        },
        kTradeAndMarketKinds);
    EXPECT_EQ(returned, lrMarketOnly) << transcript.Text().CStr();
    EXPECT_EQ(TradeLogins(), 0u);
}

// In KS mode the account type fixes the security type; the codes show as typed, but a password stays masked.
TEST_F(ExSubmit, KSModeMasksOnlyPasswords) {
    Set("loginmode", "KSmode");
    OfferSecTypes(R"(<Item code="1" text="验证码"/><Item code="2" text="通讯密码"/><Item code="3" text="动态口令"/>)"
                  R"(<Item code="4" text="文件证书"/><Item code="7" text="短信验证码"/>)");
    Converse([&] {
        auto& secTypes = driver.Get<TComboBox>("cbSecType");
        EXPECT_FALSE(secTypes.Enabled());
        secTypes.SetEnabled(true);  // as after a failed login
        for (const auto& [type, shown] :
             {std::pair{"通讯密码", "****"}, {"动态口令", "1234"}, {"文件证书", "****"}, {"短信验证码", "1234"}}) {
            SCOPED_TRACE(type);
            driver.Choose("cbSecType", type);
            driver.TypeInto("edtSecurity", "1234");
            EXPECT_EQ(TextOf("edtSecurity"), shown);
        }
        EXPECT_FALSE(driver.Get("edtPassword").Enabled());
        EXPECT_EQ(driver.Get<TBitBtn>("btnSMS").Caption(), "获取验证码");
        driver.Click("btnExit");
        driver.WaitForReturn();
    });
}

// In KS mode a phone number logs in with an SMS code alone, and becomes the account's telephone: the real number, not
// the masked one that the edit shows.
TEST_F(ExSubmit, KSModeSmsLoginKeepsTheRealNumberAsTelephone) {
    Set("loginmode", "KSmode");
    host::OverrideList("AccountTypes",
                       R"(<Item code="ZJ" text="资金账号" value="1"/><Item code="DX" text="手机号" value="1"/>)");
    OfferSecTypes(R"(<Item code="1" text="验证码"/><Item code="7" text="短信验证码" maxLength="6"/>)");
    broker.FindAccount(kAccountNo)->Password = "";
    const TLoginReturn returned = Converse([&] {
        driver.Choose("cbAccountType", "手机号");
        EXPECT_EQ(TextOf("cbSecType"), "短信验证码");
        EXPECT_FALSE(driver.Get("edtPassword").Enabled());
        driver.Click("cbHideAccount");
        driver.TypeInto("edtAccount", kAccountNo);
        EXPECT_EQ(TextOf("edtAccount"), "******34");
        driver.TypeInto("edtSecurity", "135790");
        driver.Click("btnLogin");
        driver.WaitForReturn();
    });
    ASSERT_EQ(returned, lrLoggedIn) << transcript.Text().CStr();
    EXPECT_EQ(host::Accounts()->GetCurrentAccount()->GetMobileTelephone(), kAccountNo);
}

// An activation starts the service check with the account's branch, fund account and cookie, in that order.
TEST_F(ExSubmit, ActivatedCertificateStartsTheServiceCheck) {
    Set("LoginCheckService", "1");
    ASSERT_EQ(ActivateUsbKey(), lrLoggedIn) << transcript.Text().CStr();
    EXPECT_EQ(TradeLogins(), 0u);
    const auto checks = transcript.Events("call", "RunCheck");
    ASSERT_EQ(checks.size(), 1u) << transcript.Text().CStr();
    const Intf<IAccount> account = host::Accounts()->GetCurrentAccount();
    EXPECT_EQ(checks[0].Fields["branchNo"], "1");
    EXPECT_EQ(checks[0].Fields["account"], kAccountNo);
    EXPECT_EQ(checks[0].Fields["cookie"], account->GetCookie());
}

// A key that is used for the first time is hinted at; "UKeyInitPswHint" "0" leaves the key unasked.
TEST_F(ExSubmit, FirstUseOfAKeyIsHintedAt) {
    host::Certificates().KeyState = 1;
    Set("UsbKeyFirstLoginHint", "请修改USB Key的初始密码");
    ASSERT_EQ(ActivateUsbKey(), lrLoggedIn) << transcript.Text().CStr();
    EXPECT_THAT(user.Boxes(), ElementsAre("请修改USB Key的初始密码"));
}

TEST_F(ExSubmit, FirstUseHintCanBeSwitchedOff) {
    host::Certificates().KeyState = 1;
    Set("UKeyInitPswHint", "0");
    ASSERT_EQ(ActivateUsbKey(), lrLoggedIn) << transcript.Text().CStr();
    EXPECT_THAT(user.Boxes(), IsEmpty());
    EXPECT_THAT(Seen("call"), Not(Contains("CheckKeyState")));
}

// While the member account has bound accounts, only those log in; a refused one loses its typed secrets.
TEST_F(ExSubmit, OnlyAnAccountBoundToTheMemberLogsIn) {
    Set("NotHallAccountHint", "请使用已绑定的账号登录");
    const TLoginReturn returned = Converse([&] {
        ASSERT_TRUE(host::Container().DeliverHallAccounts({{bkStock, "1", "10001234"}}, false));
        driver.TypeInto("edtAccount", "1000123");
        driver.TypeInto("edtPassword", kPassword);
        driver.TypeInto("edtSecurity", ShownCheckCode());
        driver.Click("btnLogin");
        EXPECT_EQ(TextOf("edtPassword"), "");
        EXPECT_EQ(TextOf("edtSecurity"), "");
        EXPECT_TRUE(driver.Get<TEdit>("edtAccount").Focused());
        driver.TypeInto("edtAccount", "4");
        driver.TypeInto("edtPassword", kPassword);
        driver.TypeInto("edtSecurity", ShownCheckCode());
        driver.Click("btnLogin");
        driver.WaitForReturn();
    });
    EXPECT_EQ(returned, lrLoggedIn) << transcript.Text().CStr();
    EXPECT_THAT(user.Boxes(), ElementsAre("请使用已绑定的账号登录"));
    EXPECT_EQ(TradeLogins(), 1u);
}

// The certificate manager needs the account checked, and its run counts as a failed login.
TEST_F(ExSubmit, CertificateManagerCountsAsAFailure) {
    Set("LoginFailMaxNo", "1");
    OfferSecTypes(R"(<Item code="4" text="文件证书" minLength="6"/>)");
    const TLoginReturn returned = Converse([&] {
        ASSERT_TRUE(driver.Get("btnCertManage").Visible());
        driver.TypeInto("edtAccount", kAccountNo);
        driver.TypeInto("edtPassword", kPassword);
        driver.Click("btnCertManage");
        driver.WaitForReturn();
    });
    EXPECT_EQ(returned, lrFailed);
    EXPECT_THAT(Seen("call"), Contains("DoCertMng"));
    EXPECT_EQ(TradeLogins(), 0u);
    EXPECT_THAT(user.Boxes(), ElementsAre("登录失败已达1次，登录窗口即将关闭。"));
}

// A privacy consent that the broker shows must be given before any login.
TEST_F(ExSubmit, UncheckedPrivacyConsentBlocksTheLogin) {
    const TLoginReturn returned = Converse([&] {
        auto& readOK = driver.Get<TCheckBox>("chkReadOK");
        readOK.SetBounds(170, 196, 95, 17);  // where the broker would show it
        readOK.SetVisible(true);
        FillIn(ShownCheckCode());
        driver.Click("btnLogin");
        EXPECT_EQ(TradeLogins(), 0u);
        driver.Click(readOK);
        driver.Click("btnLogin");
        driver.WaitForReturn();
    });
    EXPECT_EQ(returned, lrLoggedIn);
    ASSERT_EQ(user.Boxes().size(), 1u);
    EXPECT_TRUE(user.Boxes()[0].StartsWith("尊敬的用户：\r\n感谢您信任并使用"));
}

// What the security types show: the SMS button switches to the SMS type, and a USB key's default password is
// kept without being typed.
TEST_F(ExSubmit, SecurityTypesLayOutTheSecondFactor) {
    Set("UKeyPswDefault", "123456");
    OfferSecTypes(
        R"(<Item code="2" text="通讯密码"/><Item code="5" text="USB Key"/><Item code="7" text="短信验证码"/>)");
    Converse([&] {
        auto& sms = driver.Get<TBitBtn>("btnSMS");
        EXPECT_TRUE(sms.Visible());
        EXPECT_EQ(sms.Caption(), "短信密码");
        EXPECT_FALSE(driver.Get("imageCheck").Visible());
        driver.Click(sms);
        EXPECT_EQ(TextOf("cbSecType"), "短信验证码");
        EXPECT_EQ(sms.Caption(), "获取密码");

        driver.Choose("cbSecType", "USB Key");
        EXPECT_FALSE(driver.Get("edtSecurity").Enabled());
        EXPECT_EQ(TextOf("edtSecurity"), "******");
        EXPECT_EQ(Login().FCheckCodeInfo->GetText(), "123456");
        driver.Click("btnExit");
        driver.WaitForReturn();
    });
}

// In KS mode the SMS button waits a minute after each request.
TEST_F(ExSubmit, KSModeSmsButtonCountsDown) {
    Set("loginmode", "KSmode");
    OfferSecTypes(R"(<Item code="7" text="短信验证码"/>)");
    Converse([&] {
        auto& sms = driver.Get<TBitBtn>("btnSMS");
        driver.TypeInto("edtAccount", kAccountNo);
        driver.Click(sms);
        EXPECT_EQ(broker.Last(reqSmsLoginNotice)["to_id"], kAccountNo);
        EXPECT_FALSE(sms.Enabled());
        driver.WaitFor("the countdown", [&] { return sms.Caption() == "请稍候(59)"; });
        driver.Click("btnExit");
        driver.WaitForReturn();
    });
}

// A token's layout offers its synchronisation, a machine code its manager.
TEST_F(ExSubmit, TokenAndMachineCodeOfferTheirButtonsScreenshot) {
    OfferSecTypes(R"(<Item code="3" text="动态口令"/><Item code="8" text="机器码" maxLength="4"/>)");
    Converse([&] {
        driver.TypeInto("edtAccount", kAccountNo);
        EXPECT_TRUE(driver.Get("btnRsaSync").Visible());
        driver.Screenshot(Form(), "extended-token");
        driver.Click("btnRsaSync");
        EXPECT_TRUE(user.Saw("注:请输入动态令牌自动产生的两个连续6位口令\r\r(如果令牌有按键"));

        driver.Choose("cbSecType", "机器码");
        EXPECT_TRUE(driver.Get("imageCheck").Visible());
        EXPECT_FALSE(driver.Get("btnRsaSync").Visible());
        driver.Click("btnMachineCodeManager");
        EXPECT_THAT(Seen("call"), Contains("DoMachineCodeManager"));
        driver.Click("btnExit");
        driver.WaitForReturn();
    });
}

// A file certificate on record for the typed account is taken under the CA kind that "CertType" names, the first
// kind for a number outside the table; near its expiry the window only tells the days left.
struct TFileCertCase {
    const char* CertType;
    const char* CAName;
};

class ExFileCertificate : public ExSubmit, public testing::WithParamInterface<TFileCertCase> {};

TEST_P(ExFileCertificate, IsTakenUnderItsCAKind) {
    Set("CertType", GetParam().CertType);
    host::Certificates().SslValidDays = 90;
    OfferSecTypes(R"(<Item code="4" text="文件证书" minLength="6" CertType="9"/>)");
    const String certFile = FileCertificateOnRecord();
    TCertInfo used;
    broker.Answers(reqTradeLogin).During([&] { used = host::Accounts()->GetCurrentAccount()->GetCertInfo(); });
    const TLoginReturn returned = Converse([&] {
        driver.TypeInto("edtAccount", kAccountNo);
        driver.TypeInto("edtPassword", kPassword);
        driver.TypeInto("edtSecurity", "cert-pw");
        driver.Click("btnLogin");
        driver.WaitForReturn();
    });
    ASSERT_EQ(returned, lrLoggedIn) << transcript.Text().CStr();
    EXPECT_THAT((TStringArray{used.CAName, used.CertFile, used.KeyFile, used.KeyPassword}),
                ElementsAre(GetParam().CAName, certFile, ChangeFileExt(certFile, ".key"), "cert-pw"));
    EXPECT_EQ(host::Accounts()->GetCurrentAccount()->GetCertType(), "9");
    EXPECT_THAT(user.Boxes(), ElementsAre("您的证书将在90天后到期，请及时办理延期。"));
}

INSTANTIATE_TEST_SUITE_P(Table, ExFileCertificate,
                         testing::Values(TFileCertCase{"2", "cfca"}, TFileCertCase{"7", "qnca"}));

// A road that throws has failed: the window is given back, the failure is counted, and nothing is handed over.
struct TThrowingRoadCase {
    const char* Name;
    const char* AccountType;  // the trial account type takes the trial road
    const char* Account;
    TLoginReturn Returned;
};

const TThrowingRoadCase kThrowingRoads[] = {
    {"Trade", nullptr, kAccountNo, lrLoggedIn},
    {"Trial", "试用账号", "E0001", lrMarketOnly},
};

class ExThrowingRoad : public ExSubmit, public testing::WithParamInterface<TThrowingRoadCase> {};

TEST_P(ExThrowingRoad, GivesTheWindowBack) {
    host::Container().TrialUsers["E0001"] = kPassword;
    const auto broken = [] { throw Exception("broken"); };
    broker.Answers(reqTradeLogin).During(broken);
    broker.Answers(reqTradeLogin);
    host::Container().OnCheckTrialUser = broken;
    TStringArray reports;
    Application().OnException = [&](const String& message) { reports.push_back(message); };
    const TLoginReturn returned = Converse([&] {
        if (GetParam().AccountType) driver.Choose("cbAccountType", GetParam().AccountType);
        driver.TypeInto("edtAccount", GetParam().Account);
        driver.TypeInto("edtPassword", kPassword);
        driver.TypeInto("edtSecurity", ShownCheckCode());
        driver.Click("btnLogin");
        EXPECT_THAT(reports, ElementsAre("broken"));
        for (const char* name : {"btnLogin", "edtAccount", "edtPassword", "cbAccountType", "btnTrader"}) {
            EXPECT_TRUE(driver.Get(name).Enabled()) << name;
        }
        EXPECT_TRUE(driver.Get<TEdit>("edtPassword").Focused());
        EXPECT_THAT(host::Container().LoginInfos, IsEmpty());
        EXPECT_EQ(param.LoggedAccount, "");
        driver.TypeInto("edtSecurity", ShownCheckCode());  // the trade road draws a new one after its failure
        driver.Click("btnLogin");
        driver.WaitForReturn();
    });
    EXPECT_EQ(returned, GetParam().Returned) << transcript.Text().CStr();
    EXPECT_EQ(reports.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(, ExThrowingRoad, testing::ValuesIn(kThrowingRoads),
                         [](const auto& info) { return std::string(info.param.Name); });

// Conditional orders left from an earlier run are dealt with before the login is handed over.
TEST_F(ExSubmit, PendingOrdersAreDealtWithBeforeTheHandOver) {
    const TLoginReturn returned = Converse([&] {
        host::Inspect(host::Accounts()->GetCurrentAccount()).Orders = {
            {.OrderNo = "P1", .Status = 1, .Kind = 0, .StockCode = "600000"}};
        LogIn();
        TWeak<TForm> dialog = &driver.WaitForForm("frmMDInfoDeal");
        EXPECT_THAT(host::Container().LoginInfos, IsEmpty());
        user.Answers("尚有埋单未处理", IDYES);
        dialog->Perform(WM_CLOSE);
        driver.WaitForReturn();
    });
    EXPECT_EQ(returned, lrLoggedIn) << transcript.Text().CStr();
}

// The duties that other parts hold, recorded in place of their work.
class TRecordedDuties : public IPostLoginDuties {
public:
    TStringArray Calls;

    bool BindOpenIdAccount() override { return Record("BindOpenIdAccount"), true; }
    void WriteLoginRecord() override { Record("WriteLoginRecord"); }
    void StartAutoTradeFor(const Intf<IAccount>&) override { Record("StartAutoTradeFor"); }
    void CheckCertExpiry() override { Record("CheckCertExpiry"); }
    void ShowIpoLuckyHint() override { Record("ShowIpoLuckyHint"); }
    void ShowIpoWarning() override { Record("ShowIpoWarning"); }
    void ShowProductRiskChange() override { Record("ShowProductRiskChange"); }
    void ShowIpoShortBalance() override { Record("ShowIpoShortBalance"); }
    String CheckCorpInfo() override { return Record("CheckCorpInfo"), String(); }
    void ShowAssureScaleWarning() override { Record("ShowAssureScaleWarning"); }
    void ShowRiskTestExpiry() override { Record("ShowRiskTestExpiry"); }
    void ConfirmRiskAssessment() override { Record("ConfirmRiskAssessment"); }
    void CheckSuitabilityAgreements() override { Record("CheckSuitabilityAgreements"); }
    void ShowMainBoardRiskDisclosure() override { Record("ShowMainBoardRiskDisclosure"); }

private:
    void Record(const char* duty) {
        // The hand-over record is set between the pending orders and the customer data.
        if (host::Container().LoginInfos.size() != FInfos) Calls.push_back("SetLoginInfo");
        FInfos = host::Container().LoginInfos.size();
        Calls.push_back(duty);
    }
    size_t FInfos = 0;
};

// A step of the window's own in the sequence that throws is logged, and the sequence goes on to the hand-over. Each
// row reaches its step: the step's setting is on, and what it works on is there.
enum class TStepNeeds {
    Nothing,
    PendingOrder,   // an order left from an earlier run, whose dialog the broker's layout cannot lay out
    MessageClient,  // the message client, running
};

struct TThrowingStepCase {
    const char* Name;
    const char* On;  // the step's setting, if it has one
    TStepNeeds Needs;
    const char* Call;   // the host's operation that throws, a call or the dialog of a box, with this "value" if one
    const char* Value;  // is given; none where what the step needs throws
    const char* Logged;
    const char* Later;  // a call of a later step, none where the hand-over comes next
};

const TThrowingStepCase kThrowingSteps[] = {
    {"MessageClient", "UseMsgClient", TStepNeeds::MessageClient, "QueryRight", nullptr, "NotifyMessageClient: broken",
     "SetLoginInfo"},
    {"PendingOrders", nullptr, TStepNeeds::PendingOrder, nullptr, nullptr, "DealWithPendingOrders: ", "SetLoginInfo"},
    {"HandOverRecord", nullptr, TStepNeeds::Nothing, "SetLoginInfo", nullptr, "SetLoginInfo: broken",
     "Uvt_Track_DoTrack"},
    {"CorpInfoCheck", "corpInfoCheck", TStepNeeds::Nothing, "DLLShowFXInfo", nullptr, "CorpInfoCheck: broken",
     "Uvt_Track_DoTrack"},
    {"AssureScaleWarning", "AssureWarninfo", TStepNeeds::Nothing, nullptr, nullptr, "AssureScaleWarning: broken",
     "Uvt_Track_DoTrack"},
    {"UsageEvent", nullptr, TStepNeeds::Nothing, "Uvt_Track_SetTrackerOption", "成功登录", "TrackEvent: broken",
     nullptr},
};

// Duties that find a gap in the customer's data for its step to show, and whose assurance warning throws: the real
// warning's own guard would catch its throw before the step's could.
class TStepDuties : public TRecordedDuties {
public:
    String CheckCorpInfo() override { return "CorpInfo=1"; }
    void ShowAssureScaleWarning() override { throw Exception("broken"); }
};

// The host's operation: a call of that name, or a box of that dialog.
bool IsOperation(const host::TEvent& event, const String& name) {
    return (event.Kind == "call" && event.Subject == name) || (event.Kind == "box" && event.Fields["dialog"] == name);
}

class ExThrowingStep : public ExSubmit, public testing::WithParamInterface<TThrowingStepCase> {
protected:
    ~ExThrowingStep() override { DeleteFile(kTrackingFile); }
    const String kTrackingFile = host::AppFolder() + "RIZEzori.ini";
};

TEST_P(ExThrowingStep, IsLoggedAndTheLoginHandedOver) {
    const TThrowingStepCase& c = GetParam();
    WriteFileBytes(kTrackingFile, "[UVT_Operate_URL]\r\nAPIUrl=api.example\r\n");  // the usage events are tracked
    if (c.On) Set(c.On, "1");
    std::optional<TMessageClient> client;
    if (c.Needs == TStepNeeds::MessageClient) client.emplace();
    if (c.Needs == TStepNeeds::PendingOrder) {
        const String file = host::ParamFolder() + "GUI.xml";
        const String dialog = R"(<item Name="frmmdinfodeal"><Control Name="gridMD">)"
                              R"(<p K="1" N="NoSuchProperty" V="1"/></Control></item>)";
        WriteFileBytes(file, ReadFileBytes(file).value_or("").Replaced("</root>", dialog + "</root>"));
    }
    if (c.Call) {
        transcript.OnRecord = [&](const host::TEvent& event) {
            if (IsOperation(event, c.Call) && (!c.Value || event.Fields["value"] == c.Value)) {
                throw Exception("broken");
            }
        };
    }
    TStepDuties duties;
    const TLoginReturn returned = Converse([&] {
        Submit().SetPostLoginDuties(duties);
        if (client) driver.WaitFor("the message client's window", [&] { return client->Log.Window() != nullptr; });
        if (c.Needs == TStepNeeds::PendingOrder) {
            host::Inspect(host::Accounts()->GetCurrentAccount()).Orders = {
                {.OrderNo = "P1", .Status = 1, .Kind = 0, .StockCode = "600000"}};
        }
        LogIn();
        driver.WaitForReturn();
    });
    transcript.OnRecord = nullptr;
    ASSERT_EQ(returned, lrLoggedIn) << transcript.Text().CStr();
    EXPECT_EQ(FieldText(result.Account), kAccountNo);
    EXPECT_TRUE(host::DebugLog().Text().Contains(c.Logged)) << host::DebugLog().Text().CStr();
    if (c.Later) {
        EXPECT_THAT(Seen("call"), Contains(c.Later));
    }
}

INSTANTIATE_TEST_SUITE_P(, ExThrowingStep, testing::ValuesIn(kThrowingSteps),
                         [](const auto& info) { return std::string(info.param.Name); });

// The duties that other parts hold are called in the order of the sequence, each under the window's condition.
struct TDutiesCase {
    const char* Name;
    const char* On;  // "IPOApplyInfo", "corpInfoCheck" and "AssureWarninfo"
    std::vector<const char*> Calls;
};

const TDutiesCase kDutiesCases[] = {
    {"ConditionsMet",
     "1",
     {"WriteLoginRecord", "StartAutoTradeFor", "CheckCertExpiry", "ShowIpoLuckyHint", "ShowIpoWarning",
      "ShowProductRiskChange", "ShowIpoShortBalance", "SetLoginInfo", "CheckCorpInfo", "ShowAssureScaleWarning",
      "ShowRiskTestExpiry", "ConfirmRiskAssessment", "CheckSuitabilityAgreements", "ShowMainBoardRiskDisclosure"}},
    {"ConditionsUnmet",
     "0",
     {"WriteLoginRecord", "StartAutoTradeFor", "CheckCertExpiry", "ShowIpoLuckyHint", "ShowIpoWarning",
      "ShowProductRiskChange", "SetLoginInfo", "ShowRiskTestExpiry", "ConfirmRiskAssessment",
      "CheckSuitabilityAgreements", "ShowMainBoardRiskDisclosure"}},
};

class ExPostLoginDuties : public ExSubmit, public testing::WithParamInterface<TDutiesCase> {};

TEST_P(ExPostLoginDuties, RunInTheOrderOfTheSequence) {
    for (const char* key : {"IPOApplyInfo", "corpInfoCheck", "AssureWarninfo"}) Set(key, GetParam().On);
    TRecordedDuties duties;
    const TLoginReturn returned = Converse([&] {
        Submit().SetPostLoginDuties(duties);
        LogIn();
        driver.WaitForReturn();
    });
    ASSERT_EQ(returned, lrLoggedIn) << transcript.Text().CStr();
    EXPECT_EQ(duties.Calls, TStringArray(GetParam().Calls.begin(), GetParam().Calls.end()));
}

INSTANTIATE_TEST_SUITE_P(, ExPostLoginDuties, testing::ValuesIn(kDutiesCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// The road: a pre-login for every account type but the fund account's, and only the account check for market data.
struct TRoadCase {
    const char* Name;
    const char* Key;  // set to "1"
    const char* AccountType;
    const char* Account;
    bool MarketData;  // the market-data kind is pressed first
    bool ChecksAccount;
    size_t TradeLogins;
};

const TRoadCase kRoadCases[] = {
    {"PreLoginForACustomerNumber", "NeedPreLogin", "客户号", "80001234", false, true, 1},
    {"NoPreLoginForAFundAccount", "NeedPreLogin", "资金账号", kAccountNo, false, false, 1},
    {"MarketDataOnlyChecksTheAccount", "OnlyHQNeedCheckAccount", "资金账号", kAccountNo, true, true, 0},
};

class ExRoad : public ExSubmit, public testing::WithParamInterface<TRoadCase> {};

TEST_P(ExRoad, IsChosenByKindAndAccountType) {
    Set(GetParam().Key, "1");
    const TLoginReturn returned = Converse(
        [&] {
            if (GetParam().MarketData) driver.Click("btnHQ");
            driver.Choose("cbAccountType", GetParam().AccountType);
            driver.TypeInto("edtAccount", GetParam().Account);
            driver.TypeInto("edtPassword", kPassword);
            driver.TypeInto("edtSecurity", ShownCheckCode());
            driver.Click("btnLogin");
            driver.WaitForReturn();
        },
        kTradeAndMarketKinds);
    EXPECT_EQ(returned, lrLoggedIn) << transcript.Text().CStr();
    EXPECT_EQ(static_cast<bool>(broker.Last(reqPreLogin)), GetParam().ChecksAccount);
    EXPECT_EQ(TradeLogins(), GetParam().TradeLogins);
}

INSTANTIATE_TEST_SUITE_P(, ExRoad, testing::ValuesIn(kRoadCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// A certificate on record for the fund account alone: the server names the fund account of the typed customer number,
// and the certificate is taken and put on record for the typed account too.
TEST_F(ExSubmit, CertificateOfTheFundAccountServesItsCustomerNumber) {
    OfferSecTypes(R"(<Item code="4" text="文件证书" minLength="6"/>)");
    const String certFile = FileCertificateOnRecord();
    String usedFile;
    broker.Answers(reqTradeLogin).During([&] {
        usedFile = host::Accounts()->GetCurrentAccount()->GetCertInfo().CertFile;
    });
    const TLoginReturn returned = Converse([&] {
        driver.Choose("cbAccountType", "客户号");
        driver.TypeInto("edtAccount", "80001234");
        driver.TypeInto("edtPassword", kPassword);
        driver.TypeInto("edtSecurity", "cert-pw");
        driver.Click("btnLogin");
        driver.WaitForReturn();
    });
    ASSERT_EQ(returned, lrLoggedIn) << transcript.Text().CStr();
    EXPECT_TRUE(broker.Last(reqPreLogin));
    EXPECT_EQ(usedFile, certFile);
    const auto typedOnRecord = host::NewAccountParam()->GetCertAccountList()->Find("KH", "80001234", "0");
    ASSERT_TRUE(typedOnRecord);
    EXPECT_EQ(typedOnRecord->GetCertFile(), certFile);
}

}  // namespace
