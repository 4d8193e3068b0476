/*
 * Picks one folder from the argument or the environment, where an empty variable counts as unset,
 * makes it with its missing parents and returns it once it proves to be a directory.
 */
#include "app/DataDirectory.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

std::filesystem::path ResolveDataDirectory(const std::string& chosen) {
    std::filesystem::path dir;
    if (!chosen.empty()) {
        dir = chosen;
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        dir = std::filesystem::path(xdg) / "letterwheel";
    } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        dir = std::filesystem::path(home) / ".local" / "share" / "letterwheel";
    } else {
        throw std::runtime_error(
            "no data directory: set HOME or XDG_DATA_HOME, or pass --data-dir");
    }
    // With an error_code a failed creation does not throw here, so the message below can name the
    // folder and the reason.
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error || !std::filesystem::is_directory(dir)) {
        throw std::runtime_error("cannot use data directory '" + dir.string() +
                                 "': " + (error ? error.message() : "not a directory"));
    }
    return dir;
}
