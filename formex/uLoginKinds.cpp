#include "formex/uLoginKinds.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "forms/shared/uWindowChrome.h"
#include "frame/services/uControlFunc.h"
#include "runtime/base/uConvert.h"

namespace {

constexpr TColor kDefaultKindTextColor = 0xF0FBFF;
// The glyph's cells are up, disabled, pressed and down; the hint is written into each.
constexpr int kGlyphCells = 4;
constexpr POINT kHintOffset = {20, 5};
constexpr char kHallBackground[] = "BKHall.bmp";

void ShowAll(const std::vector<TControl*>& controls, bool visible) {
    for (TControl* control : controls) control->SetVisible(visible);
}

void SelectComboText(TComboBox& combo) { combo.Perform(CB_SETEDITSEL, 0, MAKELPARAM(0, -1)); }

TBitmap CopyOf(const TBitmap& picture) {
    TBitmap copy(picture.Width(), picture.Height());
    BitBlt(copy.Canvas().Handle(), 0, 0, picture.Width(), picture.Height(), picture.Canvas().Handle(), 0, 0, SRCCOPY);
    copy.SetTransparent(picture.Transparent());
    return copy;
}

}  // namespace

TLoginKinds::TLoginKinds(TExLogin& login, TForm& window, TExSecurity& security, const TLoginKindControls& controls)
    : FLogin(login), FWindow(window), FSecurity(security), FControls(controls) {
    for (TSpeedButton* button : {&FControls.btnTrader, &FControls.btnTraderAndHQ, &FControls.btnTraderHQ})
        button->OnClick = [this, button] { btnTraderAndHQClick(*button); };
    FControls.btnHall.OnClick = [this] { btnHallClick(); };
}

void TLoginKinds::DrawKindButtonGlyphs() {
    const TOptions options = FLogin.Options();
    const TColor textColor = options.Number("LoginbtnColor", kDefaultKindTextColor);
    const TColor clickColor = options.Number("LoginbtnClickColor", kDefaultKindTextColor);
    FLoginKindButtons = {&FControls.btnTrader,   &FControls.btnTraderAndHQ, &FControls.btnHQ, &FControls.btnApply,
                         &FControls.btnTraderHQ, &FControls.btnHall,        nullptr,          nullptr};
    // The language library reads its picture from a file each time: it is read once, and each button writes its hint
    // on a copy.
    TBitmap picture;
    const bool hasPicture = LoadGlyph(picture, "Select");
    for (TSpeedButton* button : FLoginKindButtons) {
        if (!button) continue;
        if (hasPicture) {
            TBitmap glyph = CopyOf(picture);
            const int cellWidth = static_cast<int>(std::lrint(glyph.Width() / double(kGlyphCells)));
            TFont font = button->Font();
            for (int cell = 0; cell < kGlyphCells; ++cell) {
                font.Color = cell == kGlyphCells - 1 ? clickColor : textColor;
                glyph.Canvas().TextOut(kHintOffset.x + cell * cellWidth, kHintOffset.y, button->Hint(), font);
            }
            button->SetGlyph(std::move(glyph));
            button->SetNumGlyphs(kGlyphCells);
        }
        if (FLogin.FUserTypes.Contains(utTrader)) button->SetVisible(false);
    }
}

std::optional<SIZE> TLoginKinds::LoadBackgrounds(const String& tradePicture) {
    std::optional<SIZE> size;
    FBKBitmap = LoadBackground(FLogin.Options(), tradePicture);
    if (!FBKBitmap.IsEmpty()) {
        size = SIZE{FBKBitmap.Width(), FBKBitmap.Height()};
        FCurBitmap = &FBKBitmap;
    }
    // The hall's picture never sizes the window.
    FBKHallBitmap = LoadParamPicture(kHallBackground);
    if (!FCurBitmap && !FBKHallBitmap.IsEmpty()) FCurBitmap = &FBKHallBitmap;
    return size;
}

void TLoginKinds::SetUserType(int kind) {
    // The table covers the kinds 0 to 7; any other number (a negative remainder) keeps the kind and presses nothing.
    if (kind < 0 || kind >= kKinds) return;
    FLogin.FLoginKind = static_cast<TUserType>(kind);
    if (TSpeedButton* button = FLoginKindButtons[kind]) button->SetDown(true);
}

void TLoginKinds::SelectUserTypeButton(TSpeedButton& button) {
    const auto slot = std::ranges::find(FLoginKindButtons, &button);
    if (slot == FLoginKindButtons.end()) return;
    FLogin.FLoginKind = static_cast<TUserType>(slot - FLoginKindButtons.begin());
    const TBitmap& picture = FLogin.FLoginKind == utHall && !FBKHallBitmap.IsEmpty() ? FBKHallBitmap : FBKBitmap;
    const TBitmap* background = picture.IsEmpty() ? nullptr : &picture;
    if (std::exchange(FCurBitmap, background) != background) FWindow.Invalidate();
    button.SetDown(true);
}

TUserType TLoginKinds::FirstActiveSlotIndex() const {
    for (int kind = 0; kind < kKinds; ++kind) {
        if (FLoginKindButtons[kind] && FLoginKindButtons[kind]->Down()) return static_cast<TUserType>(kind);
    }
    return utNone;
}

void TLoginKinds::btnTraderAndHQClick(TSpeedButton& sender) {
    SelectUserTypeButton(sender);
    ShowHallControls(false);
    if (FWindow.Visible() && FControls.edtAccount.CanFocus()) {
        FControls.edtAccount.SetFocus();
        FControls.edtAccount.SelectAll();
    }
}

void TLoginKinds::btnHallClick() {
    SelectUserTypeButton(FControls.btnHall);
    FControls.btnMachineCodeManager.SetVisible(false);
    FControls.imageCheck.SetVisible(false);
    ShowHallControls(true);
    if (FWindow.Visible() && FControls.cbHallAccount.CanFocus()) {
        FControls.cbHallAccount.SetFocus();
        SelectComboText(FControls.cbHallAccount);
    }
}

void TLoginKinds::ShowHallControls(bool hall) {
    if (!FControls.btnHall.Visible()) return;
    ShowAll(FControls.HallInputs, hall);
    if (FControls.edtHallSecurity.Visible()) FSecurity.NewHallCheckCode();
    ShowAll(FControls.HallRemembering, hall);
    ShowAll(FControls.TradeInputs, !hall);
    if (FControls.cbSecType.Visible()) FSecurity.cbSecTypeChange();
    ShowAll(FControls.TradeExtras, !hall);
}
