/*
 * Names an empty compose table through XCOMPOSEFILE until Undo, leaving a value the player set
 * alone.
 */
#include "app/NoComposeTable.h"

#include <cstdlib>

NoComposeTable::NoComposeTable() : named(std::getenv("XCOMPOSEFILE") == nullptr) {
    if (named) {
        ::setenv("XCOMPOSEFILE", "/dev/null", 0);
    }
}

void NoComposeTable::Undo() {
    if (named) {
        ::unsetenv("XCOMPOSEFILE");
        named = false;
    }
}
