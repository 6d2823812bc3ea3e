#include "frame/services/uControlFunc.h"

#include <algorithm>
#include <iterator>

#include "frame/entries/uResEntry.h"
#include "runtime/base/uSystem.h"

namespace {

constexpr TColor kCodeColors[] = {0x000000, 0x008000, 0x0000FF, 0xFF0000, 0x800080,
                                  0xFF00FF, 0x1D05BE, 0x8484FF, 0x800040};
constexpr TFontStyles kCodeStyles[] = {0, fsItalic, fsBold, fsBold | fsItalic};
constexpr int kCodeTallest = 28;
constexpr int kCodeHeights = 10;
constexpr int kCodeMargin = 8;
constexpr int kCodeGap = 2;

constexpr int kGlyphCells = 4;

TFont RandomCodeFont() {
    return {.Name = "宋体",
            .Charset = GB2312_CHARSET,
            .Height = Random(kCodeHeights) - kCodeTallest,
            .Color = kCodeColors[Random(std::size(kCodeColors))],
            .Style = kCodeStyles[Random(std::size(kCodeStyles))]};
}

// A Ctrl key gives a control character, which no secret holds: Ctrl+V would otherwise add 22 in place of a paste.
bool IsControlCharacter(char character) {
    constexpr unsigned char kFirstPrintable = ' ', kDelete = 0x7F;
    const auto code = static_cast<unsigned char>(character);
    return code < kFirstPrintable || code == kDelete;
}

// '\0' for a key that gives no allowed character.
char CharacterOf(WPARAM key, const String& allowed) {
    const char character = key == VK_OEM_PERIOD ? '.' : static_cast<char>(key);
    if (IsControlCharacter(character)) return '\0';
    return allowed.IsEmpty() || std::ranges::count(allowed, character) > 0 ? character : '\0';
}

}  // namespace

void DrawVerifyCode(TImage& image, const String& code, TColor backColor, int lineCount) {
    const TCanvas canvas = image.Canvas();
    const RECT area = image.Picture().Bounds();
    canvas.FillRect(area, backColor);

    int x = kCodeMargin;
    for (const char character : code) {
        const String text(1, character);
        const TFont font = RandomCodeFont();
        canvas.TextOut(x, 0, text, font);
        x += canvas.TextWidth(text, font) + kCodeGap;
    }

    const auto randomPoint = [&] { return POINT{Random(area.right), Random(area.bottom)}; };
    for (int line = 0; line < lineCount; ++line) canvas.Line(randomPoint(), randomPoint(), clBlack);
    image.Invalidate();
}

int ComboItemText(const TComboBox& combo, int index) {
    return static_cast<int>(combo.ItemObject(index == TComboBox::kNoItem ? combo.ItemIndex() : index));
}

bool LoadGlyph(TBitmap& bitmap, const String& name) {
    const TGdiObject<HBITMAP> handle(GetLangEngin().Try(&IResIntf::GetBitmap, name));
    if (!handle) return false;
    try {
        bitmap = TBitmap::FromHandle(handle.get());
    } catch (const Exception&) {
        return false;
    }
    bitmap.SetTransparent(bitmap.TransparentColor() == clRed);
    return true;
}

void LoadButtonGlyphs(const String& prefix, const TWinControl& parent) {
    for (TControl* control : parent.Controls()) {
        auto* button = dynamic_cast<TGlyphButton*>(control);
        TBitmap glyph;
        if (!button || control->Name().IsEmpty() || !LoadGlyph(glyph, prefix + "_" + control->Name())) continue;
        button->SetGlyph(std::move(glyph));
        button->SetNumGlyphs(kGlyphCells);
        button->SetMargin(0);
    }
}

String MaskedEditKey(WPARAM key, TEdit& edit, const String& realText, const String& allowed, char maskChar,
                     int maxLen) {
    // The edit can show more than the real text holds, after a paste for example.
    int start = std::min(edit.SelStart(), realText.Length());
    int count = std::min(edit.SelLength(), realText.Length() - start);
    String inserted;

    if (key == VK_DELETE) {
        count = std::max(count, 1);
    } else if (key == VK_BACK) {
        if (count == 0 && start > 0) {
            --start;
            count = 1;
        }
    } else {
        const bool isFull = count == 0 && maxLen != 0 && realText.Length() >= maxLen;
        const char character = CharacterOf(key, allowed);
        if (isFull || character == '\0') return realText;
        inserted += character;
    }

    const String newText = realText.Spliced(start, count, inserted);
    // Where the edit shows the mask of the real text, only the changed part is replaced: the control then redraws
    // that part alone, which a key must not wait for much longer.
    if (maskChar != '\0' && edit.HandleAllocated() && edit.Text() == String(realText.Length(), maskChar)) {
        edit.ReplaceText(start, count, String(inserted.Length(), maskChar));
        return newText;
    }
    edit.SetText(maskChar == '\0' ? newText : String(newText.Length(), maskChar));
    edit.SetSelStart(start + inserted.Length());
    return newText;
}
