#include "runtime/ui/uStringGrid.h"

#include <gmock/gmock.h>

#include "runtime/base/uConvert.h"
#include "runtime/base/uText.h"
#include "tests/support/uDriver.h"
#include "tests/support/uPrinters.h"

namespace {

using testing::ElementsAre;

std::unique_ptr<TForm> GridForm() {
    auto form = CreateForm<TForm>();
    ApplyLayout(*form, ToUtf8(R"(<TForm Left="60" Top="60" BorderStyle="bsDialog" ClientWidth="300" ClientHeight="150">
        <TAdvStringGrid Name="grid" Align="alClient" RowCount="1" ColumnHeaders="序号,资金账号,交易密码,编号"
                        ColWidths="60,100,100,0"/></TForm>)"));
    return form;
}

POINT Centre(const RECT& rect) { return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}; }

class StringGrid : public testing::Test {
protected:
    void ShowRows(int count) {
        grid.AddCheckBox(0, 0);
        while (grid.RowCount() <= count) {
            const int row = grid.AddRow();
            grid.AddCheckBox(0, row);
            for (int col = 0; col < grid.ColCount(); ++col) grid.SetCell(col, row, IntToStr(row * 10 + col));
        }
        form->Show();
    }

    TDriver driver;
    std::unique_ptr<TForm> form = GridForm();
    TAdvStringGrid& grid = form->Get<TAdvStringGrid>("grid");
    TStringArray events;
};

TEST_F(StringGrid, MouseSelectsRowsAndTicksBoxesThatMayBeEdited) {
    ShowRows(3);
    grid.OnSelectCell = [&](int col, int row) { events.push_back(Format("select %d,%d", col, row)); };
    grid.OnDblClickCell = [&](int col, int row) { events.push_back(Format("double %d,%d", col, row)); };
    grid.OnCheckBoxClick = [&](int, int row, bool on) { events.push_back(Format("box %d=%d", row, int{on})); };
    grid.OnCanEditCell = [](int, int row, bool& canEdit) { canEdit = row != 3; };

    driver.Click(grid, Centre(grid.CheckBoxRect(0, 0)));
    driver.DoubleClick(grid, Centre(grid.CellRect(1, 0)));
    EXPECT_EQ(grid.Row(), 0);
    driver.Click(grid, Centre(grid.CheckBoxRect(0, 3)));
    driver.DoubleClick(grid, Centre(grid.CellRect(2, 2)));
    driver.Press(VK_SPACE);

    EXPECT_THAT(events, ElementsAre("box 0=1", "select 0,3", "select 2,2", "select 2,2", "double 2,2", "box 2=1"));
    EXPECT_FALSE(grid.Checked(0, 3));
}

TEST_F(StringGrid, ScrollsTheCurrentRowIntoViewUnderItsTitles) {
    ShowRows(30);
    driver.Click(grid, Centre(grid.CellRect(1, 1)));
    driver.Press(VK_END);
    EXPECT_EQ(grid.Row(), 30);
    EXPECT_EQ(grid.CellRect(0, 0).top, 0);
    EXPECT_LE(grid.CellRect(0, 30).bottom, grid.Height());
    driver.Click(grid, Centre(grid.CellRect(1, 28)));
    EXPECT_EQ(grid.Row(), 28);

    grid.SetRowCount(3);
    EXPECT_EQ(grid.CellRect(0, 1).top, grid.RowHeight(0));
}

TEST_F(StringGrid, CurrentRowFollowsRemovals) {
    ShowRows(3);
    grid.SetRow(3);
    grid.RemoveRow(1);
    EXPECT_EQ(grid.Cell(1, grid.Row()), "31");
    grid.RemoveRow(2);
    EXPECT_EQ(grid.Cell(1, grid.Row()), "21");
    grid.RemoveRow(1);
    EXPECT_EQ(grid.Row(), 0);
    EXPECT_EQ(grid.Cell(1, 1), "");
}

TEST_F(StringGrid, PaintsColoursAndSelectionButNoPasswordScreenshot) {
    ShowRows(9);
    grid.OnIsPasswordCell = [](int col, int row, bool& isPassword) { isPassword = col == 2 && row > 0; };
    grid.SetCellColor(1, 0, clSkyBlue);
    grid.SetRow(2);
    const TBitmap picture = driver.Capture(grid);
    const auto colorOf = [&](int col, int row) {
        return picture.Canvas().Pixel(grid.CellRect(col, row).right - 4, grid.CellRect(col, row).top + 4);
    };
    EXPECT_EQ(colorOf(1, 0), clSkyBlue);
    EXPECT_EQ(colorOf(1, 1), ColorToRGB(clWindow));
    EXPECT_EQ(colorOf(2, 2), ColorToRGB(clHighlight));

    grid.SetCell(2, 1, "WW");
    EXPECT_TRUE(driver.Capture(grid).ToBytes() == picture.ToBytes());
    grid.SetCell(1, 1, "WW");
    EXPECT_FALSE(driver.Capture(grid).ToBytes() == picture.ToBytes());
    driver.Screenshot(*form, "grid");
}

}  // namespace
