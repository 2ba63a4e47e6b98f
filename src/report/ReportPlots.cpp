/*
 * Draws three kinds of plot as SVG text: a histogram of first errors, a bar for each pupil's
 * distance and the course of one estimation. Each function fixes its margins, derives a scale that
 * cannot be zero, writes the data out as a description for screen readers and then appends the
 * shapes. SVG paints in document order, so the order of the appends decides what covers what. Data
 * colours are set here, while fonts and line styles come from the page through class names.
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
    // printf takes its decimal sign from the C locale, so the point depends on LC_NUMERIC being
    // "C", as at program start. A comma would break the attributes and the list of points.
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

// The content is not escaped here. y is the baseline, which is why callers add 4 to centre a label
// on a line.
std::string text(double x, double y, const std::string& content, const char* style) {
    return "<text " + attributes(x, y) + " class=\"" + style + "\">" + content + "</text>";
}

// The opening of an image with its title and description (both already escaped).
std::string svgStart(double width, double height, const std::string& id, const std::string& title,
                     const std::string& description) {
    // The id must be unique on the page: the title and description derive their ids from it, and
    // aria-labelledby refers to them. The viewBox keeps the plot's coordinates valid when the
    // style sheet shrinks the image.
    return "<svg role=\"img\" viewBox=\"0 0 " + at(width) + " " + at(height) + "\" width=\"" +
           at(width) + "\" height=\"" + at(height) + "\" aria-labelledby=\"" + id + "-t " + id +
           "-d\"><title id=\"" + id + "-t\">" + title + "</title><desc id=\"" + id + "-d\">" +
           description + "</desc>";
}

// A step for about `most` gridlines over 0..top: 1, 2, 5, 10... times unit.
double gridStep(double top, double unit, int most) {
    // Coarsens the step until no more than most steps fit in top. With top 23, unit 1 and most 6,
    // steps of 1 and 2 give 23 and 11.5, still too many; a step of 5 gives 4.6 and is returned. k
    // / 3 is a whole division and adds a factor of 10 after each round of three. unit must be
    // above zero, or the loop would not end.
    double step = unit;
    for (int k = 0; top / step > most; ++k) {
        step = unit * std::array<double, 3>{2, 5, 10}[static_cast<std::size_t>(k % 3)] *
               std::pow(10.0, k / 3);
    }
    return step;
}

// A name cut to fit beside a bar; the whole name is in the description.
std::string shortName(const std::string& name, std::size_t most) {
    std::size_t characters = 0;
    // In UTF-8 the bytes 10xxxxxx continue a character, so only the others are counted. The cut
    // falls where the first surplus character starts, never inside one: with most 18, a name of 18
    // characters stays whole and one of 19 keeps 18 plus the ellipsis.
    for (std::size_t i = 0; i < name.size(); ++i) {
        if ((static_cast<unsigned char>(name[i]) & 0xC0u) != 0x80u && ++characters > most) {
            return name.substr(0, i) + "\u2026";
        }
    }
    return name;
}

} // namespace

const char* targetColour(ReportTarget target) {
    return target == ReportTarget::Mean ? "#1a5fb4" : "#8f2a84";
}

const char* targetName(ReportTarget target) {
    return target == ReportTarget::Mean ? "MITJANA" : "MEDIANA";
}

std::string errorHistogramSvg(const ErrorHistogram& histogram, ReportTarget target,
                              const std::string& id) {
    const double width = 440, height = 230, left = 46, right = 12, top = 18, bottom = 52;
    const double plotWidth = width - left - right, plotHeight = height - top - bottom;
    const std::size_t n = histogram.counts.size();
    const int highest =
        n == 0 ? 0 : *std::max_element(histogram.counts.begin(), histogram.counts.end());
    // Taking the highest count as at least 1 keeps the scale from being 0, which is divided by
    // below. A highest count of 7 gives a step of 2 and a top of ceil(3.5) * 2 = 8.
    const double step = gridStep(std::max(highest, 1), 1, 6);
    const double scaleTop = std::ceil(std::max(highest, 1) / step) * step;

    // Bins are half a unit apart: a lowestBin of -3 puts the first bar at -1.5. Multiples of 0.5
    // are exact in a double, so comparing a centre with 0 works.
    const auto centre = [&](std::size_t i) {
        return (histogram.lowestBin + static_cast<int>(i)) * 0.5;
    };
    std::string description = "Nombre d'estimacions per error de la primera estimació: ";
    for (std::size_t i = 0; i < n; ++i) {
        description += (i == 0 ? "" : "; ") + catalanNumber(centre(i), 1, true) + ": " +
                       std::to_string(histogram.counts[i]);
    }
    description += ".";
    std::string svg = svgStart(
        width, height, id,
        std::string("Errors de la primera estimació de la ") + targetName(target), description);
    for (double v = 0; v <= scaleTop + 1e-9; v += step) {
        const double y = top + plotHeight * (1 - v / scaleTop);
        svg += line(left, y, left + plotWidth, y, "grid");
        svg += text(left - 6, y + 4, catalanNumber(v, 0), "tick end");
    }
    const double slot = n == 0 ? plotWidth : plotWidth / static_cast<double>(n);
    // n / 14 rounded up: 14 bins are all labelled, 15 get every second label. The bin at 0 is
    // labelled in either case.
    const std::size_t labelEvery = std::max<std::size_t>(1, (n + 13) / 14);
    for (std::size_t i = 0; i < n; ++i) {
        const double x = left + slot * static_cast<double>(i);
        const int count = histogram.counts[i];
        const double barHeight = plotHeight * count / scaleTop;
        if (count > 0) {
            svg += "<rect " + attributes(x + 1.5, top + plotHeight - barHeight) + " width=\"" +
                   at(slot - 3) + "\" height=\"" + at(barHeight) + "\" fill=\"" +
                   targetColour(target) + "\"/>";
            svg += text(x + slot / 2, top + plotHeight - barHeight - 4, std::to_string(count),
                        "count middle");
        }
        if (i % labelEvery == 0 || centre(i) == 0) {
            svg += text(x + slot / 2, top + plotHeight + 16, catalanNumber(centre(i), 1, true),
                        centre(i) == 0 ? "tick middle zero" : "tick middle");
        }
    }
    svg += line(left, top + plotHeight, left + plotWidth, top + plotHeight, "axis");
    svg += line(left, top, left, top + plotHeight, "axis");
    svg += text(left + plotWidth / 2, height - 8,
                "error de la primera estimació (estimació \u2212 valor)", "label middle");
    svg += "<text class=\"label middle\" transform=\"translate(13 " + at(top + plotHeight / 2) +
           ") rotate(-90)\">estimacions</text>";
    return svg + "</svg>";
}

std::string pupilDistanceSvg(std::span<const PupilBar> bars, ReportTarget target,
                             const std::string& id) {
    const double width = 440, left = 140, right = 46, top = 10, row = 26, bottom = 40;
    const double plotWidth = width - left - right;
    const double height = top + row * static_cast<double>(bars.size()) + bottom;
    // Starting from 0.5 keeps the scale above zero when there are no bars or when all the
    // distances are 0.
    double highest = 0.5;
    for (const PupilBar& bar : bars) {
        highest = std::max(highest, bar.value);
    }
    const double step = gridStep(highest, 0.5, 6);
    // The 1e-9 stops a rounding error from adding a whole step when highest is already a multiple.
    // A highest of 3.4 gives a step of 1 and a top of 4.
    const double scaleTop = std::ceil(highest / step - 1e-9) * step;

    std::string description = "Distància mitjana de la primera estimació al valor, per alumne: ";
    for (std::size_t i = 0; i < bars.size(); ++i) {
        description += (i == 0 ? "" : "; ") + htmlEscaped(bars[i].pupil) + ": " +
                       catalanNumber(bars[i].value, 2);
    }
    description += ".";
    std::string svg = svgStart(width, height, id,
                               std::string("Distància mitjana de la primera estimació de la ") +
                                   targetName(target) + ", per alumne",
                               description);
    const double axisY = top + row * static_cast<double>(bars.size());
    for (double v = 0; v <= scaleTop + 1e-9; v += step) {
        const double x = left + plotWidth * v / scaleTop;
        svg += line(x, top, x, axisY, "grid");
        svg += text(x, axisY + 16, catalanNumber(v, 1, true), "tick middle");
    }
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const double y = top + row * static_cast<double>(i);
        const double barWidth = plotWidth * bars[i].value / scaleTop;
        // Cut first and escaped after, so that an entity such as &amp; is neither split nor
        // counted as several characters.
        svg +=
            text(left - 8, y + row / 2 + 4, htmlEscaped(shortName(bars[i].pupil, 18)), "name end");
        svg += "<rect " + attributes(left, y + 5) + " width=\"" + at(barWidth) + "\" height=\"" +
               at(row - 10) + "\" fill=\"" + targetColour(target) + "\"/>";
        svg += text(left + barWidth + 5, y + row / 2 + 4, catalanNumber(bars[i].value, 2), "count");
    }
    svg += line(left, top, left, axisY, "axis");
    svg += line(left, axisY, left + plotWidth, axisY, "axis");
    svg +=
        text(left + plotWidth / 2, height - 6, "distància mitjana (unitats de X)", "label middle");
    return svg + "</svg>";
}

std::string estimationSvg(const Estimation& estimation, const std::string& id,
                          const std::string& title) {
    const double width = 210, height = 132, left = 40, right = 10, top = 12, bottom = 30;
    const double plotWidth = width - left - right, plotHeight = height - top - bottom;
    const std::vector<LoggedCheck>& checks = estimation.checks;
    // Needs at least one check. The first check's value stands for the whole estimation.
    const double value = checks.front().value;
    double low = value, high = value;
    for (const LoggedCheck& c : checks) {
        low = std::min(low, c.estimate);
        high = std::max(high, c.estimate);
    }
    // A minimum span of 0.5 avoids dividing by zero when the estimates equal the value, and keeps
    // tiny differences from looking large. Value 4 and estimate 4.1 give 3.8 to 4.3, then 3.74 to
    // 4.36 with the padding.
    if (high - low < 0.5) {
        const double middle = (high + low) / 2;
        low = middle - 0.25;
        high = middle + 0.25;
    }
    const double pad = (high - low) * 0.12;
    low -= pad;
    high += pad;
    const auto yOf = [&](double v) { return top + plotHeight * (high - v) / (high - low); };
    const std::size_t n = checks.size();
    // Each check sits in the middle of its own slot, so a single one falls at the centre of the
    // plot and not on the axis.
    const auto xOf = [&](std::size_t i) {
        return left + plotWidth * (static_cast<double>(i) + 0.5) / static_cast<double>(n);
    };

    std::string description = "Estimacions comprovació a comprovació: ";
    for (std::size_t i = 0; i < n; ++i) {
        description += (i == 0 ? "" : "; ") + catalanNumber(checks[i].estimate, 2);
    }
    description += ". Valor de la " + std::string(targetName(estimation.target)) + ": " +
                   catalanNumber(value, 2) + ".";
    std::string svg = svgStart(width, height, id, title, description);
    const double valueY = yOf(value);
    svg += line(left, valueY, left + plotWidth, valueY, "value");
    svg += text(left - 5, valueY + 4, catalanNumber(value, 2, true), "tick end zero");
    // The lowest and the highest estimate, where they do not crowd the value.
    const auto [lowest, highest] = std::minmax_element(
        checks.begin(), checks.end(),
        [](const LoggedCheck& a, const LoggedCheck& b) { return a.estimate < b.estimate; });
    for (const double edge : {lowest->estimate, highest->estimate}) {
        // Labels closer than 12 units would run into each other, the tick text being 11px. The
        // value's label has priority, and the highest estimate also gives way to the lowest.
        if (std::fabs(yOf(edge) - valueY) >= 12 &&
            (edge == lowest->estimate || std::fabs(yOf(edge) - yOf(lowest->estimate)) >= 12)) {
            svg += text(left - 5, yOf(edge) + 4, catalanNumber(edge, 2, true), "tick end");
        }
    }
    std::string points;
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0) {
            points += ' ';
        }
        points += at(xOf(i));
        points += ',';
        points += at(yOf(checks[i].estimate));
    }
    // Drawn before the circles, so that their white filling covers the line. With one check the
    // line has no length and only the circle shows.
    svg += "<polyline points=\"" + points + "\" fill=\"none\" stroke=\"" +
           targetColour(estimation.target) + "\" stroke-width=\"2\"/>";
    // n / 10 rounded up: 12 checks are labelled 1, 3, 5, 7, 9 and 11, and the last, 12, is added
    // by the second test below.
    const std::size_t labelEvery = std::max<std::size_t>(1, (n + 9) / 10);
    for (std::size_t i = 0; i < n; ++i) {
        const bool accepted = checks[i].accepted;
        svg += "<circle cx=\"" + at(xOf(i)) + "\" cy=\"" + at(yOf(checks[i].estimate)) + "\" r=\"" +
               (accepted ? "5" : "3.5") + "\" fill=\"" +
               (accepted ? targetColour(estimation.target) : "#ffffff") + "\" stroke=\"" +
               targetColour(estimation.target) + "\" stroke-width=\"2\"/>";
        if (i % labelEvery == 0 || i + 1 == n) {
            svg += text(xOf(i), top + plotHeight + 14, std::to_string(i + 1), "tick middle");
        }
    }
    svg += line(left, top + plotHeight, left + plotWidth, top + plotHeight, "axis");
    svg += line(left, top, left, top + plotHeight, "axis");
    svg += text(left + plotWidth / 2, height - 3, "comprovació", "label middle small");
    return svg + "</svg>";
}

} // namespace zq
