// The report's policy names its style sheet by hash, which the browser checks
// against the sheet's bytes: the hash must be SHA-256 as the browser computes
// it, in base64, at every length where its padding changes.
#include "report/PolicyHash.h"

#include <gtest/gtest.h>

#include <string>

namespace zq {
namespace {

TEST(PolicyHash, IsTheSha256OfTheTextInBase64) {
    struct Case {
        std::string text;
        const char* hash;
    };
    for (const Case& c : {
             Case{"", "47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU="},
             Case{"abc", "ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0="},
             Case{"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
                  "JI1qYdIGOLjlwCaTDD5gOaM85Flk/yFn9uzt1BnbBsE="},
             Case{std::string(55, 'a'), "n0OQ+NMMLdkuyfCVtl4rmumwqSWlJY4kHJ8ekQ9zQxg="},
             Case{std::string(56, 'a'), "s1Q5pKxvCUi21vnjxq8PX1kM4g8b3nCQ73lwaG7Gc4o="},
             Case{std::string(63, 'a'), "fT50oF19sVvOStnsBljqmOPwbu7PFrTG//LaRX3cLzQ="},
             Case{std::string(64, 'a'), "/+BU/nrgy23GXDr5th1SCfQ5hR20PQulmXM33xVGaOs="},
             Case{std::string(1000, 'a'), "Qe3s5C1j6Nm/UVqbppMuHCDLyfWl0TRkWttdsblzfqM="},
             Case{"Núria", "99wgYyqymE5S51xy4Y7goSuno8TVvzfiNYFgw1wr3xE="},
         }) {
        EXPECT_EQ(policyHash(c.text), std::string("'sha256-") + c.hash + "'") << c.text.size();
    }
}

} // namespace
} // namespace zq
