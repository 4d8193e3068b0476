#include "app/ControlRegistry.h"

#include <charconv>

void ControlRegistry::Add(const std::string& name, Node* node, Node* opener) {
    entries[name] = Entry{node, opener};
}

void ControlRegistry::AddFamily(const std::string& prefix, std::function<Node*(int)> resolve) {
    families[prefix] = std::move(resolve);
}

std::optional<ControlRegistry::Entry> ControlRegistry::Find(const std::string& name) const {
    if (auto it = entries.find(name); it != entries.end()) {
        return it->second;
    }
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
    if (first == last || error != std::errc() || end != last) {
        return std::nullopt;
    }
    if (Node* node = family->second(number)) {
        return Entry{node, nullptr};
    }
    return std::nullopt;
}

std::vector<std::string> ControlRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, entry] : entries) {
        names.push_back(name);
    }
    for (const auto& [prefix, resolve] : families) {
        names.push_back(prefix + "/N");
    }
    return names;
}
