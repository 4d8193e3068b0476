#pragma once

#include <filesystem>

// Finds a part of the installed game (the level pack, the web module) from the running
// program's own file, so an installed tree runs wherever it is moved, and else where the
// build was configured to install it. Paths in the binary are relative to its bin/ folder.
class InstallLayout {
public:
    // Build-tree programs (tests, benchmarks) sit up to this many folders deeper than bin/.
    static constexpr int kDeeperFolders = 2;

    // The running program's file (/proc/self/exe); empty when it cannot be read.
    static std::filesystem::path Executable();

    // `entry` under `fromBin` taken from the folder of `executable`, then from each of the
    // kDeeperFolders folders above it; then under `configured`. The first that exists; when
    // none does, the configured one, so a message names where it was looked for.
    static std::filesystem::path Find(const std::filesystem::path& executable,
                                      const std::filesystem::path& fromBin,
                                      const std::filesystem::path& configured,
                                      const std::filesystem::path& entry);
};
