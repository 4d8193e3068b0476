// The rules of a level: setup, selection, verdicts, bonus words, coins, hints, the win.
#include "board/WordBoard.h"

#include "content/Letters.h"
#include "platform/IKeyValueStore.h"
#include "platform/Log.h"
#include "progress/DatabaseManager.h"

#include <algorithm>
#include <limits>

WordBoard::WordBoard(DatabaseManager& progress, IKeyValueStore& store, const Calendar& calendar)
    : progress(progress), store(store), record(progress, store, calendar), daily(store) {}

void WordBoard::Start(const WordLevel& level) {
    dailyDay.reset();
    Begin(level);
}

void WordBoard::StartDaily(const WordLevel& level, int day) {
    dailyDay = day;
    LevelToLoad = 0;
    Begin(level);
}

DatabaseManager::BoardKey WordBoard::Keys() const {
    return dailyDay ? DatabaseManager::BoardKey{*dailyDay, true}
                    : DatabaseManager::BoardKey{LevelToLoad};
}

void WordBoard::Begin(const WordLevel& level) {
    stringbonusColected.clear();
    const std::vector<std::string> stored = progress.GetBonusStringCollected(Keys());
    stringbonusColected.insert(stringbonusColected.end(), stored.begin(), stored.end());
    // The stored form ends with a comma, so its last piece is the empty one after it.
    if (!stringbonusColected.empty()) {
        stringbonusColected.pop_back();
    }
    combo = 0;
    hintindex = 0;
    minWordLength = 1000;
    maxWordLength = 0;
    wordLevel = level;
    const std::vector<std::string>& answers = wordLevel.stringData;
    slots.resize(answers.size());
    for (std::size_t k = 0; k < answers.size(); ++k) {
        Slot& slot = slots[k];
        // Decoded into the storage the slot already has; only a faulty word takes the
        // replacing decoder's way.
        if (DecodeLetters(answers[k], slot.letters) != LetterError::None) {
            slot.letters = ToLetters(answers[k]);
        }
        slot.revealed.assign(slot.letters.size(), false);
        slot.found = false;
        const auto length = static_cast<int>(slot.letters.size());
        minWordLength = std::min(minWordLength, length);
        maxWordLength = std::max(maxWordLength, length);
    }
    foundOrder.clear();
    keepsProgress =
        dailyDay ? !daily.IsDone(*dailyDay) : progress.isLevelComplete(LevelToLoad) != 1;
    if (keepsProgress) {
        RestoreProgress();
    } else if (progress.HasLevelProgress(Keys())) {
        progress.ClearLevelProgress(Keys()); // left by a win cut short
    }
    coinSlot = -1;
    if (!dailyDay && LevelToLoad % kCoinWordEvery == 0 && !progress.isBonusCoinWord(LevelToLoad) &&
        !slots.empty()) {
        coinSlot = static_cast<int>(slots.size()) - 1;
    }
}

void WordBoard::RestoreProgress() {
    // Stored pieces name their slots by word, so a level whose words changed since keeps
    // what still fits. Equal answers take the pieces in slot order.
    std::vector<bool> taken(slots.size(), false);
    auto nextSlot = [&](const std::string& word, std::size_t letters) -> Slot* {
        for (std::size_t k = 0; k < slots.size(); ++k) {
            if (!taken[k] && wordLevel.stringData[k] == word &&
                slots[k].letters.size() == letters) {
                taken[k] = true;
                return &slots[k];
            }
        }
        return nullptr;
    };
    for (const std::string& word : progress.GetFoundAnswers(Keys())) {
        if (Slot* slot = nextSlot(word, ToLetters(word).size())) {
            slot->found = true;
            std::fill(slot->revealed.begin(), slot->revealed.end(), true);
            foundOrder.push_back(word);
        }
    }
    // Every answer stored found means the win's own writes never landed: the last find is
    // played again rather than leaving a finished board that cannot win.
    if (!slots.empty() && IsComplete()) {
        const std::string last = foundOrder.back();
        foundOrder.pop_back();
        for (std::size_t k = slots.size(); k-- > 0;) {
            if (wordLevel.stringData[k] == last && slots[k].found) {
                slots[k].found = false;
                std::fill(slots[k].revealed.begin(), slots[k].revealed.end(), false);
                break;
            }
        }
    }
    for (const DatabaseManager::SlotCells& cells : progress.GetRevealedCells(Keys())) {
        if (Slot* slot = nextSlot(cells.word, cells.revealed.size()); slot && !slot->found) {
            slot->revealed = cells.revealed;
        }
    }
}

void WordBoard::SaveFound() {
    if (keepsProgress) {
        progress.SetFoundAnswers(foundOrder, Keys());
    }
}

void WordBoard::SaveCells() {
    if (!keepsProgress) {
        return;
    }
    std::vector<DatabaseManager::SlotCells> cells;
    for (std::size_t k = 0; k < slots.size(); ++k) {
        const Slot& slot = slots[k];
        if (!slot.found &&
            std::find(slot.revealed.begin(), slot.revealed.end(), true) != slot.revealed.end()) {
            cells.push_back({wordLevel.stringData[k], slot.revealed});
        }
    }
    progress.SetRevealedCells(cells, Keys());
}

std::u16string_view WordBoard::Letters(int slot) const {
    return slots.at(static_cast<std::size_t>(slot)).letters;
}

bool WordBoard::IsFound(int slot) const {
    return slots.at(static_cast<std::size_t>(slot)).found;
}

bool WordBoard::IsRevealed(int slot, int cell) const {
    return slots.at(static_cast<std::size_t>(slot)).revealed.at(static_cast<std::size_t>(cell));
}

bool WordBoard::IsComplete() const {
    return std::all_of(slots.begin(), slots.end(), [](const Slot& slot) { return slot.found; });
}

void WordBoard::Select(char16_t letter) {
    selection.push_back(letter);
}

void WordBoard::TakeBack() {
    if (!selection.empty()) {
        selection.pop_back();
    }
}

int WordBoard::SlotOf(const std::string& word) const {
    const auto& answers = wordLevel.stringData;
    const auto it = std::find(answers.begin(), answers.end(), word);
    return it == answers.end() ? -1 : static_cast<int>(it - answers.begin());
}

WordBoard::Verdict WordBoard::Check(const std::string& word) const {
    const Verdict r = dataCheck(word);
    return r != Verdict::Wrong ? r : bonusCheck(word);
}

WordBoard::Verdict WordBoard::dataCheck(const std::string& data) const {
    // Only the first of two equal answers can ever be found.
    const int k = SlotOf(data);
    if (k < 0) {
        return Verdict::Wrong;
    }
    return IsFound(k) ? Verdict::CorrectSame : Verdict::Correct;
}

WordBoard::Verdict WordBoard::bonusCheck(const std::string& data) const {
    const auto& extra = wordLevel.stringBonus;
    return std::find(extra.begin(), extra.end(), data) != extra.end() ? Verdict::Bonus
                                                                      : Verdict::Wrong;
}

WordBoard::Judgement WordBoard::Judge() {
    Judgement judgement;
    judgement.word = FromLetters(selection);
    const auto length = static_cast<int>(selection.size());
    selection.clear();
    if (judgement.word.empty()) {
        return judgement;
    }
    // Everything one word changes is saved together: a bonus word with its coins, a find
    // with the coin word it pays and the win it makes.
    IKeyValueStore::Batch saved(store);
    judgement.verdict = Check(judgement.word);
    judgement.tooShort = IsTooShort(length);
    switch (judgement.verdict) {
    case Verdict::Wrong:
        combo = 0;
        break;
    case Verdict::Correct:
        judgement.slot = SlotOf(judgement.word);
        MarkFound(judgement.slot, false);
        judgement.coins = PayCoinWord(judgement.slot);
        CheckWin();
        break;
    case Verdict::CorrectSame:
        judgement.slot = SlotOf(judgement.word);
        break;
    case Verdict::Bonus:
        CollectBonusWord(judgement.word, judgement);
        break;
    }
    return judgement;
}

void WordBoard::MarkFound(int slot, bool byHint) {
    // Counted before the find's own marks, from which a first count takes the record's start.
    record.CountDay();
    if (keepsProgress) {
        record.CountWord();
    }
    Slot& found = slots[static_cast<std::size_t>(slot)];
    const bool hadCells =
        std::find(found.revealed.begin(), found.revealed.end(), true) != found.revealed.end();
    found.found = true;
    std::fill(found.revealed.begin(), found.revealed.end(), true);
    foundOrder.push_back(wordLevel.stringData[static_cast<std::size_t>(slot)]);
    SaveFound();
    if (hadCells) {
        SaveCells(); // its hinted letters are part of the find now
    }
    onFound.Raise({slot, combo, byHint});
    combo += 1;
}

int WordBoard::PayCoinWord(int slot) {
    if (slot != coinSlot) {
        return 0;
    }
    progress.SetTrueBonusWord(LevelToLoad);
    const int coins = kCoinsPerBonusLetter *
                      static_cast<int>(slots[static_cast<std::size_t>(slot)].letters.size());
    AddCoins(coins);
    return coins;
}

void WordBoard::CollectBonusWord(const std::string& word, Judgement& judgement) {
    if (std::find(stringbonusColected.begin(), stringbonusColected.end(), word) !=
        stringbonusColected.end()) {
        judgement.known = true;
        return;
    }
    record.CountDay();
    record.CountBonusWord();
    stringbonusColected.push_back(word);
    onBonusWord.Raise({word, combo});
    combo += 1;
    // Saved at once, so a bonus word pays once per level over every play of it.
    progress.SetStringBonusCollected(stringbonusColected, Keys());
    judgement.coins = kCoinsPerBonusLetter * static_cast<int>(ToLetters(word).size());
    AddCoins(judgement.coins);
}

void WordBoard::CheckWin() {
    if (IsComplete()) {
        Win();
    }
}

void WordBoard::Win() {
    if (dailyDay) {
        WinDaily();
        return;
    }
    const int level = LevelToLoad;
    onComplete.Raise(level);
    // The reward, the pass, the next level and the end of the level's progress go together,
    // and once the win shows they outlive a power cut.
    IKeyValueStore::Batch saved(store, IKeyValueStore::Batch::Kind::Durable);
    record.CountDay();
    if (keepsProgress) {
        record.CountWin();
    }
    int reward = 0;
    if (progress.isGetReward(level, kChapterLevels)) {
        reward = kChapterReward;
        Log::Write("rw" + std::to_string(reward));
        AddCoins(reward);
    }
    progress.SetPassLevel(level);
    if (keepsProgress) {
        progress.ClearLevelProgress(level);
        keepsProgress = false;
    }
    if (progress.UnLockLevel(level + 1)) {
        store.SetInt(KEY_LASTLEVEL, level + 1);
        LevelToLoad += 1;
    }
    onWin.Raise({level, LevelToLoad, reward});
}

void WordBoard::WinDaily() {
    const int day = *dailyDay;
    onComplete.Raise(0);
    // The day's mark, its streak and its coins go together, and outlive a power cut once
    // the win shows: a day is paid once, whatever the clock says later.
    IKeyValueStore::Batch saved(store, IKeyValueStore::Batch::Kind::Durable);
    record.CountDay();
    if (keepsProgress) {
        record.CountWin();
    }
    const int pay = daily.RecordWin(day);
    if (pay > 0) {
        AddCoins(pay);
    }
    if (keepsProgress) {
        progress.ClearLevelProgress(Keys());
        keepsProgress = false;
    }
    onWin.Raise({0, LevelToLoad, pay, true, day});
}

WordBoard::HintOutcome WordBoard::BuyHint() {
    if (Coins() < HintPrice) {
        return {HintResult::TooFewCoins};
    }
    // The price and the letter it buys go together, and a letter paid for outlives a power
    // cut.
    IKeyValueStore::Batch saved(store, IKeyValueStore::Batch::Kind::Durable);
    AddCoins(-HintPrice);
    return Hint();
}

WordBoard::HintOutcome WordBoard::Hint() {
    IKeyValueStore::Batch saved(store);
    const int p = hintindex;
    const std::size_t n = slots.size();
    for (std::size_t i = 0; i < n; ++i) {
        Slot& slot = slots[i];
        const bool last = i + 1 == n;
        const auto cells = static_cast<int>(slot.letters.size());
        // Marked at once, so two hints in one frame never pay for the same letter.
        if (!slot.found && p < cells && !slot.revealed[static_cast<std::size_t>(p)]) {
            slot.revealed[static_cast<std::size_t>(p)] = true;
            record.CountHint();
            const int k = static_cast<int>(i);
            onRevealed.Raise({k, p});
            HintOutcome outcome{HintResult::Revealed, k, p, false};
            // Only the slot's own word finds it: a prefix spelling another answer (CAR of
            // CARE) does not.
            const std::u16string_view shown = std::u16string_view(slot.letters).substr(0, p + 1);
            if (shown == slot.letters) {
                MarkFound(k, true);
                PayCoinWord(k);
                CheckWin();
                outcome.found = true;
            } else {
                SaveCells();
            }
            if (last) {
                hintindex += 1;
            }
            return outcome;
        }
        if (last && p < cells) {
            hintindex += 1;
            return Hint();
        }
    }
    return {};
}

int WordBoard::Coins() const {
    return progress.GetPlayerCoins();
}

void WordBoard::AddCoins(int value) {
    // The balance stops at int's ends rather than wrapping round to the other sign.
    const int old = progress.GetPlayerCoins();
    const auto sum =
        std::clamp<long long>(static_cast<long long>(old) + value, std::numeric_limits<int>::min(),
                              std::numeric_limits<int>::max());
    const int now = static_cast<int>(sum);
    progress.SetPlayerCoin(now);
    onCoinsChanged.Raise({old, now - old});
}
