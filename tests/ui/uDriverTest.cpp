#include "tests/support/uDriver.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "runtime/ui/uStdControls.h"
#include "tests/support/uPrinters.h"

namespace {

// Its label opens another one like it.
class TfrmNesting : public TForm {
public:
    explicit TfrmNesting(const String& name) {
        SetName(name);
        SetBounds(100, 100, 240, 160);
        Add<TEdit>("edtText").SetBounds(10, 10, 200, 20);
        TButton& ok = Add<TButton>("btnOK");
        ok.SetBounds(10, 40, 75, 25);
        ok.ModalResult = mrOk;
        TLabel& more = Add<TLabel>("lblMore");
        more.SetBounds(10, 80, 0, 0);
        more.SetCaption("More");
        more.OnClick = [this] { InnerResult = CreateForm<TfrmNesting>("frmInner")->ShowModal(); };
    }

    TModalResult InnerResult = mrNone;
};

class Driver : public testing::Test {
protected:
    void RunModal(const TDriver::TAction& script) {
        driver.Run([this] { result = form->ShowModal(); }, script);
    }

    TDriver driver;
    std::unique_ptr<TfrmNesting> form = CreateForm<TfrmNesting>("frmOuter");
    TModalResult result = mrNone;
};

TEST_F(Driver, WorksThroughNestedModalLoops) {
    RunModal([&] {
        driver.Click("lblMore");
        driver.WaitForForm("frmInner");
        driver.Click("btnOK");
        driver.WaitForClose("frmInner");
        driver.TypeInto("edtText", "aB_1.中x");
        driver.Press(VK_LEFT);
        driver.Press(VK_DELETE);
        driver.Click("btnOK");
        driver.WaitForReturn();
    });
    EXPECT_EQ(form->InnerResult, mrOk);
    EXPECT_EQ(form->Get<TEdit>("edtText").Text(), "aB_1.中");
    EXPECT_EQ(result, mrOk);
}

TEST_F(Driver, FailedScriptFailsTheTestAndLeavesNoWindow) {
    form->OnCloseQuery = [](bool& canClose) { canClose = false; };
    const auto script = [&] {
        driver.Click("lblMore");
        driver.Post([] { MessageBoxW(nullptr, L"Question", L"", MB_YESNO); });
        throw Exception("broken script");
    };
    EXPECT_NONFATAL_FAILURE(RunModal(script), "broken script");
    EXPECT_EQ(form->InnerResult, mrCancel);
    EXPECT_EQ(result, mrCancel);
}

TEST_F(Driver, KeysPassALowLevelHookOfTheSameThread) {
    static String seen;
    seen = {};
    const HOOKPROC swallow = [](int, WPARAM message, LPARAM data) WINAPI -> LRESULT {
        const DWORD key = reinterpret_cast<KBDLLHOOKSTRUCT*>(data)->vkCode;
        if (key < 'A' || key > 'Z') return 0;
        if (message == WM_KEYDOWN) seen += static_cast<char>(GetAsyncKeyState(VK_SHIFT) < 0 ? key : key | 0x20);
        return 1;
    };
    const HHOOK hook = SetWindowsHookExW(WH_KEYBOARD_LL, swallow, GetModuleHandleW(nullptr), 0);
    const Finally unhook([&] { UnhookWindowsHookEx(hook); });
    RunModal([&] { driver.TypeInto("edtText", "aB1c"); });
    EXPECT_EQ(seen, "aBc");
    EXPECT_EQ(form->Get<TEdit>("edtText").Text(), "1");
}

}  // namespace
