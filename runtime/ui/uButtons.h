// Push buttons, buttons with a picture, and check boxes.
#pragma once

#include "runtime/ui/uForm.h"
#include "runtime/ui/uWinControl.h"

// What the system's button class has in common. The arrow keys move the focus on.
class TButtonControl : public TWinControl {
protected:
    TButtonControl(int width, int height);

    void CreateParams(TCreateParams& params) override;
    bool ParentNotified(TMessage& message) override;
    void KeyDown(WORD& key, TShiftState shift) override;

private:
    HBRUSH BackgroundBrush();

    TGdiObject<HBRUSH> FBackground;
};

class TButton : public TButtonControl {
public:
    TButton() : TButtonControl(75, 25) {}

    void Click() override;  // gives the form its ModalResult, if it has one, and then runs OnClick

    TModalResult ModalResult = mrNone;
    bool Cancel = false;   // Esc clicks it
    bool Default = false;  // Enter clicks it, unless another button has the focus

    const TProperty* FindProperty(const String& name) const override;

protected:
    void CreateParams(TCreateParams& params) override;
};

enum class TButtonState { Up, Disabled, Pressed, Down };  // in the order of a glyph's cells

// The picture of a TBitBtn or a TSpeedButton. It lies left of the caption.
class TGlyphButton {
public:
    const TBitmap& Glyph() const { return FGlyph; }
    void SetGlyph(TBitmap glyph);
    // The cells of the glyph, side by side: up, disabled, pressed, down. A missing one is drawn as the first.
    int NumGlyphs() const { return FNumGlyphs; }
    void SetNumGlyphs(int value);
    // From the left edge to the glyph; with -1, as at first, glyph and caption are centred.
    int Margin() const { return FMargin; }
    void SetMargin(int value);

protected:
    explicit TGlyphButton(TControl& button) : FButton(button) {}
    ~TGlyphButton() = default;

    void PaintContent(const TCanvas& canvas, TButtonState state) const;

private:
    TControl& FButton;
    TBitmap FGlyph;
    int FNumGlyphs = 1;
    int FMargin = -1;
};

class TBitBtn : public TButton, public TGlyphButton {
public:
    TBitBtn() : TGlyphButton(static_cast<TControl&>(*this)) {}

    const TProperty* FindProperty(const String& name) const override;

protected:
    void CreateParams(TCreateParams& params) override;
    void WndProc(TMessage& message) override;
    bool ParentNotified(TMessage& message) override;
    void MouseStateChanged() override { Invalidate(); }

private:
    void Draw(const DRAWITEMSTRUCT& item);
};

// A button without a window, which never takes the focus.
class TSpeedButton : public TControl, public TGlyphButton {
public:
    TSpeedButton() : TControl(23, 22), TGlyphButton(static_cast<TControl&>(*this)) {}

    void Click() override;  // a button of a group goes down, and then OnClick runs

    // Of the buttons of one parent that share an index other than 0, at most one is down.
    int GroupIndex = 0;
    bool Down() const { return FDown; }
    void SetDown(bool value);
    bool Flat() const { return FFlat; }  // it has a face only under the mouse or while it is down
    void SetFlat(bool value);

    const TProperty* FindProperty(const String& name) const override;

protected:
    void Paint(const TCanvas& canvas) override;
    void MouseStateChanged() override { Invalidate(); }

private:
    bool FDown = false;
    bool FFlat = false;
};

// It shows its parent's background.
class TCheckBox : public TButtonControl {
public:
    TCheckBox() : TButtonControl(97, 17) {}

    bool Checked() const { return FChecked; }
    void SetChecked(bool value);  // a change runs OnClick
    void Toggle() { SetChecked(!FChecked); }
    void Click() override { Toggle(); }

    const TProperty* FindProperty(const String& name) const override;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateHandle() override;

private:
    bool FChecked = false;
};
