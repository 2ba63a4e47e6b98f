/*
 * Builds one pupil's section of the report as HTML text: a list of the sessions, then a table with
 * one row for each estimation, or a sentence when there is none. Small helpers turn logged values
 * into words, and pupilDetail joins their results with the plots and the shared table pieces. It
 * goes through the sessions twice in the same order, so that a session has the same number in the
 * list and in the table. Text taken from a log is escaped before it joins the page.
 */
#include "report/PupilDetail.h"

#include "report/HtmlParts.h"
#include "report/ReportPlots.h"
#include "report/ReportText.h"
#include "report/ShownText.h"

#include <array>
#include <cstdio>

namespace zq {
namespace {

using html::cell;

// The months, with the word that joins them to the day where the language has one.
constexpr std::array<TextId, 12> months = {
    TextId::report_month_m1,  TextId::report_month_m2,  TextId::report_month_m3,
    TextId::report_month_m4,  TextId::report_month_m5,  TextId::report_month_m6,
    TextId::report_month_m7,  TextId::report_month_m8,  TextId::report_month_m9,
    TextId::report_month_m10, TextId::report_month_m11, TextId::report_month_m12};

// "2026-03-02T10:15:00+01:00" as "2 de març de 2026, 10:15"; other text as it is.
std::string shownDate(const ReportWords& words, const std::string& iso) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    char t = 0;
    // All six fields must be read, with a T between date and time, and month and day must be in
    // range before they are used. Whatever follows the minutes, such as ":00+01:00", is left
    // unread, so the hour shown is the one written in the log, not converted.
    if (std::sscanf(iso.c_str(), "%4d-%2d-%2d%c%2d:%2d", &year, &month, &day, &t, &hour, &minute) !=
            6 ||
        t != 'T' || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59) {
        return htmlEscaped(iso);
    }
    std::array<char, 32> clock{};
    // Two digits each, so that five past ten is 10:05 and not 10:5.
    std::snprintf(clock.data(), clock.size(), "%02d:%02d", hour, minute);
    // The month was checked to be 1 to 12, so the index is 0 to 11: March, 3, takes months[2].
    return words(TextId::report_date,
                 {{"day", std::to_string(day)},
                  {"month", words(months[static_cast<std::size_t>(month - 1)])},
                  {"year", std::to_string(year)},
                  {"time", clock.data()}});
}

std::string distributionText(const ReportWords& words, const LoggedCase& c) {
    // Worked out before the source is looked at, because two of the sources below use it. A name
    // is shown only together with its number; without a number the general wording stands, even if
    // the log gave a name.
    const std::string example =
        c.example && c.exampleName ? words(TextId::report_lessonExample,
                                           {{"number", std::to_string(*c.example)},
                                            {"name", htmlEscaped(shownText(*c.exampleName))}})
        : c.example
            ? words(TextId::report_pupil_exampleNumber, {{"number", std::to_string(*c.example)}})
            : words(TextId::report_pupil_example);
    if (c.source == "typed") {
        return words(TextId::report_pupil_typed);
    }
    if (c.source == "random") {
        return words(TextId::report_pupil_random);
    }
    if (c.source == "example") {
        return example;
    }
    if (c.source == "random-example") {
        return words(TextId::report_pupil_randomExample, {{"example", example}});
    }
    // The log reader lets through only the four sources above; another one, from a case made
    // elsewhere, is shown as its own text.
    return htmlEscaped(c.source);
}

// A distribution the pupil typed or the program drew is shown whole; a
// prepared example is known by its number.
bool showsFrequencies(const LoggedCase& c) {
    // A "random-example" is a prepared example too, so it is not shown whole.
    return c.source == "typed" || c.source == "random";
}

std::string frequenciesText(const ReportWords& words, const LoggedCase& c) {
    std::string text;
    for (const double f : c.frequencies) {
        // A separator of its own: GCC 12 takes "…" + a temporary for an
        // overlapping copy (-Wrestrict).
        if (!text.empty()) {
            text += ' ';
        }
        text += words.number(f, 0);
    }
    return text;
}

std::string parameterText(const ReportWords& words, const Estimation& e) {
    const std::string name = words.target(e.target);
    // Only the second pass is named as such; a first pass is just the parameter.
    return e.pass == 2 ? words(TextId::report_pupil_secondPass, {{"target", name}}) : name;
}

// Short in the table, so that a row stays one line on paper: the column says
// "comprovació"; whole in the plot's title.
std::string outcomeText(const ReportWords& words, const Estimation& e, bool whole) {
    // The number of checks is also the place of the accepted one, since the log reader begins a
    // new estimation after an acceptance: three checks mean accepted at the third.
    if (e.accepted()) {
        const std::string ordinal = words.ordinal(static_cast<int>(e.checks.size()));
        return words(whole ? TextId::report_pupil_acceptedAtCheck : TextId::report_pupil_acceptedAt,
                     {{"ordinal", ordinal}});
    }
    // Unfinished is what remains: neither accepted nor given up, as when the log ends or another
    // case begins.
    return words(e.abandoned ? TextId::report_pupil_abandoned : TextId::report_pupil_unfinished);
}

// From the case's start, when the log gives both times.
std::optional<double> since(const LoggedCase& c, const std::optional<double>& t) {
    if (!c.t || !t) {
        return std::nullopt;
    }
    // Subtracting doubles can leave a tail, as 0.3 - 0.1 gives 0.19999999999999998; the rounding
    // takes it off before the number is written.
    return roundedToMicros(*t - *c.t);
}

} // namespace

std::string bandText(const ReportWords& words, const AcceptedBand& band) {
    // With no accepted position the band's ends say nothing, so they are not read.
    if (band.positions == 0) {
        return "\u2014";
    }
    // A single position is one number; a range would repeat it on both sides of the dash.
    if (band.positions == 1) {
        return words.number(band.lowest, 2);
    }
    return words.number(band.lowest, 2) + "\u2013" + words.number(band.highest, 2);
}

std::string bandText(const AcceptedBand& band) {
    return bandText(ReportWords(Language::ca), band);
}

// The number makes the section's ids, so it must differ for each pupil on a page. plotNumber
// belongs to the caller and is raised before each plot, so that passing the same variable for the
// next pupil keeps plot ids unique across the page.
std::string pupilDetail(const ReportWords& words, const PupilSessions& pupil, int number,
                        int& plotNumber) {
    // Escaped once here for the heading, the plot titles and the caption, which use it as it is.
    const std::string name = htmlEscaped(pupil.pupil);
    const std::string id = "alumne-" + std::to_string(number);
    std::string page = "<section id=\"" + id + "\" class=\"alumne\" aria-labelledby=\"" + id +
                       "-t\">\n<h3 id=\"" + id + "-t\">" + name + "</h3>\n<ul class=\"sessions\">";
    int sessionNumber = 0;
    for (const Session* s : pupil.sessions) {
        ++sessionNumber;
        // Two numbers are given: the session's place among this pupil's, and its place in its own
        // file. The second session listed can be session 1 of another log.
        page += "<li>" +
                words(s->timed ? TextId::report_pupil_session : TextId::report_pupil_sessionUntimed,
                      {{"number", std::to_string(sessionNumber)},
                       {"date", s->startTime.empty() ? words(TextId::report_pupil_noDate)
                                                     : shownDate(words, s->startTime)},
                       {"file", "<code>" + htmlEscaped(s->file) + "</code>"},
                       {"session", std::to_string(s->number)},
                       {"cases", words.count(TextId::report_pupil_cases,
                                             static_cast<long>(s->cases.size()))}}) +
                "</li>";
    }
    page += "</ul>\n";

    std::string rows;
    // Counted again from the start, to match the numbers in the list above.
    sessionNumber = 0;
    for (const Session* s : pupil.sessions) {
        ++sessionNumber;
        int caseNumber = 0;
        for (const LoggedCase& c : s->cases) {
            // A case without estimations still takes a number though it gets no row, so the table
            // may go from case 1 to case 3.
            ++caseNumber;
            // The shared cells span as many rows as the case has estimations. A case with none
            // never enters the loop below, so a span of 0 is not written.
            const std::string span = std::to_string(c.estimations.size());
            bool first = true;
            for (const Estimation& e : c.estimations) {
                rows += "<tr>";
                if (first) {
                    // The case's cells stand once beside all its estimations.
                    std::string distribution = distributionText(words, c);
                    if (showsFrequencies(c)) {
                        // Both kinds of plot draw on one counter: from 0, a typed case with two
                        // estimations gives dis-1, est-2 and est-3.
                        distribution += " <span class=\"freq\">" +
                                        distributionSvg(words, c.frequencies,
                                                        "dis-" + std::to_string(++plotNumber)) +
                                        frequenciesText(words, c) + "</span>";
                    }
                    rows += "<td class=\"num\" rowspan=\"" + span + "\">" +
                            std::to_string(sessionNumber) + "</td><td class=\"num\" rowspan=\"" +
                            span + "\">" + std::to_string(caseNumber) +
                            "</td><td class=\"dis\" rowspan=\"" + span + "\">" + distribution +
                            "</td>";
                    // Later rows of the case leave out the three shared cells; repeating them
                    // would push the rest of the row three columns to the right.
                    first = false;
                }
                const std::string heading =
                    words(TextId::report_pupil_heading, {{"session", std::to_string(sessionNumber)},
                                                         {"case", std::to_string(caseNumber)},
                                                         {"parameter", parameterText(words, e)}});
                const AcceptedBand band = acceptedBand(c.frequencies, e.target);
                const std::string title = words(TextId::report_pupil_plotTitle,
                                                {{"pupil", name},
                                                 {"heading", heading},
                                                 {"outcome", outcomeText(words, e, true)}});
                // These twelve cells follow the order of the headers below, after the three shared
                // ones; a column added or moved must change in both places. An estimation needs at
                // least one check here, which the log reader ensures by adding one as it begins
                // each. Both times run from the case's start, not the estimation's, so a later
                // parameter's include the time spent on earlier ones. The time to acceptance is a
                // dash unless the estimation was accepted.
                rows += cell(words.target(e.target), false) + cell(std::to_string(e.pass)) +
                        cell(std::to_string(e.checks.size())) +
                        cell(words.number(e.checks.front().estimate, 2)) +
                        cell(words.number(e.checks.front().value, 2)) +
                        cell(words.number(roundedToMicros(e.firstError()), 2)) +
                        "<td class=\"res\">" + outcomeText(words, e, false) + "</td>" +
                        cell(bandText(words, band)) + cell(std::to_string(band.positions)) +
                        cell(html::seconds(words, since(c, e.checks.front().t))) +
                        cell(html::seconds(words, e.accepted() ? since(c, e.checks.back().t)
                                                               : std::nullopt)) +
                        "<td>" +
                        estimationSvg(words, e, "est-" + std::to_string(++plotNumber), title) +
                        "</td></tr>";
            }
        }
    }
    // Reached also by a pupil who has cases but made no check in them. The section is closed here,
    // as this return skips the one at the end.
    if (rows.empty()) {
        return page + "<p>" + words(TextId::report_pupil_none) + "</p>\n</section>\n";
    }
    using html::columnHeader;
    const std::string caption = words(TextId::report_pupil_caption, {{"pupil", name}});
    // The caption serves twice, as the scrolling region's label and as the table's own caption.
    // The headers marked false stand over text or a plot, the others over numbers, as with the
    // cells.
    page += html::scrollingTable(
        caption, "<table class=\"estimacions\"><caption>" + caption + "</caption><thead><tr>" +
                     columnHeader(words(TextId::report_pupil_column_session)) +
                     columnHeader(words(TextId::report_pupil_column_case)) +
                     columnHeader(words(TextId::report_pupil_column_distribution), false) +
                     columnHeader(words(TextId::report_pupil_column_parameter), false) +
                     columnHeader(words(TextId::report_pupil_column_pass)) +
                     columnHeader(words(TextId::report_pupil_column_checks)) +
                     columnHeader(words(TextId::report_pupil_column_firstEstimate)) +
                     columnHeader(words(TextId::report_pupil_column_value)) +
                     columnHeader(words(TextId::report_pupil_column_error)) +
                     columnHeader(words(TextId::report_pupil_column_result), false) +
                     columnHeader(words(TextId::report_pupil_column_band)) +
                     columnHeader(words(TextId::report_pupil_column_positions)) +
                     columnHeader(words(TextId::report_pupil_column_toFirstCheck)) +
                     columnHeader(words(TextId::report_pupil_column_toAccepted)) +
                     columnHeader(words(TextId::report_pupil_column_plot), false) +
                     "</tr></thead><tbody>" + rows + "</tbody></table>");
    return page + "</section>\n";
}

} // namespace zq
