#pragma once

namespace zq {

// The page's style sheet, for the screen and for A4 paper.
const char* reportStyle();

} // namespace zq
