#include "report/XlsxWorkbook.h"

#include "report/XmlText.h"
#include "report/ZipStore.h"

#include <array>
#include <utility>

namespace zq {
namespace {

constexpr const char* xmlDeclaration =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
constexpr const char* spreadsheetMl = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr const char* officeRelationships =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

std::string contentTypes() {
    const std::string type = "application/vnd.openxmlformats-officedocument.spreadsheetml.";
    return std::string(xmlDeclaration) +
           "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
           "<Default Extension=\"rels\" "
           "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
           "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
           "<Override PartName=\"/xl/workbook.xml\" ContentType=\"" +
           type + "sheet.main+xml\"/>" +
           "<Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"" + type +
           "worksheet+xml\"/>" + "<Override PartName=\"/xl/styles.xml\" ContentType=\"" + type +
           "styles+xml\"/></Types>";
}

struct Relationship {
    const char* type; // after the office relationships' namespace
    const char* target;
};

std::string relationships(std::span<const Relationship> list) {
    std::string xml = std::string(xmlDeclaration) +
                      "<Relationships "
                      "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    for (std::size_t i = 0; i < list.size(); ++i) {
        xml += "<Relationship Id=\"rId" + std::to_string(i + 1) + "\" Type=\"" +
               officeRelationships + "/" + list[i].type + "\" Target=\"" + list[i].target + "\"/>";
    }
    return xml + "</Relationships>";
}

std::string workbook(std::string_view sheetName) {
    return std::string(xmlDeclaration) + "<workbook xmlns=\"" + spreadsheetMl + "\" xmlns:r=\"" +
           officeRelationships + "\"><bookViews><workbookView/></bookViews><sheets><sheet name=\"" +
           xmlText(sheetName) + "\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
}

// The normal style and a bold one for the header (style 1); a stylesheet has
// two fills at least, the second of them gray125.
std::string styles() {
    return std::string(xmlDeclaration) + "<styleSheet xmlns=\"" + spreadsheetMl +
           "\">"
           "<fonts count=\"2\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font>"
           "<font><b/><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts>"
           "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
           "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
           "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border>"
           "</borders>"
           "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" "
           "borderId=\"0\"/></cellStyleXfs>"
           "<cellXfs count=\"2\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" "
           "xfId=\"0\"/><xf numFmtId=\"0\" fontId=\"1\" fillId=\"0\" borderId=\"0\" xfId=\"0\" "
           "applyFont=\"1\"/></cellXfs>"
           "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/>"
           "</cellStyles></styleSheet>";
}

} // namespace

std::string xlsxWorkbook(std::string_view sheetName, std::string sheetXml) {
    constexpr std::array<Relationship, 1> package{{{"officeDocument", "xl/workbook.xml"}}};
    constexpr std::array<Relationship, 2> parts{
        {{"worksheet", "worksheets/sheet1.xml"}, {"styles", "styles.xml"}}};
    std::array<ZipEntry, 6> entries{{
        {"[Content_Types].xml", contentTypes()},
        {"_rels/.rels", relationships(package)},
        {"xl/workbook.xml", workbook(sheetName)},
        {"xl/_rels/workbook.xml.rels", relationships(parts)},
        {"xl/styles.xml", styles()},
        {"xl/worksheets/sheet1.xml", std::move(sheetXml)},
    }};
    return storedZip(entries);
}

} // namespace zq
