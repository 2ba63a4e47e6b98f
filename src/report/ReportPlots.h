#pragma once
// The report's plots as inline SVG, each an image with its own title and a
// description that says in words what it shows. Every plot of one quantity
// draws it on the same scale, so that two plots can be compared by eye.

#include "report/ClassFigures.h"
#include "report/ReportWords.h"

#include <array>
#include <span>
#include <string>

namespace zq {

// The fill of a target's marks; both stand out from white by more than 4.5:1.
const char* targetColour(ReportTarget target);

// The bins and the count at the top of the scale that both targets' histograms share.
struct HistogramScale {
    int lowestBin = 0;
    int highestBin = 0;
    int highestCount = 1;
};
HistogramScale sharedScale(const ErrorHistogram& a, const ErrorHistogram& b);

// The histogram of the first estimates' signed errors of one target; id names
// its title and description for the page.
std::string errorHistogramSvg(const ReportWords& words, const ErrorHistogram& histogram,
                              const HistogramScale& scale, ReportTarget target,
                              const std::string& id);

// How the class does from each pupil's first session to their later ones: the
// mean distance of the first estimate, or the mean checks an estimation, one
// line a target on one scale.
enum class StepQuantity { FirstDistance, Checks };
std::string sessionStepsSvg(const ReportWords& words, std::span<const SessionStepFigures> steps,
                            StepQuantity quantity, const std::string& id);

// A distribution's ten frequencies as small bars, on the scale 0..14 of every
// table the program takes.
std::string distributionSvg(const ReportWords& words, const std::array<double, 10>& frequencies,
                            const std::string& id);

// One estimation's errors check by check against the line of the value, on the
// scale −2..2 units of every estimation's plot (farther errors at its edge).
std::string estimationSvg(const ReportWords& words, const Estimation& estimation,
                          const std::string& id, const std::string& title);

} // namespace zq
