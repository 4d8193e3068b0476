// The bonus-word jar beside the wheel: how many of the level's bonus words are found, out of
// how many it has, and a fill that rises when one lands.
#include "board/BoardController.h"
#include "platform/Runtime.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {
constexpr float kFillSeconds = 0.5f;
} // namespace

int BoardController::JarTotal() const {
    return static_cast<int>(wordLevel.stringBonus.size());
}

int BoardController::JarFound() const {
    const auto& bonus = wordLevel.stringBonus;
    return static_cast<int>(std::count_if(
        stringbonusColected.begin(), stringbonusColected.end(), [&bonus](const std::string& word) {
            return std::find(bonus.begin(), bonus.end(), word) != bonus.end();
        }));
}

void BoardController::ShowJar(bool animated) {
    if (jar == nullptr) {
        return;
    }
    const int total = JarTotal();
    const int found = JarFound();
    if (jarCount != nullptr) {
        // A long count (a level of a hundred bonus words) takes a smaller size to stay in
        // the glass.
        std::string count = std::to_string(found) + "/" + std::to_string(total);
        jarCount->text->fontSize = count.size() <= 3   ? 0.22f
                                   : count.size() == 4 ? 0.19f
                                   : count.size() == 5 ? 0.16f
                                                       : 0.135f;
        jarCount->text->text = std::move(count);
    }
    const float to = total > 0 ? static_cast<float>(found) / static_cast<float>(total) : 0.0f;
    rt.tweener.KillTarget(&jarLevel);
    rt.tweener.KillTarget(jar);
    if (!animated) {
        SetJarLevel(to);
        jar->scale = {1, 1, 1};
        return;
    }
    // The fill springs up to its new level while the jar gives a little hop.
    rt.tweener.Value(jarLevel, to, kFillSeconds, [this](float level) { SetJarLevel(level); })
        .SetEase(Ease::OutBack)
        .SetTarget(&jarLevel);
    jar->scale = {1, 1, 1};
    rt.tweener.Scale(jar, {1.15f, 1.15f, 1}, kFillSeconds / 2, Ease::OutQuad)
        .SetLoops(2, LoopType::Yoyo);
}

void BoardController::SetJarLevel(float level) {
    jarLevel = level;
    if (jarFill == nullptr) {
        return;
    }
    // The liquid stands on the jar's floor; an overshoot of the spring may not spill.
    const float height = jarFillHeight * std::clamp(level, 0.0f, 1.05f);
    jarFill->active = height > 0.01f;
    jarFill->sprite->size.y = std::max(height, 0.01f);
    jarFill->position.y = jarFillFloor + height / 2;
}
