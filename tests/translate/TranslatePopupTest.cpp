/*
 * Drives TranslatePopup with HeadlessWebRequests in place of a network, which keeps each request
 * waiting until a test answers it. OnStart takes the word and language from the shared setting,
 * logs the URL and sends the request; AnswerNext then delivers an answer within the call, so the
 * label and log can be checked on the next line. Starting the log capture again empties it, which
 * lets a test look at one step's output alone. The tests cover the URL, bad language codes, the
 * ways a fetch ends, retrying, and popups replaced, hidden or switched off.
 */
#include "translate/TranslatePopup.h"

#include "platform/AudioMixer.h"
#include "platform/HeadlessWebRequests.h"
#include "platform/Log.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/Node.h"
#include "settings/Setting.h"
#include "settings/SoundManger.h"

#include <gtest/gtest.h>

namespace {
using Answer = HeadlessWebRequests::Answer;

class TranslatePopupTest : public ::testing::Test {
protected:
    TranslatePopupTest() {
        // Both nodes need a text before the first showing writes to them.
        word->text.emplace();
        transWord->text.emplace();
        setting.wordsource = "house";
        setting.transTo = "fr";
        web.SetAnswer(std::nullopt); // answered by hand
        Log::Capture(true);
    }
    ~TranslatePopupTest() override { Log::Capture(false); }

    const std::string& Label() const { return transWord->text->text; }

    // The parent of both labels, so a test can switch the whole popup off without touching the
    // labels' own flags. It is declared first because the two pointers below are made from it, and
    // popup comes last because it is built from the members above it.
    Node shown{"translate"};
    Node* word = shown.AddChild("word");
    Node* transWord = shown.AddChild("transWord");
    HeadlessWebRequests web;
    MemoryKeyValueStore store;
    AudioMixer mixer{100};
    SoundManger sounds{mixer, {}, {}};
    Setting setting{store, sounds};
    TranslatePopup popup{word, transWord, web, "translate.example", setting};
};
} // namespace

TEST_F(TranslatePopupTest, RequestsThePathAndQueryInOrderWithOnlyTheWordEscaped) {
    EXPECT_EQ(
        TranslatePopup::RequestUrl("translate.googleapis.com", "en", "fr", "house"),
        "https://translate.googleapis.com/translate_a/single?client=gtx&sl=en&tl=fr&dt=t&q=house");

    // Each tail is what follows client=gtx& in the URL. A space becomes a plus sign and other
    // bytes become lower-case hex, so the two UTF-8 bytes C3 A9 give %c3%a9. Unescaped, the word
    // "salt&tl=de" would add a second target language to the query. An empty word is still
    // requested, with nothing after q=.
    const struct {
        std::string word;
        std::string to;
        std::string tail;
    } cases[] = {
        {"house", "fr", "sl=en&tl=fr&dt=t&q=house"},
        {"ice cream", "fr", "sl=en&tl=fr&dt=t&q=ice+cream"},
        {"salt&tl=de", "fr", "sl=en&tl=fr&dt=t&q=salt%26tl%3dde"},
        {"caf\xC3\xA9", "zh-CN", "sl=en&tl=zh-CN&dt=t&q=caf%c3%a9"},
        {"", "ja", "sl=en&tl=ja&dt=t&q="},
    };
    for (const auto& c : cases) {
        setting.wordsource = c.word;
        setting.transTo = c.to;
        // Begins an empty capture, so the comparison below also proves that a showing logs its URL
        // and nothing else.
        Log::Capture(true);
        // No case is answered; the next showing replaces the waiting fetch. The list of URLs keeps
        // growing, which is why the newest is read from its back.
        popup.OnStart();
        const std::string url = "https://translate.example/translate_a/single?client=gtx&" + c.tail;
        EXPECT_EQ(web.Urls().back(), url);
        EXPECT_EQ(Log::Captured(), url + "\n");
        EXPECT_EQ(word->text->text, c.word);
        EXPECT_EQ(Label(), "Loading...");
    }
}

TEST_F(TranslatePopupTest, ALanguageCodeThatWouldNeedEscapingIsNeverSent) {
    // The codes are refused, not escaped. The first would add a parameter to the query, and an
    // empty one names no language.
    for (const std::string code : {"fr&q=x", "", "en fr", "fr/../x"}) {
        setting.transTo = code;
        popup.OnStart();
        EXPECT_EQ(Label(), TranslatePopup::kBadLanguage) << code;
        EXPECT_FALSE(popup.Fetching());
    }
    // Checked once after the loop, since a single request from any of the codes would show up
    // here.
    EXPECT_TRUE(web.Urls().empty());
    // The other side of the rule: no language the settings offer may be turned away by it.
    for (const std::string& code : setting.langs) {
        EXPECT_TRUE(TranslatePopup::IsLanguageCode(code)) << code;
    }
}

TEST_F(TranslatePopupTest, TheLabelChangesOnceWhenTheFetchEnds) {
    const std::string failed = TranslatePopup::kFailed;
    // A parser that called itself for each bracket could run out of stack on 120000 levels; the
    // popup must report this like any other unreadable answer.
    const std::string deep = std::string(120000, '[') + std::string(120000, ']');
    // An answer is an error, if there was one, and a body. With an error set the body is
    // disregarded, as the "ignored" case shows. The logged text differs from the label where a
    // translation has a line break: the log turns it into a space, so each result stays on one
    // line.
    const struct {
        Answer answer;
        std::string label;
        std::string logged; // after the URL line
    } cases[] = {
        {{std::nullopt, R"([[["maison","house",null,null,10]],null,"en"])"}, "maison", "maison\n"},
        {{std::nullopt, R"([[["",""]]])"}, "", "\n"},
        {{std::nullopt, R"([[["deux\nlignes"]]])"}, "deux\nlignes", "deux lignes\n"},
        // The player reads a short line; the transfer's own words go to the log.
        {{"The requested URL returned error: 500", "ignored"},
         failed,
         "translation failed: The requested URL returned error: 500\n"},
        // An answer that cannot be read fails the same way, never staying on "Loading...".
        {{std::nullopt, "<html>not json</html>"},
         failed,
         "translation failed: an answer that is not a translation (21 bytes)\n"},
        {{std::nullopt, ""},
         failed,
         "translation failed: an answer that is not a translation (0 bytes)\n"},
        {{std::nullopt, "[]"},
         failed,
         "translation failed: an answer that is not a translation (2 bytes)\n"},
        {{std::nullopt, "[[]]"},
         failed,
         "translation failed: an answer that is not a translation (4 bytes)\n"},
        {{std::nullopt, R"({"0":[["maison"]]})"},
         failed,
         "translation failed: an answer that is not a translation (18 bytes)\n"},
        {{std::nullopt, "[[[42]]]"},
         failed,
         "translation failed: an answer that is not a translation (8 bytes)\n"},
        {{std::nullopt, "[[[null]]]"},
         failed,
         "translation failed: an answer that is not a translation (10 bytes)\n"},
        {{std::nullopt, deep},
         failed,
         "translation failed: an answer that is not a translation (240000 bytes)\n"},
    };
    for (const auto& c : cases) {
        popup.OnStart();
        // Started after OnStart so that the URL line is dropped and only what the answer causes is
        // compared.
        Log::Capture(true);
        // Returns false when no request is waiting, in which case the checks below would say
        // nothing about this answer.
        ASSERT_TRUE(web.AnswerNext(c.answer));
        EXPECT_EQ(Label(), c.label) << c.answer.body.substr(0, 40);
        EXPECT_EQ(Log::Captured(), c.logged) << c.answer.body.substr(0, 40);
        EXPECT_FALSE(popup.Fetching());
    }
}

TEST_F(TranslatePopupTest, AFailureShowsRetryWhichFetchesAgainAndHidesOnSuccess) {
    // Only this test gives the popup a retry node; the others show that it works without one.
    Node* retry = shown.AddChild("retry");
    popup.retry = retry;
    popup.OnStart();
    EXPECT_FALSE(retry->active) << "no retry while the first fetch runs";
    // A transfer that failed before there was any body.
    ASSERT_TRUE(web.AnswerNext({"Could not resolve host: translate.example", ""}));
    EXPECT_EQ(Label(), TranslatePopup::kFailed);
    EXPECT_TRUE(retry->active);

    popup.Retry();
    EXPECT_EQ(Label(), TranslatePopup::kLoading);
    EXPECT_FALSE(retry->active);
    EXPECT_EQ(web.Urls().size(), 2u);
    // Nothing changed the setting in between, so the retry has to build the identical URL.
    EXPECT_EQ(web.Urls()[1], web.Urls()[0]) << "the same word again";
    ASSERT_TRUE(web.AnswerNext({std::nullopt, R"([[["maison","house"]]])"}));
    EXPECT_EQ(Label(), "maison");
    EXPECT_FALSE(retry->active);
}

TEST_F(TranslatePopupTest, ANewShowingStopsTheFetchBeforeAndOnlyTheNewOneWrites) {
    popup.OnStart();
    setting.wordsource = "cat";
    popup.OnStart();
    EXPECT_EQ(web.Waiting(), 1u); // the first request was released
    EXPECT_EQ(word->text->text, "cat");
    // The one request left is the second, so this answer goes to "cat".
    ASSERT_TRUE(web.AnswerNext({std::nullopt, R"([[["chat","cat"]]])"}));
    EXPECT_EQ(Label(), "chat");
    // With nothing waiting the answer has no taker, and the label keeps the newer word's
    // translation.
    EXPECT_FALSE(web.AnswerNext({std::nullopt, R"([[["maison","house"]]])"}));
    EXPECT_EQ(Label(), "chat");
}

TEST_F(TranslatePopupTest, HidingStopsARunningFetch) {
    popup.OnStart();
    EXPECT_TRUE(popup.Fetching());
    popup.Stop();
    EXPECT_FALSE(popup.Fetching());
    EXPECT_EQ(web.Waiting(), 0u);
    EXPECT_EQ(Label(), "Loading...");
    // Showing again fetches again: nothing is cached.
    popup.OnStart();
    // Two in all: the fetch that was stopped and the one just started.
    EXPECT_EQ(web.Urls().size(), 2u);
    EXPECT_TRUE(popup.Fetching());
}

TEST_F(TranslatePopupTest, AnAnswerForAPopupSwitchedOffWithoutAHideWritesNothing) {
    popup.OnStart();
    // Stop is not called, so the request is still waiting and its answer does reach the popup. The
    // label's own active flag is unchanged; only its parent is off, so the popup has to take the
    // parent into account before it writes.
    shown.active = false; // every popup switched off at once, as a board start does
    ASSERT_TRUE(web.AnswerNext({std::nullopt, R"([[["maison","house"]]])"}));
    EXPECT_EQ(Label(), "Loading...");
}
