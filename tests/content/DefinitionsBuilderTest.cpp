/*
 * Checks the path from WordNet senses to the definitions file. Chosen senses become one line of
 * text, long definitions are shortened, and File writes sorted lines in which an inflected form
 * points at its base word. The last test also reads the written file back through Definitions, so
 * the writer and the reader must agree on the format. Senses come from a small WordNet fixture or
 * are made by hand where only the text matters.
 */
#include "content/DefinitionsBuilder.h"

#include "content/Definitions.h"
#include "tests/support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

// The senses are loaded on the first call and shared by later ones. Being static, they outlive any
// builder a test makes from them.
const WordNetSenses& Fixture() {
    static const WordNetSenses senses(std::filesystem::path(LW_SOURCE_DIR) / "tests" / "fixtures" /
                                      "wordnet");
    return senses;
}

WordSense Sense(WordNetPart part, std::string gloss) {
    return {.part = part, .lemma = "w", .senseNumber = 1, .tagCount = 0, .gloss = std::move(gloss)};
}

// A part's name appears again only when the part changes; further senses of the same part follow
// after a semicolon. Tabs and line breaks inside a gloss become spaces, because the file uses them
// to separate words and lines.
TEST(DefinitionsBuilder, NamesEachPartOfSpeechOnceBeforeItsSenses) {
    using enum WordNetPart;
    const struct {
        std::vector<WordSense> senses;
        const char* text;
    } cases[] = {
        {{Sense(Noun, "a dwelling")}, "noun: a dwelling"},
        {{Sense(Verb, "move fast"), Sense(Verb, "flee")}, "verb: move fast; flee"},
        {{Sense(Verb, "move fast"), Sense(Noun, "a score")}, "verb: move fast; noun: a score"},
        {{Sense(Adjective, "dull"), Sense(Adverb, "with skill")},
         "adjective: dull; adverb: with skill"},
        {{Sense(Noun, "a\ttab and a\nbreak")}, "noun: a tab and a break"},
        {{Sense(Adjective, "(usually followed by `to') able")},
         "adjective: (usually followed by 'to') able"},
        {{}, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DefinitionsBuilder::Text(c.senses), c.text);
    }
}

// Lengths are counted in bytes, and the ellipsis takes three of them in UTF-8. "a dwelling that"
// has 15, so it fits in 18 with the ellipsis, but at 17 the cut falls back to "a dwelling". In the
// last row 4 bytes are left for text, and the fourth would split the first accented letter, so
// "caf" remains.
TEST(DefinitionsBuilder, ShortensALongDefinitionAfterAWholeWord) {
    const struct {
        const char* definition;
        std::size_t length;
        const char* shortened;
    } cases[] = {
        {"a dwelling", 10, "a dwelling"},
        {"a dwelling that serves", 18, "a dwelling that\u2026"},
        {"a dwelling that serves", 17, "a dwelling\u2026"},
        // No comma or dash is left hanging before the ellipsis.
        {"small, furry rodents", 12, "small\u2026"},
        {"one -- two three", 12, "one\u2026"},
        // One word longer than the room is cut inside it, never inside a letter.
        {"pneumonoultramicroscopic", 10, "pneumon\u2026"},
        {"caf\u00e9s\u00e9s\u00e9s", 7, "caf\u2026"},
    };
    for (const auto& c : cases) {
        const std::string shortened = DefinitionsBuilder::Shorten(c.definition, c.length);
        EXPECT_EQ(shortened, c.shortened) << c.definition;
        EXPECT_LE(shortened.size(), c.length) << c.definition;
    }
}

// The words come unsorted and in mixed case, and HOUSE and house merge into one line. WHO is
// passed as a function word, so who gets no line; words without a usable sense, such as xyzzy, are
// left out too.
TEST(DefinitionsBuilder, WritesOneSortedLineAWordWithFormsPointingAtTheirBase) {
    const DefinitionsBuilder builder(Fixture(), {"WHO"});
    const std::string file = builder.File({"HOUSE", "houses", "Mice", "mouse", "ran", "run", "was",
                                           "are", "who", "angora", "salina", "xyzzy", "house"});
    EXPECT_EQ(file,
              "angora\tnoun: a domestic breed of goat raised for its long silky hair which is "
              "the\u2026; a long-haired breed of cat similar to the Persian cat\n"
              "are\tverb: have the quality of being; be identical to\n"
              "house\tnoun: a dwelling that serves as living quarters for one or more families; "
              "verb: contain or cover\n"
              "houses\t=house\n"
              // Words reading alike share the line of the one defined by its own senses...
              "mice\t=mouse\n"
              "mouse\tnoun: any of numerous small rodents typically resembling diminutive "
              "rats\u2026; a swollen bruise caused by a blow to the eye\n"
              "ran\t=run\n"
              "run\tverb: move fast by using one's feet, with one foot off the ground at "
              "any\u2026; flee\n"
              // ...or, with none, the first one's.
              "was\t=are\n");
    // Without the function words, who takes the organisation's sense.
    EXPECT_NE(DefinitionsBuilder(Fixture()).File({"who"}).find("United Nations"),
              std::string::npos);

    const TempDir dir("definitions");
    // The temporary stream is closed at the end of this statement, so the text is complete on disk
    // before Definitions opens it.
    std::ofstream(dir.path / "definitions.tsv", std::ios::binary) << file;
    const Definitions definitions(dir.path / "definitions.tsv");
    for (const char* word : {"houses", "mice", "ran", "was", "angora"}) {
        EXPECT_EQ(definitions.Find(word), DefinitionsBuilder::Text(builder.Chosen(word))) << word;
    }
    EXPECT_EQ(definitions.Find("who"), std::nullopt);
}

} // namespace
