#include "report/PupilFilter.h"

#include <set>

namespace zq {

ClassLog onlyPupil(const ClassLog& classLog, const std::string& pupil) {
    ClassLog one;
    one.logs = classLog.logs;
    std::set<std::string> files;
    for (const Session& session : classLog.sessions) {
        if (session.pupil == pupil) {
            one.sessions.push_back(session);
            files.insert(session.file);
        }
    }
    for (const SkippedLine& skipped : classLog.skipped) {
        if (files.count(skipped.file) != 0) {
            one.skipped.push_back(skipped);
        }
    }
    // Only the listed lines can be told apart by file; past the list, the
    // class's count names no pupil.
    one.skippedLines = static_cast<long>(one.skipped.size());
    one.events = classLog.events;
    return one;
}

} // namespace zq
