#pragma once

#include "report/ClassLog.h"
#include "texts/Language.h"

#include <cstddef>
#include <string>

namespace zq {

// Up to this many pupils the page shows every estimation; beyond, a school's
// page would be too heavy to open, and it says how to get one pupil's.
inline constexpr std::size_t detailedPupils = 60;

// The teacher's report of a class's logs: one self-contained HTML page in the
// given language (its style and its plots inline, nothing fetched from
// elsewhere, no script), for the screen and for A4 paper.
std::string reportHtml(const ClassLog& classLog, Language language = Language::ca);

} // namespace zq
