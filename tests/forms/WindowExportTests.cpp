// The host's side of the standard window: the exports' checks, the modeless hand-over and the login-progress message.
#include "tests/forms/uStandardWindowTest.h"

#include "host/libs/uDebugLog.h"
#include "runtime/base/uFiles.h"

using testing::ElementsAre;

namespace {

class WindowExports : public StandardWindowTest {
protected:
    void ExpectFailureWithoutTrace() {
        EXPECT_EQ(Export(api::Login)(kTraderOnly, &result), lrFailed);
        EXPECT_EQ(host::Accounts()->GetCount(), 0);
        EXPECT_EQ(Application().Forms().size(), 1u);  // the container
    }

    void OpenModeless() {
        SetOnly(kStockCellId, "LoginShowHQInitInfo", "1");  // of the window's own account
        ASSERT_EQ(Export(api::Login)(kTraderAndMarket, &result), lrModeless);
        window = &driver.WaitForForm("frmLoginBase");
    }

    void Send(WPARAM size, const void* payload) {
        window->Perform(RegisterWindowMessageW(kLoginProgressMessageName), size, reinterpret_cast<LPARAM>(payload));
    }

    void Send(TLoginProgressCmd command, const String& body = {}) {
        const String payload = RecordBytes(TLoginProgressHeader{command, 0}) + body;
        Send(payload.Length(), payload.CStr());
    }

    void Finish() {
        Send(lpcFinished);
        driver.WaitFor("the window to be freed", [&] { return !window; });
    }
};

TEST_F(WindowExports, NoWindowOpensUnlessThePreparationPasses) {
    EXPECT_EQ(Export(api::Login)(kTraderOnly, nullptr), lrFailed);
    SetOnly(kNoCellId, "LoginInterface", "-1");
    ExpectFailureWithoutTrace();

    SetOnly(kNoCellId, "LoginInterface", "0");
    host::Container().FileVerChecked = false;
    host::OverrideList("FileVer", R"(<Item code="Gone.dll" value="1.0" FailHint="请重新安装"/>)");
    ExpectFailureWithoutTrace();
    EXPECT_THAT(user.Boxes(), ElementsAre("请重新安装"));
}

TEST_F(WindowExports, FailedSetUpLeavesNothingBehind) {
    host::Container().OnLoginFormReady = [] { throw Exception("broken"); };
    ExpectFailureWithoutTrace();
}

TEST_F(WindowExports, NoBusinessKindEndsTheApplication) {
    host::OverrideList("Cells", "<List/>");
    ExpectFailureWithoutTrace();
    EXPECT_TRUE(user.Saw("业务类型"));
    EXPECT_TRUE(Application().Terminated());
    Application().CancelTermination();
}

TEST_F(WindowExports, ModelessLoginCountsOnceTheHostFinishes) {
    OpenModeless();
    FillIn(ShownCheckCode());
    driver.Click("btnLogin");
    ASSERT_EQ(host::Container().LoginInfos.size(), 1u);
    EXPECT_EQ(FieldText(host::Container().LoginInfos[0].Account), kAccountNo);
    EXPECT_EQ(FieldText(host::Container().LoginInfos[0].BusinessKindText), "1");
    EXPECT_FALSE(driver.Get("btnLogin").Enabled());
    EXPECT_EQ(host::Accounts()->GetLoggedInCount(), 0);
    Finish();
    EXPECT_EQ(host::Accounts()->GetLoggedInCount(), 1);
}

TEST_F(WindowExports, FinishMarksNobodyWhoDidNotLogInOrHasLeft) {
    OpenModeless();
    Finish();
    EXPECT_EQ(host::Accounts()->GetCount(), 0);

    OpenModeless();
    FillIn(ShownCheckCode());
    driver.Click("btnLogin");
    driver.Click("btnExit");
    ASSERT_EQ(host::Container().LoginInfos.size(), 2u);
    EXPECT_EQ(RecordBytes(host::Container().LoginInfos[1]), RecordBytes(TLoginResult{}));
    Finish();
    EXPECT_EQ(host::Accounts()->GetCount(), 0);
}

TEST_F(WindowExports, ProgressIsShownAndBrokenPayloadsAreIgnored) {
    OpenModeless();
    const auto& bar = driver.Get<TProgressBar>("ProgressBar1");
    TLoginProgress progress{TLoginProgress::kHasText, 40, {}};
    FillField(progress.Text, String(256, 'x'));
    Send(lpcProgress, RecordBytes(progress));
    EXPECT_EQ(TextOf("lbInfo"), String(256, 'x'));
    EXPECT_EQ(bar.Position(), 0);

    progress.Flags = TLoginProgress::kHasPosition;
    const TLoginProgressHeader finish{lpcFinished, 0};
    Send(lpcProgress, RecordBytes(progress).Left(100));
    Send(sizeof finish - 1, &finish);
    Send(sizeof finish, reinterpret_cast<const void*>(16));
    EXPECT_EQ(bar.Position(), 0);
    Send(lpcProgress, RecordBytes(progress));
    EXPECT_EQ(bar.Position(), 40);
    EXPECT_TRUE(window->Visible());
}

TEST_F(WindowExports, FinishEndsTheModalWindowOfDLLLogin) {
    driver.Run([&] { EXPECT_EQ(Export(api::DLLLogin)(), 0); },
               [&] {
                   window = &driver.WaitForForm("frmLoginBase");
                   Send(lpcFinished);
                   driver.WaitForReturn();
               });
    EXPECT_FALSE(window);
    EXPECT_EQ(host::Accounts()->GetCount(), 0);
}

// A broker's GUI.xml that names a property no control has fails the window's set-up. The exports answer as for a
// failure and log why; nothing of the module's reaches the host.
struct TFaultyLayoutCase {
    const char* Name;    // of the export
    const char* Window;  // the name of its window's entry in GUI.xml
};

const TFaultyLayoutCase kFaultyLayouts[] = {
    {"DLLLogin", "frmloginbase"},
    {"RSAKeyLogin", "frmrsakeylogin"},
    {"MutiLoginTest", "frmmutilogintest"},
};

class FaultyLayout : public WindowExports, public testing::WithParamInterface<TFaultyLayoutCase> {
protected:
    int Call(const String& name) {
        if (name == "DLLLogin") return Export(api::DLLLogin)();
        if (name == "RSAKeyLogin") return Export(api::RSAKeyLogin)(LoggedInAccount().Get());
        Export(api::MutiLoginTest)();
        return 0;
    }
};

TEST_P(FaultyLayout, FailsTheExportAndIsLogged) {
    WriteFileBytes(
        host::ParamFolder() + "GUI.xml",
        Format(R"(<root><item Name="%s"><p K="1" N="NoSuchProperty" V="1"/></item></root>)", GetParam().Window));
    EXPECT_EQ(Call(GetParam().Name), 0);
    EXPECT_THAT(host::DebugLog().Text().CStr(), testing::HasSubstr(GetParam().Name));
    EXPECT_EQ(Application().Forms().size(), 1u);  // the container
}

INSTANTIATE_TEST_SUITE_P(, FaultyLayout, testing::ValuesIn(kFaultyLayouts),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
