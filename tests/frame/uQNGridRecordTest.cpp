#include "frame/core/uQNGridRecord.h"

#include <gtest/gtest.h>

#include "tests/support/uPrinters.h"

namespace {

// The records in the form that the tests load.
String Records(const TQNGrid& grid) {
    String text;
    for (int row = 0; row < grid.Count(); ++row)
        for (int field = 0; field < grid.FieldCount(); ++field)
            text += grid.GetRecordField(row, field) + (field + 1 < grid.FieldCount() ? "|" : ";");
    return text;
}

TEST(Grid, EveryLoadLeavesRecordsAsWideAsTheNames) {
    const struct {
        const char* Text;
        int FieldCount;
        const char* Records;
    } loads[] = {
        {"", 0, ""},
        {"a|b;1|2|3;4", 2, "1|2;4|;"},
        {"a|b|c;東||3;", 3, "東||3;"},
        {"", 3, ""},
        {"a|b", 2, ""},
        {"a;;1", 1, ";1;"},
        {";1|2", 0, ""},
    };
    TQNGrid grid(";", "|");
    for (const auto& load : loads) {
        grid.LoadFromText(load.Text);
        EXPECT_EQ(grid.FieldCount(), load.FieldCount) << String(load.Text);
        EXPECT_EQ(Records(grid), load.Records) << String(load.Text);
        EXPECT_EQ(grid.GetFieldValue(0, "a"), String(load.Records).Before(";").Before("|"));
    }
}

TEST(Grid, ReadsByNameOrPosition) {
    TQNGrid grid("\2", "\1");
    grid.LoadFromText(
        "site\1"
        "0\1SITE\2x\1y\1z");
    EXPECT_EQ(grid.GetFieldValue(0, "Site"), "z");
    EXPECT_EQ(grid.GetFieldValue(0, 0), "x");
    EXPECT_EQ(grid.GetFieldValue(0, "0"), "y");
    EXPECT_EQ(grid.GetFieldValue(0, "missing"), "");
    EXPECT_THROW(grid.GetFieldValue(0, 3), EQNStringListError);
    EXPECT_THROW(grid.GetFieldValue(1, "site"), EQNStringListError);
}

TEST(Grid, AddsAndMapsFields) {
    TQNGrid grid(";", "|");
    grid.LoadFromText("a|b;1|2;3|4");
    EXPECT_EQ(grid.AddField("A", "kept"), 0);
    EXPECT_EQ(grid.AddField("b", "f", true), 1);
    EXPECT_EQ(grid.AddField("c", "n"), 2);

    TQNGrid source(";", "|", true);
    source.LoadFromText("d|B");
    EXPECT_EQ(grid.MapFields(source), (std::vector{3, 1}));
    EXPECT_EQ(Records(grid), "1|f|n|;3|f|n|;");

    TQNGrid nameless(";", "|");
    EXPECT_TRUE(grid.MapFields(nameless).empty());
    EXPECT_EQ(nameless.MapFields(source), (std::vector{0, 1}));
    EXPECT_EQ(nameless.FieldIndex("b"), -1);  // it took the case rule of the source
}

TEST(Grid, ACopySortsOnItsOwn) {
    TQNGrid grid(";", "|");
    grid.LoadFromText("k|v;B|2;b|1;a|9");
    TQNGrid copy("/", ",");
    copy.LoadFromText("x/1/2/3/4");
    grid.AssignTo(copy);
    copy.Sort();
    EXPECT_EQ(Records(copy), "a|9;b|1;B|2;");
    EXPECT_EQ(Records(grid), "B|2;b|1;a|9;");
    copy.CustomSort(
        [](const TQNGrid& g, int a, int b) { return CompareText(g.GetFieldValue(a, "v"), g.GetFieldValue(b, "v")); });
    EXPECT_EQ(Records(copy), "b|1;B|2;a|9;");
}

}  // namespace
