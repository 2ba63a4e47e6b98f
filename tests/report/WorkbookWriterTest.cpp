// The workbook's writer: the zip archive of stored entries, the XML's text,
// the sheet's cells, and the CSV's defence against formulas.
#include "report/ReportCsv.h"
#include "report/ReportRows.h"
#include "report/XlsxSheet.h"
#include "report/XmlText.h"
#include "report/ZipStore.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace zq {
namespace {

// The empty input gives 0 because the start value and the final inversion cancel out. The last
// input needs its explicit length, since a plain literal would end at the NUL.
TEST(Crc32, KnownChecks) {
    EXPECT_EQ(crc32(""), 0u);
    EXPECT_EQ(crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(crc32("The quick brown fox jumps over the lazy dog"), 0x414FA339u);
    EXPECT_EQ(crc32(std::string("\0\xff", 2)), 0x6CDBFD72u); // as zlib computes it
}

// Zip fields are little-endian, so the bytes 50 4B read as 0x4B50. Each char goes through uint8_t
// first, or a byte from 0x80 up could be sign-extended and spoil the upper bits. at() throws on an
// archive that is too short, which fails the test instead of reading past the end.
std::uint32_t read16(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint8_t>(bytes.at(at)) |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes.at(at + 1))) << 8;
}

std::uint32_t read32(const std::string& bytes, std::size_t at) {
    // The shift binds tighter than the bar, so only the second half moves up: 50 4B 05 06 gives
    // 0x4B50 | 0x0605 << 16, which is 0x06054B50.
    return read16(bytes, at) | read16(bytes, at + 2) << 16;
}

// The entries as a reader finds them: from the end record, through the
// central directory, to each local header and its data.
std::vector<ZipEntry> readStoredZip(const std::string& zip) {
    // The end record is 22 bytes when it has no archive comment, so it is taken from the very end
    // and not searched for.
    const std::size_t end = zip.size() - 22;
    EXPECT_EQ(read32(zip, end), 0x06054B50u);
    const std::uint32_t count = read16(zip, end + 10);
    EXPECT_EQ(read16(zip, end + 8), count);
    // The directory's offset plus its size must lead exactly to the end record, with no gap or
    // overlap.
    std::size_t at = read32(zip, end + 16);
    EXPECT_EQ(at + read32(zip, end + 12), end);
    std::vector<ZipEntry> entries;
    for (std::uint32_t i = 0; i < count; ++i) {
        EXPECT_EQ(read32(zip, at), 0x02014B50u);
        EXPECT_EQ(read16(zip, at + 10), 0u); // stored
        const std::uint32_t crc = read32(zip, at + 16);
        const std::uint32_t size = read32(zip, at + 20);
        // Stored data is not compressed, so both sizes must be equal.
        EXPECT_EQ(read32(zip, at + 24), size);
        const std::uint32_t nameLength = read16(zip, at + 28);
        const std::size_t local = read32(zip, at + 42);
        const std::string name = zip.substr(at + 46, nameLength);
        // A directory entry is 46 fixed bytes, then name, extra field and comment. With neither of
        // the last two, "xl/empty.xml" takes 46 + 12 = 58 bytes.
        at += 46 + nameLength + read16(zip, at + 30) + read16(zip, at + 32);

        EXPECT_EQ(read32(zip, local), 0x04034B50u);
        EXPECT_EQ(read32(zip, local + 14), crc);
        EXPECT_EQ(read32(zip, local + 18), size);
        EXPECT_EQ(zip.substr(local + 30, read16(zip, local + 26)), name);
        // The local header has its own name and extra lengths, and the extra field may differ from
        // the directory's, so the data's start is worked out from these.
        const std::size_t data = local + 30 + read16(zip, local + 26) + read16(zip, local + 28);
        entries.push_back({name, zip.substr(data, size)});
        EXPECT_EQ(crc32(entries.back().data), crc) << name;
    }
    // After the last entry the walk must stand at the end record, which ties the count to the
    // lengths.
    EXPECT_EQ(at, end);
    return entries;
}

TEST(StoredZip, EntriesReadBackWithTheirNamesDataAndChecks) {
    const std::vector<ZipEntry> entries{
        {"[Content_Types].xml", "<Types/>"},
        {"xl/empty.xml", ""},
        {"xl/bytes.bin", std::string("PK\x05\x06\0\xff", 6)}, // an end record's signature inside
    };
    const std::string zip = storedZip(entries);
    const std::vector<ZipEntry> back = readStoredZip(zip);
    // Fatal on a mismatch, because the loop indexes back by the positions of entries.
    ASSERT_EQ(back.size(), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(back[i].name, entries[i].name);
        EXPECT_EQ(back[i].data, entries[i].data);
    }
    EXPECT_EQ(storedZip(entries), zip); // no clock in it
    // With no entries the loop is skipped, so the directory's start must itself be the end record.
    EXPECT_EQ(readStoredZip(storedZip({})).size(), 0u);
}

TEST(XmlText, EscapesAndLeavesOutWhatXmlForbids) {
    struct Case {
        std::string in, out;
    };
    // Malformed UTF-8 gives one U+FFFD for each bad byte here, so the three-byte surrogate gives
    // three, while well-formed characters that XML forbids vanish. The "\xff" literal is split
    // before "a", which would otherwise be read as another hex digit.
    const Case cases[] = {
        {"Núria, \"la <b>\" & Co", "Núria, &quot;la &lt;b&gt;&quot; &amp; Co"},
        {"it's", "it's"},
        {"a\x1b[31mb\x07", "a[31mb"}, // ESC and BEL are not XML characters
        {std::string("a\0b", 3), "ab"},
        {"tab\there\nline", "tab\there\nline"},
        {"cr\r", "cr&#13;"}, // a parser would read a bare CR as LF
        {"\xff"
         "a\xC3",
         "\uFFFD"
         "a\uFFFD"},                            // not UTF-8; cut short
        {"\xC0\xAF", "\uFFFD\uFFFD"},           // overlong
        {"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"}, // a surrogate
        {"\xEF\xBF\xBE\xEF\xBF\xBFz", "z"},     // U+FFFE, U+FFFF
        {"\xF0\x9F\x98\x80 \xE2\x80\xAE", "\xF0\x9F\x98\x80 \xE2\x80\xAE"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(xmlText(c.in), c.out) << c.in;
    }
}

TEST(XlsxSheet, ColumnNames) {
    // Columns count from 0 and there is no zero digit: after Z (25) comes AA (26), and 26 + 26 *
    // 26 - 1 = 701 is ZZ, the last name of two letters.
    const std::pair<std::size_t, const char*> cases[] = {
        {0, "A"},   {17, "R"},  {25, "Z"},   {26, "AA"},
        {51, "AZ"}, {52, "BA"}, {701, "ZZ"}, {702, "AAA"},
    };
    for (const auto& [column, name] : cases) {
        EXPECT_EQ(xlsxColumnName(column), name) << column;
    }
}

bool holds(const std::string& xml, const std::string& part) {
    return xml.find(part) != std::string::npos;
}

TEST(XlsxSheet, CellsKeepTheirTypes) {
    const std::vector<TableRow> rows{
        {std::string("pupil"), std::string("value")},
        {std::string("=2+2"), 0.1, true, TableCell{}, -0.25, false, 1.0 / 3, std::string("a<b")},
    };
    const std::string xml = xlsxSheetXml(rows);
    EXPECT_TRUE(holds(xml, "<c r=\"A1\" s=\"1\" t=\"inlineStr\"><is><t xml:space=\"preserve\">"
                           "pupil</t></is></c>"));
    EXPECT_TRUE(holds(xml, "<c r=\"A2\" t=\"inlineStr\"><is><t xml:space=\"preserve\">=2+2</t>"
                           "</is></c>"));
    EXPECT_FALSE(holds(xml, "<f>"));
    EXPECT_TRUE(holds(xml, "<c r=\"B2\"><v>0.1</v></c>"));
    EXPECT_TRUE(holds(xml, "<c r=\"C2\" t=\"b\"><v>1</v></c>"));
    // An empty cell is left out altogether; the next one still says E2, so the values after the
    // gap keep their columns.
    EXPECT_FALSE(holds(xml, "r=\"D2\""));
    EXPECT_TRUE(holds(xml, "<c r=\"E2\"><v>-0.25</v></c>"));
    EXPECT_TRUE(holds(xml, "<c r=\"F2\" t=\"b\"><v>0</v></c>"));
    EXPECT_TRUE(holds(xml, "<c r=\"H2\" t=\"inlineStr\"><is><t xml:space=\"preserve\">a&lt;b"));
    // The width is that of the widest row, eight cells to H, and not the header's two.
    EXPECT_TRUE(holds(xml, "<dimension ref=\"A1:H2\"/>"));
    EXPECT_TRUE(holds(xml, "<pane ySplit=\"1\" topLeftCell=\"A2\" activePane=\"bottomLeft\" "
                           "state=\"frozen\"/>"));
    // A third reads back as the same number.
    const std::string start = "<c r=\"G2\"><v>";
    const std::size_t at = xml.find(start);
    ASSERT_NE(at, std::string::npos);
    // Compared exactly, so the writer must give enough digits to restore the double. strtod stops
    // at the "<" of the closing tag.
    EXPECT_EQ(std::strtod(xml.c_str() + at + start.size(), nullptr), 1.0 / 3);
}

TEST(ReportCsv, TextsThatASpreadsheetWouldRunAreQuotedAsText) {
    struct Case {
        TableCell cell;
        std::string csv;
    };
    // The apostrophe goes in first and the CSV quoting wraps the result, so it stands inside the
    // quotes. Only the first character of a text counts, and the cell's type decides: the text
    // "-Anna" is marked, the number -0.25 is not.
    const Case cases[] = {
        {std::string("=2+2"), "'=2+2"},
        {std::string("=HYPERLINK(\"http://x\",\"y\")"),
         "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\""},
        {std::string("+34 600"), "'+34 600"},
        {std::string("-Anna"), "'-Anna"},
        {std::string("@SUM(A1)"), "'@SUM(A1)"},
        {std::string("\tAnna"), "'\tAnna"},
        {std::string("\rAnna"), "\"'\rAnna\""},
        {std::string("Anna=2"), "Anna=2"},
        {std::string("'Anna"), "'Anna"},
        {-0.25, "-0.25"}, // a number stays a number
        {-1.0, "-1"},
        {false, "false"},
        {TableCell{}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(csvRows(std::vector<TableRow>{{c.cell}}), c.csv + "\r\n") << c.csv;
    }
}

TEST(ReportCsv, ControlCharactersAreShownAsReplacementCharacters) {
    struct Case {
        std::string in, out;
    };
    // Unlike xmlText, which drops ESC and BEL, tableText puts U+FFFD in their place. A C1 control
    // is two bytes in UTF-8 but gives a single U+FFFD; U+00A0, the first character after that
    // range, stays, as do tab and line feed.
    const Case cases[] = {
        {"Anna\x1b[2J\x07", "Anna\uFFFD[2J\uFFFD"},
        {std::string("a\0b\x7f", 4), "a\uFFFDb\uFFFD"},
        {"a\xC2\x85"
         "b\xC2\x9B",
         "a\uFFFDb\uFFFD"}, // C1 controls, NEL and CSI
        {"Núria\tPuigdomènech\n", "Núria\tPuigdomènech\n"},
        {"\xC2\xA0\xC2\xBF", "\xC2\xA0\xC2\xBF"}, // no-break space, ¿
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tableText(c.in), c.out) << c.in;
    }
}

} // namespace
} // namespace zq
