#include "app/Game.h"
#include "app/ScriptRunner.h"
#include "https/LoopbackHttpsServer.h"
#include "https/TestAuthority.h"
#include "platform/HeadlessWebRequests.h"
#include "platform/Log.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/Node.h"
#include "support/Dumps.h"
#include "translate/LazyDefinitions.h"
#include "translate/TranslatePopup.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace {
constexpr int kFrench = 8;

std::filesystem::path FixtureDefinitions() {
    return std::filesystem::path(LW_SOURCE_DIR) / "tests" / "fixtures" / "definitions.tsv";
}

// CAT has two senses in the fixture's definitions, ACT none. The language is French unless
// a test chooses another: English sends nothing.
Game::Setup OneLevel(int language = kFrench) {
    Game::Setup setup;
    setup.store = std::make_unique<MemoryKeyValueStore>();
    setup.store->SetInt("fop", 1); // not the first run: no guide over the board
    setup.store->SetInt("lang", language);
    setup.levels.data.push_back(WordLevel{{"CAT", "ACT"}, {}, {}});
    setup.openLevel = 1;
    setup.definitions = FixtureDefinitions();
    return setup;
}

const std::string kCat = "noun: a small furry animal with whiskers and sharp claws, often kept as "
                         "a pet; verb: to hoist a ship's anchor up to its beam";

class Script {
public:
    explicit Script(Game& game) : runner(game, out) {}

    nlohmann::json Run(const std::string& script) {
        std::istringstream in(script + "\ndump\n");
        runner.Run(in, "test.script");
        return LastDumpIn(out.str());
    }

    std::ostringstream out;
    ScriptRunner runner;
};

const nlohmann::json kNoPopups = nlohmann::json::array();
const nlohmann::json kTranslatePopup = nlohmann::json::array({5});
} // namespace

TEST(TranslateScript, TappingAFoundSlotShowsItsWordTranslatedAndCloseHidesIt) {
    Game game(OneLevel());
    Script script(game);
    HeadlessWebRequests& web = *game.headlessWebRequests();
    web.SetAnswer(HeadlessWebRequests::Answer{std::nullopt, R"([[["chat","cat"]]])"});

    // A slot not found yet keeps its word to itself.
    nlohmann::json dump = script.Run("wait 1\nspell CAT\nclick slot/1\nwait 0.5");
    EXPECT_EQ(dump["popups"], kNoPopups);
    EXPECT_TRUE(web.Urls().empty());

    dump = script.Run("click slot/0\nframes 1");
    EXPECT_EQ(dump["translate"],
              (nlohmann::json{{"word", "CAT"}, {"definition", kCat}, {"text", "Loading..."}}));
    dump = script.Run("wait 0.5");
    EXPECT_EQ(dump["popups"], kTranslatePopup);
    EXPECT_EQ(dump["translate"],
              (nlohmann::json{{"word", "CAT"}, {"definition", kCat}, {"text", "chat"}}));
    ASSERT_EQ(web.Urls().size(), 1u);
    EXPECT_EQ(
        web.Urls()[0],
        "https://translate.googleapis.com/translate_a/single?client=gtx&sl=en&tl=fr&dt=t&q=CAT");

    dump = script.Run("click translate/close\nwait 0.5");
    EXPECT_EQ(dump["popups"], kNoPopups);

    EXPECT_THROW(script.Run("click slot/2"), ScriptError);
}

TEST(TranslateScript, ClosingThePopupStopsAFetchStillRunning) {
    Game game(OneLevel());
    Script script(game);
    HeadlessWebRequests& web = *game.headlessWebRequests();
    web.SetAnswer(std::nullopt); // the endpoint never answers

    script.Run("wait 1\nspell CAT\nclick slot/0\nwait 0.5");
    EXPECT_EQ(web.Waiting(), 1u);
    const nlohmann::json dump = script.Run("click translate/close\nwait 0.5");
    EXPECT_EQ(dump["popups"], kNoPopups);
    EXPECT_EQ(web.Waiting(), 0u);
    EXPECT_FALSE(web.AnswerNext({std::nullopt, R"([[["chat","cat"]]])"}));
    EXPECT_EQ(dump["translate"]["text"], "Loading...");
}

// Played from the script alone: the answers it gives the web backend, the popup's text and
// the URLs asked for, each dump listing only those since the one before.
TEST(TranslateScript, AScriptGivesTheWebAnswersAndSeesTheRequests) {
    Game game(OneLevel());
    Script script(game);
    const std::string url =
        "https://translate.googleapis.com/translate_a/single?client=gtx&sl=en&tl=fr&dt=t&q=CAT";

    // Until told, a scripted run is offline.
    nlohmann::json dump = script.Run("wait 1\nspell CAT\nclick slot/0\nwait 0.5");
    EXPECT_EQ(dump["translate"]["text"], TranslatePopup::kFailed);
    EXPECT_EQ(dump["requests"], nlohmann::json::array({url}));
    dump = script.Run("click translate/close\nwait 0.5");
    EXPECT_EQ(dump["requests"], nlohmann::json::array());

    // The body is the rest of the line as written, spaces and '#' included; it holds for
    // every request after it.
    const struct {
        std::string web;
        std::string text;
    } cases[] = {
        {R"(web ok [[["le chat #1", "cat"]]])", "le chat #1"},
        {"web fail Could not resolve host", TranslatePopup::kFailed},
        {"web ok <html>not json</html>", TranslatePopup::kFailed},
        {"web off", "Loading..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.web);
        for (int tap = 0; tap < 2; ++tap) {
            dump = script.Run(c.web + "\nclick slot/0\nwait 0.5");
            EXPECT_EQ(dump["popups"], kTranslatePopup);
            EXPECT_EQ(dump["translate"],
                      (nlohmann::json{{"word", "CAT"}, {"definition", kCat}, {"text", c.text}}));
            EXPECT_EQ(dump["requests"], nlohmann::json::array({url}));
            script.Run("click translate/close\nwait 0.5");
        }
    }
}

// The whole game against an endpoint on 127.0.0.1 that the configuration names and trusts.
TEST(TranslateScript, TheConfiguredHostAndAuthorityReachALoopbackEndpoint) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("lw-game-web-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    TestAuthority authority;
    authority.WriteCertificate(folder / "ca.pem");
    LoopbackHttpsServer server(authority.IssueForLoopback(), [](const std::string&) {
        LoopbackHttpsServer::Reply reply;
        reply.body = R"([[["chat","CAT",null,null,10]],null,"en"])";
        return reply;
    });

    Game::Setup setup = OneLevel();
    setup.webBackend = Game::Setup::WebBackend::Curl;
    setup.config.translateHost = server.Host();
    setup.config.caFile = (folder / "ca.pem").string();
    Game game(std::move(setup));
    Script script(game);
    nlohmann::json dump = script.Run("wait 1\nspell CAT\nclick slot/0");
    // Frames go on while the answer travels; a bounded number of them, in real time.
    for (int i = 0; i < 2500 && dump["translate"]["text"] == "Loading..."; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        dump = script.Run("frames 1");
    }
    EXPECT_EQ(dump["translate"],
              (nlohmann::json{{"word", "CAT"}, {"definition", kCat}, {"text", "chat"}}));
    EXPECT_EQ(server.Targets(),
              std::vector<std::string>{"/translate_a/single?client=gtx&sl=en&tl=fr&dt=t&q=CAT"});
    std::filesystem::remove_all(folder);
}

// Offline, the popup says so in a line of its own and offers a retry; the retry asks again
// and shows the answer once the network is back.
TEST(TranslateScript, ANetworkFailureOffersARetryThatAsksAgain) {
    Game game(OneLevel());
    Script script(game);
    nlohmann::json dump = script.Run("web fail Could not resolve host\nwait 1\nspell CAT\n"
                                     "click slot/0\nwait 0.5");
    EXPECT_EQ(dump["translate"]["text"], TranslatePopup::kFailed);
    EXPECT_EQ(dump["requests"].size(), 1u);
    dump = script.Run(R"(web ok [[["chat","cat"]]])"
                      "\nclick translate/retry\nframes 1");
    EXPECT_EQ(dump["translate"]["text"], "Loading...");
    EXPECT_EQ(dump["requests"].size(), 1u);
    dump = script.Run("wait 0.5");
    EXPECT_EQ(dump["translate"]["text"], "chat");
    EXPECT_EQ(dump["popups"], kTranslatePopup);
    EXPECT_FALSE(game.translate().retry->active) << "hidden once it worked";
}

// The definition is the game's own and comes at once; a translation is fetched only for a
// language other than English, and follows below it.
TEST(TranslateScript, EnglishShowsTheDefinitionAloneAndAsksNothing) {
    Game game(OneLevel(0));
    Script script(game);
    EXPECT_FALSE(game.wordDefinitions().Tried()) << "read before any word was tapped";
    const nlohmann::json dump = script.Run("web ok [[[\"cat\",\"cat\"]]]\nwait 1\nspell CAT\n"
                                           "click slot/0\nframes 1");
    EXPECT_EQ(dump["translate"],
              (nlohmann::json{{"word", "CAT"}, {"definition", kCat}, {"text", ""}}));
    const nlohmann::json later = script.Run("wait 1");
    EXPECT_EQ(later["popups"], kTranslatePopup);
    EXPECT_EQ(later["translate"], dump["translate"]);
    EXPECT_EQ(dump["requests"], nlohmann::json::array());
    EXPECT_EQ(later["requests"], nlohmann::json::array());
    EXPECT_FALSE(later["controls"].contains("translate/retry"));
    EXPECT_FALSE(game.translate().translation->ActiveInHierarchy());
    EXPECT_EQ(game.translate().title->text->text, "DEFINITION");
    EXPECT_EQ(later["clipped"], nlohmann::json::array());
}

TEST(TranslateScript, AnotherLanguageShowsTheDefinitionAtOnceAndTheTranslationBelowIt) {
    Game game(OneLevel());
    Script script(game);
    nlohmann::json dump = script.Run("web ok [[[\"chat\",\"CAT\"]]]\nwait 1\nspell CAT\n"
                                     "click slot/0\nframes 1");
    EXPECT_EQ(dump["translate"],
              (nlohmann::json{{"word", "CAT"}, {"definition", kCat}, {"text", "Loading..."}}));
    EXPECT_EQ(dump["requests"].size(), 1u);
    dump = script.Run("wait 0.5");
    EXPECT_EQ(dump["translate"],
              (nlohmann::json{{"word", "CAT"}, {"definition", kCat}, {"text", "chat"}}));
    EXPECT_EQ(game.translate().title->text->text, "TRANSLATE");
    EXPECT_EQ(dump["clipped"], nlohmann::json::array());
    // Below it: the definition's lowest line stands above the translation.
    const TranslatePopup& popup = game.translate();
    EXPECT_GT(popup.definition->WorldPosition().y, popup.transWord->WorldPosition().y);

    // English chosen afterwards: the next showing asks nothing and drops the line.
    dump = script.Run("click translate/close\nwait 0.5\nclick settings\nwait 0.5\n"
                      "click settings/language/0\nclick settings/close\nwait 0.5\n"
                      "click slot/0\nwait 0.5");
    EXPECT_EQ(dump["translate"]["text"], "");
    EXPECT_EQ(dump["translate"]["definition"], kCat);
    EXPECT_EQ(dump["requests"], nlohmann::json::array());
}

TEST(TranslateScript, AFailedTranslationKeepsTheDefinitionWithTheFriendlyLineAndRetry) {
    Game game(OneLevel());
    Script script(game);
    const nlohmann::json dump = script.Run("web fail Could not resolve host\nwait 1\nspell CAT\n"
                                           "click slot/0\nwait 0.5");
    EXPECT_EQ(
        dump["translate"],
        (nlohmann::json{{"word", "CAT"}, {"definition", kCat}, {"text", TranslatePopup::kFailed}}));
    EXPECT_TRUE(dump["controls"].contains("translate/retry"));
    EXPECT_EQ(dump["clipped"], nlohmann::json::array());
}

// A word the file has no line for, and a file that is not there: the popup says so plainly,
// the translation goes on as before, and a missing file is told to the log once.
TEST(TranslateScript, AWordWithoutAnEntryOrAMissingFileSaysThereIsNoDefinition) {
    Game game(OneLevel());
    Script script(game);
    nlohmann::json dump =
        script.Run("web ok [[[\"acte\",\"ACT\"]]]\nwait 1\nspell ACT\nclick slot/1\nwait 0.5");
    EXPECT_EQ(dump["translate"], (nlohmann::json{{"word", "ACT"},
                                                 {"definition", "No definition for this word"},
                                                 {"text", "acte"}}));

    Log::Capture(true);
    Game::Setup setup = OneLevel();
    setup.definitions = FixtureDefinitions().parent_path() / "no-such-definitions.tsv";
    Game missing(std::move(setup));
    Script again(missing);
    for (int tap = 0; tap < 2; ++tap) {
        dump = again.Run("web ok [[[\"chat\",\"CAT\"]]]\nwait 1\nspell CAT\nclick slot/0\n"
                         "wait 0.5\nclick translate/close\nwait 0.5");
        EXPECT_EQ(dump["translate"]["definition"], "No definition for this word");
        EXPECT_EQ(dump["translate"]["text"], "chat");
    }
    const std::string log = Log::Captured();
    Log::Capture(false);
    const auto first = log.find("no-such-definitions.tsv");
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find("no-such-definitions.tsv", first + 1), std::string::npos) << log;
}
