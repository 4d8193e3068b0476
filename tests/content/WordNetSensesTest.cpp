#include "content/WordNetSenses.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

// A few real WordNet 3.0 entries, each lemma keeping some of its senses, with the tag
// counts of cntlist.rev.
std::filesystem::path FixtureFolder() {
    return std::filesystem::path(LW_SOURCE_DIR) / "tests" / "fixtures" / "wordnet";
}

const WordNetSenses& Fixture() {
    static const WordNetSenses senses(FixtureFolder());
    return senses;
}

// "verb be 2 x3019": part, lemma, sense number and tag count, most used first.
std::vector<std::string> Ranked(std::string_view word) {
    constexpr const char* kParts[] = {"noun", "verb", "adj", "adv"};
    std::vector<std::string> ranked;
    for (const auto& sense : Fixture().Senses(word)) {
        ranked.push_back(std::string(kParts[static_cast<int>(sense.part)]) + " " + sense.lemma +
                         " " + std::to_string(sense.senseNumber) + " x" +
                         std::to_string(sense.tagCount) + (sense.name ? " name" : ""));
    }
    return ranked;
}

using Ranking = std::vector<std::string>;

TEST(WordNetSenses, RanksTheSensesOfAWordAndItsBaseFormsByTagCount) {
    const struct {
        const char* word;
        Ranking senses;
    } cases[] = {
        // Across parts of speech: the verb's first sense before the noun's second.
        {"house", {"noun house 1 x157", "verb house 1 x13", "verb house 2 x4", "noun house 2 x2"}},
        // The exception list gives are as a form of be, whose counts outweigh the noun's.
        {"are", {"verb be 1 x10742", "verb be 2 x3019", "noun are 1 x0", "verb be 3 x0"}},
        {"was", {"verb be 1 x10742", "verb be 2 x3019", "verb be 3 x0"}},
        {"mice", {"noun mouse 1 x14", "noun mouse 2 x0"}},
        {"ran", {"verb run 1 x106", "verb run 2 x38"}},
        // The detachment rules: houses as a plural and as a verb's third person, baking
        // as bake less "ing" plus "e" ("bak" is no lemma).
        {"houses", {"noun house 1 x157", "verb house 1 x13", "verb house 2 x4", "noun house 2 x2"}},
        {"baking", {"verb bake 1 x6", "verb bake 2 x1"}},
        {"runs", {"verb run 1 x106", "verb run 2 x38", "noun run 1 x18"}},
        // A verb's "es" follows a hiss or an o, so capes is a cape and never cap's form.
        {"capes", {"noun cape 1 x2"}},
        {"bakes", {"verb bake 1 x6", "verb bake 2 x1"}},
        // Nor is a word ending in "ss" a plural: pass is no form of pas.
        {"pass", {}},
        {"pas", {"noun pas 1 x0"}},
        // A word's own tagged sense leads its base's, whose counts pool all its forms.
        {"boring", {"adj boring 1 x2", "verb bore 1 x7", "verb bore 2 x4", "noun boring 1 x0"}},
        // The common word beats the name that shares its spelling (Be, beryllium).
        {"be", {"verb be 1 x10742", "verb be 2 x3019", "verb be 3 x0"}},
        // With no other sense, a name of a kind of thing is given, marked; one of a single
        // place never (Ankara, Salina); a common word WordNet marks as one place is kept.
        {"angora", {"noun angora 2 x0 name", "noun angora 3 x0 name"}},
        {"who", {"noun who 1 x0 name"}},
        {"salina", {}},
        {"isle", {"noun isle 1 x1"}},
        {"xyzzy", {}},
        {"hous", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Ranked(c.word), c.senses) << c.word;
    }
}

TEST(WordNetSenses, GlossesKeepOnlyTheDefinition) {
    const struct {
        const char* word;
        std::vector<std::string> glosses;
    } cases[] = {
        // The quoted examples after it go, and the line's trailing spaces.
        {"mice",
         {"any of numerous small rodents typically resembling diminutive rats having pointed "
          "snouts and small ears on elongated bodies with slender usually hairless tails",
          "a swollen bruise caused by a blow to the eye"}},
        // A second definition after ';' goes too; a clause with commas and "--" stays.
        {"was",
         {"have the quality of being", "be identical to",
          "to remain unmolested, undisturbed, or uninterrupted -- used only in infinitive form"}},
        {"ran",
         {"move fast by using one's feet, with one foot off the ground at any given time", "flee"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> glosses;
        for (const auto& sense : Fixture().Senses(c.word)) {
            glosses.push_back(sense.gloss);
        }
        EXPECT_EQ(glosses, c.glosses) << c.word;
    }
}

TEST(WordNetSenses, AMissingFileIsAnErrorNamingIt) {
    for (const char* name : {"index.adv", "data.verb", "noun.exc", "cntlist.rev"}) {
        const TempDir dir("wordnet");
        std::filesystem::copy(FixtureFolder(), dir.path);
        std::filesystem::remove(dir.path / name);
        try {
            WordNetSenses{dir.path};
            ADD_FAILURE() << "read without " << name;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
        }
    }
}

} // namespace
