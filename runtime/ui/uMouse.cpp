#include "runtime/ui/uMouse.h"

#include <ranges>

#include "runtime/base/uText.h"
#include "runtime/ui/uApplication.h"
#include "runtime/ui/uTimer.h"

#include <commctrl.h>
#include <windowsx.h>

namespace {

// The tooltip that shows the hint of the control on which the mouse has come to rest.
class THintWindow {
public:
    THintWindow() {
        FDelay.OnTimer = [this] { Show(); };
    }

    void Follow(TControl* control) {
        FControl = control;
        FDelay.SetEnabled(false);
        if (FWindow) Send(TTM_TRACKACTIVATE, FALSE);
        FDelay.SetEnabled(control && control->ShowHint() && !control->Hint().IsEmpty());
    }

private:
    static constexpr int kDelay = 500;
    static constexpr int kBelowCursor = 20;

    void Show() {
        FDelay.SetEnabled(false);
        POINT cursor;
        if (!FControl || !GetCursorPos(&cursor)) return;
        if (!FWindow) {
            InitCommonControls();
            FWindow = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                                      0, 0, 0, 0, nullptr, nullptr, RuntimeInstance(), nullptr);
            Send(TTM_ADDTOOLW);
        }
        SendMessageW(FWindow, WM_SETFONT, reinterpret_cast<WPARAM>(TFont().Handle()), FALSE);
        Send(TTM_UPDATETIPTEXTW, 0, FControl->Hint());
        SendMessageW(FWindow, TTM_TRACKPOSITION, 0, MAKELPARAM(cursor.x, cursor.y + kBelowCursor));
        Send(TTM_TRACKACTIVATE, TRUE);
    }

    void Send(UINT msg, WPARAM wParam = 0, const String& text = {}) {
        Wide wide(text);
        TTTOOLINFOW tool{.cbSize = TTTOOLINFOW_V2_SIZE, .uFlags = TTF_TRACK | TTF_ABSOLUTE, .lpszText = wide.Data()};
        SendMessageW(FWindow, msg, wParam, reinterpret_cast<LPARAM>(&tool));
    }

    TTimer FDelay{kDelay};
    TWeak<TControl> FControl;
    HWND FWindow = nullptr;
};

struct TMouseState {
    TWeak<TControl> Hot;
    TWeak<TControl> Pressed;
    THintWindow Hint;
};

// Never freed: windows receive messages until the process has ended.
TMouseState& State() {
    static auto& state = *new TMouseState;
    return state;
}

LPCWSTR CursorResource(TCursor cursor) {
    switch (cursor) {
        case crIBeam: return IDC_IBEAM;
        case crHourGlass: return IDC_WAIT;
        case crAppStart: return IDC_APPSTARTING;
        case crHandPoint: return IDC_HAND;
        default: return IDC_ARROW;
    }
}

// A position in the window of `parent`, as `target` sees it.
POINT PositionIn(const TControl& target, const TWinControl& parent, POINT position) {
    if (&target == &parent) return position;
    return {position.x - target.Left(), position.y - target.Top()};
}

bool IsDrawnBy(const TControl* control, const TWinControl& window) {
    if (dynamic_cast<const TWinControl*>(control)) return control == &window;
    return control && control->Parent() == &window;
}

}  // namespace

bool TMouseRouter::Route(TWinControl& control, HWND window, TMessage& message) {
    if (message.Msg == WM_SETCURSOR) {
        if (reinterpret_cast<HWND>(message.WParam) != window || LOWORD(message.LParam) != HTCLIENT) return false;
        message.Result = ShowCursor(control);
        return message.Result;
    }
    if (window != control.FHandle) return false;

    const POINT position{GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)};
    switch (message.Msg) {
        case WM_MOUSEMOVE: MouseMove(control, position); break;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: MouseDown(control, mbLeft, position); break;
        case WM_RBUTTONDOWN: MouseDown(control, mbRight, position); break;
        case WM_MBUTTONDOWN: MouseDown(control, mbMiddle, position); break;
        case WM_LBUTTONUP: LeftButtonUp(control, position); break;
        case WM_CAPTURECHANGED:
            if (IsDrawnBy(Pressed(), control)) SetPressed(nullptr);
            break;
        case WM_MOUSELEAVE:
            if (IsDrawnBy(Hot(), control)) SetHot(nullptr);
            break;
    }
    return false;
}

void TMouseRouter::HideHint() { State().Hint.Follow(nullptr); }

TControl* TMouseRouter::Hot() { return State().Hot.Get(); }

TControl* TMouseRouter::Pressed() { return State().Pressed.Get(); }

TControl& TMouseRouter::ControlAt(TWinControl& parent, POINT position) {
    for (TControl* control : parent.Controls() | std::views::reverse) {
        const RECT bounds = control->BoundsRect();
        if (control->Visible() && control->Enabled() && PtInRect(&bounds, position) && IsDrawnBy(control, parent))
            return *control;
    }
    return parent;
}

void TMouseRouter::SetHot(TControl* control) {
    const TWeak entered(control);
    const TWeak left = std::exchange(State().Hot, entered);
    State().Hint.Follow(control);
    if (left) left->MouseStateChanged();
    if (left) Fire(left->OnMouseLeave);
    if (entered) entered->MouseStateChanged();
    if (entered) Fire(entered->OnMouseEnter);
}

void TMouseRouter::SetPressed(TControl* control) {
    if (const TWeak released = std::exchange(State().Pressed, control)) released->MouseStateChanged();
    if (control) control->MouseStateChanged();
}

void TMouseRouter::MouseMove(TWinControl& control, POINT position) {
    const TWeak target(&ControlAt(control, position));
    const POINT inTarget = PositionIn(*target.Get(), control, position);
    const RECT client = control.ClientRect();
    // Positions outside arrive while the mouse is captured.
    TControl* hot = PtInRect(&client, position) ? target.Get() : nullptr;
    if (hot != Hot()) {
        TRACKMOUSEEVENT tracking{sizeof tracking, TME_LEAVE, control.FHandle};
        TrackMouseEvent(&tracking);
        SetHot(hot);
    }
    if (target) Fire(target->OnMouseMove, inTarget);
}

void TMouseRouter::MouseDown(TWinControl& control, TMouseButton button, POINT position) {
    HideHint();
    TControl& target = ControlAt(control, position);
    // A native control finds its clicks itself.
    if (button == mbLeft && !control.FNative) {
        SetCapture(control.FHandle);
        SetPressed(&target);
    }
    target.MouseDown(button, PositionIn(target, control, position));
}

void TMouseRouter::LeftButtonUp(TWinControl& control, POINT position) {
    const TWeak pressed = State().Pressed;
    if (!IsDrawnBy(pressed.Get(), control)) return;
    const RECT client = control.ClientRect();
    const bool clicked = PtInRect(&client, position) && &ControlAt(control, position) == pressed.Get();
    SetPressed(nullptr);
    ReleaseCapture();
    if (clicked && pressed) pressed->Click();
}

bool TMouseRouter::ShowCursor(TWinControl& control) {
    TCursor cursor = Application().Cursor();
    POINT position;
    if (cursor == crDefault && GetCursorPos(&position))
        cursor = ControlAt(control, control.ScreenToClient(position)).Cursor();
    if (cursor == crDefault) return false;
    ::SetCursor(LoadCursorW(nullptr, CursorResource(cursor)));
    return true;
}

void TMouseRouter::RefreshCursor() {
    POINT position;
    const HWND window = GetCursorPos(&position) ? WindowFromPoint(position) : nullptr;
    if (FindControl(window)) {
        SendMessageW(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    } else {
        ::SetCursor(LoadCursorW(nullptr, CursorResource(Application().Cursor())));
    }
}
