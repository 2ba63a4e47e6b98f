#pragma once
// The teacher's set of examples the browser's page carries (a lesson page's
// link or a single-file page made with a set): read by the program's own
// reader, as --examples reads a file, and the verdict told to the page, which
// says which set is loaded or why the prepared examples stay.

#include "model/ExampleSet.h"

#include <optional>

namespace zq {

std::optional<ExampleSet> pageExampleSet();

} // namespace zq
