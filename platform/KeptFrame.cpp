#include "platform/KeptFrame.h"

#include <algorithm>

bool KeptFrame::Unchanged(const DrawList& list) {
    // The iterator form: the browser build's library has no std::ranges::equal yet.
    const auto& newCommands = list.Commands();
    const auto& newPoints = list.Points();
    if (valid &&
        std::equal(commands.begin(), commands.end(), newCommands.begin(), newCommands.end()) &&
        std::equal(points.begin(), points.end(), newPoints.begin(), newPoints.end())) {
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
