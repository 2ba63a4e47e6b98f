#pragma once
// How a front end enlarges the adapter's 640x200 picture to the screen.

namespace zq {

enum class Scaling {
    // Each screen pixel takes the picture's colours in proportion to how much
    // of it each picture pixel covers: every picture pixel has the same weight
    // on screen, so a one-pixel stroke is equally strong on every row and
    // column, and only the screen pixels on a picture pixel's edge are blends.
    Sharp,
    // Each screen pixel shows the one picture pixel under it: no blends, but
    // 200 rows on 480 lines are 2 or 3 lines tall by turns.
    Nearest,
};

} // namespace zq
