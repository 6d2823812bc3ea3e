// What all visible components have: a place in a parent, a look, and mouse events.
#pragma once

#include <functional>
#include <optional>

#include "runtime/ui/uComponent.h"
#include "runtime/ui/uGraphics.h"

class TForm;
class TWinControl;

// Stored layouts hold the numbers of these enumerations.
enum TAlign : int { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum TAlignment : int { taLeftJustify, taRightJustify, taCenter };
enum TCursor : int {
    crDefault = 0,
    crArrow = -2,
    crIBeam = -4,
    crHourGlass = -11,
    crAppStart = -19,
    crHandPoint = -21,
};
inline constexpr char kAlignmentNames[] = "taLeftJustify taRightJustify taCenter";

using TAnchors = unsigned;
enum TAnchorKind : TAnchors { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };

enum TMouseButton { mbLeft, mbRight, mbMiddle };
using TMouseEvent = std::function<void(TMouseButton button, POINT position)>;

// By itself a control has no window: its parent draws it and passes the mouse on to it.
class TControl : public TComponent {
public:
    ~TControl() override;

    TWinControl* Parent() const { return FParent; }
    void SetParent(TWinControl* parent);  // in front of the controls that are there
    TForm* Form() const;                  // the form that it lies on, or that it is
    void BringToFront();

    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    RECT BoundsRect() const { return {FLeft, FTop, FLeft + FWidth, FTop + FHeight}; }
    void SetLeft(int value) { SetBounds(value, FTop, FWidth, FHeight); }
    void SetTop(int value) { SetBounds(FLeft, value, FWidth, FHeight); }
    void SetWidth(int value) { SetBounds(FLeft, FTop, value, FHeight); }
    void SetHeight(int value) { SetBounds(FLeft, FTop, FWidth, value); }
    void SetBounds(int left, int top, int width, int height);

    int ClientWidth() const { return FWidth - FrameSize().cx; }
    int ClientHeight() const { return FHeight - FrameSize().cy; }
    RECT ClientRect() const { return {0, 0, ClientWidth(), ClientHeight()}; }
    void SetClientWidth(int value) { SetWidth(value + FrameSize().cx); }
    void SetClientHeight(int value) { SetHeight(value + FrameSize().cy); }
    void SetClientSize(int width, int height);
    POINT ClientToScreen(POINT point);
    POINT ScreenToClient(POINT point);

    // Controls of one alignment line up by their positions; of two in one place the older is nearer the edge.
    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign value);
    TAnchors Anchors = akLeft | akTop;

    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value);

    // Two names for the one text of a control.
    const String& Text() const { return FText; }
    void SetText(const String& value);
    const String& Caption() const { return FText; }
    void SetCaption(const String& value) { SetText(value); }

    // Font, colour and ShowHint are the parent's until they are set.
    const TFont& Font() const;
    void SetFont(const TFont& value);
    void SetFontColor(TColor value);
    TColor Color() const;
    void SetColor(TColor value);
    bool ShowHint() const;
    void SetShowHint(bool value) { FShowHint = value; }
    const String& Hint() const { return FHint; }
    void SetHint(const String& value) { FHint = value; }
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor value);

    virtual void Invalidate();
    void Refresh();  // repaints at once

    // Does what a click of the user does, whether or not the control is visible and enabled.
    virtual void Click();

    TNotifyEvent OnClick;
    TMouseEvent OnMouseDown;
    std::function<void(POINT position)> OnMouseMove;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    TNotifyEvent OnResize;

    const TProperty* FindProperty(const String& name) const override;

protected:
    TControl(int width, int height) : FWidth(width), FHeight(height) {}

    bool IsHot() const;      // the mouse is over it
    bool IsPressed() const;  // the left button went down on it and is still held
    bool IsLoading() const;  // its form is taking a layout: nothing is aligned, anchored or measured meanwhile
    void StoreText(const String& value) { FText = value; }  // without TextChanged

    virtual void Paint(const TCanvas& canvas);  // in its own coordinates
    virtual void MouseDown(TMouseButton button, POINT position);
    virtual void MouseStateChanged() {}  // IsHot or IsPressed
    virtual SIZE FrameSize() const { return {}; }
    virtual void Loaded() {}
    virtual void ChangeScale(int percent);

    virtual void BoundsChanged(const RECT& previous);
    virtual void VisibleChanged();
    virtual void EnabledChanged() { Invalidate(); }
    virtual void TextChanged() { Invalidate(); }
    virtual void LookChanged() { Invalidate(); }  // font or colour

private:
    friend class TWinControl;
    friend class TMouseRouter;

    bool ParentFont() const { return !FFont; }
    void SetParentFont(bool value);
    bool ParentColor() const { return !FColor; }
    void SetParentColor(bool value);
    void Place(const RECT& bounds);  // without aligning the parent's controls anew

    TWinControl* FParent = nullptr;
    int FLeft = 0, FTop = 0, FWidth, FHeight;
    TAlign FAlign = alNone;
    bool FVisible = true;
    bool FEnabled = true;
    String FText;
    String FHint;
    std::optional<TFont> FFont;
    std::optional<TColor> FColor;
    std::optional<bool> FShowHint;
    TCursor FCursor = crDefault;
};

// The DT_ flag of an alignment.
UINT TextFormatOf(TAlignment alignment);
