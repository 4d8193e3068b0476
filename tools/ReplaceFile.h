#pragma once

#include <string>

// Writes `text` to a file beside `path` and renames it over `path`, so a run that fails
// leaves the old file whole rather than half a new one. Throws std::runtime_error naming
// `path`.
void ReplaceFile(const std::string& path, const std::string& text);
