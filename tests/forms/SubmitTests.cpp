// Logging in at the standard window: secret keys, second factors, certificates and what follows a login.
#include "tests/forms/uStandardWindowTest.h"

#include "host/libs/uCertificates.h"
#include "host/libs/uContainer.h"
#include "runtime/base/uFiles.h"
#include "runtime/ui/uTimer.h"

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

struct TKey {
    WORD Key;
    bool Shifted = false;
};

// All in one go, as from a person who types faster than the window handles its messages.
void SendAtOnce(std::initializer_list<TKey> keys) {
    std::vector<INPUT> inputs;
    const auto add = [&](WORD key, DWORD flags) {
        const auto scanCode = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
        inputs.push_back({.type = INPUT_KEYBOARD, .ki = {.wVk = key, .wScan = scanCode, .dwFlags = flags}});
    };
    for (const TKey& key : keys) {
        if (key.Shifted) add(VK_SHIFT, 0);
        add(key.Key, 0);
        add(key.Key, KEYEVENTF_KEYUP);
        if (key.Shifted) add(VK_SHIFT, KEYEVENTF_KEYUP);
    }
    ASSERT_EQ(SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)), inputs.size());
}

class Submit : public StandardWindowTest {
protected:
    static void OfferSecTypes(const String& items) { host::OverrideList("SecTypes", items); }

    // The certificate files of the typed account, and where they are on record.
    static String CertificateFiles() {
        const String certFile = host::ParamFolder() + "user.pfx";
        WriteFileBytes(certFile, "certificate");
        WriteFileBytes(ChangeFileExt(certFile, ".key"), "key");
        return certFile;
    }

    // The certificate that the account had when the trade login went out.
    TCertInfo& CertificateOfTheLogin() {
        broker.Answers(reqTradeLogin).During([this] { used = host::Accounts()->GetCurrentAccount()->GetCertInfo(); });
        return used;
    }

    TCertInfo used;
};

TEST_F(Submit, QuickKeysKeepTheirCaseAndTheEditShowsOnlyMasks) {
    const String password = "Ab.c>9Z.";
    broker.FindAccount(kAccountNo)->Password = password;
    TStringArray shown;
    const TLoginReturn returned = Converse([&] {
        auto& edit = driver.Get<TEdit>("edtPassword");
        edit.OnChange = [&, change = edit.OnChange] {
            shown.push_back(edit.Text());
            change();
        };
        driver.TypeInto("edtAccount", kAccountNo);
        driver.Click(edit);
        // Another test must not inherit Caps Lock.
        const Finally capsOff([] {
            if (GetKeyState(VK_CAPITAL) & 1) SendAtOnce({{VK_CAPITAL}});
        });
        SendAtOnce({{VK_CAPITAL},
                    {'A'},
                    {'B', true},
                    {VK_CAPITAL},
                    {VK_OEM_PERIOD},
                    {'C'},
                    {VK_OEM_PERIOD, true},
                    {'9'},
                    {'Z', true},
                    {VK_DECIMAL}});
        driver.WaitFor("the keys", [&] { return edit.Text().Length() == password.Length(); });
        driver.TypeInto("edtSecurity", ShownCheckCode());
        driver.Click("btnLogin");
    });
    EXPECT_EQ(broker.Last(reqTradeLogin).Decrypted("password"), password);
    ASSERT_EQ(returned, lrLoggedIn) << transcript.Text().CStr();
    ASSERT_THAT(shown, Contains(String(password.Length(), '*')));
    for (const String& text : shown) EXPECT_EQ(text, String(text.Length(), '*'));
    EXPECT_EQ(FieldText(result.BranchNo), "1");
    EXPECT_EQ(FieldText(result.Account), kAccountNo);
    EXPECT_EQ(FieldText(result.LogonToken), "example-token");
    EXPECT_EQ(int{result.UserType}, 1);
}

// A person who tries to paste or copy the password, or uses other Ctrl keys in it, keeps the password typed.
TEST_F(Submit, CtrlKeysLeaveThePasswordAsTyped) {
    const TLoginReturn returned = Converse([&] {
        driver.TypeInto("edtAccount", kAccountNo);
        driver.TypeInto("edtPassword", kPassword);
        driver.Press('V', ssCtrl);
        driver.Press(VK_LEFT, ssShift);
        driver.Press(VK_LEFT, ssShift);
        // Copy over the selection, cut, select all, undo, and Ctrl+[, which is an escape.
        const WORD ctrlKeys[] = {'C', 'X', 'A', 'Z', VK_OEM_4};
        for (const WORD key : ctrlKeys) driver.Press(key, ssCtrl);
        EXPECT_EQ(TextOf("edtPassword"), String(String(kPassword).Length(), '*'));
        driver.TypeInto("edtSecurity", ShownCheckCode());
        driver.Click("btnLogin");
    });
    EXPECT_EQ(broker.Last(reqTradeLogin).Decrypted("password"), kPassword);
    EXPECT_EQ(returned, lrLoggedIn) << transcript.Text().CStr();
}

TEST_F(Submit, HookTakesNoKeyWhileAnotherWindowHasTheFocus) {
    Converse([&] {
        driver.Click("edtPassword");
        // Without the timer the hook stays, as it does for a moment after every change of window.
        driver.Get<TTimer>("tmrHook").SetEnabled(false);
        TForm other;
        other.SetName("frmOther");
        other.SetBounds(0, 0, 200, 80);
        TEdit& edit = other.Add<TEdit>("edtOther");
        edit.SetBounds(10, 10, 150, 22);
        other.Show();
        driver.Click(edit);
        driver.Type("Ab.>");
        EXPECT_EQ(edit.Text(), "Ab.>");
        EXPECT_EQ(TextOf("edtPassword"), "");

        driver.Click("edtPassword");
        driver.Type("x");
        EXPECT_EQ(TextOf("edtPassword"), "*");
    });
}

TEST_F(Submit, QuietWrongCheckCodeIsSelectedForTheNextTry) {
    Set("NoPopCheckCodeError", "1");
    const TLoginReturn returned = Converse([&] {
        FillIn("4444");
        driver.Click("btnLogin");
        const auto& security = driver.Get<TEdit>("edtSecurity");
        EXPECT_TRUE(security.Focused());
        EXPECT_EQ(security.Text(), "4444");
        EXPECT_EQ(security.SelLength(), 4);
        driver.Type(ShownCheckCode());
        driver.Click("btnLogin");
        driver.WaitForReturn();
    });
    EXPECT_EQ(returned, lrLoggedIn);
    EXPECT_THAT(user.Boxes(), IsEmpty());
}

TEST_F(Submit, SmsCodeIsRequestedAndSentWithTheLogin) {
    OfferSecTypes(R"(<Item code="2" text="通讯密码" minLength="6"/><Item code="7" text="短信验证码" maxLength="6"/>)");
    const TLoginReturn returned = Converse([&] {
        const auto& sms = driver.Get<TBitBtn>("btnSMS");
        EXPECT_EQ(sms.Caption(), "短信密码");
        driver.Click("btnSMS");
        EXPECT_EQ(TextOf("cbSecType"), "短信验证码");
        EXPECT_EQ(sms.Caption(), "获取密码");
        driver.Click("btnSMS");
        driver.TypeInto("edtAccount", kAccountNo);
        driver.Click("btnSMS");
        driver.TypeInto("edtPassword", kPassword);
        driver.Click("btnSMS");
        EXPECT_THAT(Seen("call"), Contains("GetSmsPsw"));
        EXPECT_TRUE(driver.Get<TEdit>("edtSecurity").Focused());
        driver.Click("btnLogin");
        driver.Type("135790");
        EXPECT_EQ(TextOf("edtSecurity"), "******");
        driver.Click("btnLogin");
        driver.WaitForReturn();
    });
    EXPECT_EQ(returned, lrLoggedIn);
    EXPECT_THAT(user.Boxes(), ElementsAre("请输入账号！", "请输入交易密码！", "请输入短信验证码！"));
    EXPECT_EQ(broker.Last(reqTradeLogin)["mob_ck_code"], "135790");
}

TEST_F(Submit, NewTokenTabSendsTheChallengeThatItFetched) {
    WriteFileBytes(host::ParamFolder() + "GUI.xml",
                   R"(<root><item Name="frmloginbase"><Control Name="tbcSec"><p K="3" N="Visible" V="1"/></Control>
                      </item></root>)");
    OfferSecTypes(R"(<Item code="3" text="动态口令"/>)");
    broker.FindAccount(kAccountNo)->Password = "";  // the new token takes the place of the password
    broker.Answers(reqTokenAuth, {{"errno", "0"}, {"challengecode", "8842"}});
    const TLoginReturn returned = Converse([&] {
        auto& tabs = driver.Get("tbcSec");
        driver.Click(tabs, {20, tabs.ClientHeight() / 2});
        EXPECT_TRUE(driver.Get("edtPassword").Visible());
        EXPECT_FALSE(driver.Get("pnlGetCode").Visible());
        driver.Click(tabs, {tabs.ClientWidth() / 2 - 40, tabs.ClientHeight() / 2});
        EXPECT_FALSE(driver.Get("edtPassword").Visible());
        EXPECT_TRUE(driver.Get("ImageFT").Visible());

        driver.TypeInto("edtAccount", kAccountNo);
        driver.Click("bitBtnGetCode");
        EXPECT_EQ(broker.Last(reqTokenAuth)["logintype"], "1");
        driver.TypeInto("edtSecurity", "123456");
        driver.Click("btnLogin");
        driver.WaitForReturn();
    });
    EXPECT_EQ(returned, lrLoggedIn) << transcript.Text().CStr();
    const host::TSentRequest check = broker.Last(reqTokenAuth);
    EXPECT_EQ(check["logintype"], "2");
    EXPECT_EQ(check["challengecode"], "8842");
    EXPECT_EQ(check["rsakey"], "123456");
}

struct TBindingCase {
    const char* AccountType;
    const char* AccountTypeCode;
    const char* Typed;
    const char* RecordedFor;  // a fund account's entry, of the example's fund account
    bool ChecksAccount;
    bool LogsIn;
};

class FileCertificate : public Submit, public testing::WithParamInterface<TBindingCase> {};

// The account is checked only for a certificate that is on record for its fund account alone, and never for a fund
// account itself; without a certificate the login serves the certificate manager only.
INSTANTIATE_TEST_SUITE_P(Submit, FileCertificate,
                         testing::Values(TBindingCase{"资金账号", "ZJ", kAccountNo, kAccountNo, false, true},
                                         TBindingCase{"客户号", "KH", "80001234", "another", true, true},
                                         TBindingCase{"资金账号", "ZJ", kAccountNo, "another", false, false}));

TEST_P(FileCertificate, IsFoundForTheTypedOrTheFundAccount) {
    OfferSecTypes(R"(<Item code="4" text="文件证书" minLength="6"/>)");
    const String certFile = CertificateFiles();
    host::OverrideList("CertAccounts",
                       Format(R"(<Item type="ZJ" account="%s" fundAccount="%s" certFile="%s" kind="0"/>)",
                              GetParam().RecordedFor, kAccountNo, certFile.CStr()));
    const TCertInfo& certificate = CertificateOfTheLogin();
    const TLoginReturn returned = Converse([&] {
        driver.Choose("cbAccountType", GetParam().AccountType);
        driver.TypeInto("edtAccount", GetParam().Typed);
        driver.TypeInto("edtPassword", kPassword);
        driver.TypeInto("edtSecurity", "cert-pw");
        driver.Click("btnLogin");
        if (GetParam().LogsIn) driver.WaitForReturn();
    });
    EXPECT_EQ(returned, GetParam().LogsIn ? lrLoggedIn : lrFailed) << transcript.Text().CStr();
    EXPECT_EQ(static_cast<bool>(broker.Last(reqPreLogin)), GetParam().ChecksAccount);
    EXPECT_EQ(transcript.Events("call", "DoCertMng").empty(), GetParam().LogsIn);
    if (!GetParam().LogsIn) return;
    EXPECT_THAT((TStringArray{certificate.CAName, certificate.CertFile, certificate.KeyFile, certificate.KeyPassword}),
                ElementsAre("qnca", certFile, ChangeFileExt(certFile, ".key"), "cert-pw"));
    const auto typedOnRecord =
        host::NewAccountParam()->GetCertAccountList()->Find(GetParam().AccountTypeCode, GetParam().Typed, "0");
    ASSERT_TRUE(typedOnRecord);
    EXPECT_EQ(typedOnRecord->GetCertFile(), certFile);
}

struct TExpiryCase {
    TSecType Type;
    int Days;
    int KeyState;  // 0 for a key that has been used before
    TStringArray Boxes;
    bool Extends = false;  // the question is answered with yes
};

class CertificateExpiry : public Submit, public testing::WithParamInterface<TExpiryCase> {};

INSTANTIATE_TEST_SUITE_P(
    Submit, CertificateExpiry,
    testing::Values(TExpiryCase{stFileCert, 90, 0, {"您的证书还有90天即将过期\r\n您是否现在进行证书延期？"}, true},
                    TExpiryCase{stFileCert, 91, 0, {}}, TExpiryCase{stFileCert, -1, 0, {}},
                    TExpiryCase{stMobileCert, 0, 0, {"您的证书将在0天后到期，请及时办理延期。"}},
                    TExpiryCase{stMobileCert, 91, 1, {"这是您首次使用该USB Key登录，请及时修改初始密码。"}}));

TEST_P(CertificateExpiry, IsHintedWithinItsDays) {
    if (GetParam().Type == stFileCert) {
        OfferSecTypes(R"(<Item code="4" text="文件证书"/>)");
        host::OverrideList(
            "CertAccounts",
            Format(R"(<Item type="ZJ" account="%s" certFile="%s" kind="0"/>)", kAccountNo, CertificateFiles().CStr()));
    } else {
        OfferSecTypes(R"(<Item code="5" text="移动证书"/>)");
        host::Certificates().UsbKey = {{"", "key-1", "张三"}};
    }
    host::Certificates().SslValidDays = GetParam().Days;
    host::Certificates().KeyState = GetParam().KeyState;
    const TLoginReturn returned = Converse([&] {
        FillIn("cert-pw");
        driver.Click("btnLogin");
        driver.WaitForReturn();
    });
    EXPECT_EQ(returned, lrLoggedIn) << transcript.Text().CStr();
    EXPECT_EQ(user.Boxes(), GetParam().Boxes);
    EXPECT_EQ(transcript.Events("call", "DoCertMng").size(), GetParam().Extends ? 1u : 0u);
}

TEST_F(Submit, UsbKeyHintHasTheWordingOfTheCell) {
    Set("UsbKeyFirstLoginHint", "请修改USB Key密码");
    OfferSecTypes(R"(<Item code="5" text="移动证书"/>)");
    host::Certificates().UsbKey = {{"", "key-1", "张三"}};
    host::Certificates().KeyState = 1;
    Converse([&] { LogIn("cert-pw"); });
    EXPECT_THAT(user.Boxes(), ElementsAre("请修改USB Key密码"));
}

class RiskDisclosure : public Submit {
protected:
    RiskDisclosure() {
        Set("ZCZLogicType", "P1");
        broker.Answers(reqRiskAgreementQuery).Record({{"agree_model_no", "M7"}, {"arch_agree_type", "A2"}});
        broker.Answers(reqRiskNoticeQuery)
            .Record({{"notice_content", "first\r\nline"}})
            .Record({{"notice_content", "x"}});
        broker.Answers(reqTradeLogin).Record({{"id_kind", ""}});  // so that the client's details are fetched
        broker.Answers(reqClientInfoQuery).Record({{"branch_no", "8"}, {"ca_id", "C9"}});
    }

    TLoginReturn LogInWithTheCheck() {
        return Converse([&] {
            host::Inspect(host::Accounts()->GetCurrentAccount()).Set("RiskDisclosureCheck", "1");
            LogIn(ShownCheckCode());
        });
    }
};

TEST_F(RiskDisclosure, ConfirmationIsRecordedAndSignedForTheAccount) {
    String page;
    user.OnBox = [&](const host::TDialog& dialog) {
        EXPECT_EQ(dialog.Caption, "场内业务风险揭示书更新事项");
        page = ReadFileBytes(dialog.Page).value_or("");
    };
    EXPECT_EQ(LogInWithTheCheck(), lrLoggedIn);
    EXPECT_EQ(page, "first<br>line<br>x<br>") << transcript.Text().CStr();
    const auto account = host::Accounts()->GetCurrentAccount();
    EXPECT_EQ(account->GetLoginValues()->GetValue("ca_id"), "C9");
    EXPECT_EQ(account->GetLoginValues()->GetValue("op_branch_no"), "8");

    const host::TSentRequest record = broker.Last(reqRiskDisclosureRecord);
    EXPECT_EQ(record.Account, account);
    EXPECT_THAT(
        (TStringArray{record["prod_code"], record["state_content"], record["client_name"], record["confirm_type"]}),
        ElementsAre("P1", "确认阅读", "张三", "3"));
    const host::TSentRequest sign = broker.Last(reqAgreementSign);
    EXPECT_EQ(sign.Account, account);
    EXPECT_THAT((TStringArray{sign["agree_model_no"], sign["cert_sign"], sign["arch_agree_type"], sign["remark"]}),
                ElementsAre("M7", "确认阅读", "A2", "Xczd_PC"));
    EXPECT_FALSE(user.Saw("留痕失败"));
}

TEST_F(RiskDisclosure, DeclinedPageRecordsNothing) {
    user.Declines("风险揭示书");
    EXPECT_EQ(LogInWithTheCheck(), lrLoggedIn);
    EXPECT_FALSE(broker.Last(reqRiskDisclosureRecord));
    EXPECT_FALSE(broker.Last(reqAgreementSign));
}

TEST_F(Submit, ModelessMarketDataIsReportedUnlessTheUserHasLeft) {
    Set("ShowUserType", "1");
    SetOnly(kStockCellId, "LoginShowHQInitInfo", "1");
    Set("OnlyHQNeedCheckAccount", "1");
    host::OverrideList("UserType", R"(<Item code="HQ" value="2"/>)");
    ASSERT_EQ(Export(api::Login)(kTraderAndMarket, &result), lrModeless);
    window = &driver.WaitForForm("frmLoginBase");
    const auto& infos = host::Container().LoginInfos;
    driver.Type("77");
    driver.Click("btnHQ");
    EXPECT_THAT(infos, IsEmpty());

    Set("OnlyHQNeedCheckAccount", "0");
    driver.Click("btnHQ");
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(TLoginInfoKind{infos[0].InfoKind}, likMarketOnly);
    EXPECT_EQ(FieldText(infos[0].Account), "77");
    EXPECT_EQ(int{infos[0].UserType}, 2);
    driver.Click("btnExit");
    driver.Click("btnHQ");
    EXPECT_EQ(infos.size(), 2u);
}

}  // namespace
