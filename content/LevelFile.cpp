/*
 * Loads level lists from JSON and writes them back as JSON. Load gathers the bytes and passes them
 * to Parse, which tries LevelFileScanner first and runs LevelReader only when that returns
 * nothing. LevelReader fills the list from parser events, with a stack of frames telling it where
 * in the document each event falls. A content fault waits until Finish throws it, while a syntax
 * error ends the parse and is thrown by Parse with its line and column.
 */
#include "content/LevelFile.h"

#include "content/LevelCheck.h"
#include "content/LevelFileScanner.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <optional>

using nlohmann::json;

namespace {

// The order matters: the index into this list is also the index into seen, and ListOf, CurrentList
// and ToJson pair the same positions with the fields of WordLevel.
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
std::string Reason(const std::string& what) {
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

// Reads the file as a stream of parser events straight into the level list: no document
// tree, which would take longer to build than the levels themselves. The first fault is
// kept and reported once the whole text has parsed, so a syntax error anywhere wins.
class LevelReader final : public nlohmann::json_sax<json> {
public:
    explicit LevelReader(std::string file) : file(std::move(file)) {}

    LevelDataBase Finish() {
        // The kept fault goes first, since it explains more than a missing or empty list would.
        // The list is moved out at the end, so Finish is good for one call.
        if (fault) {
            throw LevelFile::Error(*fault);
        }
        if (!levelsSeen) {
            throw LevelFile::Error(file + ": no \"levels\" list");
        }
        if (database.data.empty()) {
            throw LevelFile::Error(file + ": the \"levels\" list is empty");
        }
        return std::move(database);
    }

    bool null() override { return Scalar(); }
    bool boolean(bool) override { return Scalar(); }
    bool number_integer(number_integer_t) override { return Scalar(); }
    bool number_unsigned(number_unsigned_t) override { return Scalar(); }
    bool number_float(number_float_t, const string_t&) override { return Scalar(); }
    bool binary(binary_t&) override { return Scalar(); }

    bool string(string_t& value) override {
        if (!frames.empty() && frames.back() == Frame::Words) {
            words->push_back(std::move(value));
            return true;
        }
        return Scalar();
    }

    bool start_object(std::size_t) override {
        if (frames.empty()) {
            frames.push_back(Frame::Root);
        } else if (frames.back() == Frame::Levels) {
            // One level object is reused for the whole file, and EndLevel has moved its contents
            // away, so it and its seen flags start afresh here.
            level = WordLevel{};
            seen = {};
            frames.push_back(Frame::Level);
        } else {
            // Scalar only notes the fault. The Skip frame is still needed so that the matching
            // end_object has something to pop, and so that whatever is nested inside is passed
            // over in silence.
            Scalar();
            frames.push_back(Frame::Skip);
        }
        return true;
    }

    bool key(string_t& name) override {
        currentKey = std::move(name);
        return true;
    }

    bool end_object() override {
        if (frames.back() == Frame::Level) {
            EndLevel();
        }
        frames.pop_back();
        return true;
    }

    bool start_array(std::size_t) override {
        // The name counts only directly in the root object; a "levels" list deeper down is
        // skipped.
        if (!frames.empty() && frames.back() == Frame::Root && currentKey == "levels") {
            levelsSeen = true;
            // If the key is repeated, the later list replaces the earlier one, but a fault found
            // in the earlier one stays.
            database.data.clear();
            frames.push_back(Frame::Levels);
            return true;
        }
        if (!frames.empty() && frames.back() == Frame::Level) {
            for (std::size_t list = 0; list < std::size(kLists); ++list) {
                if (currentKey == kLists[list]) {
                    seen[list] = true;
                    // Points into the reused level, so string() can append without knowing which
                    // list it is filling.
                    words = &ListOf(list);
                    words->clear();
                    frames.push_back(Frame::Words);
                    return true;
                }
            }
        }
        Scalar();
        frames.push_back(Frame::Skip);
        return true;
    }

    bool end_array() override {
        frames.pop_back();
        return true;
    }

    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& e) override {
        syntaxPosition = position;
        syntaxReason = Reason(e.what());
        // Returning false ends the parse. The other events return true even at a fault, so a later
        // syntax error is still found.
        return false;
    }

    std::optional<std::size_t> syntaxPosition;
    std::string syntaxReason;

private:
    enum class Frame { Root, Levels, Level, Words, Skip };

    // A value that is not what its place in the file calls for (or one nobody reads).
    bool Scalar() {
        if (frames.empty()) {
            Fault(file + ": the file must be an object holding a \"levels\" list");
            return true;
        }
        switch (frames.back()) {
        case Frame::Root:
            if (currentKey == "levels") {
                levelsSeen = true;
                Fault(file + ": no \"levels\" list");
            }
            break;
        case Frame::Levels:
            // The level being read is not in the list yet, hence the + 1.
            Fault(Where(database.data.size() + 1) + ": not an object");
            // An empty level takes the bad entry's place, so the size of the list keeps matching
            // the position in the file.
            database.data.emplace_back();
            break;
        case Frame::Level:
            for (const char* list : kLists) {
                // Other keys of a level are ignored, whatever their value.
                if (currentKey == list) {
                    Fault(Where(database.data.size() + 1) + ": \"" + list + "\" is not a list");
                }
            }
            break;
        case Frame::Words:
            // The list is named from the words pointer, because this frame is told by its target
            // and not by the last key read.
            Fault(Where(database.data.size() + 1) + ": \"" + CurrentList() + "\" entry " +
                  std::to_string(words->size() + 1) + " is not a string");
            words->emplace_back();
            break;
        case Frame::Skip:
            break;
        }
        return true;
    }

    void EndLevel() {
        const std::size_t number = database.data.size() + 1;
        for (std::size_t list = 0; list < std::size(kLists); ++list) {
            if (!seen[list]) {
                Fault(Where(number) + ": no \"" + kLists[list] + "\" list");
            }
        }
        // Skipped once there is a fault: only the first is reported, and this level may hold
        // placeholders or lack a list.
        if (!fault) {
            if (std::string problem = LevelCheck::Fault(level); !problem.empty()) {
                Fault(Where(number) + ": " + problem);
            }
        }
        // Added even when faulty, so that the numbering goes on.
        database.data.push_back(std::move(level));
    }

    std::vector<std::string>& ListOf(std::size_t list) {
        return list == 0 ? level.stringData : list == 1 ? level.otherstringData : level.stringBonus;
    }
    std::string CurrentList() const {
        return words == &level.stringData        ? kLists[0]
               : words == &level.otherstringData ? kLists[1]
                                                 : kLists[2];
    }
    std::string Where(std::size_t number) const {
        return file + ": level " + std::to_string(number);
    }
    void Fault(std::string message) {
        if (!fault) {
            fault = std::move(message);
        }
    }

    std::string file;
    std::vector<Frame> frames;
    std::string currentKey;
    LevelDataBase database;
    WordLevel level;
    std::array<bool, 3> seen{};
    std::vector<std::string>* words = nullptr;
    bool levelsSeen = false;
    std::optional<std::string> fault;
};

} // namespace

LevelDataBase LevelFile::Load(const std::filesystem::path& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        throw Error(path.string() + ": cannot read: " + std::strerror(errno));
    }
    // Read once into one buffer of the file's size.
    std::string text;
    // With an error code, file_size reports failure instead of throwing, and the size is then
    // taken as 0.
    std::error_code sizeUnknown;
    const auto size = std::filesystem::file_size(path, sizeUnknown);
    text.resize(sizeUnknown ? 0 : static_cast<std::size_t>(size));
    // With size 0 this reads nothing and leaves filled equal to text.size(), which starts the loop
    // below. A file shorter than expected leaves filled smaller, so the loop is passed over and
    // the final resize drops the surplus.
    std::size_t filled = std::fread(text.data(), 1, text.size(), file);
    // A file that grew, or one of no known size (a pipe), is read on to its end.
    for (char chunk[1 << 16]; filled == text.size() && !std::ferror(file);) {
        const std::size_t got = std::fread(chunk, 1, sizeof chunk, file);
        if (got == 0) {
            break;
        }
        text.append(chunk, got);
        // Grows in step with text, which keeps the loop running until a read returns nothing or
        // fails.
        filled += got;
    }
    const bool failed = std::ferror(file) != 0;
    // Saved before fclose, which may change errno.
    const int error = errno;
    std::fclose(file);
    if (failed) {
        throw Error(path.string() + ": cannot read: " + std::strerror(error));
    }
    text.resize(filled);
    return Parse(text, path.string());
}

LevelDataBase LevelFile::Parse(std::string_view text, std::string_view name) {
    if (auto levels = LevelFileScanner::Read(text)) {
        return std::move(*levels);
    }
    // Not in the plain shape, or at fault: the full reader says where and why.
    LevelReader reader{std::string(name)};
    if (!json::sax_parse(text.begin(), text.end(), &reader) && reader.syntaxPosition) {
        // The parser counts the byte it stopped on from 1.
        const std::size_t position = *reader.syntaxPosition;
        // Byte 1 for the parser is offset 0 for Position; the test keeps a position of 0 from
        // wrapping round to a huge offset.
        throw Error(std::string(name) + ": " + Position(text, position == 0 ? 0 : position - 1) +
                    ": " + reader.syntaxReason);
    }
    return reader.Finish();
}

std::string LevelFile::ToJson(const LevelDataBase& levels) {
    std::string out = "{\"levels\": [\n";
    for (std::size_t n = 0; n < levels.data.size(); ++n) {
        const WordLevel& level = levels.data[n];
        // The ordered kind keeps the keys as inserted, answers, extra, bonus, where plain json
        // would sort them by name.
        nlohmann::ordered_json entry = nlohmann::ordered_json::object();
        entry[kLists[0]] = level.stringData;
        entry[kLists[1]] = level.otherstringData;
        entry[kLists[2]] = level.stringBonus;
        // Writes the level on a single line; a word that is not valid UTF-8 makes dump throw.
        out += entry.dump();
        // JSON allows no comma after the last entry.
        out += n + 1 < levels.data.size() ? ",\n" : "\n";
    }
    out += "]}\n";
    return out;
}
