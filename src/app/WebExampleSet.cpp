#include "app/WebExampleSet.h"

#include "app/ExampleSetFile.h"
#include "platform/web/WebPage.h"

#include <string>
#include <variant>

namespace zq {

std::optional<ExampleSet> pageExampleSet() {
    const int length = zq_web_example_set(nullptr, 0);
    if (length <= 0) {
        return std::nullopt;
    }
    if (static_cast<std::size_t>(length) > longestExampleSetFile) {
        zq_web_example_set_read("", 0, "the set of examples is longer than 1 MiB");
        return std::nullopt;
    }
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    if (zq_web_example_set(text.data(), length + 1) != length) {
        return std::nullopt;
    }
    text.resize(static_cast<std::size_t>(length));
    auto read = readExampleSet(text);
    if (const auto* refusal = std::get_if<ExampleSetRefusal>(&read)) {
        zq_web_example_set_read("", refusal->line, refusal->what.c_str());
        return std::nullopt;
    }
    auto& set = std::get<ExampleSet>(read);
    zq_web_example_set_read(set.title.c_str(), 0, "");
    return std::move(set);
}

} // namespace zq
