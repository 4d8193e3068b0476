/*
 * Parses the body and steps into the first element three times; a level that is missing or of
 * another kind ends in none.
 */
#include "translate/TranslateResponse.h"

#include "platform/Utf8.h"

#include <nlohmann/json.hpp>

namespace {
// Null in gives null out, so calls nest without checks between them: `[[]]` gives null at the
// second.
const nlohmann::json* First(const nlohmann::json* node) {
    return node != nullptr && node->is_array() && !node->empty() ? &(*node)[0] : nullptr;
}
} // namespace

std::optional<std::string> TranslateResponse::Read(std::string_view body) {
    // No exceptions: an unreadable answer is an ordinary outcome here.
    const nlohmann::json tree = nlohmann::json::parse(body, nullptr, false);
    if (tree.is_discarded()) {
        return std::nullopt;
    }
    const nlohmann::json* text = First(First(First(&tree)));
    if (text == nullptr || !text->is_string()) {
        return std::nullopt;
    }
    return Utf8::Reencode(text->get_ref<const std::string&>());
}
