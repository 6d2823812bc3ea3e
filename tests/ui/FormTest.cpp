#include <gmock/gmock.h>

#include "tests/support/uDriver.h"
#include "tests/support/uPrinters.h"
#include "tests/ui/ufrmSampler.h"

namespace {

using testing::ElementsAre;

class Forms : public testing::Test {
protected:
    ~Forms() override {
        Application().OnException = nullptr;
        Application().FreeFormsOf(GetModuleHandleW(nullptr));
        if (Application().Terminated()) Application().CancelTermination();
    }

    TModalResult RunModal(TForm& modal, const TDriver::TAction& script) {
        TModalResult result = mrNone;
        driver.Run([&] { result = modal.ShowModal(); },
                   [&] {
                       driver.WaitFor("the form", [&] { return modal.Visible(); });
                       script();
                       driver.WaitForReturn();
                   });
        return result;
    }

    TDriver driver;
    TfrmSampler& form = Application().Adopt(CreateForm<TfrmSampler>());
};

TEST_F(Forms, ModalRunDisablesTheOthersUntilCloseQueryAgrees) {
    TForm behind;
    behind.Show();
    int questions = 0;
    form.OnCloseQuery = [&](bool& canClose) { canClose = ++questions > 1; };

    EXPECT_EQ(RunModal(form,
                       [&] {
                           driver.Click("btnExit");
                           EXPECT_TRUE(form.IsModal());
                           EXPECT_FALSE(IsWindowEnabled(behind.Handle()));
                           driver.Click("btnLogin");
                       }),
              mrOk);
    EXPECT_FALSE(form.Visible());
    EXPECT_TRUE(IsWindowEnabled(behind.Handle()));
    EXPECT_EQ(Application().ActiveForm(), &behind);
}

TEST_F(Forms, TerminateEndsNestedModalRuns) {
    TForm inner;
    inner.SetName("frmInner");
    TModalResult innerResult = mrNone;
    form.lbAccount.OnClick = [&] { innerResult = inner.ShowModal(); };

    EXPECT_EQ(RunModal(form,
                       [&] {
                           driver.Click("lbAccount");
                           driver.WaitForForm("frmInner");
                           Application().Terminate();
                       }),
              mrCancel);
    EXPECT_EQ(innerResult, mrCancel);
}

TEST_F(Forms, FormReleasedWhileModalIsLeftToItsCreator) {
    const TWeak alive(&form);
    form.OnCloseQuery = [](bool& canClose) { canClose = false; };
    form.lbAccount.OnClick = [&] { form.FreeLater(); };

    EXPECT_EQ(RunModal(form, [&] { driver.Click("lbAccount"); }), mrCancel);
    driver.Settle();
    EXPECT_TRUE(alive);
    Application().FreeFormsOf(GetModuleHandleW(L"user32"));
    EXPECT_TRUE(alive);
    Application().FreeFormsOf(GetModuleHandleW(nullptr));
    EXPECT_FALSE(alive);
}

TEST_F(Forms, ReleasedFormOutlivesItsRunningHandler) {
    const TWeak alive(&form);
    bool aliveInHandler = false;
    form.btnLogin.OnClick = [&] {
        form.FreeLater();
        Application().ProcessMessages();
        aliveInHandler = static_cast<bool>(alive);
    };
    form.Show();
    const HWND window = form.Handle();

    driver.Click("btnLogin");
    driver.WaitFor("the form to be freed", [&] { return !alive; });
    EXPECT_TRUE(aliveInHandler);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(FindControl(window), nullptr);
}

TEST_F(Forms, ExceptionsInHandlersAreReportedAndTheWindowLivesOn) {
    TStringArray reports;
    Application().OnException = [&](const String& message) { reports.push_back(message); };
    form.OnShow = [] { throw Exception("show"); };
    form.chkRemember.OnClick = [] { throw Exception("click"); };
    form.edtPassword.OnKeyPress = [](wchar_t&) { throw std::runtime_error("key"); };
    form.tmrTick.OnTimer = [&] {
        form.tmrTick.SetEnabled(false);
        throw Exception("timer");
    };
    const TMainWindowHook hook(
        [](TMessage& message) { return message.Msg == WM_USER ? throw Exception("hook") : false; });

    EXPECT_EQ(RunModal(form,
                       [&] {
                           driver.Click("chkRemember");
                           driver.TypeInto("edtPassword", "x");
                           SendMessageW(Application().Handle(), WM_USER, 0, 0);
                           form.tmrTick.SetEnabled(true);
                           driver.WaitFor("the tick", [&] { return !form.tmrTick.Enabled(); });
                           driver.Click("btnLogin");
                       }),
              mrOk);
    EXPECT_THAT(reports, ElementsAre("show", "click", "key", "hook", "timer"));
}

TEST_F(Forms, TabMovesOneStopAndSkipsWhatCannotBeFocused) {
    TStringArray stops;
    const auto press = [&](int times, TShiftState shift) {
        for (int i = 0; i < times; ++i) {
            driver.Press(VK_TAB, shift);
            stops.push_back(FindControl(GetFocus())->Name());
        }
    };
    form.chkRemember.SetVisible(false);
    // A handler that moves the focus itself must not add a second stop.
    form.edtAccount.OnKeyDown = [&](WORD& key, TShiftState shift) {
        if (key == VK_TAB) form.SelectNext(&form.edtAccount, !(shift & ssShift));
    };
    form.Show();
    driver.Settle();

    press(6, 0);
    press(2, ssShift);
    EXPECT_THAT(stops,
                ElementsAre("cbMember", "edtAccount", "edtPassword", "btnLogin", "btnExit", "cbBusiness", "btnExit",
                            "btnLogin"));
}

TEST_F(Forms, EnterAndEscClickTheirButtonsAndGoNoFurther) {
    TStringArray events;
    form.KeyPreview = true;
    form.OnKeyPress = [&](wchar_t& key) {
        events.push_back("preview");
        key = key == L'a' ? L'b' : 0;
    };
    form.btnLogin.OnClick = [&] { events.push_back("login"); };
    form.btnExit.OnClick = [&] { events.push_back("exit"); };
    form.edtAccount.SetFocus();
    form.Show();
    driver.Settle();

    driver.Type("ax");
    EXPECT_EQ(form.edtAccount.Text(), "b");
    events.clear();
    driver.Press(VK_RETURN);
    driver.Press(VK_ESCAPE);
    form.btnLogin.SetFocus();
    driver.Press(VK_RETURN);
    form.btnLogin.SetEnabled(false);
    driver.Press(VK_ESCAPE);
    driver.Click("cbBusiness");
    driver.Press(VK_ESCAPE);  // only closes the list
    EXPECT_THAT(events, ElementsAre("preview", "exit", "login", "exit"));
}

TEST_F(Forms, FocusEventsComeInPairs) {
    TStringArray events;
    form.edtPassword.OnEnter = [&] { events.push_back("enter"); };
    form.edtPassword.OnExit = [&] { events.push_back("exit"); };
    form.OnShow = [&] { form.edtPassword.SetFocus(); };
    form.Show();
    driver.Settle();
    EXPECT_TRUE(form.edtPassword.Focused());

    form.edtPassword.SetFocus();
    form.Get<TEdit>("edtOff").SetFocus();
    EXPECT_THAT(events, ElementsAre("enter"));
    form.pnlPassword.SetVisible(false);
    EXPECT_THAT(events, ElementsAre("enter", "exit"));
    EXPECT_FALSE(form.edtPassword.Focused());
}

TEST_F(Forms, ControlsBehaveAlikeWithAndWithoutWindows) {
    TStringArray events;
    form.edtAccount.OnChange = [&] { events.push_back("text"); };
    form.chkRemember.OnClick = [&] { events.push_back("check"); };
    form.cbBusiness.OnChange = [&] { events.push_back("choice"); };
    for (const int round : {0, 1}) {
        events.clear();
        form.edtAccount.SetText(round ? "账号1" : "账号0");
        form.edtAccount.SetText(form.edtAccount.Text());
        form.edtAccount.Select(1, 99);
        form.chkRemember.Toggle();
        form.cbBusiness.SetItemIndex(1 - round);
        EXPECT_THAT(events, ElementsAre("text", "check"));
        EXPECT_EQ(form.edtAccount.SelLength(), 2);
        form.Show();
    }

    const HWND borderless = form.Handle();
    form.SetBorderStyle(bsDialog);
    driver.Settle();
    RECT client;
    GetClientRect(form.Handle(), &client);
    EXPECT_NE(form.Handle(), borderless);
    EXPECT_EQ(client.right, 480);
    EXPECT_EQ(client.bottom, 300);
    EXPECT_EQ(form.edtAccount.SelLength(), 2);
    EXPECT_EQ(form.chkRemember.Perform(BM_GETCHECK), BST_CHECKED);

    driver.Press(VK_DOWN);
    EXPECT_EQ(form.cbBusiness.Text(), "期货");
    EXPECT_THAT(events, ElementsAre("text", "check", "choice"));
}

TEST_F(Forms, ControlsWithoutWindowsGetTheMouse) {
    TStringArray events;
    auto& quotes = form.Get<TSpeedButton>("btnQuotes");
    quotes.OnMouseEnter = [&] { events.push_back("enter"); };
    quotes.OnClick = [&] { events.push_back("click"); };
    quotes.OnMouseLeave = [&] { events.push_back("leave"); };
    form.Show();

    driver.Hover("btnQuotes");
    driver.WaitFor("the hint", [] { return IsWindowVisible(FindWindowW(L"tooltips_class32", nullptr)); });
    driver.Click(quotes);
    driver.Hover("edtPassword");
    EXPECT_THAT(events, ElementsAre("enter", "click", "leave"));
    EXPECT_TRUE(quotes.Down());
    EXPECT_FALSE(form.Get<TSpeedButton>("btnTrade").Down());
}

TEST_F(Forms, PaintsAlikeWithAndWithoutABuffer) {
    form.Show();
    const String direct = driver.Capture(form).ToBytes();
    SetOrdProp(form, "DoubleBuffered", 1);
    EXPECT_TRUE(form.pnlAccount.DoubleBuffered()) << "a panel follows its form";
    form.pnlAccount.SetDoubleBuffered(false);
    EXPECT_FALSE(form.pnlAccount.DoubleBuffered());
    RedrawWindow(form.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    EXPECT_TRUE(driver.Capture(form).ToBytes() == direct);
}

TEST_F(Forms, ScreenshotShowsThePictureThroughPanelsAndCheckBoxes) {
    form.Get<TImage>("imgCode").Canvas().TextOut(8, 2, "8263", {.Height = -19, .Color = clBlue});
    TBitmap glyph(12, 12);
    glyph.Canvas().FillRect(glyph.Bounds(), clRed);
    form.btnLogin.SetGlyph(std::move(glyph));
    form.SetRoundCorners(20, 20);
    form.pnlPassword.SetVisible(false);
    form.Show();
    EXPECT_FALSE(form.edtPassword.HandleAllocated()) << "what is hidden needs no window";
    form.pnlPassword.SetVisible(true);
    driver.Settle();

    const TBitmap shot = driver.Capture(form);
    for (const int x : {5, 300, 470})  // the second lies in the check box
        EXPECT_EQ(shot.Canvas().Pixel(x, form.pnlAccount.Top() + 10), TfrmSampler::BackgroundAt(x)) << x;
    EXPECT_EQ(WindowFromPoint(form.edtAccount.ClientToScreen({5, 5})), form.edtAccount.Handle());
    driver.Screenshot(form, "controls");
}

}  // namespace
