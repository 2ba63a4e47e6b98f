#pragma once
// How large the window opens when the command line does not say.

namespace zq {

// The frame the window system draws around the window's picture.
struct WindowBorders {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    bool operator==(const WindowBorders&) const = default;
};

// What most desktops draw, for a window not yet shown, whose frame the window
// system cannot tell yet: a title bar and thin edges.
inline constexpr WindowBorders usualBorders{40, 4, 4, 4};

// The largest whole multiple of 640x480 whose window, with its borders, fits
// in the desktop's usable area (the screen less its panels); at least 1, at
// most largest.
int largestFittingScale(int usableWidth, int usableHeight, const WindowBorders& borders,
                        int largest);

} // namespace zq
