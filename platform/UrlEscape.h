#pragma once

#include <string>
#include <string_view>

// Escapes text for a query value: a space becomes '+'; control bytes, bytes above 0x7E and
// the characters that mean something in a URL become "%" and two lowercase hex digits; the
// rest stands as it is. UTF-8 text is escaped byte by byte.
class UrlEscape {
public:
    static std::string Escape(std::string_view text);
};
