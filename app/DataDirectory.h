#pragma once

#include <filesystem>
#include <string>

// Where progress, analytics and the log live: the chosen folder, else
// $XDG_DATA_HOME/letterwheel, else ~/.local/share/letterwheel. Created when missing.
// Throws std::runtime_error with a clear message when it cannot be made.
std::filesystem::path ResolveDataDirectory(const std::string& chosen);
