/*
 * Simulates a set of short-lived particles and draws each as a rotated, tinted quad. emit() adds
 * particles at the object's position and can be called directly for a burst, while play() only
 * starts a stream that update() feeds. Each update() first moves, fades and removes the live
 * particles, then emits new ones, so those are first moved on the next step. draw() changes
 * nothing and converts stored positions to canvas space.
 */
#include "engine/anim/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {
const std::vector<Color>& partyPalette() {
    static const std::vector<Color> colors = {
        Color::rgba8(255, 82, 82),  Color::rgba8(255, 193, 7),  Color::rgba8(76, 175, 80),
        Color::rgba8(33, 150, 243), Color::rgba8(156, 39, 176), Color::rgba8(255, 128, 171),
        Color::rgba8(0, 188, 212),  Color::rgba8(255, 235, 59),
    };
    return colors;
}

// Each emitter's seed, in the order the emitters first draw.
uint64_t nextSeed() {
    static RandomGenerator seeds(0x9e3779b9u);
    return seeds.next();
}

constexpr float kFadeShare = 0.3f; // the last 30 % of a life fades out
} // namespace

float ParticleEmitter::random(float a, float b) {
    // Seeded on first use, so an emitter that never emits takes no seed from the shared sequence.
    if (!rng_) rng_.emplace(nextSeed());
    return rng_->range(a, b);
}

bool ParticleEmitter::inCanvas() const {
    const Canvas* c = Canvas::rootCanvasOf(gameObject());
    return c && !c->worldSpace;
}

PictureRef ParticleEmitter::pictureOf(const Particle& p) const {
    // The modulo keeps the index valid if pictures shrank after emission: 4 with three pictures
    // gives 1.
    if (!pictures.empty()) return pictures[static_cast<size_t>(p.picture) % pictures.size()];
    return Pictures::get(p.picture % 2 == 0 ? "fx:confetti" : "fx:star");
}

void ParticleEmitter::emit(int count) {
    const Vec2 origin = transform().position().xy();
    const auto& palette = colors.empty() ? partyPalette() : colors;
    const int pictureCount = pictures.empty() ? 2 : static_cast<int>(pictures.size());
    // The cap counts live particles and the excess is dropped: with 590 alive and a cap of 600,
    // emit(40) adds 10.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        Particle p;
        p.position = origin + Vec2{random(-0.5f, 0.5f) * emitBox.x, random(-0.5f, 0.5f) * emitBox.y};
        // 90 degrees is straight up, so a spread of 70 gives angles from 55 to 125.
        const float angle = (90.0f + random(-0.5f, 0.5f) * spreadDegrees) * std::numbers::pi_v<float> / 180.0f;
        const float v = random(speed.x, speed.y);
        p.velocity = {std::cos(angle) * v, std::sin(angle) * v};
        p.rotation = random(0, 360);
        p.spin = random(-360, 360);
        p.size = random(size.x, size.y);
        // The floor keeps update()'s division by lifetime finite.
        p.lifetime = std::max(0.01f, random(lifetime.x, lifetime.y));
        // The min covers a draw of exactly 1, which would index one past the end.
        p.color = palette[std::min(palette.size() - 1, static_cast<size_t>(random(0, 1) * palette.size()))];
        p.baseAlpha = p.color.a;
        p.picture = std::min(pictureCount - 1, static_cast<int>(random(0, 1) * pictureCount));
        particles_.push_back(p);
    }
}

void ParticleEmitter::play() {
    playing_ = true;
    playTime_ = 0;
}

void ParticleEmitter::stop() {
    playing_ = false;
    carry_ = 0;
}

void ParticleEmitter::clear() { particles_.clear(); }

void ParticleEmitter::draw(DrawContext& context) const {
    if (particles_.empty()) return;
    // Particles live where the emitter's object tree places things (canvas units under a
    // screen canvas, world units under a world-space one or in the world): in a layer, undo
    // the object's own placement.
    const Affine2 m = context.inLayer() ? context.matrix() * transform().worldMatrix().inverse() : context.worldToCanvas();
    const float alpha = context.alpha();
    // Root of the determinant's size, one scale for both axes: scales of 2 and 8 give 4.
    const float unit = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
    constexpr float deg = std::numbers::pi_v<float> / 180.0f;
    for (const Particle& p : particles_) {
        const PictureRef pic = pictureOf(p);
        Color color = p.color;
        color.a *= alpha;
        if (color.a <= 0) continue;
        const Vec2 c = m.apply(p.position);
        float w = p.size * unit, h = w;
        if (pic && pic->height() > 0) h = w * static_cast<float>(pic->height()) / static_cast<float>(pic->width());
        // Only the centre goes through m, so the object's own rotation doesn't turn the quads.
        const float cs = std::cos(p.rotation * deg), sn = std::sin(p.rotation * deg);
        const Vec2 ax{cs * w / 2, sn * w / 2}, ay{-sn * h / 2, cs * h / 2};
        const Vec2 corners[4] = {c - ax - ay, c - ax + ay, c + ax + ay, c + ax - ay};
        context.list().addQuad(pic && pic->bitmap ? pic->bitmap : context.white(), corners, {0, 0, 1, 1}, color,
                               &gameObject());
    }
}

void ParticleEmitter::update(float dt) {
    if (playing_ || !particles_.empty()) keepAnimating();
    if (dt <= 0) return;
    // Clamped at 0, since a long step would otherwise reverse the velocity.
    const float keep = std::max(0.0f, 1.0f - drag * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y += gravity * dt;
        p.velocity = p.velocity * keep;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
        // With a lifetime of 2, alpha is full until age 1.4 and half at 1.7, where left is 0.15.
        const float left = 1.0f - p.age / p.lifetime;
        p.color.a = p.baseAlpha * std::clamp(left / kFadeShare, 0.0f, 1.0f);
    }
    // Removing the dead before emitting frees their places under maxParticles.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!playing_) return;
    // Carries the fraction between steps: 40 per second at 0.016 s gives 0.64, then 1.28, which
    // emits one and keeps 0.28.
    carry_ += rate * dt;
    const int n = static_cast<int>(carry_);
    carry_ -= static_cast<float>(n);
    emit(n);
    playTime_ += dt;
    if (!loop && playTime_ >= duration) stop();
}

} // namespace engine
