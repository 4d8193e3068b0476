/*
 * Simulates bursts of short-lived particles in world space. An emitter enrols itself in its
 * ParticleSystem when built and leaves it when destroyed, so the system must outlive it. Emit adds
 * particles to the pool, and the system's Update then moves and ages them and drops those whose
 * lifetime is over.
 */
#include "platform/ParticleEmitter.h"

#include "platform/Node.h"
#include "platform/Random.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
// A uniform float in [0, 1) from the shared integer generator.
float Unit(Random& random) {
    // A float holds every integer up to 2^24 exactly, so the largest result stays below 1 instead
    // of rounding up to it.
    return static_cast<float>(random.Range(0, 1 << 24)) / static_cast<float>(1 << 24);
}
} // namespace

ParticleEmitter::ParticleEmitter(Node& node, ParticleSystem& system, Random& random,
                                 std::size_t capacity)
    : node(node), system(system), random(random), capacity(capacity) {
    live.reserve(capacity);
    system.emitters.push_back(this);
}

ParticleEmitter::~ParticleEmitter() {
    std::erase(system.emitters, this);
}

void ParticleEmitter::Emit(int count) {
    const Vec2 origin = node.WorldPosition();
    for (int i = 0; i < count; ++i) {
        if (live.size() == capacity) {
            // Particles stay in order of emission, so the first is the oldest.
            live.erase(live.begin());
        }
        const float angle = Unit(random) * 2 * std::numbers::pi_v<float>;
        // The root spreads points evenly over the area: a draw of 0.25 lands at half the radius,
        // which encloses a quarter of the circle.
        const float distance = shapeRadius * std::sqrt(Unit(random));
        const Vec2 direction{std::cos(angle), std::sin(angle)};
        Particle p;
        p.position = origin + direction * distance;
        p.velocity = direction * (startSpeed * (0.5f + Unit(random)));
        p.size = startSizeMin + (startSizeMax - startSizeMin) * Unit(random);
        // Between 0.75 and 1.25 times the set lifetime, so a burst does not vanish all at once.
        p.lifetime = lifetime * (0.75f + 0.5f * Unit(random));
        p.rotation = Unit(random) * 360;
        p.spin = (Unit(random) - 0.5f) * 360;
        live.push_back(p);
    }
}

void ParticleEmitter::Update(float seconds) {
    for (Particle& p : live) {
        p.age += seconds;
        p.velocity.y += gravity * seconds;
        p.position = p.position + p.velocity * seconds;
        p.rotation += p.spin * seconds;
    }
    std::erase_if(live, [](const Particle& p) { return p.age >= p.lifetime; });
}

float ParticleEmitter::Alpha(const Particle& particle) const {
    if (!fade || particle.lifetime <= 0) {
        return 1;
    }
    return std::clamp(1 - particle.age / particle.lifetime, 0.0f, 1.0f);
}

void ParticleSystem::Update(float seconds) {
    for (ParticleEmitter* emitter : emitters) {
        emitter->Update(seconds);
    }
}
