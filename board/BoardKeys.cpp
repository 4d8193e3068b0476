// Keyboard play: a typed letter takes the first free wheel tile that shows it, Backspace
// takes the last one back, Enter judges and Escape drops the word. The preview, link line and
// sounds are the pointer's own; a word is either typed or dragged, never both.
#include "board/BoardController.h"
#include "board/CharObject.h"
#include "board/InputModule.h"
#include "platform/Runtime.h"
#include "settings/SoundManger.h"
#include "ui/UI.h"

#include <algorithm>

bool BoardController::TakesKeys() const {
    // Not while a finger is down: the press may be a drag that would mix into the word.
    return input.inputreceived == this && !isWin && selectArea->ActiveInHierarchy() &&
           ui.PopupsStack.empty() && !ui.ismoving && !rt.input.pointerHeld;
}

bool BoardController::TypeLetter(char16_t letter) {
    if (!TakesKeys() || (!typedWord && !ColetectedCharObjects.empty())) {
        return false;
    }
    const auto chosen = [this](const CharObject* tile) {
        return std::find(ColetectedCharObjects.begin(), ColetectedCharObjects.end(), tile) !=
               ColetectedCharObjects.end();
    };
    const auto free =
        std::find_if(selectableChars.begin(), selectableChars.end(), [&](const CharObject* tile) {
            return SameLetter(tile->data, letter) && !chosen(tile);
        });
    if (free == selectableChars.end()) {
        return false;
    }
    typedWord = true;
    ColetectedCharObjects.push_back(*free);
    wordBoard.Select((*free)->data);
    UpdateCharColected();
    onLetterSound.Raise(ColetectedCharObjects.size() - 1);
    sounds.Play(SoundEffect::LetterAdd);
    return true;
}

void BoardController::TypeBackspace() {
    if (!TakesKeys() || !typedWord || ColetectedCharObjects.empty()) {
        return;
    }
    ColetectedCharObjects.pop_back();
    wordBoard.TakeBack();
    UpdateCharColected();
    onLetterSound.Raise(ColetectedCharObjects.size() + 1);
    sounds.Play(SoundEffect::LetterTakeBack);
    typedWord = !ColetectedCharObjects.empty();
}

void BoardController::TypeEnter() {
    if (!TakesKeys() || !typedWord) {
        return;
    }
    typedWord = false;
    OnMouseUp({}, MouseState::CLICK);
}

bool BoardController::ClearTyped() {
    if (!typedWord) {
        return false;
    }
    typedWord = false;
    const bool hadLetters = !ColetectedCharObjects.empty();
    while (!ColetectedCharObjects.empty()) {
        ColetectedCharObjects.pop_back();
        wordBoard.TakeBack();
    }
    UpdateCharColected();
    if (hadLetters) {
        sounds.Play(SoundEffect::LetterTakeBack);
    }
    return true;
}

bool BoardController::SameLetter(char16_t tile, char16_t typed) {
    // Tiles hold capitals; the keyboard reports small letters of a to z.
    const auto capital = [](char16_t c) {
        return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
    };
    return capital(tile) == capital(typed);
}
