#include "frame/services/uControlFunc.h"

#include "runtime/base/uFiles.h"
#include "tests/frame/uFrameTest.h"
#include "tests/support/uPrinters.h"

namespace {

class ControlFunc : public FrameTest {
protected:
    std::unique_ptr<TForm> form = CreateForm<TForm>();
};

TEST_F(ControlFunc, MaskedEditKeyEditsTheRealText) {
    const struct {
        const char* Case;
        WPARAM Key;
        int Start, Length;
        const char* Allowed;
        int MaxLen;
        const char* Expected;
        int Caret;
    } cases[] = {
        {"insert", 'x', 1, 0, "", 0, "axbcd", 2},
        {"replace", 'x', 1, 2, "", 0, "axd", 2},
        {"full stop", VK_OEM_PERIOD, 4, 0, ".", 0, "abcd.", 5},
        {"delete", VK_DELETE, 1, 0, "x", 0, "acd", 1},
        {"delete at the end", VK_DELETE, 4, 0, "", 0, "abcd", 4},
        {"delete a selection", VK_DELETE, 1, 2, "", 0, "ad", 1},
        {"backspace", VK_BACK, 2, 0, "x", 4, "acd", 1},
        {"backspace at the start", VK_BACK, 0, 0, "", 0, "abcd", 0},
        {"backspace on a selection", VK_BACK, 1, 2, "", 0, "ad", 1},
        {"full", 'x', 2, 0, "", 4, "abcd", 2},
        {"full with a selection", 'x', 2, 1, "", 4, "abxd", 3},
        {"not allowed", 'x', 2, 1, "123", 0, "abcd", 2},
        {"no character", 0x100, 2, 0, "", 0, "abcd", 2},
        {"Ctrl+V", 0x16, 2, 0, "", 0, "abcd", 2},
        {"Ctrl+C on a selection", 0x03, 1, 2, "", 0, "abcd", 1},
        {"Ctrl+[", 0x1B, 2, 0, "", 0, "abcd", 2},
        {"Ctrl+Backspace", 0x7F, 2, 0, "", 0, "abcd", 2},
    };
    TEdit& edit = form->Add<TEdit>();
    form->Show();
    for (const auto& [name, key, start, length, allowed, maxLen, expected, caret] : cases) {
        SCOPED_TRACE(name);
        edit.SetText("****");
        edit.Select(start, length);
        EXPECT_EQ(MaskedEditKey(key, edit, "abcd", allowed, '*', maxLen), expected);
        EXPECT_EQ(edit.Text(), String(String(expected).Length(), '*'));
        EXPECT_EQ(edit.SelStart(), caret);
    }
}

TEST_F(ControlFunc, MaskedEditKeyHoldsCaretAndSelectionToTheRealText) {
    TEdit& edit = form->Add<TEdit>();
    const auto press = [&](WPARAM key, int start, int length) {
        edit.SetText("pasted text");
        edit.Select(start, length);
        return MaskedEditKey(key, edit, "ab", "", '\0', 2);
    };
    EXPECT_EQ(press('x', 5, 3), "ab");
    EXPECT_EQ(press('x', 1, 9), "ax");
    EXPECT_EQ(press(VK_BACK, 9, 0), "a");
    EXPECT_EQ(edit.Text(), "a");
}

TEST_F(ControlFunc, VerifyCodeReplacesThePictureWithCharactersAndLines) {
    TImage& image = form->Add<TImage>();
    image.SetBounds(0, 0, 80, 28);
    const auto inkedPixels = [&](const String& code, int lineCount) {
        DrawVerifyCode(image, code, clSkyBlue, lineCount);
        int count = 0;
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width(); ++x) count += image.Picture().Canvas().Pixel(x, y) != clSkyBlue;
        return count;
    };
    EXPECT_GT(inkedPixels("8888", 0), 100);
    EXPECT_GT(inkedPixels("", 20), 0);
    EXPECT_EQ(inkedPixels("", 0), 0);
}

TEST_F(ControlFunc, ButtonsGetTheGlyphsThatTheLanguageLibraryHas) {
    for (const auto& [name, background] : {std::pair{"btnRed", clRed}, {"btnBlue", clBlue}}) {
        const TBitmap glyph(40, 10);
        glyph.Canvas().FillRect(glyph.Bounds(), background);
        WriteFileBytes(host::AppFolder() + "Lang\\frm_" + name + ".bmp", glyph.ToBytes());
    }
    const TSpeedButton& red = form->Add<TSpeedButton>("btnRed");
    const TBitBtn& blue = form->Add<TBitBtn>("btnBlue");
    const TBitBtn& plain = form->Add<TBitBtn>("btnPlain");
    LoadButtonGlyphs("frm", *form);

    EXPECT_TRUE(red.Glyph().Transparent());
    EXPECT_FALSE(blue.Glyph().Transparent());
    EXPECT_EQ(blue.Glyph().Width(), 40);
    EXPECT_EQ(blue.NumGlyphs(), 4);
    EXPECT_EQ(blue.Margin(), 0);
    EXPECT_EQ(plain.NumGlyphs(), 1);
}

}  // namespace
