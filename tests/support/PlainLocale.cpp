// The program follows the locale's language where no option names one: every
// test process, and each program it starts, begins in a plain locale whatever
// the developer's, and the tests of that rule set their own.

#include <cstdlib>
#include <initializer_list>

namespace {

const bool plainLocale = [] {
    setenv("LANG", "C.UTF-8", 1);
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"}) {
        unsetenv(name);
    }
    return true;
}();

} // namespace
