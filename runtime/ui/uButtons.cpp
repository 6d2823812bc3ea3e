#include "runtime/ui/uButtons.h"

#include <algorithm>

#include "runtime/ui/uImage.h"

#include <commctrl.h>
#include <uxtheme.h>
#include <vsstyle.h>

namespace {

const TLayoutClass<TButton> kButtonClass("TButton");
const TLayoutClass<TBitBtn> kBitBtnClass("TBitBtn");
const TLayoutClass<TSpeedButton> kSpeedButtonClass("TSpeedButton");
const TLayoutClass<TCheckBox> kCheckBoxClass("TCheckBox");

constexpr int kGlyphSpacing = 4;
constexpr int kFocusInset = 3;

void PaintFace(HDC dc, RECT area, TButtonState state, bool hot) {
    const bool sunken = state == TButtonState::Pressed || state == TButtonState::Down;
    const HTHEME theme = OpenThemeData(nullptr, VSCLASS_BUTTON);
    if (!theme) {
        DrawFrameControl(dc, &area, DFC_BUTTON, DFCS_BUTTONPUSH | (sunken ? DFCS_PUSHED : 0));
        return;
    }
    int look = hot ? PBS_HOT : PBS_NORMAL;
    if (sunken) look = PBS_PRESSED;
    if (state == TButtonState::Disabled) look = PBS_DISABLED;
    DrawThemeBackground(theme, dc, BP_PUSHBUTTON, look, &area, nullptr);
    CloseThemeData(theme);
}

// TGlyphButton is no TPersistent, so its properties are reached through the class of the button.
template <class Button>
constexpr TProperty kGlyphProperties[] = {
    {"Glyph", TPropertyKind::Picture, nullptr, nullptr,
     [](TPersistent& button, const TPropertyValue& bytes) {
         static_cast<Button&>(button).SetGlyph(DecodeEmbeddedPicture(std::get<String>(bytes)));
     }},
    {"NumGlyphs", TPropertyKind::Ordinal, nullptr,
     [](const TPersistent& button) -> TPropertyValue { return static_cast<const Button&>(button).NumGlyphs(); },
     [](TPersistent& button, const TPropertyValue& count) {
         static_cast<Button&>(button).SetNumGlyphs(std::get<int>(count));
     }},
    {"Margin", TPropertyKind::Ordinal, nullptr,
     [](const TPersistent& button) -> TPropertyValue { return static_cast<const Button&>(button).Margin(); },
     [](TPersistent& button, const TPropertyValue& margin) {
         static_cast<Button&>(button).SetMargin(std::get<int>(margin));
     }},
};

}  // namespace

TButtonControl::TButtonControl(int width, int height) : TWinControl(width, height) { TabStop = true; }

void TButtonControl::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    params.NativeClass = WC_BUTTONW;
}

bool TButtonControl::ParentNotified(TMessage& message) {
    if (message.Msg == WM_COMMAND && HIWORD(message.WParam) == BN_CLICKED) {
        Click();
        return true;
    }
    if (message.Msg != WM_CTLCOLORBTN && message.Msg != WM_CTLCOLORSTATIC) return false;
    const auto dc = reinterpret_cast<HDC>(message.WParam);
    SetTextColor(dc, ColorToRGB(Font().Color));
    SetBkMode(dc, TRANSPARENT);
    message.Result = reinterpret_cast<LRESULT>(BackgroundBrush());
    return true;
}

// A brush whose pattern is what lies behind the button.
HBRUSH TButtonControl::BackgroundBrush() {
    const TBitmap background(std::max(1, Width()), std::max(1, Height()));
    const HDC dc = background.Canvas().Handle();
    PaintParentBackground(dc);
    FBackground.reset(CreatePatternBrush(static_cast<HBITMAP>(GetCurrentObject(dc, OBJ_BITMAP))));
    return FBackground.get();
}

void TButtonControl::KeyDown(WORD& key, TShiftState shift) {
    const TWeak self(this);
    TWinControl::KeyDown(key, shift);
    if (!self || key < VK_LEFT || key > VK_DOWN) return;
    const WORD arrow = std::exchange(key, 0);
    Form()->SelectNext(this, arrow == VK_RIGHT || arrow == VK_DOWN);
}

void TButton::Click() {
    if (TForm* form = Form(); form && ModalResult != mrNone) form->SetModalResult(ModalResult);
    TButtonControl::Click();
}

void TButton::CreateParams(TCreateParams& params) {
    TButtonControl::CreateParams(params);
    params.Style |= Default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
}

const TProperty* TButton::FindProperty(const String& name) const {
    static constexpr TProperty kProperties[] = {
        Published<&TButton::ModalResult>("ModalResult", "mrNone mrOk mrCancel - - - mrYes mrNo"),
        Published<&TButton::Cancel>("Cancel"),
        Published<&TButton::Default>("Default"),
    };
    return FindIn(kProperties, name, TButtonControl::FindProperty(name));
}

void TGlyphButton::SetGlyph(TBitmap glyph) {
    FGlyph = std::move(glyph);
    FButton.Invalidate();
}

void TGlyphButton::SetNumGlyphs(int value) {
    FNumGlyphs = std::max(1, value);
    FButton.Invalidate();
}

void TGlyphButton::SetMargin(int value) {
    FMargin = value;
    FButton.Invalidate();
}

void TGlyphButton::PaintContent(const TCanvas& canvas, TButtonState state) const {
    TFont font = FButton.Font();
    if (state == TButtonState::Disabled) font.Color = clGrayText;
    const String& caption = FButton.Caption();
    const int cellWidth = FGlyph.Width() / FNumGlyphs;
    const int textOffset = cellWidth > 0 && !caption.IsEmpty() ? cellWidth + kGlyphSpacing : cellWidth;
    const int left = FMargin >= 0 ? FMargin : (FButton.Width() - textOffset - canvas.TextWidth(caption, font)) / 2;
    const int top = (FButton.Height() - FGlyph.Height()) / 2;

    const int cell = static_cast<int>(state) < FNumGlyphs ? static_cast<int>(state) : 0;
    canvas.StretchDraw({left, top, left + cellWidth, top + FGlyph.Height()}, FGlyph,
                       {cell * cellWidth, 0, (cell + 1) * cellWidth, FGlyph.Height()});
    canvas.TextRect({left + textOffset, 0, FButton.Width(), FButton.Height()}, caption, font,
                    DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER);
}

void TBitBtn::CreateParams(TCreateParams& params) {
    TButtonControl::CreateParams(params);
    params.Style |= BS_OWNERDRAW;
}

void TBitBtn::WndProc(TMessage& message) {
    // An owner-drawn button would make no click of a double click's second half.
    if (message.Msg == WM_LBUTTONDBLCLK) message.Msg = WM_LBUTTONDOWN;
    if (message.Msg == WM_ERASEBKGND) {
        message.Result = TRUE;
    } else {
        TButton::WndProc(message);
    }
}

bool TBitBtn::ParentNotified(TMessage& message) {
    if (message.Msg == WM_CTLCOLORBTN) return false;  // Draw paints the background too
    if (message.Msg != WM_DRAWITEM) return TButton::ParentNotified(message);
    Draw(*reinterpret_cast<DRAWITEMSTRUCT*>(message.LParam));
    message.Result = TRUE;
    return true;
}

void TBitBtn::Draw(const DRAWITEMSTRUCT& item) {
    TButtonState state = item.itemState & ODS_SELECTED ? TButtonState::Pressed : TButtonState::Up;
    if (!Enabled()) state = TButtonState::Disabled;
    const bool focused = item.itemState & ODS_FOCUS;

    const TBitmap buffer(std::max(1, Width()), std::max(1, Height()));
    const TCanvas canvas = buffer.Canvas();
    RECT area = ClientRect();
    PaintParentBackground(canvas.Handle());
    PaintFace(canvas.Handle(), area, state, IsHot() || focused);
    PaintContent(canvas, state);
    InflateRect(&area, -kFocusInset, -kFocusInset);
    if (focused && !(item.itemState & ODS_NOFOCUSRECT)) DrawFocusRect(canvas.Handle(), &area);
    TCanvas(item.hDC).Draw(0, 0, buffer);
}

const TProperty* TBitBtn::FindProperty(const String& name) const {
    return FindIn(kGlyphProperties<TBitBtn>, name, TButton::FindProperty(name));
}

void TSpeedButton::Click() {
    SetDown(true);
    TControl::Click();
}

void TSpeedButton::SetDown(bool value) {
    if (GroupIndex == 0) value = false;
    if (std::exchange(FDown, value) == value) return;
    Invalidate();
    if (!value || !Parent()) return;
    for (TControl* sibling : Parent()->Controls()) {
        auto* other = dynamic_cast<TSpeedButton*>(sibling);
        if (other && other != this && other->GroupIndex == GroupIndex) other->SetDown(false);
    }
}

void TSpeedButton::SetFlat(bool value) {
    FFlat = value;
    Invalidate();
}

void TSpeedButton::Paint(const TCanvas& canvas) {
    TButtonState state = IsPressed() && IsHot() ? TButtonState::Pressed : TButtonState::Up;
    if (FDown) state = TButtonState::Down;
    if (!Enabled()) state = TButtonState::Disabled;
    if (!FFlat || FDown || (IsHot() && Enabled())) PaintFace(canvas.Handle(), ClientRect(), state, IsHot());
    PaintContent(canvas, state);
}

const TProperty* TSpeedButton::FindProperty(const String& name) const {
    static constexpr TProperty kProperties[] = {
        Published<&TSpeedButton::GroupIndex>("GroupIndex"),
        Published<&TSpeedButton::Down, &TSpeedButton::SetDown>("Down"),
        Published<&TSpeedButton::Flat, &TSpeedButton::SetFlat>("Flat"),
    };
    return FindIn(kProperties, name, FindIn(kGlyphProperties<TSpeedButton>, name, TControl::FindProperty(name)));
}

void TCheckBox::SetChecked(bool value) {
    if (std::exchange(FChecked, value) == value) return;
    if (HandleAllocated()) Perform(BM_SETCHECK, FChecked);
    Fire(OnClick);
}

void TCheckBox::CreateParams(TCreateParams& params) {
    TButtonControl::CreateParams(params);
    params.Style |= BS_CHECKBOX;
}

void TCheckBox::CreateHandle() {
    TButtonControl::CreateHandle();
    if (FChecked) Perform(BM_SETCHECK, BST_CHECKED);
}

const TProperty* TCheckBox::FindProperty(const String& name) const {
    static constexpr TProperty kProperties[] = {Published<&TCheckBox::Checked, &TCheckBox::SetChecked>("Checked")};
    return FindIn(kProperties, name, TButtonControl::FindProperty(name));
}
