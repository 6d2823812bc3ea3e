#include "runtime/base/uConvert.h"

#include <gtest/gtest.h>

#include <cmath>

#include "runtime/base/uDateTime.h"
#include "runtime/base/uException.h"
#include "tests/support/uPrinters.h"

namespace {

TEST(Convert, ReadsIntegersThatFit) {
    const std::pair<String, int> numbers[] = {
        {"  +12", 12}, {"010", 10}, {"$fF", 255}, {"-0x10", -16}, {"-2147483648", INT_MIN}};
    for (const auto& [text, value] : numbers) EXPECT_EQ(TryStrToInt(text), value) << text;
    for (const String& text : TStringArray{"", "-", "$", "+-1", "1 ", "1.0", "2147483648", String("1\0", 2)})
        EXPECT_EQ(TryStrToInt(text), std::nullopt) << text;
    EXPECT_EQ(TryStrToInt64("-9223372036854775808"), INT64_MIN);
    EXPECT_EQ(TryStrToInt64("9223372036854775808"), std::nullopt);
    EXPECT_THROW(StrToInt("x"), EConvertError);
}

TEST(Convert, ReadsAndWritesFloatsAndBooleans) {
    EXPECT_EQ(TryStrToFloat(" -1.5e2 "), -150);
    for (const char* text : {"", "nan", "inf", "1e999", "1,5", "--1"}) EXPECT_FALSE(TryStrToFloat(text)) << text;
    EXPECT_EQ(FloatToStr(0.1 + 0.2), "0.3");
    EXPECT_EQ(FloatToStr(-0.0), "0");
    EXPECT_TRUE(StrToBoolDef("-1", false) && StrToBoolDef("TRUE", false) && StrToBoolDef("maybe", true));
    EXPECT_FALSE(StrToBoolDef("0", true) || StrToBoolDef("False", true) || StrToBoolDef("", false));
}

TEST(Convert, MoneyKeepsEveryDigit) {
    const std::pair<String, String> cases[] = {
        {"900000000000000.0001", "900000000000000.0001"},
        {"-0.0500", "-0.05"},
        {"9.99996", "10"},
        {".5", "0.5"},
        {"1.5e2", "150"},
        {"1000000000000000", "-1"},
        {"abc", "-1"},
    };
    for (const auto& [text, shown] : cases) EXPECT_EQ(CurrToStr(StrToCurrDef(text, {-TCurrency::kScale})), shown);
}

TEST(Convert, FormatIsSafeWithAnyPattern) {
    EXPECT_EQ(Format("%s=%d 100%% %n [%s] %", "%d", -7), "%d=-7 100% %n [] %");
}

TEST(DateTime, EncodesRealDatesOnly) {
    EXPECT_EQ(EncodeDate(2000, 1, 1), 36526);
    EXPECT_EQ(TryEncodeDateTime({1899, 12, 29, 6}), -1.25);
    const TDateTimeFields impossible[] = {{1900, 2, 29}, {2024, 257, 1}, {2024, 1, 1, 24}, {0, 1, 1}, {10000, 1, 1}};
    for (const auto& fields : impossible) EXPECT_FALSE(TryEncodeDateTime(fields)) << fields.Year;
    EXPECT_THROW(EncodeDate(2023, 2, 29), EConvertError);
}

TEST(DateTime, FormatsAndCountsDays) {
    const TDateTime moment = *TryEncodeDateTime({2024, 2, 29, 23, 5, 9, 999});
    EXPECT_EQ(FormatDateTime("YYYY年mm月dd日 hh:mm:ss nn mm", moment), "2024年02月29日 23:05:09 05 02");
    EXPECT_EQ(FormatDateTime("\x81mm", moment), "\x81mm");  // the first m is a second byte
    for (const double noDate : {std::nan(""), 1e300}) EXPECT_EQ(FormatDateTime("yyyymmdd", noDate), "18991230");
    EXPECT_EQ(DaysBetween(moment, moment + 2), 2);
    EXPECT_EQ(DaysBetween(moment + 1.99, moment), 1);
    EXPECT_TRUE(DateToStr(moment).Contains("29"));
}

}  // namespace
