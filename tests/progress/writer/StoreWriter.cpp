// progress_store_writer STORE FIRST: records levels FIRST, FIRST+1, ... as the game does
// when they are won, printing each level number once its writes have returned, until it is
// killed. progress_store_writer STORE hold: opens the store, prints "ready" and waits.

#include "platform/SqliteKeyValueStore.h"
#include "progress/DatabaseManager.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

void Say(const std::string& line) {
    const std::string text = line + "\n";
    // Unbuffered: a line in the pipe means the writes before it have returned.
    if (::write(STDOUT_FILENO, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        std::_Exit(3);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: progress_store_writer STORE FIRST|hold\n");
        return 2;
    }
    auto opened = SqliteKeyValueStore::Open(argv[1]);
    if (!opened.store) {
        std::fprintf(stderr, "%s\n", opened.error.c_str());
        return 1;
    }
    const std::string mode = argv[2];
    if (mode == "hold") {
        Say("ready");
        for (;;) {
            ::pause();
        }
    }
    const LevelDataBase noLevels;
    DatabaseManager progress(*opened.store, noLevels);
    for (int level = std::atoi(argv[2]);; ++level) {
        progress.SetPassLevel(level);
        std::string word = "W";
        word += std::to_string(level);
        progress.SetStringBonusCollected({word, "X"}, level);
        progress.SetPlayerCoin(level);
        Say(std::to_string(level));
    }
}
