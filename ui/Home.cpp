#include "ui/Home.h"

#include "platform/InputState.h"

Home::Home(const InputState& input) : input(input) {}

void Home::Update() {
    if (input.KeyWentDown(KeyCode::Back) && backPress) {
        backPress();
    }
}
