#pragma once
// The lesson page's look at a set of examples before the teacher hands it
// out: the program's own reader's verdict on the text, with each
// distribution's statistics as the chart works them out, so that the page
// refuses exactly what --examples refuses and shows the same mean and median.

#include <string>
#include <string_view>

namespace zq {

// JSON: {"ok":true,"title":…,"examples":[{"name":…,"frequencies":[10 numbers],
// "total":…,"mean":…,"median":…},…]} for a set, or
// {"ok":false,"line":N,"reason":"…"} with the reader's refusal.
std::string exampleSetCheck(std::string_view text);

} // namespace zq
