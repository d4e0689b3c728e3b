#include "engine/render/SdlPainter.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/gfx/Picture.h"
#include "engine/render/CanvasSpace.h"

namespace engine {
namespace {

SDL_Color sdlColor(const Color& c) { return {c.r8(), c.g8(), c.b8(), c.a8()}; }

bool sameSdlColor(const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

} // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer) : renderer_(renderer), textures_(renderer), white_(Pictures::white()->bitmap) {}

SdlPainter::~SdlPainter() { release(); }

void SdlPainter::release() {
    textures_.clear();
    forgetBackdrop();
}

void SdlPainter::forgetBackdrop() {
    if (backdrop_.texture) SDL_DestroyTexture(backdrop_.texture);
    backdrop_ = {};
    steadyPrefix_ = 0;
}

void SdlPainter::sweep() { textures_.sweep(); }

// Canvas units to drawable pixels: y flips, the canvas is 720 units high.
void SdlPainter::convert(const DrawList& list, Vec2 drawable) {
    const float s = drawable.y / CanvasSpace::kHeight;
    const float h = drawable.y;
    const auto& in = list.vertices();
    vertices_.resize(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        const DrawVertex& v = in[i];
        vertices_[i] = {{v.position.x * s, h - v.position.y * s}, sdlColor(v.color), {v.uv.x, v.uv.y}};
    }
}

void SdlPainter::drawCommands(const DrawList& list, std::size_t from, std::size_t to) {
    const auto& idx = list.indices();
    // Consecutive commands with one texture go in one call, with only their own vertices
    // (the renderer checks every vertex it is given).
    const auto& cmds = list.commands();
    for (std::size_t i = from; i < to;) {
        // The white picture tinted is plain colour, which needs no texture.
        const bool plain = !cmds[i].texture || cmds[i].texture == white_;
        SDL_Texture* tex = plain ? nullptr : textures_.get(cmds[i].texture);
        const uint32_t firstVertex = cmds[i].firstVertex;
        uint32_t vertexEnd = firstVertex + cmds[i].vertexCount;
        std::size_t j = i + 1;
        while (j < to && cmds[j].texture == cmds[i].texture && cmds[j].firstVertex == vertexEnd) {
            vertexEnd += cmds[j].vertexCount;
            ++j;
        }
        indices_.clear();
        for (std::size_t k = i; k < j; ++k)
            for (uint32_t n = 0; n < cmds[k].indexCount; ++n)
                indices_.push_back(static_cast<int>(idx[cmds[k].firstIndex + n] - firstVertex));
        if ((tex || plain) &&
            SDL_RenderGeometry(renderer_, tex, vertices_.data() + firstVertex, static_cast<int>(vertexEnd - firstVertex),
                               indices_.data(), static_cast<int>(indices_.size())) != 0 &&
            !geometryWarned_) {
            geometryWarned_ = true;
            Log::warning(Log::cat("Window: cannot draw triangles: ", SDL_GetError()));
        }
        i = j;
    }
}

bool SdlPainter::bake(const DrawList& list, std::size_t start, std::size_t commands, Color clear, int w, int h) {
    if (backdrop_.texture && (backdrop_.width != w || backdrop_.height != h)) {
        SDL_DestroyTexture(backdrop_.texture);
        backdrop_.texture = nullptr;
    }
    if (!backdrop_.texture) {
        backdrop_.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!backdrop_.texture) {
            if (!targetWarned_) {
                targetWarned_ = true;
                Log::info(Log::cat("Window: no ", w, "x", h, " backdrop texture (", SDL_GetError(), "); every layer is drawn each frame"));
            }
            return false;
        }
        SDL_SetTextureBlendMode(backdrop_.texture, SDL_BLENDMODE_NONE);
        backdrop_.width = w;
        backdrop_.height = h;
    }
    if (SDL_SetRenderTarget(renderer_, backdrop_.texture) != 0) {
        forgetBackdrop();
        return false;
    }
    SDL_SetRenderDrawColor(renderer_, clear.r8(), clear.g8(), clear.b8(), 255);
    SDL_RenderClear(renderer_);
    drawCommands(list, start, commands);
    SDL_SetRenderTarget(renderer_, nullptr);
    backdrop_.commands = commands;
    backdrop_.frame = list;
    return true;
}

void SdlPainter::draw(const DrawList& list, Vec2 drawable, const DrawList* previous) {
    convert(list, drawable);
    const auto& cmds = list.commands();
    const int w = static_cast<int>(drawable.x), h = static_cast<int>(drawable.y);

    // A first opaque plain rectangle over the whole canvas is the clear colour.
    Color clear = list.background;
    std::size_t start = 0;
    if (!cmds.empty() && cmds[0].vertexCount == 4 && cmds[0].indexCount == 6 &&
        (!cmds[0].texture || cmds[0].texture == white_)) {
        const SDL_Vertex* v = vertices_.data() + cmds[0].firstVertex;
        float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
        bool uniform = v[0].color.a == 255, upright = true;
        for (int k = 0; k < 4; ++k) {
            x0 = std::min(x0, v[k].position.x);
            x1 = std::max(x1, v[k].position.x);
            y0 = std::min(y0, v[k].position.y);
            y1 = std::max(y1, v[k].position.y);
            uniform = uniform && sameSdlColor(v[k].color, v[0].color);
        }
        for (int k = 0; k < 4; ++k)
            upright = upright && (v[k].position.x == x0 || v[k].position.x == x1) &&
                      (v[k].position.y == y0 || v[k].position.y == y1);
        if (uniform && upright && x0 <= 0 && y0 <= 0 && x1 >= drawable.x && y1 >= drawable.y) {
            clear = list.vertices()[cmds[0].firstVertex].color;
            start = 1;
        }
    }

    // The backdrop: the leading commands three drawn frames in a row shared.
    if (previous) {
        const std::size_t shared = list.sameLeadingCommands(*previous);
        const bool steady = shared > start && shared == steadyPrefix_;
        steadyPrefix_ = shared;
        const bool holds = backdrop_.commands > 0 && backdrop_.width == w && backdrop_.height == h &&
                           list.sameLeadingCommands(backdrop_.frame) >= backdrop_.commands;
        if (!holds && steady) bake(list, start, shared, clear, w, h);
    }
    if (backdrop_.commands > 0 && backdrop_.width == w && backdrop_.height == h &&
        list.sameLeadingCommands(backdrop_.frame) >= backdrop_.commands) {
        SDL_RenderCopy(renderer_, backdrop_.texture, nullptr, nullptr);
        drawCommands(list, backdrop_.commands, cmds.size());
        return;
    }
    SDL_SetRenderDrawColor(renderer_, clear.r8(), clear.g8(), clear.b8(), 255);
    SDL_RenderClear(renderer_);
    drawCommands(list, start, cmds.size());
}

} // namespace engine
