#pragma once

#include <optional>
#include <string>
#include <string_view>

// The endpoint answers with nested arrays; the first text of the first segment is the
// translation: [[["maison","house",...],...],...].
class TranslateResponse {
public:
    // The translation as well-formed UTF-8, or none when the body is not JSON, lacks the
    // element at 0, 0, 0, or that element is not a text.
    static std::optional<std::string> Read(std::string_view body);
};
