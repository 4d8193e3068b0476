/*
 * A single forward pass over the text, driven by a cursor that the parsing methods share and that
 * never moves back. Control descends from the whole file to a level, to a word list, to a string,
 * and the first mismatch at any depth returns false up the chain, so the caller gets no levels
 * rather than a partial list. Each level is filled in place in the result and checked as soon as
 * it is read.
 */
#include "content/LevelFileScanner.h"

#include "content/Letters.h"
#include "content/LevelCheck.h"

#include <array>

namespace {

// Where a string's plain run of bytes ends: its quote, an escape, a control or a byte of a
// multi-byte letter.
constexpr std::array<bool, 256> kStopsRun = [] {
    std::array<bool, 256> stops{};
    for (int c = 0; c < 256; ++c) {
        stops[static_cast<std::size_t>(c)] = c == '"' || c == '\\' || c < 0x20 || c >= 0x80;
    }
    return stops;
}();

class Scanner {
public:
    explicit Scanner(std::string_view text) : at(text.data()), end(text.data() + text.size()) {}

    std::optional<LevelDataBase> File() {
        std::string_view key;
        if (!Take('{') || !Key(key) || key != "levels" || !Take(':') || !Take('[')) {
            return std::nullopt;
        }
        LevelDataBase levels;
        do {
            // The reference holds only until the next emplace_back, which may move the levels, so
            // the level is read and checked within this turn. An empty "levels" array fails here,
            // as an opening brace must follow.
            WordLevel& level = levels.data.emplace_back();
            if (!Level(level) || !LevelCheck::Fault(level).empty()) {
                return std::nullopt;
            }
        } while (Take(','));
        if (!Take(']') || !Take('}')) {
            return std::nullopt;
        }
        SkipSpace();
        // Only whitespace may follow the closing brace; any other byte refuses the text.
        if (at != end) {
            return std::nullopt;
        }
        return levels;
    }

private:
    bool Level(WordLevel& level) {
        if (!Take('{')) {
            return false;
        }
        // Marks which lists have appeared, in any order; a level lacking one is refused, though a
        // list may be empty.
        std::array<bool, 3> seen{};
        do {
            std::string_view key;
            if (!Key(key) || !Take(':')) {
                return false;
            }
            std::size_t list = 0;
            if (key == "answers") {
                list = 0;
            } else if (key == "extra") {
                list = 1;
            } else if (key == "bonus") {
                list = 2;
            } else {
                return false; // the full reader skips it
            }
            seen[list] = true;
            if (!Words(list == 0   ? level.stringData
                       : list == 1 ? level.otherstringData
                                   : level.stringBonus)) {
                return false;
            }
        } while (Take(','));
        return Take('}') && seen[0] && seen[1] && seen[2];
    }

    bool Words(std::vector<std::string>& words) {
        // A repeated key fills the same vector again, so the last list wins instead of being
        // joined to the earlier one.
        words.clear();
        if (!Take('[')) {
            return false;
        }
        if (Take(']')) {
            return true;
        }
        words.reserve(WordsAhead());
        do {
            std::string_view word;
            if (!Key(word)) {
                return false;
            }
            words.emplace_back(word);
        } while (Take(','));
        return Take(']');
    }

    // About how many strings the list holds, to size it once: its quotes up to the first
    // closing bracket, halved.
    std::size_t WordsAhead() const {
        // For "CAT","DOG"] this counts four quotes and gives 2. A bracket inside a word only makes
        // the reserve smaller, not the list wrong.
        std::size_t quotes = 0;
        for (const char* p = at; p != end && *p != ']'; ++p) {
            quotes += *p == '"' ? 1 : 0;
        }
        return quotes / 2;
    }

    // A string with no escapes, of valid UTF-8, as it stands in the text.
    bool Key(std::string_view& out) {
        if (!Take('"')) {
            return false;
        }
        const char* start = at;
        for (;;) {
            while (at != end && !kStopsRun[static_cast<unsigned char>(*at)]) {
                ++at;
            }
            if (at == end) {
                return false;
            }
            const auto byte = static_cast<unsigned char>(*at);
            if (byte == '"') {
                break;
            }
            if (byte < 0x80 || !Letter()) {
                return false; // an escape or a control: left to the full reader
            }
        }
        // The view points into the scanned text without its quotes, so words are copied into
        // strings before being kept.
        out = std::string_view(start, static_cast<std::size_t>(at - start));
        ++at;
        return true;
    }

    // One multi-byte UTF-8 sequence, as JSON allows it.
    bool Letter() {
        const std::size_t length = Utf8SequenceLength({at, static_cast<std::size_t>(end - at)}, 0);
        if (length < 2) {
            return false;
        }
        at += length;
        return true;
    }

    // On a mismatch only whitespace is consumed, so a caller can try a comma and then a closing
    // bracket at the same place.
    bool Take(char c) {
        SkipSpace();
        if (at != end && *at == c) {
            ++at;
            return true;
        }
        return false;
    }

    void SkipSpace() {
        while (at != end && (*at == ' ' || *at == '\n' || *at == '\r' || *at == '\t')) {
            ++at;
        }
    }

    const char* at;
    const char* end;
};

} // namespace

std::optional<LevelDataBase> LevelFileScanner::Read(std::string_view text) {
    return Scanner(text).File();
}
