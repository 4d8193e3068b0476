/*
 * Drives panel loads through the overlay fade and checks the overlay's alpha, the panel that is on
 * and the order of events. One leg of the fade takes 32 frames of 1/64 s, or 0.5 s. Start uses one
 * leg, from black to clear; a later LoadScene uses two, and the panels change places between them.
 */
#include "UiFixture.h"

using Strings = std::vector<std::string>;

TEST_F(UiFixture, TheFirstLoadShowsThePanelAtOnceBehindAnOverlayThatClearsInOneLeg) {
    ui.Start();
    EXPECT_TRUE(fade->active);
    EXPECT_EQ(fade->color, (Color{0, 0, 0, 1}));
    EXPECT_TRUE(scenes[0]->node->active);
    EXPECT_FALSE(scenes[1]->node->active);
    EXPECT_EQ(UI::GetCurrentScene(), scenes[0].get());

    // 31 frames are 0.484 s, one frame short of the leg.
    Frames(31);
    EXPECT_TRUE(fade->active);
    EXPECT_GT(fade->color.a, 0);
    Frames(1); // 0.5 s
    EXPECT_FALSE(fade->active);
    EXPECT_FLOAT_EQ(fade->color.a, 0);
    // Every panel is switched off first, then panel 0 on; the fade's end comes last.
    EXPECT_EQ(log, (Strings{"0 panel0.onHide", "0 panel1.onHide", "0 panel0.onStart",
                            "32 panel0.onCompleted"}));
}

TEST_F(UiFixture, ALaterLoadSwitchesPanelsWhileTheOverlayIsBlack) {
    ui.Start();
    Frames(40);
    log.clear();
    const int start = frame;

    UI::LoadScene(1);
    EXPECT_EQ(UI::SceneLoadedId(), 1);
    EXPECT_TRUE(fade->active);
    EXPECT_FLOAT_EQ(fade->color.a, 0);
    Frames(16);
    EXPECT_NEAR(fade->color.a, 0.5f, 1e-4);
    EXPECT_TRUE(scenes[0]->node->active);
    Frames(16); // 0.5 s
    EXPECT_FLOAT_EQ(fade->color.a, 1);
    EXPECT_TRUE(scenes[1]->node->active);
    EXPECT_FALSE(scenes[0]->node->active);
    Frames(16);
    EXPECT_NEAR(fade->color.a, 0.5f, 1e-4);
    Frames(16); // 1.0 s
    EXPECT_FALSE(fade->active);

    // The outgoing panel gets onHide twice: at the request, then at the midpoint, where both
    // panels are switched off before panel 1 goes on.
    const std::string mid = std::to_string(start + 32);
    const std::string end = std::to_string(start + 64);
    EXPECT_EQ(log, (Strings{std::to_string(start) + " panel0.onHide", mid + " panel0.onHide",
                            mid + " panel1.onHide", mid + " panel1.onStart",
                            end + " panel1.onCompleted"}));
}

TEST_F(UiFixture, ReloadingTheShownPanelSwitchesItOffAndOnAgainAtTheMidpoint) {
    ui.Start();
    Frames(40);
    UI::LoadScene(1);
    Frames(70);
    // 40 + 70 frames have run, enough for the 64-frame load, so the reload starts at frame 110
    // with no fade under way and reaches its midpoint at 110 + 32 = 142.
    log.clear();
    UI::LoadScene(1);
    Frames(31);
    EXPECT_EQ(log, Strings{"110 panel1.onHide"});
    Frames(1);
    EXPECT_EQ(log, (Strings{"110 panel1.onHide", "142 panel0.onHide", "142 panel1.onHide",
                            "142 panel1.onStart"}));
    EXPECT_TRUE(scenes[1]->node->active);

    // A panel number past the list switches every panel off and keeps the current one.
    UI::LoadScene(5);
    Frames(64);
    EXPECT_FALSE(scenes[0]->node->active);
    EXPECT_FALSE(scenes[1]->node->active);
    EXPECT_EQ(UI::GetCurrentScene(), scenes[1].get());
    EXPECT_EQ(UI::SceneLoadedId(), 5);
}
