#include "report/ClassFigures.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace zq {
namespace {

// What the figures of one target are made from, gathered estimation by estimation.
struct TargetTally {
    TargetFigures figures;
    std::vector<int> checksUntilAccepted;
    double firstDistances = 0;

    void add(const Estimation& e) {
        ++figures.estimations;
        figures.checks += static_cast<int>(e.checks.size());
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

std::vector<PupilSessions> sessionsByPupil(const ClassLog& classLog) {
    std::vector<PupilSessions> pupils;
    std::unordered_map<std::string, std::size_t> where;
    for (const Session& session : classLog.sessions) {
        const auto [at, added] = where.try_emplace(session.pupil, pupils.size());
        if (added) {
            pupils.push_back(PupilSessions{session.pupil, {}});
        }
        pupils[at->second].sessions.push_back(&session);
    }
    for (PupilSessions& p : pupils) {
        const bool allTimed = std::all_of(p.sessions.begin(), p.sessions.end(),
                                          [](const Session* s) { return !s->startTime.empty(); });
        if (allTimed) {
            // The start line's time is ISO 8601, so its text sorts as the time does.
            std::stable_sort(
                p.sessions.begin(), p.sessions.end(),
                [](const Session* a, const Session* b) { return a->startTime < b->startTime; });
        }
    }
    return pupils;
}

ClassFigures classFigures(const ClassLog& classLog) {
    Tally all;
    std::vector<Tally> steps;
    std::vector<int> stepPupils;
    ClassFigures figures;
    for (const PupilSessions& p : sessionsByPupil(classLog)) {
        Tally tally;
        for (std::size_t i = 0; i < p.sessions.size(); ++i) {
            all.add(*p.sessions[i]);
            tally.add(*p.sessions[i]);
            if (steps.size() <= i) {
                steps.resize(i + 1);
                stepPupils.resize(i + 1);
            }
            steps[i].add(*p.sessions[i]);
            ++stepPupils[i];
        }
        PupilFigures pupil;
        pupil.pupil = p.pupil;
        pupil.sessions = tally.sessions;
        pupil.cases = tally.cases;
        for (std::size_t i = 0; i < 2; ++i) {
            pupil.targets[i] = tally.targets[i].done();
        }
        pupil.needsHelp = needsHelp(pupil);
        figures.byPupil.push_back(std::move(pupil));
    }
    figures.pupils = static_cast<int>(figures.byPupil.size());
    figures.sessions = all.sessions;
    figures.cases = all.cases;
    for (std::size_t i = 0; i < 2; ++i) {
        figures.targets[i] = all.targets[i].done();
        figures.estimations += figures.targets[i].estimations;
    }
    for (std::size_t step = 0; step < steps.size(); ++step) {
        SessionStepFigures s;
        s.step = static_cast<int>(step) + 1;
        s.pupils = stepPupils[step];
        for (std::size_t i = 0; i < 2; ++i) {
            s.targets[i] = steps[step].targets[i].done();
        }
        figures.bySessionStep.push_back(s);
    }
    return figures;
}

bool needsHelp(const PupilFigures& pupil) {
    return std::any_of(pupil.targets.begin(), pupil.targets.end(), [](const TargetFigures& t) {
        const int left = t.abandoned + t.unfinished;
        return t.estimations >= helpMinimum &&
               ((t.meanFirstDistance && *t.meanFirstDistance > helpDistance) ||
                2 * left > t.estimations);
    });
}

std::vector<const PupilFigures*> byNeed(const ClassFigures& figures) {
    const auto farthest = [](const PupilFigures& p) {
        double d = -1;
        for (const TargetFigures& t : p.targets) {
            d = std::max(d, t.meanFirstDistance.value_or(-1));
        }
        return d;
    };
    const auto leftShare = [](const PupilFigures& p) {
        int left = 0, all = 0;
        for (const TargetFigures& t : p.targets) {
            left += t.abandoned + t.unfinished;
            all += t.estimations;
        }
        return all == 0 ? 0.0 : static_cast<double>(left) / all;
    };
    std::vector<const PupilFigures*> order;
    for (const PupilFigures& p : figures.byPupil) {
        order.push_back(&p);
    }
    std::stable_sort(order.begin(), order.end(), [&](const PupilFigures* a, const PupilFigures* b) {
        if (a->needsHelp != b->needsHelp) {
            return a->needsHelp;
        }
        const double da = farthest(*a), db = farthest(*b);
        if (da != db) {
            return da > db;
        }
        return leftShare(*a) > leftShare(*b);
    });
    return order;
}

std::optional<double> meanChecks(const TargetFigures& target) {
    if (target.estimations == 0) {
        return std::nullopt;
    }
    return static_cast<double>(target.checks) / target.estimations;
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
