// Bitmaps in memory, the BMP file format, and the table of picture formats.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <span>

#include "runtime/base/uFiles.h"
#include "runtime/base/uText.h"
#include "runtime/ui/uGraphics.h"

namespace {

constexpr int kMaxSide = 16384;
constexpr int64_t kMaxPixels = 8192 * 4096;  // keeps a forged header from taking a 32-bit process's memory
constexpr WORD kBmpSignature = 0x4D42;       // "BM"
constexpr uint32_t kColorBits = 0x00FFFFFF;

[[noreturn]] void RaiseInvalidBitmap() { throw EInvalidGraphic("Bitmap image is not valid"); }

bool IsUsableSize(int64_t width, int64_t height) {
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide && width * height <= kMaxPixels;
}

// Four bytes to the pixel; the top row comes first when the height is negative.
BITMAPINFO TrueColorInfo(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    return info;
}

// A left-over alpha byte would keep a pixel from matching the transparent colour, and make a saved file see-through.
void DropAlpha(const TBitmap& bitmap) {
    for (uint32_t& pixel : std::span(bitmap.ScanLine(0), bitmap.Width() * bitmap.Height())) pixel &= kColorBits;
}

template <class Record>
Record ReadRecord(const String& bytes, int offset) {
    Record record;
    if (bytes.Length() - offset < static_cast<int>(sizeof record)) RaiseInvalidBitmap();
    std::memcpy(&record, bytes.CStr() + offset, sizeof record);
    return record;
}

// How many bytes of pixels the system will read for this header.
int64_t PixelBytes(const BITMAPINFOHEADER& header) {
    if (header.biCompression == BI_RLE4 || header.biCompression == BI_RLE8) return header.biSizeImage;
    if (header.biCompression != BI_RGB && header.biCompression != BI_BITFIELDS) RaiseInvalidBitmap();
    const int64_t rowBytes = (int64_t{header.biWidth} * header.biBitCount + 31) / 32 * 4;
    return rowBytes * std::abs(header.biHeight);
}

// The system trusts a header, so every size in it is checked against the file first.
TBitmap DecodeBmp(const String& bytes) {
    constexpr int kInfoOffset = sizeof(BITMAPFILEHEADER);
    constexpr DWORD kMaxColors = 256;
    const auto file = ReadRecord<BITMAPFILEHEADER>(bytes, 0);
    const auto header = ReadRecord<BITMAPINFOHEADER>(bytes, kInfoOffset);
    const bool isSound = file.bfType == kBmpSignature && header.biSize >= sizeof header
        && header.biSize <= sizeof(BITMAPV5HEADER) && header.biClrUsed <= kMaxColors && header.biBitCount > 0
        && IsUsableSize(header.biWidth, std::abs(int64_t{header.biHeight}))
        && file.bfOffBits >= kInfoOffset + header.biSize && file.bfOffBits + PixelBytes(header) <= bytes.Length();
    if (!isSound) RaiseInvalidBitmap();

    // Header and pixels are copied, since the system wants them aligned and the colour table whole.
    String info = bytes.Mid(kInfoOffset, static_cast<int>(file.bfOffBits) - kInfoOffset);
    info.SetLength(sizeof(BITMAPV5HEADER) + kMaxColors * sizeof(RGBQUAD));
    const String pixels = bytes.Mid(static_cast<int>(file.bfOffBits));

    TBitmap bitmap(header.biWidth, std::abs(header.biHeight));
    if (SetDIBitsToDevice(bitmap.Canvas().Handle(), 0, 0, bitmap.Width(), bitmap.Height(), 0, 0, 0, bitmap.Height(),
                          pixels.CStr(), reinterpret_cast<const BITMAPINFO*>(info.CStr()), DIB_RGB_COLORS)
        == 0)
        RaiseInvalidBitmap();
    DropAlpha(bitmap);
    return bitmap;
}

std::map<String, TPictureDecoder>& PictureFormats() {
    static std::map<String, TPictureDecoder> formats{{"bmp", DecodeBmp}};
    return formats;
}

struct TMemoryDCDeleter {
    void operator()(HDC dc) const { DeleteDC(dc); }
};

}  // namespace

struct TBitmap::TSurface {
    SIZE Size{};
    uint32_t* Pixels = nullptr;
    TGdiObject<HBITMAP> Section;
    std::unique_ptr<HDC__, TMemoryDCDeleter> DC;  // goes first, which frees the section for deletion
};

TBitmap::TBitmap() = default;
TBitmap::TBitmap(TBitmap&& other) noexcept = default;
TBitmap& TBitmap::operator=(TBitmap&& other) noexcept = default;
TBitmap::~TBitmap() = default;

TBitmap::TBitmap(int width, int height) {
    if (width <= 0 || height <= 0) return;
    if (!IsUsableSize(width, height)) throw EInvalidGraphic("The picture is too large");

    const BITMAPINFO info = TrueColorInfo(width, -height);
    void* pixels = nullptr;
    FSurface = std::make_unique<TSurface>();
    FSurface->Section.reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0));
    FSurface->DC.reset(CreateCompatibleDC(nullptr));
    if (!FSurface->Section || !FSurface->DC) RaiseLastOSError("Creating a bitmap");
    FSurface->Size = {width, height};
    FSurface->Pixels = static_cast<uint32_t*>(pixels);
    SelectObject(FSurface->DC.get(), FSurface->Section.get());
    std::fill_n(FSurface->Pixels, width * height, kColorBits);
}

TBitmap TBitmap::FromFile(const String& fileName) {
    const std::optional<String> bytes = ReadFileBytes(fileName);
    if (!bytes) throw EInvalidGraphic("Cannot open file " + fileName);
    return FromBytes(*bytes, fileName.Mid(fileName.FindLast(".") + 1));
}

TBitmap TBitmap::FromBytes(const String& bytes, const String& format) {
    const auto found = PictureFormats().find(format.Lower());
    if (found == PictureFormats().end()) throw EInvalidGraphic("Unknown picture format " + format);
    return found->second(bytes);
}

TBitmap TBitmap::FromHandle(HBITMAP handle) {
    BITMAP source{};
    if (!GetObjectW(handle, sizeof source, &source) || !IsUsableSize(source.bmWidth, source.bmHeight))
        RaiseInvalidBitmap();
    TBitmap bitmap(source.bmWidth, source.bmHeight);
    BITMAPINFO info = TrueColorInfo(bitmap.Width(), -bitmap.Height());
    if (!GetDIBits(TWindowDC(), handle, 0, bitmap.Height(), bitmap.ScanLine(0), &info, DIB_RGB_COLORS))
        RaiseInvalidBitmap();
    DropAlpha(bitmap);
    return bitmap;
}

int TBitmap::Width() const { return FSurface ? FSurface->Size.cx : 0; }

int TBitmap::Height() const { return FSurface ? FSurface->Size.cy : 0; }

TCanvas TBitmap::Canvas() const { return TCanvas(FSurface ? FSurface->DC.get() : nullptr); }

uint32_t* TBitmap::ScanLine(int y) const {
    if (y < 0 || y >= Height()) throw EInvalidGraphic("Scan line index out of range");
    GdiFlush();
    return FSurface->Pixels + y * Width();
}

String TBitmap::ToBytes() const {
    if (!IsEmpty()) DropAlpha(*this);
    const int rowBytes = Width() * sizeof(uint32_t);
    BITMAPFILEHEADER file{};
    file.bfType = kBmpSignature;
    file.bfOffBits = sizeof file + sizeof(BITMAPINFOHEADER);
    file.bfSize = file.bfOffBits + rowBytes * Height();

    String bytes = RecordBytes(file) + RecordBytes(TrueColorInfo(Width(), Height()).bmiHeader);
    for (int y = Height() - 1; y >= 0; --y) bytes += String(reinterpret_cast<const char*>(ScanLine(y)), rowBytes);
    return bytes;
}

TColor TBitmap::TransparentColor() const { return IsEmpty() ? clWhite : Canvas().Pixel(0, Height() - 1); }

void RegisterPictureFormat(const String& extension, TPictureDecoder decoder) {
    PictureFormats()[extension.Lower()] = decoder;
}
