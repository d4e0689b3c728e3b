/*
 * Routes static calls for particle bursts, loops and stops to two scene components, which it looks
 * up on demand and remembers between calls. Each call goes through player() or displayer(), which
 * run initializeCheck first, so no setup call is needed. The two weak references are shared by the
 * whole process and keep neither component alive.
 */
#include "shell/OverlayParticles.h"

#include "engine/core/Runtime.h"
#include "engine/core/WeakRef.h"

namespace zintaro {
namespace {
engine::WeakRef<ParticlesPlayer> g_player;
engine::WeakRef<ParticlesDisplayer> g_displayer;

template <class T>
T* findInScene() {
    T* found = nullptr;
    engine::Runtime::current().visit([&](engine::GameObject& o) {
        // Once a match is set, later visits stop here, so the first live, active object with a T
        // wins; with none the result is null.
        if (found || !o.activeInHierarchy() || o.destroyed()) return false;
        found = o.getComponent<T>();
        return !found;
    });
    return found;
}
} // namespace

void ParticlesPlayer::showParticles(int count) {
    if (particles) particles->emit(count);
}

void ParticlesPlayer::startContinuousEmission() {
    if (!particles) return;
    particles->loop = true;
    particles->play();
}

void ParticlesPlayer::stopEmission() {
    if (!particles) return;
    particles->loop = false;
    particles->stop();
}

void ParticlesDisplayer::moveToPosition(engine::Vec3 pos) {
    if (imageNode) imageNode->transform().setPosition(pos);
}

void OverlayParticles::initializeCheck() {
    // Each reference is renewed on its own, and one still empty is searched for again on the next
    // call.
    if (!g_player) g_player.reset(findInScene<ParticlesPlayer>());
    if (!g_displayer) g_displayer.reset(findInScene<ParticlesDisplayer>());
}

ParticlesPlayer* OverlayParticles::player() {
    initializeCheck();
    return g_player.get();
}

ParticlesDisplayer* OverlayParticles::displayer() {
    initializeCheck();
    return g_displayer.get();
}

void OverlayParticles::showParticles(int count) {
    if (auto* p = player()) p->showParticles(count);
}

void OverlayParticles::showParticles(int count, engine::Vec3 pos) {
    // The move comes first so that the burst starts at pos; without a displayer it is still
    // emitted.
    if (auto* d = displayer()) d->moveToPosition(pos);
    showParticles(count);
}

void OverlayParticles::showContinuousParticles() {
    if (auto* p = player()) p->startContinuousEmission();
}

void OverlayParticles::showContinuousParticles(engine::Vec3 pos) {
    if (auto* d = displayer()) d->moveToPosition(pos);
    showContinuousParticles();
}

void OverlayParticles::stopContinuousParticles() {
    if (auto* p = player()) p->stopEmission();
}

} // namespace zintaro
