#include "report/ReportHtml.h"

#include "report/AcceptedBand.h"
#include "report/ClassFigures.h"
#include "report/HtmlParts.h"
#include "report/PolicyHash.h"
#include "report/PupilDetail.h"
#include "report/ReportPlots.h"
#include "report/ReportStyle.h"
#include "report/ReportText.h"

#include <algorithm>
#include <array>
#include <map>

namespace zq {
namespace {

using html::cell;
using html::columnHeader;
using html::orDash;
using html::rowHeader;
using html::scrollingTable;

constexpr std::array<ReportTarget, 2> bothTargets = {ReportTarget::Mean, ReportTarget::Median};

// The logs named at the top of the page; a school's thousands are counted instead.
constexpr std::size_t namedLogs = 20;

std::string helpRule() {
    return "Un alumne <strong>necessita ajuda</strong> (marcat amb \u25cf) quan, en un paràmetre "
           "amb almenys " +
           std::to_string(helpMinimum) +
           " estimacions, la distància mitjana de la primera estimació al valor passa de " +
           catalanNumber(helpDistance, 1) +
           " o més de la meitat d'aquestes estimacions es van abandonar o van quedar sense "
           "acabar.";
}

// The mean first distance with its count, and a bar on the scale shared by the
// whole column pair, so that rows and targets compare by eye.
std::string distanceCell(const TargetFigures& t, double scaleTop) {
    if (!t.meanFirstDistance) {
        return cell("\u2014");
    }
    const double share = std::min(*t.meanFirstDistance / scaleTop, 1.0);
    return "<td class=\"num dist\">" + catalanNumber(*t.meanFirstDistance, 2) +
           " <span class=\"n\">(" + std::to_string(t.estimations) +
           // A drawn bar: the report's policy allows no style attribute.
           ")</span><svg class=\"barra\" viewBox=\"0 0 100 1\" preserveAspectRatio=\"none\" "
           "aria-hidden=\"true\"><rect width=\"" +
           std::to_string(static_cast<int>(share * 100 + 0.5)) + "\" height=\"1\"/></svg></td>";
}

std::string helpSection(const ClassFigures& f, bool linked) {
    std::string page = "<section id=\"ajuda\" aria-labelledby=\"ajuda-t\">\n"
                       "<h2 id=\"ajuda-t\">Qui necessita ajuda</h2>\n<p class=\"regla\">" +
                       helpRule() +
                       " Els alumnes que ho necessiten van primer; després, els que van "
                       "posar la primera estimació més lluny del valor.</p>\n";
    double scaleTop = 1.5;
    for (const PupilFigures& p : f.byPupil) {
        for (const TargetFigures& t : p.targets) {
            scaleTop = std::max(scaleTop, t.meanFirstDistance.value_or(0));
        }
    }
    std::string table =
        "<table class=\"ajuda\"><caption>Alumnes, de qui necessita més ajuda a qui menys</caption>"
        "<thead><tr>" +
        columnHeader("Alumne", false) + columnHeader("Ajuda", false) + columnHeader("Sessions") +
        columnHeader("Estima\u00adcions") + columnHeader("Compro\u00advacions") +
        columnHeader("Acceptades a la 1a comprovació") + columnHeader("Abando\u00adnades amb F9") +
        columnHeader("Sense acabar") + columnHeader("Distància de la 1a estimació, MITJANA (n)") +
        columnHeader("Distància de la 1a estimació, MEDIANA (n)") + "</tr></thead><tbody>";
    std::map<const PupilFigures*, int> numbers;
    for (std::size_t i = 0; i < f.byPupil.size(); ++i) {
        numbers[&f.byPupil[i]] = static_cast<int>(i) + 1;
    }
    for (const PupilFigures* p : byNeed(f)) {
        int estimations = 0, checks = 0, first = 0, abandoned = 0, unfinished = 0;
        for (const TargetFigures& t : p->targets) {
            estimations += t.estimations;
            checks += t.checks;
            first += t.acceptedAtFirstCheck;
            abandoned += t.abandoned;
            unfinished += t.unfinished;
        }
        const std::string name = htmlEscaped(p->pupil);
        table += std::string("<tr") + (p->needsHelp ? " class=\"cal\"" : "") + ">" +
                 rowHeader(linked ? "<a href=\"#alumne-" + std::to_string(numbers[p]) + "\">" +
                                        name + "</a>"
                                  : name) +
                 cell(p->needsHelp ? "\u25cf sí" : "no", false) +
                 cell(std::to_string(p->sessions)) + cell(std::to_string(estimations)) +
                 cell(std::to_string(checks)) + cell(std::to_string(first)) +
                 cell(std::to_string(abandoned)) + cell(std::to_string(unfinished));
        for (const ReportTarget target : bothTargets) {
            table += distanceCell(p->targets[targetIndex(target)], scaleTop);
        }
        table += "</tr>";
    }
    table += "</tbody></table>";
    page += scrollingTable("Alumnes, de qui necessita més ajuda a qui menys", table);
    page += "<p class=\"nota\">La distància de la 1a estimació és |estimació \u2212 valor| de la "
            "primera comprovació de cada estimació, de mitjana, en unitats de X; entre parèntesis, "
            "de quantes estimacions surt. Les acceptades a la 1a comprovació depenen de la franja "
            "que el programa accepta en cada cas (vegeu «La classe per paràmetre»): no les "
            "compareu entre "
            "la MITJANA i la MEDIANA. Les barres fan servir una mateixa escala, de 0 a " +
            catalanNumber(scaleTop, 2, true) + ".</p>\n";
    return page + "</section>\n";
}

// The narrowest and the widest band the program accepted in the class's
// cases, by target: acceptance at the first check means little where the band
// is one arrow position.
std::string bandsRow(const ClassLog& classLog) {
    std::string row = "<tr>" + rowHeader("Franja acceptada dels casos (posicions de la fletxa)");
    std::map<std::pair<std::array<double, 10>, int>, int> known;
    for (const ReportTarget target : bothTargets) {
        std::vector<int> widths;
        for (const Session& s : classLog.sessions) {
            for (const LoggedCase& c : s.cases) {
                for (const Estimation& e : c.estimations) {
                    if (e.target != target) {
                        continue;
                    }
                    const auto key =
                        std::pair{c.frequencies, static_cast<int>(targetIndex(target))};
                    auto at = known.find(key);
                    if (at == known.end()) {
                        at =
                            known.emplace(key, acceptedBand(c.frequencies, target).positions).first;
                    }
                    widths.push_back(at->second);
                }
            }
        }
        if (widths.empty()) {
            row += cell("\u2014");
            continue;
        }
        std::sort(widths.begin(), widths.end());
        const int low = widths.front(), high = widths.back();
        const int middle = widths[widths.size() / 2];
        row += cell(low == high ? std::to_string(low)
                                : std::to_string(low) + "\u2013" + std::to_string(high) +
                                      " (mediana: " + std::to_string(middle) + ")");
    }
    return row + "</tr>";
}

std::string classSection(const ClassLog& classLog, const ClassFigures& f) {
    std::string page = "<section id=\"classe\" aria-labelledby=\"classe-t\">\n"
                       "<h2 id=\"classe-t\">La classe per paràmetre</h2>\n";
    page += "<table class=\"xifres\"><caption>La classe en xifres</caption><tbody>";
    const std::pair<const char*, int> counts[] = {{"Alumnes", f.pupils},
                                                  {"Sessions", f.sessions},
                                                  {"Casos", f.cases},
                                                  {"Estimacions", f.estimations}};
    for (const auto& [label, count] : counts) {
        page += "<tr>" + rowHeader(label) + cell(std::to_string(count)) + "</tr>";
    }
    page += "</tbody></table>\n";

    std::string table = "<table class=\"objectius\"><caption>Resultats per paràmetre</caption>"
                        "<thead><tr>" +
                        columnHeader("Indicador", false);
    for (const ReportTarget target : bothTargets) {
        table += columnHeader(targetName(target));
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
    row("Distància mitjana de la primera estimació al valor",
        [](const TargetFigures& t) { return orDash(t.meanFirstDistance, 2); });
    row("Comprovacions per estimació (mitjana)",
        [](const TargetFigures& t) { return orDash(meanChecks(t), 2); });
    row("Comprovacions fins a l'acceptació (mediana)",
        [](const TargetFigures& t) { return orDash(t.medianChecksUntilAccepted, 1, true); });
    row("Acceptades a la primera comprovació", [](const TargetFigures& t) {
        return t.estimations == 0 ? std::string("\u2014")
                                  : catalanPercent(t.acceptedAtFirstCheck, t.estimations) + " (" +
                                        std::to_string(t.acceptedAtFirstCheck) + " de " +
                                        std::to_string(t.estimations) + ")";
    });
    table += bandsRow(classLog);
    row("Abandonades amb F9", [](const TargetFigures& t) { return std::to_string(t.abandoned); });
    row("Sense acabar (el programa es va tancar abans)",
        [](const TargetFigures& t) { return std::to_string(t.unfinished); });
    table += "</tbody></table>";
    page += scrollingTable("Resultats per paràmetre", table);
    page += "<p class=\"nota\">Una <strong>estimació</strong> és una passada d'un cas amb almenys "
            "una comprovació: la del paràmetre triat i, si l'alumne ho demana, la de l'altre "
            "paràmetre sobre el mateix gràfic (2a passada). Per comparar la MITJANA i la MEDIANA, "
            "mireu la distància de la primera estimació: la part acceptada a la primera "
            "comprovació no es pot comparar entre tots dos paràmetres, perquè la balança accepta "
            "3 o 4 posicions de la fletxa i els recipients, sovint, només una (cada posició és "
            "1/24 d'unitat).</p>\n";

    const ErrorHistogram mean = firstErrorHistogram(classLog, ReportTarget::Mean);
    const ErrorHistogram median = firstErrorHistogram(classLog, ReportTarget::Median);
    const HistogramScale scale = sharedScale(mean, median);
    page += "<div class=\"figures\">\n";
    for (const ReportTarget target : bothTargets) {
        const std::string name = targetName(target);
        const ErrorHistogram& histogram = target == ReportTarget::Mean ? mean : median;
        if (histogram.counts.empty()) {
            page += "<p>Cap estimació de la " + name + ".</p>\n";
            continue;
        }
        page += "<figure>" +
                errorHistogramSvg(histogram, scale, target, "hist-" + html::targetKey(target)) +
                "<figcaption>" + name +
                ": error amb signe de la primera estimació; a l'esquerra del 0 les que queien per "
                "sota del valor, a la dreta les que queien per sobre. Cada barra aplega els errors "
                "des de 0,25 per sota del seu centre (inclòs) fins a 0,25 per sobre (no inclòs); "
                "tots dos histogrames tenen la mateixa escala.</figcaption></figure>\n";
    }
    return page + "</div>\n</section>\n";
}

std::string sessionsSection(const ClassFigures& f) {
    std::string page = "<section id=\"progres\" aria-labelledby=\"progres-t\">\n"
                       "<h2 id=\"progres-t\">D'una sessió a l'altra</h2>\n"
                       "<p class=\"nota\">Les sessions de cada alumne es compten en l'ordre en què "
                       "les va fer: la 1a de cadascú, la 2a, la 3a… Si la classe millora, la "
                       "distància i les comprovacions baixen d'una sessió a l'altra.</p>\n";
    if (f.bySessionStep.empty()) {
        return page + "<p>Cap sessió.</p>\n</section>\n";
    }
    page += "<div class=\"figures\">\n<figure>" +
            sessionStepsSvg(f.bySessionStep, StepQuantity::FirstDistance, "ses-dist") +
            "<figcaption>Distància mitjana de la primera estimació al valor, per sessió de cada "
            "alumne.</figcaption></figure>\n<figure>" +
            sessionStepsSvg(f.bySessionStep, StepQuantity::Checks, "ses-compr") +
            "<figcaption>Comprovacions per estimació, de mitjana, per sessió de cada "
            "alumne.</figcaption></figure>\n</div>\n";
    std::string table = "<table class=\"progres\"><caption>Per sessió de cada alumne</caption>"
                        "<thead><tr>" +
                        columnHeader("Sessió") + columnHeader("Alumnes");
    for (const ReportTarget target : bothTargets) {
        const std::string name = targetName(target);
        table += columnHeader("Estimacions, " + name) +
                 columnHeader("Distància de la 1a estimació, " + name) +
                 columnHeader("Comprovacions per estimació, " + name);
    }
    table += "</tr></thead><tbody>";
    for (const SessionStepFigures& s : f.bySessionStep) {
        table += "<tr>" + rowHeader(std::to_string(s.step) + "a") + cell(std::to_string(s.pupils));
        for (const ReportTarget target : bothTargets) {
            const TargetFigures& t = s.targets[targetIndex(target)];
            table += cell(std::to_string(t.estimations)) + cell(orDash(t.meanFirstDistance, 2)) +
                     cell(orDash(meanChecks(t), 2));
        }
        table += "</tr>";
    }
    page += scrollingTable("Per sessió de cada alumne", table + "</tbody></table>");
    return page + "</section>\n";
}

std::string pupilsSection(const ClassLog& classLog, const ClassFigures& f, bool detailed) {
    std::string page = "<section id=\"alumnes\" aria-labelledby=\"alumnes-t\">\n"
                       "<h2 id=\"alumnes-t\">Alumnes</h2>\n";
    if (!detailed) {
        return page + "<p>Aquest informe aplega " + std::to_string(f.pupils) +
               " alumnes: per mantenir la pàgina lleugera, el detall de cada estimació només "
               "s'hi inclou fins a " +
               std::to_string(detailedPupils) +
               " alumnes. Per veure el d'un alumne, feu-ne l'informe amb <code>zeltoraquimbavest "
               "report --pupil NOM</code> i els mateixos registres; per veure el d'una classe, "
               "feu l'informe només amb els registres d'aquella classe.</p>\n</section>\n";
    }
    page += "<p class=\"nota\">Per a cada alumne, les seves sessions i les seves estimacions: la "
            "distribució (les que va escriure l'alumne o va fer el programa a l'atzar, amb les "
            "freqüències de l'1 al 10), la franja d'estimacions que el programa accepta en aquell "
            "cas, el temps des que va començar el cas fins a la primera comprovació i fins a "
            "l'acceptació, i un gràfic petit de les estimacions comprovació a comprovació: la "
            "línia discontínua és el valor, l'escala va de 2 unitats per sota a 2 per sobre (els "
            "errors més grans queden a la vora), i el "
            "punt ple és la comprovació acceptada.</p>\n";
    int number = 0, plotNumber = 0;
    for (const PupilSessions& p : sessionsByPupil(classLog)) {
        page += pupilDetail(p, ++number, plotNumber);
    }
    return page + "</section>\n";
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
    const bool detailed = figures.pupils <= static_cast<int>(detailedPupils);
    const std::vector<std::string>& files = classLog.logs;
    // Its own style sheet and nothing else: no script, whatever a log holds,
    // and nothing loaded from anywhere. First in the head, before all it covers.
    std::string page = "<!DOCTYPE html>\n<html lang=\"ca\">\n<head>\n<meta charset=\"utf-8\">\n"
                       "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
                       "style-src " +
                       policyHash(reportStyle()) +
                       "; base-uri 'none'; form-action 'none'\">\n"
                       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                       "<title>Informe de la classe \u00b7 ZELTORAQUIMBAVEST</title>\n<style>";
    page += reportStyle();
    page += "</style>\n</head>\n<body>\n<header>\n<h1>Informe de la classe</h1>\n"
            "<p class=\"lead\">ZELTORAQUIMBAVEST: estimació de la mitjana i la mediana.</p>\n"
            "<details class=\"nota\"><summary>Registres llegits: " +
            std::to_string(files.size()) + "</summary><p>";
    for (std::size_t i = 0; i < files.size() && i < namedLogs; ++i) {
        page += (i == 0 ? "" : ", ") + ("<code>" + htmlEscaped(files[i]) + "</code>");
    }
    if (files.size() > namedLogs) {
        page += " i " + std::to_string(files.size() - namedLogs) + " més";
    }
    page += files.empty() ? "cap.</p></details>\n" : ".</p></details>\n";
    page += "<nav aria-label=\"Contingut\"><ul><li><a href=\"#ajuda\">Qui necessita ajuda</a></li>"
            "<li><a href=\"#classe\">La classe per paràmetre</a></li>"
            "<li><a href=\"#progres\">D'una sessió a l'altra</a></li>"
            "<li><a href=\"#alumnes\">Alumnes</a></li>";
    if (!classLog.skipped.empty()) {
        page += "<li><a href=\"#descartades\">Línies no llegides</a></li>";
    }
    page += "</ul></nav>\n</header>\n<main>\n";
    page += helpSection(figures, detailed);
    page += classSection(classLog, figures);
    page += sessionsSection(figures);
    page += pupilsSection(classLog, figures, detailed);
    if (!classLog.skipped.empty()) {
        page += skippedSection(classLog);
    }
    return page + "</main>\n</body>\n</html>\n";
}

} // namespace zq
