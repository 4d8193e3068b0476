/*
 * Checks the popup stack through show, back, forced close and reset requests. A slide in or out
 * ends on its 26th frame and one Settle runs 27, so covering a popup, or returning to the one
 * beneath, needs two. The stack lists popups from the bottom up, and a popup joins it when its
 * slide in ends. Show and back requests made while ismoving is set start no further move.
 */
#include "UiFixture.h"

using Strings = std::vector<std::string>;

TEST_F(UiFixture, AShowWithAnEmptyStackRaisesTheBlockerAtOnceAndPushesAtTheEndOfTheMove) {
    UI::ShowPopup(3);
    EXPECT_TRUE(blocker->active);
    EXPECT_TRUE(ui.ismoving);
    EXPECT_TRUE(P(3).node->active);
    EXPECT_EQ(P(3).node->position, P(3).HidePosition());
    EXPECT_EQ(P(3).node->scale, P(3).HideScale());

    Frames(25); // 0.39 s
    EXPECT_TRUE(Stack().empty());
    EXPECT_TRUE(ui.ismoving);
    Frames(1); // 0.406 s
    EXPECT_EQ(Stack(), std::vector<int>{3});
    EXPECT_FALSE(ui.ismoving);
    EXPECT_TRUE(blocker->active);
    EXPECT_EQ(P(3).node->position, P(3).ShowPosition());
    EXPECT_EQ(P(3).node->scale, P(3).ShowScale());
    EXPECT_EQ(log, (Strings{"0 popup3.onShowStart", "26 popup3.onShowComplete"}));
}

TEST_F(UiFixture, ACoverHidesTheTopThenShowsTheNewOneAndBackBringsTheOldOneBackUnpushed) {
    UI::ShowPopup(3);
    Settle();
    const std::size_t mark = log.size();
    UI::ShowPopup(6);
    Settle();
    EXPECT_FALSE(P(3).node->active); // switched off once covered
    Settle();
    EXPECT_EQ(Stack(), (std::vector<int>{3, 6}));
    // The cover starts at frame 27: popup 3 is out at 27 + 26 = 53, popup 6 starts in that same
    // frame and is in at 53 + 26 = 79.
    EXPECT_EQ(LogSince(mark), (Strings{"27 popup3.OnHideStart", "53 popup3.onHideComplete",
                                       "53 popup6.onShowStart", "79 popup6.onShowComplete"}));

    // Closing 6 slides 3 back in. It kept its place in the stack while covered, so pushing it
    // again would give {3, 3}.
    EXPECT_TRUE(UI::Back());
    Settle(2);
    EXPECT_EQ(Stack(), std::vector<int>{3});
    EXPECT_TRUE(P(3).node->active);
    EXPECT_EQ(P(3).node->position, P(3).ShowPosition());
    EXPECT_FALSE(P(6).node->active);
    EXPECT_TRUE(blocker->active);
}

TEST_F(UiFixture, RequestingTheTopClosesItAndAnEmptyStackDropsTheBlocker) {
    UI::ShowPopup(2);
    Settle();
    UI::ShowPopup(2);
    Settle();
    EXPECT_TRUE(Stack().empty());
    EXPECT_FALSE(blocker->active);
    EXPECT_FALSE(ui.ismoving);
    EXPECT_FALSE(P(2).node->active);
    EXPECT_EQ(P(2).node->position, P(2).HidePosition());

    // A popup that stays on when hidden keeps its object on in the hidden pose.
    P(2).isDisable = false;
    UI::ShowPopup(2);
    Settle();
    UI::ShowPopup(2);
    Settle();
    EXPECT_TRUE(P(2).node->active);
    EXPECT_TRUE(Stack().empty());
}

TEST_F(UiFixture, ARequestDuringAMoveIsAcceptedAndDropped) {
    UI::ShowPopup(3);
    Frames(10);
    // True means the request was valid, not that popup 5 will open: both calls land 10 frames into
    // popup 3's slide and have no later effect.
    EXPECT_TRUE(ui.ShowPopupByIndex(5));
    EXPECT_TRUE(UI::Back());
    Settle();
    EXPECT_EQ(Stack(), std::vector<int>{3});
    EXPECT_FALSE(P(5).node->active);

    // Numbers outside the list are refused whatever the state.
    EXPECT_FALSE(ui.ShowPopupByIndex(8));
    EXPECT_FALSE(ui.ShowPopupByIndex(-1));
    EXPECT_EQ(Stack(), std::vector<int>{3});
}

TEST_F(UiFixture, APopupThatIsNotBackableRunsItsOverrideInsteadOfClosing) {
    P(6).isBackable = false;
    UI::ShowPopup(6);
    Settle();
    const std::size_t mark = log.size();
    // The override runs within the call and starts no move, hence the stamp 27, the frame count
    // after one Settle.
    EXPECT_TRUE(UI::Back());
    EXPECT_FALSE(ui.ismoving);
    Settle();
    EXPECT_EQ(LogSince(mark), Strings{"27 popup6.BackOveride"});
    EXPECT_EQ(Stack(), std::vector<int>{6});
    EXPECT_EQ(P(6).node->position, P(6).ShowPosition());
    EXPECT_TRUE(blocker->active);
}

TEST_F(UiFixture, APopupThatMayNotBeCoveredLeavesAndTheRequestedOneNeverShows) {
    P(1).isOveridePopup = false;
    UI::ShowPopup(1);
    Settle();
    UI::ShowPopup(4);
    Settle(2);
    EXPECT_TRUE(Stack().empty());
    EXPECT_FALSE(P(4).node->active);
    EXPECT_TRUE(P(1).node->active); // left on, in its hidden pose
    EXPECT_EQ(P(1).node->position, P(1).HidePosition());
    EXPECT_TRUE(blocker->active);
    EXPECT_FALSE(ui.ismoving);
}

TEST_F(UiFixture, BackWithNothingOpenOpensThePanelsBackPopup) {
    EXPECT_TRUE(UI::Back());
    Settle();
    EXPECT_EQ(Stack(), std::vector<int>{0});
    UI::Back();
    Settle();
    EXPECT_TRUE(Stack().empty());

    // The panel number is set directly, without a load, to choose the back popup: panel 0 has
    // popup 0 and panel 1 has popup 1.
    ui.scenceloadedId = 1;
    UI::Back();
    UI::Back(); // the same press through a second path in the same frame is dropped
    Settle();
    EXPECT_EQ(Stack(), std::vector<int>{1});
}

TEST_F(UiFixture, AForcedClearingCloseTakesTheTopDownAndLeavesNothingBeneath) {
    P(6).isBackable = false;
    UI::ShowPopup(3);
    Settle();
    UI::ShowPopup(6);
    Settle(2);
    ASSERT_EQ(Stack(), (std::vector<int>{3, 6}));

    // The forced close gets past isBackable, which would otherwise make popup 6 run BackOveride,
    // and popup 3 goes with it instead of sliding back in.
    UI::BackImmediatePopup(true);
    EXPECT_FALSE(P(6).isBackable); // restored as soon as the request is taken
    Settle(2);
    EXPECT_TRUE(Stack().empty());
    EXPECT_FALSE(P(6).node->active);
    EXPECT_FALSE(P(3).node->active);
    EXPECT_FALSE(blocker->active);

    // With nothing open a clearing close has nothing to take down.
    const std::size_t mark = log.size();
    UI::BackImmediatePopup(true);
    Settle(2);
    EXPECT_TRUE(Stack().empty());
    EXPECT_EQ(LogSince(mark), Strings{});

    // During a move only the stack changes.
    UI::ShowPopup(3);
    Settle();
    UI::ShowPopup(7);
    // Popup 3 is still sliding out when the next call comes. The cover runs to its end, so popup 7
    // is pushed above popup 3.
    Frames(5);
    UI::BackImmediatePopup(true);
    Settle(2);
    EXPECT_EQ(Stack(), (std::vector<int>{3, 7}));
}

TEST_F(UiFixture, ClosingAPopupThatIsInTheStackTwiceTakesTheTopEntry) {
    UI::ShowPopup(3);
    Settle();
    UI::ShowPopup(6);
    Settle(2);
    UI::ShowPopup(3); // covers 6 with 3 again
    Settle(2);
    ASSERT_EQ(Stack(), (std::vector<int>{3, 6, 3}));
    // Popup 3 is on top, so this closes it. Removing the first match instead would leave {6, 3}.
    UI::ShowPopup(3);
    Settle(2);
    EXPECT_EQ(Stack(), (std::vector<int>{3, 6}));
    EXPECT_TRUE(P(6).node->active);
    EXPECT_FALSE(P(3).node->active);
}

TEST_F(UiFixture, ResettingThePopupsMidMoveLeavesNothingToLandLater) {
    UI::ShowPopup(3);
    Settle();
    UI::ShowPopup(5);
    Frames(10); // popup 3 is sliding out
    UI::SetDefaulPopups();
    EXPECT_FALSE(ui.ismoving);
    EXPECT_FALSE(blocker->active);
    EXPECT_FALSE(P(3).node->active);

    // A new popup right away (the board's first start opens the guide) is not disturbed.
    UI::ShowPopup(4);
    const std::size_t mark = log.size();
    // The cancelled slide of popup 3 began at frame 27 and would have ended at 53. This runs to
    // 57, so ismoving still being true shows that nothing left over from it ended popup 4's move,
    // which finishes at 37 + 26 = 63.
    Frames(20);
    EXPECT_TRUE(ui.ismoving);
    Settle(2);
    EXPECT_EQ(Stack(), std::vector<int>{4});
    EXPECT_FALSE(P(5).node->active);
    EXPECT_EQ(LogSince(mark), Strings{"63 popup4.onShowComplete"});
}

TEST_F(UiFixture, AResetEndsEachPopupItTakesDownWithItsHideEventsOnce) {
    UI::ShowPopup(3);
    Settle();
    UI::ShowPopup(5); // popup 3 slides out, popup 5 is still to come
    Frames(10);
    // Popup 3's OnHideStart was logged at 27, before this mark, so the reset adds only the
    // matching completion.
    const std::size_t mark = log.size();
    UI::SetDefaulPopups();
    // Popup 3 had begun to hide; popup 5 never showed; nothing shown is left to end.
    EXPECT_EQ(LogSince(mark), Strings{"37 popup3.onHideComplete"});

    UI::ShowPopup(4);
    Settle();
    const std::size_t shown = log.size();
    UI::SetDefaulPopups();
    UI::SetDefaulPopups();
    EXPECT_EQ(LogSince(shown), (Strings{"64 popup4.OnHideStart", "64 popup4.onHideComplete"}));
}

TEST_F(UiFixture, TheTestKeyShowsPopupsInTurnAndKeepsCounting) {
    Key(KeyCode::P);
    Settle();
    EXPECT_EQ(Stack(), std::vector<int>{0});
    // 8 is one past the last popup: the key shows nothing, yet the counter still moves on to 9.
    ui.i = 8;
    Key(KeyCode::P);
    Settle();
    EXPECT_EQ(ui.i, 9);
    EXPECT_EQ(Stack(), std::vector<int>{0});
}
