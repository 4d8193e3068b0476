#pragma once

#include "content/WordLevel.h"
#include "platform/Event.h"
#include "progress/DailyProgress.h"
#include "progress/DatabaseManager.h"
#include "progress/PlayerRecord.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Calendar;
class IKeyValueStore;

// The rules of one level, with no node in sight: the answers and which are found, the
// revealed letters of each answer's slot, the selection as letters, the verdict on a
// released word, bonus words, the coin balance, hints, the combo and the win with its
// store writes. Operations return what they decided; events tell the board's view what
// to show, raised in the order it shows them (a find before what it pays, the start of
// the win before its writes, the end after them).
class WordBoard {
public:
    enum class Verdict { Wrong = 0, Correct = 1, CorrectSame = 2, Bonus = 3 };

    struct Judgement {
        Verdict verdict = Verdict::Wrong;
        std::string word;      // empty: nothing was selected and nothing was judged
        int slot = -1;         // Correct, CorrectSame: the answer's slot
        bool known = false;    // Bonus: collected before, on this play or an earlier one
        int coins = 0;         // paid for this word: a new bonus word, the coin word
        bool tooShort = false; // fewer letters than the shortest answer
    };
    // An answer found, by its word or by the hint that showed its last letter; `combo` is
    // the count before this find, the one its praise and chime show.
    struct Find {
        int slot;
        int combo;
        bool byHint;
    };
    struct BonusFind {
        const std::string& word;
        int combo;
    };
    // A letter shown by a hint.
    struct Reveal {
        int slot;
        int cell;
    };
    struct CoinChange {
        int old;
        int value;
    };
    struct Won {
        int level;  // the level won (0 for a daily puzzle)
        int next;   // LevelToLoad after the win: the next level once it is unlocked
        int reward; // the chapter reward paid, or a daily puzzle's pay, or 0
        bool daily = false;
        int day = 0; // a daily puzzle's day number
    };
    enum class HintResult { Revealed, NothingHidden, TooFewCoins };
    struct HintOutcome {
        HintResult result = HintResult::NothingHidden;
        int slot = -1;
        int cell = -1;
        bool found = false; // the letter completed its slot's own word
    };

    static constexpr int kCoinsPerBonusLetter = 5;
    static constexpr int kCoinWordEvery = 5; // levels
    static constexpr int kChapterLevels = 8;
    static constexpr int kChapterReward = 500;

    Event<const Find&> onFound;
    Event<const BonusFind&> onBonusWord; // a bonus word new to this level, before its coins
    Event<const Reveal&> onRevealed;
    Event<const CoinChange&> onCoinsChanged;
    Event<int> onComplete;   // every answer found (the level), before the win's writes
    Event<const Won&> onWin; // after them

    // The board's own names; the controller shows the same fields.
    WordLevel wordLevel;
    std::vector<std::string> stringbonusColected;
    int LevelToLoad = 1;
    int combo = 0;
    int hintindex = 0; // the letter position the hint walk is at
    int HintPrice = 100;
    int minWordLength = 0;
    int maxWordLength = 0;
    const std::string KEY_LASTLEVEL = "lastlevel";

    // All three must outlive the board; the calendar names the day a find is played on.
    WordBoard(DatabaseManager& progress, IKeyValueStore& store, const Calendar& calendar);
    WordBoard(const WordBoard&) = delete;
    WordBoard& operator=(const WordBoard&) = delete;

    // Level LevelToLoad with these words and the stored bonus words known. A level not yet
    // won comes back as it was left: its found answers and the letters hints showed, stored
    // as each changes, so leaving or a crash loses nothing paid for. A won level replays
    // fresh.
    void Start(const WordLevel& level);
    // The daily puzzle of the day so numbered, played as a level numbered 0: its finds kept
    // under the day's own keys, no coin word, no chapter reward, lastlevel left alone. Its
    // win is the day's (however late it comes), paid by the streak in the same batch as the
    // day's done mark.
    void StartDaily(const WordLevel& level, int day);
    bool IsDaily() const { return dailyDay.has_value(); }
    // The day number of the daily being played (meaningful only while IsDaily()).
    int DailyDay() const { return dailyDay.value_or(0); }
    DailyProgress& Daily() { return daily; }
    const DailyProgress& Daily() const { return daily; }

    int SlotCount() const { return static_cast<int>(slots.size()); }
    std::u16string_view Letters(int slot) const;
    bool IsFound(int slot) const;
    bool IsRevealed(int slot, int cell) const;
    // The slot whose letters pay coins when found (every fifth level, until paid), or -1.
    int CoinSlot() const { return coinSlot; }
    bool IsComplete() const;

    // The selection, a letter at a time; the board keeps at most one change per step.
    void Select(char16_t letter);
    void TakeBack();
    std::u16string_view Selection() const { return selection; }

    Verdict Check(const std::string& word) const;
    Verdict dataCheck(const std::string& data) const;
    Verdict bonusCheck(const std::string& data) const;
    // The release: judges the selection, acts on the verdict, clears the selection.
    Judgement Judge();
    // A word of this many letters earns the length tip.
    bool IsTooShort(int letters) const { return letters < minWordLength; }

    // The hint button: pays HintPrice, then one hint; nothing with too few coins.
    HintOutcome BuyHint();
    // One free hint: the next hidden letter, position by position across the slots.
    HintOutcome Hint();

    int Coins() const;
    // The one way the balance changes; it stops at int's ends instead of wrapping round.
    void AddCoins(int value);

    // The win of LevelToLoad: the chapter reward, the level passed, the next one unlocked
    // and made the level to play. Runs by itself once the last answer is found.
    void Win();

private:
    void Begin(const WordLevel& level);
    // Where the board's finds, hinted letters and bonus words are kept.
    DatabaseManager::BoardKey Keys() const;
    void WinDaily();

    struct Slot {
        std::u16string letters;
        std::vector<bool> revealed;
        bool found = false;
    };

    int SlotOf(const std::string& word) const;
    void MarkFound(int slot, bool byHint);
    int PayCoinWord(int slot);
    void CollectBonusWord(const std::string& word, Judgement& judgement);
    void CheckWin();
    void RestoreProgress();
    void SaveFound();
    void SaveCells();

    DatabaseManager& progress;
    IKeyValueStore& store;
    // Counted with what each find, bonus word, hint and win writes. A level counts as won,
    // and its answers as found, on its first win only: a replay finds nothing new.
    PlayerRecord record;
    DailyProgress daily;
    std::optional<int> dailyDay;
    std::vector<Slot> slots;
    std::u16string selection;
    int coinSlot = -1;
    bool keepsProgress = false;          // the level is not won yet
    std::vector<std::string> foundOrder; // the found answers, as stored
};
