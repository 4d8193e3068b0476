// The release of the pointer: the rules judge the selection, the board shows the verdict
// and clears the selection a tenth of a second later.
#include "board/BoardController.h"
#include "board/CharObject.h"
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

void BoardController::OnMouseUp(Vec3, MouseState) {
    // A find, a bonus word and what they pay are shown by the rules' events as they happen.
    const WordBoard::Judgement judgement = wordBoard.Judge();
    const std::string& word = judgement.word;
    if (word.empty()) {
        return;
    }
    switch (judgement.verdict) {
    case MatchResult::Wrong:
        sounds.Play(SoundEffect::Wrong);
        break;
    case MatchResult::Correct:
        break;
    case MatchResult::CorrectSame:
        TipsShow(textSame);
        break;
    case MatchResult::Bonus:
        if (judgement.known) {
            TipsShow(textBonusSame);
        }
        break;
    }
    Log::Write(std::string(VerdictName(judgement.verdict)) + " " + word);
    showCharparent->sprite->image =
        showCharparentSprites[static_cast<std::size_t>(judgement.verdict)];

    // The judged letters go to the clearing step, so a drag that starts within the next
    // 0.1 s begins on an empty selection instead of losing its letters to the clearing.
    const auto length = static_cast<int>(ColetectedCharObjects.size());
    ReturnJudgedPreview();
    judgedPreview.swap(ShowCharObjects);
    ColetectedCharObjects.clear();
    MarkWheelSelection();
    const int release = ++releases;
    rt.tweener.After(0.1f, [this, release, length] {
        if (release == releases) {
            if (ColetectedCharObjects.empty()) {
                showCharparent->active = false;
            }
            ReturnJudgedPreview();
        }
        // Asked when the tip shows, as the length rule stands then.
        if (wordBoard.IsTooShort(length)) {
            TipsShow(wrongLengh);
        }
    });
    DisableLine();
}
