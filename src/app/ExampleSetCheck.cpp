/*
 * Runs the text through readExampleSet and renders the outcome as one JSON string: the refusal, or
 * the set with computeStats applied to each table. Examples keep the set's order, while the keys
 * of each object come out sorted by name, because the library's default object is a sorted map.
 */
#include "app/ExampleSetCheck.h"

#include "app/JsonNumber.h"
#include "model/DistributionStats.h"
#include "model/ExampleSet.h"

#include <nlohmann/json.hpp>

#include <variant>

namespace zq {

std::string exampleSetCheck(std::string_view text) {
    auto read = readExampleSet(text);
    if (const auto* refusal = std::get_if<ExampleSetRefusal>(&read)) {
        return nlohmann::json{{"ok", false}, {"line", refusal->line}, {"reason", refusal->what}}
            .dump();
    }
    const auto& set = std::get<ExampleSet>(read);
    nlohmann::json examples = nlohmann::json::array();
    for (const NamedExample& example : set.examples) {
        nlohmann::json frequencies = nlohmann::json::array();
        for (const float f : example.table.frequency) {
            frequencies.push_back(jsonNumber(f));
        }
        const DistributionStats stats = computeStats(example.table);
        // Each inner pair begins with a string, so the library builds an object from the list; one
        // element of another shape would turn it into an array.
        examples.push_back({{"name", example.name},
                            {"frequencies", std::move(frequencies)},
                            {"total", jsonNumber(stats.total)},
                            {"mean", jsonNumber(stats.mean)},
                            {"median", jsonNumber(stats.median)}});
    }
    // A name or title the reader took is valid UTF-8, but the dump is told
    // to replace rather than throw all the same.
    return nlohmann::json{{"ok", true}, {"title", set.title}, {"examples", std::move(examples)}}
        .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace zq
