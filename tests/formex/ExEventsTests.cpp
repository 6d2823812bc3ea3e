// The small events of the extended window: the labels and boxes, the close button, the start-up timer and the pages.
#include "tests/formex/uExWindowTest.h"

#include "runtime/base/uFiles.h"
#include "tests/support/uStandInBrowser.h"

using testing::Contains;
using testing::Truly;

namespace {

using ExEvents = ExWindowTest;

TEST_F(ExEvents, LabelsToggleTheirBoxesAndTheAgreementIsSaved) {
    Converse([&] {
        for (const auto& [label, box] :
             {std::pair{"lbRemAccount", "cbRemberAccount"}, {"lbHideAccount", "cbHideAccount"}}) {
            const bool before = driver.Get<TCheckBox>(box).Checked();
            driver.Click(label);
            EXPECT_NE(driver.Get<TCheckBox>(box).Checked(), before) << label;
        }
        auto& readOK = driver.Get<TCheckBox>("chkReadOK");
        readOK.SetVisible(true);
        driver.Click(readOK);
        EXPECT_TRUE(readOK.Checked());
        driver.Click("btnExit");
        driver.WaitForReturn();
    });
    EXPECT_EQ(host::NewAccountParam()->GetParamValue("IsReadOK"), "1");
    EXPECT_TRUE(ReadFileBytes(host::ParamFolder() + host::kUserFile).value_or("").Contains("IsReadOK"));
}

TEST_F(ExEvents, CloseButtonLeavesAModalWindowAndOnlyTellsAnOpenOne) {
    EXPECT_EQ(Converse([&] {
                  driver.Click("sbtClose");
                  driver.WaitForReturn();
              }),
              lrFailed);
    EXPECT_TRUE(host::Container().LoginInfos.empty());

    OpenModeless();
    driver.Click("sbtClose");
    ASSERT_EQ(host::Container().LoginInfos.size(), 1u);
    EXPECT_EQ(RecordBytes(host::Container().LoginInfos[0]), RecordBytes(TLoginResult{}));
    EXPECT_TRUE(window->Visible());
    Finish();
    EXPECT_EQ(host::Accounts()->GetCount(), 0);
}

// The first window of the process starts the warm-up, unless the host wants market data at once.
TEST_F(ExEvents, AutoHQLogsInForMarketDataWithoutWarmUp) {
    Set("AutoHQ", "2");
    EXPECT_EQ(Converse([&] { driver.WaitForReturn(); }), lrMarketOnly) << transcript.Text().CStr();
    EXPECT_EQ(TLoginInfoKind{result.InfoKind}, likMarketOnly);
    for (const host::TEvent& event : transcript.Events("connect")) EXPECT_NE(event.Subject, "test");
}

TEST_F(ExEvents, UserPageComesToFrontUnlessItFailedAndMayOpenNoWindows) {
    TStandInBrowser browser;
    Set("LoginUIID", "");  // the window's own layout, with the pages
    Set("LoginWebURL", " http://news.example/today ");
    const auto inFront = [&] { return GetTopWindow(driver.Get<TWinControl>("pnlWelcome").Handle()); };
    Converse([&] {
        EXPECT_EQ(driver.Get<TWebBrowser>("wbUser").Address(), "http://news.example/today");
        EXPECT_EQ(inFront(), driver.Get<TWinControl>("wbWelcome").Handle());
        browser.CompletePage("news.example");
        EXPECT_EQ(inFront(), driver.Get<TWinControl>("wbUser").Handle());
        for (const char* script :
             {"window.open=", "window.alert=", "window.showModalDialog=", "window.showModelessDialog="}) {
            EXPECT_THAT(browser.Calls(), Contains(Truly([&](const String& call) { return call.Contains(script); })))
                << script;
        }
        driver.Click("btnExit");
        driver.WaitForReturn();
    });
    Converse([&] {
        EXPECT_TRUE(browser.FailPage("news.example"));
        browser.CompletePage("news.example");
        EXPECT_EQ(inFront(), driver.Get<TWinControl>("wbWelcome").Handle());
        driver.Click("btnExit");
        driver.WaitForReturn();
    });
}

}  // namespace
