/*
 * Keeps two maps, one of single names and one of families whose member lists are asked for anew at
 * each call. Find tries the single names first, then splits off a trailing number and looks it up
 * in its family. Names walks both maps and sorts the result, so families' numbers follow the
 * screen as it stands.
 */
#include "app/ControlRegistry.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace {
// Trailing digits compare as numbers: by their count, then as text.
bool NameBefore(std::string_view a, std::string_view b) {
    auto split = [](std::string_view name) {
        // A name of digits alone gives npos, and npos + 1 wraps to 0: the stem is empty and the
        // whole name is the number.
        const std::size_t digits = name.find_last_not_of("0123456789") + 1;
        return std::pair{name.substr(0, digits), name.substr(digits)};
    };
    const auto [stemA, numberA] = split(a);
    const auto [stemB, numberB] = split(b);
    if (stemA != stemB) {
        return stemA < stemB;
    }
    if (numberA.size() != numberB.size()) {
        return numberA.size() < numberB.size();
    }
    return numberA < numberB;
}
} // namespace

void ControlRegistry::Add(const std::string& name, Node* node, Node* opener) {
    entries[name] = Entry{node, opener};
}

void ControlRegistry::AddFamily(const std::string& prefix, std::function<Members()> members) {
    families[prefix] = std::move(members);
}

std::optional<ControlRegistry::Entry> ControlRegistry::Find(const std::string& name) const {
    if (auto it = entries.find(name); it != entries.end()) {
        return it->second;
    }
    // The last slash, since a prefix may hold one itself: "jar/word/3" is number 3 of "jar/word".
    const auto slash = name.rfind('/');
    if (slash == std::string::npos) {
        return std::nullopt;
    }
    auto family = families.find(name.substr(0, slash));
    if (family == families.end()) {
        return std::nullopt;
    }
    int number = 0;
    const char* first = name.data() + slash + 1;
    const char* last = name.data() + name.size();
    const auto [end, error] = std::from_chars(first, last, number);
    // Refuses "slot/", "slot/2x" and numbers too large for an int; "slot/07" still finds 7.
    if (first == last || error != std::errc() || end != last) {
        return std::nullopt;
    }
    for (const auto& [n, node] : family->second()) {
        if (n == number && node != nullptr) {
            return Entry{node, nullptr};
        }
    }
    return std::nullopt;
}

std::vector<std::string> ControlRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, entry] : entries) {
        names.push_back(name);
    }
    for (const auto& [prefix, members] : families) {
        for (const auto& [n, node] : members()) {
            if (node != nullptr) {
                names.push_back(prefix + "/" + std::to_string(n));
            }
        }
    }
    std::sort(names.begin(), names.end(), NameBefore);
    // A name both added singly and listed by a family stands twice, side by side after the sort.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}
