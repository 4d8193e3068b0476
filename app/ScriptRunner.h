#pragma once

#include "platform/InputState.h"

#include <cstddef>
#include <iosfwd>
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

    ScriptRunner(Game& game, std::ostream& out);

    // Runs every line of `script`; `name` labels error messages.
    void Run(std::istream& script, const std::string& name);
    void RunLine(const std::string& line);
    void Dump();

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

    Game& game;
    std::ostream& out;
    InputState next;                  // what the next frame's poll reports
    std::size_t reportedRequests = 0; // web requests already in a dump
};
