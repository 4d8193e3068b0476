#pragma once

#include <array>

class Node;
class PlayerRecord;

// The player's record, popup 9, opened from the map: one row per figure, each read afresh
// from the store when the popup comes in.
class StatsPopup {
public:
    // The figures in the order of their rows.
    enum Figure { Levels, Words, Bonus, Hints, Days, Streak, BestStreak, FigureCount };
    static constexpr std::array<const char*, FigureCount> kNames{
        "Levels won",  "Words found",  "Bonus words", "Hints used",
        "Days played", "Daily streak", "Best streak"};

    // The value label of each row.
    std::array<Node*, FigureCount> values{};

    // `record` must outlive the popup.
    explicit StatsPopup(const PlayerRecord& record);

    // Each time the popup is shown.
    void OnStart();
    static int Value(const PlayerRecord& record, Figure figure);

private:
    const PlayerRecord& record;
};
