#pragma once

#include <string>
#include <string_view>

namespace zq {

// A content security policy's source for an inline script or style sheet of
// exactly this text: 'sha256-' and the SHA-256 of its UTF-8 bytes in base64,
// quotes included.
std::string policyHash(std::string_view text);

} // namespace zq
