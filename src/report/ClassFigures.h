#pragma once
// The figures of the report: for the class and for each pupil, the mean and
// the median apart.

#include "report/ClassLog.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace zq {

struct TargetFigures {
    int estimations = 0;
    int acceptedAtFirstCheck = 0;
    int accepted = 0;
    int abandoned = 0;  // left with F9 before an accepted check
    int unfinished = 0; // the program ended (or the log did) before an accepted check
    // Over the accepted estimations; none when there is none.
    std::optional<double> medianChecksUntilAccepted;
    // |first estimate − value| over all estimations; none when there is none.
    std::optional<double> meanFirstDistance;
};

struct PupilFigures {
    std::string pupil;
    int sessions = 0;
    int cases = 0;
    std::array<TargetFigures, 2> targets{}; // indexed by ReportTarget
};

struct ClassFigures {
    int pupils = 0;
    int sessions = 0;
    int cases = 0;
    int estimations = 0;
    std::array<TargetFigures, 2> targets{};
    std::vector<PupilFigures> byPupil; // in the order the logs first name them
};

ClassFigures classFigures(const ClassLog& classLog);

constexpr std::size_t targetIndex(ReportTarget target) {
    return target == ReportTarget::Mean ? 0 : 1;
}

// The first estimates' signed errors in bins 0.5 wide centred on multiples of
// 0.5 (the bin of 0 holds the errors from −0.25 up to, not including, 0.25),
// from the lowest bin that holds one to the highest, 0 always among them.
struct ErrorHistogram {
    int lowestBin = 0;       // the first bin's centre is lowestBin × 0.5
    std::vector<int> counts; // empty when there is no estimation
};

ErrorHistogram firstErrorHistogram(const ClassLog& classLog, ReportTarget target);

// A value as the report rounds it for its figures: to 6 decimals.
double roundedToMicros(double value);

} // namespace zq
