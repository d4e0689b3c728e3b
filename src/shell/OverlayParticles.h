#pragma once
// Celebration particles. A scene has (at most) one ParticlesPlayer, which holds the emitter,
// and one ParticlesDisplayer, whose node places it; buildResultOverlay makes both. The static
// facade OverlayParticles finds them in the active scene on first use, and again whenever the
// ones it knows are gone (after a scene change). Without them its operations do nothing.
//
// Positions are those of the node's transform: canvas units for the shell's celebration canvas
// (the same as a UI object's transform().position()). For a world sprite, convert with
// Camera::worldToCanvas first.
#include "engine/core/Ref.h"
#include "engine/anim/ParticleEmitter.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace zintaro {

class ParticlesPlayer : public engine::Behaviour<ParticlesPlayer> {
public:
    engine::Ref<engine::ParticleEmitter> particles;

    void showParticles(int count);
    void startContinuousEmission(); // loop on, play
    void stopEmission();            // loop off, stop
};

class ParticlesDisplayer : public engine::Behaviour<ParticlesDisplayer> {
public:
    engine::Ref<engine::GameObject> imageNode;

    void moveToPosition(engine::Vec3 pos);
    void resetPosition() {}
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
