// Inside the window layer: takes the mouse to the control under it, which may have no window, and shows cursors and
// hints.
#pragma once

#include "runtime/ui/uWinControl.h"

class TMouseRouter {
public:
    // For every message of `window`, which belongs to `control`. True when the message needs no default treatment.
    static bool Route(TWinControl& control, HWND window, TMessage& message);

    static TControl* Hot();
    static TControl* Pressed();
    static void RefreshCursor();
    static void HideHint();

private:
    static TControl& ControlAt(TWinControl& parent, POINT position);
    static void SetHot(TControl* control);
    static void SetPressed(TControl* control);
    static void MouseMove(TWinControl& control, POINT position);
    static void MouseDown(TWinControl& control, TMouseButton button, POINT position);
    static void LeftButtonUp(TWinControl& control, POINT position);
    static bool ShowCursor(TWinControl& control);
};
