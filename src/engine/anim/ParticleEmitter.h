#pragma once
// Celebration particles: confetti and stars that burst or stream from the emitter's object.
// Under a canvas they move in canvas units, otherwise in world units.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/gfx/Picture.h"
#include "engine/render/Drawable.h"

namespace engine {

struct Particle {
    Vec2 position, velocity;
    float rotation = 0, spin = 0;
    float size = 10;
    float age = 0, lifetime = 1;
    Color color;      // alpha fades out over the last part of the life
    float baseAlpha = 1;
    int picture = 0;  // index into the emitter's pictures (or the two default ones)
};

class ParticleEmitter : public Behaviour<ParticleEmitter>, public Drawable {
public:
    std::vector<PictureRef> pictures;  // empty: "fx:confetti" and "fx:star"
    std::vector<Color> colors;         // empty: a bright party palette
    bool loop = false;
    float rate = 40;                   // per second while playing and looping
    Vec2 speed{250, 600};              // min, max start speed
    float spreadDegrees = 70;          // around straight up
    Vec2 lifetime{1.5f, 2.5f};
    Vec2 size{14, 28};
    float gravity = -600;              // units per second squared (negative is down)
    Vec2 emitBox{0, 0};                // emission area around the object
    int maxParticles = 600;
    float duration = 1.0f;             // how long play() streams when loop is off
    float drag = 0.8f;                 // share of the speed lost per second (confetti floats)

    void emit(int count);
    // Streams particles at rate: until stop() when loop is on, else for duration seconds.
    void play();
    void stop();            // no new particles; the live ones fade out
    void clear();
    bool isPlaying() const { return playing_; }
    const std::vector<Particle>& particles() const { return particles_; }
    bool inCanvas() const;
    // The picture to draw a particle with.
    PictureRef pictureOf(const Particle& p) const;

    void update(float dt) override;

    // Outside a canvas the particles are world items; under one, its tree draws them.
    DrawPass scenePass() const override { return DrawPass::World; }
    bool drawsInLayer() const override { return true; }
    void draw(DrawContext& context) const override;

private:
    float random(float a, float b);
    std::vector<Particle> particles_;
    bool playing_ = false;
    float carry_ = 0;
    float playTime_ = 0;
    // Its own sequence, seeded at the first draw: bursts never shift the games' random draws.
    std::optional<RandomGenerator> rng_;
};

} // namespace engine
