// The teacher's report in the browser: a program of its own, which a page
// loads only when it is asked for a report, so that the pupil's program stays
// small. Logs in (the pupil's page's own, or the teacher's page's chosen
// files, dropped folder or platform's zip, which that page reads), the same
// report as the report command's out: its page, its CSV or its workbook. The
// logs are handed in one by one to a class the page holds, then the outputs
// are asked for. The lesson page asks it too for its verdict on a teacher's
// set of examples.

#include "app/ExampleSetCheck.h"
#include "report/ClassLog.h"
#include "report/ReportCsv.h"
#include "report/ReportHtml.h"
#include "report/ReportXlsx.h"
#include "texts/Language.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace {

struct HandedLogs {
    std::vector<zq::LogText> logs;
};

enum class ClassOutput { Html = 0, Csv = 1, Xlsx = 2 };

// A copy the caller frees (a NUL after it), or null when there is no memory
// for it.
char* copied(const std::string& text, int* size) {
    auto* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (copy != nullptr) {
        std::memcpy(copy, text.c_str(), text.size() + 1);
        *size = static_cast<int>(text.size());
    }
    return copy;
}

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void* zq_class_new() {
    return std::make_unique<HandedLogs>().release();
}

// One log (UTF-8): its name as the teacher handed it in, its text, and the
// name of the folder it was in (empty for none), which may name its pupil as
// a platform's per-pupil folder does.
EMSCRIPTEN_KEEPALIVE void zq_class_add(void* handle, const char* name, const char* text,
                                       const char* folder) {
    static_cast<HandedLogs*>(handle)->logs.push_back(
        zq::LogText{name, text, zq::submissionFolderPupil(folder)});
}

// The number of events read from the logs handed in: 0 when there is nothing
// to report.
EMSCRIPTEN_KEEPALIVE int zq_class_events(void* handle) {
    const auto& logs = static_cast<HandedLogs*>(handle)->logs;
    return static_cast<int>(zq::readClassLog(logs).events);
}

// The report (0), the CSV (1) or the workbook (2) of the logs handed in, in
// the language of the page that asks ("ca", "es" or "en"; Catalan for null or
// any other), its length in *size; null when there is no memory for it.
EMSCRIPTEN_KEEPALIVE char* zq_class_output(void* handle, int which, int* size,
                                           const char* language) {
    const zq::ClassLog classLog = zq::readClassLog(static_cast<HandedLogs*>(handle)->logs);
    const zq::Language shown = language == nullptr
                                   ? zq::Language::ca
                                   : zq::languageFromCode(language).value_or(zq::Language::ca);
    switch (static_cast<ClassOutput>(which)) {
    case ClassOutput::Html:
        return copied(zq::reportHtml(classLog, shown), size);
    case ClassOutput::Csv:
        return copied(zq::reportCsv(classLog), size);
    case ClassOutput::Xlsx:
        return copied(zq::reportXlsx(classLog, shown), size);
    }
    return nullptr;
}

// The program's verdict on a set of examples (UTF-8) as JSON (see
// exampleSetCheck), its length in *size; null when there is no memory for it.
EMSCRIPTEN_KEEPALIVE char* zq_set_check(const char* text, int* size) {
    return copied(zq::exampleSetCheck(text), size);
}

EMSCRIPTEN_KEEPALIVE void zq_class_free(void* handle) {
    const std::unique_ptr<HandedLogs> owned(static_cast<HandedLogs*>(handle));
}

} // extern "C"
