#include "chart/ChartLayout.h"

namespace zq {

void clearMessageLine(GraphicsScreen& screen) {
    // Across the wider mode's 640 columns: the narrower one clips the rest.
    screen.fillBox(Point{0, messageLineTop}, Point{639, 199}, 0);
}

} // namespace zq
