#include "content/LevelFile.h"

#include "content/LevelCheck.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

using nlohmann::json;

namespace {

constexpr const char* kLists[] = {"answers", "extra", "bonus"};

// Line and column (in characters, both 1-based) of the byte at `offset`.
std::string Position(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < offset; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '\n') {
            ++line;
            column = 1;
        } else if ((byte & 0xC0) != 0x80) {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The parser's own words without its prefix and its position, which we give ourselves.
std::string Reason(const json::parse_error& e) {
    std::string what = e.what();
    const auto column = what.find("column ");
    const auto colon = what.find(": ", column == std::string::npos ? 0 : column);
    std::string reason = colon == std::string::npos ? what : what.substr(colon + 2);
    // It quotes what it last read, which may be the very bytes that are not UTF-8.
    for (char& c : reason) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            c = '?';
        }
    }
    return reason;
}

std::vector<std::string> WordList(const json& level, const char* key, const std::string& where) {
    const auto it = level.find(key);
    if (it == level.end()) {
        throw LevelFile::Error(where + ": no \"" + key + "\" list");
    }
    if (!it->is_array()) {
        throw LevelFile::Error(where + ": \"" + key + "\" is not a list");
    }
    std::vector<std::string> words;
    words.reserve(it->size());
    for (std::size_t i = 0; i < it->size(); ++i) {
        const json& word = (*it)[i];
        if (!word.is_string()) {
            throw LevelFile::Error(where + ": \"" + key + "\" entry " + std::to_string(i + 1) +
                                   " is not a string");
        }
        words.push_back(word.get<std::string>());
    }
    return words;
}

} // namespace

LevelDataBase LevelFile::Load(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw Error(path.string() + ": cannot read: " + std::strerror(errno));
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        throw Error(path.string() + ": cannot read: " + std::strerror(errno));
    }
    return Parse(text.str(), path.string());
}

LevelDataBase LevelFile::Parse(std::string_view text, std::string_view name) {
    const std::string file(name);
    json root;
    try {
        root = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        // The parser counts the byte it stopped on from 1.
        const std::size_t offset = e.byte == 0 ? 0 : e.byte - 1;
        throw Error(file + ": " + Position(text, offset) + ": " + Reason(e));
    }
    if (!root.is_object()) {
        throw Error(file + ": the file must be an object holding a \"levels\" list");
    }
    const auto levels = root.find("levels");
    if (levels == root.end() || !levels->is_array()) {
        throw Error(file + ": no \"levels\" list");
    }
    if (levels->empty()) {
        throw Error(file + ": the \"levels\" list is empty");
    }

    LevelDataBase database;
    database.data.reserve(levels->size());
    for (std::size_t n = 0; n < levels->size(); ++n) {
        const std::string where = file + ": level " + std::to_string(n + 1);
        const json& entry = (*levels)[n];
        if (!entry.is_object()) {
            throw Error(where + ": not an object");
        }
        WordLevel level;
        level.stringData = WordList(entry, kLists[0], where);
        level.otherstringData = WordList(entry, kLists[1], where);
        level.stringBonus = WordList(entry, kLists[2], where);
        if (std::string fault = LevelCheck::Fault(level); !fault.empty()) {
            throw Error(where + ": " + fault);
        }
        database.data.push_back(std::move(level));
    }
    return database;
}

std::string LevelFile::ToJson(const LevelDataBase& levels) {
    std::string out = "{\"levels\": [\n";
    for (std::size_t n = 0; n < levels.data.size(); ++n) {
        const WordLevel& level = levels.data[n];
        nlohmann::ordered_json entry = nlohmann::ordered_json::object();
        entry[kLists[0]] = level.stringData;
        entry[kLists[1]] = level.otherstringData;
        entry[kLists[2]] = level.stringBonus;
        out += entry.dump();
        out += n + 1 < levels.data.size() ? ",\n" : "\n";
    }
    out += "]}\n";
    return out;
}
