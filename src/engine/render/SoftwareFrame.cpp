/*
 * Owns a surface, a software renderer that draws into it and a painter on that renderer, made in
 * this order and torn down in reverse; a failed step leaves no painter, and draw then returns at
 * once.
 */
#include "engine/render/SoftwareFrame.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/render/SdlPainter.h"

namespace engine {

SoftwareFrame::SoftwareFrame(int width, int height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        Log::error(Log::cat("Frame cost: no software renderer for ", width, "x", height, ": ", SDL_GetError()));
        return;
    }
    painter_ = std::make_unique<SdlPainter>(renderer_);
}

SoftwareFrame::~SoftwareFrame() {
    painter_.reset(); // its textures go before the renderer
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void SoftwareFrame::draw(const DrawList& list) {
    if (!painter_) return;
    painter_->draw(list, {static_cast<float>(surface_->w), static_cast<float>(surface_->h)}, drawn_ ? &previous_ : nullptr);
    SDL_RenderPresent(renderer_);
    // Kept only after the painter has used the older list; the first frame passes null instead.
    previous_ = list;
    drawn_ = true;
}

} // namespace engine
