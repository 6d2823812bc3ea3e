// The cells of a grid, addressed by the titles in its first row.
#pragma once

#include "runtime/ui/uStringGrid.h"

// The first column of that title counts, in any case. An unknown title reads as empty and takes nothing.
String GetCellByTitle(const TAdvStringGrid& grid, const String& title, int row);
void SetCellByTitle(TAdvStringGrid& grid, const String& title, int row, const String& text);
