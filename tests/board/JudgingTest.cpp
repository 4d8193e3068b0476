#include "platform/Log.h"
#include "support/BoardFixture.h"

namespace {
class Judging : public BoardFixture {
protected:
    Judging() { Setup({"CAT", "ACT", "TACO"}, {"COAT", "CAT", "TO"}); }

    std::string PanelImage() const { return board->showCharparent->sprite->image; }
    std::string Verdict(int index) const {
        return board->showCharparentSprites[static_cast<std::size_t>(index)];
    }
};
} // namespace

TEST_F(Judging, EachVerdictWithItsSoundComboPraiseImageAndTip) {
    Spell("CAT"); // an answer that is also an extra word fills its slot
    EXPECT_TRUE(board->blockWords[0]->isMatch);
    EXPECT_EQ(PanelImage(), Verdict(1));
    EXPECT_EQ(board->combo, 1);
    EXPECT_EQ(board->growPopup->bg->scale.x, 0); // the first find is not praised
    Advance(0.5f);
    EXPECT_EQ(TakeSounds(), (std::vector<int>{2, 2, 2, 6, 10, 10, 10}));

    Spell("ACT");
    EXPECT_EQ(board->combo, 2);
    EXPECT_EQ(board->growPopup->bg->sprite->image, "praise/bg/0");
    EXPECT_GT(board->growPopup->bg->scale.x, 0);
    Advance(0.5f);
    EXPECT_EQ(TakeSounds(), (std::vector<int>{2, 2, 2, 7, 10, 10, 10}));

    Spell("CAT");
    EXPECT_EQ(PanelImage(), Verdict(2));
    EXPECT_EQ(Tip(), "You've found this word already!");
    EXPECT_EQ(board->combo, 2);
    EXPECT_EQ(TakeSounds(), (std::vector<int>{2, 2, 2}));

    Spell("COAT"); // a new bonus word is a find too, then pays its coins
    EXPECT_EQ(PanelImage(), Verdict(3));
    EXPECT_EQ(board->combo, 3);
    EXPECT_EQ(board->growPopup->bg->sprite->image, "praise/bg/1");

    Spell("TAC");
    EXPECT_EQ(PanelImage(), Verdict(0));
    EXPECT_EQ(board->combo, 0);
    EXPECT_EQ(TakeSounds(), (std::vector<int>{2, 2, 2, 2, 8, 11, 2, 2, 2, 13}));

    Spell("TACO");
    EXPECT_EQ(board->combo, 1);
    EXPECT_EQ(board->growPopup->bg->sprite->image, "praise/bg/1"); // combo was 0: no new praise
}

TEST_F(Judging, ClearingRunsATenthOfASecondLaterWithTheLengthTip) {
    Log::Capture(true);
    Over(Tile(u'T'));
    Over(Tile(u'O'));
    Release();
    EXPECT_EQ(Log::Captured(), "Bonus word: TO\nBonus TO\n");
    EXPECT_TRUE(board->showCharparent->active);
    EXPECT_EQ(board->ShowCharObjects.size() + 0, 0u); // handed to the clearing step
    EXPECT_FALSE(board->Lines.empty() ? false : board->Lines[0]->active);
    Advance(0.05f);
    EXPECT_TRUE(board->showCharparent->active);
    Advance(0.06f);
    EXPECT_FALSE(board->showCharparent->active);
    EXPECT_EQ(Tip(), "Please find the words which match the required word length!");
    Log::Capture(false);
}

TEST_F(Judging, AReleaseWithNothingSelectedDoesNothing) {
    Log::Capture(true);
    Release();
    Advance(0.2f);
    EXPECT_TRUE(TakeSounds().empty());
    EXPECT_EQ(Log::Captured(), "");
    EXPECT_FALSE(board->showCharparent->active);
    EXPECT_EQ(Tip(), "");
    Log::Capture(false);
}

TEST_F(Judging, ASecondWordSpelledJustAfterTheFirstIsJudgedWhole) {
    Spell("CAT");
    // Spell waits a frame after the release; the next drag starts 0.05 s after it.
    Advance(0.05f - 2 * kFrame);
    Over(Tile(u'A'));
    Over(Tile(u'C'));
    Advance(0.06f); // the first word's clearing runs in the middle of this drag
    Over(Tile(u'T'));
    EXPECT_EQ(board->ColetectedCharObjects.size(), 3u);
    EXPECT_TRUE(board->showCharparent->active);
    Release();
    EXPECT_TRUE(board->blockWords[1]->isMatch);
}
