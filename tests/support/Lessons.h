#pragma once
// The lesson's settings for tests that call the screens themselves.

#include "texts/LessonSettings.h"

namespace zq::test {

// The program's own language, as a run without --language has it.
inline const LessonSettings catalanLesson{};

} // namespace zq::test
