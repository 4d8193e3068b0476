// The end of a level as the player sees it: the last reveal, then the win popup, then the
// interstitial over it; and at a chapter's end, the popup that says so with its reward.
#include "app/UiLayout.h"
#include "board/BoardController.h"
#include "board/WinPopup.h"
#include "platform/Node.h"
#include "support/PlayedGame.h"

#include <algorithm>

namespace {
using WinSequence = PlayedGame;

bool HasSound(const nlohmann::json& dump, int effect) {
    const auto& sounds = dump["sounds"];
    return std::find(sounds.begin(), sounds.end(), effect) != sounds.end();
}
} // namespace

TEST_F(WinSequence, TheInterstitialOpensOverTheWinPopupOnceTheLastRevealIsOver) {
    Launch(1);
    Run(SpellAnswers(1, true));
    // The last word's release, then one dump a frame.
    Run("spell WON");
    const std::vector<nlohmann::json> dumps = EveryFrame(200);
    int popupShown = -1, advert = -1;
    for (int k = 0; k < static_cast<int>(dumps.size()); ++k) {
        const nlohmann::json& d = dumps[static_cast<std::size_t>(k)];
        if (popupShown < 0 && d["popups"] == nlohmann::json{2}) {
            popupShown = k;
        }
        if (advert < 0 && d["ad"] == "interstitial") {
            advert = k;
            EXPECT_EQ(d["popups"], nlohmann::json{2}) << "an advert over anything but the popup";
        }
    }
    ASSERT_GE(popupShown, 0);
    ASSERT_GE(advert, 0);
    EXPECT_LE(popupShown, advert);
    // WON's three letters grow in one after another for a second each, from the release
    // that ended 0.2 s (12 frames) before the first of these dumps.
    const int revealFrames = 60 + 2 * 3; // 1 s and two steps of 0.05 s
    EXPECT_GE(advert + 12, revealFrames);
    // The popup's own entrance came first: it stands in the stack only once it is in place.
    EXPECT_EQ(dumps[static_cast<std::size_t>(advert - 1)]["ad"], "");
}

TEST_F(WinSequence, TheInterstitialGateStillRefusesASecondWinWithin20Seconds) {
    Launch(1);
    nlohmann::json d = Run(SpellAnswers(1) + "wait 1.5");
    EXPECT_EQ(d["ad"], "interstitial");
    d = Run("wait 1.5\nclick win/next\nwait 1.5\n" + SpellAnswers(2) + "wait 3");
    EXPECT_EQ(d["popups"], nlohmann::json{2});
    EXPECT_EQ(d["ad"], "");
}

TEST_F(WinSequence, AChaptersLastLevelSaysSoAndCountsItsRewardInView) {
    Launch(8);
    Run(SpellAnswers(8, true));
    nlohmann::json d = Run("spell GOAD\nwait 1.2");
    const UiLayout::WinNodes& win = game->ui().win;
    EXPECT_EQ(d["popups"], nlohmann::json{2});
    EXPECT_EQ(win.message->text->text, "CHAPTER COMPLETE!");
    EXPECT_TRUE(win.reward->ActiveInHierarchy());
    EXPECT_FALSE(win.chapter->active);
    EXPECT_TRUE(HasSound(d, ToIndex(SoundEffect::ChapterComplete)));
    // Counting up while the popup stands in view, and ending on the reward.
    const int counting = std::stoi(win.rewardAmount->text->text.substr(1));
    EXPECT_GT(counting, 0);
    EXPECT_LT(counting, 500);
    d = Run("wait 1.5");
    EXPECT_EQ(win.rewardAmount->text->text, "+500");
    EXPECT_EQ(d["coins"], 500);
    EXPECT_TRUE(HasSound(d, ToIndex(SoundEffect::Coins)));

    // Won again, the chapter is complete once more, but its reward was paid.
    d = Run("wait 20\nclick win/next\nwait 1.5");
    Launch(8, StoreLeft());
    d = Run(SpellAnswers(8) + "wait 2");
    const UiLayout::WinNodes& again = game->ui().win;
    EXPECT_EQ(again.message->text->text, "CHAPTER COMPLETE!");
    EXPECT_FALSE(again.reward->active);
    EXPECT_TRUE(again.chapter->active);
    EXPECT_EQ(d["coins"], 500);
}

TEST_F(WinSequence, AnyOtherLevelIsALevelComplete) {
    Launch(7);
    const nlohmann::json d = Run(SpellAnswers(7) + "wait 2");
    const UiLayout::WinNodes& win = game->ui().win;
    EXPECT_EQ(d["popups"], nlohmann::json{2});
    EXPECT_EQ(win.message->text->text, "LEVEL COMPLETE");
    EXPECT_FALSE(win.reward->active);
    EXPECT_TRUE(win.chapter->active);
    EXPECT_FALSE(HasSound(d, ToIndex(SoundEffect::ChapterComplete)));
}
