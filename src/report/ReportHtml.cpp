#include "report/ReportHtml.h"

#include "report/ClassFigures.h"
#include "report/ReportPlots.h"
#include "report/ReportText.h"

#include <array>
#include <cstdio>
#include <map>

namespace zq {
namespace {

constexpr std::array<ReportTarget, 2> bothTargets = {ReportTarget::Mean, ReportTarget::Median};

const char* const pageStyle = R"css(
:root { color-scheme: light; }
body { font: 16px/1.5 system-ui, "Segoe UI", Roboto, "Noto Sans", "DejaVu Sans", sans-serif;
  color: #1b1b1b; background: #ffffff; max-width: 64rem; margin: 0 auto; padding: 1rem 1.25rem 3rem; }
h1 { font-size: 1.9rem; margin: 0.5rem 0 0.25rem; }
h2 { font-size: 1.45rem; margin: 2.25rem 0 0.75rem; padding-bottom: 0.2rem; border-bottom: 2px solid #1b1b1b; }
h3 { font-size: 1.2rem; margin: 1.75rem 0 0.5rem; }
p.lead { margin: 0 0 0.5rem; color: #3d3d3d; font-size: 1.05rem; }
nav ul { display: flex; flex-wrap: wrap; gap: 0.25rem 1.25rem; list-style: none; padding: 0; margin: 0.75rem 0; }
a { color: #0b4f9c; }
a:focus-visible, .taula:focus-visible { outline: 3px solid #0b4f9c; outline-offset: 2px; }
table { border-collapse: collapse; margin: 0.5rem 0 1rem; font-size: 0.92rem; }
caption { text-align: left; font-weight: 600; padding: 0.25rem 0; }
th, td { border: 1px solid #8a8a8a; padding: 0.3rem 0.55rem; vertical-align: top; }
th { background: #eef1f6; text-align: left; font-weight: 600; }
td.num, th.num { text-align: right; font-variant-numeric: tabular-nums; }
.taula { overflow-x: auto; }
.nota { color: #3d3d3d; font-size: 0.92rem; max-width: 48rem; }
.figures { display: flex; flex-wrap: wrap; gap: 1rem 1.5rem; }
figure { margin: 0.5rem 0; }
figcaption { font-size: 0.9rem; color: #3d3d3d; max-width: 27.5rem; }
svg { max-width: 100%; height: auto; display: block; }
svg text { font-family: inherit; fill: #1b1b1b; }
svg .tick { font-size: 11px; fill: #3d3d3d; }
svg .count { font-size: 11px; }
svg .label, svg .name { font-size: 12px; }
svg .small { font-size: 10px; fill: #3d3d3d; }
svg .middle { text-anchor: middle; }
svg .end { text-anchor: end; }
svg .zero { font-weight: 700; fill: #1b1b1b; }
svg .grid { stroke: #d4d4d4; stroke-width: 1; }
svg .axis { stroke: #595959; stroke-width: 1.5; }
svg .value { stroke: #1b1b1b; stroke-width: 1.5; stroke-dasharray: 5 3; }
.petits { display: flex; flex-wrap: wrap; gap: 0.5rem 1rem; }
.petits figure { width: 13.2rem; margin: 0.25rem 0; }
.petits figcaption { font-size: 0.82rem; }
.petits figcaption b { display: block; color: #1b1b1b; }
ul.sessions { margin: 0.25rem 0 0.5rem; padding-left: 1.25rem; }
code { font-size: 0.9em; }
@page { size: A4; margin: 14mm 12mm; }
@media print {
  body { font-size: 10pt; max-width: none; padding: 0; }
  nav { display: none; }
  h2 { break-after: avoid; }
  h3 { break-after: avoid; }
  figure, tr, .figures { break-inside: avoid; }
  a { color: inherit; text-decoration: none; }
  .taula { overflow: visible; }
  table { font-size: 8.5pt; }
  th, td { padding: 0.15rem 0.3rem; }
}
)css";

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

std::string parameterText(const Estimation& e) {
    return std::string(targetName(e.target)) + (e.pass == 2 ? " (2a passada)" : "");
}

std::string outcomeText(const Estimation& e) {
    if (e.accepted()) {
        return "acceptada a la " + std::to_string(e.checks.size()) + "a comprovació";
    }
    return e.abandoned ? "abandonada amb F9" : "sense acabar";
}

std::string orDash(const std::optional<double>& value, int decimals, bool trimmed = false) {
    return value ? catalanNumber(*value, decimals, trimmed) : "\u2014";
}

std::string cell(const std::string& content, bool number = true) {
    return number ? "<td class=\"num\">" + content + "</td>" : "<td>" + content + "</td>";
}

std::string rowHeader(const std::string& content) {
    return "<th scope=\"row\">" + content + "</th>";
}

std::string scrollingTable(const std::string& label, const std::string& table) {
    return "<div class=\"taula\" role=\"region\" aria-label=\"" + label + "\" tabindex=\"0\">" +
           table + "</div>\n";
}

std::string summarySection(const ClassFigures& f) {
    std::string html = "<section id=\"resum\" aria-labelledby=\"resum-t\">\n"
                       "<h2 id=\"resum-t\">Resum de la classe</h2>\n";
    html += "<table class=\"xifres\"><caption>La classe en xifres</caption><tbody>";
    const std::pair<const char*, int> counts[] = {{"Alumnes", f.pupils},
                                                  {"Sessions", f.sessions},
                                                  {"Casos", f.cases},
                                                  {"Estimacions", f.estimations}};
    for (const auto& [label, count] : counts) {
        html += "<tr>" + rowHeader(label) + cell(std::to_string(count)) + "</tr>";
    }
    html += "</tbody></table>\n";

    std::string table = "<table class=\"objectius\"><caption>Resultats per paràmetre</caption>"
                        "<thead><tr><th scope=\"col\">Indicador</th>";
    for (const ReportTarget target : bothTargets) {
        table += std::string("<th scope=\"col\" class=\"num\">") + targetName(target) + "</th>";
    }
    table += "</tr></thead><tbody>";
    const auto row = [&](const char* label, auto content) {
        table += "<tr>" + rowHeader(label);
        for (const ReportTarget target : bothTargets) {
            table += cell(content(f.targets[targetIndex(target)]));
        }
        table += "</tr>";
    };
    row("Estimacions", [](const TargetFigures& t) { return std::to_string(t.estimations); });
    row("Acceptades a la primera comprovació", [](const TargetFigures& t) {
        return t.estimations == 0 ? std::string("\u2014")
                                  : catalanPercent(t.acceptedAtFirstCheck, t.estimations) + " (" +
                                        std::to_string(t.acceptedAtFirstCheck) + " de " +
                                        std::to_string(t.estimations) + ")";
    });
    row("Comprovacions fins a l'acceptació (mediana)",
        [](const TargetFigures& t) { return orDash(t.medianChecksUntilAccepted, 1, true); });
    row("Distància mitjana de la primera estimació al valor",
        [](const TargetFigures& t) { return orDash(t.meanFirstDistance, 2); });
    row("Abandonades amb F9", [](const TargetFigures& t) { return std::to_string(t.abandoned); });
    row("Sense acabar (el programa es va tancar abans)",
        [](const TargetFigures& t) { return std::to_string(t.unfinished); });
    table += "</tbody></table>";
    html += scrollingTable("Resultats per paràmetre", table);
    html += "<p class=\"nota\">Una <strong>estimació</strong> és una passada d'un cas amb almenys "
            "una comprovació: la del paràmetre triat i, si l'alumne ho demana, la de l'altre "
            "paràmetre sobre el mateix gràfic (2a passada). Una estimació és acceptada a la "
            "primera comprovació quan el primer lloc on l'alumne atura la fletxa ja és correcte. "
            "La distància de la primera estimació és |estimació \u2212 valor|, en unitats de X; "
            "la mediana de comprovacions compta només les estimacions acceptades.</p>\n";
    return html + "</section>\n";
}

std::string plotsSection(const ClassLog& classLog, const ClassFigures& f) {
    std::string html = "<section id=\"grafics\" aria-labelledby=\"grafics-t\">\n"
                       "<h2 id=\"grafics-t\">Gràfics</h2>\n";
    for (const ReportTarget target : bothTargets) {
        const std::string name = targetName(target);
        const std::string key = target == ReportTarget::Mean ? "mitjana" : "mediana";
        html += "<h3>" + name + "</h3>\n";
        const ErrorHistogram histogram = firstErrorHistogram(classLog, target);
        if (histogram.counts.empty()) {
            html += "<p>Cap estimació de la " + name + ".</p>\n";
            continue;
        }
        html += "<div class=\"figures\">\n<figure>" +
                errorHistogramSvg(histogram, target, "hist-" + key) +
                "<figcaption>Error amb signe de la primera estimació de cada estimació de la " +
                name +
                ": a l'esquerra del 0 les que queien per sota del valor, a la dreta les que "
                "queien per sobre. Cada barra aplega els errors des de 0,25 per sota del seu "
                "centre (inclòs) fins a 0,25 per sobre (no inclòs).</figcaption></figure>\n";
        std::vector<PupilBar> bars;
        for (const PupilFigures& p : f.byPupil) {
            if (const auto& d = p.targets[targetIndex(target)].meanFirstDistance) {
                bars.push_back({p.pupil, *d});
            }
        }
        html += "<figure>" + pupilDistanceSvg(bars, target, "dist-" + key) +
                "<figcaption>Distància mitjana de la primera estimació al valor de la " + name +
                ", per alumne: com més curta la barra, més a prop hi van anar a la "
                "primera.</figcaption></figure>\n</div>\n";
    }
    return html + "</section>\n";
}

// A pupil a group of two rows, one a parameter.
std::string pupilsTable(const ClassFigures& f) {
    std::string table =
        "<table class=\"alumnes\"><caption>Resultats per alumne</caption><thead><tr>"
        "<th scope=\"col\">Alumne</th><th scope=\"col\" class=\"num\">Sessions</th>"
        "<th scope=\"col\" class=\"num\">Casos</th><th scope=\"col\">Paràmetre</th>"
        "<th scope=\"col\" class=\"num\">Estima\u00adcions</th>"
        "<th scope=\"col\" class=\"num\">Acceptades a la primera comprovació</th>"
        "<th scope=\"col\" class=\"num\">Distància mitjana de la primera estimació</th>"
        "<th scope=\"col\" class=\"num\">Abando\u00adnades amb F9</th></tr></thead>";
    int number = 0;
    for (const PupilFigures& p : f.byPupil) {
        ++number;
        table += "<tbody><tr><th scope=\"rowgroup\" rowspan=\"2\"><a href=\"#alumne-" +
                 std::to_string(number) + "\">" + htmlEscaped(p.pupil) + "</a></th>" +
                 "<td class=\"num\" rowspan=\"2\">" + std::to_string(p.sessions) + "</td>" +
                 "<td class=\"num\" rowspan=\"2\">" + std::to_string(p.cases) + "</td>";
        for (const ReportTarget target : bothTargets) {
            const TargetFigures& t = p.targets[targetIndex(target)];
            if (target == ReportTarget::Median) {
                table += "<tr>";
            }
            table += std::string("<th scope=\"row\">") + targetName(target) + "</th>" +
                     cell(std::to_string(t.estimations)) +
                     cell(t.estimations == 0 ? std::string("\u2014")
                                             : std::to_string(t.acceptedAtFirstCheck) + " de " +
                                                   std::to_string(t.estimations)) +
                     cell(orDash(t.meanFirstDistance, 2)) + cell(std::to_string(t.abandoned)) +
                     "</tr>";
        }
        table += "</tbody>";
    }
    return scrollingTable("Resultats per alumne", table + "</table>");
}

// One pupil's sessions, numbered from 1 for this pupil, with their estimations.
std::string pupilSection(const std::string& pupil, int number,
                         const std::vector<const Session*>& sessions, int& plotNumber) {
    const std::string name = htmlEscaped(pupil);
    std::string html = "<section id=\"alumne-" + std::to_string(number) +
                       "\" class=\"alumne\" aria-labelledby=\"alumne-" + std::to_string(number) +
                       "-t\">\n<h3 id=\"alumne-" + std::to_string(number) + "-t\">" + name +
                       "</h3>\n<ul class=\"sessions\">";
    int sessionNumber = 0;
    for (const Session* s : sessions) {
        ++sessionNumber;
        html += "<li>Sessió " + std::to_string(sessionNumber) + ": " +
                (s->startTime.empty() ? std::string("sense data") : catalanDate(s->startTime)) +
                " (<code>" + htmlEscaped(s->file) + "</code>, sessió " + std::to_string(s->number) +
                " del registre" + (s->timed ? "" : ", sense temps") + "), " +
                std::to_string(s->cases.size()) + (s->cases.size() == 1 ? " cas" : " casos") +
                "</li>";
    }
    html += "</ul>\n";

    std::string rows, plots;
    sessionNumber = 0;
    for (const Session* s : sessions) {
        ++sessionNumber;
        int caseNumber = 0;
        for (const LoggedCase& c : s->cases) {
            ++caseNumber;
            for (const Estimation& e : c.estimations) {
                const std::optional<double> seconds = e.seconds();
                rows += "<tr>" + cell(std::to_string(sessionNumber)) +
                        cell(std::to_string(caseNumber)) + cell(distributionText(c), false) +
                        cell(parameterText(e), false) + cell(std::to_string(e.checks.size())) +
                        cell(catalanNumber(e.checks.front().estimate, 2)) +
                        cell(catalanNumber(e.checks.front().value, 2)) +
                        cell(catalanNumber(roundedToMicros(e.firstError()), 2)) +
                        cell(outcomeText(e), false) +
                        cell(seconds ? catalanNumber(*seconds, 1) + "\u00a0s" : "\u2014") + "</tr>";
                const std::string heading = "Sessió " + std::to_string(sessionNumber) +
                                            " \u00b7 cas " + std::to_string(caseNumber) +
                                            " \u00b7 " + parameterText(e);
                plots += "<figure>" +
                         estimationSvg(e, "est-" + std::to_string(++plotNumber),
                                       name + ", " + heading + ": " + outcomeText(e)) +
                         "<figcaption><b>" + heading + "</b>" + outcomeText(e) +
                         "</figcaption></figure>\n";
            }
        }
    }
    if (rows.empty()) {
        return html + "<p>Cap estimació.</p>\n</section>\n";
    }
    html += scrollingTable(
        "Estimacions: " + name,
        "<table><caption>Estimacions: " + name +
            "</caption><thead><tr><th scope=\"col\" class=\"num\">Sessió</th><th scope=\"col\" "
            "class=\"num\">Cas</th><th scope=\"col\">Distribució</th><th "
            "scope=\"col\">Paràmetre</th><th scope=\"col\" "
            "class=\"num\">Compro\u00advacions</th><th "
            "scope=\"col\" class=\"num\">1a estimació</th><th scope=\"col\" "
            "class=\"num\">Valor</th><th scope=\"col\" class=\"num\">Error</th><th "
            "scope=\"col\">Resultat</th><th scope=\"col\" class=\"num\">Temps</th></tr></thead>"
            "<tbody>" +
            rows + "</tbody></table>");
    html += "<div class=\"petits\">\n" + plots + "</div>\n";
    return html + "</section>\n";
}

std::string pupilsSection(const ClassLog& classLog, const ClassFigures& f) {
    std::string html = "<section id=\"alumnes\" aria-labelledby=\"alumnes-t\">\n"
                       "<h2 id=\"alumnes-t\">Alumnes</h2>\n" +
                       pupilsTable(f) +
                       "<p class=\"nota\">Per a cada alumne, les seves estimacions i un gràfic "
                       "petit de cadascuna: les estimacions comprovació a comprovació, la línia "
                       "discontínua al valor del paràmetre i el punt ple a la comprovació "
                       "acceptada.</p>\n";
    std::map<std::string, std::vector<const Session*>> sessions;
    for (const Session& s : classLog.sessions) {
        sessions[s.pupil].push_back(&s);
    }
    int number = 0, plotNumber = 0;
    for (const PupilFigures& p : f.byPupil) {
        html += pupilSection(p.pupil, ++number, sessions[p.pupil], plotNumber);
    }
    return html + "</section>\n";
}

std::string skippedReason(const SkippedLine& s) {
    switch (s.reason) {
    case SkippedLine::Reason::NotJson:
        return "no és JSON";
    case SkippedLine::Reason::CutOff:
        return "tallada: el registre s'acaba enmig de la línia";
    case SkippedLine::Reason::NotAnEvent:
        return "no és un esdeveniment";
    case SkippedLine::Reason::UnknownEvent:
        return "esdeveniment desconegut " + htmlEscaped(s.detail);
    case SkippedLine::Reason::MissingField:
        return (s.detail.find(',') == std::string::npos ? "hi falta " : "hi falten ") +
               htmlEscaped(s.detail);
    case SkippedLine::Reason::BadField:
        return "valor no vàlid a " + htmlEscaped(s.detail);
    case SkippedLine::Reason::NoCase:
        return "comprovació fora de cap cas";
    case SkippedLine::Reason::TooLong:
        return "massa llarga (més de 16 KiB), no s'ha llegit";
    }
    return "";
}

std::string skippedSection(const ClassLog& classLog) {
    std::string html = "<section id=\"descartades\" aria-labelledby=\"descartades-t\">\n"
                       "<h2 id=\"descartades-t\">Línies no llegides</h2>\n"
                       "<p>Aquestes línies dels registres no s'han pogut llegir i no compten a "
                       "l'informe:</p>\n<ul>";
    for (const SkippedLine& s : classLog.skipped) {
        html += "<li><code>" + htmlEscaped(s.file) + "</code>, línia " + std::to_string(s.line) +
                ": " + skippedReason(s) + "</li>";
    }
    const long more = classLog.skippedLines - static_cast<long>(classLog.skipped.size());
    if (more > 0) {
        html += "<li>\u2026 i " + std::to_string(more) +
                (more == 1 ? " línia més" : " línies més") + "</li>";
    }
    return html + "</ul>\n</section>\n";
}

} // namespace

std::string reportHtml(const ClassLog& classLog) {
    const ClassFigures figures = classFigures(classLog);
    const std::vector<std::string>& files = classLog.logs;
    std::string html = "<!DOCTYPE html>\n<html lang=\"ca\">\n<head>\n<meta charset=\"utf-8\">\n"
                       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                       "<title>Informe de la classe \u00b7 ZELTORAQUIMBAVEST</title>\n<style>";
    html += pageStyle;
    html += "</style>\n</head>\n<body>\n<header>\n<h1>Informe de la classe</h1>\n"
            "<p class=\"lead\">ZELTORAQUIMBAVEST: estimació de la mitjana i la mediana.</p>\n"
            "<p class=\"nota\">Registres llegits: ";
    for (std::size_t i = 0; i < files.size(); ++i) {
        html += (i == 0 ? "" : ", ") + ("<code>" + htmlEscaped(files[i]) + "</code>");
    }
    html += files.empty() ? "cap.</p>\n" : ".</p>\n";
    html += "<nav aria-label=\"Contingut\"><ul><li><a href=\"#resum\">Resum de la classe</a></li>"
            "<li><a href=\"#grafics\">Gràfics</a></li><li><a href=\"#alumnes\">Alumnes</a></li>";
    if (!classLog.skipped.empty()) {
        html += "<li><a href=\"#descartades\">Línies no llegides</a></li>";
    }
    html += "</ul></nav>\n</header>\n<main>\n";
    html += summarySection(figures);
    html += plotsSection(classLog, figures);
    html += pupilsSection(classLog, figures);
    if (!classLog.skipped.empty()) {
        html += skippedSection(classLog);
    }
    return html + "</main>\n</body>\n</html>\n";
}

} // namespace zq
