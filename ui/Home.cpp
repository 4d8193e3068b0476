/*
 * Calls backPress if one is set and answers true either way.
 */
#include "ui/Home.h"

bool Home::BackKey() {
    if (backPress) {
        backPress();
    }
    return true;
}
