/*
 * Writes the figures of the player's record into their labels, asking the record again at each
 * OnStart. A figure's enum value is also its index in `values`, so the labels must be stored in
 * enum order.
 */
#include "levelmap/StatsPopup.h"

#include "platform/Node.h"
#include "progress/PlayerRecord.h"

#include <string>

StatsPopup::StatsPopup(const PlayerRecord& record) : record(record) {}

int StatsPopup::Value(const PlayerRecord& record, Figure figure) {
    switch (figure) {
    case Levels:
        return record.LevelsWon();
    case Words:
        return record.WordsFound();
    case Bonus:
        return record.BonusWordsFound();
    case Hints:
        return record.HintsUsed();
    case Days:
        return record.DaysPlayed();
    case Streak:
        return record.Streak();
    case BestStreak:
        return record.BestStreak();
    case FigureCount:
        break;
    }
    return 0;
}

void StatsPopup::OnStart() {
    for (int k = 0; k < FigureCount; ++k) {
        // A row without a label is skipped and the others are still filled.
        if (Node* value = values[static_cast<std::size_t>(k)]; value != nullptr && value->text) {
            value->text->text = std::to_string(Value(record, static_cast<Figure>(k)));
        }
    }
}
