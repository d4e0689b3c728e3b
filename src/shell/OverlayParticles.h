#pragma once
// Celebration particles. A scene has (at most) one ParticlesPlayer, which holds the emitter,
// and one ParticlesDisplayer, whose node places it; buildResultOverlay makes both. The static
// facade OverlayParticles finds them in the active scene on first use, and again whenever the
// ones it knows are gone (after a scene change). Without them its operations do nothing.
//
// Positions are those of the node's transform: canvas units for the shell's celebration canvas
// (the same as a UI object's transform().position()). For a world sprite, convert with
// Camera::worldToCanvas first.
#include "engine/anim/ParticleEmitter.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace zintaro {

class ParticlesPlayer : public engine::Behaviour<ParticlesPlayer> {
public:
    engine::ParticleEmitter* particles = nullptr;

    void showParticles(int count);
    void startContinuousEmission(); // loop on, play
    void stopEmission();            // loop off, stop
    void remapReferences(const engine::CloneMap& map) override { map.remap(particles); }
};

class ParticlesDisplayer : public engine::Behaviour<ParticlesDisplayer> {
public:
    engine::GameObject* imageNode = nullptr;

    void moveToPosition(engine::Vec3 pos);
    void resetPosition() {}
    void remapReferences(const engine::CloneMap& map) override { map.remap(imageNode); }
};

class OverlayParticles {
public:
    static void showParticles(int count);
    static void showParticles(int count, engine::Vec3 pos);
    static void showContinuousParticles();
    static void showContinuousParticles(engine::Vec3 pos);
    static void stopContinuousParticles();

    // Finds the player and the displayer when the ones known are gone.
    static void initializeCheck();
    static ParticlesPlayer* player();
    static ParticlesDisplayer* displayer();
};

} // namespace zintaro
