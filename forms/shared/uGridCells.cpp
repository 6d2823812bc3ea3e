#include "forms/shared/uGridCells.h"

namespace {

int ColumnOf(const TAdvStringGrid& grid, const String& title) {
    for (int col = 0; col < grid.ColCount(); ++col) {
        if (SameText(grid.Cell(col, 0), title)) return col;
    }
    return -1;
}

}  // namespace

String GetCellByTitle(const TAdvStringGrid& grid, const String& title, int row) {
    return grid.Cell(ColumnOf(grid, title), row);
}

void SetCellByTitle(TAdvStringGrid& grid, const String& title, int row, const String& text) {
    grid.SetCell(ColumnOf(grid, title), row, text);
}
