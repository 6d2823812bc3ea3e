// The window of a control: its life, its messages and its painting. uWinControlLayout.cpp arranges the controls on it,
// and uKeyboard.cpp deals with keys and the focus.
#include "runtime/ui/uWinControl.h"

#include <algorithm>
#include <map>
#include <ranges>

#include "runtime/base/uText.h"
#include "runtime/ui/uForm.h"
#include "runtime/ui/uMouse.h"

#include <commctrl.h>

namespace {

constexpr UINT kQuietMove = SWP_NOACTIVATE | SWP_NOOWNERZORDER;

struct TWindowLink {
    TWinControl* Control;  // null once the control has let the window go
    WNDPROC DefaultProc;
};

// Never freed: windows receive messages until the process has ended.
std::map<HWND, TWindowLink>& Links() {
    static auto& links = *new std::map<HWND, TWindowLink>;
    return links;
}

void Unlink(HWND window) {
    if (const auto link = Links().find(window); link != Links().end()) link->second.Control = nullptr;
}

void CallDefaultProc(HWND window, TMessage& message) {
    if (const auto link = Links().find(window); link != Links().end())
        message.Result = CallWindowProcW(link->second.DefaultProc, window, message.Msg, message.WParam, message.LParam);
}

// The child window that a message to its parent is about.
HWND NotifyingWindow(const TMessage& message) {
    switch (message.Msg) {
        case WM_COMMAND:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORSTATIC: return reinterpret_cast<HWND>(message.LParam);
        case WM_NOTIFY: return message.LParam ? reinterpret_cast<NMHDR*>(message.LParam)->hwndFrom : nullptr;
        case WM_DRAWITEM: return message.LParam ? reinterpret_cast<DRAWITEMSTRUCT*>(message.LParam)->hwndItem : nullptr;
        default: return nullptr;
    }
}

void LoadCommonControls() {
    static constexpr INITCOMMONCONTROLSEX kClasses{sizeof kClasses, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    [[maybe_unused]] static const BOOL loaded = InitCommonControlsEx(&kClasses);
}

// Moves the origin of a device context to the corner of `area`, and clips it to that, while this lives.
class TDrawingArea {
public:
    TDrawingArea(HDC dc, const RECT& area) : FDC(dc), FState(SaveDC(dc)) {
        IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
        OffsetViewportOrgEx(dc, area.left, area.top, nullptr);
    }
    TDrawingArea(const TDrawingArea&) = delete;
    TDrawingArea& operator=(const TDrawingArea&) = delete;
    ~TDrawingArea() { RestoreDC(FDC, FState); }

private:
    HDC FDC;
    int FState;
};

}  // namespace

TWinControl* FindControl(HWND window) {
    const auto link = Links().find(window);
    return link == Links().end() ? nullptr : link->second.Control;
}

TWinControl::~TWinControl() {
    TWinControl::DestroyHandle();
    for (TControl* control : FControls) control->FParent = nullptr;
}

HWND TWinControl::Handle() {
    if (!FHandle) CreateHandle();
    return FHandle;
}

LRESULT TWinControl::Perform(UINT msg, WPARAM wParam, LPARAM lParam) {
    return SendMessageW(Handle(), msg, wParam, lParam);
}

void TWinControl::CreateParams(TCreateParams& params) {
    params.Style = WS_CHILD | WS_CLIPSIBLINGS | (Visible() ? WS_VISIBLE : 0);
}

void TWinControl::CreateHandle() {
    TCreateParams params;
    CreateParams(params);
    const bool isChild = params.Style & WS_CHILD;
    if (isChild && !Parent()) throw Exception("A control needs a parent to have a window: " + Name());
    FNative = params.NativeClass != nullptr;
    if (FNative) LoadCommonControls();

    const wchar_t* className = FNative ? params.NativeClass : PlainWindowClass(isChild ? L"TWinControl" : L"TForm");
    const DWORD style = params.Style | (FNative ? 0 : WS_CLIPCHILDREN) | (Enabled() ? 0 : WS_DISABLED);
    const HWND parent = isChild ? Parent()->Handle() : nullptr;
    FHandle = CreateWindowExW(params.ExStyle, className, Wide(Text()), style, Left(), Top(), Width(), WindowHeight(),
                              parent, nullptr, RuntimeInstance(), nullptr);
    if (!FHandle) RaiseLastOSError("Creating the window of " + Name());
    Subclass(FHandle);
    if (FNative) Perform(WM_SETFONT, reinterpret_cast<WPARAM>(Font().Handle()));
    if (isChild) Restack();
}

void TWinControl::Subclass(HWND window) {
    const LONG_PTR previous = SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowProc));
    Links()[window] = {this, reinterpret_cast<WNDPROC>(previous)};
}

void TWinControl::AttachInnerWindow(HWND window) {
    FInnerWindow = window;
    Subclass(window);
}

void TWinControl::DestroyHandle() {
    if (!FHandle) return;
    // Let go first, so that nothing which happens to the dying windows runs an event.
    const HWND window = std::exchange(FHandle, nullptr);
    Unlink(window);
    Unlink(std::exchange(FInnerWindow, nullptr));
    if (!Parent()) ShowWindow(window, SW_HIDE);
    for (TControl* control : FControls)
        if (auto* windowed = dynamic_cast<TWinControl*>(control)) windowed->DestroyHandle();
    DestroyWindow(window);
}

void TWinControl::RecreateHandle() {
    if (!FHandle) return;
    const bool hadFocus = Focused();
    DestroyHandle();
    CreateHandle();
    ShowIfInView();
    if (hadFocus) SetFocus();
}

// Puts the window just behind that of the next control in front of it.
void TWinControl::Restack() {
    if (!FHandle) return;
    HWND inFront = HWND_TOP;
    if (Parent()) {
        for (TControl* sibling : Parent()->FControls | std::views::reverse) {
            if (sibling == this) break;
            const auto* windowed = dynamic_cast<TWinControl*>(sibling);
            if (windowed && windowed->FHandle) inFront = windowed->FHandle;
        }
    }
    if (GetWindow(FHandle, GW_HWNDPREV) != inFront)
        SetWindowPos(FHandle, inFront, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | kQuietMove);
}

bool TWinControl::IsShowing() const {
    if (Parent()) return Visible() && Parent()->IsShowing();
    return FHandle && IsWindowVisible(FHandle);
}

void TWinControl::ShowIfInView() {
    if (IsShowing()) UpdateShowing();
}

void TWinControl::UpdateShowing() {
    Handle();
    // From the front, because the system puts each new child window at the back.
    for (TControl* control : FControls | std::views::reverse)
        if (auto* windowed = dynamic_cast<TWinControl*>(control); windowed && windowed->Visible())
            windowed->UpdateShowing();
}

String TWinControl::WindowText() const {
    Wide text(GetWindowTextLengthW(FHandle));
    const int length = GetWindowTextW(FHandle, text.Data(), text.Length() + 1);
    return FromWide({text.Data(), static_cast<size_t>(length)});
}

void TWinControl::Invalidate() {
    if (FHandle) RedrawWindow(FHandle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void TWinControl::BoundsChanged(const RECT& previous) {
    const int widthChange = Width() - (previous.right - previous.left);
    const int heightChange = Height() - (previous.bottom - previous.top);
    const bool resized = widthChange != 0 || heightChange != 0;
    if (FHandle) SetWindowPos(FHandle, nullptr, Left(), Top(), Width(), WindowHeight(), SWP_NOZORDER | kQuietMove);
    if (resized || Parent()) Invalidate();
    if (!resized || IsLoading()) return;
    MoveAnchored(widthChange, heightChange);
    AlignControls();
}

void TWinControl::VisibleChanged() {
    if (TForm* form = Form(); form && !Visible()) form->DropFocusFrom(*this);
    if (FHandle) ShowWindow(FHandle, Visible() ? SW_SHOWNA : SW_HIDE);
    ShowIfInView();
}

void TWinControl::EnabledChanged() {
    if (TForm* form = Form(); form && form != this && !Enabled()) form->DropFocusFrom(*this);
    if (FHandle) EnableWindow(FHandle, Enabled());
}

void TWinControl::TextChanged() {
    if (FHandle) SetWindowTextW(FHandle, Wide(Text()));
    if (!FNative && Parent()) Invalidate();
}

void TWinControl::LookChanged() {
    if (FHandle && FNative) Perform(WM_SETFONT, reinterpret_cast<WPARAM>(Font().Handle()));
    for (TControl* control : FControls) control->LookChanged();
    Invalidate();
}

LRESULT CALLBACK TWinControl::WindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    TMessage message{msg, wParam, lParam};
    RunGuarded([&] {
        TWinControl* control = FindControl(window);
        if (!control) return CallDefaultProc(window, message);
        const TBusyScope busy(control->Form());
        if (window == control->FHandle) return control->WndProc(message);
        control->InnerWndProc(message);
    });
    if (msg == WM_NCDESTROY) {
        if (TWinControl* control = FindControl(window))
            (window == control->FHandle ? control->FHandle : control->FInnerWindow) = nullptr;
        Links().erase(window);
    }
    return message.Result;
}

void TWinControl::WndProc(TMessage& message) {
    const HWND window = FHandle;
    TWinControl* child = FindControl(NotifyingWindow(message));
    if (child && child->ParentNotified(message)) return;
    if (HandlePaint(message) || HandleInput(window, message)) return;
    // By the window, not by this object: a handler may have freed it.
    CallDefaultProc(window, message);
}

void TWinControl::InnerWndProc(TMessage& message) {
    const HWND window = FInnerWindow;
    if (!HandleInput(window, message)) CallDefaultProc(window, message);
}

bool TWinControl::ParentNotified(TMessage& message) {
    if ((message.Msg != WM_CTLCOLOREDIT && message.Msg != WM_CTLCOLORSTATIC) || !Enabled()) return false;
    const auto dc = reinterpret_cast<HDC>(message.WParam);
    SetTextColor(dc, ColorToRGB(Font().Color));
    SetBkColor(dc, ColorToRGB(Color()));
    SetDCBrushColor(dc, ColorToRGB(Color()));
    message.Result = reinterpret_cast<LRESULT>(GetStockObject(DC_BRUSH));
    return true;
}

bool TWinControl::HandleInput(HWND window, TMessage& message) {
    // An inner window passes some keys on to the outer one; their handlers have run by then.
    const bool passedOn = FInnerWindow && window != FInnerWindow && GetFocus() == FInnerWindow;
    switch (message.Msg) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: return !passedOn && HandleKeyDown(window, message);
        case WM_CHAR: return !passedOn && HandleChar(message);
        case WM_CONTEXTMENU: return HandleContextMenu();
        case WM_SETFOCUS: {
            const TWeak self(this);
            CallDefaultProc(window, message);
            if (TForm* form = self ? Form() : nullptr; form && Focused()) form->ControlFocused(this);
            return true;
        }
        default: return TMouseRouter::Route(*this, window, message);
    }
}

bool TWinControl::HandleContextMenu() {
    bool handled = false;
    Fire(OnContextPopup, handled);
    return handled;
}

bool TWinControl::HandlePaint(TMessage& message) {
    if (FNative) return false;
    switch (message.Msg) {
        case WM_ERASEBKGND: message.Result = TRUE; return true;
        case WM_PAINT: PaintWindow(); return true;
        case WM_PRINTCLIENT: PaintTo(reinterpret_cast<HDC>(message.WParam)); return true;
        default: return false;
    }
}

bool TWinControl::DoubleBuffered() const {
    if (FDoubleBuffered) return *FDoubleBuffered;
    return Parent() && Parent()->DoubleBuffered();
}

void TWinControl::PaintWindow() {
    PAINTSTRUCT paint;
    const HWND window = FHandle;
    const HDC dc = BeginPaint(window, &paint);
    const Finally endPaint([&] { EndPaint(window, &paint); });
    const RECT& area = paint.rcPaint;
    if (IsRectEmpty(&area)) return;
    if (!DoubleBuffered()) return PaintTo(dc);

    const TBitmap buffer(area.right - area.left, area.bottom - area.top);
    const HDC bufferDC = buffer.Canvas().Handle();
    SetViewportOrgEx(bufferDC, -area.left, -area.top, nullptr);
    PaintTo(bufferDC);
    BitBlt(dc, area.left, area.top, buffer.Width(), buffer.Height(), bufferDC, area.left, area.top, SRCCOPY);
}

void TWinControl::PaintTo(HDC dc) {
    const TCanvas canvas(dc);
    Paint(canvas);
    for (TControl* control : FControls) {
        const RECT bounds = control->BoundsRect();
        if (!control->Visible() || dynamic_cast<TWinControl*>(control) || !RectVisible(dc, &bounds)) continue;
        const TDrawingArea area(dc, bounds);
        control->Paint(canvas);
    }
}

void TWinControl::Paint(const TCanvas& canvas) { canvas.FillRect(ClientRect(), Color()); }

void TWinControl::PaintParentBackground(HDC dc) {
    if (!Parent()) return;
    const TDrawingArea parentArea(dc, {-Left(), -Top(), Width(), Height()});
    Parent()->PaintTo(dc);
}

const TProperty* TWinControl::FindProperty(const String& name) const {
    static constexpr TProperty kProperties[] = {
        Published<&TWinControl::TabOrder, &TWinControl::SetTabOrder>("TabOrder"),
        Published<&TWinControl::TabStop>("TabStop"),
        Published<&TWinControl::BorderWidth, &TWinControl::SetBorderWidth>("BorderWidth"),
        Published<&TWinControl::DoubleBuffered, &TWinControl::SetDoubleBuffered>("DoubleBuffered"),
    };
    return FindIn(kProperties, name, TControl::FindProperty(name));
}
