// The content of a string grid: its rows, columns and cells.
#include "runtime/ui/uStringGrid.h"

#include <algorithm>

#include "runtime/base/uConvert.h"
#include "runtime/base/uText.h"
#include "runtime/ui/uLayout.h"

namespace {

constexpr int kDefaultColWidth = 64;

const TLayoutClass<TAdvStringGrid> kGridClass("TAdvStringGrid");

}  // namespace

TAdvStringGrid::TAdvStringGrid() : TWinControl(320, 120), FRows(2) {
    TabStop = true;
    SetColor(clWindow);
    SetColCount(1);
}

void TAdvStringGrid::SetColCount(int value) {
    FColWidths.resize(std::max(value, 1), kDefaultColWidth);
    for (TRow& row : FRows) row.Cells.resize(ColCount());
    UpdateView();
}

void TAdvStringGrid::SetRowCount(int value) {
    FRows.resize(std::max(value, 1), {std::vector<TCell>(ColCount())});
    FRow = std::min(FRow, RowCount() - 1);
    UpdateView();
}

int TAdvStringGrid::AddRow() {
    SetRowCount(RowCount() + 1);
    return RowCount() - 1;
}

void TAdvStringGrid::RemoveRow(int row) {
    if (!HasCell(0, row)) return;
    FRows.erase(FRows.begin() + row);
    if (FRow > row) --FRow;
    SetRowCount(RowCount());
}

void TAdvStringGrid::SetFixedRows(int value) {
    FFixedRows = FTopRow = std::max(value, 0);
    UpdateView();
}

void TAdvStringGrid::SetFixedCols(int value) {
    FFixedCols = std::max(value, 0);
    UpdateView();
}

const TAdvStringGrid::TCell& TAdvStringGrid::CellAt(int col, int row) const {
    static const TCell kOutside;
    return HasCell(col, row) ? FRows[row].Cells[col] : kOutside;
}

template <class Value>
void TAdvStringGrid::Change(int col, int row, Value TCell::*field, std::type_identity_t<Value> value) {
    if (!HasCell(col, row)) return;
    FRows[row].Cells[col].*field = std::move(value);
    Invalidate();
}

String TAdvStringGrid::Cell(int col, int row) const { return CellAt(col, row).Text; }

void TAdvStringGrid::SetCell(int col, int row, const String& text) { Change(col, row, &TCell::Text, text); }

Intf<IUnknown> TAdvStringGrid::Object(int col, int row) const { return CellAt(col, row).Object; }

void TAdvStringGrid::SetObject(int col, int row, Intf<IUnknown> object) {
    Change(col, row, &TCell::Object, std::move(object));
}

void TAdvStringGrid::SetCellColor(int col, int row, TColor color) { Change(col, row, &TCell::Color, color); }

String TAdvStringGrid::DisplayText(int col, int row) const {
    bool isPassword = false;
    Fire(OnIsPasswordCell, col, row, isPassword);
    return isPassword ? String(Cell(col, row).Length(), PasswordChar) : Cell(col, row);
}

void TAdvStringGrid::AddCheckBox(int col, int row, bool checked) { Change(col, row, &TCell::Checked, checked); }

bool TAdvStringGrid::Checked(int col, int row) const { return CellAt(col, row).Checked.value_or(false); }

void TAdvStringGrid::SetChecked(int col, int row, bool value) {
    if (CellAt(col, row).Checked) Change(col, row, &TCell::Checked, value);
}

int TAdvStringGrid::ColWidth(int col) const { return HasCell(col, 0) ? FColWidths[col] : 0; }

void TAdvStringGrid::SetColWidth(int col, int width) {
    if (HasCell(col, 0)) FColWidths[col] = std::max(width, 0);
    UpdateView();
}

int TAdvStringGrid::RowHeight(int row) const {
    return HasCell(0, row) ? FRows[row].Height.value_or(FDefaultRowHeight) : 0;
}

void TAdvStringGrid::SetRowHeight(int row, int height) {
    if (HasCell(0, row)) FRows[row].Height = std::max(height, 1);
    UpdateView();
}

void TAdvStringGrid::SetDefaultRowHeight(int value) {
    FDefaultRowHeight = std::max(value, 1);
    UpdateView();
}

void TAdvStringGrid::ChangeScale(int percent) {
    for (int& width : FColWidths) width = MulDiv(width, percent, 100);
    for (TRow& row : FRows)
        if (row.Height) row.Height = MulDiv(*row.Height, percent, 100);
    SetDefaultRowHeight(MulDiv(FDefaultRowHeight, percent, 100));
    TWinControl::ChangeScale(percent);
}

String TAdvStringGrid::ColumnHeaders() const {
    TStringArray titles;
    for (const TCell& cell : FRows.front().Cells) titles.push_back(cell.Text);
    return Join(titles, ",");
}

void TAdvStringGrid::SetColumnHeaders(const String& list) {
    const TStringArray titles = list.Split(",");
    SetColCount(static_cast<int>(titles.size()));
    for (int col = 0; const String& title : titles) SetCell(col++, 0, title);
}

String TAdvStringGrid::ColWidths() const {
    TStringArray widths;
    for (const int width : FColWidths) widths.push_back(IntToStr(width));
    return Join(widths, ",");
}

void TAdvStringGrid::SetColWidths(const String& list) {
    const TStringArray widths = list.Split(",");
    SetColCount(std::max(ColCount(), static_cast<int>(widths.size())));
    for (int col = 0; const String& width : widths) SetColWidth(col++, StrToInt(width));
}

const TProperty* TAdvStringGrid::FindProperty(const String& name) const {
    using Grid = TAdvStringGrid;
    static constexpr TProperty kProperties[] = {
        Published<&Grid::ColCount, &Grid::SetColCount>("ColCount"),
        Published<&Grid::RowCount, &Grid::SetRowCount>("RowCount"),
        Published<&Grid::FixedCols, &Grid::SetFixedCols>("FixedCols"),
        Published<&Grid::FixedRows, &Grid::SetFixedRows>("FixedRows"),
        Published<&Grid::FFixedColor>("FixedColor"),
        Published<&Grid::DefaultRowHeight, &Grid::SetDefaultRowHeight>("DefaultRowHeight"),
        Published<&Grid::ColumnHeaders, &Grid::SetColumnHeaders>("ColumnHeaders"),
        Published<&Grid::ColWidths, &Grid::SetColWidths>("ColWidths"),
    };
    return FindIn(kProperties, name, TWinControl::FindProperty(name));
}
