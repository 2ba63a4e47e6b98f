#pragma once
// Places of the chart screen that more than one routine draws on.

#include "platform/GraphicsScreen.h"

namespace zq {

// A rectangle of the graphics screen between two opposite corners.
struct ScreenBox {
    Point topLeft;
    Point bottomRight;
};

// The chart above the axis: the bars, the ruler and the room above them, down
// to the top row of the axis strip (row 144), on which the bars stand. The
// median's check keeps its image while it hatches it and shows the vessels; the
// result menus are written over it, blanked.
inline constexpr ScreenBox chartArea{{0, 0}, {319, 144}};

// The readout box left of the start of the axis, where the sweep shows the value
// under the arrow's tip. prepareEstimation outlines it in colour 2, and that
// outline holds the fill that wipes the previous value; an accepted estimate
// empties it.
inline constexpr ScreenBox readoutBox{{4, 149}, {34, 162}};
// Where the readout's value is written.
inline constexpr Point readoutTextAt{12, 152};
// A point in the box right of the widest value, where the wiping fill starts.
inline constexpr Point readoutBlank{30, 155};

// The message line under the chart: pixel rows 191 to 199 across the screen,
// where the prompts of the sweep and of the pauses and the keys of the
// adjustment are written, each text with its top at this row.
inline constexpr float messageLineTop = 191;

// Blanks the whole message line, whatever was written on it.
void clearMessageLine(GraphicsScreen& screen);

} // namespace zq
