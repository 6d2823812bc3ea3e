// Drawing: colours, fonts, canvases, bitmaps and picture files.
#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>

#include "runtime/base/uException.h"
#include "runtime/base/uString.h"
#include "runtime/base/uWindows.h"

// 0x00BBGGRR, or 0xFF000000 with the index of a system colour. Signed, as layouts and parameters store it.
using TColor = int32_t;

constexpr TColor SystemColor(int index) { return static_cast<TColor>(0xFF000000u | index); }

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clSkyBlue = 0xF0CAA6;
inline constexpr TColor clCream = 0xF0FBFF;
inline constexpr TColor clWindow = SystemColor(COLOR_WINDOW);
inline constexpr TColor clWindowText = SystemColor(COLOR_WINDOWTEXT);
inline constexpr TColor clActiveBorder = SystemColor(COLOR_ACTIVEBORDER);
inline constexpr TColor clHighlight = SystemColor(COLOR_HIGHLIGHT);
inline constexpr TColor clHighlightText = SystemColor(COLOR_HIGHLIGHTTEXT);
inline constexpr TColor clBtnFace = SystemColor(COLOR_BTNFACE);
inline constexpr TColor clBtnShadow = SystemColor(COLOR_BTNSHADOW);
inline constexpr TColor clGrayText = SystemColor(COLOR_GRAYTEXT);
inline constexpr TColor clBtnText = SystemColor(COLOR_BTNTEXT);
inline constexpr TColor clHotLight = SystemColor(COLOR_HOTLIGHT);

COLORREF ColorToRGB(TColor color);

// Of the screen. Layouts are drawn at 96.
int PixelsPerInch();
inline constexpr int kDesignPixelsPerInch = 96;

struct TGdiDeleter {
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};

// Owns a brush, pen, font, bitmap or region: TGdiObject<HBRUSH> brush(CreateSolidBrush(rgb)).
template <class Handle>
using TGdiObject = std::unique_ptr<std::remove_pointer_t<Handle>, TGdiDeleter>;

// Keeps an object selected into a device context while this lives.
class TGdiSelection {
public:
    TGdiSelection(HDC dc, HGDIOBJ object) : FDC(dc), FPrevious(SelectObject(dc, object)) {}
    TGdiSelection(const TGdiSelection&) = delete;
    TGdiSelection& operator=(const TGdiSelection&) = delete;
    ~TGdiSelection() { SelectObject(FDC, FPrevious); }

private:
    HDC FDC;
    HGDIOBJ FPrevious;
};

// The device context of a window's client area, or of the screen, while this lives.
class TWindowDC {
public:
    explicit TWindowDC(HWND window = nullptr) : FWindow(window), FDC(GetDC(window)) {}
    TWindowDC(const TWindowDC&) = delete;
    TWindowDC& operator=(const TWindowDC&) = delete;
    ~TWindowDC() { ReleaseDC(FWindow, FDC); }

    operator HDC() const { return FDC; }

private:
    HWND FWindow;
    HDC FDC;
};

// A set of styles: fsBold | fsItalic.
using TFontStyles = unsigned;
enum TFontStyle : TFontStyles { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

struct TFont {
    String Name = "宋体";
    int Charset = GB2312_CHARSET;
    int Height = -12;  // pixels: of the characters when negative, of the cell when positive
    TColor Color = clWindowText;
    TFontStyles Style = 0;

    int Size() const;  // the height in points
    void SetSize(int points);
    // Shared by all equal fonts and valid for the life of the process, so a control may keep it.
    HFONT Handle() const;

    bool operator==(const TFont&) const = default;
};

class TBitmap;

// Draws on a device context that somebody else owns, and leaves its state as it was. Text has no background.
class TCanvas {
public:
    explicit TCanvas(HDC dc) : FDC(dc) {}

    HDC Handle() const { return FDC; }

    void FillRect(const RECT& rect, TColor color) const;
    void FrameRect(const RECT& rect, TColor color) const;
    void Line(POINT from, POINT to, TColor color) const;
    TColor Pixel(int x, int y) const;

    void TextOut(int x, int y, const String& text, const TFont& font) const;
    void TextRect(const RECT& rect, const String& text, const TFont& font, UINT format) const;  // DT_ flags
    // The room that TextRect needs; `width` is where DT_WORDBREAK breaks.
    SIZE TextExtent(const String& text, const TFont& font, UINT format = DT_NOPREFIX, int width = 0) const;
    int TextWidth(const String& text, const TFont& font) const;

    // A transparent bitmap leaves out its transparent colour; an empty one draws nothing.
    void Draw(int x, int y, const TBitmap& bitmap) const;
    void StretchDraw(const RECT& target, const TBitmap& bitmap) const;
    void StretchDraw(const RECT& target, const TBitmap& bitmap, const RECT& source) const;

private:
    HDC FDC;
};

// A picture that is damaged, or of a format that is not registered.
class EInvalidGraphic : public Exception {
public:
    using Exception::Exception;
};

// A true-colour picture in memory. Movable; empty until it is given a size or loaded.
class TBitmap {
public:
    TBitmap();
    TBitmap(int width, int height);  // white
    TBitmap(TBitmap&& other) noexcept;
    TBitmap& operator=(TBitmap&& other) noexcept;
    ~TBitmap();

    // These throw EInvalidGraphic. The format is a file extension without its dot: "bmp", or a registered one.
    static TBitmap FromFile(const String& fileName);
    static TBitmap FromBytes(const String& bytes, const String& format = "bmp");
    static TBitmap FromHandle(HBITMAP handle);  // a copy: the handle stays its owner's

    bool IsEmpty() const { return !FSurface; }
    int Width() const;
    int Height() const;
    RECT Bounds() const { return {0, 0, Width(), Height()}; }
    TCanvas Canvas() const;
    uint32_t* ScanLine(int y) const;  // Width() pixels, each 0x00RRGGBB
    String ToBytes() const;           // as a BMP file

    // The colour of the bottom left pixel.
    TColor TransparentColor() const;
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value) { FTransparent = value; }

private:
    struct TSurface;

    std::unique_ptr<TSurface> FSurface;
    bool FTransparent = false;
};

// Turns the bytes of a file into a bitmap, or throws EInvalidGraphic.
using TPictureDecoder = TBitmap (*)(const String& bytes);

void RegisterPictureFormat(const String& extension, TPictureDecoder decoder);
// Makes "jpeg" and "jpg" known.
void RegisterJpegFormat();
