// A broker's GUI.xml re-arranges the standard window without a new module.
#include "tests/forms/uStandardWindowTest.h"

#include "runtime/base/uFiles.h"

namespace {

using StoredLayout = StandardWindowTest;

TEST_F(StoredLayout, MovesHidesShowsAndRestylesTheStandardWindowScreenshot) {
    WriteFileBytes(host::ParamFolder() + "GUI.xml", ToUtf8(R"(<root><item Name="tfrmloginbase">
        <Control Name="btnConfig"><p K="3" N="Visible" V="0"/></Control>
        <Control Name="btnTestSpeed"><p K="3" N="Visible" V="1"/><p K="1" N="Left" V="10"/></Control>
        <Control Name="btnLogin"><p K="1" N="Left" V="94"/><p K="1" N="Width" V="168"/></Control>
        <Control Name="lbAccount">
          <f T="font" N="Font"><p K="1" N="Height" V="-14"/><p K="6" N="Style" V="[fsBold]"/></f>
        </Control>
        <Control Name="lbRemAccount"><p K="10" N="Caption" V="记住我"/></Control></item></root>)"));
    Converse([&] {
        EXPECT_FALSE(driver.Get("btnConfig").Visible());
        EXPECT_EQ(driver.Get("btnLogin").Left(), 94);
        EXPECT_EQ(driver.Get("btnLogin").Width(), 168);
        EXPECT_EQ(driver.Get("btnTestSpeed").Left(), 10);
        EXPECT_EQ(driver.Get("lbAccount").Font().Height, -14);
        EXPECT_EQ(driver.Get<TLabel>("lbRemAccount").Caption(), "记住我");
        EXPECT_EQ(driver.Get("lbAccount").Font().Style, fsBold);
        driver.Screenshot(*window.Get(), "standard-stored-layout");
        driver.Click("btnExit");
        driver.WaitForReturn();
    });
}

}  // namespace
