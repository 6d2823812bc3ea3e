// Works the windows as a user does, with the real mouse and keyboard, while the code under test runs its modal loops.
//
//     TDriver driver;
//     driver.Run([&] { result = form->ShowModal(); },
//                [&] {
//                    driver.WaitForForm("frmLoginBase");
//                    driver.TypeInto("edtPassword", "Secret-1");
//                    driver.Click("btnLogin");
//                    driver.WaitForReturn();
//                });
//
// The script runs on a fiber of the user-interface thread, and only while that thread is idle in a message loop. So it
// may read and change controls freely, and a click that opens another modal window does not hold it up. Where nothing
// blocks, the same steps work without Run.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "runtime/ui/uApplication.h"
#include "tests/support/uFiber.h"

class TDriver {
public:
    using TAction = std::function<void()>;

    // While it lives, an exception that leaves a handler fails the test, unless the test has set OnException.
    TDriver();
    ~TDriver();

    // Returns when both have ended, and passes on what `action` throws. As soon as the script ends, however it ends,
    // the windows that have appeared since the start are cancelled.
    void Run(const TAction& action, const TAction& script);
    // Starts a call that may block, such as form.Close() with a question, outside the script.
    void Post(TAction action);

    // Each of these lets messages be handled. One whose time runs out throws, which ends the script as a failure.
    void Settle();  // until no input or painting is left
    void WaitFor(const String& what, const std::function<bool()>& condition);
    TForm& WaitForForm(const String& name);  // by its name or its class's, once it is showing
    void WaitForClose(const String& name);
    void WaitForReturn();  // of the action of Run

    TForm* FindForm(const String& name) const;  // null unless it is showing
    // A component of the active form, or else of the newest showing form that has one of that name.
    template <class Component = TControl>
    Component& Get(const String& name) {
        return OwnerOf(name).Get<Component>(name);
    }

    // The mouse waits until the control is in view, enabled and not covered. A point is in its client coordinates.
    void Hover(TControl& control, POINT point);
    void Hover(const String& name);
    void Click(TControl& control, POINT point);
    void Click(TControl& control);
    void Click(const String& name) { Click(Get(name)); }
    void DoubleClick(TControl& control, POINT point);

    // Keys go to the focused control.
    void Press(WORD key, TShiftState shift = 0);  // Press(VK_TAB, ssShift), Press('U', ssCtrl | ssAlt)
    void Type(const String& text);
    void TypeInto(const String& name, const String& text);  // clicks the control and types after what it holds
    void Choose(const String& comboName, const String& itemText);

    TBitmap Capture(TControl& control);  // as it is on the screen
    // Writes name.bmp into the folder that the environment variable LOGIN_SHOTS names, if it is set.
    void Screenshot(TForm& form, const String& name);

private:
    bool WndProc(TMessage& message);
    void Idle();
    void RunScript(const TAction& script);
    bool CancelNewWindow();
    TForm& OwnerOf(const String& componentName);

    TMessageWindow FWindow;
    bool FReportsExceptions;
    unsigned FIdleCount = 0;
    std::vector<TAction> FPosted;

    std::unique_ptr<TFiber> FScript;
    std::vector<TWeak<TForm>> FFormsBeforeRun;
    ULONGLONG FLastStepTime = 0;
    bool FActionReturned = false;
    bool FActionThrew = false;
};
