#include "frame/core/uQNStringList.h"

#include <gtest/gtest.h>

#include <sstream>
#include <thread>

#include "frame/core/uQNHashedStringList.h"
#include "tests/support/uPrinters.h"
#include "tests/support/uScratchFolder.h"

namespace {

TStringArray Items(const TQNStrings& list) {
    TStringArray items;
    list.AssignTo(items);
    return items;
}

class TSortedList : public TQNStringList {
public:
    explicit TSortedList(TDuplicates duplicates) {
        FSorted = true;
        FDuplicates = duplicates;
        SetTextStr("c\na\nB");
    }
};

TEST(StringList, ConvertsToAndFromText) {
    TQNStringList list;
    list.SetTrailingLineBreak(false);
    EXPECT_EQ(list.GetTextLength(), 0);
    list.SetTextStr("a\rb\n\rc\r\n");
    EXPECT_EQ(list.GetTextStr(), "a\r\nb\r\n\r\nc");

    list.SetTrailingLineBreak(true);
    list.SetLineBreak("|");
    list.AddText("東||x\ny|");
    EXPECT_STREQ(list.GetText().get(), "a|b||c|東||x\ny|");
    EXPECT_EQ(list.Get(4), "東");
}

TEST(StringList, SplitsBySeparatorInEachMode) {
    using enum TSeparatorMode;
    const struct {
        String Text, Separator;
        TSeparatorMode Mode;
        TStringArray Expected;
    } cases[] = {
        {"", ",", Locale, {}},
        {",", ",", Locale, {""}},
        {"東||b|", "|", AsciiIgnoreCase, {"東", "", "b"}},
        {"1AND2and3an", "and", AsciiIgnoreCase, {"1", "2", "3an"}},
        {"1AND2and3", "and", Locale, {"1AND2", "3"}},
        {"1Ω2ω3", "ω", LocaleIgnoreCase, {"1", "2", "3"}},
        {"1Ω2ω3", "ω", AsciiIgnoreCase, {"1Ω2", "3"}},
        {"1丄2", "乤", AsciiIgnoreCase, {"1丄2"}},
        {"中?文", "?", Locale, {"中", "文"}},
        {"ab", "", Locale, {"ab"}},
    };
    TQNStringList list;
    for (const auto& c : cases) {
        list.SetTextBySeparator(c.Text, c.Separator, c.Mode);
        EXPECT_EQ(Items(list), c.Expected) << c.Text;
    }
}

TEST(StringList, ObjectsFollowTheirStrings) {
    int object = 0;
    TQNStringList list;
    list.AddObject("d", &object);
    list.AddStringArray({"C", "a", "B", "a"});
    list.Move(0, 2);
    list.Move(3, 0);
    list.Exchange(3, 4);
    EXPECT_EQ(Items(list), (TStringArray{"B", "C", "a", "a", "d"}));
    EXPECT_EQ(list.IndexOfObject(&object), 4);
    list.CustomSort([](const TQNStringList& l, int a, int b) { return TQNStringList::CompareItems(l, b, a); });
    EXPECT_EQ(list.IndexOfObject(&object), 0);
    list.Sort();
    EXPECT_EQ(Items(list), (TStringArray{"a", "a", "B", "C", "d"}));
    EXPECT_NO_THROW(list.CustomSort([](const TQNStringList& l, int a, int) { return -l.Get(a).Length(); }));
}

TEST(StringList, ASortedListFollowsItsRuleForDuplicates) {
    TSortedList ignoring(TDuplicates::Ignore);
    EXPECT_EQ(ignoring.Add("b"), 1);
    ignoring.CustomSort([](const TQNStringList&, int a, int b) { return b - a; });
    EXPECT_EQ(Items(ignoring), (TStringArray{"a", "B", "c"}));
    EXPECT_THROW(TSortedList(TDuplicates::Error).Add("A"), EQNStringListError);

    TQNStringList accepting;
    accepting.Assign(TSortedList(TDuplicates::Accept));
    accepting.AddText("b\nb");
    EXPECT_EQ(Items(accepting), (TStringArray{"a", "b", "b", "B", "c"}));
    EXPECT_EQ(accepting.IndexOf("B"), 1);
    EXPECT_EQ(accepting.IndexOf("bb"), -1);
}

TEST(StringList, AFailedOperationChangesNothingAndLetsGoOfTheLock) {
    TQNSafeStringList list;
    list.SetTextStr("a\nB\nc");
    TSortedList sorted(TDuplicates::Ignore);
    const std::function<void()> failures[] = {
        [&] { list.Get(-1); },        [&] { list.GetObject(3); },     [&] { list.Put(3, "x"); },
        [&] { list.Delete(3); },      [&] { list.PutObject(3, {}); }, [&] { list.Exchange(0, 3); },
        [&] { list.Insert(4, "x"); }, [&] { list.Move(0, 3); },       [&] { list.LoadFromFile("missing.txt"); },
        [&] { sorted.Put(0, "x"); },  [&] { sorted.Insert(0, "x"); }, [&] { sorted.Move(0, 1); },
    };
    for (const auto& failure : failures) EXPECT_THROW(failure(), EQNStringListError);
    EXPECT_EQ(Items(list), (TStringArray{"a", "B", "c"}));
    EXPECT_TRUE(sorted.Equals(list));
    std::thread([&] {
        ASSERT_TRUE(list.TryLock());
        list.Unlock();
    }).join();
}

TEST(StringList, ABatchIsOneChange) {
    TQNStringList list;
    String events;
    list.OnChanging = [&](TQNStringList& l) { events += Format("<%d", l.GetCount()); };
    list.OnChange = [&](TQNStringList& l) { events += Format("%d>", l.GetCount()); };
    list.Clear();
    list.SetTextStr("a\nb");
    EXPECT_THROW(list.Move(0, 9), EQNStringListError);
    list.Delete(0);
    list.AddEmpty(0);
    list.AddEmpty(2);
    EXPECT_EQ(events, "<02><22><21><13>");
}

TEST(StringList, CapacityGrowsInSteps) {
    TQNStringList list;
    std::vector<int> steps;
    while (list.GetCount() < 77) {
        const bool full = list.GetCount() == list.GetCapacity();
        list.Add("x");
        if (full) steps.push_back(list.GetCapacity());
    }
    EXPECT_EQ(steps, (std::vector{4, 8, 12, 28, 44, 60, 76, 95}));
    list.SetCapacity(1);
    EXPECT_EQ(list.GetCapacity(), 77);
}

TEST(StringList, CopiesWithOrWithoutAFilter) {
    TQNStringList source;
    source.SetCaseSensitive(true);
    source.SetLineBreak(";");
    source.SetTextStr("a=1;b;C=3");
    source.Assign(source);

    TQNStringList copy;
    copy.AssignFiltered(source, [](const TQNStrings& l, int i) { return l.Get(i).Contains("="); });
    EXPECT_EQ(copy.GetTextStr(), "a=1;C=3;");
    EXPECT_EQ(copy.IndexOfName("c"), 1);
    copy.Assign(source);
    copy.AddStrings(copy);
    EXPECT_EQ(copy.GetTextStr(), "a=1;b;C=3;a=1;b;C=3;");
    EXPECT_EQ(copy.IndexOfName("c"), -1);
    EXPECT_EQ(copy.IndexOfName("b"), -1);
}

TEST(StringList, GoesThroughStreamsAndFiles) {
    const TScratchFolder scratch;
    std::stringstream stream("skipped\na\n乗");
    stream.ignore(8);
    TQNStringList list;
    list.LoadFromStream(stream);
    list.SaveToFile(scratch.Path() + "list.txt");

    TQNStringList loaded;
    std::ostringstream out;
    loaded.LoadFromFile(scratch.Path() + "list.txt");
    loaded.SaveToStream(out);
    EXPECT_EQ(out.str(), "a\r\n乗\r\n");
}

TEST(StringList, ThreadsShareTheSafeList) {
    TQNSafeStringList list;
    const auto fill = [&] {
        for (int i = 0; i < 5000; ++i) list.Add("x");
    };
    std::thread other(fill);
    fill();
    other.join();
    EXPECT_EQ(list.GetTextStr().Length(), 30000);

    const TQNStrings::TGuard guard(list);
    std::thread([&] { EXPECT_FALSE(list.TryLock()); }).join();
}

TEST(HashedStringList, FindsTheLastEqualItemAndNeverAStaleOne) {
    EXPECT_EQ(TQNStringHash::HashOf("abc"), 0xA9);
    TQNHashedStringListEx list;
    list.AddStringArray({"key", "KEY", "n=1:2", "ω", "丄", "à"});
    EXPECT_EQ(list.IndexOf("key"), 1);
    EXPECT_EQ(list.IndexOf("Ω"), 3);
    EXPECT_EQ(list.IndexOf("乤"), -1);
    EXPECT_EQ(list.IndexOf("é"), -1);
    list.SetCaseSensitive(true);
    EXPECT_EQ(list.IndexOf("key"), 0);

    EXPECT_EQ(list.IndexOfName("n"), 2);
    EXPECT_EQ(list.IndexOfName("key"), -1);
    list.SetNameValueSeparator(':');
    EXPECT_EQ(list.IndexOfName("n=1"), 2);

    int seenByHandler = list.IndexOf("KEY");
    list.OnChange = [&](TQNStringList& l) { seenByHandler = l.IndexOf("KEY"); };
    list.Delete(0);
    EXPECT_EQ(seenByHandler, 0);
}

}  // namespace
