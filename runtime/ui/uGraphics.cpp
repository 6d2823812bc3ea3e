#include "runtime/ui/uGraphics.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <tuple>

#include "runtime/base/uText.h"

namespace {

constexpr int kPointsPerInch = 72;

TGdiObject<HFONT> CreateFontOf(const TFont& font) {
    LOGFONTW description{};
    description.lfHeight = font.Height;
    description.lfWeight = font.Style & fsBold ? FW_BOLD : FW_NORMAL;
    description.lfItalic = (font.Style & fsItalic) != 0;
    description.lfUnderline = (font.Style & fsUnderline) != 0;
    description.lfStrikeOut = (font.Style & fsStrikeOut) != 0;
    description.lfCharSet = static_cast<BYTE>(font.Charset);
    const Wide name(font.Name);
    std::copy_n(static_cast<const wchar_t*>(name), std::min(name.Length(), LF_FACESIZE - 1), description.lfFaceName);
    return TGdiObject<HFONT>(CreateFontIndirectW(&description));
}

// Puts the whole state of a device context back when the scope ends.
class TSavedState {
public:
    explicit TSavedState(HDC dc) : FDC(dc), FState(SaveDC(dc)) {}
    TSavedState(const TSavedState&) = delete;
    TSavedState& operator=(const TSavedState&) = delete;
    ~TSavedState() { RestoreDC(FDC, FState); }

private:
    HDC FDC;
    int FState;
};

// Answers the rectangle as DT_CALCRECT leaves it.
RECT DrawInFont(HDC dc, RECT rect, const String& text, const TFont& font, UINT format) {
    const TSavedState state(dc);
    SelectObject(dc, font.Handle());
    SetTextColor(dc, ColorToRGB(font.Color));
    SetBkMode(dc, TRANSPARENT);
    const Wide wide(text);
    DrawTextW(dc, wide, wide.Length(), &rect, format);
    return rect;
}

TGdiObject<HBRUSH> SolidBrush(TColor color) { return TGdiObject<HBRUSH>(CreateSolidBrush(ColorToRGB(color))); }

}  // namespace

int PixelsPerInch() { return GetDeviceCaps(TWindowDC(), LOGPIXELSY); }

COLORREF ColorToRGB(TColor color) { return color < 0 ? GetSysColor(color & 0xFF) : color & 0xFFFFFF; }

int TFont::Size() const { return -MulDiv(Height, kPointsPerInch, PixelsPerInch()); }

void TFont::SetSize(int points) { Height = -MulDiv(points, PixelsPerInch(), kPointsPerInch); }

HFONT TFont::Handle() const {
    static std::mutex lock;
    static std::map<std::tuple<String, int, int, TFontStyles>, TGdiObject<HFONT>> fonts;

    const std::scoped_lock guard(lock);
    TGdiObject<HFONT>& font = fonts[{Name, Charset, Height, Style}];
    if (!font) font = CreateFontOf(*this);
    return font.get();
}

void TCanvas::FillRect(const RECT& rect, TColor color) const { ::FillRect(FDC, &rect, SolidBrush(color).get()); }

void TCanvas::FrameRect(const RECT& rect, TColor color) const { ::FrameRect(FDC, &rect, SolidBrush(color).get()); }

void TCanvas::Line(POINT from, POINT to, TColor color) const {
    const TGdiObject<HPEN> pen(CreatePen(PS_SOLID, 1, ColorToRGB(color)));
    const TGdiSelection selection(FDC, pen.get());
    const POINT ends[] = {from, to};
    Polyline(FDC, ends, std::size(ends));
}

TColor TCanvas::Pixel(int x, int y) const { return static_cast<TColor>(GetPixel(FDC, x, y)); }

void TCanvas::TextOut(int x, int y, const String& text, const TFont& font) const {
    DrawInFont(FDC, {x, y, x, y}, text, font, DT_NOCLIP | DT_NOPREFIX | DT_SINGLELINE);
}

void TCanvas::TextRect(const RECT& rect, const String& text, const TFont& font, UINT format) const {
    DrawInFont(FDC, rect, text, font, format);
}

SIZE TCanvas::TextExtent(const String& text, const TFont& font, UINT format, int width) const {
    // An empty text is no wider than nothing, but still one line high.
    const RECT room = DrawInFont(FDC, {0, 0, width, 0}, text.IsEmpty() ? " " : text, font, format | DT_CALCRECT);
    return {text.IsEmpty() ? 0 : room.right, room.bottom};
}

int TCanvas::TextWidth(const String& text, const TFont& font) const {
    return TextExtent(text, font, DT_NOPREFIX | DT_SINGLELINE).cx;
}

void TCanvas::Draw(int x, int y, const TBitmap& bitmap) const {
    StretchDraw({x, y, x + bitmap.Width(), y + bitmap.Height()}, bitmap);
}

void TCanvas::StretchDraw(const RECT& target, const TBitmap& bitmap) const {
    StretchDraw(target, bitmap, bitmap.Bounds());
}

void TCanvas::StretchDraw(const RECT& target, const TBitmap& bitmap, const RECT& source) const {
    if (bitmap.IsEmpty()) return;
    const SIZE to{target.right - target.left, target.bottom - target.top};
    const SIZE from{source.right - source.left, source.bottom - source.top};
    const HDC picture = bitmap.Canvas().Handle();
    if (bitmap.Transparent()) {
        GdiTransparentBlt(FDC, target.left, target.top, to.cx, to.cy, picture, source.left, source.top, from.cx,
                          from.cy, ColorToRGB(bitmap.TransparentColor()));
        return;
    }
    const TSavedState state(FDC);
    SetStretchBltMode(FDC, to.cx == from.cx && to.cy == from.cy ? COLORONCOLOR : HALFTONE);
    StretchBlt(FDC, target.left, target.top, to.cx, to.cy, picture, source.left, source.top, from.cx, from.cy, SRCCOPY);
}
