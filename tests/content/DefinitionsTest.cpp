/*
 * Checks the reader of the definitions file, in which each line holds a word, a tab and either its
 * text or "=" and a base word. Lookups ignore case and follow one such reference. A file that
 * breaks the format must be refused when it is loaded, with an error that names it, so a lookup
 * never runs on bad data.
 */
#include "content/Definitions.h"

#include "tests/support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

// Each call replaces the same file, so a test must finish with one text before it writes the next.
// The stream closes before the path is returned.
std::filesystem::path Write(const TempDir& dir, const std::string& text) {
    const auto path = dir.path / "definitions.tsv";
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// Size counts lines, so forms pointing at a base are included. houses leads to house in one step,
// but loop leads to loops, which is itself a reference, and the lookup stops there with no result.
TEST(Definitions, FindsAWordInAnyCaseAndFollowsItsBaseForm) {
    const TempDir dir("definitions");
    const Definitions definitions(Write(dir,
                                        "house\tnoun: a dwelling that serves as living quarters\n"
                                        "houses\t=house\n"
                                        "loop\t=loops\n"
                                        "loops\t=house\n"
                                        "orphan\t=nothing\n"
                                        "run\tverb: move fast by using one's feet\n"));
    EXPECT_EQ(definitions.Size(), 6u);
    const struct {
        const char* word;
        std::optional<std::string> text;
    } cases[] = {
        {"house", "noun: a dwelling that serves as living quarters"},
        {"HOUSE", "noun: a dwelling that serves as living quarters"},
        {"Houses", "noun: a dwelling that serves as living quarters"},
        {"RUN", "verb: move fast by using one's feet"},
        {"hous", std::nullopt},
        {"runs", std::nullopt},
        {"", std::nullopt},
        {"orphan", std::nullopt}, // its base form has no line
        {"loop", std::nullopt},   // a chain, which the tool never writes
    };
    for (const auto& c : cases) {
        EXPECT_EQ(definitions.Find(c.word), c.text) << c.word;
    }
}

TEST(Definitions, AFileItCannotUseIsAnErrorNamingIt) {
    const TempDir dir("definitions");
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"house\tnoun: a dwelling\nrun verb: move fast\n", "no word and tab on line 2"},
        {"\tnoun: nothing\n", "no word and tab on line 1"},
        {"run\tverb: move fast\nhouse\tnoun: a dwelling\n", "not sorted by word"},
    };
    for (const auto& c : cases) {
        try {
            // The constructor has to throw here; reaching the next line means the bad file was
            // accepted. Line numbers in the errors start at 1.
            Definitions{Write(dir, c.text)};
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("definitions.tsv"), std::string::npos);
        }
    }
    EXPECT_THROW(Definitions{dir.path / "absent.tsv"}, std::runtime_error);
    // An empty file is valid and holds no words, unlike an absent one, which throws.
    EXPECT_EQ(Definitions{Write(dir, "")}.Size(), 0u);
}

} // namespace
