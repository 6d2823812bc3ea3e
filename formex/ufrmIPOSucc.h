// The shares won in the allotment draw, shown over a picture.
#pragma once

#include "runtime/base/uString.h"

// Modal, until the picture's close mark is clicked. The dialog keeps its own lines, and is freed when it closes.
void ShowIpoSucc(TStringArray lines);
