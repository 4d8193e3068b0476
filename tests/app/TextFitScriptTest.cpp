// Every text the player meets at 540 x 960 fits its box and the window, and every letter of
// it is drawn by some font: the dump's `clipped` and `missing`, measured with the window's
// fonts.
#include "app/Game.h"
#include "app/ScriptRunner.h"
#include "board/BoardController.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/Node.h"
#include "support/Dumps.h"
#include "ui/UI.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {
// One game and runner on a level whose two answers are CAT and ACT. The stream and the game are
// declared before the runner because it is built from both.
class Play {
public:
    Play() : game(Setup()), runner(game, out) {}
    static Game::Setup Setup() {
        Game::Setup setup;
        setup.store = std::make_unique<MemoryKeyValueStore>();
        setup.store->SetInt("fop", 1);
        setup.levels.data.push_back(WordLevel{{"CAT", "ACT"}, {}, {}});
        setup.openLevel = 1;
        return setup;
    }
    // Ends each script with a dump and returns that one, so the clipped and missing lists describe
    // the screen as the script left it.
    nlohmann::json Run(const std::string& script) {
        std::istringstream in(script + "\ndump\n");
        runner.Run(in, "fit.script");
        return LastDumpIn(out.str());
    }
    std::ostringstream out;
    Game game;
    ScriptRunner runner;
};

// An empty array, which does not compare equal to a JSON null, so a list has to be present as well
// as empty.
const nlohmann::json kNone = nlohmann::json::array();
} // namespace

TEST(TextFitScript, TipsAndPopupHeadlinesFitAndDraw) {
    Play play;
    play.Run("wait 1");
    // The tests write to the board's own tip node, which shows long texts without playing the
    // moves that lead to them.
    Node* tip = play.game.board().texttips;
    for (const char* text : {"Please find the words which match the required word length!",
                             "You've already discovered this bonus word!"}) {
        SCOPED_TRACE(text);
        tip->text->text = text;
        // Full alpha makes the tip visible; the frame run next lets the text be laid out before it
        // is measured.
        tip->color.a = 1;
        const nlohmann::json dump = play.Run("frames 1");
        EXPECT_EQ(dump["tip"], text);
        EXPECT_EQ(dump["clipped"], kNone);
        EXPECT_EQ(dump["missing"], kNone);
    }
    // Hidden again, so the tip plays no part in the popup checks below.
    tip->color.a = 0;
    // Popups 0 to 7, one at a time: each gets 0.6 s to come in before it is measured, and is
    // closed with the back key before the next one opens.
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE("popup " + std::to_string(k));
        UI::ShowPopup(k);
        const nlohmann::json dump = play.Run("wait 0.6");
        EXPECT_EQ(dump["clipped"], kNone);
        EXPECT_EQ(dump["missing"], kNone);
        play.Run("key back\nwait 0.6");
    }
}

TEST(TextFitScript, TheLanguageListShowsEveryNameInItsOwnScript) {
    Play play;
    // The last click opens the language list inside the settings popup, so the dump measures it
    // with its entries showing.
    const nlohmann::json dump =
        play.Run("wait 1\nclick settings\nwait 0.5\nclick settings/language");
    EXPECT_EQ(dump["clipped"], kNone);
    EXPECT_EQ(dump["missing"], kNone);
}

TEST(TextFitScript, ATranslationInEachLanguageFitsAndDraws) {
    // A long answer in each of the twelve languages' scripts.
    const char* answers[] = {
        "a very long translation that needs more than one line to be read",
        "非常长的翻译文本需要两行才能完整地显示出来",
        "非常長的翻譯文本需要兩行才能完整地顯示出來",
        "eine sehr lange Übersetzung, die mehr als eine Zeile braucht",
        "とても長い翻訳なので一行では表示しきれません",
        "एक बहुत लंबा अनुवाद जो एक पंक्ति में नहीं आता",
        "una traduzione molto lunga che non entra in una riga",
        "한 줄에 다 들어가지 않는 아주 긴 번역입니다",
        "une très longue traduction qui ne tient pas sur une ligne",
        "uma tradução muito longa que não cabe numa só linha",
        "una traducción muy larga que no cabe en una sola línea",
        "một bản dịch rất dài không vừa trên một dòng chữ",
    };
    Play play;
    // Slot 0 must be found first, because tapping a slot whose word is not found yet opens
    // nothing.
    play.Run("wait 1\nspell CAT");
    // The index picks both the language and its answer, so the texts above have to stay in the
    // order of the game's language list.
    for (int k = 0; k < 12; ++k) {
        SCOPED_TRACE(answers[k]);
        // The web line has to come before the tap that sends the request, and it needs a line of
        // its own because its body runs to the end of the line. With k = 3 it reads: web ok
        // [[["eine sehr lange ...","CAT"]]].
        const nlohmann::json dump =
            play.Run("click settings\nwait 0.5\nclick settings/language/" + std::to_string(k) +
                     "\nclick settings/close\nwait 0.6\n" + "web ok [[[\"" + answers[k] +
                     "\",\"CAT\"]]]\nclick slot/0\nwait 0.6");
        // English is the words' own language: no translation line.
        EXPECT_EQ(dump["translate"]["text"], k == 0 ? "" : answers[k]);
        EXPECT_EQ(dump["clipped"], kNone);
        EXPECT_EQ(dump["missing"], kNone);
        // Closes the popup and lets it go, so the next round's click on the settings button finds
        // the board.
        play.Run("click translate/close\nwait 0.6");
    }
}

// The counterpart of the tests above: it shows that the two lists do fill, so their being empty
// elsewhere means something.
TEST(TextFitScript, ATextPastItsBoxOrWithALetterNoFontHasIsReported) {
    Play play;
    play.Run("wait 1");
    Node* tip = play.game.board().texttips;
    tip->color.a = 1;
    // Far too long to fit in two lines at half the size.
    tip->text->text = std::string(40, 'W') + " " + std::string(40, 'W');
    // Two runs of 40 letters with one space give a single place to break. The list holds the whole
    // text as the node has it, not the part that was cut off.
    nlohmann::json dump = play.Run("frames 1");
    EXPECT_EQ(dump["clipped"], nlohmann::json::array({tip->text->text}));
    tip->text->text = "\xF4\x8F\xBF\xBD"; // U+10FFFD: private, in no font
    dump = play.Run("frames 1");
    EXPECT_EQ(dump["missing"], nlohmann::json::array({tip->text->text}));
}
