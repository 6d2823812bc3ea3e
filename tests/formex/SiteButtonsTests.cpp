// The site buttons of the extended window, and the shortcuts to the host's tools.
#include "tests/formex/uExWindowTest.h"

namespace {

class SiteButtons : public ExWindowTest {
protected:
    // The host's windows and tools that the script opened, in order.
    TStringArray Opened() const {
        TStringArray opened;
        // One pass over all events keeps boxes and calls in their common order, which two separate
        // filters would lose. Of the calls only the tools named here count, since the transcript
        // holds others too.
        for (const host::TEvent& event : transcript.Events()) {
            if (event.Kind == "box") opened.push_back(event.Fields["dialog"]);
            if (event.Kind == "call"
                && (event.Subject == "ShowSiteManager" || event.Subject == "DLLDebug" || event.Subject == "DoTest"
                    || event.Subject == "RefreshCommSettings"))
                opened.push_back(event.Subject);
        }
        return opened;
    }

    // The button as a broker's layout shows it, over the two buttons that it then hides.
    void Show(const String& name) {
        TControl& button = driver.Get(name);
        button.SetVisible(true);
        button.BringToFront();
    }
};

TEST_F(SiteButtons, OpenWhatTheHostOffers) {
    struct TCase {
        bool AppFormMode;
        const char* ClientHQ50;
        const char* CanShowTest;
        TStringArray Opened;
    };
    // The same four actions run for both rows. The first leaves three entries, because Ctrl+Alt+T
    // opens nothing unless CanShowTest is set.
    const TCase cases[] = {
        {false, "", "", {"DoSiteMng", "SiteSpeedTest", "DLLDebug"}},
        {true,
         "1",
         "1",
         {"CommunictionServerSet", "RefreshCommSettings", "ShowSiteManager", "DoSiteMng", "DLLDebug", "DoTest"}},
    };
    for (const TCase& row : cases) {
        SCOPED_TRACE(row.ClientHQ50);
        host::Container().AppFormMode = row.AppFormMode;
        Set("ClientHQ50", row.ClientHQ50);
        Set("CanShowTest", row.CanShowTest);
        EXPECT_EQ(Converse([&] {
                      // Cleared inside the conversation, so that events from the opening of the
                      // window do not count as opened tools.
                      transcript.Clear();
                      driver.Click("btnConfig");
                      driver.Click("btnTestSpeed");
                      driver.Press('D', ssCtrl | ssAlt);
                      driver.Press('T', ssCtrl | ssAlt);
                      EXPECT_EQ(Opened(), row.Opened);
                      // None of the tools ends the login. The exit button does, and so the
                      // conversation returns lrFailed.
                      driver.Click("btnExit");
                      driver.WaitForReturn();
                  }),
                  lrFailed);
    }
}

TEST_F(SiteButtons, SiteChoiceIsStoredAndTheLoginStartsAtOnce) {
    struct TCase {
        const char* Button;
        const char* Choice;
        char Notice;  // the one byte of notice 122
        bool Typed;
        TLoginReturn Returned;
    };
    const TCase cases[] = {
        {"btnConnectDefault", "0", '\1', true, lrLoggedIn},
        {"btnConnectFast", "2", '\0', false, lrFailed},  // the input check refuses, as for the login button
    };
    for (const TCase& row : cases) {
        SCOPED_TRACE(row.Button);
        // The transcript is not cleared between the rows, so the new box is counted from here.
        const size_t boxes = user.Boxes().size();
        const TLoginReturn returned = Converse([&] {
            // With the inputs filled in, the click on a site button is enough to log in; the login
            // button is not pressed.
            if (row.Typed) FillIn(ShownCheckCode());
            Show(row.Button);
            driver.Click(row.Button);
            // A refused input shows one message and leaves the window open. It has to be closed
            // here, or there would be no return to wait for.
            if (!row.Typed) {
                EXPECT_EQ(user.Boxes().size(), boxes + 1);
                driver.Click("btnExit");
            }
            driver.WaitForReturn();
        });
        EXPECT_EQ(returned, row.Returned);
        // The choice is stored in both rows, so also when the login behind it was refused.
        EXPECT_EQ(host::NewAccountParam()->GetParamValue("ChooseTradeServerType"), row.Choice);
        ASSERT_FALSE(host::Container().Notifications(ncSiteChoice).empty());
        // The length is given because the notice may be the zero byte, which would otherwise end
        // the text and compare as an empty one.
        EXPECT_EQ(host::Container().Notifications(ncSiteChoice).back(), String(&row.Notice, 1));
    }
}

}  // namespace
