/*
 * Builds small folder trees and checks which path the lookup returns for a program's place in
 * them, then that the running program can name itself.
 */
#include "platform/InstallLayout.h"

#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {
// An ofstream does not create folders, so the parents have to be made first.
void Touch(const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "x";
}
} // namespace

// Where a part is found, for programs installed, moved, or run in the build tree.
TEST(InstallLayout, FindsThePartFromTheProgramsFolderThenAsConfigured) {
    // From build/tests/app the part lies one folder further up than ../share/game leads, and is
    // found; from a/b/c/d/bin it lies three further up, and the configured path is expected.
    const struct {
        const char* name;
        const char* program; // under the temporary folder
        const char* part;    // the file that exists, "" for none
        const char* found;   // what Find returns, "" for the configured path
    } cases[] = {
        {"installed", "usr/bin/game", "usr/share/game/pack.json", "usr/share/game/pack.json"},
        {"moved tree", "opt/elsewhere/bin/game", "opt/elsewhere/share/game/pack.json",
         "opt/elsewhere/share/game/pack.json"},
        {"build tree, game", "build/app/game", "build/share/game/pack.json",
         "build/share/game/pack.json"},
        {"build tree, test two folders deeper", "build/tests/app/test",
         "build/share/game/pack.json", "build/share/game/pack.json"},
        {"too deep to be a build tree's", "a/b/c/d/bin/game", "a/share/game/pack.json", ""},
        {"nothing beside it", "usr/bin/game", "", ""},
    };
    for (const auto& c : cases) {
        // A new folder for each case keeps a part made for an earlier one from being found.
        const TempDir dir{"lw-layout"};
        if (*c.part != '\0') {
            Touch(dir.path / c.part);
        }
        const auto configured = dir.path / "configured";
        const auto found =
            InstallLayout::Find(dir.path / c.program, "../share/game", configured, "pack.json");
        // The configured folder is never created: it is returned without the part being there.
        const auto expected = *c.found == '\0' ? configured / "pack.json" : dir.path / c.found;
        EXPECT_EQ(found, expected) << c.name;
    }
}

TEST(InstallLayout, TheRunningProgramIsThisTest) {
    // Tied to the test binary's file name, so renaming that target breaks this.
    EXPECT_EQ(InstallLayout::Executable().filename(), "platform_tests");
}
