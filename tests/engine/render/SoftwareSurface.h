#pragma once
// SDL's software renderer over a plain surface (no window needed), with a painter, for tests
// that compare what the painter draws pixel by pixel.
#include <SDL.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/SdlPainter.h"

namespace engine {

class SoftwareSurface {
public:
    SoftwareSurface() {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
        if (renderer_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    ~SoftwareSurface() {
        painter_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    SdlPainter& painter() {
        if (!painter_) painter_ = std::make_unique<SdlPainter>(renderer_);
        return *painter_;
    }
    bool ready() const { return renderer_ != nullptr; }
    void draw(const DrawList& list, const DrawList* previous) {
        painter().draw(list, {kWidth, kHeight}, previous);
        SDL_RenderPresent(renderer_);
    }
    // Draws only where `list` differs from `previous`, over what the surface holds; gives the
    // rectangles drawn.
    std::vector<PixelRect> drawChanges(const DrawList& list, const DrawList& previous) {
        std::vector<PixelRect> drawn = painter().drawChanges(list, {kWidth, kHeight}, previous);
        SDL_RenderPresent(renderer_);
        return drawn;
    }
    std::vector<uint8_t> pixels() const {
        std::vector<uint8_t> out(static_cast<std::size_t>(kWidth) * kHeight * 4);
        for (int y = 0; y < kHeight; ++y)
            std::memcpy(out.data() + static_cast<std::size_t>(y) * kWidth * 4,
                        static_cast<const uint8_t*>(surface_->pixels) + static_cast<std::size_t>(y) * surface_->pitch,
                        static_cast<std::size_t>(kWidth) * 4);
        return out;
    }
    uint32_t at(int x, int y) const {
        return static_cast<const uint32_t*>(surface_->pixels)[y * (surface_->pitch / 4) + x] & 0xFFFFFF;
    }

    static constexpr int kWidth = 640, kHeight = 360;

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlPainter> painter_;
};

} // namespace engine
