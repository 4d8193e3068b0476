#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

class Definitions;

// The definitions file, read the first time a word is asked of it and kept for the run:
// most starts never open the popup. A file that is missing or cannot be read is told to
// the log once, and every word then shows as having no definition.
class LazyDefinitions {
public:
    static constexpr const char* kNone = "No definition for this word";

    // An empty path stands for no file.
    explicit LazyDefinitions(std::filesystem::path file);
    ~LazyDefinitions();
    LazyDefinitions(const LazyDefinitions&) = delete;
    LazyDefinitions& operator=(const LazyDefinitions&) = delete;

    // What the popup shows under `word` (in any case): its definition, or kNone.
    std::string Shown(std::string_view word);
    // The file has been tried, whether or not it could be read.
    bool Tried() const { return tried; }

private:
    std::filesystem::path file;
    std::unique_ptr<Definitions> definitions;
    bool tried = false;
};
