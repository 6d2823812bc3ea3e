/*
 * Plays the user of a form in a test, with real mouse and keyboard input, while the tested action
 * may sit in a modal message loop of its own. The script runs as a fiber on the same thread:
 * Settle suspends it, and the timer message that comes once the queue is empty resumes it through
 * Idle, so each step sees the effects of the one before. Called outside the fiber, Settle pumps
 * messages itself until the next idle moment. Run joins the two sides, closes the windows left
 * over and passes on what the action threw.
 */
#include "tests/support/uDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <ranges>

#include "runtime/base/uFiles.h"
#include "runtime/base/uSystem.h"
#include "runtime/base/uText.h"
#include "runtime/ui/uComboBox.h"

namespace {

constexpr ULONGLONG kTimeOut = sizeof(void*) == 4 ? 30'000 : 10'000;  // the 32-bit side may be emulated
constexpr UINT kRunPosted = WM_APP;

constexpr std::pair<TShiftKey, WORD> kModifiers[] = {{ssCtrl, VK_CONTROL}, {ssAlt, VK_MENU}, {ssShift, VK_SHIFT}};

// A timer message comes only when nothing else is waiting, and every message loop delivers it.
void RestartIdleTimer(HWND window) { SetTimer(window, 1, USER_TIMER_MINIMUM, nullptr); }

bool IsOnScreen(TForm* form) { return form->HandleAllocated() && IsWindowVisible(form->Handle()); }

// The active one first, then from the newest to the oldest.
std::vector<TForm*> ShowingForms() {
    std::vector<TForm*> forms;
    std::ranges::copy_if(Application().Forms() | std::views::reverse, std::back_inserter(forms), IsOnScreen);
    // Stable, so that the forms behind the active one stay ordered from newest to oldest.
    std::ranges::stable_partition(forms, [](TForm* form) { return form->Handle() == GetActiveWindow(); });
    return forms;
}

HWND FindSystemDialog() {
    HWND dialog = nullptr;
    // Each search goes on from the dialog found last; when there are no more, the null that ends
    // the loop is also the result.
    while ((dialog = FindWindowExW(nullptr, dialog, WC_DIALOG, nullptr))) {
        const bool isOurs = GetWindowThreadProcessId(dialog, nullptr) == GetCurrentThreadId();
        if (isOurs && IsWindowVisible(dialog) && IsWindowEnabled(dialog)) break;
    }
    return dialog;
}

POINT CentreOf(const TControl& control) { return {control.ClientWidth() / 2, control.ClientHeight() / 2}; }

// True only if a click at this point would reach the control: nothing around it is hidden or
// disabled, its form is not blocked by a modal one, and no other window covers the point. A
// control without a window of its own is drawn on its parent, so there the parent must be hit.
bool TakesMouseAt(TControl& control, POINT screenPoint) {
    for (const TControl* part = &control; part; part = part->Parent())
        if (!part->Visible() || !part->Enabled()) return false;
    if (!control.Form() || !IsWindowEnabled(control.Form()->Handle())) return false;

    const HWND hit = WindowFromPoint(screenPoint);
    auto* windowed = dynamic_cast<TWinControl*>(&control);
    return windowed ? hit == windowed->Handle() || IsChild(windowed->Handle(), hit) : hit == control.Parent()->Handle();
}

void Send(INPUT input) {
    if (SendInput(1, &input, sizeof input) != 1) RaiseLastOSError("Sending input");
}

void MoveMouse(POINT point) {
    // Absolute positions run from 0 to 65535 across the screen, and this aims at the middle of a
    // pixel so that rounding cannot land on its neighbour. On a screen 1920 wide, 960 becomes 1921
    // * 32768 / 1920 = 32785, which maps back to 960.49, still pixel 960.
    const auto normalised = [](LONG position, int metric) {
        return (position * 2 + 1) * 0x8000 / GetSystemMetrics(metric);
    };
    Send({.type = INPUT_MOUSE,
          .mi = {.dx = normalised(point.x, SM_CXSCREEN),
                 .dy = normalised(point.y, SM_CYSCREEN),
                 .dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE}});
}

// Each call is dated well after the one before, so that two quick single clicks never make a double one.
void ClickMouse(int times) {
    static DWORD time = 0;
    // With a double-click time of 500 ms, the stamp moves on by at least 1000 ms and may run ahead
    // of the clock. Clicks of one call share a stamp, so two of them do make a double click.
    time = std::max(time + 2 * GetDoubleClickTime(), GetTickCount());
    for (int i = 0; i < times; ++i) {
        Send({.type = INPUT_MOUSE, .mi = {.dwFlags = MOUSEEVENTF_LEFTDOWN, .time = time}});
        Send({.type = INPUT_MOUSE, .mi = {.dwFlags = MOUSEEVENTF_LEFTUP, .time = time}});
    }
}

// Without the extended flag, these keys count as those of the numeric pad.
bool IsExtendedKey(WORD key) { return (key >= VK_PRIOR && key <= VK_DOWN) || key == VK_INSERT || key == VK_DELETE; }

void SendKey(WORD key, DWORD flags) {
    if (IsExtendedKey(key)) flags |= KEYEVENTF_EXTENDEDKEY;
    const auto scanCode = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
    Send({.type = INPUT_KEYBOARD, .ki = {.wVk = key, .wScan = scanCode, .dwFlags = flags}});
}

// Without a window manager nobody else gives the keyboard to the active window.
void ClaimKeyboard() {
    const HWND active = GetActiveWindow();
    if (active && GetForegroundWindow() != active) SetForegroundWindow(active);
}

}  // namespace

TDriver::TDriver()
    : FWindow([this](TMessage& message) { return WndProc(message); }), FReportsExceptions(!Application().OnException) {
    // A handler that the test has set before stays in place, and the destructor then leaves it
    // alone too.
    if (FReportsExceptions) {
        Application().OnException = [](const String& message) {
            ADD_FAILURE() << "A handler threw: " << ToUtf8(message).CStr();
        };
    }
    RestartIdleTimer(FWindow.Handle());
}

TDriver::~TDriver() {
    if (FReportsExceptions) Application().OnException = nullptr;
}

void TDriver::Run(const TAction& action, const TAction& script) {
    // CancelNewWindow spares these forms, so a run closes only what was opened during it.
    const std::vector<TForm*> showing = ShowingForms();
    FFormsBeforeRun.assign(showing.begin(), showing.end());
    FActionReturned = FActionThrew = false;
    FScript = std::make_unique<TFiber>([&] { RunScript(script); });

    std::exception_ptr failure;
    try {
        action();
    } catch (...) {
        failure = std::current_exception();
        // Makes the script's next return from Settle throw, so that it ends instead of waiting for
        // forms that will not come.
        FActionThrew = true;
    }
    // Set before the loop below, since a script in WaitForReturn ends only once it sees this. The
    // loop then gives the script the turns that it still needs.
    FActionReturned = true;
    while (!FScript->HasEnded()) Application().HandleMessage();
    while (CancelNewWindow()) Settle();
    FScript.reset();
    // Idle may have asked the application to terminate to get out of a stuck action; that request
    // must not reach the next run.
    Application().CancelTermination();
    if (failure) std::rethrow_exception(failure);
}

void TDriver::RunScript(const TAction& script) {
    try {
        script();
    } catch (...) {
        // After a failed action the script's own error is only a consequence, and Run rethrows the
        // cause.
        if (!FActionThrew) ADD_FAILURE() << ToUtf8(CurrentExceptionMessage()).CStr();
    }
}

// Runs the action from the window procedure, outside the script's fiber, so the script can go on
// to operate a modal form that the action opens.
void TDriver::Post(TAction action) {
    FPosted.push_back(std::move(action));
    PostMessageW(FWindow.Handle(), kRunPosted, 0, 0);
    Settle();
}

bool TDriver::WndProc(TMessage& message) {
    if (message.Msg == WM_TIMER) {
        Idle();
        RestartIdleTimer(FWindow.Handle());  // so that a loop that empties the queue comes to its end
    } else if (message.Msg == kRunPosted) {
        // The list is emptied before the first action runs: an action may open a modal loop in
        // which the script posts again, and that must neither alter the list being walked nor run
        // an action twice.
        for (const TAction& action : std::exchange(FPosted, {})) action();
    }
    return message.Msg == WM_TIMER || message.Msg == kRunPosted;
}

// An ended script has one leftover window closed per turn, so that a modal action can return. A
// suspended script gets its next step. A script still running here is itself inside a message
// loop, which is ended after the time-out.
void TDriver::Idle() {
    ++FIdleCount;
    if (!FScript) return;
    const bool isStuck = GetTickCount64() - FLastStepTime > kTimeOut;
    if (FScript->HasEnded()) {
        CancelNewWindow();
        if (isStuck) Application().Terminate();
    } else if (!FScript->IsRunning()) {
        FLastStepTime = GetTickCount64();
        FScript->Resume();
    } else if (isStuck && CancelNewWindow()) {
        ADD_FAILURE() << "The script itself has opened a modal window; it must leave such a call to Post";
    }
}

// Closes at most one window, system dialogs first, and tells whether it did, so callers repeat it
// until nothing new is showing.
bool TDriver::CancelNewWindow() {
    if (const HWND dialog = FindSystemDialog()) return EndDialog(dialog, IDCANCEL);
    for (TForm* form : ShowingForms()) {
        if (std::ranges::count(FFormsBeforeRun, form, &TWeak<TForm>::Get) > 0) continue;
        if (form->IsModal()) {
            form->FreeLater();  // ends the run without a question
        } else {
            form->Hide();
        }
        return true;
    }
    return false;
}

void TDriver::Settle() {
    if (FScript && FScript->IsRunning()) {
        FScript->Suspend();
        if (FActionThrew) throw Exception("The action has failed");
        return;
    }
    RestartIdleTimer(FWindow.Handle());
    // Waits for the count to differ, not to grow, so its wrapping round to zero does no harm.
    for (const unsigned count = FIdleCount; FIdleCount == count;) Application().HandleMessage();
}

void TDriver::WaitFor(const String& what, const std::function<bool()>& condition) {
    const ULONGLONG deadline = GetTickCount64() + kTimeOut;
    while (!condition()) {
        if (GetTickCount64() > deadline) {
            TStringArray forms;
            for (const TForm* form : ShowingForms()) forms.push_back(form->ClassName() + " \"" + form->Caption() + '"');
            throw Exception("Waited in vain for " + what + ". Showing: " + Join(forms, ", "));
        }
        Settle();
    }
}

TForm& TDriver::WaitForForm(const String& name) {
    // Lets the effects of the previous step happen first, so that a form just about to close is
    // not taken for the one awaited.
    Settle();
    WaitFor(name, [&] { return FindForm(name); });
    return *FindForm(name);
}

void TDriver::WaitForClose(const String& name) {
    WaitFor(name + " to close", [&] { return !FindForm(name); });
}

void TDriver::WaitForReturn() {
    WaitFor("the action to return", [&] { return FActionReturned; });
}

// Matches the name or the class name in any case; of several matches the active form wins, then
// the newest.
TForm* TDriver::FindForm(const String& name) const {
    for (TForm* form : ShowingForms())
        if (SameText(form->Name(), name) || SameText(form->ClassName(), name)) return form;
    return nullptr;
}

TForm& TDriver::OwnerOf(const String& componentName) {
    TForm* owner = nullptr;
    WaitFor("a form with " + componentName, [&] {
        for (TForm* form : ShowingForms())
            if (!owner && form->FindComponent(componentName)) owner = form;
        return owner;
    });
    return *owner;
}

void TDriver::Hover(TControl& control, POINT point) {
    // The form may close during the wait. The weak reference is tested first, so a control that is
    // gone is not touched and the wait ends in its time-out.
    const TWeak<TControl> target(&control);
    WaitFor("the mouse to reach " + control.Name(),
            [&] { return target && TakesMouseAt(control, control.ClientToScreen(point)); });
    MoveMouse(control.ClientToScreen(point));
    Settle();
}

void TDriver::Hover(const String& name) {
    TControl& control = Get(name);
    Hover(control, CentreOf(control));
}

void TDriver::Click(TControl& control, POINT point) {
    // The button events carry no position, so the pointer must have arrived before they are sent.
    Hover(control, point);
    ClickMouse(1);
    Settle();
}

void TDriver::Click(TControl& control) { Click(control, CentreOf(control)); }

void TDriver::DoubleClick(TControl& control, POINT point) {
    Hover(control, point);
    ClickMouse(2);
    Settle();
}

void TDriver::Press(WORD key, TShiftState shift) {
    const auto sendModifiers = [&](DWORD flags) {
        for (const auto& [modifier, modifierKey] : kModifiers)
            if (shift & modifier) SendKey(modifierKey, flags);
    };
    ClaimKeyboard();
    sendModifiers(0);
    {
        // The modifiers stay down until the key has been handled.
        const Finally release([&] { sendModifiers(KEYEVENTF_KEYUP); });
        SendKey(key, 0);
        SendKey(key, KEYEVENTF_KEYUP);
        Settle();
    }
    // The modifiers were released only after the last Settle, so their key-up messages still need
    // a round.
    if (shift) Settle();
}

void TDriver::Type(const String& text) {
    const Wide characters(text);
    for (const wchar_t character : std::wstring_view(characters)) {
        constexpr SHORT kNeedsShift = 0x100;
        // The low byte is the key and bit 0x100 asks for Shift: on a US layout "A" gives 0x141,
        // key 0x41 with Shift. -1 means that the layout has no key for the character.
        const SHORT key = character < 0x80 ? VkKeyScanW(character) : -1;
        if (key != -1) {
            Press(LOBYTE(key), key & kNeedsShift ? ssShift : TShiftState{});
            continue;
        }
        ClaimKeyboard();
        for (const DWORD flags : {0, KEYEVENTF_KEYUP})
            Send({.type = INPUT_KEYBOARD, .ki = {.wScan = character, .dwFlags = KEYEVENTF_UNICODE | flags}});
        Settle();
    }
}

void TDriver::TypeInto(const String& name, const String& text) {
    Click(name);
    // Puts the caret behind the text already there, so the new text is added to it.
    Press(VK_END);
    Type(text);
}

void TDriver::Choose(const String& comboName, const String& itemText) {
    TComboBox& combo = Get<TComboBox>(comboName);
    const int index = combo.IndexOf(itemText);
    if (index == TComboBox::kNoItem) throw Exception(comboName + " has no item " + itemText);
    Hover(combo, CentreOf(combo));
    // Posted, since a handler of the choice may open a modal form, which the script could not
    // operate from within its own call.
    Post([&combo, index] { combo.Choose(index); });
}

TBitmap TDriver::Capture(TControl& control) {
    // The first round paints; the screen has the result once the thread has been idle after that.
    Settle();
    Settle();
    RECT area = control.BoundsRect();
    if (control.Parent()) {
        // Turns the bounds from the parent's coordinates into the screen's, taking the rectangle
        // as two points.
        MapWindowPoints(control.Parent()->Handle(), nullptr, reinterpret_cast<POINT*>(&area), 2);
    } else {
        GetWindowRect(control.Form()->Handle(), &area);
    }
    TBitmap picture(area.right - area.left, area.bottom - area.top);
    // Copies from the screen, so whatever covers the control is in the picture too.
    BitBlt(picture.Canvas().Handle(), 0, 0, picture.Width(), picture.Height(), TWindowDC(), area.left, area.top,
           SRCCOPY | CAPTUREBLT);
    return picture;
}

void TDriver::Screenshot(TForm& form, const String& name) {
    const String folder = EnvironmentVariable("LOGIN_SHOTS");
    // Pictures are taken only when the variable names a folder; otherwise the call costs nothing
    // and checks nothing.
    if (folder.IsEmpty()) return;
    EXPECT_TRUE(WriteFileBytes(folder + '\\' + name + ".bmp", Capture(form).ToBytes()));
}
