/*
 * Shows today's puzzle on the map's card and opens it on a tap. Refresh reads the calendar, the
 * progress store and the pool, keeps what it found in the shown fields and redraws the card from
 * them. FollowCalendar and Tap compare the shown day with the calendar and call Refresh when the
 * two differ.
 */
#include "levelmap/DailyEntry.h"

#include "content/DailyPool.h"
#include "platform/Button.h"
#include "platform/Node.h"
#include "platform/Tweener.h"
#include "progress/DailyProgress.h"
#include "settings/SoundManger.h"

#include <array>

namespace {
constexpr std::array<const char*, 7> kWeekdays{"Thu", "Fri", "Sat", "Sun", "Mon", "Tue", "Wed"};
constexpr std::array<const char*, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
} // namespace

DailyEntry::DailyEntry(Nodes nodes, Button& button, const Calendar& calendar, DailyProgress& daily,
                       DailyPool& pool, Tweener& tweener, SoundManger& sounds)
    : nodes(nodes), button(button), calendar(calendar), daily(daily), pool(pool), tweener(tweener),
      sounds(sounds), cardX(nodes.card->position.x) {}

std::string DailyEntry::DateLine(CalendarDate date) {
    // Day 0, 1970-01-01, was a Thursday.
    const int day = date.DayNumber();
    // The remainder keeps the sign of the day, so days before 1970 need the second step: day -1
    // gives -1, then 6, which is "Wed".
    const int weekday = ((day % 7) + 7) % 7;
    return std::string(kWeekdays[static_cast<std::size_t>(weekday)]) + ", " +
           kMonths[static_cast<std::size_t>(date.month - 1)] + " " + std::to_string(date.day);
}

bool DailyEntry::Available() const {
    return pool.Available();
}

void DailyEntry::Refresh() {
    const CalendarDate today = calendar.Today();
    const int day = today.DayNumber();
    const bool done = daily.IsDone(day);
    // Worked out before the shown fields are overwritten below. It needs the same day to have been
    // shown as not done, so neither the first Refresh nor a change of day sets off the animation.
    const bool newlyDone = done && shownDay == day && !shownDone;
    shownDate = today;
    shownDone = done;
    shownStreak = daily.CurrentStreak(day);
    shownDay = day;

    const bool available = Available();
    nodes.card->sprite->image = !available ? looks.unavailable : done ? looks.done : looks.open;
    nodes.day->text->text = std::to_string(today.day);
    nodes.title->text->text = "DAILY PUZZLE";
    std::string line = DateLine(today) + " \u00b7 ";
    // An unavailable pool outranks the streak, and a streak outranks the done text: a done day
    // with a streak of 3 ends in "3-day streak".
    if (!available) {
        line += "no puzzles to play";
    } else if (shownStreak > 0) {
        line += std::to_string(shownStreak) + "-day streak";
    } else {
        line += done ? "done, back tomorrow" : "start a streak";
    }
    nodes.status->text->text = line;
    nodes.play->active = available && !done;
    nodes.done->active = available && done;
    button.interactable = available;
    nodes.card->hitArea->enabled = available;
    if (newlyDone) {
        // The day just won: its check springs in, as a reward lands.
        nodes.done->scale = {0.4f, 0.4f, 1};
        tweener.Scale(nodes.done, {1, 1, 1}, 0.35f, Ease::OutBack).SetTarget(nodes.done);
        sounds.Play(SoundEffect::Coins);
    }
}

void DailyEntry::FollowCalendar() {
    // Before the first Refresh there is no shown day, and nothing happens here.
    if (shownDay && *shownDay != calendar.Today().DayNumber()) {
        Refresh();
    }
}

void DailyEntry::Tap() {
    // The calendar may have turned since the map came up: only today's puzzle opens.
    if (shownDay != calendar.Today().DayNumber()) {
        Refresh();
    }
    const int day = shownDate.DayNumber();
    // Asked before the pool, so a day already done never looks up a puzzle.
    if (daily.IsDone(day)) {
        Refresh();
        Shake();
        return;
    }
    const std::optional<WordLevel> puzzle = pool.PuzzleFor(day);
    if (!puzzle) {
        Refresh(); // says so, and takes no more taps
        Shake();
        return;
    }
    sounds.Play(SoundEffect::Button);
    // The event passes a reference to this local puzzle, so a listener that keeps it longer needs
    // its own copy.
    onOpen.Raise(shownDate, *puzzle);
}

void DailyEntry::Shake() {
    sounds.Play(SoundEffect::Wrong);
    Node* card = nodes.card;
    // A tap during a shake ends the running one and starts again from `cardX`, so offsets cannot
    // add up.
    tweener.KillTarget(card);
    card->position.x = cardX;
    // Four legs of 0.05 seconds go out and back twice, and the last one ends at the resting place.
    tweener.Move(card, {cardX + 0.08f, card->position.y, card->position.z}, 0.05f)
        .SetLoops(4, LoopType::Yoyo)
        .SetTarget(card)
        .OnComplete([this, card] { card->position.x = cardX; });
}
