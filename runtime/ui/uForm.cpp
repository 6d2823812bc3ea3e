#include "runtime/ui/uForm.h"

#include <algorithm>

#include "runtime/ui/uApplication.h"
#include "runtime/ui/uMouse.h"

namespace {

constexpr SIZE kFirstSize{320, 240};
constexpr int kOpaque = 255;

TCreateParams WindowStyleOf(TBorderStyle border) {
    constexpr DWORD kTitled = WS_CAPTION | WS_SYSMENU;
    switch (border) {
        case bsNone: return {.Style = WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX};
        case bsSingle: return {.Style = kTitled | WS_MINIMIZEBOX};
        case bsDialog: return {.Style = WS_POPUP | kTitled, .ExStyle = WS_EX_DLGMODALFRAME};
        case bsToolWindow: return {.Style = kTitled, .ExStyle = WS_EX_TOOLWINDOW};
        case bsSizeToolWin: return {.Style = kTitled | WS_THICKFRAME, .ExStyle = WS_EX_TOOLWINDOW};
        default: return {.Style = WS_OVERLAPPEDWINDOW};
    }
}

int ShowCommandOf(TWindowState state) {
    if (state == wsMinimized) return SW_SHOWMINIMIZED;
    return state == wsMaximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
}

// An owned window stays in front of its owner, and is destroyed with it.
void SetOwnerWindow(HWND window, HWND owner) {
    SetWindowLongPtrW(window, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
}

RECT WorkAreaAround(const RECT& rect) {
    MONITORINFO monitor{.cbSize = sizeof monitor};
    GetMonitorInfoW(MonitorFromRect(&rect, MONITOR_DEFAULTTOPRIMARY), &monitor);
    return monitor.rcWork;
}

bool IsOnScreen(const TForm* form) {
    return form && form->Visible() && form->HandleAllocated() && form->WindowState() != wsMinimized;
}

// Keeps the visible windows of the thread disabled while this lives.
class TDisabledWindows {
public:
    TDisabledWindows() {
        EnumThreadWindows(GetCurrentThreadId(), &Collect, reinterpret_cast<LPARAM>(this));
        for (const HWND window : FWindows) EnableWindow(window, FALSE);
    }
    TDisabledWindows(const TDisabledWindows&) = delete;
    TDisabledWindows& operator=(const TDisabledWindows&) = delete;
    ~TDisabledWindows() {
        for (const HWND window : FWindows) EnableWindow(window, TRUE);
    }

private:
    static BOOL CALLBACK Collect(HWND window, LPARAM self) {
        if (IsWindowVisible(window) && IsWindowEnabled(window))
            RunGuarded([&] { reinterpret_cast<TDisabledWindows*>(self)->FWindows.push_back(window); });
        return TRUE;
    }

    std::vector<HWND> FWindows;
};

}  // namespace

TForm::TForm(const TLayouts& layouts) : TWinControl(kFirstSize.cx, kFirstSize.cy) {
    SetVisible(false);
    Load([&] {
        for (const char* name : layouts.Names) ApplyLayoutResource(*this, name);
    });
    if (Scaled) ScaleBy(MulDiv(PixelsPerInch(), 100, kDesignPixelsPerInch));
    Application().FForms.push_back(this);
}

TForm::~TForm() {
    std::erase(Application().FForms, this);
    TForm::DestroyHandle();
    ++FLoadingCount;  // the controls that go are not aligned anew
    Dissolve();
}

void TForm::Show() {
    const TWeak self(this);
    SetVisible(true);
    if (self && IsShowing()) SetForegroundWindow(Handle());
}

void TForm::VisibleChanged() {
    if (Visible()) return Appear();
    if (!HandleAllocated()) return;
    TMouseRouter::HideHint();
    ShowWindow(Handle(), SW_HIDE);
}

void TForm::Appear() {
    const TWeak self(this);
    const TBusyScope busy(this);
    const HWND active = GetActiveWindow();
    RunGuarded([this] { DoShow(); });
    if (!self || !Visible()) return;

    MoveToPosition();
    TForm* mainForm = Application().MainForm();
    const HWND modelessOwner = mainForm != this && IsOnScreen(mainForm) ? mainForm->Handle() : nullptr;
    SetOwnerWindow(Handle(), FModal && active != Handle() ? active : modelessOwner);
    if (!FActiveControl || !FActiveControl->CanFocus()) FActiveControl = NextTabStop(nullptr, true);
    ShowHandle();
}

void TForm::ShowHandle() {
    UpdateShowing();
    ShowWindow(Handle(), ShowCommandOf(FWindowState));
}

void TForm::MoveToPosition() {
    if (Position == poDesigned) return;
    const TForm* other = nullptr;
    if (Position == poOwnerFormCenter) other = dynamic_cast<TForm*>(Owner());
    if (Position >= poMainFormCenter && !other) other = Application().MainForm();
    const bool overOther = other != this && IsOnScreen(other);

    const RECT screen = WorkAreaAround(overOther ? other->BoundsRect() : RECT{});
    const RECT around = overOther ? other->BoundsRect() : screen;
    const LONG left = std::min((around.left + around.right - Width()) / 2, screen.right - Width());
    const LONG top = std::min((around.top + around.bottom - Height()) / 2, screen.bottom - Height());
    SetBounds(std::max(left, screen.left), std::max(top, screen.top), Width(), Height());
}

TModalResult TForm::ShowModal() {
    if (FModal) throw Exception("The form is already shown modally: " + Name());
    if (Application().Terminated()) return mrCancel;
    Hide();
    ReleaseCapture();

    const TWeak self(this);
    const HWND previous = GetActiveWindow();
    const TCursorScope cursor(crDefault);
    FModal = true;
    FReleased = false;
    FModalResult = mrNone;
    // Runs after the other windows are enabled again, so that the system has one of them to activate.
    const Finally leave([&] {
        if (IsWindowVisible(previous)) SetActiveWindow(previous);
        if (!self) return;
        FModal = false;
        Hide();
    });
    const TDisabledWindows others;
    Show();
    while (self && !ModalRunIsOver()) Application().HandleMessage();
    if (Application().Terminated()) Application().Terminate();  // the loop further out may know only the quit message
    if (self) RunGuarded([this] { DoClose(); });
    return self ? FModalResult : mrCancel;
}

bool TForm::ModalRunIsOver() {
    if (FReleased || Application().Terminated() || !HandleAllocated()) {
        if (FModalResult == mrNone) FModalResult = mrCancel;
        return true;
    }
    if (FModalResult == mrNone) return false;
    const TWeak self(this);
    bool canClose = false;
    RunGuarded([&] { canClose = CloseQuery(); });
    if (!self) return true;
    if (!canClose) FModalResult = mrNone;
    return canClose;
}

void TForm::SetModalResult(TModalResult value) {
    FModalResult = value;
    // A sent message that sets it would not wake the modal loop.
    if (FModal && HandleAllocated()) PostMessageW(Handle(), WM_NULL, 0, 0);
}

void TForm::Close() {
    if (FModal) return SetModalResult(mrCancel);
    const TWeak self(this);
    if (!CloseQuery() || !self) return;
    DoClose();
    if (!self) return;
    if (Application().MainForm() == this) Application().Terminate();
    Hide();
}

void TForm::FreeLater() {
    if (FModal) {
        FReleased = true;
        return SetModalResult(FModalResult == mrNone ? mrCancel : FModalResult);
    }
    Hide();
    if (Owner()) Application().FreeWhenIdle(*this);
}

void TForm::DoShow() { Fire(OnShow); }

void TForm::DoClose() { Fire(OnClose); }

bool TForm::CloseQuery() {
    bool canClose = true;
    Fire(OnCloseQuery, canClose);
    return canClose;
}

void TForm::SetBorderStyle(TBorderStyle value) {
    if (value == FBorderStyle) return;
    const SIZE client{ClientWidth(), ClientHeight()};
    const bool hadHandle = HandleAllocated();
    const bool wasShowing = IsShowing();
    const HWND owner = hadHandle ? GetWindow(Handle(), GW_OWNER) : nullptr;
    DestroyHandle();
    FBorderStyle = value;
    // The client area stays as it is, so nothing on it may move.
    Load([&] { SetClientSize(client.cx, client.cy); });
    if (hadHandle) SetOwnerWindow(Handle(), owner);
    if (wasShowing) ShowHandle();
}

void TForm::SetFormStyle(TFormStyle value) {
    if (std::exchange(FFormStyle, value) == value || !HandleAllocated()) return;
    SetWindowPos(Handle(), value == fsStayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

TWindowState TForm::WindowState() const {
    if (!IsShowing()) return FWindowState;
    if (IsIconic(WindowHandle())) return wsMinimized;
    return IsZoomed(WindowHandle()) ? wsMaximized : wsNormal;
}

void TForm::SetWindowState(TWindowState value) {
    if (IsShowing()) {
        ShowWindow(Handle(), ShowCommandOf(value));
    } else {
        FWindowState = value;
    }
}

void TForm::SetAlphaBlend(bool value) {
    FAlphaBlend = value;
    ApplyOpacity();
}

void TForm::SetAlphaBlendValue(int value) {
    FAlphaBlendValue = std::clamp(value, 0, kOpaque);
    ApplyOpacity();
}

void TForm::ApplyOpacity() {
    if (!HandleAllocated()) return;
    const LONG style = GetWindowLongW(Handle(), GWL_EXSTYLE);
    SetWindowLongW(Handle(), GWL_EXSTYLE, FAlphaBlend ? style | WS_EX_LAYERED : style & ~WS_EX_LAYERED);
    if (FAlphaBlend) SetLayeredWindowAttributes(Handle(), 0, static_cast<BYTE>(FAlphaBlendValue), LWA_ALPHA);
}

void TForm::SetRoundCorners(int ellipseWidth, int ellipseHeight) {
    if (FCorners.cx == ellipseWidth && FCorners.cy == ellipseHeight) return;
    FCorners = {ellipseWidth, ellipseHeight};
    ApplyRegion();
}

void TForm::ApplyRegion() {
    if (!HandleAllocated()) return;
    TGdiObject<HRGN> region;
    if (HasRoundCorners()) region.reset(CreateRoundRectRgn(0, 0, Width() + 1, Height() + 1, FCorners.cx, FCorners.cy));
    // The system owns a region that it has taken.
    if (SetWindowRgn(Handle(), region.get(), TRUE)) region.release();
}

void TForm::CreateParams(TCreateParams& params) {
    params = WindowStyleOf(FBorderStyle);
    if (FFormStyle == fsStayOnTop) params.ExStyle |= WS_EX_TOPMOST;
}

void TForm::CreateHandle() {
    TWinControl::CreateHandle();
    if (FAlphaBlend) ApplyOpacity();
    if (HasRoundCorners()) ApplyRegion();
}

void TForm::DestroyHandle() {
    if (!HandleAllocated()) return;
    TMouseRouter::HideHint();
    for (TForm* form : Application().Forms())
        if (form->HandleAllocated() && GetWindow(form->Handle(), GW_OWNER) == Handle())
            SetOwnerWindow(form->Handle(), nullptr);
    TWinControl::DestroyHandle();
}

void TForm::WndProc(TMessage& message) {
    switch (message.Msg) {
        case WM_CLOSE: return Close();
        case WM_SETFOCUS: return RestoreFocus();
        case WM_WINDOWPOSCHANGED: FollowWindow(); break;
    }
    TWinControl::WndProc(message);
}

void TForm::FollowWindow() {
    RECT bounds;
    if (IsIconic(Handle()) || !GetWindowRect(Handle(), &bounds)) return;
    SetBounds(bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top);
}

void TForm::BoundsChanged(const RECT& previous) {
    TWinControl::BoundsChanged(previous);
    const bool resized = Width() != previous.right - previous.left || Height() != previous.bottom - previous.top;
    if (resized && HasRoundCorners()) ApplyRegion();
}

SIZE TForm::FrameSize() const {
    const TCreateParams params = WindowStyleOf(FBorderStyle);
    RECT frame{};
    AdjustWindowRectEx(&frame, params.Style, FALSE, params.ExStyle);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

void TForm::Paint(const TCanvas& canvas) {
    TWinControl::Paint(canvas);
    Fire(OnPaint, canvas);
}

const TProperty* TForm::FindProperty(const String& name) const {
    static constexpr TProperty kProperties[] = {
        Published<&TForm::BorderStyle, &TForm::SetBorderStyle>(
            "BorderStyle", "bsNone bsSingle bsSizeable bsDialog bsToolWindow bsSizeToolWin"),
        Published<&TForm::FormStyle, &TForm::SetFormStyle>("FormStyle", "fsNormal - - fsStayOnTop"),
        Published<&TForm::WindowState, &TForm::SetWindowState>("WindowState", "wsNormal wsMinimized wsMaximized"),
        Published<&TForm::Position>("Position",
                                    "poDesigned poDefault poDefaultPosOnly poDefaultSizeOnly poScreenCenter "
                                    "poDesktopCenter poMainFormCenter poOwnerFormCenter"),
        Published<&TForm::KeyPreview>("KeyPreview"),
        Published<&TForm::Scaled>("Scaled"),
        Published<&TForm::AlphaBlend, &TForm::SetAlphaBlend>("AlphaBlend"),
        Published<&TForm::AlphaBlendValue, &TForm::SetAlphaBlendValue>("AlphaBlendValue"),
        Published<&TForm::FStoredVisible>("Visible"),
    };
    return FindIn(kProperties, name, TWinControl::FindProperty(name));
}
