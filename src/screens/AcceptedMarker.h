#pragma once

#include "screens/ResultMenus.h"

namespace zq {

// Announces the success, replaces the arrow by a fixed marker with the label
// targetName=value and empties the readout box. The marker of pass 1 is short
// and white with its label at row 168; that of pass 2 takes the rows and colour
// of the other parameter's marker (down to row 177, label at row 179), so both
// can stand on the chart together.
void markAcceptedEstimate(const AcceptedEstimate& accepted);

} // namespace zq
