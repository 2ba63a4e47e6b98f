#pragma once
// The report's plots as inline SVG, each an image with its own title and a
// description that says in words what it shows.

#include "report/ClassFigures.h"

#include <span>
#include <string>

namespace zq {

// The fill of a target's marks; both stand out from white by more than 4.5:1.
const char* targetColour(ReportTarget target);
const char* targetName(ReportTarget target);

// The histogram of the first estimates' signed errors of one target; id names
// its title and description for the page.
std::string errorHistogramSvg(const ErrorHistogram& histogram, ReportTarget target,
                              const std::string& id);

struct PupilBar {
    std::string pupil;
    double value = 0;
};

// One horizontal bar a pupil: the mean distance of their first estimates.
std::string pupilDistanceSvg(std::span<const PupilBar> bars, ReportTarget target,
                             const std::string& id);

// One estimation's estimates check by check against the line of the value.
std::string estimationSvg(const Estimation& estimation, const std::string& id,
                          const std::string& title);

} // namespace zq
