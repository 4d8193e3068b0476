/*
 * Plays a text script against the game, one command a line, by feeding it the input a player would
 * give. A command fills `next`, the input of the coming frame, and Step runs the game's frame with
 * the runner itself as the source of input; Poll then hands `next` over and clears what lasts one
 * frame. Pointer commands take world units and turn them into screen positions through the camera.
 * A command that cannot be carried out throws ScriptError, which Run passes on with the script's
 * name and line number.
 */
#include "app/ScriptRunner.h"

#include "app/ControlRegistry.h"
#include "app/Game.h"
#include "app/MapLayout.h"
#include "app/UiLayout.h"
#include "board/BoardController.h"
#include "board/CharObject.h"
#include "content/Letters.h"
#include "platform/HeadlessAdSdk.h"
#include "platform/HeadlessWebRequests.h"
#include "platform/Node.h"
#include "platform/ScrollView.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <istream>
#include <map>
#include <sstream>
#include <type_traits>
#include <vector>

namespace {
// Everything from the first '#' is dropped, even inside a word: "click a#b" gives "click" and "a".
// Without a '#', find returns npos and substr keeps the whole line. The stream splits at any white
// space, so the carriage return of a CRLF file vanishes too.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream stream(line.substr(0, line.find('#')));
    for (std::string word; stream >> word;) {
        words.push_back(word);
    }
    return words;
}

// The text must be a number to its last character. The floating-point forms also let "inf" and
// "nan" through, so callers that cannot use them have to check.
template <typename Number> Number ParseNumber(const std::string& command, const std::string& text) {
    Number value{};
#ifndef __cpp_lib_to_chars
    // The browser build's library reads only whole numbers with from_chars; strtod reads the
    // rest, held to what from_chars takes (no sign '+', spaces or hexadecimal).
    if constexpr (std::is_floating_point_v<Number>) {
        // Steps over one minus sign, so that "-0x10" is caught as hexadecimal just like "0x10".
        const std::size_t digits = text.starts_with('-') ? 1 : 0;
        const bool plain = !text.empty() && text[0] != '+' &&
                           std::isspace(static_cast<unsigned char>(text[0])) == 0 &&
                           text.compare(digits, 2, "0x") != 0 && text.compare(digits, 2, "0X") != 0;
        char* end = nullptr;
        // When `plain` is false strtod is not called and `end` stays null, so the test below looks
        // at `plain` first.
        const double read = plain ? std::strtod(text.c_str(), &end) : 0;
        if (!plain || end != text.c_str() + text.size()) {
            throw ScriptError("'" + command + "' needs a number, not '" + text + "'");
        }
        return static_cast<Number>(read);
    } else
#endif
    {
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size()) {
            throw ScriptError("'" + command + "' needs a number, not '" + text + "'");
        }
        return value;
    }
}

// A number the runner turns into frames or a pointer position: finite and at most `limit`
// from zero, since inf, nan or a huge value would overflow the conversion to whole frames
// or leave the pointer nowhere.
float ParseBounded(const std::string& command, const std::string& text, float limit,
                   const char* what) {
    const auto value = ParseNumber<float>(command, text);
    // The finite test is needed beside the limit: a comparison with nan is false, so nan would
    // pass as being within range.
    if (!std::isfinite(value) || std::abs(value) > limit) {
        // A stream writes a limit of 100 as "100", where std::to_string would give "100.000000".
        std::ostringstream rule;
        rule << "'" << command << "' needs " << what << " from -" << limit << " to " << limit
             << ", not '" << text << "'";
        throw ScriptError(rule.str());
    }
    return value;
}

// The centre of a control's hit area in world units.
Vec2 ControlCentre(const Node& node) {
    // The offset is in the node's own units, so it goes through the node's whole transform, scale
    // included. A node without a hit area is met at its origin.
    return node.WorldTransform().Apply(node.hitArea ? node.hitArea->offset : Vec2{});
}

// `ads KIND FILL`: how the headless SDK answers requests of that kind from now on.
void SetAdFill(Game& game, const std::string& kind, const std::string& fill) {
    using Kind = HeadlessAdSdk::Kind;
    using Fill = HeadlessAdSdk::Fill;
    HeadlessAdSdk* sdk = game.headlessAdSdk();
    if (sdk == nullptr) {
        throw ScriptError("'ads' needs the headless ad SDK");
    }
    // Both words are checked before SetFill is called, so a line with a wrong word leaves the
    // SDK's answers as they were.
    Kind k{};
    if (kind == "banner") {
        k = Kind::Banner;
    } else if (kind == "interstitial") {
        k = Kind::Interstitial;
    } else if (kind == "video") {
        k = Kind::Video;
    } else {
        throw ScriptError("'ads' takes banner, interstitial or video, not '" + kind + "'");
    }
    if (fill == "ok") {
        sdk->SetFill(k, Fill::Ok);
    } else if (fill == "fail") {
        sdk->SetFill(k, Fill::Fail);
    } else if (fill == "off") {
        sdk->SetFill(k, Fill::Off);
    } else {
        throw ScriptError("'ads " + kind + "' takes ok, fail or off, not '" + fill + "'");
    }
}

// The line after its first `count` words and the blanks that follow them, as written: a body
// may hold spaces and '#'. A carriage return left by a CRLF file is not part of it.
std::string RestOfLine(const std::string& line, int count) {
    // For "web ok  a #b" and a count of 2, `at` goes to 3 after "web", to 6 after "ok" and to 8
    // past the two blanks, which leaves "a #b". Blanks at the end of the line are kept.
    constexpr const char* kBlanks = " \t\r\n\v\f";
    std::size_t at = 0;
    for (int k = 0; k < count; ++k) {
        at = line.find_first_not_of(kBlanks, at);
        // A line with fewer words than `count` ends with `at` at the line's size, and the rest is
        // empty.
        at = at == std::string::npos ? line.size() : line.find_first_of(kBlanks, at);
        at = at == std::string::npos ? line.size() : at;
    }
    // npos is the largest size_t, so min turns "nothing but blanks left" into the line's size;
    // substr would throw on npos itself.
    at = std::min(line.find_first_not_of(kBlanks, at), line.size());
    std::string rest = line.substr(at);
    if (!rest.empty() && rest.back() == '\r') {
        rest.pop_back();
    }
    return rest;
}

// `web ok TEXT`, `web fail TEXT`, `web off`: what the headless web backend answers from now on.
void SetWebAnswer(Game& game, const std::vector<std::string>& words, const std::string& line) {
    using Answer = HeadlessWebRequests::Answer;
    HeadlessWebRequests* web = game.headlessWebRequests();
    if (web == nullptr) {
        throw ScriptError("'web' needs the headless web backend");
    }
    // The two sides of the conditional differ in kind, so it makes a new string, which the
    // reference keeps alive. A bare "web" gives an empty kind and gets the usage message below.
    const std::string& kind = words.size() > 1 ? words[1] : std::string();
    if (kind == "off") {
        // The words were cut at '#', so a comment after "web off" is allowed. After ok and fail it
        // would become part of the text.
        if (words.size() != 2) {
            throw ScriptError("'web off' takes no more arguments");
        }
        web->SetAnswer(std::nullopt);
        return;
    }
    if (kind != "ok" && kind != "fail") {
        throw ScriptError("'web' takes ok TEXT, fail TEXT or off, not '" + kind + "'");
    }
    std::string text = RestOfLine(line, 2);
    if (text.empty()) {
        throw ScriptError("'web " + kind + "' needs a text: the rest of the line");
    }
    // The first member carries the failure's text and is empty for a success; the second carries
    // the body. Only the chosen side is evaluated, so `text` is moved once.
    web->SetAnswer(kind == "ok" ? Answer{std::nullopt, std::move(text)}
                                : Answer{std::move(text), {}});
}

// The capital of a small letter of the Latin, Greek and Cyrillic alphabets' main blocks, so a
// script may spell in either case; any other letter is its own.
char16_t Capital(char16_t c) {
    // These blocks keep small letters 0x20 above their capitals. U+00F7 is the division sign,
    // which would turn into the multiplication sign.
    const bool latin =
        (c >= u'a' && c <= u'z') || (c >= u'\u00E0' && c <= u'\u00FE' && c != u'\u00F7');
    // Final sigma is left out since 0x20 below it there is no letter; it gets its own case further
    // down.
    const bool greek = c >= u'\u03B1' && c <= u'\u03C9' && c != u'\u03C2';
    const bool cyrillic = c >= u'\u0430' && c <= u'\u044F';
    if (latin || greek || cyrillic) {
        return static_cast<char16_t>(c - 0x20);
    }
    if (c == u'\u03C2') {
        return u'\u03A3'; // final sigma
    }
    // This row lies 0x50 above its capitals: U+0451 becomes U+0401.
    if (c >= u'\u0450' && c <= u'\u045F') {
        return static_cast<char16_t>(c - 0x50);
    }
    return c;
}

bool SameLetter(char16_t a, char16_t b) {
    // Both sides are folded, so the case of the wheel's letters does not matter either, and both
    // small sigmas match. An accented letter still differs from the plain one.
    return Capital(a) == Capital(b);
}

// words[0] is the command itself, hence the one added to `count`; the list must not be empty.
void ExpectArguments(const std::vector<std::string>& words, std::size_t count) {
    if (words.size() != count + 1) {
        throw ScriptError("'" + words[0] + "' takes " + std::to_string(count) +
                          (count == 1 ? " argument" : " arguments"));
    }
}
} // namespace

ScriptRunner::ScriptRunner(Game& game, std::ostream& out) : game(game), out(out) {}

void ScriptRunner::Run(std::istream& script, const std::string& name) {
    std::string line;
    // Blank and comment lines are counted too, so the number in a message is the one an editor
    // shows.
    for (int number = 1; std::getline(script, line); ++number) {
        try {
            // Spell calls RunLine directly and not Run, so an error inside it gets the name and
            // line number once.
            RunLine(line);
        } catch (const ScriptError& error) {
            throw ScriptError(name + ":" + std::to_string(number) + ": " + error.what());
        }
    }
}

void ScriptRunner::RunLine(const std::string& line) {
    const std::vector<std::string> words = Words(line);
    // A blank or comment line runs no frame, so it does not shift the timing of the script.
    if (words.empty()) {
        return;
    }
    const std::string& command = words[0];
    if (command == "frames") {
        ExpectArguments(words, 1);
        const int frames = ParseNumber<int>(command, words[1]);
        if (frames < 0) {
            throw ScriptError("'frames' needs a count of 0 or more");
        }
        if (frames > kMaxFrames) {
            throw ScriptError("'frames' takes at most " + std::to_string(kMaxFrames) +
                              " (a day of game time), not '" + words[1] + "'");
        }
        Step(frames);
    } else if (command == "wait") {
        ExpectArguments(words, 1);
        // The conversion to frames below takes a millionth of a frame off before rounding up, so
        // that a wait of a whole number of frames does not gain one through rounding error.
        const double seconds = ParseNumber<double>(command, words[1]);
        // nan would slip through both comparisons and reach the conversion to int; infinity is
        // stopped by the upper limit.
        if (std::isnan(seconds) || seconds < 0) {
            throw ScriptError("'wait' needs 0 seconds or more");
        }
        if (seconds > kMaxFrames * double{kFrameSeconds}) {
            throw ScriptError("'wait' takes at most 86400 seconds (a day of game time), not '" +
                              words[1] + "'");
        }
        // Enough frames that at least `seconds` have passed.
        Step(static_cast<int>(std::ceil(seconds / kFrameSeconds - 1e-6)));
    } else if (command == "down" || command == "move") {
        ExpectArguments(words, 2);
        next.pointerScreen = ToScreen(ParseBounded(command, words[1], kMaxWorld, "coordinates"),
                                      ParseBounded(command, words[2], kMaxWorld, "coordinates"));
        // `move` also counts as held, so it drags. The pointer then stays held until `up`: a
        // "frames" or "wait" in between makes a long press.
        next.pointerWentDown = command == "down";
        next.pointerHeld = true;
        Step();
    } else if (command == "up") {
        ExpectArguments(words, 0);
        // `up` sets no position, so the release happens where the last command left the pointer.
        next.pointerHeld = false;
        next.pointerWentUp = true;
        Step();
    } else if (command == "key") {
        ExpectArguments(words, 1);
        // PressKey only queues the key in `next`; the frame after it delivers it.
        PressKey(words[1]);
        Step();
    } else if (command == "wheel") {
        ExpectArguments(words, 1);
        // On the map one notch is a chapter row, and a positive count goes towards the first
        // chapter.
        next.wheelNotches = ParseNumber<float>(command, words[1]);
        Step();
    } else if (command == "focus") {
        ExpectArguments(words, 1);
        if (words[1] == "lost") {
            next.focusLost = true;
        } else if (words[1] == "gained") {
            next.focusGained = true;
        } else {
            throw ScriptError("'focus' takes lost or gained, not '" + words[1] + "'");
        }
        Step();
    } else if (command == "click") {
        ExpectArguments(words, 1);
        // Looked up at each click, since names such as chapter/3 exist only while their row is
        // shown. The message lists the names of this moment for the same reason.
        const auto entry = game.controls().Find(words[1]);
        if (!entry) {
            std::string known;
            for (const std::string& name : game.controls().Names()) {
                known += (known.empty() ? "" : ", ") + name;
            }
            throw ScriptError("unknown control '" + words[1] + "' (controls now: " + known + ")");
        }
        // A control that is not shown is reached through its opener, clicked first. The control's
        // own centre is worked out after that click's two frames, so it is taken from where the
        // node stands by then.
        if (entry->opener != nullptr && !entry->node->ActiveInHierarchy()) {
            ClickAt(ControlCentre(*entry->opener));
        }
        ClickAt(ControlCentre(*entry->node));
    } else if (command == "orientation") {
        ExpectArguments(words, 1);
        const int code = ParseNumber<int>(command, words[1]);
        if (code < 1 || code > 4) {
            throw ScriptError("'orientation' takes 1, 2, 3 or 4, not '" + words[1] + "'");
        }
        game.ui().TurnDevice(code);
        Step();
    } else if (command == "ads") {
        ExpectArguments(words, 2);
        // Like `web`, this runs no frame: it changes the answers to requests made from here on.
        SetAdFill(game, words[1], words[2]);
    } else if (command == "web") {
        // The line goes along as written because `words` has lost its spacing and everything from
        // a '#'. SetWebAnswer counts its own arguments.
        SetWebAnswer(game, words, line);
    } else if (command == "scroll") {
        ExpectArguments(words, 1);
        Scroll(ParseBounded(command, words[1], kMaxWorld, "a distance"));
    } else if (command == "spell") {
        ExpectArguments(words, 1);
        Spell(words[1]);
    } else if (command == "dump") {
        ExpectArguments(words, 0);
        Dump();
    } else {
        throw ScriptError("unknown command '" + command + "'");
    }
}

void ScriptRunner::PressKey(const std::string& key) {
    // Names are matched exactly, so "Back" is unknown. "back" and "escape" are the same key to the
    // game.
    static const std::map<std::string, KeyCode> kNamed{
        {"back", KeyCode::Back},
        {"escape", KeyCode::Back},
        {"backspace", KeyCode::Backspace},
        {"enter", KeyCode::Enter},
        {"space", KeyCode::Space},
        {"tab", KeyCode::Tab},
        {"f1", KeyCode::F1},
        {"up", KeyCode::Up},
        {"down", KeyCode::Down},
        {"left", KeyCode::Left},
        {"right", KeyCode::Right},
        {"pageup", KeyCode::PageUp},
        {"pagedown", KeyCode::PageDown},
        {"home", KeyCode::Home},
        {"end", KeyCode::End},
    };
    if (const auto named = kNamed.find(key); named != kNamed.end()) {
        next.keysDown.push_back(named->second);
    } else if (key.size() == 1 && std::isalpha(static_cast<unsigned char>(key[0])) != 0) {
        // The letter key, in either case, as the window reports it; with --debug-keys the
        // game takes a, b and p as its test keys instead.
        next.lettersDown.push_back(
            static_cast<char>(std::tolower(static_cast<unsigned char>(key[0]))));
    } else {
        throw ScriptError("unknown key '" + key +
                          "' (a letter a-z, back, escape, backspace, enter, space, tab, f1, up, "
                          "down, left, right, pageup, pagedown, home or end)");
    }
}

// Chooses a tile for each letter before the pointer goes down, so a word the wheel cannot spell
// fails without leaving a drag half done.
void ScriptRunner::Spell(const std::string& word) {
    const BoardController& board = game.board();
    if (!board.selectArea->ActiveInHierarchy()) {
        throw ScriptError("cannot spell '" + word + "': the board is not on screen");
    }
    std::vector<const CharObject*> path;
    for (char16_t letter : ToLetters(word)) {
        const CharObject* free = nullptr;
        for (const CharObject* tile : board.selectableChars) {
            // A tile serves once: a word with two Ls needs two L tiles. Among equal letters the
            // first free one in the wheel's list is taken.
            if (SameLetter(tile->data, letter) &&
                std::find(path.begin(), path.end(), tile) == path.end()) {
                free = tile;
                break;
            }
        }
        if (free == nullptr) {
            throw ScriptError("cannot spell '" + word + "' with the wheel");
        }
        path.push_back(free);
    }
    if (path.empty()) {
        throw ScriptError("'spell' needs a word");
    }
    constexpr int kFramesPerLetter = 3;
    const Vec2 first = path.front()->node->WorldPosition();
    // Passing through the command's text rounds the position to six decimals and applies the same
    // bounds as a scripted `down`.
    RunLine("down " + std::to_string(first.x) + " " + std::to_string(first.y));
    // The first tile is visited again after the press, so a three-letter word takes one frame to
    // press, nine to drag and one to release.
    for (const CharObject* tile : path) {
        const Vec2 at = tile->node->WorldPosition();
        for (int i = 0; i < kFramesPerLetter; ++i) {
            next.pointerScreen = ToScreen(at.x, at.y);
            next.pointerHeld = true;
            Step();
        }
    }
    RunLine("up");
    // The next command therefore starts 0.2 seconds of game time after the release. A script that
    // must look at the frames right after it has to use down, move and up.
    RunLine("wait 0.2");
}

void ScriptRunner::Scroll(float dy) {
    const MapLayout& map = game.map();
    if (!map.viewport->ActiveInHierarchy()) {
        throw ScriptError("cannot scroll: the level map is not on screen");
    }
    // A finger's steady drag from the middle of the list; held until the list stops, so the
    // release does not fling it on. A drag shorter than the scroll view's threshold is a tap.
    constexpr float kStep = 0.25f;
    const Vec2 from = map.viewport->WorldPosition();
    // A distance of 1.1 gives 4.4, so five steps of 0.22 each. At least one step is made, which
    // also keeps a distance of 0 from dividing by zero.
    const int steps = std::max(1, static_cast<int>(std::ceil(std::abs(dy) / kStep)));
    next.pointerScreen = ToScreen(from.x, from.y);
    next.pointerWentDown = true;
    next.pointerHeld = true;
    Step();
    for (int k = 1; k <= steps; ++k) {
        // Each position is worked out from the start rather than added to the last, so rounding
        // errors do not pile up. A positive `dy` moves the finger up.
        const float y = from.y + dy * static_cast<float>(k) / static_cast<float>(steps);
        next.pointerScreen = ToScreen(from.x, y);
        next.pointerHeld = true;
        Step();
    }
    // The finger rests in place while the list slows down. The 120 frames bound the wait if the
    // speed does not fall below 0.01.
    for (int k = 0; k < 120 && std::abs(map.scroll->Velocity()) >= 0.01f; ++k) {
        next.pointerHeld = true;
        Step();
    }
    next.pointerHeld = false;
    next.pointerWentUp = true;
    Step();
}

// Fields are copied one by one, so a new kind of input that a command puts into `next` must be
// added here to reach the game. Clearing `next` has to come after the copy, or presses and keys
// would be lost before a frame saw them.
void ScriptRunner::Poll(InputState& state) {
    state.pointerWentDown = next.pointerWentDown;
    state.pointerHeld = next.pointerHeld;
    state.pointerWentUp = next.pointerWentUp;
    state.pointerScreen = next.pointerScreen;
    state.keysDown = next.keysDown;
    state.lettersDown = next.lettersDown;
    state.focusGained = next.focusGained;
    state.focusLost = next.focusLost;
    state.wheelNotches = next.wheelNotches;
    // One-frame flags last for one frame only; a held pointer stays held.
    next.BeginFrame();
}

void ScriptRunner::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        // The count runs over the whole script, not one command. With a limit of 10, ten frames
        // run and the eleventh throws before it starts.
        if (framesRun == frameLimit) {
            throw ScriptError("the run passed its limit of " + std::to_string(frameLimit) +
                              " frames");
        }
        ++framesRun;
        // Each frame lasts the same game time, so the script's timing depends on frames counted
        // and not on the machine's speed.
        game.Frame(kFrameSeconds, *this);
    }
}

// The press and the release take a frame each, so the game sees the pointer go down and come up in
// turn, at the same place.
void ScriptRunner::ClickAt(Vec2 world) {
    next.pointerScreen = ToScreen(world.x, world.y);
    next.pointerWentDown = true;
    next.pointerHeld = true;
    Step();
    next.pointerHeld = false;
    next.pointerWentUp = true;
    Step();
}

Vec2 ScriptRunner::ToScreen(float worldX, float worldY) const {
    // The camera is asked at each call, so the same world point stays right for a script after the
    // screen's size or orientation changes.
    return game.runtime().camera.WorldToScreen({worldX, worldY});
}
