// A table of texts with title rows, check boxes and masked cells, of which the user selects whole rows.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "runtime/base/uInterface.h"
#include "runtime/ui/uWinControl.h"

// At first it has a title row and one more, which is the current one. A cell outside it reads as empty and ignores
// changes. In a layout: <TAdvStringGrid ColumnHeaders="序号,使用者" ColWidths="51,164" RowCount="1"/>
class TAdvStringGrid : public TWinControl {
public:
    TAdvStringGrid();

    int ColCount() const { return static_cast<int>(FColWidths.size()); }
    void SetColCount(int value);
    int RowCount() const { return static_cast<int>(FRows.size()); }
    void SetRowCount(int value);  // at least 1
    int AddRow();                 // answers its index
    void RemoveRow(int row);

    // The leading rows and columns that do not scroll; at first one row and no column.
    int FixedRows() const { return FFixedRows; }
    void SetFixedRows(int value);
    int FixedCols() const { return FFixedCols; }
    void SetFixedCols(int value);

    // The current row. When the last data row goes it becomes the title row, and stays that until one is selected.
    int Row() const { return FRow; }
    void SetRow(int row) { Select(FFixedCols, row); }  // runs OnSelectCell, as a click does

    String Cell(int col, int row) const;
    void SetCell(int col, int row, const String& text);
    Intf<IUnknown> Object(int col, int row) const;
    void SetObject(int col, int row, Intf<IUnknown> object);
    void SetCellColor(int col, int row, TColor color);
    String DisplayText(int col, int row) const;  // masked in a password cell
    char PasswordChar = '*';

    void AddCheckBox(int col, int row, bool checked = false);
    bool Checked(int col, int row) const;
    void SetChecked(int col, int row, bool value);  // without OnCheckBoxClick

    int ColWidth(int col) const;
    void SetColWidth(int col, int width);  // 0 hides the column
    void AutoSizeColumns();
    int RowHeight(int row) const;
    void SetRowHeight(int row, int height);
    int DefaultRowHeight() const { return FDefaultRowHeight; }
    void SetDefaultRowHeight(int value);
    RECT CellRect(int col, int row) const;  // in client coordinates, as it is scrolled now
    RECT CheckBoxRect(int col, int row) const;

    std::function<void(int col, int row)> OnSelectCell;
    std::function<void(int col, int row)> OnDblClickCell;  // not for a title row
    std::function<void(int col, int row, bool checked)> OnCheckBoxClick;
    std::function<void(int col, int row, bool& canEdit)> OnCanEditCell;  // asked before a check box changes
    std::function<void(int col, int row, bool& isPassword)> OnIsPasswordCell;

    const TProperty* FindProperty(const String& name) const override;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateHandle() override;
    void WndProc(TMessage& message) override;
    void KeyDown(WORD& key, TShiftState shift) override;
    void Paint(const TCanvas& canvas) override;
    void ChangeScale(int percent) override;

private:
    struct TCell {
        String Text;
        Intf<IUnknown> Object;
        std::optional<TColor> Color;
        std::optional<bool> Checked;  // nothing without a check box
    };
    struct TRow {
        std::vector<TCell> Cells;
        std::optional<int> Height;
    };
    struct TCellIndex {
        int Col, Row;
    };

    bool HasCell(int col, int row) const { return col >= 0 && col < ColCount() && row >= 0 && row < RowCount(); }
    const TCell& CellAt(int col, int row) const;
    template <class Value>
    void Change(int col, int row, Value TCell::*field, std::type_identity_t<Value> value);
    String ColumnHeaders() const;
    void SetColumnHeaders(const String& list);
    String ColWidths() const;
    void SetColWidths(const String& list);

    // Input, scrolling and painting: uStringGridView.cpp.
    void Select(int col, int row);
    void ToggleCheckBox(int col, int row);
    void ClickAt(POINT point, bool isDouble);
    std::optional<TCellIndex> CellAtPoint(POINT point) const;
    std::vector<int> VisibleRows() const;
    int WidthOfCols(int first, int end) const;
    int HeightOfRows(int first, int end) const;
    SIZE ViewSize() const;
    int TopRowToShow(int row) const;
    void Scroll(int bar, int request);
    void UpdateView();
    void PaintCell(const TCanvas& canvas, int col, int row) const;
    void PaintCheckBox(const TCanvas& canvas, RECT box, bool checked) const;

    std::vector<TRow> FRows;
    std::vector<int> FColWidths;
    int FDefaultRowHeight = 22;
    int FFixedRows = 1;
    int FFixedCols = 0;
    TColor FFixedColor = clBtnFace;
    int FRow = 1;
    int FTopRow = 1;      // the first of the scrolling rows that is in view
    int FScrollLeft = 0;  // in pixels
};
