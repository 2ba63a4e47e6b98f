#include "report/ClassFigures.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace zq {
namespace {

// What the figures of one target are made from, gathered estimation by estimation.
struct TargetTally {
    TargetFigures figures;
    std::vector<int> checksUntilAccepted;
    double firstDistances = 0;

    void add(const Estimation& e) {
        ++figures.estimations;
        figures.acceptedAtFirstCheck += e.acceptedAtFirstCheck() ? 1 : 0;
        if (e.accepted()) {
            ++figures.accepted;
            checksUntilAccepted.push_back(static_cast<int>(e.checks.size()));
        } else if (e.abandoned) {
            ++figures.abandoned;
        } else {
            ++figures.unfinished;
        }
        firstDistances += std::fabs(roundedToMicros(e.firstError()));
    }

    TargetFigures done() {
        if (!checksUntilAccepted.empty()) {
            std::sort(checksUntilAccepted.begin(), checksUntilAccepted.end());
            const std::size_t n = checksUntilAccepted.size();
            figures.medianChecksUntilAccepted =
                n % 2 == 1 ? checksUntilAccepted[n / 2]
                           : (checksUntilAccepted[n / 2 - 1] + checksUntilAccepted[n / 2]) / 2.0;
        }
        if (figures.estimations > 0) {
            figures.meanFirstDistance = firstDistances / figures.estimations;
        }
        return figures;
    }
};

struct Tally {
    int sessions = 0;
    int cases = 0;
    std::array<TargetTally, 2> targets{};

    void add(const Session& session) {
        ++sessions;
        cases += static_cast<int>(session.cases.size());
        for (const LoggedCase& c : session.cases) {
            for (const Estimation& e : c.estimations) {
                targets[targetIndex(e.target)].add(e);
            }
        }
    }
};

} // namespace

double roundedToMicros(double value) {
    const double rounded = std::round(value * 1e6) / 1e6;
    return rounded == 0 ? 0.0 : rounded; // no −0
}

ClassFigures classFigures(const ClassLog& classLog) {
    Tally all;
    std::vector<std::string> order;
    std::map<std::string, Tally> byPupil;
    for (const Session& session : classLog.sessions) {
        all.add(session);
        if (byPupil.find(session.pupil) == byPupil.end()) {
            order.push_back(session.pupil);
        }
        byPupil[session.pupil].add(session);
    }
    ClassFigures figures;
    figures.pupils = static_cast<int>(order.size());
    figures.sessions = all.sessions;
    figures.cases = all.cases;
    for (std::size_t i = 0; i < 2; ++i) {
        figures.targets[i] = all.targets[i].done();
        figures.estimations += figures.targets[i].estimations;
    }
    for (const std::string& pupil : order) {
        Tally& tally = byPupil[pupil];
        PupilFigures p;
        p.pupil = pupil;
        p.sessions = tally.sessions;
        p.cases = tally.cases;
        for (std::size_t i = 0; i < 2; ++i) {
            p.targets[i] = tally.targets[i].done();
        }
        figures.byPupil.push_back(std::move(p));
    }
    return figures;
}

ErrorHistogram firstErrorHistogram(const ClassLog& classLog, ReportTarget target) {
    std::vector<int> bins;
    for (const Session& session : classLog.sessions) {
        for (const LoggedCase& c : session.cases) {
            for (const Estimation& e : c.estimations) {
                if (e.target == target) {
                    // The error as the CSV gives it decides its bin, so that a
                    // bin's edge is never decided by the last bit of a float.
                    bins.push_back(static_cast<int>(
                        std::floor((roundedToMicros(e.firstError()) + 0.25) / 0.5)));
                }
            }
        }
    }
    ErrorHistogram histogram;
    if (bins.empty()) {
        return histogram;
    }
    const auto [low, high] = std::minmax_element(bins.begin(), bins.end());
    histogram.lowestBin = std::min(*low, 0);
    histogram.counts.assign(static_cast<std::size_t>(std::max(*high, 0) - histogram.lowestBin + 1),
                            0);
    for (const int bin : bins) {
        ++histogram.counts[static_cast<std::size_t>(bin - histogram.lowestBin)];
    }
    return histogram;
}

} // namespace zq
