#pragma once
// Text from a log inside an XML document.

#include <string>
#include <string_view>

namespace zq {

// The text as XML 1.0 character data or a quoted attribute's value: & < > "
// as references, a carriage return as &#13; (a parser would make it a line
// feed), the characters XML 1.0 forbids (the controls but tab, line feed and
// carriage return; U+FFFE, U+FFFF) left out, and a byte that is not UTF-8 as
// U+FFFD, so that the document always parses.
std::string xmlText(std::string_view utf8);

} // namespace zq
