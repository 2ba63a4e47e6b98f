#pragma once

#include "platform/Machine.h"

namespace zq {

// Lists the fourteen prepared examples and asks for the number of one; returns
// that number, 1..14.
int chooseExample(Machine& machine);

} // namespace zq
