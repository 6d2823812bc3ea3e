// The window of a string grid: geometry, scrolling, input and painting.
#include <algorithm>

#include "runtime/ui/uStringGrid.h"

// These need the Win32 declarations before them.
#include <uxtheme.h>
#include <vssym32.h>
#include <windowsx.h>

namespace {

constexpr int kPadding = 4;
constexpr int kCheckBoxSide = 13;
constexpr int kCheckBoxRoom = kCheckBoxSide + kPadding;
constexpr int kScrollStepWidth = 32;
constexpr int kRowsPerWheelNotch = 3;

void SetScrollBar(HWND window, int bar, int position, int lastPosition, int page) {
    const SCROLLINFO info{
        sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, lastPosition + page - 1, static_cast<UINT>(page), position};
    SetScrollInfo(window, bar, &info, TRUE);
}

// Where a scroll bar's request leads.
int RequestedPosition(HWND window, int bar, int request, int step) {
    SCROLLINFO info{sizeof info, SIF_ALL};
    GetScrollInfo(window, bar, &info);
    const int page = static_cast<int>(info.nPage);
    switch (request) {
        case SB_LINEUP: return info.nPos - step;
        case SB_LINEDOWN: return info.nPos + step;
        case SB_PAGEUP: return info.nPos - page;
        case SB_PAGEDOWN: return info.nPos + page;
        case SB_THUMBTRACK: return info.nTrackPos;
        case SB_TOP: return info.nMin;
        case SB_BOTTOM: return info.nMax;
        default: return info.nPos;
    }
}

}  // namespace

int TAdvStringGrid::WidthOfCols(int first, int end) const {
    int width = 0;
    for (int col = first; col < end; ++col) width += ColWidth(col);
    return width;
}

int TAdvStringGrid::HeightOfRows(int first, int end) const {
    int height = 0;
    for (int row = first; row < end; ++row) height += RowHeight(row);
    return height;
}

RECT TAdvStringGrid::CellRect(int col, int row) const {
    const int left = WidthOfCols(0, col) - (col < FFixedCols ? 0 : FScrollLeft);
    const int top = HeightOfRows(0, row) - (row < FFixedRows ? 0 : HeightOfRows(FFixedRows, FTopRow));
    return {left, top, left + ColWidth(col), top + RowHeight(row)};
}

RECT TAdvStringGrid::CheckBoxRect(int col, int row) const {
    const RECT cell = CellRect(col, row);
    const int top = (cell.top + cell.bottom - kCheckBoxSide) / 2;
    return {cell.left + kPadding, top, cell.left + kCheckBoxRoom, top + kCheckBoxSide};
}

SIZE TAdvStringGrid::ViewSize() const {
    RECT view = ClientRect();
    if (HandleAllocated()) GetClientRect(WindowHandle(), &view);
    return {view.right, view.bottom};
}

std::vector<int> TAdvStringGrid::VisibleRows() const {
    std::vector<int> rows;
    int room = ViewSize().cy;
    for (int row = 0; row < RowCount() && room > 0; ++row) {
        if (row >= FFixedRows && row < FTopRow) continue;
        rows.push_back(row);
        room -= RowHeight(row);
    }
    return rows;
}

std::optional<TAdvStringGrid::TCellIndex> TAdvStringGrid::CellAtPoint(POINT point) const {
    for (const int row : VisibleRows()) {
        for (int col = 0; col < ColCount(); ++col) {
            const RECT cell = CellRect(col, row);
            if (PtInRect(&cell, point)) return TCellIndex{col, row};
        }
    }
    return std::nullopt;
}

void TAdvStringGrid::AutoSizeColumns() {
    const TWindowDC screen;
    for (int col = 0; col < ColCount(); ++col) {
        int widest = 0;
        for (int row = 0; row < RowCount(); ++row) {
            const int boxRoom = CellAt(col, row).Checked ? kCheckBoxRoom : 0;
            widest = std::max(widest, boxRoom + TCanvas(screen).TextWidth(DisplayText(col, row), Font()));
        }
        SetColWidth(col, widest + 3 * kPadding);
    }
}

// The top row with which `row` is the last one wholly in view.
int TAdvStringGrid::TopRowToShow(int row) const {
    int room = ViewSize().cy - HeightOfRows(0, FFixedRows) - RowHeight(row);
    while (row > FFixedRows && RowHeight(row - 1) <= room) room -= RowHeight(--row);
    return std::max(row, FFixedRows);
}

// A scroll bar that comes or goes changes the view's size, and WM_SIZE then leads here again.
void TAdvStringGrid::UpdateView() {
    if (!HandleAllocated()) return;
    const int lastTopRow = TopRowToShow(RowCount() - 1);
    FTopRow = std::clamp(FTopRow, FFixedRows, lastTopRow);
    SetScrollBar(Handle(), SB_VERT, FTopRow - FFixedRows, lastTopRow - FFixedRows,
                 std::max(RowCount() - lastTopRow, 1));

    const int viewWidth = std::max<int>(ViewSize().cx, 1);
    const int lastScrollLeft = std::max(WidthOfCols(0, ColCount()) - viewWidth, 0);
    FScrollLeft = std::clamp(FScrollLeft, 0, lastScrollLeft);
    SetScrollBar(Handle(), SB_HORZ, FScrollLeft, lastScrollLeft, viewWidth);
    Invalidate();
}

void TAdvStringGrid::Scroll(int bar, int request) {
    if (bar == SB_VERT) {
        FTopRow = FFixedRows + RequestedPosition(Handle(), bar, request, 1);
    } else {
        FScrollLeft = RequestedPosition(Handle(), bar, request, kScrollStepWidth);
    }
    UpdateView();
}

void TAdvStringGrid::Select(int col, int row) {
    if (row < FFixedRows || row >= RowCount()) return;
    FRow = row;
    FTopRow = std::clamp(FTopRow, TopRowToShow(row), row);
    UpdateView();
    Fire(OnSelectCell, col, row);
}

void TAdvStringGrid::ToggleCheckBox(int col, int row) {
    if (!CellAt(col, row).Checked) return;
    bool canEdit = true;
    Fire(OnCanEditCell, col, row, canEdit);
    if (!canEdit) return;
    SetChecked(col, row, !Checked(col, row));
    Fire(OnCheckBoxClick, col, row, Checked(col, row));
}

void TAdvStringGrid::ClickAt(POINT point, bool isDouble) {
    SetFocus();
    const std::optional<TCellIndex> cell = CellAtPoint(point);
    if (!cell) return;
    const auto [col, row] = *cell;
    Select(col, row);
    if (CellAt(col, row).Checked && point.x <= CheckBoxRect(col, row).right) {
        ToggleCheckBox(col, row);
    } else if (isDouble && row >= FFixedRows) {
        Fire(OnDblClickCell, col, row);
    }
}

void TAdvStringGrid::KeyDown(WORD& key, TShiftState shift) {
    TWinControl::KeyDown(key, shift);
    const auto moveTo = [this](int row) { SetRow(std::min(std::max(row, FFixedRows), RowCount() - 1)); };
    const int page = std::max<int>(ViewSize().cy / FDefaultRowHeight - FFixedRows, 1);
    switch (key) {
        case VK_UP: return moveTo(FRow - 1);
        case VK_DOWN: return moveTo(FRow + 1);
        case VK_PRIOR: return moveTo(FRow - page);
        case VK_NEXT: return moveTo(FRow + page);
        case VK_HOME: return moveTo(0);
        case VK_END: return moveTo(RowCount());
        case VK_LEFT: return Scroll(SB_HORZ, SB_LINELEFT);
        case VK_RIGHT: return Scroll(SB_HORZ, SB_LINERIGHT);
        case VK_SPACE: return ToggleCheckBox(0, FRow);
    }
}

void TAdvStringGrid::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    params.Style |= WS_BORDER;
}

void TAdvStringGrid::CreateHandle() {
    TWinControl::CreateHandle();
    UpdateView();
}

void TAdvStringGrid::WndProc(TMessage& message) {
    switch (message.Msg) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            return ClickAt({GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)},
                           message.Msg == WM_LBUTTONDBLCLK);
        case WM_VSCROLL: return Scroll(SB_VERT, LOWORD(message.WParam));
        case WM_HSCROLL: return Scroll(SB_HORZ, LOWORD(message.WParam));
        case WM_MOUSEWHEEL:
            FTopRow -= GET_WHEEL_DELTA_WPARAM(message.WParam) * kRowsPerWheelNotch / WHEEL_DELTA;
            return UpdateView();
        case WM_SIZE: UpdateView(); break;
    }
    TWinControl::WndProc(message);
}

void TAdvStringGrid::Paint(const TCanvas& canvas) {
    TWinControl::Paint(canvas);
    // From the right, so that a fixed column covers what has scrolled under it.
    for (const int row : VisibleRows())
        for (int col = ColCount() - 1; col >= 0; --col)
            if (ColWidth(col) > 0) PaintCell(canvas, col, row);
}

void TAdvStringGrid::PaintCell(const TCanvas& canvas, int col, int row) const {
    const TCell& cell = CellAt(col, row);
    const bool isFixed = row < FFixedRows || col < FFixedCols;
    const bool isSelected = row == FRow && !isFixed;

    RECT area = CellRect(col, row);
    canvas.FillRect(area, clSilver);  // what stays of it are the grid lines
    --area.right;
    --area.bottom;
    canvas.FillRect(area, isSelected ? clHighlight : cell.Color.value_or(isFixed ? FFixedColor : Color()));

    if (cell.Checked) PaintCheckBox(canvas, CheckBoxRect(col, row), *cell.Checked);
    area.left += kPadding + (cell.Checked ? kCheckBoxRoom : 0);
    TFont font = Font();
    if (isSelected) font.Color = clHighlightText;
    canvas.TextRect(area, DisplayText(col, row), font, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

void TAdvStringGrid::PaintCheckBox(const TCanvas& canvas, RECT box, bool checked) const {
    if (const HTHEME theme = OpenThemeData(WindowHandle(), VSCLASS_BUTTON)) {
        DrawThemeBackground(theme, canvas.Handle(), BP_CHECKBOX, checked ? CBS_CHECKEDNORMAL : CBS_UNCHECKEDNORMAL,
                            &box, nullptr);
        CloseThemeData(theme);
    } else {
        DrawFrameControl(canvas.Handle(), &box, DFC_BUTTON,
                         DFCS_BUTTONCHECK | DFCS_FLAT | (checked ? DFCS_CHECKED : 0));
    }
}
