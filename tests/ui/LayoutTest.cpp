#include <gmock/gmock.h>

#include "tests/support/uPrinters.h"
#include "tests/ui/ufrmSampler.h"

namespace {

using testing::ElementsAre;

std::vector<int> BoundsOf(const TControl& control) {
    return {control.Left(), control.Top(), control.Width(), control.Height()};
}

TEST(Layout, DerivedLayoutChangesMovesAndAddsComponents) {
    const auto form = CreateForm<TfrmSampler>("TFRMSAMPLEREDITION");

    EXPECT_EQ(form->Name(), "frmSamplerEdition");
    EXPECT_THAT(BoundsOf(form->pnlAccount), ElementsAre(0, 64, 600, 33));
    EXPECT_THAT(BoundsOf(form->pnlBusiness), ElementsAre(0, 97, 600, 28));
    EXPECT_EQ(form->lbAccount.Caption(), "试用账号:");
    EXPECT_EQ(form->lbAccount.Parent(), &form->pnlAccount);
    EXPECT_EQ(form->chkRemember.Parent(), &form->pnlPassword);
    EXPECT_EQ(form->Get<TButton>("btnKeyboard").Parent(), &form->pnlPassword);
    EXPECT_EQ(form->lbVersion.BoundsRect().right, 470) << "anchors must not move what a layout has placed";
}

TEST(Layout, WrongLayoutsAreErrors) {
    for (const char* xml :
         {R"(<F><TNothing/></F>)", R"(<F Colour="1"/>)", R"(<F Align="alMiddle"/>)", R"(<F Anchors="[akLeft,akUp]"/>)",
          R"(<F Bounds="1,2,3"/>)", R"(<F Caption.Color="1"/>)", R"(<F><TImage Picture="NONE"/></F>)",
          R"(<F><TLabel><TEdit/></TLabel></F>)", R"(<F><TPanel Name="p"><TPanel Name="p"/></TPanel></F>)"}) {
        TForm form;
        EXPECT_THROW(ApplyLayout(form, xml), Exception) << xml;
    }
    EXPECT_THROW(TForm("NONE"), Exception);
    EXPECT_THROW(TfrmSampler().Get<TEdit>("lbAccount"), Exception);
}

TEST(Layout, RowsCloseUpAndComeBackInTheirOrder) {
    TfrmSampler form;
    form.pnlAccount.SetVisible(false);
    form.pnlBusiness.SetVisible(false);
    EXPECT_EQ(form.pnlPassword.Top(), 64);

    form.pnlAccount.SetVisible(true);
    form.pnlBusiness.SetVisible(true);
    form.SetClientWidth(500);
    EXPECT_THAT(BoundsOf(form.pnlAccount), ElementsAre(0, 92, 500, 28));
    EXPECT_EQ(form.pnlPassword.Top(), 120);
    form.lbVersion.SetCaption("a longer version");
    EXPECT_EQ(form.lbVersion.BoundsRect().right, 490);
}

TEST(Layout, ScalingMultipliesBoundsAndFontsOnce) {
    TfrmSampler form;
    form.ScaleBy(150);
    EXPECT_EQ(form.ClientWidth(), 720);
    EXPECT_THAT(BoundsOf(form.pnlAccount), ElementsAre(0, 138, 720, 42));
    EXPECT_THAT(BoundsOf(form.btnExit), ElementsAre(450, 9, 113, 38));
    EXPECT_EQ(form.lbVersion.BoundsRect().right, 705);
    EXPECT_EQ(form.lbAccount.Font().Height, -18);
    EXPECT_EQ(form.Get<TPanel>("pnlClose").Font().Height, -18);
}

TEST(Properties, AreSetByNameAndKind) {
    TfrmSampler form;
    TLabel& label = form.lbAccount;
    SetOrdProp(label, "visible", 0);
    SetStrProp(label, "Hint", "账号");
    SetSetProp(label, "Anchors", "[akRight, akBottom]");
    TFontObject font;
    SetSetProp(font, "Style", "[fsBold,fsUnderline]");
    SetFontProp(label, "Font", font.Font);
    SetOrdProp(label, "Font.Color", clBlue);
    SetOrdProp(form, "Visible", 1);

    EXPECT_FALSE(label.Visible());
    EXPECT_EQ(label.Hint(), "账号");
    EXPECT_EQ(label.Anchors, akRight | akBottom);
    EXPECT_EQ(label.Font(), (TFont{.Color = clBlue, .Style = fsBold | fsUnderline}));
    EXPECT_EQ(std::get<int>(GetPropValue(label, "Font.Color")), clBlue);
    EXPECT_FALSE(form.Visible()) << "only code shows a form";
    EXPECT_EQ(form.ClassName(), "TfrmSampler");

    EXPECT_THROW(SetOrdProp(label, "Checked", 1), EPropertyError);
    EXPECT_THROW(SetOrdProp(label, "Caption", 1), EPropertyError);
    EXPECT_THROW(SetFloatProp(label, "Left", 1.5), EPropertyError);
}

}  // namespace
