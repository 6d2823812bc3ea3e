#include "runtime/base/uXml.h"

#include <gmock/gmock.h>

#include <thread>

#include "tests/support/uPrinters.h"
#include "tests/support/uScratchFolder.h"
#include "tests/support/uWatchdog.h"

namespace {

// Much longer than a damaged document takes, even emulated.
constexpr auto kAtOnce = std::chrono::seconds(10);

TEST(Xml, ReadsTheEncodingThatTheBytesName) {
    const String body = "<根 名='乗'>東</根>";
    const String documents[] = {
        ToUtf8(body),
        "\xEF\xBB\xBF" + ToUtf8(body),
        "<?xml version='1.0' encoding='GBK'?>" + body,
        "<?xml version=\"1.0\" encoding=\"gb2312\"?>\r\n" + body,
    };
    for (const String& bytes : documents) {
        const TXmlNode root = TXmlNode::Parse(bytes, bytes);
        EXPECT_EQ(root.Name() + root.Attribute("名") + root.Text(), "根乗東") << bytes;
    }
}

TEST(Xml, NavigatesByChildrenAndXPath) {
    const TXmlNode root = TXmlNode::Parse("<r z='' a=' 1&amp;'> <!--c--><i n='1'/>t<i n='2'><k>v</k></i></r>", "");
    EXPECT_EQ(root.AttributeNames(), (TStringArray{"z", "a"}));
    EXPECT_EQ(root.Attribute("a"), " 1&");
    EXPECT_TRUE(root.HasAttribute("z"));
    EXPECT_FALSE(root.HasAttribute("y"));
    EXPECT_EQ(root.Children().size(), 2u);
    EXPECT_EQ(root.Select("i[1]").Attribute("n"), "1");
    EXPECT_EQ(root.Select("/r/i[starts-with(@n,'2')]/k").Text(), "v");
    EXPECT_EQ(root.SelectAll("//@n").size(), 2u);
    EXPECT_FALSE(root.Select("not xpath ["));

    TXmlNode missing = root.Select("missing");
    missing.SetText("x");
    missing.SetAttribute("a", "x");
    missing.Remove();
    EXPECT_FALSE(missing.AddChild("c"));
    EXPECT_EQ(missing.Xml() + missing.Attribute("a"), "");
}

TEST(Xml, SavesItsChangesAsUtf8) {
    const TScratchFolder scratch;
    const String name = scratch.Path() + "a.xml";
    TXmlNode root = TXmlNode::Parse("<?xml version='1.0' encoding='GBK'?><!--注--><r><old/><k>留&#xC0;</k></r>", "");
    root.Select("old").Remove();
    TXmlNode child = root.AddChild("新");
    child.SetAttribute("a", "\"<乗");
    child.SetText("<東>&");
    ASSERT_TRUE(child.SaveDocument(name));
    EXPECT_NE(ReadFileBytes(name)->View().find(ToUtf8("<!--注-->").View()), std::string_view::npos);

    child.SetAttribute("a", "\x01");
    EXPECT_FALSE(child.SaveDocument(name));

    const TXmlNode saved = TXmlNode::Load(name);
    EXPECT_FALSE(saved.Select("old"));
    EXPECT_TRUE(saved.Select("k[not(contains(., '?')) and starts-with(., '留')]"));
    EXPECT_EQ(saved.Select("新").Attribute("a") + saved.Select("新").Text(), "\"<乗<東>&");
}

TEST(Xml, RefusesBrokenDocumentsAndExternalEntities) {
    const TScratchFolder scratch;
    const String secret = scratch.Path() + "secret.txt";
    WriteFileBytes(secret, "secret");
    const String entity =
        Format("<!DOCTYPE r [<!ENTITY e SYSTEM 'file:///%s'>]><r>&e;</r>", secret.Replaced("\\", "/"));
    for (const String& bytes : TStringArray{"", "<r>\n<a></r>", "<r/><r/>", entity}) {
        try {
            ADD_FAILURE() << bytes << " gave " << TXmlNode::Parse(bytes, "GUI.xml").Text();
        } catch (const EXmlError& error) {
            EXPECT_TRUE(String(error.what()).StartsWith("GUI.xml")) << error.what();
        }
    }
    EXPECT_THROW(TXmlNode::Load(scratch.Path() + "missing.xml"), EXmlError);
}

// A damaged file: cut short anywhere, or empty but for its byte-order mark and declaration. Each is refused at once,
// with the place where it breaks; where that is the end, the place is exact.
TEST(Xml, RefusesDamagedDocumentsAtOnceWithThePlace) {
    const String whole = ToUtf8(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Settings>\n  <!-- 东方 -->\n  <Set key=\"a\" "
        "value=\"1\"/>\n</Settings>\n");
    const auto cutAfter = [&](const char* last) {
        const String lastBytes = ToUtf8(last);
        return whole.Left(static_cast<int>(whole.View().find(lastBytes.View())) + lastBytes.Length());
    };
    const struct {
        String Bytes;
        const char* Place;
    } cases[] = {
        {cutAfter("<Sett"), "(2,6)"},
        {cutAfter("<Settings>\n"), "(3,1)"},
        {cutAfter("<!-- 东"), "(3,9)"},
        {cutAfter("value=\"1"), "(4,24)"},
        {cutAfter("/>"), "(4,27)"},
        {cutAfter("</Sett"), "(5,7)"},
        {"<root>", "(1,7)"},
        {"<root>\n", "(2,1)"},
        {String("\xFF\xFE<\0r\0>\0\n\0", 10), "(2,1)"},
        {"", "(1,1)"},
        {" \r\n\t", "(2,2)"},
        {"\xEF\xBB\xBF", "(1,1)"},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "(1,39)"},
        {"\xEF\xBB\xBF<", "(1,2)"},
        {"\xEF\xBB\xBF<?xml version='1.0'?>\r\n<?xm", "(2,5)"},
        {"\xFF\xFE", "(1,1)"},
    };
    TWatchdog watchdog(kAtOnce);
    for (const auto& [bytes, place] : cases) {
        watchdog.Start("the damaged document " + EncodeHex(bytes));
        EXPECT_THAT([&] { TXmlNode::Parse(bytes, "GUI.xml"); },
                    testing::ThrowsMessage<EXmlError>(testing::StartsWith(std::string("GUI.xml") + place)))
            << EncodeHex(bytes).CStr();
    }
    watchdog.Start({});
}

TEST(Xml, NodesOutliveTheComScopeAndTheThreadThatMadeThem) {
    TXmlNode bare;
    TXmlNode scoped;
    std::thread([&] { bare = TXmlNode::Parse("<a/>", ""); }).join();
    std::thread([&] {
        const TComScope com;
        scoped = TXmlNode::Parse("<b/>", "");
    }).join();
    EXPECT_EQ(bare.Name() + scoped.Name(), "ab");
}

}  // namespace
