// The report of logs handed in as a platform gives them: folders of logs and
// zips of them, with the pupil's name from a per-pupil folder.
#include "support/RunProgram.h"

#include <zip.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#if defined(__SANITIZE_ADDRESS__)
// Set when the tests are built with AddressSanitizer, which GCC tells by a macro and Clang by
// __has_feature. It turns off the memory limit in the zip bomb test.
#define ZQ_SOURCES_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The test of the feature is nested because a compiler without __has_feature could not parse the
// call if it stood in the same condition as defined().
#define ZQ_SOURCES_SANITIZED 1
#endif
#endif

namespace zq {
namespace {

namespace fs = std::filesystem;
using test::runProgram;

// A session with no name on its start line, and one case with one check.
const std::string unnamedLog =
    "{\"event\":\"start\",\"time\":\"2026-03-02T10:15:00+01:00\",\"version\":\"1.0.0\","
    "\"pupil\":null,\"t\":0}\n"
    "{\"event\":\"case\",\"source\":\"example\",\"example\":3,\"frequencies\":[1,2,3,4,5,6,"
    "7,8,9,10],\"t\":0.1}\n"
    "{\"event\":\"estimate\",\"pass\":1,\"target\":\"MITJANA\",\"arrowColumn\":196,"
    "\"estimate\":7,\"value\":7,\"accepted\":true,\"t\":3.5}\n";

std::string readWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Makes the missing parent folders first, so a test can write straight into a per-pupil folder.
// The stream closes at the end of its statement, so the text is on disk before the program runs.
void writeWhole(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The CSV's pupils, each once.
std::set<std::string> csvPupils(const fs::path& csv) {
    // A missing CSV gives no lines and so an empty set, which then differs from the expected
    // names.
    std::istringstream lines(readWhole(csv));
    std::string line;
    std::getline(lines, line); // the header
    std::set<std::string> pupils;
    while (std::getline(lines, line)) {
        // The pupil is the first column, so the text up to the first comma is the name. This does
        // no unquoting and suits only names without commas or quotes, as the ones here are.
        pupils.insert(line.substr(0, line.find(',')));
    }
    return pupils;
}

struct ZipMember {
    std::string name;
    std::string text;
    // Tells libzip how to take the bytes of the name. A member whose name is in the old code page
    // has to say so, or its bytes would be taken as UTF-8.
    zip_flags_t encoding = ZIP_FL_ENC_UTF_8;
};

// Returns void because the ASSERT macros leave the function with a plain return. A failure here
// therefore ends only this helper, and the calling test goes on with its next statement.
void writeZip(const fs::path& path, const std::vector<ZipMember>& members) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (const ZipMember& member : members) {
        // libzip does not copy the text; it reads it when the archive is closed. The members must
        // therefore live until zip_close returns, which a list written in the call does. The last
        // 0 tells libzip not to free the buffer.
        zip_source_t* source =
            zip_source_buffer(archive, member.text.data(), member.text.size(), 0);
        ASSERT_NE(source, nullptr);
        ASSERT_GE(zip_file_add(archive, member.name.c_str(), source, member.encoding), 0);
    }
    // The archive is written to disk here, so a failure to write shows up at this call and not at
    // the earlier ones.
    ASSERT_EQ(zip_close(archive), 0);
}

class ReportSources : public testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("zq-sources-" +
                std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_;
};

TEST_F(ReportSources, AFolderOfPerPupilFoldersNamesItsPupilsAndSkipsHiddenOnes) {
    const fs::path folder = dir_ / "entregues";
    // The pupil is the part of the folder's name before the first underscore: "Anna
    // Puig_123_assignsubmission_file_" gives "Anna Puig". The log's own name is the same for every
    // pupil and tells nothing.
    writeWhole(folder / "Anna Puig_123_assignsubmission_file_" / "registre.jsonl", unnamedLog);
    writeWhole(folder / "Pere Soler_456_assignsubmission_file_" / "registre.jsonl", unnamedLog);
    // This one lies directly in the folder, with no pupil's folder round it, so its pupil takes
    // the file's name without the extension, "solta".
    writeWhole(folder / "solta.jsonl", unnamedLog);
    writeWhole(folder / "__MACOSX" / "Anna Puig_123_assignsubmission_file_" / "x.jsonl",
               unnamedLog);
    writeWhole(folder / ".amagat.jsonl", unnamedLog);
    writeWhole(folder / "notes.txt", "no log\n");

    const auto run = runProgram({"report", "-o", (dir_ / "informe.html").string(), "--csv",
                                 (dir_ / "classe.csv").string(), folder.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    // Hidden entries and files that are not logs are passed over in silence, without even a
    // warning.
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(csvPupils(dir_ / "classe.csv"),
              (std::set<std::string>{"Anna Puig", "Pere Soler", "solta"}));
}

TEST_F(ReportSources, AZipIsReadAsItsLogsWithItsNamesInEitherEncoding) {
    const fs::path zip = dir_ / "entregues.zip";
    // "Martí" with the í of the old PC code page (0xA1), as zips without the
    // UTF-8 mark store it.
    writeZip(zip, {{"Anna Puig_1_assignsubmission_file_/registre.jsonl", unnamedLog},
                   {"Joan Mart\xA1_2_assignsubmission_file_/registre.jsonl", unnamedLog,
                    ZIP_FL_ENC_CP437},
                   {"Núria Vidal_3_assignsubmission_file_/registre.jsonl", unnamedLog},
                   {"__MACOSX/Anna Puig_1_assignsubmission_file_/._registre.jsonl", unnamedLog},
                   {"llegiu.txt", "no log"}});

    const auto run = runProgram({"report", "-o", (dir_ / "informe.html").string(), "--csv",
                                 (dir_ / "classe.csv").string(), zip.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    // The __MACOSX member and the text file cause no message, just as in a plain folder.
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(csvPupils(dir_ / "classe.csv"),
              (std::set<std::string>{"Anna Puig", "Joan Martí", "Núria Vidal"}));
}

TEST_F(ReportSources, AZipBombIsSkippedAndTheOtherLogsAreRead) {
    // The one member is 65 MiB, just 1 MiB over the limit for a single log, while the zip as a
    // whole stays far below the limit of 512 MiB. So it is the limit for each log that stops it.
    const fs::path bomb = dir_ / "bomba.zip";
    // Deflate makes 65 MiB of spaces a zip of a few tens of kilobytes.
    writeZip(bomb, {{"a.jsonl", std::string((std::size_t{65} << 20), ' ')}});
    const fs::path log = dir_ / "anna.jsonl";
    writeWhole(log, unnamedLog);

    const auto both =
        runProgram({"report", "-o", (dir_ / "informe.html").string(), bomb.string(), log.string()});
    // The refused zip costs one message; the log named after it is still reported and the status
    // stays 0.
    EXPECT_EQ(both.status, 0) << both.err;
    EXPECT_EQ(both.err, "zeltoraquimbavest: zip " + bomb.string() +
                            " skipped: it expands past 64 MiB a log or 512 MiB in all\n");
#ifndef ZQ_SOURCES_SANITIZED
    // The bomb is stopped at the limit, not expanded whole; under
    // AddressSanitizer every allocation carries its shadow and redzones.
    EXPECT_LT(both.maxRssKiB, 200 * 1024);
#endif

    const auto alone =
        runProgram({"report", "-o", (dir_ / "informe.html").string(), bomb.string()});
    // The same zip with nothing beside it leaves no log at all, and that is a failure.
    EXPECT_EQ(alone.status, 2);
    EXPECT_NE(alone.err.find("no log could be read"), std::string::npos) << alone.err;
}

TEST_F(ReportSources, AFolderWithoutLogsOrABrokenZipIsSaidAndSkipped) {
    fs::create_directories(dir_ / "buida");
    // Has the extension of a zip but not the content, so it gets the message for a zip that cannot
    // be opened, not the one for a folder without logs.
    writeWhole(dir_ / "trencat.zip", "not a zip at all");
    writeWhole(dir_ / "anna.jsonl", unnamedLog);
    const auto run =
        runProgram({"report", "-o", (dir_ / "informe.html").string(), (dir_ / "buida").string(),
                    (dir_ / "trencat.zip").string(), (dir_ / "anna.jsonl").string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("folder " + (dir_ / "buida").string() + " holds no log"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("cannot read zip " + (dir_ / "trencat.zip").string() + ": "),
              std::string::npos)
        << run.err;
}

TEST_F(ReportSources, AnUnnamedSessionIsItsFolderPupilElseAPupilOfItsOwn) {
    // As the program writes it now: every line names its session.
    std::string withSession = unnamedLog;
    // Puts the session before each "t" key. The inserted text is 29 characters and the key 5, so a
    // step of 40 lands past both; without it the search would find the same key again and insert
    // for ever. After the last line the position passes the end, where find gives npos.
    for (std::size_t at = 0; (at = withSession.find(",\"t\":", at)) != std::string::npos;) {
        withSession.insert(at, ",\"session\":\"0123456789abcdef\"");
        at += 40;
    }
    const fs::path folder = dir_ / "entregues";
    writeWhole(folder / "Anna Puig_123_assignsubmission_file_" / "registre.jsonl", withSession);
    // Another pupil's session, saved without a name.
    std::string other = withSession;
    // Both ids have 16 characters, so nothing else moves. The position need not advance, since the
    // replaced text no longer matches.
    for (std::size_t at = 0; (at = other.find("0123456789abcdef", at)) != std::string::npos;) {
        other.replace(at, 16, "fedcba9876543210");
    }
    writeWhole(dir_ / "registre-2026-03-02-10-15-sense-nom.jsonl", other);
    const auto run = runProgram({"report", "-o", (dir_ / "informe.html").string(), "--csv",
                                 (dir_ / "classe.csv").string(), folder.string(),
                                 (dir_ / "registre-2026-03-02-10-15-sense-nom.jsonl").string()});
    ASSERT_EQ(run.status, 0) << run.err;
    // The first session is named by its folder. The other has no such folder, so it becomes a
    // pupil of its own, marked with the first four characters of its session, "fedc".
    EXPECT_EQ(csvPupils(dir_ / "classe.csv"),
              (std::set<std::string>{"Anna Puig", "Sense nom (fedc\u2026)"}));
}

TEST_F(ReportSources, AnOutputOverALogInANamedFolderIsRefused) {
    writeWhole(dir_ / "classe" / "anna.jsonl", unnamedLog);
    // The log is not named itself, only the folder that holds it. The check against overwriting
    // must therefore look at the logs found in folders and not just at the arguments.
    const auto run = runProgram(
        {"report", "-o", (dir_ / "classe" / "anna.jsonl").string(), (dir_ / "classe").string()});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("is one of the logs"), std::string::npos) << run.err;
    // The refusal has to come before the output is opened, so the log still holds every byte it
    // had.
    EXPECT_EQ(readWhole(dir_ / "classe" / "anna.jsonl"), unnamedLog);
}

} // namespace
} // namespace zq
