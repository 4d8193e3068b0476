// Judging the formed word at the release, and revealing a found answer.
#include "board/BlockWord.h"
#include "board/BoardController.h"
#include "board/CharObject.h"
#include "board/GrowPopup.h"
#include "content/Letters.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "settings/SoundManger.h"

namespace {
const char* VerdictName(BoardController::MatchResult result) {
    switch (result) {
    case BoardController::MatchResult::Wrong:
        return "Wrong";
    case BoardController::MatchResult::Correct:
        return "Correct";
    case BoardController::MatchResult::CorrectSame:
        return "CorrectSame";
    case BoardController::MatchResult::Bonus:
        return "Bonus";
    }
    return "Wrong";
}
} // namespace

// The order of steps matters here. The verdict is read from the selected tiles, its effects run
// while those tiles are still in the list, and only then is the selection emptied and the delayed
// clean-up booked.
void BoardController::OnMouseUp(Vec3, MouseState) {
    std::string word;
    const MatchResult result = WordMatchCheck(ColetectedCharObjects, word);
    // A release with no letters chosen ends here, so it neither resets the combo nor changes the
    // verdict image.
    if (word.empty()) {
        return;
    }
    switch (result) {
    case MatchResult::Wrong:
        SoundManger::PlaySound(13, 1);
        combo = 0;
        break;
    case MatchResult::Correct:
        // Praise and chime get the combo as it stood before this find: the first find after a
        // wrong word passes 0, the next one 1.
        growPopup->Show(combo);
        SoundManger::combo(combo);
        combo += 1;
        WordShowUp(word);
        break;
    case MatchResult::CorrectSame:
        TipsShow(textSame);
        break;
    case MatchResult::Bonus:
        CollectBonusWord(word);
        break;
    }
    Log::Write(std::string(VerdictName(result)) + " " + word);
    showCharparent->sprite->image = showCharparentSprites[static_cast<std::size_t>(result)];

    // The judged letters go to the clearing step, so a drag that starts within the next
    // 0.1 s begins on an empty selection instead of losing its letters to the clearing.
    ReturnJudgedPreview();
    // The old judged tiles have just gone back to the pool, so the swap also leaves
    // ShowCharObjects empty for the next word.
    judgedPreview.swap(ShowCharObjects);
    ColetectedCharObjects.clear();
    // Run after the selection is emptied, so every wheel tile returns to its unselected look.
    MarkWheelSelection();
    // Each release takes a number. If release 5 is followed by release 6 within 0.1 s, the timer
    // of 5 sees 6 in the counter and leaves the newer preview alone.
    const int release = ++releases;
    const auto length = static_cast<int>(ToLetters(word).size());
    rt.tweener.After(0.1f, [this, release, length] {
        if (release == releases) {
            // A new drag may already be using the panel, which then stays visible.
            if (ColetectedCharObjects.empty()) {
                showCharparent->active = false;
            }
            ReturnJudgedPreview();
        }
        // Outside the number test, so the length tip still comes when a newer release has taken
        // over the preview.
        if (length < minWordLength) {
            TipsShow(wrongLengh);
        }
    });
    DisableLine();
}

BoardController::MatchResult
BoardController::WordMatchCheck(const std::vector<CharObject*>& coletectedCharObjects,
                                std::string& word) {
    std::u16string letters;
    for (const CharObject* tile : coletectedCharObjects) {
        letters.push_back(tile->data);
    }
    word = FromLetters(letters);
    const MatchResult r = dataCheck(word);
    // Answers are tried first; a word in both lists counts as an answer.
    return r != MatchResult::Wrong ? r : bonusCheck(word);
}

// Answer k belongs to blockWords[k], so both lists must keep the same order and blockWords must
// not be the shorter one.
BoardController::MatchResult BoardController::dataCheck(const std::string& data) {
    const auto& answers = wordLevel.stringData;
    for (std::size_t k = 0; k < answers.size(); ++k) {
        if (answers[k] == data) {
            return blockWords[k]->isMatch ? MatchResult::CorrectSame : MatchResult::Correct;
        }
    }
    return MatchResult::Wrong;
}

BoardController::MatchResult BoardController::bonusCheck(const std::string& data) {
    for (const std::string& extra : wordLevel.stringBonus) {
        if (extra == data) {
            return MatchResult::Bonus;
        }
    }
    return MatchResult::Wrong;
}

void BoardController::WordShowUp(const std::string& word) {
    const auto& answers = wordLevel.stringData;
    for (std::size_t k = 0; k < answers.size(); ++k) {
        if (answers[k] == word) {
            blockWords[k]->ShowUp(WordShowUpDuration);
            // From here on dataCheck returns CorrectSame for this word. The mark is set before
            // CheckWin runs.
            blockWords[k]->isMatch = true;
            // The letter count comes from the live selection, so this must run before OnMouseUp
            // clears it.
            PayBonusCoinWord(blockWords[k], static_cast<int>(ColetectedCharObjects.size()));
            CheckWin();
            return;
        }
    }
}
