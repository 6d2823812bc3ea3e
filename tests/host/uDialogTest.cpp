// The host's dialogs and container, called through the exports as the module calls them.
#include "frame/intf/uFunctionNumbers.h"
#include "frame/intf/uHostExports.h"
#include "host/libs/uContainer.h"
#include "host/libs/uParams.h"
#include "runtime/base/uFiles.h"
#include "runtime/base/uText.h"
#include "runtime/ui/uStdControls.h"
#include "tests/support/uDriver.h"
#include "tests/support/uHostTest.h"

namespace {

using testing::ElementsAre;

template <class Description>
auto* Host(const Description& description) {
    return Resolve(GetModuleHandleW(Wide(kBizContnrLibrary)), description);
}

class TSecret : public TInterfacedObject<IEncodeInfo> {
public:
    String GetText() override { return FText; }
    void SetText(const String& value) override { FText = value; }
    String GetEncodedText() override { return {}; }

private:
    String FText;
};

class TScalableForm : public TForm, public TInterfacedPersistent<IUIScale> {
public:
    int GetUIRatio() override { return Ratio; }
    void SetUIRatio(int value) override { Ratio = value; }
    bool CanScale(int, int) override { return Willing; }
    void AfterScale(int) override {}

    int Ratio = 100;
    bool Willing = true;
};

using HostScript = HostTest;

TEST_F(HostScript, BoxesTakeTheLatestMatchingAnswer) {
    const auto ask = [](const String& text, int flags) {
        return Host(api::MessageBox)(text, "询问", {}, {}, flags, nullptr);
    };
    user.Answers("升级", IDCANCEL);
    user.Declines("马上升级");

    EXPECT_EQ(ask("继续吗", MB_YESNO), IDYES);
    EXPECT_EQ(ask("稍后升级", MB_YESNOCANCEL), IDCANCEL);
    EXPECT_EQ(ask("马上升级", MB_YESNO), IDNO);
    EXPECT_THAT(user.Boxes(), ElementsAre("继续吗", "稍后升级", "马上升级"));
}

TEST_F(HostScript, TypingIsUsedOnceAndNeverRecorded) {
    user.Types("动态口令同步", "654321", "765432");
    String first, second;

    EXPECT_TRUE(Host(api::QNInputRSAKey)("动态口令同步", "请输入", first, second));
    EXPECT_EQ(first + "," + second, "654321,765432");
    EXPECT_FALSE(Host(api::QNInputRSAKey)("动态口令同步", "请输入", first, second));
    EXPECT_FALSE(transcript.Text().Contains("65432"));
}

TEST_F(HostScript, ContainerIsFoundByItsWindowAndKeepsRecordsOutOfTheTranscript) {
    auto* const container = dynamic_cast<IBizContnr*>(FindControl(Host(api::DLLBizContnr)(0)));
    ASSERT_NE(container, nullptr);
    const String record("cookie\0token", 12);
    container->Notify(ncLoginInfo, record);
    EXPECT_THAT(host::Container().Notifications(ncLoginInfo), ElementsAre(record));
    EXPECT_FALSE(transcript.Text().Contains("cookie"));

    Intf<IDoSiteMng> sites;
    Host(api::DoSiteMngIntf)(sites);
    sites->ShowSiteManager();
    EXPECT_TRUE(user.Saw("站点管理"));
}

TEST_F(HostScript, DatesAndAddressesAreRead) {
    const std::pair<const char*, const char*> kDates[] = {{"20240229153045", "2024-02-29 15:30:45"},
                                                          {"2024022993045", "2024-02-29 09:30:45"},
                                                          {"2024-02-29", "2024-02-29 00:00:00"}};
    for (const auto& [text, shown] : kDates) {
        EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss", Host(api::GetDateTime)(text, 0)), shown);
    }
    for (const char* text : {"", "20230229", "20240229256000"}) {
        EXPECT_THROW(Host(api::GetDateTime)(text, 0), EConvertError) << text;
    }
    String address;
    Host(api::GetIPFromInt)(address, 0xC0A80107, 1);
    EXPECT_EQ(address, "192.168.1.7");
}

TEST_F(HostScript, FormIsScaledFromItsOwnRatioUnlessItRefuses) {
    const auto form = CreateForm<TScalableForm>();
    TEdit& edit = form->Add<TEdit>();
    edit.SetWidth(100);

    EXPECT_TRUE(Host(api::Scaleby)(form.get(), 150));
    EXPECT_TRUE(Host(api::Scaleby)(form.get(), 150));
    form->Willing = false;
    EXPECT_FALSE(Host(api::Scaleby)(form.get(), 200));
    EXPECT_EQ(edit.Width(), 150);
}

class HostWindows : public HostTest {
protected:
    HostWindows() { user.SetScripted(false); }

    TDriver driver;
};

TEST_F(HostWindows, MessageBoxScreenshot) {
    int answer = 0;
    driver.Run(
        [&] {
            answer = Host(api::MessageBox)("您的风险测评已过期。\r\n是否重新测评？", "询问", "现在就去||以后再说", {},
                                           MB_YESNO, nullptr);
        },
        [&] {
            TForm& box = driver.WaitForForm("frmMessageBox");
            EXPECT_EQ(driver.Get("btn2").Caption(), "以后再说");
            driver.Screenshot(box, "host-message");
            box.Close();
            driver.WaitForReturn();
        });
    EXPECT_EQ(answer, IDNO);
}

TEST_F(HostWindows, NewPasswordMustBeRepeatedScreenshot) {
    String password;
    driver.Run([&] { Host(api::QNInputPassword)("密码修改", "您的密码已过期", true, {}, 6, 8, password, {}, false); },
               [&] {
                   TForm& dialog = driver.WaitForForm("frmQNInputPassword");
                   driver.TypeInto("edtInput1", "135790");
                   driver.TypeInto("edtInput2", "13579");
                   driver.Press(VK_RETURN);
                   EXPECT_EQ(driver.Get("lbObjection").Caption(), "两次输入的密码不一致");
                   driver.Screenshot(dialog, "host-password");
                   driver.TypeInto("edtInput2", "0");
                   driver.Click("btn1");
                   driver.WaitForReturn();
               });
    EXPECT_EQ(password, "135790");
}

TEST_F(HostWindows, DocumentNeedsItsTickScreenshot) {
    const String page = host::AppFolder() + "risk.htm";
    WriteFileBytes(page,
                   "<html><head><title>x</title></head><p>市场有风险</p>1 < 2 &amp; <b>投资</b>须谨慎<br/></html>");
    bool confirmed = false;
    driver.Run([&] { confirmed = Host(api::DLLShowFXInfo)("风险揭示书", page, 6, "我已阅读", "确认||", 0, 0, 0); },
               [&] {
                   TForm& window = driver.WaitForForm("frmDLLShowFXInfo");
                   EXPECT_EQ(driver.Get("edtPage").Text(), "市场有风险\r\n1 < 2 & 投资须谨慎");
                   EXPECT_FALSE(driver.Get("btn1").Enabled());
                   driver.Click("chkAgree");
                   driver.Screenshot(window, "host-document");
                   driver.Click("btn1");
                   driver.WaitForReturn();
               });
    EXPECT_TRUE(confirmed);
}

TEST_F(HostWindows, SoftKeyboardFillsTheHolderScreenshot) {
    TEdit edit;
    const Intf<IEncodeInfo> holder = MakeIntf<TSecret>();
    driver.Run([&] { Host(api::SoftKeyBoardInputN)(100, 101, 100, &edit, holder, {}); },
               [&] {
                   TForm& keyboard = driver.WaitForForm("frmSoftKeyboard");
                   for (const char key : String("a7&")) driver.Click(Format("key%d", int{key}));
                   driver.Click("btnBack");
                   driver.Screenshot(keyboard, "host-soft-keyboard");
                   driver.Click("btnOk");
                   driver.WaitForReturn();
               });
    EXPECT_EQ(holder->GetText(), "a7");
    EXPECT_EQ(edit.Text(), "**");
}

TEST_F(HostWindows, SiteManagerChangesASiteScreenshot) {
    host::OverrideList("TradeServers", R"(<Item name="One" address="one.example" port="700"/>)");
    driver.Run([&] { Host(api::DoSiteMng)()()->ShowModal(); },
               [&] {
                   TForm& manager = driver.WaitForForm("frmDoSiteMng");
                   driver.TypeInto("edtInput1", "9");
                   driver.Screenshot(manager, "host-sites");
                   driver.Click("btn1");
                   driver.WaitForReturn();
               });
    EXPECT_EQ(host::SystemParam()->GetTradeServers()->GetItem(0)->GetPort(), 7009);
}

}  // namespace
