// Random scrolling, flinging, opening, closing and rebuilding, with the window checked after
// every frame: always consecutive chapters, never a chapter twice, never a gap in the view.
#include "MapFixture.h"
#include "ui/UI.h"

#include <random>

namespace {
class WindowPropertyTest : public MapFixture {
protected:
    // A row in view to tap, or 0.
    int RowInView(std::mt19937& random) {
        std::vector<int> inView;
        for (const ChapterItem* row : map().ChapterList) {
            if (row->rectTransform->active && InView(CardCentre(row))) {
                inView.push_back(row->levelid);
            }
        }
        if (inView.empty()) {
            return 0;
        }
        return inView[random() % inView.size()];
    }
};

// A drag of up to `reach` either way, never so short that it would be a tap.
float DragLength(std::mt19937& random, float reach) {
    const float length = std::uniform_real_distribution<float>(0.2f, reach)(random);
    return random() % 2 == 0 ? length : -length;
}
} // namespace

TEST_F(WindowPropertyTest, RandomScrollingOpeningAndClosingKeepsTheWindowWhole) {
    std::mt19937 random(20261223);
    for (int run = 0; run < 10; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        Start(60, 8 * 45 + static_cast<int>(random() % 8), static_cast<int>(random() % 30));
        bool checking = true;
        everyFrame = [&] {
            if (checking) {
                Check(scroll().vertical);
            }
        };
        for (int step = 0; step < 80 && !HasFailure(); ++step) {
            switch (random() % 12) {
            case 0:
            case 1:
            case 2: // a steady drag, let go with what speed it has
                Drag(DragLength(random, 6), 8 + static_cast<int>(random() % 32));
                break;
            case 3:
            case 4: // a fling: several rows a frame
                Drag(DragLength(random, 9), 1 + static_cast<int>(random() % 3));
                Frames(static_cast<int>(random() % 90));
                break;
            case 5:
            case 6:
                Frames(1 + static_cast<int>(random() % 60));
                break;
            case 7:
            case 8:
            case 9:
                if (const int chapter = RowInView(random)) {
                    TapChapter(chapter);
                    Frames(static_cast<int>(random() % 50));
                    if (random() % 3 == 0) {
                        if (const int again = RowInView(random)) {
                            TapChapter(again); // mid-animation: refused unless it is over
                        }
                    }
                }
                break;
            case 10: // a tap that stops a fling and opens or closes at once
                Drag(DragLength(random, 9), 2);
                if (const int chapter = RowInView(random)) {
                    TapChapter(chapter);
                }
                break;
            default: // to the board and back: a rebuild closes every chapter
                checking = false;
                UI::LoadScene(1);
                Wait(1.1f);
                UI::LoadScene(0);
                Wait(1.1f);
                open.clear();
                checking = true;
                Check(scroll().vertical);
                break;
            }
        }
        Settle();
        Check(true);
        EXPECT_EQ(mostRecycledInOneReport, 1) << "one row a notification";
        EXPECT_EQ(map().MaxToShow, 8);
        EXPECT_LE(map().RowsMade(), 8u + 60u) << "rows come from the pool";
        everyFrame = nullptr;
    }
}
