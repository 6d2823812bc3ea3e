#include "frame/services/ufrmMultiLang.h"

#include "frame/core/uSystemConst.h"
#include "frame/services/uGUIDesignEntry.h"
#include "frame/services/uGUIParams.h"
#include "host/libs/uLanguage.h"
#include "host/libs/uSkin.h"
#include "runtime/base/uFiles.h"
#include "runtime/base/uText.h"
#include "runtime/ui/uStdControls.h"
#include "tests/frame/uFrameTest.h"
#include "tests/support/uDriver.h"
#include "tests/support/uPrinters.h"

class TfrmSample : public TfrmMultiLang {
public:
    explicit TfrmSample(String layoutId = {}) : TfrmMultiLang("TFRMSAMPLE"), FLayoutId(std::move(layoutId)) {}

    TLabel& lbAccount = Get<TLabel>("lbAccount");
    TEdit& edtAccount = Get<TEdit>("edtAccount");
    TButton& btnLogin = Get<TButton>("btnLogin");
    std::vector<bool> Refreshes;

protected:
    String GetGUIID() override { return FLayoutId; }
    void RefreshUI(bool notified) override { Refreshes.push_back(notified); }

private:
    String FLayoutId;
};

namespace {

using testing::ElementsAre;

class BaseForm : public FrameTest {
protected:
    static void StoreLayouts(const String& items) {
        TSingletonList::RemoveInstance<TUIParam>();
        WriteFileBytes(SystemConst().ParamPath() + "GUI.xml", ToUtf8("<root>" + items + "</root>"));
    }

    TDriver driver;
};

TEST_F(BaseForm, StoredLayoutMovesHidesAndRestylesControls) {
    StoreLayouts(R"(<item Name="frmsample">
        <p K="10" N="Caption" V="网上交易"/> <p K="1" N="Color" V="65280"/> <p K="7" N="NoSuchThing" V="x"/>
        <Control Name="btnLogin"><p K="1" N="Left" V="200"/></Control>
        <Control Name="edtAccount"><p K="3" N="Visible" V="0"/></Control>
        <Control Name="lbAccount">
          <f T="Font" N="Font"><p K="1" N="Color" V="255"/><p K="1" N="Height" V="-24"/><p K="6" N="Style" V="[fsBold]"/></f>
          <f T="icon" N="NoSuchThing"><p K="1" N="Color" V="0"/></f>
        </Control>
        <Control Name="tmrBlink"><p K="3" N="Enabled" V="1"/></Control>
        <Control Name="missing"><p K="1" N="Left" V="1"/></Control></item>)");
    const auto form = CreateForm<TfrmSample>();
    form->Show();

    EXPECT_EQ(form->Caption(), "网上交易");
    EXPECT_EQ(FindControl(ChildWindowFromPoint(form->Handle(), {270, 60})), &form->btnLogin);
    EXPECT_EQ(form->lbAccount.Font(), (TFont{.Height = -24, .Color = clRed, .Style = fsBold}));
    EXPECT_FALSE(form->Get<TTimer>("tmrBlink").Enabled());
    const TBitmap whereTheEditWas = driver.Capture(form->edtAccount);
    EXPECT_EQ(whereTheEditWas.Canvas().Pixel(100, 10), 65280);
}

TEST_F(BaseForm, LayoutIsChosenByNameAndId) {
    const auto item = [](const String& attributes, const String& caption) {
        return "<item " + attributes + R"(><p K="5" N="Caption" V=")" + caption + R"("/></item>)";
    };
    const String withId = item(R"(Name="frmsample" ID="2")", "two");
    const String both = withId + item(R"(Name="tfrmsample")", "plain");
    const struct {
        String Items, Id, Caption;
    } cases[] = {
        {both, "2", "two"},   {both, "3", "plain"},
        {both, "", "plain"},  {both, R"(3" or "1"="1)", "plain"},
        {withId, "", "示例"}, {item(R"(Name="frmSample")", "capitals"), "", "示例"},
    };
    for (const auto& [items, id, caption] : cases) {
        StoreLayouts(items);
        EXPECT_EQ(CreateForm<TfrmSample>(id)->Caption(), caption) << id.CStr();
    }
}

TEST_F(BaseForm, FaultyLayoutReachesTheCreator) {
    StoreLayouts(R"(<item Name="frmsample"><p K="1" N="NoSuchThing" V="1"/></item>)");
    EXPECT_THROW(CreateForm<TfrmSample>(), EPropertyError);
    StoreLayouts(R"(<item Name="frmsample"><p K="1" N="Left" V="far"/></item>)");
    EXPECT_THROW(CreateForm<TfrmSample>(), EConvertError);
}

TEST_F(BaseForm, ParameterObjectReadsAndWritesTheRootsAttributes) {
    TUIParam::Instance().SetValue("Theme", "lost");
    EXPECT_EQ(TUIParam::Instance().GetValue("Theme"), "");
    StoreLayouts("");
    TUIParam::Instance().SetValue("Theme", "dark");
    EXPECT_EQ(TUIParam::Instance().GetValue("Theme"), "dark");
    EXPECT_TRUE(TUIParam::Instance().GetXML().Contains(R"(Theme="dark")"));
}

TEST_F(BaseForm, HostAndOwnerFollowItsWindow) {
    struct TOwner : TComponent, TInterfacedPersistent<IWinCtlHandler> {
        void AddHandle(HWND window) override { Handles.push_back(window); }
        std::vector<HWND> Handles;
    } owner;
    auto created = CreateForm<TfrmSample>();
    const HWND first = created->Handle();
    TfrmSample& form = owner.Adopt(std::move(created));
    form.Show();
    EXPECT_TRUE(host::IsRegisteredForLanguage(first));

    form.SetBorderStyle(bsNone);
    const HWND second = form.Handle();
    EXPECT_FALSE(host::IsRegisteredForLanguage(first));
    EXPECT_TRUE(host::IsRegisteredForLanguage(second));
    EXPECT_THAT(owner.Handles, ElementsAre(first, second));

    form.Perform(kRefreshUIMessage);
    EXPECT_THAT(form.Refreshes, ElementsAre(false, true));
    owner.FreeComponent(form);
    EXPECT_FALSE(host::IsRegisteredForLanguage(second));
}

TEST_F(BaseForm, IsScaledAndSkinnedWhenShown) {
    const struct {
        const char *Ratio, *SkinActive;
        int ButtonWidth;
    } cases[] = {{"150", "1", 120}, {"large", "0", 80}};
    for (const auto& [ratio, skinActive, buttonWidth] : cases) {
        Set("UIRatio", ratio);
        Set("SkinActive", skinActive);
        const auto form = CreateForm<TfrmSample>();
        form->Show();
        form->Hide();
        form->Show();
        EXPECT_EQ(form->btnLogin.Width(), buttonWidth);
        EXPECT_EQ(host::IsSkinned(form->Handle()), String(skinActive) == "1");
    }
}

TEST_F(BaseForm, WorksWithoutAnyOfTheHostsLibraries) {
    for (const String& library : host::ServedLibraries()) host::Withhold(library);
    const auto form = CreateForm<TfrmSample>();
    form->Show();
    driver.TypeInto("edtAccount", "1");
    driver.Press('U', ssCtrl | ssAlt);
    EXPECT_EQ(form->edtAccount.Text(), "1");
    EXPECT_FALSE(FileExists(SystemConst().ParamPath() + "gui_default.xml"));
}

TEST_F(BaseForm, DesignLibrarySavesTheDefaultLayoutAndEditsTheWindow) {
    const String params = SystemConst().ParamPath();
    WriteFileBytes(TGUIDesignEntry::LibraryFile(), *ReadFileBytes(host::AppFolder() + "plugins\\" + kGUIDesignLibrary));
    StoreLayouts(R"(<item Name="frmsample"><Control Name="btnLogin"><p K="1" N="Left" V="9"/></Control></item>)");
    const auto form = CreateForm<TfrmSample>();
    const TXmlNode defaults = TXmlNode::Load(params + "gui_default.xml");
    EXPECT_EQ(defaults.Select("item/Control[@Name='btnLogin']/p[@N='Left']").Attribute("V"), "60");

    driver.Run([&] { form->ShowModal(); },
               [&] {
                   driver.Click("edtAccount");
                   driver.Press('U', ssCtrl | ssAlt);
                   driver.Choose("cbControl", "btnLogin");
                   driver.TypeInto("Left", "5");
                   driver.Click("btnApply");
                   driver.Click("btnSave");
               });
    TSingletonList::RemoveInstance<TUIParam>();
    ASSERT_TRUE(MoveFileOver(params + "gui_design.xml", params + "GUI.xml"));
    EXPECT_EQ(CreateForm<TfrmSample>()->btnLogin.Left(), 95);
}

}  // namespace
