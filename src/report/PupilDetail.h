#pragma once
// One pupil's part of the report: their sessions, every estimation with the
// distribution it was made on, the band the program accepts, the times and the
// estimates check by check.

#include "report/AcceptedBand.h"
#include "report/ClassFigures.h"
#include "report/ReportWords.h"

#include <string>

namespace zq {

// number gives the section its id, "alumne-N"; plotNumber counts the page's
// plots, so that each has its own ids.
std::string pupilDetail(const ReportWords& words, const PupilSessions& pupil, int number,
                        int& plotNumber);

// "6,96–7,04", the lowest and the highest accepted estimate; one value when they are one.
std::string bandText(const ReportWords& words, const AcceptedBand& band);
// In Catalan, for the guide's tables.
std::string bandText(const AcceptedBand& band);

} // namespace zq
