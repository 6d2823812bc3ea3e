// The row of login-kind buttons of the extended window, its glyphs, and the trade and trading-hall layouts with their
// backgrounds.
#include "host/libs/uSession.h"
#include "runtime/base/uConvert.h"
#include "runtime/base/uFiles.h"
#include "tests/formex/uExWindowTest.h"

namespace {

// A set of login kinds held as bits, where a kind sits at the position of its enum value.
// Conversations that get this set show the kind buttons. The glyph test converses once more
// without it and finds the whole row hidden.
constexpr int kMarketAndTrade = 1 << utTraderAndHQ | 1 << utHQ;
// The whole row, with buttons that a given case leaves up or hidden, so that a loop over it also
// catches a wrong button going down or staying visible.
constexpr const char* kKindButtons[] = {"btnTrader", "btnTraderAndHQ", "btnHQ", "btnApply", "btnTraderHQ", "btnHall"};

class LoginKinds : public ExWindowTest {
protected:
    // FKinds is not open to the tests, so this type derives from the form only to be allowed to
    // name it. The pointer to member taken through it has the form's own class as its type, so it
    // applies to the real form and no TKindsPeek is ever created.
    struct TKindsPeek : TfrmLoginBaseEx {
        static const TLoginKinds& Of(TfrmLoginBaseEx& form) { return form.*(&TKindsPeek::FKinds); }
    };
    // The width stands in for the identity of the picture: the tests store the trade and the hall
    // picture with different widths, and 0 means that no background is set.
    int BackgroundWidth() const {
        const TBitmap* background = TKindsPeek::Of(Form()).CurrentBackground();
        return background ? background->Width() : 0;
    }
    bool Shows(const String& name) { return driver.Get(name).Visible(); }

    // ASSERT_TRUE leaves only this function when the file cannot be written. The calling test is
    // marked as failed but runs on.
    static void WritePicture(const String& file, int width, int height) {
        ASSERT_TRUE(WriteFileBytes(file, TBitmap(width, height).ToBytes()));
    }
};

TEST_F(LoginKinds, DefaultUserTypePressesTheButtonOfItsKindIfItHasOne) {
    struct TCase {
        const char* Value;
        const char* Button;  // empty for none
        TUserType Kind;
    };
    // An empty setting gives the combined kind. The values 6 and -1 give a kind without a pressed
    // button: their Button is empty and equals no name in the row, so each button has to be up.
    for (const TCase& each : {TCase{"", "btnTraderAndHQ", utTraderAndHQ},
                              {"9", "btnHQ", utHQ},
                              {"6", "", utCustom},
                              {"-1", "", utTrader}}) {
        SCOPED_TRACE(each.Value);
        Set("DefaultUserType", each.Value);
        Converse(
            [&] {
                // The kind is checked apart from the buttons, because utCustom and utTrader look
                // the same in the row: nothing is pressed.
                EXPECT_EQ(Login().FLoginKind, each.Kind);
                for (const char* name : kKindButtons)
                    EXPECT_EQ(driver.Get<TSpeedButton>(name).Down(), String(name) == each.Button) << name;
            },
            kMarketAndTrade);
    }
}

TEST_F(LoginKinds, EachButtonWritesItsHintIntoTheFourCellsAndTradersSeeNone) {
    // Four cells of 100 pixels side by side, which is the cell width that the ink probe below
    // counts on.
    WritePicture(host::AppFolder() + "Lang\\Select.bmp", 400, 25);
    // The settings hold colours with red in the lowest byte, while the pixels of the picture have
    // red in the highest. Red is therefore 0x0000FF here and 0xFF0000 in the check below. Green is
    // the middle byte in both.
    Set("LoginbtnColor", IntToStr(0x00FF00));       // green
    Set("LoginbtnClickColor", IntToStr(0x0000FF));  // red
    Converse(
        [&] {
            const TBitmap& glyph = driver.Get<TSpeedButton>("btnHQ").Glyph();
            ASSERT_EQ(glyph.Width(), 400);
            EXPECT_EQ(driver.Get<TSpeedButton>("btnHQ").NumGlyphs(), 4);
            // The strongest ink of the text in one cell of the picture, white for none: the text is smoothed.
            const auto inkOf = [&](int cell) {
                uint32_t ink = 0xFFFFFF;
                // The sum of the three channels, so the darkest pixel wins: white weighs 765 and
                // pure green 255. A smoothed edge such as 0x80FF80 weighs 511 and loses to a pixel
                // that the ink covers fully.
                const auto weight = [](uint32_t pixel) {
                    return (pixel >> 16 & 0xFF) + (pixel >> 8 & 0xFF) + (pixel & 0xFF);
                };
                for (int y = 0; y < glyph.Height(); ++y) {
                    // Cell 3, for example, covers the columns 300 to 399.
                    for (int x = cell * 100; x < (cell + 1) * 100; ++x) {
                        if (weight(glyph.ScanLine(y)[x]) < weight(ink)) ink = glyph.ScanLine(y)[x];
                    }
                }
                return ink;
            };
            constexpr uint32_t kGreen = 0x00FF00, kRed = 0xFF0000;  // as the picture holds them
            // Masking out the text colour must leave nothing. Pure green passes, while white
            // leaves 0xFF00FF and a smoothed edge 0x800080, so a cell needs at least one fully
            // inked pixel.
            for (const int cell : {0, 1, 2}) EXPECT_EQ(inkOf(cell) & ~kGreen, 0u) << std::hex << inkOf(cell);
            EXPECT_EQ(inkOf(3) & ~kRed, 0u) << std::hex << inkOf(3);
            for (const int cell : {0, 3}) EXPECT_NE(inkOf(cell), 0xFFFFFFu);
            EXPECT_TRUE(Shows("btnTraderAndHQ"));
        },
        kMarketAndTrade);

    // Without the set of kinds the form still settles on the combined kind, but there is nothing
    // to choose and the row stays hidden.
    Converse([&] {
        EXPECT_EQ(Login().FLoginKind, utTraderAndHQ);
        for (const char* name : kKindButtons) EXPECT_FALSE(Shows(name)) << name;
    });
}

// A picture cut short, as a full disk leaves it, or one whose header claims more than the file holds, is no picture:
// the buttons go without it, as when there is none.
TEST_F(LoginKinds, ADamagedPictureLeavesTheButtonsWithoutIt) {
    // 14 bytes of file header plus 8 for the size and width fields that precede the height, so
    // byte 22 of the file.
    constexpr int kHeightOffset = sizeof(BITMAPFILEHEADER) + offsetof(BITMAPINFOHEADER, biHeight);
    const String picture = TBitmap(400, 25).ToBytes();
    String taller = picture;
    // Only the copy is changed, as the other cases are cut from the intact picture. Four times the
    // height makes the header claim 100 rows over the pixels of 25.
    const auto height = reinterpret_cast<int32_t*>(taller.MutableData() + kHeightOffset);
    *height *= 4;
    const std::pair<const char*, String> cases[] = {
        {"the file's header alone", picture.Left(sizeof(BITMAPFILEHEADER))},
        {"the headers alone", picture.Left(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER))},
        {"half the pixels", picture.Left(picture.Length() / 2)},
        {"one byte short", picture.Left(picture.Length() - 1)},
        {"a taller picture than it holds", taller},
    };
    // Each case overwrites the same file and then opens a new conversation, so no picture carries
    // over from the case before.
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(WriteFileBytes(host::AppFolder() + "Lang\\Select.bmp", bytes));
        Converse(
            [&] {
                EXPECT_TRUE(driver.Get<TSpeedButton>("btnHQ").Glyph().IsEmpty());
                // The damage costs the button its glyph only. It must still be there to be
                // clicked.
                EXPECT_TRUE(Shows("btnHQ"));
            },
            kMarketAndTrade);
    }
}

TEST_F(LoginKinds, HallButtonSwapsTheInputsAndTheBackground) {
    // The widths differ on purpose: 600 or 500 tells below which of the two pictures is painted.
    WritePicture(host::ParamFolder() + "BK.bmp", 600, 300);
    WritePicture(host::ParamFolder() + "BKHall.bmp", 500, 300);
    Set("BKMD5", "");
    Converse(
        [&] {
            // The window takes its width from the trade picture, in place of the 737 that it has
            // without one.
            EXPECT_EQ(window->ClientWidth(), 600);
            EXPECT_EQ(BackgroundWidth(), 600);
            // A layout of the broker shows the hall's button in place of the market-data one.
            driver.Get("btnHQ").SetVisible(false);
            driver.Get("btnHall").SetVisible(true);
            driver.Click("btnHall");
            EXPECT_EQ(Login().FLoginKind, utHall);
            EXPECT_EQ(BackgroundWidth(), 500);
            for (const char* name : {"lblHallAccount", "cbHallAccount", "edtHallPassword", "edtHallSecurity"})
                EXPECT_TRUE(Shows(name)) << name;
            for (const char* name : {"edtAccount", "edtPassword", "cbSecType", "edtSecurity", "cbBusiness"})
                EXPECT_FALSE(Shows(name)) << name;
            // The hall inputs come with a check code of their own, which has to be filled by the
            // time they are shown.
            EXPECT_FALSE(ShownHallCheckCode().IsEmpty());

            // The way back must undo the whole swap: kind, background and inputs.
            driver.Click("btnTraderAndHQ");
            EXPECT_EQ(Login().FLoginKind, utTraderAndHQ);
            EXPECT_EQ(BackgroundWidth(), 600);
            EXPECT_TRUE(Shows("edtAccount"));
            EXPECT_FALSE(Shows("edtHallPassword"));
        },
        kMarketAndTrade);

    // A trade picture of another digest is left out: the window keeps its size, and the hall's picture is painted.
    Set("BKMD5", "00FF");
    Converse([&] {
        EXPECT_EQ(window->ClientWidth(), 737);
        EXPECT_EQ(BackgroundWidth(), 500);
    });
}

TEST_F(LoginKinds, HallScreenshot) {
    // Checks nothing by itself. It takes one picture in the hall layout and one after the return
    // to trade, both from the same window, so that anything left over from the hall would be seen
    // in the second.
    Converse(
        [&] {
            driver.Get("btnHQ").SetVisible(false);
            driver.Get("btnHall").SetVisible(true);
            driver.Click("btnHall");
            driver.TypeInto("edtHallPassword", "Hall.1");
            driver.Screenshot(*window.Get(), "extended-hall");
            driver.Click("btnTraderAndHQ");
            driver.Screenshot(*window.Get(), "extended-trade-again");
        },
        kMarketAndTrade);
}

}  // namespace
