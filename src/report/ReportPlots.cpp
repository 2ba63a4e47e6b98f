/*
 * Draws the plots of the report as SVG text: a histogram of errors, a line plot over the sessions,
 * and two small pictures, one of a distribution and one of the checks of an estimation. Each
 * function fixes its size, maps values to coordinates with y growing downwards, and writes the
 * same figures as a text description for readers who cannot see the plot. Elements are appended in
 * painting order, so what comes later covers what came before. sharedScale has to run before the
 * histograms, which take its result. Ids for title and description are derived from the id passed
 * in, which must be unique on the page.
 */
#include "report/ReportPlots.h"

#include "report/ReportText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace zq {
namespace {

// A coordinate for an attribute: one decimal, a point.
std::string at(double v) {
    // snprintf never writes past the array and would cut a longer text. It takes the decimal sign
    // from the C numeric locale, so the point holds only while that locale uses one.
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.1f", v);
    return text.data();
}

std::string attributes(double x, double y) {
    return "x=\"" + at(x) + "\" y=\"" + at(y) + "\"";
}

std::string line(double x1, double y1, double x2, double y2, const char* style) {
    return "<line x1=\"" + at(x1) + "\" y1=\"" + at(y1) + "\" x2=\"" + at(x2) + "\" y2=\"" +
           at(y2) + "\" class=\"" + style + "\"/>";
}

// content is put in as it stands, so it must already be fit for markup.
std::string text(double x, double y, const std::string& content, const char* style) {
    return "<text " + attributes(x, y) + " class=\"" + style + "\">" + content + "</text>";
}

// The opening of an image with its title and description (both already escaped).
std::string svgStart(double width, double height, const std::string& id, const std::string& title,
                     const std::string& description) {
    return "<svg role=\"img\" viewBox=\"0 0 " + at(width) + " " + at(height) + "\" width=\"" +
           at(width) + "\" height=\"" + at(height) + "\" aria-labelledby=\"" + id + "-t " + id +
           "-d\"><title id=\"" + id + "-t\">" + title + "</title><desc id=\"" + id + "-d\">" +
           description + "</desc>";
}

// A step for about `most` gridlines over 0..top: 1, 2, 5, 10... times unit.
double gridStep(double top, double unit, int most) {
    // k % 3 picks 2, 5 or 10 and k / 3 the power of ten. With top 37, unit 1 and most 6, the steps
    // tried are 1 (37 intervals), 2 (18.5), 5 (7.4) and 10 (3.7), so 10 is returned. unit must be
    // above zero, or the loop would not end for a positive top.
    double step = unit;
    for (int k = 0; top / step > most; ++k) {
        step = unit * std::array<double, 3>{2, 5, 10}[static_cast<std::size_t>(k % 3)] *
               std::pow(10.0, k / 3);
    }
    return step;
}

} // namespace

const char* targetColour(ReportTarget target) {
    return target == ReportTarget::Mean ? "#1a5fb4" : "#8f2a84";
}

// The result spans both histograms together with the starting values of HistogramScale, which stay
// as they are when both are empty. The skip is needed because max_element on an empty range gives
// nothing to dereference.
HistogramScale sharedScale(const ErrorHistogram& a, const ErrorHistogram& b) {
    HistogramScale scale;
    for (const ErrorHistogram* h : {&a, &b}) {
        if (h->counts.empty()) {
            continue;
        }
        scale.lowestBin = std::min(scale.lowestBin, h->lowestBin);
        // The last bin is counted from the first: five counts starting at bin -2 end at -2 + 5 - 1
        // = 2.
        scale.highestBin =
            std::max(scale.highestBin, h->lowestBin + static_cast<int>(h->counts.size()) - 1);
        scale.highestCount =
            std::max(scale.highestCount, *std::max_element(h->counts.begin(), h->counts.end()));
    }
    return scale;
}

std::string errorHistogramSvg(const ReportWords& words, const ErrorHistogram& histogram,
                              const HistogramScale& scale, ReportTarget target,
                              const std::string& id) {
    const double width = 440, height = 230, left = 46, right = 12, top = 18, bottom = 52;
    const double plotWidth = width - left - right, plotHeight = height - top - bottom;
    // Both end bins belong to the scale, hence the 1: from -2 to 2 there are five.
    const auto n = static_cast<std::size_t>(scale.highestBin - scale.lowestBin + 1);
    const double step = gridStep(scale.highestCount, 1, 6);
    // Rounds the top up to a whole step, so the highest gridline lies at or above the highest bar:
    // a count of 7 gives step 2 and top 8. The heights below are divided by it, so highestCount
    // must be above zero.
    const double scaleTop = std::ceil(scale.highestCount / step) * step;
    // Turns a slot of the shared scale into an index of this histogram, with 0 where it has no
    // bin. If the scale starts at -4 and the histogram at -2, slot 0 gives -2 and counts 0, and
    // slot 2 gives its first count.
    const auto countAt = [&](std::size_t i) {
        const int bin = scale.lowestBin + static_cast<int>(i) - histogram.lowestBin;
        return bin < 0 || bin >= static_cast<int>(histogram.counts.size())
                   ? 0
                   : histogram.counts[static_cast<std::size_t>(bin)];
    };
    // Bins lie half a unit apart: bin -3 is centred on -1.5.
    const auto centre = [&](std::size_t i) {
        return (scale.lowestBin + static_cast<int>(i)) * 0.5;
    };

    std::string counts;
    // The description lists only the bins of this histogram, not the empty ones that the shared
    // scale adds at its sides.
    for (std::size_t i = 0, first = 1; i < histogram.counts.size(); ++i, first = 0) {
        counts += (first ? "" : "; ") +
                  words.number((histogram.lowestBin + static_cast<int>(i)) * 0.5, 1, true) + ": " +
                  std::to_string(histogram.counts[i]);
    }
    const std::string description =
        words(TextId::report_plot_histogramDescription, {{"counts", counts}});
    std::string svg = svgStart(
        width, height, id,
        words(TextId::report_plot_histogramTitle, {{"target", words.target(target)}}), description);
    // The small margin keeps the line at scaleTop even if the running sum ends a hair above it. A
    // value of 0 lands at the bottom of the plot and scaleTop at its top.
    for (double v = 0; v <= scaleTop + 1e-9; v += step) {
        const double y = top + plotHeight * (1 - v / scaleTop);
        svg += line(left, y, left + plotWidth, y, "grid");
        svg += text(left - 6, y + 4, words.number(v, 0), "tick end");
    }
    // With 30 bins a slot is 382 / 30 = 12.7 units wide; 26 / 12.7 rounds up to 3, so one bin in
    // three is labelled.
    const double slot = plotWidth / static_cast<double>(n);
    // A label needs about 26 units of width, so that two never touch.
    const std::size_t labelEvery =
        std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil(26 / slot)));
    // The counts over the bars are shown for the whole plot or not at all: 23 bins leave slots of
    // 16.6 units and show them, 24 leave 15.9 and do not.
    const bool countsFit = slot >= 16;
    for (std::size_t i = 0; i < n; ++i) {
        const double x = left + slot * static_cast<double>(i);
        const int count = countAt(i);
        const double barHeight = plotHeight * count / scaleTop;
        // An empty bin draws neither bar nor number. Bars stand one unit in from the left of their
        // slot and two units narrower, but never under one unit wide, so they stay visible in a
        // crowded plot.
        if (count > 0) {
            svg += "<rect " + attributes(x + 1, top + plotHeight - barHeight) + " width=\"" +
                   at(std::max(slot - 2, 1.0)) + "\" height=\"" + at(barHeight) + "\" fill=\"" +
                   targetColour(target) + "\"/>";
            if (countsFit) {
                svg += text(x + slot / 2, top + plotHeight - barHeight - 4, std::to_string(count),
                            "count middle");
            }
        }
        // Labels are counted outwards from bin 0 and not from the left edge, so 0 is labelled
        // wherever the range starts: with one label in three, bins -3, 0 and 3 get theirs, at
        // -1.5, 0 and 1.5. The absolute value is taken before the cast, since a negative bin would
        // wrap to a huge number.
        const auto fromZero =
            static_cast<std::size_t>(std::abs(scale.lowestBin + static_cast<int>(i)));
        if (fromZero % labelEvery == 0) {
            svg += text(x + slot / 2, top + plotHeight + 16, words.number(centre(i), 1, true),
                        centre(i) == 0 ? "tick middle zero" : "tick middle");
        }
    }
    // The axes come after the bars, so that no bar covers them.
    svg += line(left, top + plotHeight, left + plotWidth, top + plotHeight, "axis");
    svg += line(left, top, left, top + plotHeight, "axis");
    svg += text(left + plotWidth / 2, height - 8, words(TextId::report_plot_histogramAxis),
                "label middle");
    // Written out because text() takes no transform: the origin is moved to the middle of the left
    // side and then turned, so the words run upwards around that point.
    svg += "<text class=\"label middle\" transform=\"translate(13 " + at(top + plotHeight / 2) +
           ") rotate(-90)\">" + words(TextId::report_plot_histogramCounts) + "</text>";
    return svg + "</svg>";
}

std::string sessionStepsSvg(const ReportWords& words, std::span<const SessionStepFigures> steps,
                            StepQuantity quantity, const std::string& id) {
    const double width = 440, height = 230, left = 46, right = 12, top = 30, bottom = 44;
    const double plotWidth = width - left - right, plotHeight = height - top - bottom;
    const bool distance = quantity == StepQuantity::FirstDistance;
    // Either quantity can be missing for a step, and each use below has to deal with that: as 0
    // for the scale, as words in the description, and as no mark in the plot.
    const auto valueOf = [&](const TargetFigures& t) {
        return distance ? t.meanFirstDistance : meanChecks(t);
    };
    // The least top of the scale. It keeps scaleTop above zero, and so the division in yOf sound,
    // even when no step has a value.
    double highest = distance ? 0.5 : 2;
    for (const SessionStepFigures& s : steps) {
        for (const TargetFigures& t : s.targets) {
            highest = std::max(highest, valueOf(t).value_or(0));
        }
    }
    const double step = gridStep(highest, distance ? 0.25 : 1, 6);
    // Rounds up to a whole step: a highest distance of 1.3 with step 0.25 is 5.2 steps, so the top
    // is 6 steps, 1.5. The small subtraction stops a highest value that is already a whole number
    // of steps from gaining one more through rounding.
    const double scaleTop = std::ceil(highest / step - 1e-9) * step;
    // At least one slot, so that an empty list of steps does not divide by zero.
    const std::size_t n = std::max<std::size_t>(steps.size(), 1);
    const double slot = plotWidth / static_cast<double>(n);
    const auto xOf = [&](std::size_t i) { return left + slot * (static_cast<double>(i) + 0.5); };
    const auto yOf = [&](double v) { return top + plotHeight * (1 - v / scaleTop); };

    const std::string what =
        words(distance ? TextId::report_plot_distance : TextId::report_plot_checks);
    std::string description = words(TextId::report_plot_stepsDescription, {{"what", what}}) + " ";
    for (const ReportTarget target : {ReportTarget::Mean, ReportTarget::Median}) {
        std::string values;
        for (const SessionStepFigures& s : steps) {
            const auto v = valueOf(s.targets[targetIndex(target)]);
            // A step without a value is named as such in the description, since the drawn line
            // passes over it without a sign.
            const std::string value =
                v ? words.number(*v, 2) : words(TextId::report_plot_noEstimation);
            values += (values.empty() ? "" : "; ") +
                      words(TextId::report_plot_stepValue,
                            {{"step", std::to_string(s.step)}, {"value", value}});
        }
        description += words(TextId::report_plot_stepsTarget,
                             {{"target", words.target(target)}, {"values", values}}) +
                       " ";
    }
    std::string svg = svgStart(
        width, height, id, words(TextId::report_plot_stepsTitle, {{"what", what}}), description);
    for (double v = 0; v <= scaleTop + 1e-9; v += step) {
        svg += line(left, yOf(v), left + plotWidth, yOf(v), "grid");
        svg += text(left - 6, yOf(v) + 4, words.number(v, 2, true), "tick end");
    }
    // As in the histogram, but with 24 units for a label: 40 steps have slots of 9.55 units, so
    // the first, the fourth, the seventh and so on are labelled.
    const std::size_t labelEvery =
        std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil(24 / slot)));
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (i % labelEvery == 0) {
            svg +=
                text(xOf(i), top + plotHeight + 16, std::to_string(steps[i].step), "tick middle");
        }
    }
    // The mean with round marks, the median with square ones: the lines part
    // without their colours too.
    for (const ReportTarget target : {ReportTarget::Mean, ReportTarget::Median}) {
        const char* colour = targetColour(target);
        std::string points;
        std::string marks;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const auto v = valueOf(steps[i].targets[targetIndex(target)]);
            // A missing value is left out of the points, so the line runs straight from the step
            // before to the step after.
            if (!v) {
                continue;
            }
            if (!points.empty()) {
                points += ' ';
            }
            points += at(xOf(i)) + "," + at(yOf(*v));
            marks += target == ReportTarget::Mean
                         ? "<circle cx=\"" + at(xOf(i)) + "\" cy=\"" + at(yOf(*v)) +
                               "\" r=\"3.5\" fill=\"" + colour + "\"/>"
                         : "<rect " + attributes(xOf(i) - 3.5, yOf(*v) - 3.5) +
                               " width=\"7\" height=\"7\" fill=\"" + colour + "\"/>";
        }
        // The marks follow the line so that they lie on top of it. They also make a single step
        // visible, as a line through one point shows nothing.
        if (!points.empty()) {
            svg += "<polyline points=\"" + points + "\" fill=\"none\" stroke=\"" + colour +
                   "\" stroke-width=\"2\"" +
                   (target == ReportTarget::Median ? " stroke-dasharray=\"6 3\"" : "") + "/>" +
                   marks;
        }
    }
    // The legend, above the plot.
    svg += "<circle cx=\"" + at(left + 8) + "\" cy=\"14\" r=\"3.5\" fill=\"" +
           targetColour(ReportTarget::Mean) + "\"/>" +
           text(left + 16, 18, words.target(ReportTarget::Mean), "label");
    // attributes() takes the corner of the square, so 3.5 is taken off each way: a side of 7 from
    // y 10.5 is centred on 14, level with the round mark.
    svg += "<rect " + attributes(left + 104.5, 10.5) + " width=\"7\" height=\"7\" fill=\"" +
           targetColour(ReportTarget::Median) + "\"/>" +
           text(left + 116, 18, words.target(ReportTarget::Median), "label");
    svg += line(left, top + plotHeight, left + plotWidth, top + plotHeight, "axis");
    svg += line(left, top, left, top + plotHeight, "axis");
    svg += text(left + plotWidth / 2, height - 8, words(TextId::report_plot_stepsAxis),
                "label middle");
    return svg + "</svg>";
}

std::string distributionSvg(const ReportWords& words, const std::array<double, 10>& frequencies,
                            const std::string& id) {
    // Ten bars of 6 units after a margin of 2 fill the width: the last starts at 56 and ends at
    // 61.
    const double width = 64, height = 24, bar = 6, most = 14;
    std::string values;
    for (std::size_t i = 0; i < frequencies.size(); ++i) {
        values += (i == 0 ? "" : ", ") + words.number(frequencies[i], 0);
    }
    const std::string description =
        words(TextId::report_plot_distributionDescription, {{"frequencies", values}});
    std::string svg = "<svg role=\"img\" class=\"distr\" viewBox=\"0 0 64 24\" width=\"64\" "
                      "height=\"24\" aria-labelledby=\"" +
                      id + "-t " + id + "-d\"><title id=\"" + id + "-t\">" +
                      words(TextId::report_plot_distribution) + "</title><desc id=\"" + id +
                      "-d\">" + description + "</desc>";
    for (std::size_t i = 0; i < frequencies.size(); ++i) {
        // A frequency of 14 takes the full 22 units and 7 takes 11. Higher ones are drawn like 14,
        // so the description, which keeps the numbers unclamped, is where they can be told apart;
        // zero and below draw no bar.
        const double h = (height - 2) * std::clamp(frequencies[i], 0.0, most) / most;
        if (h > 0) {
            svg += "<rect " + attributes(2 + bar * static_cast<double>(i), height - 1 - h) +
                   " width=\"5\" height=\"" + at(h) + "\" fill=\"#3d3d3d\"/>";
        }
    }
    svg += line(1, height - 0.5, width - 1, height - 0.5, "axis");
    return svg + "</svg>";
}

// The estimation must have at least one check. title is put in as it stands, so the caller has to
// escape it.
std::string estimationSvg(const ReportWords& words, const Estimation& estimation,
                          const std::string& id, const std::string& title) {
    const double width = 120, height = 30, left = 4, right = 4, top = 3, bottom = 3, reach = 2;
    const double plotWidth = width - left - right, plotHeight = height - top - bottom;
    const std::vector<LoggedCheck>& checks = estimation.checks;
    // The value of the first check stands as the reference for the whole picture.
    const double value = checks.front().value;
    // Draws the error, not the estimate, with the reference halfway up at y 15. An estimate 1 too
    // high lies at 3 + 24 * 1 / 4 = 9; one 3 too high is held at the reach of 2 and lies on the
    // upper edge, at 3.
    const auto yOf = [&](double estimate) {
        const double error = std::clamp(estimate - value, -reach, reach);
        return top + plotHeight * (reach - error) / (2 * reach);
    };
    const std::size_t n = checks.size();
    // Counting at least four slots keeps the spacing the same for one to four checks: a single
    // check sits at x 18, near the left, and not in the middle. From five on, the slots shrink to
    // fit.
    const double slot = plotWidth / static_cast<double>(std::max<std::size_t>(n, 4));
    const auto xOf = [&](std::size_t i) { return left + slot * (static_cast<double>(i) + 0.5); };

    // The description gives the estimates as logged, including those that the drawing holds at its
    // edge.
    std::string estimates;
    for (std::size_t i = 0; i < n; ++i) {
        estimates += (i == 0 ? "" : "; ") + words.number(checks[i].estimate, 2);
    }
    const std::string description = words(TextId::report_plot_estimationDescription,
                                          {{"estimates", estimates},
                                           {"target", words.target(estimation.target)},
                                           {"value", words.number(value, 2)}});
    std::string svg = "<svg role=\"img\" class=\"checks\" viewBox=\"0 0 " + at(width) + " " +
                      at(height) + "\" width=\"" + at(width) + "\" height=\"" + at(height) +
                      "\" aria-labelledby=\"" + id + "-t " + id + "-d\"><title id=\"" + id +
                      "-t\">" + title + "</title><desc id=\"" + id + "-d\">" + description +
                      "</desc>";
    // The reference line goes first, so that the estimates are painted over it.
    svg += line(left, yOf(value), left + plotWidth, yOf(value), "value");
    std::string points;
    for (std::size_t i = 0; i < n; ++i) {
        if (i != 0) {
            points += ' ';
        }
        points += at(xOf(i)) + "," + at(yOf(checks[i].estimate));
    }
    const char* colour = targetColour(estimation.target);
    svg += "<polyline points=\"" + points + "\" fill=\"none\" stroke=\"" + colour +
           "\" stroke-width=\"1.5\"/>";
    // The marks shrink once slots get narrower than 7.5 units: 20 checks have slots of 5.6 and a
    // radius of 2.24. A plain mark thus takes at most four fifths of its slot, before its outline.
    const double r = std::min(3.0, slot / 2.5);
    for (std::size_t i = 0; i < n; ++i) {
        // An accepted check is filled and slightly larger, the others are white inside, so the two
        // differ by more than colour.
        const bool accepted = checks[i].accepted;
        svg += "<circle cx=\"" + at(xOf(i)) + "\" cy=\"" + at(yOf(checks[i].estimate)) + "\" r=\"" +
               at(accepted ? r + 0.8 : r) + "\" fill=\"" + (accepted ? colour : "#ffffff") +
               "\" stroke=\"" + colour + "\" stroke-width=\"1.5\"/>";
    }
    return svg + "</svg>";
}

} // namespace zq
