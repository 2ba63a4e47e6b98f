#include "report/PupilDetail.h"

#include "report/HtmlParts.h"
#include "report/ReportPlots.h"
#include "report/ReportText.h"

#include <array>
#include <cstdio>

namespace zq {
namespace {

using html::cell;

// Catalan months, with the article "de" or "d'" they take.
constexpr std::array<const char*, 12> months = {
    "de gener",  "de febrer", "de març",     "d'abril",   "de maig",     "de juny",
    "de juliol", "d'agost",   "de setembre", "d'octubre", "de novembre", "de desembre"};

// "2026-03-02T10:15:00+01:00" as "2 de març de 2026, 10:15"; other text as it is.
std::string catalanDate(const std::string& iso) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    char t = 0;
    if (std::sscanf(iso.c_str(), "%4d-%2d-%2d%c%2d:%2d", &year, &month, &day, &t, &hour, &minute) !=
            6 ||
        t != 'T' || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59) {
        return htmlEscaped(iso);
    }
    std::array<char, 32> clock{};
    std::snprintf(clock.data(), clock.size(), "%02d:%02d", hour, minute);
    return std::to_string(day) + " " + months[static_cast<std::size_t>(month - 1)] + " de " +
           std::to_string(year) + ", " + clock.data();
}

std::string distributionText(const LoggedCase& c) {
    const std::string example = c.example ? "exemple " + std::to_string(*c.example) : "exemple";
    if (c.source == "typed") {
        return "entrada per l'alumne";
    }
    if (c.source == "random") {
        return "a l'atzar";
    }
    if (c.source == "example") {
        return example;
    }
    if (c.source == "random-example") {
        return example + " (triat a l'atzar)";
    }
    return htmlEscaped(c.source);
}

// A distribution the pupil typed or the program drew is shown whole; a
// prepared example is known by its number.
bool showsFrequencies(const LoggedCase& c) {
    return c.source == "typed" || c.source == "random";
}

std::string frequenciesText(const LoggedCase& c) {
    std::string text;
    for (const double f : c.frequencies) {
        // A separator of its own: GCC 12 takes "…" + a temporary for an
        // overlapping copy (-Wrestrict).
        if (!text.empty()) {
            text += ' ';
        }
        text += catalanNumber(f, 0);
    }
    return text;
}

std::string parameterText(const Estimation& e) {
    return std::string(targetName(e.target)) + (e.pass == 2 ? " (2a passada)" : "");
}

// Short, so that a row stays one line on paper: the column says "comprovació".
std::string outcomeText(const Estimation& e) {
    if (e.accepted()) {
        return "acceptada a la " + std::to_string(e.checks.size()) + "a";
    }
    return e.abandoned ? "abandonada amb F9" : "sense acabar";
}

// From the case's start, when the log gives both times.
std::optional<double> since(const LoggedCase& c, const std::optional<double>& t) {
    if (!c.t || !t) {
        return std::nullopt;
    }
    return roundedToMicros(*t - *c.t);
}

} // namespace

std::string bandText(const AcceptedBand& band) {
    if (band.positions == 0) {
        return "\u2014";
    }
    if (band.positions == 1) {
        return catalanNumber(band.lowest, 2);
    }
    return catalanNumber(band.lowest, 2) + "\u2013" + catalanNumber(band.highest, 2);
}

std::string pupilDetail(const PupilSessions& pupil, int number, int& plotNumber) {
    const std::string name = htmlEscaped(pupil.pupil);
    const std::string id = "alumne-" + std::to_string(number);
    std::string page = "<section id=\"" + id + "\" class=\"alumne\" aria-labelledby=\"" + id +
                       "-t\">\n<h3 id=\"" + id + "-t\">" + name + "</h3>\n<ul class=\"sessions\">";
    int sessionNumber = 0;
    for (const Session* s : pupil.sessions) {
        ++sessionNumber;
        page += "<li>Sessió " + std::to_string(sessionNumber) + ": " +
                (s->startTime.empty() ? std::string("sense data") : catalanDate(s->startTime)) +
                " (<code>" + htmlEscaped(s->file) + "</code>, sessió " + std::to_string(s->number) +
                " del registre" + (s->timed ? "" : ", sense temps") + "), " +
                std::to_string(s->cases.size()) + (s->cases.size() == 1 ? " cas" : " casos") +
                "</li>";
    }
    page += "</ul>\n";

    std::string rows;
    sessionNumber = 0;
    for (const Session* s : pupil.sessions) {
        ++sessionNumber;
        int caseNumber = 0;
        for (const LoggedCase& c : s->cases) {
            ++caseNumber;
            const std::string span = std::to_string(c.estimations.size());
            bool first = true;
            for (const Estimation& e : c.estimations) {
                rows += "<tr>";
                if (first) {
                    // The case's cells stand once beside all its estimations.
                    std::string distribution = distributionText(c);
                    if (showsFrequencies(c)) {
                        distribution +=
                            " <span class=\"freq\">" +
                            distributionSvg(c.frequencies, "dis-" + std::to_string(++plotNumber)) +
                            frequenciesText(c) + "</span>";
                    }
                    rows += "<td class=\"num\" rowspan=\"" + span + "\">" +
                            std::to_string(sessionNumber) + "</td><td class=\"num\" rowspan=\"" +
                            span + "\">" + std::to_string(caseNumber) +
                            "</td><td class=\"dis\" rowspan=\"" + span + "\">" + distribution +
                            "</td>";
                    first = false;
                }
                const std::string heading = "Sessió " + std::to_string(sessionNumber) +
                                            " \u00b7 cas " + std::to_string(caseNumber) +
                                            " \u00b7 " + parameterText(e);
                const AcceptedBand band = acceptedBand(c.frequencies, e.target);
                rows +=
                    cell(targetName(e.target), false) + cell(std::to_string(e.pass)) +
                    cell(std::to_string(e.checks.size())) +
                    cell(catalanNumber(e.checks.front().estimate, 2)) +
                    cell(catalanNumber(e.checks.front().value, 2)) +
                    cell(catalanNumber(roundedToMicros(e.firstError()), 2)) + "<td class=\"res\">" +
                    outcomeText(e) + "</td>" + cell(bandText(band)) +
                    cell(std::to_string(band.positions)) +
                    cell(html::seconds(since(c, e.checks.front().t))) +
                    cell(html::seconds(e.accepted() ? since(c, e.checks.back().t) : std::nullopt)) +
                    "<td>" +
                    estimationSvg(e, "est-" + std::to_string(++plotNumber),
                                  name + ", " + heading + ": " + outcomeText(e) +
                                      (e.accepted() ? " comprovació" : "")) +
                    "</td></tr>";
            }
        }
    }
    if (rows.empty()) {
        return page + "<p>Cap estimació.</p>\n</section>\n";
    }
    using html::columnHeader;
    page += html::scrollingTable(
        "Estimacions: " + name,
        "<table class=\"estimacions\"><caption>Estimacions: " + name + "</caption><thead><tr>" +
            columnHeader("Sessió") + columnHeader("Cas") + columnHeader("Distribució", false) +
            columnHeader("Paràmetre", false) + columnHeader("Pas\u00adsada") +
            columnHeader("Compro\u00advacions") + columnHeader("1a estimació") +
            columnHeader("Valor") + columnHeader("Error") +
            columnHeader("Resultat (comprovació)", false) + columnHeader("Franja acceptada") +
            columnHeader("Posi\u00adcions") + columnHeader("Fins a la 1a comprovació") +
            columnHeader("Fins a l'acceptació") + columnHeader("Comprovació a comprovació", false) +
            "</tr></thead><tbody>" + rows + "</tbody></table>");
    return page + "</section>\n";
}

} // namespace zq
