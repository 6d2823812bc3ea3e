#include "runtime/base/uText.h"

#include <gtest/gtest.h>

#include "tests/support/uPrinters.h"

namespace {

TEST(Text, ConvertsBetweenGbkAndUnicode) {
    const String text("中\0乗", 5);
    EXPECT_EQ(Wide(text).View(), std::wstring_view(L"中\0乗", 3));
    EXPECT_EQ(FromWide(Wide(text).View()), text);
    EXPECT_EQ(ToUtf8("中a"), "\xE4\xB8\xAD\x61");
    EXPECT_EQ(FromUtf8("\xE4\xB8\xAD\x61"), "中a");
    EXPECT_EQ(FromWide(L"\u00C0"), "?");  // not its look-alike
    EXPECT_STREQ(Wide(String()), L"");
}

TEST(Text, FixedFieldsNeitherOverflowNorKeepOldBytes) {
    char bytes[] = "#####";
    const std::span field(bytes, 4);
    FillField(field, "abcdef");
    EXPECT_STREQ(bytes, "abcd#");
    EXPECT_EQ(FieldText(field), "abcd");
    FillField(field, "x");
    EXPECT_EQ(String(bytes, 5), String("x\0\0\0#", 5));
    EXPECT_EQ(FieldText(field), "x");
}

TEST(Text, SplitsLinesAndDelimitedItems) {
    EXPECT_EQ(SplitLines("a\rb\nc\r\nd\n\re\r\n"), (TStringArray{"a", "b", "c", "d", "", "e"}));
    const std::pair<String, TStringArray> cases[] = {
        {"  ", {}},
        {"a | b c", {"a", "b", "c"}},
        {"|東||", {"", "東", "", ""}},
        {R"("a| ""b"""|""|"open)", {"a| \"b\"", "", "open"}},
    };
    for (const auto& [text, items] : cases) EXPECT_EQ(SplitDelimited(text, '|'), items) << text;
}

TEST(Text, EscapesWhatWouldChangeAnAddressOrADocument) {
    EXPECT_EQ(PercentEncode(String("a-~ &=中\0", 9)), "a-~%20%26%3D%D6%D0%00");
    EXPECT_EQ(EscapeXml("<a b=\"'&\">"), "&lt;a b=&quot;&apos;&amp;&quot;&gt;");
}

TEST(Text, Base64RoundTripsAndRefusesGarbage) {
    const std::pair<String, String> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foobar", "Zm9vYmFy"}, {String(90, '\0'), String(120, 'A')}};
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(EncodeBase64(bytes), text);
        EXPECT_EQ(DecodeBase64(text), bytes);
    }
    EXPECT_EQ(DecodeBase64("Zm9v\r\nYmFy\r\n"), "foobar");
    for (const String& garbage : TStringArray{"Z", "====", "Zm9v!", "Zg==Zg==", "中文", String("Zm9v\0xyz", 8)})
        EXPECT_EQ(DecodeBase64(garbage), std::nullopt) << garbage;
}

}  // namespace
