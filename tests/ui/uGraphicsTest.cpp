#include "runtime/ui/uGraphics.h"

#include <gtest/gtest.h>

#include <cstddef>

#include "runtime/base/uText.h"

namespace {

String Resource(const wchar_t* name) {
    const HRSRC resource = FindResourceW(nullptr, name, RT_RCDATA);
    return String(static_cast<const char*>(LockResource(LoadResource(nullptr, resource))),
                  SizeofResource(nullptr, resource));
}

String Patched(const String& bytes, size_t offset, int32_t value) {
    return bytes.Spliced(static_cast<int>(offset), sizeof value, RecordBytes(value));
}

TEST(Pictures, BmpKeepsItsColoursAndOrientationThroughSavingAndLoading) {
    const TBitmap bitmap = TBitmap::FromBytes(TBitmap::FromBytes(Resource(L"PALETTED")).ToBytes());
    EXPECT_EQ(bitmap.Width(), 5);
    EXPECT_EQ(bitmap.Height(), 4);
    EXPECT_EQ(bitmap.Canvas().Pixel(4, 0), clRed);
    EXPECT_EQ(bitmap.Canvas().Pixel(4, 3), clBlue);
}

TEST(Pictures, SavedBmpHoldsNoAlpha) {
    const TBitmap bitmap(1, 1);
    *bitmap.ScanLine(0) = 0x80123456;  // as themed drawing leaves a pixel
    EXPECT_TRUE(bitmap.ToBytes().Right(4) == RecordBytes(uint32_t{0x00123456}));
}

TEST(Pictures, JpegIsDecodedUnderBothExtensions) {
    RegisterJpegFormat();
    for (const char* format : {"jpeg", "JPG"}) {
        const TBitmap bitmap = TBitmap::FromBytes(Resource(L"REDOVERBLUE"), format);
        EXPECT_EQ(bitmap.Height(), 32);
        EXPECT_GT(GetRValue(bitmap.Canvas().Pixel(31, 0)), 240);
        EXPECT_LT(GetBValue(bitmap.Canvas().Pixel(31, 0)), 15);
        EXPECT_GT(GetBValue(bitmap.Canvas().Pixel(0, 31)), 240);
    }
}

TEST(Pictures, DamagedOnesAreErrors) {
    RegisterJpegFormat();
    const String bmp = Resource(L"PALETTED");
    const String jpeg = Resource(L"REDOVERBLUE");
    constexpr size_t kHeader = sizeof(BITMAPFILEHEADER);
    const struct {
        const char* Damage;
        String Bytes;
        const char* Format;
    } cases[] = {
        {"empty", "", "bmp"},
        {"cut short", bmp.Left(bmp.Length() - 1), "bmp"},
        {"pixels beyond the end", Patched(bmp, offsetof(BITMAPFILEHEADER, bfOffBits), -1), "bmp"},
        {"huge", Patched(bmp, kHeader + offsetof(BITMAPINFOHEADER, biWidth), INT32_MAX), "bmp"},
        {"lowest height", Patched(bmp, kHeader + offsetof(BITMAPINFOHEADER, biHeight), INT32_MIN), "bmp"},
        {"endless palette", Patched(bmp, kHeader + offsetof(BITMAPINFOHEADER, biClrUsed), INT32_MAX), "bmp"},
        {"other format", jpeg, "bmp"},
        {"empty", "", "jpg"},
        {"cut in the header", jpeg.Left(100), "jpg"},
        {"cut in the pixels", jpeg.Left(jpeg.Length() - 12), "jpg"},
        {"other format", bmp, "jpg"},
        {"unknown format", bmp, "png"},
    };
    for (const auto& [damage, bytes, format] : cases)
        EXPECT_THROW(TBitmap::FromBytes(bytes, format), EInvalidGraphic) << format << ": " << damage;
}

TEST(Canvas, TransparentBitmapLeavesOutTheColourOfItsBottomLeftPixel) {
    TBitmap glyph = TBitmap::FromBytes(Resource(L"PALETTED"));
    for (const bool transparent : {false, true}) {
        const TBitmap target(10, 8);
        glyph.SetTransparent(transparent);
        target.Canvas().StretchDraw(target.Bounds(), glyph);
        EXPECT_EQ(target.Canvas().Pixel(9, 0), clRed);
        EXPECT_EQ(target.Canvas().Pixel(9, 7), transparent ? clWhite : clBlue);
    }
}

}  // namespace
