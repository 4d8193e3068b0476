/*
 * Checks the timing of what the board shows in answer to play: the tip line, the praise popup and
 * the letters growing into a slot. Each test starts an effect, advances the clock to just before
 * or after a turning point and reads colours, scales and sounds there.
 */
#include "platform/ParticleEmitter.h"
#include "support/BoardFixture.h"

using Feedback = BoardFixture;

TEST_F(Feedback, TwoTipsOneSecondApartFadeTogetherWhenTheFirstEnds) {
    board->TipsShow("first");
    Advance(0.3f);
    EXPECT_FLOAT_EQ(board->tips->color.a, 1);
    Advance(0.7f);
    board->TipsShow("second");
    // Now at 1.39 s, just before the hide at 1.4 s. The second tip replaced the text without
    // putting that hide off, so it goes after about 0.4 s.
    Advance(0.39f);
    EXPECT_EQ(Tip(), "second");
    EXPECT_FLOAT_EQ(board->texttips->color.a, 1);
    Advance(0.02f + 0.2f); // the first tip's hide started at 1.4 s
    EXPECT_FLOAT_EQ(board->texttips->color.a, 0);
    EXPECT_EQ(Tip(), "");
}

TEST_F(Feedback, PraiseGrowsInThenFliesOffOnSchedule) {
    GrowPopup& praise = *board->growPopup;
    praise.bgSprites.resize(3);
    praise.renderSprites.resize(3);
    praise.Show(0);
    EXPECT_EQ(praise.bg->scale.x, 0);
    // Count n shows picture n - 1, and counts beyond the list stay on its last picture: with three
    // pictures, 4 and 5 both show "praise/2".
    for (const auto& [count, image] : std::vector<std::pair<int, std::string>>{
             {1, "praise/0"}, {2, "praise/1"}, {3, "praise/2"}, {4, "praise/2"}, {5, "praise/2"}}) {
        praise.Show(count);
        EXPECT_EQ(praise.render->sprite->image, image) << count;
    }
    // Drops the animations left by the calls above, which would otherwise disturb the schedule
    // measured next.
    rt.tweener.KillAll();

    praise.Show(1);
    Advance(0.4f);
    EXPECT_FLOAT_EQ(praise.render->scale.x, 1);
    Advance(0.08f);
    EXPECT_FLOAT_EQ(praise.bg->scale.x, 1);
    Advance(0.1f); // the flight off starts at 0.6 s and takes 0.48 s
    EXPECT_FLOAT_EQ(praise.bg->color.a, 1);
    // Brings the clock to 1.08 s, the moment the flight ends.
    Advance(0.5f);
    EXPECT_FLOAT_EQ(praise.bg->scale.x, 2);
    EXPECT_FLOAT_EQ(praise.bg->color.a, 0);
}

TEST_F(Feedback, SlotLettersStartTheirRevealFiftyMillisecondsApartWithSoundAndSparkles) {
    board->areaSize = {5, 2};
    Setup({"STAR"});
    BlockWord* slot = board->blockWords[0];
    TakeSounds();
    slot->ShowUp(1);
    std::vector<int> revealFrame(4, -1);
    for (int frame = 1; frame <= 12; ++frame) {
        Advance(kFrame);
        for (std::size_t i = 0; i < 4; ++i) {
            // Keeps the first frame in which the letter is active; later frames leave it alone.
            if (revealFrame[i] < 0 && slot->charObjects[i]->textMesh->active) {
                revealFrame[i] = frame;
            }
        }
    }
    // 0, 0.05, 0.10 and 0.15 s at 60 frames a second.
    EXPECT_EQ(revealFrame, (std::vector<int>{1, 3, 6, 9}));
    EXPECT_EQ(TakeSounds(), (std::vector<int>{10, 10, 10, 10}));
    // Ten sparkles for each of the four letters.
    EXPECT_EQ(board->whitestar->Particles().size(), 40u);
    EXPECT_NEAR(board->whitestar->shapeRadius, board->cellSize * 0.54f / 0.85f, 1e-6);
    // The last letter starts at 0.15 s and takes a second to grow, so it is full size by 1.2 s.
    Advance(1);
    EXPECT_FLOAT_EQ(slot->charObjects[3]->render->scale.x, 1);
}
