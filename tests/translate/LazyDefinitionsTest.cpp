#include "translate/LazyDefinitions.h"

#include "platform/Log.h"
#include "support/TempDir.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>

namespace {
class LazyDefinitionsTest : public ::testing::Test {
protected:
    LazyDefinitionsTest() { Log::Capture(true); }
    ~LazyDefinitionsTest() override { Log::Capture(false); }

    std::filesystem::path Write(const std::string& text,
                                const std::string& name = "definitions.tsv") const {
        const auto path = dir.path / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    TempDir dir{"lazy-definitions"};
};
} // namespace

// The file is read at the first word asked, not before, and a change to it afterwards is not
// seen: it is read once.
TEST_F(LazyDefinitionsTest, ReadsTheFileOnceAtTheFirstWordAsked) {
    const auto path = Write("mice\t=mouse\nmouse\tnoun: a small rodent\n");
    LazyDefinitions definitions(path);
    EXPECT_FALSE(definitions.Tried());
    EXPECT_EQ(definitions.Shown("MICE"), "noun: a small rodent");
    EXPECT_TRUE(definitions.Tried());
    Write("mouse\tnoun: something else\n");
    EXPECT_EQ(definitions.Shown("mouse"), "noun: a small rodent");
    EXPECT_EQ(definitions.Shown("ACT"), LazyDefinitions::kNone);
}

// No file, a missing one, one that cannot be read as definitions: every word has none, and
// the log hears of it once.
TEST_F(LazyDefinitionsTest, AFileThatCannotBeReadLeavesEveryWordWithoutADefinition) {
    const std::filesystem::path cases[] = {
        {},
        dir.path / "missing.tsv",
        Write("mouse noun: no tab on this line\n", "untabbed.tsv"),
        Write("zebra\tnoun: striped\nant\tnoun: small\n", "unsorted.tsv"),
    };
    for (const auto& path : cases) {
        SCOPED_TRACE(path.string());
        Log::Capture(true); // afresh
        LazyDefinitions definitions(path);
        EXPECT_EQ(definitions.Shown("mouse"), LazyDefinitions::kNone);
        EXPECT_EQ(definitions.Shown("ant"), LazyDefinitions::kNone);
        const std::string log = Log::Captured();
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        EXPECT_NE(log.find("without a definition"), std::string::npos) << log;
    }
}
