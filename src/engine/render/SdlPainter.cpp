#include "engine/render/SdlPainter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/gfx/Picture.h"
#include "engine/render/CanvasSpace.h"
#include "engine/render/TurnedQuad.h"

namespace engine {
namespace {

SDL_Color sdlColor(const Color& c) { return {c.r8(), c.g8(), c.b8(), c.a8()}; }

bool sameSdlColor(const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// The pixel bounds of some vertices, and whether they are the corners of an upright rectangle.
struct VertexBounds {
    float x0, y0, x1, y1;
    bool upright;
};
VertexBounds boundsOf(const SDL_Vertex* v, uint32_t count) {
    VertexBounds b{v[0].position.x, v[0].position.y, v[0].position.x, v[0].position.y, true};
    for (uint32_t k = 1; k < count; ++k) {
        b.x0 = std::min(b.x0, v[k].position.x);
        b.x1 = std::max(b.x1, v[k].position.x);
        b.y0 = std::min(b.y0, v[k].position.y);
        b.y1 = std::max(b.y1, v[k].position.y);
    }
    for (uint32_t k = 0; k < count; ++k)
        b.upright = b.upright && (v[k].position.x == b.x0 || v[k].position.x == b.x1) &&
                    (v[k].position.y == b.y0 || v[k].position.y == b.y1);
    return b;
}

// The pixel bounds of two triangles (six indices) and whether they make an upright rectangle,
// which the software renderer draws as one scaled copy.
VertexBounds quadBounds(const std::vector<SDL_Vertex>& vertices, const uint32_t* six) {
    SDL_Vertex corners[6];
    for (int k = 0; k < 6; ++k) corners[k] = vertices[six[k]];
    VertexBounds b = boundsOf(corners, 6);
    // Two triangles sharing a diagonal name four distinct corners.
    int distinct = 0;
    for (int k = 0; k < 6; ++k) distinct += std::find(six, six + k, six[k]) == six + k ? 1 : 0;
    b.upright = b.upright && distinct == 4;
    return b;
}

// Canvas rectangles to output pixels, rounded out a pixel for the smooth edges; adds up their area.
std::vector<PixelRect> pixelRects(const DrawDamage& damage, Vec2 drawable, long long& area) {
    const int w = static_cast<int>(drawable.x), h = static_cast<int>(drawable.y);
    const float s = drawable.y / CanvasSpace::kHeight;
    std::vector<PixelRect> rects;
    area = 0;
    for (const Rect& r : damage.rects) {
        const int x0 = std::max(0, static_cast<int>(std::floor(r.x * s)) - 1);
        const int x1 = std::min(w, static_cast<int>(std::ceil((r.x + r.w) * s)) + 1);
        const int y0 = std::max(0, static_cast<int>(std::floor(drawable.y - (r.y + r.h) * s)) - 1);
        const int y1 = std::min(h, static_cast<int>(std::ceil(drawable.y - r.y * s)) + 1);
        if (x1 <= x0 || y1 <= y0) continue;
        rects.push_back({x0, y0, x1 - x0, y1 - y0});
        area += static_cast<long long>(x1 - x0) * (y1 - y0);
    }
    return rects;
}

// A corner of a quad that shows its whole texture (not a part of it, a nine-slice's cell).
bool atTextureCorner(const SDL_Vertex& v) {
    return (v.tex_coord.x == 0 || v.tex_coord.x == 1) && (v.tex_coord.y == 0 || v.tex_coord.y == 1);
}

// Whether the upright quad at `six` shows the whole texture at its own size: the software
// renderer then copies it unscaled, and a clipped copy samples alike. (A part of a texture is
// left out: the renderer rounds its edges down, which may scale it after all.)
bool copiedOneToOne(const std::vector<SDL_Vertex>& vertices, const Bitmap& texture, const uint32_t* six,
                    const VertexBounds& b) {
    for (int k = 0; k < 6; ++k)
        if (!atTextureCorner(vertices[six[k]])) return false;
    return b.x1 - b.x0 == static_cast<float>(texture.width) && b.y1 - b.y0 == static_cast<float>(texture.height);
}

// The part of the texture the software renderer copies for the upright quad at `six` (one
// colour, corners on whole pixels), and the size it shows it at, as the renderer works them
// out; false for anything it would not copy scaled (other shapes, flips, one-to-one copies).
bool scaledPartOf(const std::vector<SDL_Vertex>& vertices, const Bitmap& texture, const uint32_t* six,
                  const VertexBounds& b, ScaledCopies::Part& part) {
    if (!b.upright) return false;
    const SDL_Vertex* topLeft = nullptr;
    const SDL_Vertex* bottomRight = nullptr;
    for (int k = 0; k < 6; ++k) {
        const SDL_Vertex& v = vertices[six[k]];
        if (!sameSdlColor(v.color, vertices[six[0]].color)) return false;
        if (v.position.x == b.x0 && v.position.y == b.y0) topLeft = &v;
        if (v.position.x == b.x1 && v.position.y == b.y1) bottomRight = &v;
    }
    if (!topLeft || !bottomRight) return false;
    const float texW = static_cast<float>(texture.width), texH = static_cast<float>(texture.height);
    part.x = static_cast<int>(topLeft->tex_coord.x * texW);
    part.y = static_cast<int>(topLeft->tex_coord.y * texH);
    part.w = static_cast<int>(bottomRight->tex_coord.x * texW - static_cast<float>(part.x));
    part.h = static_cast<int>(bottomRight->tex_coord.y * texH - static_cast<float>(part.y));
    part.shownW = static_cast<int>(b.x1 - b.x0);
    part.shownH = static_cast<int>(b.y1 - b.y0);
    return part.w > 0 && part.h > 0 && part.shownW > 0 && part.shownH > 0 &&
           (part.w != part.shownW || part.h != part.shownH);
}

// The copy kept at the size shown for the upright quad at `six`, if there is one.
SDL_Texture* scaledCopyOf(ScaledCopies& copies, const std::vector<SDL_Vertex>& vertices, const DrawCommand& c,
                          const uint32_t* six, const VertexBounds& b) {
    ScaledCopies::Part part;
    return scaledPartOf(vertices, *c.texture, six, b, part) ? copies.find(c.texture, part) : nullptr;
}

} // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer)
    : renderer_(renderer), textures_(renderer), white_(Pictures::white()->bitmap), turned_(renderer),
      scaled_(renderer) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // The backdrop is opaque: in the window's own format it is copied to it unconverted.
    backdropFormat_ = SDL_PIXELFORMAT_ARGB8888;
    SDL_Window* window = software_ ? SDL_RenderGetWindow(renderer_) : nullptr;
    const uint32_t format = window ? SDL_GetWindowPixelFormat(window) : uint32_t{SDL_PIXELFORMAT_UNKNOWN};
    if (SDL_BYTESPERPIXEL(format) == 4 && !SDL_ISPIXELFORMAT_ALPHA(format) && !SDL_ISPIXELFORMAT_INDEXED(format))
        backdropFormat_ = format;
}

SdlPainter::~SdlPainter() { release(); }

void SdlPainter::release() {
    textures_.clear();
    reduced_.clear();
    turned_.clear();
    scaled_.clear();
    forgetBackdrop();
}

void SdlPainter::forgetBackdrop() {
    if (backdrop_.texture) SDL_DestroyTexture(backdrop_.texture);
    backdrop_ = {};
    sharedCount_ = 0;
}

void SdlPainter::sweep() {
    textures_.sweep();
    reduced_.sweep();
    turned_.sweep();
    scaled_.sweep();
}

// Canvas units to drawable pixels: y flips, the canvas is 720 units high.
void SdlPainter::convert(const DrawList& list, Vec2 drawable) {
    const float s = drawable.y / CanvasSpace::kHeight;
    const float h = drawable.y;
    scale_ = s;
    output_ = drawable;
    const auto& in = list.vertices();
    vertices_.resize(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        const DrawVertex& v = in[i];
        vertices_[i] = {{v.position.x * s, h - v.position.y * s}, sdlColor(v.color), {v.uv.x, v.uv.y}};
    }
    // The software renderer cuts every corner to a whole pixel, and a rectangle's width apart
    // from its left edge, so neighbouring rectangles (a nine-sliced panel's cells) would leave
    // a pixel's gap between them: corners are put on the nearest pixel here instead.
    if (!software_) return;
    for (SDL_Vertex& v : vertices_) v.position = {std::round(v.position.x), std::round(v.position.y)};
    // A scaled copy reaching past the output is scaled whole into a picture of its full size
    // first, each time it is drawn: a picture that does (a wide background, a track running
    // off the sides) is cut to the output here, its part of the texture with it.
    const float w = drawable.x;
    for (const DrawCommand& c : list.commands()) {
        if (c.vertexCount != 4 || c.indexCount != 6 || !c.texture || c.texture == white_) continue;
        SDL_Vertex* q = vertices_.data() + c.firstVertex;
        VertexBounds b = boundsOf(q, 4);
        if (!b.upright || b.x1 <= b.x0 || b.y1 <= b.y0) continue;
        // A picture made for its size but placed across a pixel's edge is copied at its own size
        // (a scaled copy is blended through a picture of its own each time).
        const float texW = std::fabs(q[2].tex_coord.x - q[0].tex_coord.x) * static_cast<float>(c.texture->width);
        const float texH = std::fabs(q[2].tex_coord.y - q[0].tex_coord.y) * static_cast<float>(c.texture->height);
        const float sizeW = std::round(texW), sizeH = std::round(texH);
        if (std::fabs(texW - sizeW) < 0.01f && std::fabs(texH - sizeH) < 0.01f && std::fabs(b.x1 - b.x0 - sizeW) <= 1 &&
            std::fabs(b.y1 - b.y0 - sizeH) <= 1 && (b.x1 - b.x0 != sizeW || b.y1 - b.y0 != sizeH)) {
            for (int k = 0; k < 4; ++k) {
                if (q[k].position.x == b.x1) q[k].position.x = b.x0 + sizeW;
                if (q[k].position.y == b.y1) q[k].position.y = b.y0 + sizeH;
            }
            b = boundsOf(q, 4);
        }
        if (b.x0 >= 0 && b.y0 >= 0 && b.x1 <= w && b.y1 <= h) continue;
        // The texture coordinates at the rectangle's left and right, top and bottom edges.
        float u0 = 0, u1 = 0, v0 = 0, v1 = 0;
        for (int k = 0; k < 4; ++k) {
            (q[k].position.x == b.x0 ? u0 : u1) = q[k].tex_coord.x;
            (q[k].position.y == b.y0 ? v0 : v1) = q[k].tex_coord.y;
        }
        const float x0 = std::clamp(b.x0, 0.0f, w), x1 = std::clamp(b.x1, 0.0f, w);
        const float y0 = std::clamp(b.y0, 0.0f, h), y1 = std::clamp(b.y1, 0.0f, h);
        if (x1 <= x0 || y1 <= y0) continue; // wholly outside: the renderer skips it
        for (int k = 0; k < 4; ++k) {
            const bool left = q[k].position.x == b.x0, top = q[k].position.y == b.y0;
            const float x = left ? x0 : x1, y = top ? y0 : y1;
            q[k].position = {x, y};
            q[k].tex_coord = {u0 + (x - b.x0) / (b.x1 - b.x0) * (u1 - u0), v0 + (y - b.y0) / (b.y1 - b.y0) * (v1 - v0)};
        }
    }
}

// A turned picture may be sampled from a copy this much smaller than the size shown.
constexpr float kTurnedSourceLeast = 0.95f;

// On the software renderer a picture turned or slanted (one textured quad that is not an upright
// rectangle) is painted by TurnedQuad and copied upright.
bool SdlPainter::turnable(const DrawCommand& c) const {
    if (!software_ || c.vertexCount != 4 || c.indexCount != 6 || !c.texture || c.texture == white_ ||
        c.texture->released() || c.texture->empty())
        return false;
    return !boundsOf(vertices_.data() + c.firstVertex, 4).upright;
}

// On the software renderer an upright picture shown whole at half its size or less (one drawn
// at twice its size for sharp screens) is copied from a smaller copy near the size shown.
bool SdlPainter::reducible(const DrawCommand& c) const {
    if (!software_ || c.vertexCount != 4 || c.indexCount != 6 || !c.texture || c.texture == white_ ||
        c.texture->released() || c.texture->empty())
        return false;
    const SDL_Vertex* q = vertices_.data() + c.firstVertex;
    const VertexBounds b = boundsOf(q, 4);
    return b.upright && std::all_of(q, q + 4, atTextureCorner) &&
           2 * (b.x1 - b.x0) <= static_cast<float>(c.texture->width) &&
           2 * (b.y1 - b.y0) <= static_cast<float>(c.texture->height);
}

std::shared_ptr<const Bitmap> SdlPainter::reducedFor(const DrawCommand& c) {
    if (!reducible(c)) return nullptr;
    const VertexBounds b = boundsOf(vertices_.data() + c.firstVertex, 4);
    const ReducedCopies::Copy copy = reduced_.forSize(c.texture, std::max(b.x1 - b.x0, b.y1 - b.y0));
    return copy.shared == c.texture ? nullptr : copy.shared;
}

bool SdlPainter::drawTurned(const DrawList& list, const DrawCommand& c, const PixelRect* only) {
    const uint32_t* six = list.indices().data() + c.firstIndex;
    // Two triangles over the four corners that meet along a diagonal (0-2 or 1-3).
    uint32_t corner[6];
    for (int k = 0; k < 6; ++k) corner[k] = six[k] - c.firstVertex;
    const auto uses = [&corner](uint32_t a, uint32_t b) { return std::count(corner, corner + 6, a) + std::count(corner, corner + 6, b); };
    if (uses(0, 2) != 4 && uses(1, 3) != 4) return false;
    const DrawVertex* v = list.vertices().data() + c.firstVertex;
    const SDL_Color tint = sdlColor(v[0].color);
    Vec2 corners[4], uv[4];
    for (int k = 0; k < 4; ++k) {
        if (!sameSdlColor(sdlColor(v[k].color), tint)) return false;
        corners[k] = {v[k].position.x * scale_, output_.y - v[k].position.y * scale_};
        uv[k] = v[k].uv;
    }
    const std::optional<TurnedQuad> quad = TurnedQuad::of(corners, uv, Rgba{tint.r, tint.g, tint.b, tint.a});
    if (!quad) return false;
    // Sampled from a copy near the size shown: the longer of the two sides on screen.
    const float shown = std::max(std::hypot(corners[1].x - corners[0].x, corners[1].y - corners[0].y),
                                 std::hypot(corners[3].x - corners[0].x, corners[3].y - corners[0].y));
    const float share = std::max(std::fabs(uv[1].x - uv[0].x) + std::fabs(uv[3].x - uv[0].x),
                                std::fabs(uv[1].y - uv[0].y) + std::fabs(uv[3].y - uv[0].y));
    const ReducedCopies::Copy source = reduced_.forSize(c.texture, share > 0 ? shown / share : shown, kTurnedSourceLeast);
    const TurnedQuad drawn = quad->within(source.u0, source.v0, source.u1, source.v1);
    const int clip[4] = {only ? only->x : 0, only ? only->y : 0, only ? only->w : 0, only ? only->h : 0};
    // Kept only from the screen's redrawn rectangles, where the same shape comes back frame after
    // frame (whole frames and the backdrop draw everything once).
    return turned_.draw(c.texture, source.bitmap, drawn, only ? clip : nullptr, only && !intoBackdrop_);
}

bool SdlPainter::hasScaledCopy(const DrawList& list, const DrawCommand& c) {
    if (scaled_.empty() || !c.texture || c.texture == white_) return false;
    for (uint32_t q = 0; q + 6 <= c.indexCount; q += 6) {
        const uint32_t* six = list.indices().data() + c.firstIndex + q;
        if (scaledCopyOf(scaled_, vertices_, c, six, quadBounds(vertices_, six))) return true;
    }
    return false;
}

// A command with a quad kept at its size is drawn quad by quad, those from their copies.
bool SdlPainter::drawScaledCopies(const DrawList& list, const DrawCommand& c, SDL_Texture* texture) {
    if (!hasScaledCopy(list, c)) return false;
    for (uint32_t q = 0; q + 6 <= c.indexCount; q += 6) {
        const uint32_t* six = list.indices().data() + c.firstIndex + q;
        const VertexBounds b = quadBounds(vertices_, six);
        SDL_Texture* copy = scaledCopyOf(scaled_, vertices_, c, six, b);
        SDL_Vertex corners[6];
        int order[6];
        for (int k = 0; k < 6; ++k) {
            corners[k] = vertices_[six[k]];
            order[k] = k;
            if (copy)
                corners[k].tex_coord = {corners[k].position.x == b.x0 ? 0.0f : 1.0f, corners[k].position.y == b.y0 ? 0.0f : 1.0f};
        }
        // The renderer knows a rectangle by its triangles' shared corners: the six are indexed again.
        for (int k = 0; k < 6; ++k)
            for (int n = 0; n < k; ++n)
                if (six[n] == six[k]) order[k] = order[n];
        SDL_RenderGeometry(renderer_, copy ? copy : texture, corners, 6, order, 6);
    }
    return true;
}

void SdlPainter::drawCommands(const DrawList& list, std::size_t from, std::size_t to, const PixelRect* only) {
    const auto& idx = list.indices();
    // Whether a command's triangles may reach into `only` (its vertices' bounds, a pixel wider).
    auto reaches = [&](const DrawCommand& c) {
        if (!only || c.vertexCount == 0) return only == nullptr;
        const VertexBounds b = boundsOf(vertices_.data() + c.firstVertex, c.vertexCount);
        return b.x1 + 1 >= static_cast<float>(only->x) && b.x0 - 1 <= static_cast<float>(only->x + only->w) &&
               b.y1 + 1 >= static_cast<float>(only->y) && b.y0 - 1 <= static_cast<float>(only->y + only->h);
    };
    // Consecutive commands with one texture go in one call, with only their own vertices
    // (the renderer checks every vertex it is given).
    const auto& cmds = list.commands();
    for (std::size_t i = from; i < to;) {
        if (!reaches(cmds[i])) {
            ++i;
            continue;
        }
        if (turnable(cmds[i]) && drawTurned(list, cmds[i], only)) {
            ++i;
            continue;
        }
        // The white picture tinted is plain colour, which needs no texture.
        const bool plain = !cmds[i].texture || cmds[i].texture == white_;
        const std::shared_ptr<const Bitmap> reduced = plain ? nullptr : reducedFor(cmds[i]);
        SDL_Texture* tex = plain ? nullptr : textures_.get(reduced ? reduced : cmds[i].texture);
        if (!plain && !reduced && tex && drawScaledCopies(list, cmds[i], tex)) {
            ++i;
            continue;
        }
        const uint32_t firstVertex = cmds[i].firstVertex;
        uint32_t vertexEnd = firstVertex + cmds[i].vertexCount;
        std::size_t j = i + 1;
        while (!reduced && j < to && cmds[j].texture == cmds[i].texture && cmds[j].firstVertex == vertexEnd &&
               reaches(cmds[j]) && !turnable(cmds[j]) && !reducible(cmds[j]) && !hasScaledCopy(list, cmds[j])) {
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
        backdrop_.texture = SDL_CreateTexture(renderer_, backdropFormat_, SDL_TEXTUREACCESS_TARGET, w, h);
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
    intoBackdrop_ = true;
    drawCommands(list, start, commands);
    intoBackdrop_ = false;
    SDL_SetRenderTarget(renderer_, nullptr);
    backdrop_.commands = commands;
    backdrop_.start = start;
    backdrop_.clear = clear;
    backdrop_.frame = list;
    backdrop_.lastDrawn = static_cast<long long>(w) * h;
    return true;
}

// A backdrop that differs from the new steady part in a few places is drawn again only there,
// so a meter's step under a moving hand does not cost a whole frame.
bool SdlPainter::patchBackdrop(const DrawList& list, std::size_t start, std::size_t commands, Color clear, int w,
                               int h) {
    if (!backdrop_.texture || backdrop_.commands == 0 || backdrop_.width != w || backdrop_.height != h ||
        backdrop_.start != start || !sameSdlColor(sdlColor(backdrop_.clear), sdlColor(clear)))
        return false;
    const DrawDamage damage = list.damageSince(backdrop_.frame, commands, backdrop_.commands);
    long long area = 0;
    std::vector<PixelRect> rects = pixelRects(damage, {static_cast<float>(w), static_cast<float>(h)}, area);
    if (damage.whole || area * 2 > static_cast<long long>(w) * h || !takeInWholeBlits(list, start, commands, rects, w, h))
        return false;
    if (SDL_SetRenderTarget(renderer_, backdrop_.texture) != 0) {
        forgetBackdrop();
        return false;
    }
    intoBackdrop_ = true;
    drawInRects(list, start, commands, rects, clear, false);
    intoBackdrop_ = false;
    SDL_SetRenderTarget(renderer_, nullptr);
    backdrop_.commands = commands;
    backdrop_.frame = list;
    backdrop_.lastDrawn = 0;
    for (const PixelRect& r : rects) backdrop_.lastDrawn += static_cast<long long>(r.w) * r.h;
    return true;
}

// Each rectangle, clipped: the backdrop's pixels or the clear colour, then commands [from, to)
// that reach into it.
void SdlPainter::drawInRects(const DrawList& list, std::size_t from, std::size_t to, const std::vector<PixelRect>& rects,
                             Color clear, bool overBackdrop) {
    for (const PixelRect& p : rects) {
        const SDL_Rect r{p.x, p.y, p.w, p.h};
        SDL_RenderSetClipRect(renderer_, &r);
        if (overBackdrop) {
            SDL_RenderCopy(renderer_, backdrop_.texture, &r, &r);
        } else {
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, clear.r8(), clear.g8(), clear.b8(), 255);
            SDL_RenderFillRect(renderer_, &r);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        }
        drawCommands(list, from, to, &p);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

std::size_t SdlPainter::clearColour(const DrawList& list, Vec2 drawable, Color& clear) const {
    // A first opaque plain rectangle over the whole canvas is the clear colour.
    const auto& cmds = list.commands();
    clear = list.background;
    if (!cmds.empty() && cmds[0].vertexCount == 4 && cmds[0].indexCount == 6 &&
        (!cmds[0].texture || cmds[0].texture == white_)) {
        const SDL_Vertex* v = vertices_.data() + cmds[0].firstVertex;
        const VertexBounds b = boundsOf(v, 4);
        bool uniform = v[0].color.a == 255;
        for (int k = 0; k < 4; ++k) uniform = uniform && sameSdlColor(v[k].color, v[0].color);
        if (uniform && b.upright && b.x0 <= 0 && b.y0 <= 0 && b.x1 >= drawable.x && b.y1 >= drawable.y) {
            clear = list.vertices()[cmds[0].firstVertex].color;
            return 1;
        }
    }
    return 0;
}

bool SdlPainter::backdropHolds(const DrawList& list, int w, int h) const {
    return backdrop_.commands > 0 && backdrop_.width == w && backdrop_.height == h &&
           list.sameLeadingCommands(backdrop_.frame) >= backdrop_.commands;
}

// The backdrop: the leading commands the last few drawn frames all shared (three frames at
// first). Two parts that take turns to move (a pulsing button under a hint hand) leave the
// backdrop under the lower one, instead of drawing it again each time the other moves.
void SdlPainter::keepBackdrop(const DrawList& list, const DrawList* previous, std::size_t start, Color clear, int w,
                              int h) {
    if (!previous) return;
    for (std::size_t k = kSteadyFrames - 1; k > 0; --k) shared_[k] = shared_[k - 1];
    shared_[0] = list.sameLeadingCommands(*previous);
    sharedCount_ = std::min(sharedCount_ + 1, kSteadyFrames);
    if (sharedCount_ < 2) return;
    // Something under the backdrop's top changed (a clock's next second): the backdrop takes the
    // change in where it is, unless that happens frame after frame (then it moves on for good).
    if (backdropHolds(list, w, h)) {
        patchedInARow_ = 0;
    } else if (patchedInARow_ < kMostPatchesInARow && backdrop_.commands > start &&
               backdrop_.commands <= list.commands().size() &&
               patchBackdrop(list, start, backdrop_.commands, clear, w, h)) {
        ++patchedInARow_;
        return;
    }
    const std::size_t steady = *std::min_element(shared_.begin(), shared_.begin() + sharedCount_);
    // A steady part longer than the backdrop holds (something that moved came to rest, or a
    // moving part went to the top) is drawn into it again, so it is not blended every frame.
    if (steady > start && (!backdropHolds(list, w, h) || steady > backdrop_.commands) &&
        !patchBackdrop(list, start, steady, clear, w, h))
        bake(list, start, steady, clear, w, h);
}

void SdlPainter::beginFrame() {
    reduced_.fitBudget(); // copies made for the last frame may push older pictures out
    turned_.fitBudget();
    scaled_.fitBudget();
    scaled_.nextFrame();
}

void SdlPainter::draw(const DrawList& list, Vec2 drawable, const DrawList* previous) {
    beginFrame();
    drawWhole(list, drawable, previous);
}

void SdlPainter::drawWhole(const DrawList& list, Vec2 drawable, const DrawList* previous) {
    convert(list, drawable);
    const int w = static_cast<int>(drawable.x), h = static_cast<int>(drawable.y);
    Color clear;
    const std::size_t start = clearColour(list, drawable, clear);
    keepBackdrop(list, previous, start, clear, w, h);
    if (backdropHolds(list, w, h)) {
        SDL_RenderCopy(renderer_, backdrop_.texture, nullptr, nullptr);
        drawCommands(list, backdrop_.commands, list.commands().size());
        return;
    }
    SDL_SetRenderDrawColor(renderer_, clear.r8(), clear.g8(), clear.b8(), 255);
    SDL_RenderClear(renderer_);
    drawCommands(list, start, list.commands().size());
}

// The software renderer draws an upright textured rectangle as a scaled copy, whose samples
// shift when the copy is clipped: a rectangle a damaged area cuts through is taken in whole.
bool SdlPainter::takeInWholeBlits(const DrawList& list, std::size_t from, std::size_t to, std::vector<PixelRect>& rects,
                                  int w, int h) {
    const auto& cmds = list.commands();
    long long area = 0;
    for (PixelRect& r : rects) {
        for (bool grew = true; grew;) {
            grew = false;
            for (std::size_t i = from; i < to; ++i) {
                const DrawCommand& c = cmds[i];
                if (!c.texture || c.texture == white_) continue;
                for (uint32_t q = 0; q + 6 <= c.indexCount; q += 6) {
                    const uint32_t* six = list.indices().data() + c.firstIndex + q;
                    const VertexBounds b = quadBounds(vertices_, six);
                    if (!b.upright || copiedOneToOne(vertices_, *c.texture, six, b)) continue;
                    const int bx0 = std::max(0, static_cast<int>(std::floor(b.x0)) - 1);
                    const int by0 = std::max(0, static_cast<int>(std::floor(b.y0)) - 1);
                    const int bx1 = std::min(w, static_cast<int>(std::ceil(b.x1)) + 1);
                    const int by1 = std::min(h, static_cast<int>(std::ceil(b.y1)) + 1);
                    if (bx1 <= bx0 || by1 <= by0) continue;
                    const bool meets = bx0 < r.x + r.w && r.x < bx1 && by0 < r.y + r.h && r.y < by1;
                    const bool inside = bx0 >= r.x && by0 >= r.y && bx1 <= r.x + r.w && by1 <= r.y + r.h;
                    if (!meets || inside) continue;
                    // Cut again frame after frame: copied one to one from a copy at its size.
                    ScaledCopies::Part part;
                    if (software_ && !reducible(c) && scaledPartOf(vertices_, *c.texture, six, b, part) &&
                        scaled_.keep(c.texture, textures_.get(c.texture), part))
                        continue;
                    const int nx0 = std::min(r.x, bx0), ny0 = std::min(r.y, by0);
                    const int nx1 = std::max(r.x + r.w, bx1), ny1 = std::max(r.y + r.h, by1);
                    r = {nx0, ny0, nx1 - nx0, ny1 - ny0};
                    grew = true;
                }
            }
        }
        area += static_cast<long long>(r.w) * r.h;
    }
    return area * 2 <= static_cast<long long>(w) * h;
}

std::vector<PixelRect> SdlPainter::drawChanges(const DrawList& list, Vec2 drawable, const DrawList& previous) {
    beginFrame();
    const int w = static_cast<int>(drawable.x), h = static_cast<int>(drawable.y);
    const DrawDamage damage = list.damageSince(previous);
    long long area = 0;
    std::vector<PixelRect> rects = pixelRects(damage, drawable, area);
    // Most of the output changed: one whole frame costs no more.
    if (damage.whole || area * 2 > static_cast<long long>(w) * h) {
        drawWhole(list, drawable, &previous);
        return {{0, 0, w, h}};
    }
    if (rects.empty()) return rects;
    convert(list, drawable);
    Color clear;
    const std::size_t start = clearColour(list, drawable, clear);
    keepBackdrop(list, &previous, start, clear, w, h);
    const bool backdrop = backdropHolds(list, w, h);
    const std::size_t from = backdrop ? backdrop_.commands : start;
    if (!takeInWholeBlits(list, from, list.commands().size(), rects, w, h)) {
        drawWhole(list, drawable, &previous);
        return {{0, 0, w, h}};
    }
    drawInRects(list, from, list.commands().size(), rects, clear, backdrop);
    return rects;
}

} // namespace engine
