#include "runtime/ui/uWebBrowser.h"

#include <gmock/gmock.h>

#include "tests/support/uDriver.h"
#include "tests/support/uPrinters.h"
#include "tests/support/uStandInBrowser.h"

namespace {

using testing::ElementsAre;

class WebBrowser : public testing::Test {
protected:
    TDriver driver;
    std::unique_ptr<TForm> form = CreateForm<TForm>();
    TWebBrowser& view = form->Add<TWebBrowser>();
};

TEST_F(WebBrowser, HostsTheSystemsControlFromTheFirstNavigationOn) {
    form->Show();
    EXPECT_EQ(GetWindow(view.Handle(), GW_CHILD), nullptr);

    view.Navigate("about:blank");
    view.SetBounds(0, 0, 123, 45);
    driver.Settle();
    RECT inner{};
    ASSERT_TRUE(GetClientRect(GetWindow(view.Handle(), GW_CHILD), &inner));
    EXPECT_EQ(inner.right, 123);
    EXPECT_EQ(inner.bottom, 45);

    form->SetBorderStyle(bsNone);  // makes every window anew
    driver.Settle();
    EXPECT_NE(GetWindow(view.Handle(), GW_CHILD), nullptr);
}

TEST_F(WebBrowser, ReachesTheDocumentOnceThereIsOne) {
    TStandInBrowser browser;
    view.OnNavigateComplete2 = [&](const String& address) { view.ExecScript("open('" + address + "')"); };
    view.OnDocumentComplete = [&](const String&) { view.SetBodyStyle("borderStyle", "none"); };
    view.SetVisible(false);
    view.Navigate("公告.htm");
    EXPECT_FALSE(view.ExecScript("early()"));
    EXPECT_FALSE(view.SetBodyStyle("borderStyle", "early"));

    browser.CompletePage("公告.htm");
    EXPECT_THAT(
        browser.Calls(),
        ElementsAre("Silent=-1", "Navigate(公告.htm)", "Document.parentWindow.execScript(open('公告.htm'), JavaScript)",
                    "Document.body.style.borderStyle=none"));
}

TEST_F(WebBrowser, HandlerMayCancelTheErrorPageOrThrow) {
    TStandInBrowser browser;
    view.Navigate("http://example.test/");
    EXPECT_FALSE(browser.FailPage("example.test"));
    view.OnNavigateError = [](const String&, bool& cancel) { cancel = true; };
    EXPECT_TRUE(browser.FailPage("example.test"));

    String reported;
    Application().OnException = [&](const String& message) { reported = message; };
    view.OnNavigateError = [](const String& address, bool&) { throw Exception(address); };
    browser.FailPage("example.test");
    EXPECT_EQ(reported, "http://example.test/");
}

}  // namespace
