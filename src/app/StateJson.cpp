#include "app/StateJson.h"

#include "app/JsonNumber.h"
#include "model/ExampleSet.h"
#include "platform/headless/DisplayState.h"
#include "texts/Language.h"

#include <nlohmann/json.hpp>

namespace zq {

std::string programStateJson(const ProgramState& state, const Machine& machine) {
    const nlohmann::json display = displayState(machine.display());
    nlohmann::ordered_json json;
    json["mode"] = display["mode"];

    const bool hasCase = state.stats.has_value();
    if (hasCase) {
        nlohmann::json frequencies = nlohmann::json::array();
        for (const float f : state.table.frequency) {
            frequencies.push_back(jsonNumber(f));
        }
        json["frequencies"] = frequencies;
        json["stats"] = {{"total", jsonNumber(state.stats->total)},
                         {"mean", jsonNumber(state.stats->mean)},
                         {"meanColumn", jsonNumber(state.stats->meanColumn)},
                         {"median", jsonNumber(state.stats->median)},
                         {"medianColumn", jsonNumber(state.stats->medianColumn)}};
    } else {
        json["frequencies"] = nullptr;
        json["stats"] = nullptr;
    }
    if (state.choice) {
        const TargetChoice& choice = *state.choice;
        json["target"] = static_cast<int>(choice.target);
        json["targetName"] = choice.targetName;
        json["otherName"] = choice.otherName;
        json["parameterValue"] = {jsonNumber(choice.parameterValue[0]),
                                  jsonNumber(choice.parameterValue[1])};
        json["otherDisplay"] = static_cast<int>(choice.otherDisplay);
    } else {
        for (const char* key :
             {"target", "targetName", "otherName", "parameterValue", "otherDisplay"}) {
            json[key] = nullptr;
        }
    }
    json["passNumber"] = state.passNumber ? nlohmann::json(*state.passNumber) : nullptr;
    json["arrowColumn"] = state.arrowColumn ? jsonNumber(*state.arrowColumn) : nullptr;
    json["beeps"] = machine.beepCount();
    json["cursor"] = display["cursor"];
    json["text"] = display["text"];
    json["attributes"] = display["attributes"];
    json["border"] = display["border"];
    const ScreenNotes notes = machine.screenNotes();
    json["keys"] = notes.keys ? nlohmann::json(*notes.keys) : nullptr;
    json["description"] = notes.description;
    json["language"] = languageCode(state.lesson.language);
    // Only a run with a teacher's set has them, so that every other state
    // stays as it always was.
    if (state.lesson.examples != nullptr) {
        json["exampleName"] = state.exampleName ? nlohmann::json(*state.exampleName) : nullptr;
        json["exampleSet"] = state.lesson.examples->title;
    }
    return json.dump() + "\n";
}

} // namespace zq
