// The floor of the benchmark: bare Win32 windows that show what a login window shows, and take keys as it does, with
// nothing of the module in them.
#pragma once

#include <string>
#include <vector>

#include "runtime/base/uWindows.h"

// A login window's visible controls and picture, to be shown again by a bare Win32 window.
class TBareLayout {
public:
    static TBareLayout Of(HWND form);

    // Loads the picture, makes the window and its controls, and shows them: the milliseconds to the finished paint.
    double TimeToFirstPaint() const;

private:
    struct TChild {
        std::wstring ClassName;
        std::wstring Text;
        DWORD Style;
        DWORD ExStyle;
        RECT Bounds;  // in the client area
    };

    std::wstring FPicture;
    DWORD FStyle = 0;
    DWORD FExStyle = 0;
    RECT FBounds{};
    std::vector<TChild> FChildren;
};

// A plain edit in a bare window, fed by a low-level keyboard hook that puts a mask character for each letter. It has
// the style, the size and the font of the edit that it stands beside.
class TBareKeyWindow {
public:
    explicit TBareKeyWindow(HWND model);
    TBareKeyWindow(const TBareKeyWindow&) = delete;
    TBareKeyWindow& operator=(const TBareKeyWindow&) = delete;
    ~TBareKeyWindow();

    HWND Edit() const { return FEdit; }

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam);

    HWND FWindow;
    HWND FEdit;
    HFONT FFont;
    HHOOK FHook;
};
