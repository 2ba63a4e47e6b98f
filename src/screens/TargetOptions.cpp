#include "screens/TargetOptions.h"

#include "chart/ChartWords.h"
#include "chart/GraphicText.h"
#include "screens/MenuKeys.h"
#include "screens/TextTools.h"
#include "screens/ValueLabel.h"

#include <array>
#include <optional>
#include <string>

namespace zq {
namespace {

// The answer keys of the question whether to show the other parameter: the
// language's letters for yes and no, as capitals and as small letters.
struct YesNoKeys {
    std::string yes;
    std::string no;
};

YesNoKeys yesNoKeys(const Catalogue& texts) {
    return {std::string(texts.text(TextId::options_yesKey)),
            std::string(texts.text(TextId::options_noKey))};
}

std::string smallLetter(const std::string& key) {
    std::string small = key;
    for (char& c : small) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return small;
}

// Whether the pupil asked to see the other parameter; the answer is not echoed.
bool askShowOther(Machine& machine, const Catalogue& texts, const TargetChoice& choice) {
    const YesNoKeys keys = yesNoKeys(texts);
    const std::string question =
        fillIn(texts.text(TextId::options_showOther), {{"other", choice.otherName},
                                                       {"target", choice.targetName},
                                                       {"yes", keys.yes},
                                                       {"no", keys.no}});
    writeLines(machine, 19, 20, question);
    machine.expectKeys({keys.yes, keys.no}, fillIn(texts.words(TextId::keys_yesNo),
                                                   {{"yes", keys.yes}, {"no", keys.no}}));
    const std::array<std::string, 4> answers{keys.yes, smallLetter(keys.yes), keys.no,
                                             smallLetter(keys.no)};
    const std::string answer = waitForMenuKey(machine, answers);
    return answer == answers[0] || answer == answers[1];
}

TargetChoice choiceOf(const LessonSettings& lesson, EstimateTarget target,
                      const DistributionStats& stats) {
    const EstimateTarget other =
        target == EstimateTarget::Mean ? EstimateTarget::Median : EstimateTarget::Mean;
    TargetChoice choice;
    choice.target = target;
    choice.targetName = shownTargetName(lesson, target);
    choice.otherName = shownTargetName(lesson, other);
    choice.parameterValue = target == EstimateTarget::Mean
                                ? std::array<float, 2>{stats.mean, stats.median}
                                : std::array<float, 2>{stats.median, stats.mean};
    return choice;
}

} // namespace

TargetChoice chooseTargetOptions(Machine& machine, const LessonSettings& lesson,
                                 const DistributionStats& stats) {
    if (!lesson.choices.bothTargets()) {
        // A lesson of one target asks nothing, and never offers the other.
        TargetChoice choice = choiceOf(
            lesson, lesson.choices.mean ? EstimateTarget::Mean : EstimateTarget::Median, stats);
        choice.otherDisplay = otherHidden(choice.target);
        return choice;
    }
    const Catalogue& texts = lesson.texts();
    const std::string meanName(shownTargetName(lesson, EstimateTarget::Mean));
    const std::string medianName(shownTargetName(lesson, EstimateTarget::Median));
    machine.setTextMode();
    drawScreenHeading(machine, lesson, true);
    writeAt(machine, 8, 20, texts.text(TextId::options_title));
    writeAt(machine, 11, 25, fillIn(texts.text(TextId::options_mean), {{"name", meanName}}));
    writeAt(machine, 13, 25, fillIn(texts.text(TextId::options_median), {{"name", medianName}}));
    machine.locate(std::nullopt, std::nullopt, true);
    writeAt(machine, 16, 20, texts.text(TextId::options_prompt));

    machine.expectKeys({"1", "2"}, fillIn(texts.words(TextId::keys_target),
                                          {{"mean", meanName}, {"median", medianName}}));
    const std::string digit = waitForMenuKey(machine, {"1", "2"});
    machine.writeText(digit);

    TargetChoice choice =
        choiceOf(lesson, digit == "1" ? EstimateTarget::Mean : EstimateTarget::Median, stats);

    choice.otherDisplay =
        askShowOther(machine, texts, choice) ? OtherDisplay::Requested : otherHidden(choice.target);
    machine.clearScreen();
    return choice;
}

void drawOtherParameterMarker(Machine& machine, const GlyphFont& font,
                              const DistributionStats& stats, const TargetChoice& choice) {
    const float column =
        choice.target == EstimateTarget::Mean ? stats.medianColumn : stats.meanColumn;
    const std::string label = parameterLabel(choice.otherName, choice.parameter(2));
    drawGraphicText(machine, font, label, labelLeft(column, label), 179, 3);
    setChartWords(machine, ChartPart::lowerLabel, label);
    // A shaft from under the axis strip with a head pointing down at row 177.
    GraphicsScreen& g = machine.graphics();
    g.drawLine(Point{column, 157}, Point{column, 177}, 2);
    g.drawLine(Point{column - 2, 175}, Point{column, 177}, 2);
    g.drawLine(Point{column + 2, 175}, Point{column, 177}, 2);
}

} // namespace zq
