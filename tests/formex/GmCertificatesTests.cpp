// National-cryptography certificates and PINs in the extended window, against the host's two libraries of the scheme:
// every answer of the PIN check, the range of the accounts, the remembered PIN, the PIN reset and the buttons.
#include "host/libs/uGmScript.h"
#include "runtime/base/uFiles.h"
#include "tests/formex/uExWindowTest.h"

namespace {

constexpr char kPin[] = "246813";
constexpr char kDefaultPin[] = "135790";  // the example's "GmDefaultPin"
// The account whose broker password is what the library's PIN reset answers.
constexpr char kResetAccount[] = "10005678";
constexpr int kResetPassword = 246810;

class GmWindow : public ExWindowTest {
protected:
    explicit GmWindow(bool installed = true) : ExWindowTest("gm") {
        if (!installed) return;
        for (const char* library : {kGmCertLibrary, kGmConfigLibrary}) {
            WriteFileBytes(host::AppFolder() + library, *ReadFileBytes(host::AppFolder() + "plugins\\" + library));
        }
    }

    // Types the account and the password; leaving the account edit lets the layout follow the account.
    void TypeAccount(const String& account = kAccountNo, const String& password = kPassword) {
        driver.TypeInto("edtAccount", account);
        driver.TypeInto("edtPassword", password);
    }

    void LogInWithPin(const String& pin = kPin) {
        TypeAccount();
        ASSERT_TRUE(driver.Get("edtPin").Visible()) << transcript.Text().CStr();
        driver.TypeInto("edtPin", pin);
        driver.TypeInto("edtSecurity", ShownCheckCode());
        driver.Click("btnLogin");
    }

    // After a refused login the window stays; the user leaves it.
    void WaitForRefusalAndLeave() {
        driver.WaitFor("the refused login", [&] { return Calls("GmCheck").size() == 1; });
        mode = EncryptionMode(Login().FAccount);
        driver.Click("btnExit");
        driver.WaitForReturn();
    }

    static String EncryptionMode(const Intf<IAccount>& account) {
        return account->GetLoginValues()->GetValue("encryption_mode");
    }
    std::vector<host::TEvent> Calls(const String& exportName) const { return transcript.Events("call", exportName); }

    host::TGmScript& gm = host::GmScript();
    String mode;
};

// What the window does with each answer of GmCheck, after a certificate status that put the account in the range.
// The user declines the questions that have a text, and agrees to the one without.
struct TGmCheckCase {
    int Answer;
    bool LogsIn;
    const char* Box;   // the box that the answer shows, empty for none
    const char* Mode;  // "encryption_mode"
    int CertOp;        // the operation of a GmCert call that follows, 0 for none
    bool StoresPin;    // GmSetPin stores the PIN: without the remember box, the default one
};

class GmCheckAnswers : public GmWindow, public testing::WithParamInterface<TGmCheckCase> {};

TEST_P(GmCheckAnswers, DecideTheLogin) {
    const TGmCheckCase& c = GetParam();
    gm.Answer("GmCheck", 0, c.Answer);
    if (!String(c.Box).IsEmpty()) user.Declines(c.Box);
    const TLoginReturn returned = Converse([&] {
        LogInWithPin();
        if (c.LogsIn) {
            driver.WaitForReturn();
        } else {
            WaitForRefusalAndLeave();
        }
    });
    ASSERT_EQ(returned, c.LogsIn ? lrLoggedIn : lrFailed) << transcript.Text().CStr();
    if (c.LogsIn) mode = EncryptionMode(host::Accounts()->GetCurrentAccount());
    EXPECT_EQ(mode, c.Mode);
    if (!String(c.Box).IsEmpty()) {
        EXPECT_TRUE(user.Saw(c.Box)) << transcript.Text().CStr();
    }
    EXPECT_EQ(broker.All(reqTradeLogin).size(), c.LogsIn ? 1u : 0u);

    const auto certCalls = Calls("GmCert");
    EXPECT_EQ(certCalls.size(), c.CertOp ? 1u : 0u);
    if (c.CertOp && !certCalls.empty()) {
        EXPECT_EQ(certCalls[0].Fields["op"], IntToStr(c.CertOp));
    }
    EXPECT_EQ(gm.StoredPin, String(c.StoresPin ? kDefaultPin : ""));
    const host::TEvent check = Calls("GmCheck").at(0);
    EXPECT_EQ(check.Fields["account"], kAccountNo);
    EXPECT_EQ(check.Fields["idType"], "1");
    EXPECT_EQ(check.Fields["exchange"], "0");
    EXPECT_EQ(check.Fields["kind"], "1");
    EXPECT_EQ(gm.LastPassword, kPassword);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GmCheckAnswers,
    testing::Values(TGmCheckCase{1, true, "", "GM", 0, true}, TGmCheckCase{5, true, "", "none", 0, false},
                    TGmCheckCase{2, false, "请申请安全证书后再登录交易", "GM", 0, false},
                    TGmCheckCase{4, false, "该账户安全证书已过期", "GM", 0, false},
                    TGmCheckCase{7, false, "是否前往重置PIN码", "GM", 0, false},
                    TGmCheckCase{6, false, "PIN码错误", "GM", 0, false},
                    TGmCheckCase{9, false, "PIN码长度小于6,不满足安全要求", "GM", 0, false},
                    TGmCheckCase{8, true, "是否前往续期", "GM", 0, true},
                    // Without a text of its own the question leads to the certificate management when agreed to.
                    TGmCheckCase{3, false, "", "GM", 3, false}, TGmCheckCase{42, false, "", "GM", 3, false}),
    [](const auto& info) { return "Answer" + std::to_string(info.param.Answer); });

TEST_F(GmWindow, AnAccountWithoutCertificateIsOfferedOneAndLogsInWithIt) {
    gm.Answer("GmCertStatus", 1, 2);  // no certificate yet: the PIN row stays hidden
    gm.Answer("GmCheck", 0, 2);
    const TLoginReturn returned = Converse([&] {
        TypeAccount();
        EXPECT_FALSE(driver.Get("edtPin").Visible());
        driver.TypeInto("edtSecurity", ShownCheckCode());
        driver.Click("btnLogin");
        driver.WaitForReturn();
    });
    ASSERT_EQ(returned, lrLoggedIn) << transcript.Text().CStr();
    EXPECT_TRUE(user.Saw("请申请安全证书后再登录交易"));
    ASSERT_EQ(Calls("GmCertStatus").size(), 2u);
    EXPECT_EQ(Calls("GmCertStatus")[1].Fields["op"], "2");
    ASSERT_EQ(Calls("GmCert").size(), 1u);
    EXPECT_EQ(Calls("GmCert")[0].Fields["op"], "1");
    EXPECT_EQ(Calls("GmCert")[0].Fields["serverId"], "1");
    EXPECT_EQ(Calls("GmCert")[0].Fields["secuFlag"], "QL");
    EXPECT_EQ(EncryptionMode(host::Accounts()->GetCurrentAccount()), "GM");
}

// The reset PIN is the new password: the login sends it, and its input check leaves the scheme out once.
TEST_F(GmWindow, PinResetByTheButtonLogsInWithTheNewPassword) {
    gm.Answer("GmCert", 2, kResetPassword);
    const TLoginReturn returned = Converse([&] {
        TypeAccount(kResetAccount, "Forgotten.1");
        driver.TypeInto("edtSecurity", ShownCheckCode());
        driver.Click("btnResetPIN");
        driver.WaitForReturn();
    });
    ASSERT_EQ(returned, lrLoggedIn) << transcript.Text().CStr();
    EXPECT_EQ(broker.Last(reqTradeLogin).Decrypted("password"), IntToStr(kResetPassword));
    EXPECT_TRUE(Calls("GmCheck").empty());
    EXPECT_EQ(param.LoggedAccount, kResetAccount);
}

TEST_F(GmWindow, PinResetAfterTooManyWrongPinsLogsInWithTheNewPassword) {
    gm.Answer("GmCheck", 0, 7);
    gm.Answer("GmCert", 222, kResetPassword);
    const TLoginReturn returned = Converse([&] {
        TypeAccount(kResetAccount, "Forgotten.1");
        driver.TypeInto("edtPin", kPin);
        driver.TypeInto("edtSecurity", ShownCheckCode());
        driver.Click("btnLogin");
        driver.WaitForReturn();
    });
    ASSERT_EQ(returned, lrLoggedIn) << transcript.Text().CStr();
    EXPECT_TRUE(user.Saw("是否前往重置PIN码"));
    EXPECT_EQ(broker.Last(reqTradeLogin).Decrypted("password"), IntToStr(kResetPassword));
    EXPECT_EQ(EncryptionMode(host::Accounts()->GetCurrentAccount()), "GM");
}

TEST_F(GmWindow, ThirdWrongPinEndsTheWindow) {
    gm.Answer("GmCheck", 0, 6);
    const TLoginReturn returned = Converse([&] {
        TypeAccount();
        for (size_t attempt = 1; attempt <= 3; ++attempt) {
            driver.TypeInto("edtPin", kPin);
            driver.Click("edtSecurity");
            for (int i = 0; i < 4; ++i) driver.Press(VK_BACK);  // the code of the attempt before
            driver.Type(ShownCheckCode());
            driver.Click("btnLogin");
            if (attempt < 3) driver.WaitFor("the next attempt", [&] { return Calls("GmCheck").size() == attempt; });
        }
        driver.WaitForReturn();
    });
    EXPECT_EQ(returned, lrFailed);
    EXPECT_TRUE(user.Saw("您已尝试登录[3]次，请仔细确认您的PIN码。本次登录会话自动结束"));
    EXPECT_TRUE(broker.All(reqTradeLogin).empty());
}

TEST_F(GmWindow, ButtonsAreEnabledAgainAfterAnError) {
    const TLoginReturn returned = Converse([&] {
        TypeAccount();
        Set("UseDefaultPin", "yes");  // no number: the library cannot be called
        driver.Click("btnGmCertMng");
        driver.WaitFor("the warning", [&] { return user.Saw("证书操作完成"); });
        for (const char* button : {"btnGmCertMng", "btnLogin", "btnExit", "btnResetPIN"}) {
            EXPECT_TRUE(driver.Get(button).Enabled()) << button;
        }
        driver.Click("btnExit");
        driver.WaitForReturn();
    });
    EXPECT_EQ(returned, lrFailed);
    EXPECT_TRUE(Calls("GmCert").empty());
}

TEST_F(GmWindow, RememberedPinIsShownAndOnlyDigitsAreTypedScreenshot) {
    gm.StoredPin = "42";
    Converse([&] {
        TypeAccount();
        EXPECT_EQ(TextOf("edtPin"), "000042");
        EXPECT_TRUE(driver.Get<TCheckBox>("chkRemeberPin").Checked());
        EXPECT_EQ(driver.Get<TEdit>("edtPin").TabOrder(), 14);
        driver.Click("edtPin");  // a remembered PIN is edited only once the box is unticked
        EXPECT_TRUE(user.Saw("需要取消\"记住PIN码\"才可编辑"));
        driver.Click("chkRemeberPin");
        EXPECT_EQ(driver.Get<TEdit>("edtPin").TabOrder(), 8);
        driver.Get<TEdit>("edtPin").Clear();
        driver.TypeInto("edtPin", "1a2b3");
        EXPECT_EQ(TextOf("edtPin"), "123");
        driver.Screenshot(*window.Get(), "extended-pin");
        driver.Click("btnExit");
        driver.WaitForReturn();
    });
}

// The range comes from the configuration library when it has one, else from the keys.
struct TRangeCase {
    const char* Begin;
    const char* End;
    bool Configured;
    const char* ConfiguredBegin;
    const char* ConfiguredEnd;
    bool InRange;  // for the account ending in 34
};

class GmRange : public GmWindow, public testing::WithParamInterface<TRangeCase> {};

TEST_P(GmRange, DecidesTheLayoutAndTheCheck) {
    const TRangeCase& c = GetParam();
    Set("AccountBegin", c.Begin);
    Set("AccountEnd", c.End);
    gm.RangeKnown = c.Configured;
    gm.RangeBegin = c.ConfiguredBegin;
    gm.RangeEnd = c.ConfiguredEnd;
    const TLoginReturn returned = Converse([&] {
        TypeAccount();
        EXPECT_EQ(driver.Get("edtPin").Visible(), c.InRange);
        driver.TypeInto("edtSecurity", ShownCheckCode());
        driver.Click("btnLogin");
        driver.WaitForReturn();
    });
    ASSERT_EQ(returned, lrLoggedIn) << transcript.Text().CStr();
    ASSERT_EQ(Calls("GmCheck").size(), 1u);
    EXPECT_EQ(Calls("GmCheck")[0].Fields["op"], c.InRange ? "0" : "-999");
    EXPECT_EQ(EncryptionMode(host::Accounts()->GetCurrentAccount()), c.InRange ? "GM" : "none");
}

INSTANTIATE_TEST_SUITE_P(Table, GmRange,
                         testing::Values(TRangeCase{"10", "19", false, "", "", false},
                                         TRangeCase{"30", "39", false, "", "", true},
                                         // An empty end bound of the library is 99.
                                         TRangeCase{"10", "19", true, "30", "", true}));

TEST_F(GmWindow, CallerAccountThatEndsInLettersFailsTheSetUp) {
    param.Account = "100012ab";
    EXPECT_EQ(Export(api::LoginWithParam)(kTraderOnly, &param, &result), lrFailed);
    EXPECT_EQ(host::Accounts()->GetCount(), 0);
}

class GmWithoutLibraries : public GmWindow {
protected:
    GmWithoutLibraries() : GmWindow(false) {}
};

TEST_F(GmWithoutLibraries, LeaveTheSchemeOut) {
    const TLoginReturn returned = Converse([&] {
        TypeAccount();
        driver.TypeInto("edtSecurity", ShownCheckCode());
        driver.Click("btnLogin");
        driver.WaitForReturn();
    });
    ASSERT_EQ(returned, lrLoggedIn) << transcript.Text().CStr();
    EXPECT_EQ(EncryptionMode(host::Accounts()->GetCurrentAccount()), "none");
}

}  // namespace
