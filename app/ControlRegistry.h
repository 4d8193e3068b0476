#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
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
    // The members of a family as the screen stands: each number with its control's node.
    using Members = std::vector<std::pair<int, Node*>>;

    void Add(const std::string& name, Node* node, Node* opener = nullptr);
    // Names "prefix/N" for the numbers N that `members` lists at the time of asking.
    void AddFamily(const std::string& prefix, std::function<Members()> members);

    std::optional<Entry> Find(const std::string& name) const;
    // Every name Find takes now, in order, numbers by their value (level/2 before level/10).
    std::vector<std::string> Names() const;

private:
    std::map<std::string, Entry> entries;
    std::map<std::string, std::function<Members()>> families;
};
