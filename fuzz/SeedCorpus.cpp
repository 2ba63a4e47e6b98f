// Writes the seed corpus of the key-stream fuzzer: the pupil's real roads
// through the program, written as key scripts and turned into the fuzzer's
// byte code. With --print it lists the scripts instead, one "name: script" a
// line, so that each road can be replayed by the headless program.
//
//   fuzz_seeds DIRECTORY     fuzz_seeds --print

#include "KeyStreamCodec.h"

#include "platform/headless/KeyScript.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

namespace zq::fuzz {
namespace {

struct Road {
    std::string_view name;
    std::string script;
};

std::vector<Road> roads() {
    // The title, then the four instruction pages, each turned by a key.
    const std::string pages = "space space space space space ";
    const std::string right10 = "right right right right right right right right right right ";
    return {
        // Example 12, the mean: stopped at 190 (6.75), six steps right to 7.00, accepted.
        {"mean-example-12", pages + "3 type:12 enter 1 N idle:137 space space "
                                    "right right right right right right home space space 3 f10"},
        // Example 12, the median (7.428571): 190 is refused, 206 accepted; then the
        // mean on the same chart at 196, and the closing menu ends the program.
        {"median-then-mean", pages + "3 type:12 enter 2 N idle:137 space space space " + right10 +
                                 "right right right right right right home space space space "
                                 "1 idle:143 space space space 2"},
        // Typed frequencies with refused values (15, -1), a stray letter, a blank
        // field, a half and a Backspace on an empty field.
        {"typed-frequencies", pages + "1 type:15 enter 2 enter type:3x enter backspace 4 enter "
                                      "type:-1 enter 0 enter type:.5 enter enter type:ab enter "
                                      "9 enter type:14 enter 7 enter 1 N idle:140 space space "
                                      "left left home space f10"},
        // Ten zeros are refused as a whole; the row is typed again.
        {"typed-ten-zeros", pages + "1 0 enter 0 enter 0 enter 0 enter 0 enter 0 enter 0 enter "
                                    "0 enter 0 enter 0 enter 3 enter 1 enter 4 enter 1 enter "
                                    "5 enter 9 enter 2 enter 6 enter 5 enter 3 enter "
                                    "2 N idle:90 space space space home space space f10"},
        // Rows whose total is below 1 (a lone .5, then .9 last) are refused like
        // ten zeros; two halves and a tenth make a table of its own.
        {"typed-below-one", pages + "1 type:.5 enter enter enter enter enter enter enter enter "
                                    "enter enter enter enter enter enter enter enter enter enter "
                                    "enter type:.9 enter type:.5 enter type:.5 enter enter enter "
                                    "enter enter enter enter type:.1 enter enter "
                                    "1 N idle:40 space space home space f10"},
        // A wholly random table, the mean with the median shown.
        {"random-table", pages + "2 1 S idle:100 space space home space right home space f10"},
        // A random example, the median.
        {"random-example", pages + "4 2 n idle:60 space space space home space space f10"},
        // Refused answers on the example list: 0, 15, empty, 2.5; then 7abc is 7.
        {"example-list-refusals", pages + "3 type:0 enter type:15 enter enter type:2.5 enter "
                                          "type:7abc enter 1 N idle:5 space space f10"},
        // Example 1 (mean 5.5 at 160): accepted at once; option 2 shows the
        // median, the closing menu starts a new case, which ends by option 4.
        {"value-then-closing", pages + "3 type:1 enter 1 N idle:107 space space space 2 space 1 "
                                       "3 type:1 enter 2 n idle:107 space space space space 4"},
        // Wrong keys on every menu before the right ones.
        {"wrong-keys", pages + "0 5 a enter left 3 type:12 enter 3 up enter a 1 Y enter 1 N "
                               "a 7 enter up idle:134 space 1 left space up down a end space "
                               "right right right right right home 3 space space 9 0 3 f10"},
        // F9 on each screen, once each road.
        {"f9-title", "f9 4 1 N idle:20 space f10"},
        {"f9-page-2", "space space f9 3 type:12 enter 1 N f10"},
        {"f9-source-menu", pages + "f9 2 2 N idle:30 space f10"},
        {"f9-entry", pages + "1 5 enter 6 enter f9 1 type:14 enter f9 4 1 n f10"},
        {"f9-example-list", pages + "3 type:1 f9 3 type:13 enter 2 N f10"},
        {"f9-options", pages + "3 type:5 enter f9 3 type:5 enter 2 f9 4 1 S f10"},
        {"f9-sweep", pages + "3 type:12 enter 1 N idle:50 f9 3 type:12 enter 2 S idle:80 f9 f10"},
        {"f9-balance", pages + "3 type:12 enter 1 N idle:10 space f9 3 type:8 enter 1 N f10"},
        {"f9-hatching", pages + "3 type:12 enter 2 N idle:10 space f9 2 2 N f10"},
        {"f9-vessels", pages + "3 type:12 enter 2 N idle:10 space space f9 4 2 N f10"},
        {"f9-adjust", pages + "3 type:12 enter 1 N idle:10 space space right right f9 4 1 N f10"},
        {"f9-accepted",
         pages + "3 type:12 enter 1 N idle:143 space space f9 3 type:3 enter 1 N f10"},
        {"f9-result-menu", pages + "3 type:12 enter 1 N idle:143 space space space f9 4 2 N f10"},
        {"f9-closing-menu", pages + "3 type:12 enter 1 S idle:143 space space space f9 2 1 N f10"},
        {"f9-value-pause", pages + "3 type:12 enter 1 N idle:143 space space space 2 f9 1 3 f10"},
        {"f9-twice", pages + "f9 f9 3 f9 f9 4 1 N f10"},
        // F10 on the title, and the title giving way by itself after 10000 polls.
        {"f10-title", "f10"},
        {"title-times-out", "idle:10000 space space space space f10"},
    };
}

// The road as the front end sees it: keys, and idle runs merged.
std::vector<StreamItem> streamOf(const Road& road) {
    std::vector<StreamItem> items;
    for (const ScriptItem& item : parseKeyScript(road.script, road.name)) {
        if (const auto* key = std::get_if<KeyEvent>(&item)) {
            items.emplace_back(*key);
        } else if (const auto* idle = std::get_if<IdlePolls>(&item); idle && idle->count > 0) {
            if (!items.empty() && std::holds_alternative<IdleRun>(items.back())) {
                std::get<IdleRun>(items.back()).polls += idle->count;
            } else {
                items.emplace_back(IdleRun{idle->count});
            }
        }
    }
    return items;
}

// What the fuzzer's front end will play from the bytes, idle runs merged.
std::vector<StreamItem> decode(std::span<const std::uint8_t> bytes) {
    std::vector<StreamItem> items;
    KeyStreamDecoder decoder(bytes);
    while (std::optional<StreamItem> item = decoder.next()) {
        const auto* idle = std::get_if<IdleRun>(&*item);
        if (idle && !items.empty() && std::holds_alternative<IdleRun>(items.back())) {
            std::get<IdleRun>(items.back()).polls += idle->polls;
        } else {
            items.push_back(std::move(*item));
        }
    }
    return items;
}

bool samePlay(const std::vector<StreamItem>& a, const std::vector<StreamItem>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const StreamItem& x, const StreamItem& y) {
                          if (x.index() != y.index()) {
                              return false;
                          }
                          if (const auto* idle = std::get_if<IdleRun>(&x)) {
                              return idle->polls == std::get<IdleRun>(y).polls;
                          }
                          return std::get<KeyEvent>(x) == std::get<KeyEvent>(y);
                      });
}

} // namespace
} // namespace zq::fuzz

int main(int argc, char** argv) {
    using namespace zq::fuzz;
    if (argc != 2) {
        std::cerr << "usage: fuzz_seeds DIRECTORY | --print\n";
        return 2;
    }
    const std::string target = argv[1];
    for (const Road& road : roads()) {
        if (target == "--print") {
            std::cout << road.name << ": " << road.script << '\n';
            continue;
        }
        const std::vector<StreamItem> items = streamOf(road);
        std::vector<std::uint8_t> bytes{1}; // the random seed
        for (const StreamItem& item : items) {
            encodeItem(item, bytes);
        }
        // Every key of a road must have a byte of its own.
        if (!samePlay(decode(std::span(bytes).subspan(1)), items)) {
            std::cerr << "fuzz_seeds: " << road.name << " does not decode to its own keys\n";
            return 1;
        }
        std::ofstream out(target + "/" + std::string(road.name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::cerr << "fuzz_seeds: cannot write " << target << "/" << road.name << '\n';
            return 1;
        }
    }
    return 0;
}
