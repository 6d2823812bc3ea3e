// Controls that have a window: they hold other controls, take the focus and receive keys.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "runtime/ui/uControl.h"
#include "runtime/ui/uMessages.h"

using TShiftState = unsigned;
enum TShiftKey : TShiftState { ssShift = 1, ssAlt = 2, ssCtrl = 4 };

// A handler may change the key, or swallow it by setting it to 0.
using TKeyEvent = std::function<void(WORD& key, TShiftState shift)>;
using TKeyPressEvent = std::function<void(wchar_t& key)>;

struct TCreateParams {
    const wchar_t* NativeClass = nullptr;  // null for a window that is drawn by Paint
    DWORD Style = 0;
    DWORD ExStyle = 0;
};

// The window is made when the control first comes into view, or when Handle asks for it. All properties work without.
//
// Tab and Shift+Tab move the focus by exactly one stop, in any message loop, so no control needs a handler for that.
// OnKeyDown sees them first: when a handler swallows the key or moves the focus itself, that is all that happens.
class TWinControl : public TControl {
public:
    ~TWinControl() override;

    HWND Handle();
    bool HandleAllocated() const { return FHandle != nullptr; }
    LRESULT Perform(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);  // sends its window a message

    const std::vector<TControl*>& Controls() const { return FControls; }  // from the back to the front
    bool ContainsControl(const TControl* control) const;                  // itself included
    int BorderWidth() const { return FBorderWidth; }                      // the margin around aligned controls
    void SetBorderWidth(int value);
    // Multiplies its size and the bounds and fonts of everything on it.
    void ScaleBy(int percent);
    // Takes the positions that `changes` sets as they are stated, and then aligns and measures everything once.
    void Load(const std::function<void()>& changes);

    bool CanFocus() const;  // it and its parents, the form apart, are visible and enabled
    bool Focused() const;
    // Does nothing unless CanFocus. On a form that is not showing it chooses the control that will get the focus.
    void SetFocus();
    bool TabStop = false;
    // Among the controls of one parent; at first the order in which they came. Of two equal ones the later set leads.
    int TabOrder() const { return FTabOrder; }
    void SetTabOrder(int value);

    void Invalidate() override;
    // Paints through a bitmap, which keeps a repaint from flickering. A control that was not told follows its parent;
    // a form that was not told paints directly.
    bool DoubleBuffered() const;
    void SetDoubleBuffered(bool value) { FDoubleBuffered = value; }

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;
    std::function<void(bool& handled)> OnContextPopup;

    const TProperty* FindProperty(const String& name) const override;

protected:
    using TControl::TControl;

    virtual void CreateParams(TCreateParams& params);
    // Overrides call this first, then hand their state to the new window.
    virtual void CreateHandle();
    // Overrides save what only the window knows, then call this. A destructor reaches only its own class's version.
    virtual void DestroyHandle();
    void RecreateHandle();                         // after a change to what CreateParams answers
    HWND WindowHandle() const { return FHandle; }  // null while there is no window
    // Also routes the keys and the focus of a window inside the native control through this control.
    void AttachInnerWindow(HWND window);

    // An exception that leaves it is reported, and the window lives on.
    virtual void WndProc(TMessage& message);
    // WM_COMMAND, WM_NOTIFY, WM_DRAWITEM and WM_CTLCOLOR... that its window sent to the parent. True when dealt with.
    virtual bool ParentNotified(TMessage& message);

    virtual void KeyDown(WORD& key, TShiftState shift);
    virtual void KeyPress(wchar_t& key);
    // True when Enter or Esc is for the control just now, and not for the form's default or cancel button.
    virtual bool WantsKey(WORD key) const;

    void Paint(const TCanvas& canvas) override;  // fills it with its colour
    void PaintParentBackground(HDC dc);          // what lies behind the control
    virtual RECT AlignArea() const;
    virtual int WindowHeight() const { return Height(); }
    String WindowText() const;
    void UpdateShowing();  // gives a window to everything on it that is visible
    void Realign();

    void Loaded() override;
    void ChangeScale(int percent) override;
    void BoundsChanged(const RECT& previous) override;
    void VisibleChanged() override;
    void EnabledChanged() override;
    void TextChanged() override;
    void LookChanged() override;

private:
    friend class TControl;
    friend class TForm;
    friend class TMouseRouter;

    static LRESULT CALLBACK WindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
    void InnerWndProc(TMessage& message);
    bool HandleInput(HWND window, TMessage& message);
    bool HandleContextMenu();
    bool HandleKeyDown(HWND window, TMessage& message);
    bool HandleChar(TMessage& message);
    bool HandlePaint(TMessage& message);
    void PaintWindow();
    void PaintTo(HDC dc);
    void Subclass(HWND window);
    void Restack();
    void ShowIfInView();
    bool IsShowing() const;

    void InsertControl(TControl& control);
    void RemoveControl(TControl& control);
    void SortAlignOrder();
    void AlignControls();
    void MoveAnchored(int widthChange, int heightChange);
    void CollectTabOrder(std::vector<TWinControl*>& controls) const;

    HWND FHandle = nullptr;
    HWND FInnerWindow = nullptr;
    bool FNative = false;
    std::vector<TControl*> FControls;
    std::vector<TControl*> FAlignOrder;
    int FBorderWidth = 0;
    int FTabOrder = 0;
    unsigned FTabOrderAge = 0;
    int FLoadingCount = 0;
    std::optional<bool> FDoubleBuffered;
};

// The control of a window. Null for every other window, those of other processes included.
TWinControl* FindControl(HWND window);
