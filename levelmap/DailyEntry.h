#pragma once

#include "content/WordLevel.h"
#include "platform/CalendarDate.h"
#include "platform/Event.h"

#include <optional>
#include <string>

class Button;
class Calendar;
class DailyPool;
class DailyProgress;
class Node;
class SoundManger;
class Tweener;

// The daily puzzle's entry at the top of the level map: today's date, whether today's
// puzzle is done, the current streak. A tap opens today's puzzle, as the calendar names
// today at the moment of the tap (so after midnight only the new day's); a done day shakes
// its card and stays shut, and a pool that cannot be read is said so on the entry, which
// then takes no taps. The pool is read only at the first tap.
class DailyEntry {
public:
    struct Nodes {
        Node* card = nullptr;  // carries the tap and the card's look
        Node* badge = nullptr; // the calendar leaf, with the day of the month on it
        Node* day = nullptr;
        Node* title = nullptr;
        Node* status = nullptr; // the date, and the streak or what there is to do
        Node* play = nullptr;   // the play mark, while the day is still to play
        Node* done = nullptr;   // the check mark, once it is done
    };
    // The card's looks: to play, done, unavailable.
    struct Looks {
        std::string open = "map/daily";
        std::string done = "map/daily/done";
        std::string unavailable = "map/daily/locked";
    };

    // Everything must outlive the entry.
    DailyEntry(Nodes nodes, Button& button, const Calendar& calendar, DailyProgress& daily,
               DailyPool& pool, Tweener& tweener, SoundManger& sounds);
    DailyEntry(const DailyEntry&) = delete;
    DailyEntry& operator=(const DailyEntry&) = delete;

    Looks looks;
    // A tap on a day still to play: that day and its puzzle.
    Event<CalendarDate, const WordLevel&> onOpen;

    // Shows today as the store has it; run at each start of the map. A day that became done
    // since it was last shown has its badge spring in.
    void Refresh();
    // Once a frame: a map left open past midnight turns to the new day.
    void FollowCalendar();
    void Tap();

    // What the entry shows now.
    CalendarDate ShownDate() const { return shownDate; }
    bool ShownDone() const { return shownDone; }
    int ShownStreak() const { return shownStreak; }
    bool Available() const;

    // "Fri, Dec 25": the date as the entry writes it.
    static std::string DateLine(CalendarDate date);

private:
    void Shake();

    Nodes nodes;
    Button& button;
    const Calendar& calendar;
    DailyProgress& daily;
    DailyPool& pool;
    Tweener& tweener;
    SoundManger& sounds;
    CalendarDate shownDate;
    bool shownDone = false;
    int shownStreak = 0;
    std::optional<int> shownDay; // the day number last shown, none before the first
    float cardX = 0;             // where the layout put the card, the shake's rest
};
