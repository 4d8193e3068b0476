#pragma once

// The game reads no typed text, so the input method SDL opens with its video needs no
// compose table, and parsing the system's (thousands of lines) is a tenth of the way to
// the first frame. An empty one is named while the window opens, unless the player names
// their own. Other threads must not read the environment while it changes: this is set
// before any starts and undone once they are joined, before the sound thread starts or a
// browser inherits it.
class NoComposeTable {
public:
    NoComposeTable();
    ~NoComposeTable() { Undo(); }
    NoComposeTable(const NoComposeTable&) = delete;
    NoComposeTable& operator=(const NoComposeTable&) = delete;

    void Undo();

private:
    bool named;
};
