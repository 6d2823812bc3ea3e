#include "runtime/base/uString.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "runtime/base/uWindows.h"
#include "tests/support/uPrinters.h"

namespace {

// Second bytes: 乗 has a backslash, 東 a bar, 丄 an "A" and 乤 an "a".

TEST(String, CopiesShareUntilOneIsChanged) {
    const String original = "abcdef";
    const std::function<void(String&)> changes[] = {
        [](String& s) { s.MutableData()[0] = 'X'; },
        [](String& s) { s += "!"; },
        [](String& s) { s.SetLength(2); },
    };
    for (const auto& change : changes) {
        String copy = original;
        EXPECT_EQ(static_cast<const void*>(copy.CStr()), original.CStr());
        change(copy);
        EXPECT_NE(copy, original);
        EXPECT_EQ(original, "abcdef");
    }
}

TEST(String, GrowsWithZerosAndTakesItself) {
    String text = "abcdef";
    text.SetLength(1);
    text.SetLength(3);
    for (int i = 0; i < 2; ++i) text += text;
    String& same = text;
    text = std::move(same);
    EXPECT_EQ(text, String("a\0\0a\0\0a\0\0a\0\0", 12));
    text.SetLength(0);
    EXPECT_TRUE(text.IsEmpty());
}

TEST(String, LeavesNoSecretInMemoryThatItGaveUp) {
    constexpr int kLength = 200;
    const std::function<void(String&)> waysToLetGo[] = {
        [](String& s) { s = String(); },
        [](String& s) { s.SetLength(1); },
        [](String& s) { s.SetLength(100 * kLength); },
    };
    for (const auto& letGo : waysToLetGo) {
        String secret(kLength, '#');
        const char* address = secret.CStr();
        char remains[kLength];
        letGo(secret);
        ASSERT_TRUE(ReadProcessMemory(GetCurrentProcess(), address, remains, kLength, nullptr));
        EXPECT_EQ(std::string_view(remains, kLength).find("####"), std::string_view::npos);
    }
}

TEST(String, ThreadsShareOneBuffer) {
    const String shared = "shared";
    const auto copyOften = [&] {
        for (int i = 0; i < 100000; ++i) String copy = shared;
    };
    std::thread other(copyOften);
    copyOften();
    other.join();
    EXPECT_EQ(shared, "shared");
}

TEST(String, PositionsAreHeldToTheText) {
    const String text = "abcdef";
    EXPECT_EQ(text.Mid(-3, 2), "ab");
    EXPECT_EQ(text.Mid(4, INT_MAX), "ef");
    EXPECT_EQ(text.Mid(9), "");
    EXPECT_EQ(text.Right(INT_MIN), "");
    EXPECT_EQ(text.Right(9), text);
    EXPECT_EQ(text.Spliced(2, INT_MAX, "-"), "ab-");
    EXPECT_EQ(text.Spliced(2, -1, "-"), "ab-cdef");
    EXPECT_EQ(text[-1], '\0');
}

TEST(String, FindsWholeCharactersOnly) {
    const struct {
        const char *Text, *Part;
        int From;
        Case Rule;
        int Expected;
    } cases[] = {
        {"aabaabaac", "aabaac", 0, Case::Sensitive, 3},
        {"乗乗東乗乗乗東", "乗乗乗東", 0, Case::Sensitive, 6},
        {"乗\\", "\\", 0, Case::Sensitive, 2},
        {"乗乗", "\\", 1, Case::Sensitive, -1},
        {"中中中", "中", 3, Case::Sensitive, 4},
        {"中中", "\xD0\xD6", 0, Case::Sensitive, -1},
        {"xxABC", "abc", -5, Case::Ignore, 2},
        {"丄", "乤", 0, Case::Ignore, -1},
        {"abc", "", 0, Case::Sensitive, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(String(c.Text).Find(c.Part, c.From, c.Rule), c.Expected) << String(c.Text);
    EXPECT_EQ(String("aaa").FindLast("aa"), 1);
    EXPECT_EQ(String("a\\乗").FindLast("\\"), 1);
    EXPECT_FALSE(String("乗").EndsWith("\\"));
    EXPECT_FALSE(String("乗").StartsWith("\x81"));
    EXPECT_TRUE(String("乗.DLL").EndsWith(".dll", Case::Ignore));
}

TEST(String, SplitsReplacesAndChangesCaseAroundSecondBytes) {
    EXPECT_EQ(String("|東||x|").Split("|"), (TStringArray{"", "東", "", "x", ""}));
    EXPECT_EQ(String().Split("|"), TStringArray());
    EXPECT_EQ(String("a丄A").Replaced("A", "aa", Case::Ignore), "aa丄aa");
    EXPECT_EQ(String("東|1|2").Before("|"), "東");
    EXPECT_EQ(String("東|1|2").After("|"), "1|2");
    EXPECT_EQ(String("A丄").Lower(), "a丄");
    EXPECT_EQ(String("a乤").Upper(), "A乤");
    EXPECT_EQ(String("\t 中 文\r\n").Trimmed(), "中 文");
    EXPECT_FALSE(SameText("丄", "乤"));
    EXPECT_LT(CompareText("a", "B"), 0);
    EXPECT_LT(String("z"), String("中"));
}

// A quadratic search or append would run into the time limit.
TEST(String, StaysLinearOnHostileText) {
    String text;
    for (int i = 0; i < 400000; ++i) text += 'a';
    EXPECT_FALSE(text.Contains(text.Left(200000) + 'b'));
    EXPECT_EQ(text.Replaced("aaaa", "b").Length(), 100000);
}

}  // namespace
