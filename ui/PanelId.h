#pragma once

// The two full-screen panels by number, their place in the UI manager's list.
enum class PanelId {
    Map = 0,
    Board = 1,
};

constexpr int ToIndex(PanelId id) {
    return static_cast<int>(id);
}
