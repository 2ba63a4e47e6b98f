#include "soak/Referee.h"

#include "soak/IndependentVerdict.h"
#include "support/ExampleTable.h"

#include <cmath>
#include <sstream>

namespace zq::soak {
namespace {

std::string describe(const FrequencyTable& table) {
    std::ostringstream s;
    for (int i = 1; i <= 10; ++i) {
        s << (i == 1 ? "[" : ",") << table[i];
    }
    s << "]";
    return s.str();
}

const char* nameOf(EstimateTarget target) {
    return target == EstimateTarget::Mean ? "mean" : "median";
}

} // namespace

void Referee::fail(const std::string& what) {
    tally_.add("failures", "all");
    if (failures_.size() < 40) {
        failures_.push_back("case " + std::to_string(pupil_.cases()) + ": " + what);
    }
}

void Referee::caseChosen(std::string_view source, std::optional<int> example,
                         const FrequencyTable& table) {
    const ExpectedCase& expected = pupil_.expectedCase();
    const std::string where = std::string(source) + " table " + describe(table);
    tally_.add("cases by source", std::string(source));
    if (source != expected.source) {
        fail(where + ": the pupil chose the source " + expected.source);
    }
    float total = 0;
    for (int i = 1; i <= 10; ++i) {
        if (!(table[i] >= 0 && table[i] <= 14)) {
            fail(where + ": a frequency outside 0..14");
        }
        if (source == "random" && table[i] != std::floor(table[i])) {
            fail(where + ": a random frequency that is not whole");
        }
        total += table[i];
    }
    if (!(total > 0)) {
        fail(where + ": the total is 0");
    }
    if (expected.table && table != *expected.table) {
        fail(where + ": the pupil typed or chose " + describe(*expected.table));
    }
    if (expected.example && example != expected.example) {
        fail(where + ": the pupil chose example " + std::to_string(*expected.example));
    }
    if (source == "random-example") {
        const bool known = example ? table == test::example(*example) : false;
        bool listed = false;
        for (int n = 1; n <= 14; ++n) {
            listed = listed || table == test::example(n);
        }
        if (!listed || (example && !known)) {
            fail(where + ": not one of the fourteen examples");
        }
    }
    if (pupil_.beepsSinceSourceMenu() != expected.beeps) {
        fail(where + ": " + std::to_string(pupil_.beepsSinceSourceMenu()) + " beeps for " +
             std::to_string(expected.beeps) + " refused answers");
    }
    table_ = table;
    haveCase_ = true;
    pupil_.caseBegan(table);
    onCase_(pupil_.cases());
}

void Referee::estimateChecked(const EstimateCheck& check) {
    const ExpectedCheck expected = pupil_.expectedCheck();
    const float c = check.arrowColumn;
    std::ostringstream where;
    where << nameOf(check.target) << " pass " << check.pass << " at column " << c << " of "
          << describe(table_);
    const bool mean = check.target == EstimateTarget::Mean;
    tally_.add("checks", std::string(nameOf(check.target)) + " pass " + std::to_string(check.pass) +
                             (check.accepted ? " accepted" : " refused"));
    if (!haveCase_) {
        fail(where.str() + ": a check before any case");
        return;
    }
    if (check.pass != expected.pass || check.target != expected.target) {
        fail(where.str() + ": the pupil is on pass " + std::to_string(expected.pass) + " of the " +
             nameOf(expected.target));
    }
    if (c != expected.arrowColumn) {
        std::ostringstream s;
        s << ": the pupil put the arrow at " << expected.arrowColumn;
        fail(where.str() + s.str());
    }
    if (check.estimate != verdict::estimateAt(c)) {
        fail(where.str() + ": estimate " + std::to_string(check.estimate));
    }
    const float value = mean ? verdict::mean(table_) : verdict::median(table_);
    if (check.value != value) {
        std::ostringstream s;
        s << ": value " << check.value << ", worked out " << value;
        fail(where.str() + s.str());
    }
    const bool accepted =
        mean ? verdict::meanAccepted(table_, c) : verdict::medianAccepted(table_, c);
    if (check.accepted != accepted) {
        fail(where.str() + (check.accepted ? ": accepted" : ": refused") +
             ", the independent verdict says otherwise");
    }
    pupil_.checkJudged(check.accepted);
}

} // namespace zq::soak
