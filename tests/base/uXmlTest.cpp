#include "runtime/base/uXml.h"

#include <gtest/gtest.h>

#include <thread>

#include "tests/support/uPrinters.h"
#include "tests/support/uScratchFolder.h"

namespace {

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
