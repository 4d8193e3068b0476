#include "platform/KeptFrame.h"

#include <algorithm>

bool KeptFrame::Unchanged(const DrawList& list) {
    if (valid && std::ranges::equal(commands, list.Commands()) &&
        std::ranges::equal(points, list.Points())) {
        return true;
    }
    Keep(list);
    return false;
}

void KeptFrame::Keep(const DrawList& list) {
    commands.assign(list.Commands().begin(), list.Commands().end());
    points.assign(list.Points().begin(), list.Points().end());
    // All the characters first, then the views into them: the string may move as it grows.
    texts.clear();
    for (const DrawCommand& c : commands) {
        texts.append(c.text);
        texts.append(c.image);
    }
    std::size_t at = 0;
    for (DrawCommand& c : commands) {
        c.text = std::string_view(texts).substr(at, c.text.size());
        at += c.text.size();
        c.image = std::string_view(texts).substr(at, c.image.size());
        at += c.image.size();
    }
    valid = true;
}
