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
    int checks = 0;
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
    bool needsHelp = false;                 // by the rule of needsHelp() below
};

// One step of the pupils' progress: every pupil's n-th session, counted in the
// order each pupil played them.
struct SessionStepFigures {
    int step = 1;
    int pupils = 0;
    std::array<TargetFigures, 2> targets{};
};

struct ClassFigures {
    int pupils = 0;
    int sessions = 0;
    int cases = 0;
    int estimations = 0;
    std::array<TargetFigures, 2> targets{};
    std::vector<PupilFigures> byPupil;             // in the order the logs first name them
    std::vector<SessionStepFigures> bySessionStep; // 1st, 2nd, 3rd … session
};

ClassFigures classFigures(const ClassLog& classLog);

// A pupil needs help when, over at least helpMinimum estimations of one
// target, their first estimates lie on average more than helpDistance from the
// value, or more than half of those estimations were abandoned or unfinished.
inline constexpr int helpMinimum = 3;
inline constexpr double helpDistance = 1.0;
bool needsHelp(const PupilFigures& pupil);

// The pupils from the one who needs help most: those the rule marks first,
// then the farther first estimates, then the more left unaccepted.
std::vector<const PupilFigures*> byNeed(const ClassFigures& figures);

// Each pupil's sessions in the order they were played: by their start times
// where every one has one, else in the order of the logs.
struct PupilSessions {
    std::string pupil;
    std::vector<const Session*> sessions;
};
std::vector<PupilSessions> sessionsByPupil(const ClassLog& classLog);

// Mean checks per estimation; none without estimations.
std::optional<double> meanChecks(const TargetFigures& target);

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
