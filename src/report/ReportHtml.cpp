/*
 * Builds the whole report page as one string. The figures are worked out once from the log and
 * handed to the section builders, each of which returns a closed HTML section; reportHtml joins
 * them in the order in which the contents list links to them. The number of pupils decides once
 * whether the detailed part is written, and the same flag turns on the links from the help table,
 * so the two have to agree. Section ids, table columns and pupil numbers are each written in more
 * than one place and must be changed together.
 */
#include "report/ReportHtml.h"

#include "report/AcceptedBand.h"
#include "report/ClassFigures.h"
#include "report/HtmlParts.h"
#include "report/PolicyHash.h"
#include "report/PupilDetail.h"
#include "report/ReportPlots.h"
#include "report/ReportStyle.h"
#include "report/ReportText.h"
#include "report/ReportWords.h"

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

// The order of the target columns. Headings and cells both come from loops over this array, so
// they stay matched whatever the order is.
constexpr std::array<ReportTarget, 2> bothTargets = {ReportTarget::Mean, ReportTarget::Median};

// The logs named at the top of the page; a school's thousands are counted instead.
constexpr std::size_t namedLogs = 20;

// The limits are put in from the constants, so the sentence follows when helpMinimum or
// helpDistance changes.
std::string helpRule(const ReportWords& words) {
    return words(TextId::report_help_rule, {{"minimum", std::to_string(helpMinimum)},
                                            {"distance", words.number(helpDistance, 1)}});
}

// The mean first distance with its count, and a bar on the scale shared by the
// whole column pair, so that rows and targets compare by eye.
std::string distanceCell(const ReportWords& words, const TargetFigures& t, double scaleTop) {
    // Without a mean there is no length to draw, so the cell gets a dash and neither a count nor a
    // bar.
    if (!t.meanFirstDistance) {
        return cell("\u2014");
    }
    // scaleTop must be above zero; helpSection starts it at 1.5. The share becomes a whole number
    // of the 100 units of the viewBox, rounded by adding a half: a distance of 0.5 on a top of 1.5
    // gives 33.3 + 0.5, cut to 33.
    const double share = std::min(*t.meanFirstDistance / scaleTop, 1.0);
    return "<td class=\"num dist\">" + words.number(*t.meanFirstDistance, 2) +
           " <span class=\"n\">(" + std::to_string(t.estimations) +
           // A drawn bar: the report's policy allows no style attribute.
           ")</span><svg class=\"barra\" viewBox=\"0 0 100 1\" preserveAspectRatio=\"none\" "
           "aria-hidden=\"true\"><rect width=\"" +
           std::to_string(static_cast<int>(share * 100 + 0.5)) + "\" height=\"1\"/></svg></td>";
}

// linked may be true only when pupilsSection writes the details on the same page, since the names
// then point to the "alumne-N" ids there.
std::string helpSection(const ReportWords& words, const ClassFigures& f, bool linked) {
    std::string page = "<section id=\"ajuda\" aria-labelledby=\"ajuda-t\">\n"
                       "<h2 id=\"ajuda-t\">" +
                       words(TextId::report_help_title) + "</h2>\n<p class=\"regla\">" +
                       helpRule(words) + " " + words(TextId::report_help_order) + "</p>\n";
    // The top only grows from 1.5, so a class with small distances does not get full bars: with a
    // largest mean of 0.9 the top stays 1.5 and that bar is 60 wide, while a largest mean of 2.4
    // becomes the top itself.
    double scaleTop = 1.5;
    for (const PupilFigures& p : f.byPupil) {
        for (const TargetFigures& t : p.targets) {
            scaleTop = std::max(scaleTop, t.meanFirstDistance.value_or(0));
        }
    }
    const std::string caption = words(TextId::report_help_caption);
    std::string table = "<table class=\"ajuda\"><caption>" + caption + "</caption><thead><tr>" +
                        columnHeader(words(TextId::report_help_pupil), false) +
                        columnHeader(words(TextId::report_help_help), false) +
                        columnHeader(words(TextId::report_help_sessions)) +
                        columnHeader(words(TextId::report_help_estimations)) +
                        columnHeader(words(TextId::report_help_checks)) +
                        columnHeader(words(TextId::report_help_firstAccepted)) +
                        columnHeader(words(TextId::report_help_abandoned)) +
                        columnHeader(words(TextId::report_help_unfinished));
    for (const ReportTarget target : bothTargets) {
        table +=
            columnHeader(words(TextId::report_help_distance, {{"target", words.target(target)}}));
    }
    table += "</tr></thead><tbody>";
    // The rows below come in order of need, but the ids in the detailed part are numbered in the
    // order of the pupils, so each number is fixed here from the position in f.byPupil. The keys
    // are addresses: byNeed has to hand back pointers to these same elements, and sessionsByPupil
    // has to list the pupils in this same order, or a link would lead to another pupil.
    std::map<const PupilFigures*, int> numbers;
    for (std::size_t i = 0; i < f.byPupil.size(); ++i) {
        numbers[&f.byPupil[i]] = static_cast<int>(i) + 1;
    }
    for (const PupilFigures* p : byNeed(f)) {
        // The counts add up both targets, while the distances keep one column per target further
        // down.
        int estimations = 0, checks = 0, first = 0, abandoned = 0, unfinished = 0;
        for (const TargetFigures& t : p->targets) {
            estimations += t.estimations;
            checks += t.checks;
            first += t.acceptedAtFirstCheck;
            abandoned += t.abandoned;
            unfinished += t.unfinished;
        }
        const std::string name = htmlEscaped(p->pupil);
        // The need for help shows both as the class of the row and as a word in the second cell,
        // so it can be read without the style. The cells here must follow the order of the
        // headings above.
        table +=
            std::string("<tr") + (p->needsHelp ? " class=\"cal\"" : "") + ">" +
            rowHeader(linked ? "<a href=\"#alumne-" + std::to_string(numbers[p]) + "\">" + name +
                                   "</a>"
                             : name) +
            cell(words(p->needsHelp ? TextId::report_help_yes : TextId::report_help_no), false) +
            cell(std::to_string(p->sessions)) + cell(std::to_string(estimations)) +
            cell(std::to_string(checks)) + cell(std::to_string(first)) +
            cell(std::to_string(abandoned)) + cell(std::to_string(unfinished));
        for (const ReportTarget target : bothTargets) {
            table += distanceCell(words, p->targets[targetIndex(target)], scaleTop);
        }
        table += "</tr>";
    }
    table += "</tbody></table>";
    page += scrollingTable(caption, table);
    // The note states the top that the bars were drawn with, so it has to use the final scaleTop
    // and not the starting 1.5.
    page += "<p class=\"nota\">" +
            words(TextId::report_help_note, {{"top", words.number(scaleTop, 2, true)}}) + "</p>\n";
    return page + "</section>\n";
}

// The narrowest and the widest band the program accepted in the class's
// cases, by target: acceptance at the first check means little where the band
// is one arrow position.
std::string bandsRow(const ReportWords& words, const ClassLog& classLog) {
    std::string row = "<tr>" + rowHeader(words(TextId::report_class_bands));
    // Remembers the width for each distribution, so that acceptedBand runs once for a case that
    // many pupils met. The map lives across both passes of the target loop, which is why the
    // target is part of the key: the same frequencies can have another band for the other target.
    std::map<std::pair<std::array<double, 10>, int>, int> known;
    for (const ReportTarget target : bothTargets) {
        // One width goes in for each estimation, not for each different case, so a case estimated
        // thirty times weighs thirty times in the middle value.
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
        // front(), back() and the middle index below need at least one width; a target nobody
        // estimated gets a dash, and the other column is still written.
        if (widths.empty()) {
            row += cell("\u2014");
            continue;
        }
        std::sort(widths.begin(), widths.end());
        const int low = widths.front(), high = widths.back();
        // With an even number of widths this is the upper of the two middle ones: 1, 3, 5, 9 gives
        // index 2, so 5. It relies on the sort just above.
        const int middle = widths[widths.size() / 2];
        // When every width is the same, the single number is shown in place of a range.
        row += cell(low == high ? std::to_string(low)
                                : words(TextId::report_class_bandRange,
                                        {{"low", std::to_string(low)},
                                         {"high", std::to_string(high)},
                                         {"middle", std::to_string(middle)}}));
    }
    return row + "</tr>";
}

// Needs the log as well as the figures, because the bands and the histograms are worked out from
// the single estimations and not from the totals.
std::string classSection(const ReportWords& words, const ClassLog& classLog,
                         const ClassFigures& f) {
    std::string page = "<section id=\"classe\" aria-labelledby=\"classe-t\">\n"
                       "<h2 id=\"classe-t\">" +
                       words(TextId::report_class_title) + "</h2>\n";
    page += "<table class=\"xifres\"><caption>" + words(TextId::report_class_figures) +
            "</caption><tbody>";
    const std::pair<TextId, int> counts[] = {{TextId::report_class_pupils, f.pupils},
                                             {TextId::report_class_sessions, f.sessions},
                                             {TextId::report_class_cases, f.cases},
                                             {TextId::report_class_estimations, f.estimations}};
    for (const auto& [label, count] : counts) {
        page += "<tr>" + rowHeader(words(label)) + cell(std::to_string(count)) + "</tr>";
    }
    page += "</tbody></table>\n";

    const std::string results = words(TextId::report_class_results);
    std::string table = "<table class=\"objectius\"><caption>" + results + "</caption><thead><tr>" +
                        columnHeader(words(TextId::report_class_indicator), false);
    for (const ReportTarget target : bothTargets) {
        table += columnHeader(words.target(target));
    }
    table += "</tr></thead><tbody>";
    // Appends one row to table at once, so the rows appear in the order of the calls. content
    // receives the figures of one target and returns the text of its cell.
    const auto row = [&](TextId label, auto content) {
        table += "<tr>" + rowHeader(words(label));
        for (const ReportTarget target : bothTargets) {
            table += cell(content(f.targets[targetIndex(target)]));
        }
        table += "</tr>";
    };
    row(TextId::report_class_estimations,
        [](const TargetFigures& t) { return std::to_string(t.estimations); });
    row(TextId::report_class_meanDistance,
        [&](const TargetFigures& t) { return orDash(words, t.meanFirstDistance, 2); });
    row(TextId::report_class_meanChecks,
        [&](const TargetFigures& t) { return orDash(words, meanChecks(t), 2); });
    row(TextId::report_class_medianChecks, [&](const TargetFigures& t) {
        return orDash(words, t.medianChecksUntilAccepted, 1, true);
    });
    // A share of zero estimations has no meaning, so the dash is chosen before words.percent is
    // asked to divide by the whole.
    row(TextId::report_class_firstAccepted, [&](const TargetFigures& t) {
        return t.estimations == 0
                   ? std::string("\u2014")
                   : words(TextId::report_class_share,
                           {{"percent", words.percent(t.acceptedAtFirstCheck, t.estimations)},
                            {"part", std::to_string(t.acceptedAtFirstCheck)},
                            {"whole", std::to_string(t.estimations)}});
    });
    // bandsRow builds its own row because its values come from the log; it is added between the
    // calls to row, and its place here is its place in the table.
    table += bandsRow(words, classLog);
    row(TextId::report_class_abandoned,
        [](const TargetFigures& t) { return std::to_string(t.abandoned); });
    row(TextId::report_class_unfinished,
        [](const TargetFigures& t) { return std::to_string(t.unfinished); });
    table += "</tbody></table>";
    page += scrollingTable(results, table);
    page += "<p class=\"nota\">" + words(TextId::report_class_note) + "</p>\n";

    // Both histograms are made before either is drawn, because the shared scale needs the range
    // and the highest count of the two. On one scale, bars of equal height mean equal counts in
    // both plots.
    const ErrorHistogram mean = firstErrorHistogram(classLog, ReportTarget::Mean);
    const ErrorHistogram median = firstErrorHistogram(classLog, ReportTarget::Median);
    const HistogramScale scale = sharedScale(mean, median);
    page += "<div class=\"figures\">\n";
    for (const ReportTarget target : bothTargets) {
        const std::string name = words.target(target);
        const ErrorHistogram& histogram = target == ReportTarget::Mean ? mean : median;
        // A target without estimations gets a sentence in place of its plot. sharedScale passes
        // over an empty histogram, so the plot of the other target keeps its scale.
        if (histogram.counts.empty()) {
            page += "<p>" + words(TextId::report_class_noEstimation, {{"target", name}}) + "</p>\n";
            continue;
        }
        // The key of the target makes the id differ between the two plots; the ids of the title
        // and the description inside the SVG are built from it.
        page +=
            "<figure>" +
            errorHistogramSvg(words, histogram, scale, target, "hist-" + html::targetKey(target)) +
            "<figcaption>" + words(TextId::report_class_histogramCaption, {{"target", name}}) +
            "</figcaption></figure>\n";
    }
    return page + "</div>\n</section>\n";
}

std::string sessionsSection(const ReportWords& words, const ClassFigures& f) {
    std::string page = "<section id=\"progres\" aria-labelledby=\"progres-t\">\n"
                       "<h2 id=\"progres-t\">" +
                       words(TextId::report_sessions_title) + "</h2>\n<p class=\"nota\">" +
                       words(TextId::report_sessions_note) + "</p>\n";
    // This early return closes the section itself. The heading is written even with no sessions to
    // show, so the contents link to "progres" still has somewhere to go.
    if (f.bySessionStep.empty()) {
        return page + "<p>" + words(TextId::report_sessions_none) + "</p>\n</section>\n";
    }
    // Both plots draw the same steps, each with its own quantity, and their ids must differ
    // because each SVG derives two more ids from the one it is given.
    page += "<div class=\"figures\">\n<figure>" +
            sessionStepsSvg(words, f.bySessionStep, StepQuantity::FirstDistance, "ses-dist") +
            "<figcaption>" + words(TextId::report_sessions_distanceCaption) +
            "</figcaption></figure>\n<figure>" +
            sessionStepsSvg(words, f.bySessionStep, StepQuantity::Checks, "ses-compr") +
            "<figcaption>" + words(TextId::report_sessions_checksCaption) +
            "</figcaption></figure>\n</div>\n";
    const std::string caption = words(TextId::report_sessions_caption);
    std::string table = "<table class=\"progres\"><caption>" + caption + "</caption><thead><tr>" +
                        columnHeader(words(TextId::report_sessions_session)) +
                        columnHeader(words(TextId::report_sessions_pupils));
    // Each target adds three headings side by side: estimations, distance, checks. The loop over
    // the steps writes its cells in that same order, so a column added here needs its cell there.
    for (const ReportTarget target : bothTargets) {
        const std::string name = words.target(target);
        table += columnHeader(words(TextId::report_sessions_estimations, {{"target", name}})) +
                 columnHeader(words(TextId::report_sessions_distance, {{"target", name}})) +
                 columnHeader(words(TextId::report_sessions_checks, {{"target", name}}));
    }
    table += "</tr></thead><tbody>";
    for (const SessionStepFigures& s : f.bySessionStep) {
        table += "<tr>" + rowHeader(words.ordinal(s.step)) + cell(std::to_string(s.pupils));
        for (const ReportTarget target : bothTargets) {
            const TargetFigures& t = s.targets[targetIndex(target)];
            // The number of estimations is written even when it is 0, while the two means can lack
            // a value and go through orDash.
            table += cell(std::to_string(t.estimations)) +
                     cell(orDash(words, t.meanFirstDistance, 2)) +
                     cell(orDash(words, meanChecks(t), 2));
        }
        table += "</tr>";
    }
    page += scrollingTable(caption, table + "</tbody></table>");
    return page + "</section>\n";
}

std::string pupilsSection(const ReportWords& words, const ClassLog& classLog, const ClassFigures& f,
                          bool detailed) {
    std::string page = "<section id=\"alumnes\" aria-labelledby=\"alumnes-t\">\n"
                       "<h2 id=\"alumnes-t\">" +
                       words(TextId::report_pupils_title) + "</h2>\n";
    // A class over the limit still gets the section and its heading, so the contents link to
    // "alumnes" works; the text gives both the number of pupils and the limit.
    if (!detailed) {
        return page + "<p>" +
               words(TextId::report_pupils_tooMany, {{"pupils", std::to_string(f.pupils)},
                                                     {"most", std::to_string(detailedPupils)}}) +
               "</p>\n</section>\n";
    }
    page += "<p class=\"nota\">" + words(TextId::report_pupils_note) + "</p>\n";
    // Both counters live outside the loop. The pupils are numbered from 1, as in the links of the
    // help table, and plotNumber is passed by reference so that it runs on from one pupil to the
    // next; starting it again for each pupil would repeat ids.
    int number = 0, plotNumber = 0;
    for (const PupilSessions& p : sessionsByPupil(classLog)) {
        page += pupilDetail(words, p, ++number, plotNumber);
    }
    return page + "</section>\n";
}

std::string skippedReason(const ReportWords& words, const SkippedLine& s) {
    // The detail can repeat text from the log, so it is escaped once here, before any of the cases
    // puts it into a sentence.
    const std::string detail = htmlEscaped(s.detail);
    switch (s.reason) {
    case SkippedLine::Reason::NotJson:
        return words(TextId::report_skipped_notJson);
    case SkippedLine::Reason::CutOff:
        return words(TextId::report_skipped_cutOff);
    case SkippedLine::Reason::NotAnEvent:
        return words(TextId::report_skipped_notAnEvent);
    case SkippedLine::Reason::UnknownEvent:
        return words(TextId::report_skipped_unknownEvent, {{"event", detail}});
    // A comma in the detail means several fields and picks the plural sentence: "a" takes the
    // singular, "a,b" the plural. The search runs on the text as logged, while the sentence gets
    // the escaped one.
    case SkippedLine::Reason::MissingField:
        return words(s.detail.find(',') == std::string::npos ? TextId::report_skipped_missingField
                                                             : TextId::report_skipped_missingFields,
                     {{"fields", detail}});
    case SkippedLine::Reason::BadField:
        return words(TextId::report_skipped_badField, {{"fields", detail}});
    case SkippedLine::Reason::NoCase:
        return words(TextId::report_skipped_noCase);
    case SkippedLine::Reason::TooLong:
        return words(TextId::report_skipped_tooLong);
    }
    // Reached only by a value outside the cases above. Without a default branch, a compiler can
    // warn when a new reason has no sentence.
    return "";
}

std::string skippedSection(const ReportWords& words, const ClassLog& classLog) {
    std::string html = "<section id=\"descartades\" aria-labelledby=\"descartades-t\">\n"
                       "<h2 id=\"descartades-t\">" +
                       words(TextId::report_skipped_title) + "</h2>\n<p>" +
                       words(TextId::report_skipped_intro) + "</p>\n<ul>";
    for (const SkippedLine& s : classLog.skipped) {
        // The value for the file carries markup of its own, so the name is escaped inside the code
        // element and not after it.
        html += "<li>" +
                words(TextId::report_skipped_line,
                      {{"file", "<code>" + htmlEscaped(s.file) + "</code>"},
                       {"line", std::to_string(s.line)},
                       {"reason", skippedReason(words, s)}}) +
                "</li>";
    }
    // skippedLines is the full count and skipped only the lines that were kept: 250 counted with
    // 200 listed adds an item for 50 more. A log cut down by onlyPupil has both equal and gets no
    // such item.
    const long more = classLog.skippedLines - static_cast<long>(classLog.skipped.size());
    if (more > 0) {
        html += "<li>" + words.count(TextId::report_skipped_more, more) + "</li>";
    }
    return html + "</ul>\n</section>\n";
}

} // namespace

std::string reportHtml(const ClassLog& classLog, Language language) {
    const ReportWords words(language);
    const ClassFigures figures = classFigures(classLog);
    // The limit itself still counts as detailed: 60 pupils get every estimation, 61 do not.
    // helpSection and pupilsSection must both be given this value, or the names would link to
    // missing ids.
    const bool detailed = figures.pupils <= static_cast<int>(detailedPupils);
    const std::vector<std::string>& files = classLog.logs;
    // Its own style sheet and nothing else: no script, whatever a log holds,
    // and nothing loaded from anywhere. First in the head, before all it covers.
    std::string page = "<!DOCTYPE html>\n<html lang=\"" + std::string(languageCode(language)) +
                       "\">\n<head>\n<meta charset=\"utf-8\">\n"
                       "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
                       "style-src " +
                       policyHash(reportStyle()) +
                       "; base-uri 'none'; form-action 'none'\">\n"
                       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                       "<title>" +
                       words(TextId::report_page_title) +
                       " \u00b7 ZELTORAQUIMBAVEST</title>\n<style>";
    // The policy in the head carries the hash of this exact text, and a browser applies the style
    // only if the content of the element matches it. Nothing may be added between the style tags,
    // not even a line break, without hashing it too.
    page += reportStyle();
    page += "</style>\n</head>\n<body>\n<header>\n<h1>" + words(TextId::report_page_title) +
            "</h1>\n<p class=\"lead\">" + words(TextId::report_page_lead) +
            "</p>\n<details class=\"nota\"><summary>" +
            words(TextId::report_page_logsRead, {{"n", std::to_string(files.size())}}) +
            "</summary><p>";
    // Names at most the first namedLogs files, each escaped. With 25 logs, 20 are named and the
    // sentence after the loop counts the other 5.
    for (std::size_t i = 0; i < files.size() && i < namedLogs; ++i) {
        page += (i == 0 ? "" : ", ") + ("<code>" + htmlEscaped(files[i]) + "</code>");
    }
    if (files.size() > namedLogs) {
        page +=
            words(TextId::report_page_moreLogs, {{"n", std::to_string(files.size() - namedLogs)}});
    }
    // The full stop is shared by the three endings: a plain list, a list with a count of further
    // logs, and the sentence for no logs.
    page += (files.empty() ? words(TextId::report_page_noLogs) : "") + ".</p></details>\n";
    // The id is written without a check, so it must match the id that the section builder gives
    // its section element.
    const auto link = [&](const char* id, TextId title) {
        return std::string("<li><a href=\"#") + id + "\">" + words(title) + "</a></li>";
    };
    page += "<nav aria-label=\"" + words(TextId::report_page_contents) + "\"><ul>" +
            link("ajuda", TextId::report_help_title) + link("classe", TextId::report_class_title) +
            link("progres", TextId::report_sessions_title) +
            link("alumnes", TextId::report_pupils_title);
    // The link and the section of skipped lines hang on the same condition, tested here and again
    // after the other sections; changing only one would leave a dead link or a section missing
    // from the contents.
    if (!classLog.skipped.empty()) {
        page += link("descartades", TextId::report_skipped_title);
    }
    page += "</ul></nav>\n</header>\n<main>\n";
    page += helpSection(words, figures, detailed);
    page += classSection(words, classLog, figures);
    page += sessionsSection(words, figures);
    page += pupilsSection(words, classLog, figures, detailed);
    if (!classLog.skipped.empty()) {
        page += skippedSection(words, classLog);
    }
    return page + "</main>\n</body>\n</html>\n";
}

} // namespace zq
