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
    one.events = classLog.events;
    return one;
}

} // namespace zq
