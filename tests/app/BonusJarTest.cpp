// The bonus-word jar: its count against the level's own bonus list, its fill, its popup's
// list, and the found words a restart keeps.
#include "app/UiLayout.h"
#include "board/BoardController.h"
#include "board/BonusJarPopup.h"
#include "content/Letters.h"
#include "platform/Node.h"
#include "platform/ScrollView.h"
#include "support/PlayedGame.h"

#include <algorithm>

namespace {
using BonusJar = PlayedGame;

const std::vector<std::string>& BonusOf(int level) {
    return FixturePack().data.at(static_cast<std::size_t>(level - 1)).stringBonus;
}

nlohmann::json Jar(int found, int total) {
    return {{"found", found}, {"total", total}};
}
} // namespace

TEST_F(BonusJar, CountsTheLevelsBonusListAtEveryStart) {
    for (const int level : {1, 3, 7, 29, 46}) {
        SCOPED_TRACE(level);
        Launch(level);
        const nlohmann::json d = Run("");
        const int total = static_cast<int>(BonusOf(level).size());
        EXPECT_EQ(d["jar"], Jar(0, total));
        EXPECT_EQ(game->board().jarCount->text->text, "0/" + std::to_string(total));
    }
}

// Level 7's bonus words are ELS, LEA, SAL, LASE and LEAS.
TEST_F(BonusJar, FillsAsBonusWordsLandAndOnlyThen) {
    Launch(7);
    BoardController& board = game->board();
    EXPECT_FALSE(board.jarFill->active);
    nlohmann::json d = Run("spell ALE\nspell ELS\nframes 6");
    EXPECT_EQ(d["jar"], Jar(1, 5));
    // Rising, still short of its level a fifth of the way up.
    const float rising = board.jarFill->sprite->size.y;
    EXPECT_GT(rising, 0);
    d = Run("wait 1\nspell ELS\nspell LSA\nspell SEA\nwait 1");
    EXPECT_EQ(d["jar"], Jar(1, 5)); // found before, not a word, an answer: no change
    EXPECT_NEAR(board.jarFill->sprite->size.y, board.jarFillHeight / 5, 1e-4);
    EXPECT_LT(rising, board.jarFillHeight / 5 + 0.05f);
    d = Run("spell LEA\nwait 1");
    EXPECT_EQ(d["jar"], Jar(2, 5));
    EXPECT_EQ(board.jarCount->text->text, "2/5");
    EXPECT_NEAR(board.jarFill->sprite->size.y, board.jarFillHeight * 2 / 5, 1e-4);
}

TEST_F(BonusJar, FoundWordsOutliveARestartMidLevel) {
    Launch(7);
    Run("spell ALE\nspell SAL\nwait 0.5");
    Launch(7, StoreLeft());
    const nlohmann::json d = Run("");
    EXPECT_EQ(d["jar"], Jar(1, 5));
    EXPECT_EQ(d["slots"][0]["found"], true);
}

TEST_F(BonusJar, ItsPopupSpellsTheFoundWordsAndGivesTheRestAsTheirLengths) {
    Launch(7);
    nlohmann::json d = Run("spell LEAS\nspell ELS\nwait 0.5\nclick jar\nwait 0.6");
    EXPECT_EQ(d["popups"], nlohmann::json{8});
    EXPECT_EQ(game->ui().jar.summary->text->text, "2 of 5 found");
    std::vector<std::string> labels;
    for (const Node* entry : game->jarPopup().Entries()) {
        if (entry->active) {
            labels.push_back(entry->FindChild("label")->text->text);
        }
    }
    // Shortest first, then in alphabetical order: ELS LEA SAL, LASE LEAS.
    EXPECT_EQ(labels, (std::vector<std::string>{"ELS", "_ _ _", "_ _ _", "_ _ _ _", "LEAS"}));
    d = Run("click jar/close\nwait 0.6");
    EXPECT_EQ(d["popups"], nlohmann::json::array());
}

TEST_F(BonusJar, ItsListScrollsOnlyWhenTheWordsDoNotFit) {
    Launch(7);
    Run("click jar\nwait 0.6");
    const ScrollView& list = *game->ui().jar.list;
    EXPECT_EQ(list.MaxAnchoredY(), 0);
    Launch(29); // 25 bonus words: 13 rows
    Run("click jar\nwait 0.6");
    const ScrollView& longList = *game->ui().jar.list;
    EXPECT_NEAR(longList.contentHeight, 13 * BonusJarPopup::kRowHeight, 1e-4);
    EXPECT_GT(longList.MaxAnchoredY(), 0);
    // A finger's drag up the list carries it on.
    const Vec2 at = game->ui().popup(PopupId::BonusJar).node->FindChild("list")->WorldPosition();
    std::string drag = "down " + std::to_string(at.x) + " " + std::to_string(at.y) + "\n";
    for (int k = 1; k <= 6; ++k) {
        drag += "move " + std::to_string(at.x) + " " + std::to_string(at.y + 0.25f * k) + "\n";
    }
    Run(drag + "up\nwait 0.5");
    EXPECT_GT(longList.AnchoredY(), 1.0f);
}

// A new pack that changed level 7 forgets the words found there; level 5's, unchanged, stay.
TEST_F(BonusJar, ANewPackForgetsTheWordsFoundInTheLevelsItChanged) {
    Launch(7);
    Run("spell ELS\nwait 0.5");
    game->OpenBoard(5);
    Run("wait 1\nspell SUPS\nwait 0.5");
    const auto nextPack = [](Game::Setup& setup) {
        setup.levels = FixturePack();
        setup.levels.data[6] = setup.levels.data[8];
    };
    Launch(5, StoreLeft(), false, nextPack);
    EXPECT_EQ(Run("")["jar"], Jar(1, 1));
    Launch(7, StoreLeft(), false, nextPack);
    const nlohmann::json d = Run("");
    EXPECT_EQ(d["jar"], Jar(0, 0));
    EXPECT_FALSE(d["store"].contains("stringbn7"));
    EXPECT_EQ(d["coins"], 35); // what the words paid stays paid
}

// Level 7 again: a found word in the jar taps to its definition over the jar, and closing
// that comes back to the jar with its list where it was; blanks take no tap.
TEST_F(BonusJar, AFoundWordTapsToItsDefinitionAndBackToTheJar) {
    const auto definitions = [](Game::Setup& setup) {
        setup.definitions = FixturePackPath().parent_path() / "definitions.tsv";
    };
    Launch(7, {}, false, definitions);
    nlohmann::json d = Run("spell LEAS\nspell ELS\nwait 0.5\nclick jar\nwait 0.6");
    // In list order: ELS, then LEAS; the blanks between them are no controls.
    EXPECT_TRUE(d["controls"].contains("jar/word/0"));
    EXPECT_TRUE(d["controls"].contains("jar/word/1"));
    EXPECT_FALSE(d["controls"].contains("jar/word/2"));
    d = Run("click jar/word/1\nwait 0.8");
    EXPECT_EQ(d["popups"], nlohmann::json({8, 5}));
    EXPECT_EQ(d["translate"]["word"], "LEAS");
    EXPECT_EQ(d["translate"]["definition"],
              "noun: an open field of grass where cattle or sheep graze");
    EXPECT_EQ(d["clipped"], nlohmann::json::array());
    d = Run("click translate/close\nwait 0.8");
    EXPECT_EQ(d["popups"], nlohmann::json{8});
    d = Run("click jar/word/0\nwait 0.8");
    EXPECT_EQ(d["translate"]["word"], "ELS");
    EXPECT_EQ(d["translate"]["definition"],
              "noun: a railway that runs on a track raised above the streets of a city");
    d = Run("key back\nwait 0.8\nclick jar/close\nwait 0.6");
    EXPECT_EQ(d["popups"], nlohmann::json::array());
    EXPECT_THROW(Run("click jar/word/0"), ScriptError) << "no jar word off the jar";
}

TEST_F(BonusJar, BackFromADefinitionTheLongListStandsWhereItWasLeft) {
    Launch(29); // 25 bonus words
    std::string spell;
    for (const std::string& word : BonusOf(29)) {
        spell += "spell " + word + "\n";
    }
    Run(spell + "wait 0.5\nclick jar\nwait 0.6");
    ScrollView& list = *game->ui().jar.list;
    list.SetAnchoredY(list.MaxAnchoredY());
    const nlohmann::json d = Run("frames 1");
    // The last word in view is the last one found.
    const int last = static_cast<int>(BonusOf(29).size()) - 1;
    ASSERT_TRUE(d["controls"].contains("jar/word/" + std::to_string(last)));
    Run("click jar/word/" + std::to_string(last) + "\nwait 0.8\nclick translate/close\nwait 0.8");
    EXPECT_FLOAT_EQ(list.AnchoredY(), list.MaxAnchoredY());
    Run("click jar/close\nwait 0.6\nclick jar\nwait 0.6");
    EXPECT_EQ(list.AnchoredY(), 0) << "a new opening starts at the top";
}
