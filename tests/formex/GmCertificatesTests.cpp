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

    // After a refused login the window stays; the user leaves it.
    void WaitForRefusalAndLeave() {
        driver.WaitFor("the refused login", [&] { return Calls("GmCheck").size() == 1; });
        ASSERT_TRUE(window) << "the login went on: " << transcript.Text().CStr();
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

// The questions of the failure branch.
constexpr char kApply[] = "请申请安全证书后再登录交易";
constexpr char kExpired[] = "该账户安全证书已过期";
constexpr char kGoReset[] = "是否前往重置PIN码";
constexpr char kRenew[] = "是否前往续期";

// What the window does with each answer of GmCheck, in each state that decides it: the PIN variant or the other one,
// whether leaving the account edit found a certificate (a status neither 2 nor 5), the user's answer to the question,
// and what GmCert answers to the request that follows it.
struct TGmCheckCase {
    int Answer = 1;
    bool PinVariant = true;       // "QY_GM" 1
    bool Company = false;         // "QY_CP" 1, with other operations, and the remember box hidden
    bool Typed = true;            // the status on leaving the account edit found a certificate, so the PIN row shows
    const char* Remembered = "";  // the PIN that GmGetPin answers, else the user types one
    int Status = 0;       // of the input check, asked in the PIN variant when none was found; -1 and 5 skip GmCheck
    bool Agrees = false;  // to the question
    int CertAnswer = 1;   // of GmCert
    bool LogsIn = false;
    const char* Box = "";     // the box that the answer shows, empty for none
    const char* Mode = "GM";  // "encryption_mode"
    const char* CertOp = "";  // of the one GmCert call that follows, empty for none
    const char* Stores = "";  // the PIN that GmSetPin stores: without the remember box ticked, the default one
};

class GmCheckAnswers : public GmWindow, public testing::WithParamInterface<TGmCheckCase> {};

TEST_P(GmCheckAnswers, DecideTheLogin) {
    const TGmCheckCase& c = GetParam();
    const bool checks = c.Status != -1 && c.Status != 5;
    if (!c.PinVariant) Set("QY_GM", "0");
    if (c.Company) Set("QY_CP", "1");
    gm.StoredPin = c.Remembered;
    if (!c.Typed) gm.Answer("GmCertStatus", 1, 2);
    gm.Answer("GmCertStatus", 2, c.Status);
    gm.Answer("GmCheck", 0, c.Answer);
    for (const int op : {1, 11, 222, 2222}) gm.Answer("GmCert", op, c.CertAnswer);
    if (!c.Agrees && !String(c.Box).IsEmpty()) user.Declines(c.Box);
    const TLoginReturn returned = Converse([&] {
        TypeAccount();
        EXPECT_EQ(driver.Get("edtPin").Visible(), c.Typed);
        if (c.Typed && String(c.Remembered).IsEmpty()) driver.TypeInto("edtPin", kPin);
        driver.TypeInto("edtSecurity", ShownCheckCode());
        driver.Click("btnLogin");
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
    ASSERT_EQ(certCalls.size(), String(c.CertOp).IsEmpty() ? 0u : 1u) << transcript.Text().CStr();
    if (!certCalls.empty()) {
        EXPECT_EQ(certCalls[0].Fields["op"], c.CertOp);
    }
    EXPECT_EQ(gm.StoredPin, String(*c.Stores ? c.Stores : c.Remembered));
    ASSERT_EQ(Calls("GmCheck").size(), checks ? 1u : 0u);
    if (!checks) return;
    const host::TEvent check = Calls("GmCheck").at(0);
    EXPECT_EQ(check.Fields["op"], "0");
    EXPECT_EQ(check.Fields["account"], kAccountNo);
    EXPECT_EQ(check.Fields["idType"], "1");
    EXPECT_EQ(check.Fields["exchange"], "0");
    EXPECT_EQ(check.Fields["kind"], "1");
    EXPECT_EQ(gm.LastPassword, kPassword);
}

// A reset that gives a password is PinResetAfterTooManyWrongPinsLogsInWithTheNewPassword below.
INSTANTIATE_TEST_SUITE_P(
    Table, GmCheckAnswers,
    testing::Values(
        // The PIN is asked for: the PIN step stores the remembered PIN, else the default one, and only in the PIN
        // variant. "QY_CP" hides the remember box, which leaves it unticked.
        TGmCheckCase{.Answer = 1, .LogsIn = true, .Stores = kDefaultPin},
        TGmCheckCase{.Answer = 1, .Remembered = "42", .LogsIn = true, .Stores = "000042"},
        TGmCheckCase{.Answer = 1, .Company = true, .Remembered = "42", .LogsIn = true, .Stores = kDefaultPin},
        TGmCheckCase{.Answer = 1, .PinVariant = false, .LogsIn = true},
        TGmCheckCase{.Answer = 5, .LogsIn = true, .Mode = "none"},
        // Where leaving the account edit found no certificate, only 2 offers to apply for one.
        TGmCheckCase{.Answer = 2, .Typed = false, .Agrees = true, .LogsIn = true, .Box = kApply, .CertOp = "1"},
        TGmCheckCase{.Answer = 2, .Typed = false, .Agrees = true, .CertAnswer = 0, .Box = kApply, .CertOp = "1"},
        TGmCheckCase{.Answer = 2, .Typed = false, .Box = kApply},  // declined
        TGmCheckCase{.Answer = 4, .Typed = false},                 // refused without a box
        // The status of the input check leaves the scheme out.
        TGmCheckCase{.Typed = false, .Status = -1, .LogsIn = true, .Mode = "none"},
        TGmCheckCase{.Typed = false, .Status = 5, .LogsIn = true, .Mode = "none"},
        // An expired certificate is renewed.
        TGmCheckCase{.Answer = 4, .Box = kExpired},
        TGmCheckCase{.Answer = 4, .Agrees = true, .LogsIn = true, .Box = kExpired, .CertOp = "1"},
        TGmCheckCase{.Answer = 4, .Company = true, .Agrees = true, .LogsIn = true, .Box = kExpired, .CertOp = "11"},
        TGmCheckCase{.Answer = 4, .Agrees = true, .CertAnswer = 0, .Box = kExpired, .Mode = "none", .CertOp = "1"},
        // Too many wrong PINs: a reset that gives no password fails.
        TGmCheckCase{.Answer = 7, .Box = kGoReset},
        TGmCheckCase{.Answer = 7, .Agrees = true, .Box = kGoReset, .CertOp = "222"},
        TGmCheckCase{.Answer = 7, .Company = true, .Agrees = true, .Box = kGoReset, .CertOp = "2222"},
        // Every other case of the failure branch leads to the certificate management when agreed to: its operation
        // is 3 in the PIN variant and 0 in the other, where 4 and 7 are such cases too.
        TGmCheckCase{.Answer = 2, .Box = kApply},
        TGmCheckCase{.Answer = 2, .Agrees = true, .Box = kApply, .CertOp = "3"},
        TGmCheckCase{.Answer = 2, .Company = true, .Agrees = true, .Box = kApply, .CertOp = "33"},
        TGmCheckCase{.Answer = 3, .Agrees = true, .CertOp = "3"},
        TGmCheckCase{.Answer = 42, .Agrees = true, .CertOp = "3"},
        TGmCheckCase{.Answer = 4, .PinVariant = false, .Agrees = true, .Box = kExpired, .CertOp = "0"},
        TGmCheckCase{.Answer = 7, .PinVariant = false, .Agrees = true, .Box = kGoReset, .CertOp = "0"},
        TGmCheckCase{.Answer = 6, .Box = "PIN码错误"},
        TGmCheckCase{.Answer = 9, .Box = "PIN码长度小于6,不满足安全要求"},
        // A certificate near its expiry: renewing it is the management; not renewing it logs in.
        TGmCheckCase{.Answer = 8, .LogsIn = true, .Box = kRenew, .Stores = kDefaultPin},
        TGmCheckCase{.Answer = 8, .PinVariant = false, .LogsIn = true, .Box = kRenew},
        TGmCheckCase{.Answer = 8, .Agrees = true, .Box = kRenew, .CertOp = "3"}),
    [](const auto& info) { return "Row" + std::to_string(info.index) + "Answer" + std::to_string(info.param.Answer); });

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

// Exactly one input check after a reset leaves the scheme out: here the broker refuses the reset password, and the
// next attempt is checked by the library again.
TEST_F(GmWindow, PinResetSkipsTheSchemeForOneInputCheckOnly) {
    Set("IsClearPassword", "1");
    gm.Answer("GmCert", 2, kResetPassword);  // not the password of the example's account
    const TLoginReturn returned = Converse([&] {
        TypeAccount(kAccountNo, "Forgotten.1");
        driver.TypeInto("edtSecurity", ShownCheckCode());
        driver.Click("btnResetPIN");
        driver.WaitFor("the refused login", [&] { return broker.All(reqTradeLogin).size() == 1; });
        EXPECT_TRUE(Calls("GmCheck").empty());
        driver.TypeInto("edtPassword", kPassword);
        driver.TypeInto("edtPin", kPin);
        driver.TypeInto("edtSecurity", ShownCheckCode());  // a failure draws a new code, in an empty field
        driver.Click("btnLogin");
        driver.WaitForReturn();
    });
    ASSERT_EQ(returned, lrLoggedIn) << transcript.Text().CStr();
    EXPECT_EQ(broker.All(reqTradeLogin).at(0).Decrypted("password"), IntToStr(kResetPassword));
    EXPECT_EQ(Calls("GmCheck").size(), 1u);
    EXPECT_EQ(EncryptionMode(host::Accounts()->GetCurrentAccount()), "GM");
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
        driver.Press(VK_DOWN);  // as in the hall's security edit, the arrows move through the inputs
        EXPECT_FALSE(driver.Get<TEdit>("edtPin").Focused());
        driver.Click("btnExit");
        driver.WaitForReturn();
    });
}

// Without PINs the scheme shows its certificate management, its help button and its warning beside the password.
TEST_F(GmWindow, CertificateVariantShowsItsHelpScreenshot) {
    Set("QY_GM", "0");
    Converse([&] {
        TypeAccount();
        EXPECT_TRUE(driver.Get("BitWhyGM").Visible());
        EXPECT_TRUE(driver.Get("btnGmCertMng").Visible());
        driver.Screenshot(*window.Get(), "extended-gm");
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
