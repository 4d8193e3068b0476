#pragma once

#include "platform/ITextMeasure.h"
#include "platform/InputState.h"

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>

class Game;

// A script the runner cannot go on with: unknown command, bad argument, unknown control.
// The message names the script line; the runner's exit status is 2.
struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Plays a game without a window: one command a line, a fixed 60 frames per second, JSON
// dumps of the game state on the output.
class ScriptRunner : private IInputSource {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;
    // The longest `frames` or `wait`: a day of game time.
    static constexpr int kMaxFrames = 24 * 60 * 60 * 60;
    // How far from the world's centre a pointer or a scroll may go, in world units: about a
    // hundred screens, far past anything on one, yet a scroll of it stays a few thousand frames.
    static constexpr float kMaxWorld = 1000;

    ScriptRunner(Game& game, std::ostream& out);

    // Runs every line of `script`; `name` labels error messages.
    void Run(std::istream& script, const std::string& name);
    void RunLine(const std::string& line);
    void Dump();
    // From now on, a run that would pass `frames` frames in all stops with a ScriptError, so a
    // fuzzed script has a bounded cost.
    void LimitFrames(std::uint64_t frames) { frameLimit = frames; }

private:
    void Poll(InputState& state) override;
    void Step(int frames = 1);
    // `key NAME`: the key goes down in the next frame.
    void PressKey(const std::string& key);
    // Drags across one wheel tile per letter, never reusing a tile, then releases.
    void Spell(const std::string& word);
    // Drags the level map's list by `dy` world units, steadily, and lets go once it is still.
    void Scroll(float dy);
    Vec2 ToScreen(float worldX, float worldY) const;
    // A press frame and a release frame on `world`, through the real input path.
    void ClickAt(Vec2 world);

    // The texts on screen cut by their box or the window, and those with a letter no font
    // draws, measured with the window's fonts.
    void DumpTexts(nlohmann::json& dump);

    Game& game;
    std::ostream& out;
    std::unique_ptr<ITextMeasure> measure; // made at the first dump
    InputState next;                       // what the next frame's poll reports
    std::size_t reportedRequests = 0;      // web requests already in a dump
    std::uint64_t framesRun = 0;
    std::uint64_t frameLimit = UINT64_MAX;
};
