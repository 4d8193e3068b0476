// What the board shows of the rules' decisions: finds with their praise and chime, bonus
// words, letters shown by hints, the coin counter, the win; and the tip banner and the
// sparkle they use.
#include "ads/GoogleAdsManager.h"
#include "board/BlockWord.h"
#include "board/BoardController.h"
#include "board/CharObject.h"
#include "board/GrowPopup.h"
#include "board/InputModule.h"
#include "platform/Log.h"
#include "platform/ParticleEmitter.h"
#include "platform/Runtime.h"
#include "settings/SoundManger.h"
#include "ui/UI.h"

#include <algorithm>
#include <cmath>
#include <utility>

void BoardController::ShowFind(const WordBoard::Find& find) {
    BlockWord* slot = blockWords[static_cast<std::size_t>(find.slot)];
    slot->isMatch = true;
    growPopup->Show(find.combo);
    sounds.PlayCombo(find.combo);
    // A hint has shown the last letter itself.
    if (!find.byHint) {
        WordShowUp(wordLevel.stringData[static_cast<std::size_t>(find.slot)]);
        // Its letters come in one after another, each growing for the reveal's duration.
        const auto letters = static_cast<double>(slot->charObjects.size());
        NoteRevealEnd(std::max(0.0, letters - 1) * 0.05 + WordShowUpDuration);
    }
}

void BoardController::WordShowUp(const std::string& word) {
    const auto& answers = wordLevel.stringData;
    const auto it = std::find(answers.begin(), answers.end(), word);
    if (it != answers.end()) {
        blockWords[static_cast<std::size_t>(it - answers.begin())]->ShowUp(WordShowUpDuration);
    }
}

void BoardController::ShowBonusWord(const WordBoard::BonusFind& bonus) {
    growPopup->Show(bonus.combo);
    sounds.PlayCombo(bonus.combo);
    TipsShow("Bonus word: " + bonus.word);
    ShowJar(true);
}

void BoardController::ShowReveal(const WordBoard::Reveal& reveal) {
    const std::vector<CharObject*>& cells =
        blockWords[static_cast<std::size_t>(reveal.slot)]->charObjects;
    listcharhints.clear();
    cells[static_cast<std::size_t>(reveal.cell)]->ShowUp(WordShowUpDuration);
    NoteRevealEnd(WordShowUpDuration);
    listcharhints.assign(cells.begin(), cells.begin() + reveal.cell + 1);
}

void BoardController::AddCoins(int value, Node* showtext) {
    coinCounter = showtext;
    wordBoard.AddCoins(value);
    coinCounter.reset();
}

void BoardController::ShowCoins(const WordBoard::CoinChange& change) {
    sounds.Play(SoundEffect::Coins);
    Node* showtext = coinCounter.value_or(txtcoins);
    if (showtext == nullptr || !showtext->text) {
        return;
    }
    // The tween runs over the fraction done, so balances past a float's exact integers
    // still count to the right number. Overlapping calls each run their own; the latest
    // ends last, on its balance.
    const int old = change.old;
    const int value = change.value;
    rt.tweener.Value(0, 1, 0.2f, [showtext, old, value](float done) {
        const double shown =
            static_cast<double>(old) + static_cast<double>(value) * static_cast<double>(done);
        showtext->text->text = std::to_string(static_cast<long long>(std::trunc(shown)));
    });
}

void BoardController::ShowComplete() {
    isWin = true;
    ui.setDefaulPopups();
    wincount += 1;
    // The interstitial waits for the last reveal and the win popup's entrance.
    interstitialDue = true;
    sounds.Play(SoundEffect::Win);
    input.SetReceiver(nullptr);
}

void BoardController::ShowWin(const WordBoard::Won& win) {
    winPopupDue = rt.tweener.After(0.75f, [this] { ShowWinPopupWhenFree(); });
    // A daily's win has an event of its own, so the pack's level counts stay the pack's.
    if (win.daily) {
        ads.LogDaily(CalendarDate::FromDayNumber(win.day));
    } else {
        ads.LogLevel(win.next);
    }
}

void BoardController::ShowWinPopupWhenFree() {
    // Left for the map: the win has counted, and its popup would only cover the map; the
    // reveal is gone from the screen, so the interstitial need not wait for it.
    if (ui.scenceloadedId != ToIndex(PanelId::Board)) {
        OfferInterstitial();
        return;
    }
    // A popup opened over the won board (settings by the back key, a word's translation)
    // closes first; the one-transition rule would drop the win popup, and with the pointer
    // already taken from the board nothing else would lead on.
    if (ui.ismoving || !ui.PopupsStack.empty()) {
        winPopupDue = rt.tweener.After(0, [this] { ShowWinPopupWhenFree(); });
        return;
    }
    ui.showPopup(PopupId::Win);
}

void BoardController::NoteRevealEnd(double seconds) {
    revealEndsAt = std::max(revealEndsAt, rt.clock.time + seconds);
}

void BoardController::WinPopupShown() {
    // The popup came in while the last letters may still be growing: the advert waits for
    // them, so it opens over the finished board and its popup.
    const double wait = std::max(0.0, revealEndsAt - rt.clock.time);
    if (!interstitialDue) {
        return;
    }
    if (wait <= 0) {
        OfferInterstitial();
        return;
    }
    rt.tweener.After(static_cast<float>(wait), [this] { OfferInterstitial(); });
}

void BoardController::OfferInterstitial() {
    if (std::exchange(interstitialDue, false)) {
        ads.ShowInterstitial();
    }
}

void BoardController::TipsShow(const std::string& d) {
    Log::Write(d);
    texttips->text->text = d;
    rt.tweener.ColorTo(tips, Color::White(), 0.3f);
    rt.tweener.ColorTo(texttips, Color::White(), 0.2f);
    // Every tip schedules its own hide; a later tip does not extend an earlier one.
    rt.tweener.After(1.4f, [this] { TipsOff(); });
}

void BoardController::TipsOff() {
    rt.tweener.ColorTo(tips, {0, 0, 0, 0}, 0.3f);
    rt.tweener.ColorTo(texttips, {0, 0, 0, 0}, 0.2f);
}

void BoardController::EnmitEffect(Vec3 position, float scale, int value) {
    if (whitestar == nullptr) {
        return;
    }
    whitestar->Owner().SetWorldPosition({position.x, position.y});
    whitestar->shapeRadius = scale * 0.54f / 0.85f;
    whitestar->startSizeMin = scale * 0.1f / 0.85f;
    whitestar->startSizeMax = scale * 0.36f / 0.85f;
    whitestar->Emit(value);
}
