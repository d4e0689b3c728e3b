#pragma once
// Frames drawn in memory by SDL's software renderer, the way the window draws them where the
// only OpenGL is a software one: for measuring what drawing costs without a window.
#include <memory>

#include "engine/render/DrawList.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class SdlPainter;

class SoftwareFrame {
public:
    SoftwareFrame(int width, int height);
    ~SoftwareFrame();
    SoftwareFrame(const SoftwareFrame&) = delete;
    SoftwareFrame& operator=(const SoftwareFrame&) = delete;

    // False (and logged) when the renderer could not be made; draw then does nothing.
    bool ok() const { return painter_ != nullptr; }
    // Draws the list over the whole frame, after the frame drawn before it.
    void draw(const DrawList& list);

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlPainter> painter_;
    DrawList previous_;
    bool drawn_ = false;
};

} // namespace engine
