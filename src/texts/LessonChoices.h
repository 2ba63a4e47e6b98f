#pragma once
// What a teacher's set may fix of the lesson: which targets it practises and
// which sources of a distribution the pupil is offered. Left as they are, the
// program asks as it always does.

namespace zq {

struct LessonChoices {
    // The targets practised; at least one of the two.
    bool mean = true;
    bool median = true;
    // The sources offered, by their options on the source menu; at least one.
    bool typed = true;        // 1: the pupil types the frequencies
    bool random = true;       // 2: a distribution drawn at random
    bool listed = true;       // 3: one the pupil picks from the list of examples
    bool drawnExample = true; // 4: one of the examples, drawn at random
    bool operator==(const LessonChoices&) const = default;

    bool bothTargets() const { return mean && median; }
};

} // namespace zq
