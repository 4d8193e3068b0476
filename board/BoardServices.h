#pragma once

class DatabaseManager;
class GoogleAdsManager;
class InputModule;
class SoundManger;
class UI;
struct Runtime;

// The subsystems the board uses, handed over by whoever builds it; every one must outlive
// the board.
struct BoardServices {
    Runtime& runtime;
    DatabaseManager& progress;
    SoundManger& sounds;
    UI& ui;
    GoogleAdsManager& ads;
    InputModule& input;
};
