// A broker's GUI.xml re-arranges the standard window without a new module.
#include "tests/forms/uStandardWindowTest.h"

#include "host/libs/uDebugLog.h"
#include "runtime/base/uFiles.h"
#include "tests/support/uWatchdog.h"

namespace {

using StoredLayout = StandardWindowTest;

// Much longer than a window takes to fail, even emulated.
constexpr auto kPatience = std::chrono::seconds(30);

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

// A file cut short or left empty, as a write that was cut off leaves it, fails the window at once, as a layout that
// does not parse always has: the export answers as for a failure, and the log names the file and the place.
TEST_F(StoredLayout, ADamagedFileFailsTheWindowAtOnce) {
    const String layout = R"(<?xml version="1.0" encoding="UTF-8"?>
<root>
  <item Name="tfrmloginbase">
    <Control Name="btnConfig"><p K="3" N="Visible" V="0"/></Control>
  </item>
</root>
)";
    const auto cutAfter = [&](const String& last) { return layout.Left(layout.Find(last) + last.Length()); };
    const std::pair<String, const char*> cases[] = {
        {"<root>\n<item></root>", "GUI.xml(2,"},
        {"<root>\n", "GUI.xml(2,1)"},
        {cutAfter("\"tfrmloginbase\">\n"), "GUI.xml(4,1)"},
        {cutAfter("V=\"0\"/>"), "GUI.xml(4,59)"},
        {cutAfter("</Control>\n  </it"), "GUI.xml(5,7)"},
        {"\xEF\xBB\xBF", "GUI.xml(1,1)"},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "GUI.xml(1,39)"},
        {"\xEF\xBB\xBF<", "GUI.xml(1,2)"},
    };
    TWatchdog watchdog(kPatience);
    for (const auto& [bytes, place] : cases) {
        SCOPED_TRACE(EncodeHex(bytes).CStr());
        WriteFileBytes(host::ParamFolder() + "GUI.xml", bytes);
        host::DebugLog().Clear();
        TLoginParam param;
        watchdog.Start("the login window over the damaged layout " + EncodeHex(bytes));
        EXPECT_EQ(Export(api::LoginWithParam)(kTraderOnly, &param, &result), lrFailed);
        watchdog.Start({});
        EXPECT_THAT(host::DebugLog().Text().CStr(), testing::HasSubstr(place));
        EXPECT_THAT(host::DebugLog().Text().CStr(), testing::StartsWith("LoginWithParam"));
        EXPECT_EQ(Application().Forms().size(), 1u);  // the container
    }
}

}  // namespace
