/*
 * Starts from the running program's own location and probes the disk for an installed file,
 * climbing a few folders before settling for the configured path, which is returned unprobed.
 */
#include "platform/InstallLayout.h"

#include <system_error>

std::filesystem::path InstallLayout::Executable() {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self;
}

std::filesystem::path InstallLayout::Find(const std::filesystem::path& executable,
                                          const std::filesystem::path& fromBin,
                                          const std::filesystem::path& configured,
                                          const std::filesystem::path& entry) {
    std::error_code error;
    if (!executable.empty()) {
        std::filesystem::path folder = executable.parent_path();
        // With fromBin "../share", /b/tests/unit/t tries /b/tests/share, then /b/share, then
        // /share. An unreadable path fills `error` instead of throwing and counts as absent.
        for (int up = 0; up <= kDeeperFolders && !folder.empty(); ++up) {
            const std::filesystem::path candidate = (folder / fromBin / entry).lexically_normal();
            if (std::filesystem::exists(candidate, error)) {
                return candidate;
            }
            // The root is its own parent, so climbing on would repeat the same probe.
            if (folder == folder.root_path()) {
                break;
            }
            folder = folder.parent_path();
        }
    }
    return configured / entry;
}
