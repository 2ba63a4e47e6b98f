#pragma once

#include "chart/GlyphFont.h"
#include "platform/Machine.h"

namespace zq {

// The bottom-line pause of the chart screen: "Premeu l'espaiador" until the
// space bar; every other key is dropped; the message line is left black.
void waitForSpaceBar(Machine& machine, const GlyphFont& font);

} // namespace zq
