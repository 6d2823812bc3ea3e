// The two firm editions of the standard window, each in its example: the WB one, which is only laid out otherwise, and
// the ZR one with its trial login.
#include "forms/ufrmLoginZR.h"
#include "host/libs/uBroker.h"
#include "tests/forms/uStandardWindowTest.h"

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

namespace {

// Of the zr example.
constexpr char kTrialAccount[] = "E0001234";
constexpr char kTrialPassword[] = "Trial.123";
constexpr char kTrialAccountType[] = "试用账号";
constexpr int kGuestUserType = 3;

class ZREdition : public StandardWindowTest {
protected:
    ZREdition() : StandardWindowTest("zr", "frmLoginZR") {}

    // The guest check code in its memory form, which changes with every new code.
    String GuestCheckCipher() const {
        struct TPeek : TfrmLoginZR {
            static auto Member() { return &TPeek::FGuestCheckCode; }
        };
        return (static_cast<TfrmLoginZR*>(window.Get())->*TPeek::Member()).Cipher();
    }

    void FillInTrial(const String& account, const String& password = kTrialPassword) {
        driver.Choose("cbAccountType", kTrialAccountType);
        driver.TypeInto("edtAccount", account);
        driver.TypeInto("edtPassword", password);
        driver.TypeInto("edtSecurity", ShownCheckCode());
    }

    bool TrialUserWasChecked() const { return transcript.Events("call", "CheckTrialUser").size() > 0; }

    void Send(TLoginProgressCmd command, const String& body = {}) {
        const String payload = RecordBytes(TLoginProgressHeader{command, 0}) + body;
        window->Perform(RegisterWindowMessageW(kLoginProgressMessageName), payload.Length(),
                        reinterpret_cast<LPARAM>(payload.CStr()));
    }
};

class WBEdition : public StandardWindowTest {
protected:
    WBEdition() : StandardWindowTest("wb", "frmLoginWB") {}
};

TEST_F(ZREdition, LogsInAsTheStandardWindowDoesWithTheUserTypeOfItsOwnButton) {
    host::OverrideList("UserType", R"(<Item code="None" value="9"/>)");
    TLoginReturn returned = Converse([&] {
        EXPECT_EQ(host::Inspect(host::Accounts()->GetCurrentAccount())["LoginWindowType"], "1");
        EXPECT_EQ(driver.Get("cbBusiness").Parent(), &driver.Get("pnlCell"));
        EXPECT_FALSE(driver.Get("cbCellList").Visible());
        EXPECT_FALSE(driver.Get("pnlInfo").Visible());  // the status has a line of its own
        LogIn(ShownCheckCode());
    });
    ASSERT_EQ(returned, lrLoggedIn) << transcript.Text().CStr();
    EXPECT_EQ(FieldText(result.Account), kAccountNo);
    EXPECT_EQ(int{result.UserType}, 9);
    EXPECT_EQ(broker.Last(reqTradeLogin).Decrypted("password"), kPassword);
    EXPECT_FALSE(TrialUserWasChecked());

    returned = Converse([&] {
        FillIn(ShownCheckCode(), "Trade.12");
        driver.Click("btnLogin");
        EXPECT_TRUE(driver.Get<TEdit>("edtPassword").Focused());
        driver.Click("btnExit1");
        driver.WaitForReturn();
    });
    EXPECT_EQ(returned, lrFailed);
    EXPECT_THAT(user.Boxes(), ElementsAre(host::kWrongPasswordText));
    EXPECT_EQ(host::Accounts()->GetLoggedInCount(), 1);
}

TEST_F(ZREdition, TrialAccountLogsInAsAGuestWhateverTheCaseOfItsInitial) {
    host::Container().TrialUsers["e123"] = "Guest.1";
    TLoginReturn returned = lrFailed;
    driver.Run([&] { returned = Export(api::LoginWithParam)(kTraderOnly, nullptr, &result); },
               [&] {
                   window = &driver.WaitForForm("frmLoginZR");
                   FillInTrial("e123", "Guest.1");
                   driver.Click("btnLogin");
                   driver.WaitForReturn();
               });
    ASSERT_EQ(returned, lrMarketOnly) << transcript.Text().CStr();
    EXPECT_EQ(TLoginInfoKind{result.InfoKind}, likMarketOnly);
    EXPECT_EQ(FieldText(result.Account), "e123");
    EXPECT_EQ(int{result.UserType}, kGuestUserType);
    EXPECT_TRUE(TrialUserWasChecked());
    EXPECT_THAT(Seen("request"), Not(Contains(IntToStr(reqTradeLogin))));
}

TEST_F(ZREdition, OnlyATrialAccountIsTriedAndAFailureDrawsANewGuestCode) {
    Converse([&] {
        driver.Choose("cbAccountType", kTrialAccountType);
        EXPECT_FALSE(driver.Get("cbSecType").Enabled());
        driver.Click("btnLogin");
        FillInTrial(kAccountNo);
        driver.Click("btnLogin");
        EXPECT_TRUE(driver.Get<TEdit>("edtAccount").Focused());
    });
    EXPECT_THAT(user.Boxes(), ElementsAre("请输入账号！", "请输入试用账号！"));
    EXPECT_THAT(Seen("request"), IsEmpty());
    EXPECT_FALSE(TrialUserWasChecked());

    const TLoginReturn returned = Converse([&] {
        FillInTrial(kTrialAccount, "Trial.12");
        const String firstCode = GuestCheckCipher();
        driver.Click("btnLogin");
        EXPECT_TRUE(TrialUserWasChecked());
        EXPECT_NE(GuestCheckCipher(), firstCode);
        EXPECT_TRUE(driver.Get("btnLogin").Enabled());
        EXPECT_TRUE(driver.Get<TEdit>("edtPassword").Focused());
        driver.Press(VK_END);
        driver.Type("3");
        driver.Click("btnLogin");
        driver.WaitForReturn();
    });
    EXPECT_EQ(returned, lrMarketOnly);
    EXPECT_EQ(FieldText(result.Account), kTrialAccount);
    EXPECT_EQ(user.Boxes().size(), 2u);
}

TEST_F(ZREdition, ATraderGetsNoMarketDataButtonAndMarketDataEndsTheTrialButtons) {
    Converse([&] {
        EXPECT_FALSE(driver.Get("btnTraderAndHQ").Visible());
        EXPECT_FALSE(driver.Get("btnHQ").Enabled());
        driver.Click("btnApply");
        EXPECT_THAT(Seen("call"), Contains("ApplyTrialAccount"));
    });

    const TLoginReturn returned = Converse(
        [&] {
            EXPECT_TRUE(driver.Get("btnHQ").Enabled());
            driver.Get("btnHQ").Click();  // for a broker's GUI.xml to show
            EXPECT_FALSE(driver.Get("btnLogin1").Enabled());
            EXPECT_FALSE(driver.Get("btnApply").Enabled());
            driver.WaitForReturn();
        },
        1 << utHQ);
    EXPECT_EQ(returned, lrMarketOnly);
}

// A window left open reports to the host's market-data side, and shows the host's progress on its own status line. A
// guest has logged in for market data alone, also where the cell knows the guest by a number of a trade account.
TEST_F(ZREdition, ModelessTrialLoginIsReportedAsMarketData) {
    SetOnly(kStockCellId, "LoginShowHQInitInfo", "1");
    host::OverrideList("UserType", R"(<Item code="Guest" value="1"/>)");
    ASSERT_EQ(Export(api::Login)(kTraderAndMarket, &result), lrModeless);
    window = &driver.WaitForForm("frmLoginZR");
    TLoginProgress progress{TLoginProgress::kHasText, 0, {}};
    FillField(progress.Text, "正在初始化行情");
    Send(lpcProgress, RecordBytes(progress));
    EXPECT_EQ(TextOf("lbinfo1"), "正在初始化行情");
    EXPECT_EQ(TextOf("lbInfo"), "");

    FillInTrial(kTrialAccount);
    driver.Click("btnLogin");
    ASSERT_EQ(host::Container().LoginInfos.size(), 1u) << transcript.Text().CStr();
    const TLoginResult& sent = host::Container().LoginInfos[0];
    EXPECT_EQ(TLoginInfoKind{sent.InfoKind}, likMarketOnly);
    EXPECT_EQ(int{sent.UserType}, 1);
    EXPECT_EQ(FieldText(sent.Account), kTrialAccount);
    EXPECT_EQ(FieldText(sent.Cookie), "");
    EXPECT_EQ(TextOf("lbinfo1"), "");
    driver.Click("btnExit1");
    EXPECT_EQ(RecordBytes(host::Container().LoginInfos.at(1)), RecordBytes(TLoginResult{}));
    Send(lpcFinished);
    driver.WaitFor("the window to be freed", [&] { return !window; });
}

TEST_F(ZREdition, Screenshot) {
    Converse([&] {
        FillInTrial(kTrialAccount);
        driver.Screenshot(*window.Get(), "zr");
    });
}

TEST_F(WBEdition, LogsInAndFailsAsTheStandardWindowDoes) {
    TLoginReturn returned = lrFailed;
    driver.Run([&] { returned = Export(api::LoginWithParam)(kTraderOnly, nullptr, &result); },
               [&] {
                   window = &driver.WaitForForm("frmLoginWB");
                   // The account type leaves room for the cell list, as in the standard window.
                   EXPECT_EQ(driver.Get("cbAccountType").BoundsRect().right + 2, driver.Get("cbCellList").Left());
                   LogIn(ShownCheckCode());
               });
    ASSERT_EQ(returned, lrLoggedIn) << transcript.Text().CStr();
    EXPECT_EQ(FieldText(result.ClientName), "张三");

    returned = Converse([&] {
        driver.Choose("cbCellList", "示例证券第二营业部");
        FillIn(ShownCheckCode(), "Trade.12");
        driver.Click("btnLogin");
        driver.Press(VK_ESCAPE);
        driver.WaitForReturn();
    });
    EXPECT_EQ(returned, lrFailed);
    EXPECT_EQ(broker.Last(reqTradeLogin)["branch_no"], "2");
    EXPECT_THAT(user.Boxes(), ElementsAre(host::kWrongPasswordText));
}

TEST_F(WBEdition, Screenshot) {
    Converse([&] {
        FillIn(ShownCheckCode());
        driver.Screenshot(*window.Get(), "wb");
    });
}

}  // namespace
