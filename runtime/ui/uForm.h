// Forms: top-level windows, shown modally or not.
#pragma once

#include <functional>
#include <memory>

#include "runtime/ui/uLayout.h"
#include "runtime/ui/uWinControl.h"

using TModalResult = int;
enum : TModalResult { mrNone = 0, mrOk = IDOK, mrCancel = IDCANCEL, mrYes = IDYES, mrNo = IDNO };

// Stored layouts hold the numbers of these enumerations.
enum TBorderStyle : int { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TFormStyle : int { fsNormal = 0, fsStayOnTop = 3 };
enum TWindowState : int { wsNormal, wsMinimized, wsMaximized };
enum TPosition : int {
    poDesigned,
    poDefault,
    poDefaultPosOnly,
    poDefaultSizeOnly,
    poScreenCenter,
    poDesktopCenter,
    poMainFormCenter,
    poOwnerFormCenter,
};

// Make one with CreateForm. No event of a form or its controls runs once ~TForm has begun.
//
// Esc clicks the cancel button and Enter the focused or the default button, where there is one; no key handler sees
// such a key.
class TForm : public TWinControl {
public:
    explicit TForm(const TLayouts& layouts = {});
    ~TForm() override;

    // Run by CreateForm when the whole object exists: the place for set-up that calls virtual operations.
    virtual void AfterConstruction() {}

    // A new component that the form owns; a control is put on `parent`, or on the form itself.
    template <class Component>
    Component& Add(const String& name = {}, TWinControl* parent = nullptr) {
        Component& component = Adopt(std::make_unique<Component>());
        component.SetName(name);
        if constexpr (std::is_base_of_v<TControl, Component>) component.SetParent(parent ? parent : this);
        return component;
    }

    void Show();  // and activates it
    void Hide() { SetVisible(false); }
    // Disables the thread's other windows and runs until ModalResult is set and CloseQuery agrees. Answers mrCancel
    // when the application is terminated.
    TModalResult ShowModal();
    bool IsModal() const { return FModal; }
    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult value);
    // A modal form gets mrCancel. Another is hidden if CloseQuery agrees; the main form then ends the application.
    void Close();
    // Hides the form, and has its owner free it as soon as none of its handlers is running. A form without an owner,
    // or in a modal run, is left for its creator to free; the run ends without CloseQuery.
    void FreeLater();

    TWinControl* ActiveControl() const { return FActiveControl.Get(); }
    // Focuses the tab stop after or before `from`; after or before the active control when that is null.
    void SelectNext(TWinControl* from = nullptr, bool forward = true);
    bool KeyPreview = false;  // the form's key handlers see a key before those of the focused control

    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle value);  // keeps the client size; a window that exists is made anew
    TFormStyle FormStyle() const { return FFormStyle; }
    void SetFormStyle(TFormStyle value);
    TWindowState WindowState() const;
    void SetWindowState(TWindowState value);
    TPosition Position = poDesigned;  // applied each time it is shown, after DoShow
    // Read once, when its layouts are applied: the form then grows with the screen's pixels per inch.
    bool Scaled = true;
    bool AlphaBlend() const { return FAlphaBlend; }
    void SetAlphaBlend(bool value);
    int AlphaBlendValue() const { return FAlphaBlendValue; }  // from 0 to 255, which is opaque
    void SetAlphaBlendValue(int value);
    // Rounds the corners with an ellipse of that size, whatever size the form takes; 0, 0 leaves them square.
    void SetRoundCorners(int ellipseWidth, int ellipseHeight);

    TNotifyEvent OnShow;
    TNotifyEvent OnClose;
    std::function<void(bool& canClose)> OnCloseQuery;
    // Draws the background, which transparent controls show too. It may run several times for one repaint.
    std::function<void(const TCanvas& canvas)> OnPaint;

    const TProperty* FindProperty(const String& name) const override;

protected:
    virtual void DoShow();  // before the window appears; runs OnShow
    virtual void DoClose();
    virtual bool CloseQuery();

    void CreateParams(TCreateParams& params) override;
    void CreateHandle() override;
    void DestroyHandle() override;
    void WndProc(TMessage& message) override;
    void Paint(const TCanvas& canvas) override;
    SIZE FrameSize() const override;
    void BoundsChanged(const RECT& previous) override;
    void VisibleChanged() override;

private:
    friend class TWinControl;

    void Appear();
    void ShowHandle();
    void MoveToPosition();
    void FollowWindow();
    void ApplyOpacity();
    bool HasRoundCorners() const { return FCorners.cx != 0 || FCorners.cy != 0; }
    void ApplyRegion();
    bool ModalRunIsOver();

    void FocusControl(TWinControl& control);
    void ControlFocused(TWinControl* control);
    void DropFocusFrom(const TWinControl& control);
    void RestoreFocus();
    TWinControl* NextTabStop(TWinControl* from, bool forward) const;
    TControl* ButtonForKey(TWinControl& focused, WORD key) const;

    TBorderStyle FBorderStyle = bsSizeable;
    TFormStyle FFormStyle = fsNormal;
    TWindowState FWindowState = wsNormal;
    bool FAlphaBlend = false;
    int FAlphaBlendValue = 255;
    SIZE FCorners{};
    bool FStoredVisible = false;  // a layout may state it, but only code shows a form
    bool FModal = false;
    bool FReleased = false;
    TModalResult FModalResult = mrNone;
    TWeak<TWinControl> FActiveControl;
    TWeak<TWinControl> FEnteredControl;  // has had OnEnter and not yet OnExit
};

// A form that its creator holds. To give it an owner: owner.Adopt(CreateForm<TfrmExample>()).
template <class Form, class... Args>
std::unique_ptr<Form> CreateForm(Args&&... args) {
    auto form = std::make_unique<Form>(std::forward<Args>(args)...);
    static_cast<TForm&>(*form).AfterConstruction();
    return form;
}
