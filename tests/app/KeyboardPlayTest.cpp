// Keyboard play end to end through the runner: typing, taking back, judging, dropping a
// word, shuffling and buying a hint on the board; walking the map; popups' main buttons.
#include "app/KeyboardFocus.h"
#include "app/MapLayout.h"
#include "app/UiLayout.h"
#include "platform/Node.h"
#include "platform/ScrollView.h"
#include "support/PlayedGame.h"

#include <algorithm>
#include <cmath>

namespace {
using KeyboardPlay = PlayedGame;

std::vector<std::string> Shown(const nlohmann::json& dump) {
    std::vector<std::string> shown;
    for (const auto& slot : dump["slots"]) {
        shown.push_back(slot["shown"]);
    }
    return shown;
}
} // namespace

// Level 7: ALE, SEA, ALES, SALE, SEAL on the wheel A L E S; ELS is one of its bonus words.
TEST_F(KeyboardPlay, ALevelPlayedByKeysAlone) {
    auto store = std::make_unique<MemoryKeyValueStore>();
    store->SetInt("kk", 250);
    Launch(7, std::move(store));

    // A letter the wheel lacks is no letter; each one typed joins the preview with its tick.
    nlohmann::json d = Run("key s\nkey e\nkey x\nkey a");
    EXPECT_EQ(d["preview"], "SEA");
    EXPECT_EQ(d["sounds"], (nlohmann::json{2, 2, 2}));
    d = Run("key backspace");
    EXPECT_EQ(d["preview"], "SE");
    EXPECT_EQ(d["sounds"], nlohmann::json{3});
    // Escape drops the typed word; it opens nothing.
    d = Run("key escape\nwait 0.5");
    EXPECT_EQ(d["preview"], "");
    EXPECT_EQ(d["popups"], nlohmann::json::array());

    // Enter (or Space) judges as a release does: an answer, then a bonus word.
    d = Run(Type("ale") + "wait 1.2");
    EXPECT_EQ(Shown(d)[0], "ALE");
    d = Run("key e\nkey l\nkey s\nkey space\nwait 0.5");
    EXPECT_EQ(d["bonus"], nlohmann::json{"ELS"});
    EXPECT_EQ(d["coins"], 265);

    // Tab shuffles: the same letters in new places.
    const nlohmann::json before = d["wheel"];
    d = Run("key tab\nwait 0.5");
    EXPECT_NE(d["wheel"], before);
    EXPECT_EQ(d["wheel"].size(), before.size());
    EXPECT_EQ(d["sounds"], nlohmann::json{1});
    // F1 buys a hint.
    d = Run("key f1\nwait 1.2");
    EXPECT_EQ(d["coins"], 165);
    EXPECT_NE(Shown(d)[1], "___");

    // The other answers by keys win the level.
    d = Run(Type("sea") + Type("ales") + Type("sale") + Type("seal") + "wait 2.5");
    EXPECT_EQ(d["popups"], nlohmann::json{2});
    EXPECT_EQ(d["store"]["lv7"], 1);
    EXPECT_EQ(d["focused"], "win/next");
    // Escape leaves a won board where it is; Enter goes on to the next level.
    d = Run("key escape\nwait 0.6");
    EXPECT_EQ(d["popups"], nlohmann::json{2});
    d = Run("key enter\nwait 1.5");
    EXPECT_EQ(d["level"], 8);
    EXPECT_EQ(d["popups"], nlohmann::json::array());
    EXPECT_EQ(d["panel"], 1);
}

TEST_F(KeyboardPlay, APointerDragAndTypingNeverMixInOneWord) {
    Launch(7);
    // A drag begun on a typed word starts a word of its own: ALE is found, not SALE.
    nlohmann::json d = Run("key s\nspell ALE\nwait 1.2");
    EXPECT_EQ(Shown(d)[0], "ALE");
    EXPECT_EQ(Shown(d)[3], "____");

    // Keys go nowhere while a finger is down on the wheel.
    const nlohmann::json wheel = d["wheel"];
    const auto tile = [&](const std::string& letter) {
        for (const auto& t : wheel) {
            if (t["letter"] == letter) {
                return std::to_string(t["x"].get<double>()) + " " +
                       std::to_string(t["y"].get<double>());
            }
        }
        return std::string();
    };
    d = Run("down " + tile("S") + "\nmove " + tile("S") + "\nkey e\nkey enter\nmove " + tile("E") +
            "\nmove " + tile("E"));
    EXPECT_EQ(d["preview"], "SE");
    d = Run("move " + tile("A") + "\nmove " + tile("A") + "\nup\nwait 1.2");
    EXPECT_EQ(Shown(d)[1], "SEA");
}

TEST_F(KeyboardPlay, EscapeIsTheBackKeyWithNoTypedWordAndEnterPressesAPopupsMainButton) {
    Launch(7);
    nlohmann::json d = Run("key escape\nwait 0.6");
    EXPECT_EQ(d["popups"], nlohmann::json{1});
    EXPECT_EQ(d["focused"], "settings/close");
    d = Run("key enter\nwait 0.6");
    EXPECT_EQ(d["popups"], nlohmann::json::array());
    EXPECT_EQ(d["focused"], "");
    // A pointer press takes the focus back from the keyboard.
    d = Run("key escape\nwait 0.6\nclick settings/close\nwait 0.6\nkey escape\nwait 0.6");
    EXPECT_EQ(d["focused"], "settings/close");
    d = Run("click settings/sound");
    EXPECT_EQ(d["focused"], "");
}

TEST_F(KeyboardPlay, WithDebugKeysTheLettersABAndPAreTestKeysNotTyping) {
    Launch(7, {}, false, [](Game::Setup& setup) { setup.debugKeys = true; });
    nlohmann::json d = Run("key l\nkey a\nkey e");
    EXPECT_EQ(d["preview"], "LE");
    Launch(7);
    d = Run("key l\nkey a\nkey e");
    EXPECT_EQ(d["preview"], "LAE");
}

// From the map to a won level by keys: the arrows walk the chapters and levels, Enter opens.
TEST_F(KeyboardPlay, TheMapToTheBoardToAWinByKeys) {
    Launch(0, {}, true);
    nlohmann::json d = Run("key down");
    EXPECT_EQ(d["focused"], "chapter/1");
    d = Run("key enter\nwait 0.8\nkey down");
    EXPECT_EQ(d["focused"], "level/1");
    EXPECT_TRUE(game->keyboard().ring->active);
    d = Run("key up");
    EXPECT_EQ(d["focused"], "chapter/1");
    d = Run("key right\nkey enter\nwait 1.5");
    EXPECT_EQ(d["panel"], 1);
    EXPECT_EQ(d["popups"], nlohmann::json{4}); // the first run's guide
    d = Run("key escape\nwait 0.6" + std::string("\n") + Type("now") + Type("own") + Type("won") +
            "wait 2.5");
    EXPECT_EQ(d["popups"], nlohmann::json{2});
    EXPECT_EQ(d["store"]["lv1"], 1);
}

// The focus walks down the whole list; each step brings its row into the list's view.
TEST_F(KeyboardPlay, TheMapFocusScrollsIntoView) {
    auto store = std::make_unique<MemoryKeyValueStore>();
    for (int level = 1; level <= 40; ++level) {
        store->SetInt("lv" + std::to_string(level), 1);
    }
    // A map longer than the walk, as a real pack's is.
    Launch(0, std::move(store), false,
           [](Game::Setup& setup) { setup.levels = LongFixturePack(1200); });
    const MapLayout& map = game->map();
    const float viewTop = map.viewport->WorldPosition().y + map.scroll->viewportSize.y / 2;
    const float viewBottom = viewTop - map.scroll->viewportSize.y;
    std::vector<std::string> seen;
    for (int step = 0; step < 30; ++step) {
        const nlohmann::json d = Run("key down\nframes 2");
        const std::string focused = d["focused"];
        SCOPED_TRACE(focused);
        seen.push_back(focused);
        const auto entry = game->controls().Find(focused);
        ASSERT_TRUE(entry);
        const float y = entry->node->WorldPosition().y;
        EXPECT_LT(y, viewTop);
        EXPECT_GT(y, viewBottom);
        const bool listed =
            std::any_of(d["chapters"].begin(), d["chapters"].end(), [&](const nlohmann::json& row) {
                return "chapter/" + std::to_string(row["chapter"].get<int>()) == focused;
            });
        EXPECT_TRUE(listed);
    }
    EXPECT_EQ(seen.front(), "chapter/1");
    EXPECT_EQ(seen.back(), "chapter/30");
    // And back up to the top, and past it to the daily entry above the list.
    nlohmann::json d;
    for (int step = 0; step < 40 && d["focused"] != "daily"; ++step) {
        d = Run("key up");
    }
    EXPECT_EQ(d["focused"], "daily");
    EXPECT_NEAR(map.scroll->AnchoredY(), 0, 0.2f);
    // Above it the record's button in the top bar, the last stop.
    EXPECT_EQ(Run("key up")["focused"], "stats");
    EXPECT_EQ(Run("key up")["focused"], "stats");
    EXPECT_EQ(Run("key down")["focused"], "daily");
    EXPECT_EQ(Run("key down")["focused"], "chapter/1");
    d = Run("key up\nkey up\nkey enter\nwait 0.6");
    EXPECT_EQ(d["popups"], nlohmann::json::array({9}));
    EXPECT_EQ(d["focused"], "stats/close");
    EXPECT_EQ(Run("key enter\nwait 0.6")["popups"], nlohmann::json::array());
}

// Level 7: on the jar the arrows walk its found words (two a row) and its close button,
// Enter opens the focused word's definition; back on the jar the focus is where it was.
TEST_F(KeyboardPlay, TheJarsFoundWordsAreWalkedByTheArrowsAndOpenedByEnter) {
    Launch(7, {}, false, [](Game::Setup& setup) {
        setup.definitions = FixturePackPath().parent_path() / "definitions.tsv";
    });
    nlohmann::json d = Run("spell LEAS\nspell ELS\nspell LEA\nwait 0.5\nclick jar\nwait 0.6\n"
                           "key tab");
    EXPECT_EQ(d["focused"], "jar/word/0"); // past the close button, round to the first
    const struct {
        const char* key;
        const char* focused;
    } walk[] = {
        {"right", "jar/word/1"}, {"down", "jar/close"},  {"up", "jar/word/1"},
        {"left", "jar/word/0"},  {"left", "jar/word/0"}, {"down", "jar/word/2"},
        {"tab", "jar/close"},
    };
    for (const auto& step : walk) {
        d = Run(std::string("key ") + step.key);
        EXPECT_EQ(d["focused"], step.focused) << step.key;
    }
    d = Run("key up\nkey enter\nwait 0.8");
    EXPECT_EQ(d["popups"], (nlohmann::json{8, 5}));
    EXPECT_EQ(d["translate"]["word"], "LEA");
    EXPECT_EQ(d["focused"], "translate/close");
    d = Run("key enter\nwait 0.8");
    EXPECT_EQ(d["popups"], nlohmann::json{8});
    EXPECT_EQ(d["focused"], "jar/word/1");
}

// Level 29's 25 bonus words, all found: the focus on the last brings it into the list's view.
TEST_F(KeyboardPlay, TheJarsFocusScrollsItsWordIntoView) {
    Launch(29);
    std::string spell;
    for (const std::string& word : FixturePack().data[28].stringBonus) {
        spell += "spell " + word + "\n";
    }
    nlohmann::json d = Run(spell + "wait 0.5\nclick jar\nwait 0.6\nkey left\nframes 1");
    EXPECT_EQ(d["focused"], "jar/word/24");
    EXPECT_GT(game->ui().jar.list->AnchoredY(), 0);
    EXPECT_TRUE(d["controls"].contains("jar/word/24")) << "scrolled into the list's view";
}
