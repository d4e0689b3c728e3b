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
        if (found || !o.activeInHierarchy() || o.destroyed()) return false;
        found = o.getComponent<T>();
        return !found;
    });
    return found;
}
} // namespace

void ParticlesPlayer::ShowParticles(int count) {
    if (particles) particles->emit(count);
}

void ParticlesPlayer::StartContinuousEmission() {
    if (!particles) return;
    particles->loop = true;
    particles->play();
}

void ParticlesPlayer::StopEmission() {
    if (!particles) return;
    particles->loop = false;
    particles->stop();
}

void ParticlesDisplayer::MoveToPosition(engine::Vec3 pos) {
    if (imageNode) imageNode->transform().setPosition(pos);
}

void OverlayParticles::IntializeCheck() {
    if (!g_player) g_player.reset(findInScene<ParticlesPlayer>());
    if (!g_displayer) g_displayer.reset(findInScene<ParticlesDisplayer>());
}

ParticlesPlayer* OverlayParticles::player() {
    IntializeCheck();
    return g_player.get();
}

ParticlesDisplayer* OverlayParticles::displayer() {
    IntializeCheck();
    return g_displayer.get();
}

void OverlayParticles::ShowParticles(int count) {
    if (auto* p = player()) p->ShowParticles(count);
}

void OverlayParticles::ShowParticles(int count, engine::Vec3 pos) {
    if (auto* d = displayer()) d->MoveToPosition(pos);
    ShowParticles(count);
}

void OverlayParticles::ShowContinuousParticles() {
    if (auto* p = player()) p->StartContinuousEmission();
}

void OverlayParticles::ShowContinuousParticles(engine::Vec3 pos) {
    if (auto* d = displayer()) d->MoveToPosition(pos);
    ShowContinuousParticles();
}

void OverlayParticles::StopContinuousParticles() {
    if (auto* p = player()) p->StopEmission();
}

} // namespace zintaro
