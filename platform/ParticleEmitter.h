#pragma once

#include "platform/Color.h"
#include "platform/Vec.h"

#include <string>
#include <vector>

class Node;
class ParticleSystem;
class Random;

struct Particle {
    Vec2 position; // world units; particles stay where they were emitted when the node moves
    Vec2 velocity;
    float size = 0;
    float age = 0;
    float lifetime = 0;
    float rotation = 0;
    float spin = 0;
};

// A burst emitter living on a node: particles start at random points of a circle of
// `shapeRadius` around the node's world position, each with its own start size drawn from
// [startSizeMin, startSizeMax], drift outwards, and fade and shrink over their lifetime.
// The pool has a fixed capacity, so emitting never allocates.
class ParticleEmitter {
public:
    float shapeRadius = 0.5f;
    float startSizeMin = 0.05f;
    float startSizeMax = 0.2f;
    float lifetime = 0.6f;
    float startSpeed = 0.8f;
    float gravity = -0.6f; // world units per second squared, along y
    Color startColor = Color::White();
    bool fade = true;
    std::string image = "particle/star";

    ParticleEmitter(Node& node, ParticleSystem& system, Random& random, std::size_t capacity = 256);
    ~ParticleEmitter();
    ParticleEmitter(const ParticleEmitter&) = delete;
    ParticleEmitter& operator=(const ParticleEmitter&) = delete;

    // Starts `count` particles at once; the oldest give way when the pool is full.
    void Emit(int count);
    void Update(float seconds);
    void Clear() { live.clear(); }
    const std::vector<Particle>& Particles() const { return live; }
    // 1 at birth, 0 at the end of life: the alpha a renderer draws a particle with.
    float Alpha(const Particle& particle) const;
    Node& Owner() const { return node; }

private:
    Node& node;
    ParticleSystem& system;
    Random& random;
    std::size_t capacity;
    std::vector<Particle> live;
};

// Every live emitter of a game, advanced once per frame.
class ParticleSystem {
public:
    void Update(float seconds);
    const std::vector<ParticleEmitter*>& Emitters() const { return emitters; }

private:
    friend class ParticleEmitter;
    std::vector<ParticleEmitter*> emitters;
};
