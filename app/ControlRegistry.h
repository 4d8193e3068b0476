#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class Node;

// The names under which a script can click the controls of the screen. A name leads to the
// control's node, and optionally to an opener: a control that must be pressed first when
// the named one is not shown (a drop-down's caption before one of its options).
class ControlRegistry {
public:
    struct Entry {
        Node* node = nullptr;
        Node* opener = nullptr;
    };

    void Add(const std::string& name, Node* node, Node* opener = nullptr);
    // Names "prefix/N" for whole numbers N; `resolve` returns null for an N without a control.
    void AddFamily(const std::string& prefix, std::function<Node*(int)> resolve);

    std::optional<Entry> Find(const std::string& name) const;
    std::vector<std::string> Names() const;

private:
    std::map<std::string, Entry> entries;
    std::map<std::string, std::function<Node*(int)>> families;
};
