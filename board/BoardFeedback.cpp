// The tip banner and the sparkle.
#include "board/BoardController.h"
#include "platform/Log.h"
#include "platform/ParticleEmitter.h"
#include "platform/Runtime.h"

void BoardController::TipsShow(const std::string& d) {
    Log::Write(d);
    texttips->text->text = d;
    rt.tweener.ColorTo(tips, Color::White(), 0.3f);
    rt.tweener.ColorTo(texttips, Color::White(), 0.2f);
    // Every tip schedules its own hide; a later tip does not extend an earlier one.
    rt.tweener.After(1.4f, [this] { TipsOff(); });
}

void BoardController::TipsOff() {
    rt.tweener.ColorTo(tips, {0, 0, 0, 0}, 0.3f);
    rt.tweener.ColorTo(texttips, {0, 0, 0, 0}, 0.2f);
}

void BoardController::EnmitEffect(Vec3 position, float scale, int value) {
    if (whitestar == nullptr) {
        return;
    }
    whitestar->Owner().SetWorldPosition({position.x, position.y});
    whitestar->shapeRadius = scale * 0.54f / 0.85f;
    whitestar->startSizeMin = scale * 0.1f / 0.85f;
    whitestar->startSizeMax = scale * 0.36f / 0.85f;
    whitestar->Emit(value);
}
