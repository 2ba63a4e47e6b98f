#pragma once
// Where the picture goes in the window.

namespace zq {

struct PictureRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PictureRect&) const = default;
};

// The largest 4:3 rectangle centred in an output of this size: the old monitor
// showed the 640x200 picture at that shape, each row 2.4 times as tall as a
// pixel is wide. The rest of the output is the border.
PictureRect letterbox(int outputWidth, int outputHeight);

} // namespace zq
