// Letter selection while the pointer is held (tiles here, their letters in the rules), the
// preview of the forming word and the link line between the chosen tiles.
#include "board/BoardController.h"
#include "board/CharObject.h"
#include "board/PoolObjects.h"
#include "platform/HitTest.h"
#include "platform/Runtime.h"
#include "settings/SoundManger.h"

#include <algorithm>
#include <cmath>

void BoardController::OnMouseDown(Vec3) {
    // A press starts a word of its own: a typed one in progress is dropped.
    ClearTyped();
}

void BoardController::OnMouse(Vec3 mouseposition, Vec2, float) {
    WordColection(mouseposition);
}

// Sets coll along with the returned node. When nothing is hit both are null, so callers test the
// node before they read coll. A node that is hit must have a hit area, because it is dereferenced
// here.
Node* BoardController::ObjectColectDetection(Vec3 mouseposition) {
    Node* hit = HitTest::Top(rt.root, {mouseposition.x, mouseposition.y});
    coll = hit != nullptr ? &*hit->hitArea : nullptr;
    return hit;
}

// Runs for each pointer position during a drag. A tile not yet chosen is added; the last but one
// takes back the last. With A, B, C chosen, moving back to B drops C, while resting on C or
// crossing A changes nothing.
void BoardController::WordColection(Vec3 mouseposition) {
    collObject = ObjectColectDetection(mouseposition);
    if (collObject != nullptr && coll->tag == chartag) {
        tmpcharObject = CharObject::Of(collObject);
        CharObject* t = tmpcharObject;
        auto& chosen = ColetectedCharObjects;
        if (t != nullptr && std::find(chosen.begin(), chosen.end(), t) == chosen.end()) {
            chosen.push_back(t);
            // The rules keep their own copy of the letters, so each push here is paired with
            // Select and each pop with TakeBack. Missing one would make the tiles and the rules
            // disagree about the word.
            wordBoard.Select(t->data);
            UpdateCharColected();
            onLetterSound.Raise(chosen.size() - 1);
            sounds.Play(SoundEffect::LetterAdd);
        } else if (t != nullptr && chosen.size() >= 2 && chosen[chosen.size() - 2] == t) {
            chosen.pop_back();
            wordBoard.TakeBack();
            UpdateCharColected();
            // The sound gets the place of the removed letter plus one: going from three letters to
            // two raises 3, whereas adding the third raised 2.
            onLetterSound.Raise(chosen.size() + 1);
            sounds.Play(SoundEffect::LetterTakeBack);
        }
    }
    lastCollObject = collObject;
}

// Rebuilds the whole preview after each change, since every letter's place depends on how many
// there are. The selection must be up to date before the call.
void BoardController::UpdateCharColected() {
    // A word judged a moment ago gives way to the one now being formed.
    ReturnJudgedPreview();
    // Image 4 stands for a word still being formed; a release replaces it with the image of its
    // verdict.
    showCharparent->sprite->image = showCharparentSprites[4];
    GCShowCharObject();
    for (std::size_t idx = 0; idx < ColetectedCharObjects.size(); ++idx) {
        CreateShowChars(static_cast<int>(idx), ColetectedCharObjects[idx]->data);
    }
    const auto k = static_cast<float>(ColetectedCharObjects.size());
    // The panel widens with the word: three letters give 2.7 times showcharScale plus a fixed 0.33
    // for the margins.
    showCharparent->sprite->size.x = showcharScale * k * 0.9f + 0.33f;
    showCharparent->active = !ColetectedCharObjects.empty();
    MarkWheelSelection();
    UpdateLinkLine();
}

// Places letter idx so that the row is centred on the panel. With three letters the offsets are
// -1, 0 and 1, each times 0.91 of showcharScale.
void BoardController::CreateShowChars(int idx, char16_t mchar) {
    const auto k = static_cast<float>(ColetectedCharObjects.size());
    CharObject* tile = pool.GetCharObject(mchar);
    tile->node->SetParent(showCharparent);
    tile->node->scale = {showcharScale, showcharScale, showcharScale};
    tile->SetSelectable(true);
    // Comes after SetSelectable, so the preview tile ends with its collider off and does not
    // compete with the wheel for the pointer.
    tile->boxCollider().enabled = false;
    tile->render->sprite->image = tileLooks.preview;
    tile->textMesh->text->color = tileLooks.previewInk;
    tile->node->position = {showcharScale * (static_cast<float>(idx) + (k - 1) * -0.5f) * 0.91f,
                            0.033f, 0};
    ShowCharObjects.push_back(tile);
}

void BoardController::GCShowCharObject() {
    for (CharObject* tile : ShowCharObjects) {
        pool.gcCharObject(tile);
    }
    ShowCharObjects.clear();
}

// Called both by the next selection change and by the release's timer. Whichever comes first
// empties the list, so the other finds nothing and no tile goes back to the pool twice.
void BoardController::ReturnJudgedPreview() {
    for (CharObject* tile : judgedPreview) {
        pool.gcCharObject(tile);
    }
    judgedPreview.clear();
}

void BoardController::MarkWheelSelection() {
    for (CharObject* tile : selectableChars) {
        const bool chosen = std::find(ColetectedCharObjects.begin(), ColetectedCharObjects.end(),
                                      tile) != ColetectedCharObjects.end();
        tile->render->sprite->image = chosen ? tileLooks.wheelSelected : tileLooks.wheel;
        tile->textMesh->text->color = chosen ? tileLooks.selectedInk : tileLooks.wheelInk;
    }
}

// A word of k letters needs k - 1 segments, and segment i - 1 joins tiles i - 1 and i. Segments
// are made on demand and kept for later words. Tiles and segments share selectArea as parent, so
// their local positions can be used together.
void BoardController::UpdateLinkLine() {
    DisableLine();
    const std::size_t k = ColetectedCharObjects.size();
    if (k < 2) {
        return;
    }
    for (std::size_t i = 1; i < k; ++i) {
        const Vec3 a = ColetectedCharObjects[i - 1]->node->position;
        const Vec3 b = ColetectedCharObjects[i]->node->position;
        if (Lines.size() < i) {
            line = selectArea->AddChild(LineTemplate());
            // Drawn first, so the tiles stand on the line.
            line->SetSiblingIndex(0);
            Lines.push_back(line);
        }
        Node* segment = Lines[i - 1];
        segment->position = {(a.x + b.x) / 2, (a.y + b.y) / 2, b.z - 0.5f};
        // The angle in degrees. It points from the later tile to the earlier one, which for a
        // straight segment looks the same as the reverse.
        segment->rotation = std::atan2(a.y - b.y, a.x - b.x) * 180 / 3.1415927f;
        segment->active = true;
        const float d = std::hypot(a.x - b.x, a.y - b.y);
        // Stretched in x only: a gap of twice lineStandaScale gives a scale of 2, and the
        // thickness stays as it is.
        segment->scale = {d / lineStandaScale, 1, 1};
    }
}

// Hides the segments but keeps their nodes. UpdateLinkLine starts with this, so a shortened word
// leaves no surplus segment showing.
void BoardController::DisableLine() {
    for (Node* segment : Lines) {
        segment->active = false;
    }
}
