/*
 * Checks UrlEscape::Escape against a table of exact results: a space becomes '+', and other
 * escaped bytes become '%' with two lowercase hex digits, so C3 A9 gives "%c3%a9".
 */
#include "platform/UrlEscape.h"

#include <gtest/gtest.h>

TEST(UrlEscape, EscapesQueryValuesByteByByte) {
    const struct {
        // The control-byte row passes its length, 6, because a string built from the bare literal
        // would end at the leading NUL.
        std::string text;
        std::string escaped;
    } cases[] = {
        {"house", "house"},
        {"", ""},
        {"ice cream", "ice+cream"},
        {"salt & pepper", "salt+%26+pepper"},
        {"caf\xC3\xA9", "caf%c3%a9"},
        {"\xE6\x97\xA5", "%e6%97%a5"},
        {std::string("\x00\x01\x09\x0A\x0D\x1F", 6), "%00%01%09%0a%0d%1f"},
        {"\x7F", "%7f"},
        {"a+b", "a%2bb"},
        {"100%", "100%25"},
        // Every listed special character, in order.
        {"&;:<>=?'/\\!#%+$,{}|^[]@\"`",
         "%26%3b%3a%3c%3e%3d%3f%27%2f%5c%21%23%25%2b%24%2c%7b%7d%7c%5e%5b%5d%40%22%60"},
        // What is not listed stands as it is.
        {"AZaz09()*-._~", "AZaz09()*-._~"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UrlEscape::Escape(c.text), c.escaped) << c.text;
    }
}
