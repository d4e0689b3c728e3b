#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Services.h"
#include "engine/gfx/Picture.h"
#include "engine/gfx/PictureSizes.h"
#include "engine/gfx/TextRaster.h"
#include "engine/gfx/TextStyles.h"
#include "engine/render/CanvasSpace.h"
#include "engine/render/Drawable.h"

namespace engine {

// Clearing a vector keeps its capacity, so a list rebuilt every frame stops allocating once it has
// grown to the scene's size.
void DrawList::clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    background = kDefaultBackground;
}

void DrawList::addQuad(const std::shared_ptr<const Bitmap>& texture, const Vec2 corners[4], Rect uv, Color color,
                       const GameObject* source) {
    // Bitmap rows run downwards while canvas y runs up, so the two bottom corners take the larger
    // v, uv.y + uv.h.
    const DrawVertex v[4] = {
        {corners[0], {uv.x, uv.y + uv.h}, color},
        {corners[1], {uv.x, uv.y}, color},
        {corners[2], {uv.x + uv.w, uv.y}, color},
        {corners[3], {uv.x + uv.w, uv.y + uv.h}, color},
    };
    // Split along the top-left to bottom-right diagonal: a software renderer takes such a pair of
    // triangles over an upright rectangle as one rectangle copy instead of filling two triangles.
    static constexpr uint32_t idx[6] = {1, 2, 3, 1, 3, 0};
    addTriangles(texture, v, 4, idx, 6, source);
}

void DrawList::addTriangles(const std::shared_ptr<const Bitmap>& texture, const DrawVertex* vertices, std::size_t count,
                            const uint32_t* indices, std::size_t indexCount, const GameObject* source) {
    if (count == 0 || indexCount == 0) return;
    // The caller's indices count from its own first vertex. With 4 vertices already stored, the
    // indices 1, 2, 3 are stored as 5, 6, 7.
    const auto base = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices, vertices + count);
    // Consecutive triangles of one object with one texture stay one command.
    if (!commands_.empty() && commands_.back().source == source && commands_.back().texture == texture &&
        commands_.back().firstIndex + commands_.back().indexCount == indices_.size() &&
        commands_.back().firstVertex + commands_.back().vertexCount == base) {
        // Both the merge test and a new command's firstIndex rely on indices_ still having its old
        // size, so the new indices are appended only after this branch.
        commands_.back().indexCount += static_cast<uint32_t>(indexCount);
        commands_.back().vertexCount += static_cast<uint32_t>(count);
    } else {
        commands_.push_back({texture, static_cast<uint32_t>(indices_.size()), static_cast<uint32_t>(indexCount), base,
                             static_cast<uint32_t>(count), source});
    }
    for (std::size_t i = 0; i < indexCount; ++i) indices_.push_back(base + indices[i]);
}

namespace {
bool sameColor(const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
// Vertices are compared as bytes: the same bits draw the same pixels (a -0 against a 0 only
// costs a frame drawn again), and one comparison of a run is far cheaper than field by field.
static_assert(sizeof(DrawVertex) == 8 * sizeof(float), "a vertex is its floats, without padding");
bool sameVertices(const DrawVertex* a, const DrawVertex* b, std::size_t n) {
    return n == 0 || std::memcmp(a, b, n * sizeof(DrawVertex)) == 0;
}
} // namespace

bool DrawList::sameAs(const DrawList& o) const {
    if (!sameColor(background, o.background) || vertices_.size() != o.vertices_.size() ||
        indices_.size() != o.indices_.size() || commands_.size() != o.commands_.size())
        return false;
    // Every vertex and index belongs to a command, so the whole arrays compare at once.
    if (!sameVertices(vertices_.data(), o.vertices_.data(), vertices_.size()) ||
        !std::equal(indices_.begin(), indices_.end(), o.indices_.begin()))
        return false;
    for (std::size_t i = 0; i < commands_.size(); ++i) {
        const DrawCommand &a = commands_[i], &b = o.commands_[i];
        if (a.texture != b.texture || a.firstIndex != b.firstIndex || a.indexCount != b.indexCount ||
            a.firstVertex != b.firstVertex || a.vertexCount != b.vertexCount)
            return false;
    }
    return true;
}

std::size_t DrawList::sameLeadingCommands(const DrawList& o) const {
    if (!sameColor(background, o.background)) return 0;
    const std::size_t n = std::min(commands_.size(), o.commands_.size());
    for (std::size_t i = 0; i < n; ++i) {
        const DrawCommand &a = commands_[i], &b = o.commands_[i];
        // Everything before is the same, so the same command starts at the same places.
        if (a.texture != b.texture || a.firstIndex != b.firstIndex || a.indexCount != b.indexCount ||
            a.firstVertex != b.firstVertex || a.vertexCount != b.vertexCount ||
            !std::equal(indices_.begin() + a.firstIndex, indices_.begin() + a.firstIndex + a.indexCount,
                        o.indices_.begin() + b.firstIndex))
            return i;
        if (!sameVertices(vertices_.data() + a.firstVertex, o.vertices_.data() + b.firstVertex, a.vertexCount))
            return i;
    }
    return n;
}

Rect DrawList::boundsOf(const DrawCommand& c) const {
    if (c.vertexCount == 0) return {};
    float x0 = vertices_[c.firstVertex].position.x, x1 = x0, y0 = vertices_[c.firstVertex].position.y, y1 = y0;
    for (uint32_t v = c.firstVertex + 1; v < c.firstVertex + c.vertexCount; ++v) {
        x0 = std::min(x0, vertices_[v].position.x);
        x1 = std::max(x1, vertices_[v].position.x);
        y0 = std::min(y0, vertices_[v].position.y);
        y1 = std::max(y1, vertices_[v].position.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

namespace {

bool sameCommand(const DrawList& a, const DrawCommand& ca, const DrawList& b, const DrawCommand& cb) {
    if (ca.texture != cb.texture || ca.indexCount != cb.indexCount || ca.vertexCount != cb.vertexCount) return false;
    for (uint32_t n = 0; n < ca.indexCount; ++n)
        if (a.indices()[ca.firstIndex + n] - ca.firstVertex != b.indices()[cb.firstIndex + n] - cb.firstVertex) return false;
    return sameVertices(a.vertices().data() + ca.firstVertex, b.vertices().data() + cb.firstVertex, ca.vertexCount);
}

Rect unite(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

bool touch(const Rect& a, const Rect& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

// Adds `r` to the damage; rectangles that touch become one, and past a few the two whose
// union grows least are joined (each rectangle is drawn over again with every command in it).
void addDamage(std::vector<Rect>& rects, Rect r) {
    constexpr std::size_t kMostRects = 4;
    if (r.w <= 0 && r.h <= 0) return;
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < rects.size(); ++i)
            if (touch(rects[i], r)) {
                r = unite(rects[i], r);
                rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(i));
                merged = true;
                break;
            }
    }
    rects.push_back(r);
    while (rects.size() > kMostRects) {
        std::size_t bi = 0, bj = 1;
        float best = -1;
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                const Rect u = unite(rects[i], rects[j]);
                const float growth = u.w * u.h - rects[i].w * rects[i].h - rects[j].w * rects[j].h;
                if (best < 0 || growth < best) {
                    best = growth;
                    bi = i;
                    bj = j;
                }
            }
        const Rect u = unite(rects[bi], rects[bj]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bj));
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bi));
        addDamage(rects, u);
    }
}

// What a command draws, as one number: its texture, its triangles' shape, places and tints.
std::size_t contentHash(const DrawList& list, const DrawCommand& c) {
    std::size_t h = std::hash<const void*>()(c.texture.get()) ^ (std::size_t{c.indexCount} << 20) ^ c.vertexCount;
    auto mix = [&h](uint32_t bits) { h = (h ^ bits) * 1099511628211ull; };
    for (uint32_t v = c.firstVertex; v < c.firstVertex + c.vertexCount; ++v) {
        const DrawVertex& d = list.vertices()[v];
        for (float f : {d.position.x, d.position.y, d.uv.x, d.uv.y}) {
            uint32_t bits;
            std::memcpy(&bits, &f, sizeof bits);
            mix(bits);
        }
        mix(static_cast<uint32_t>(d.color.r8()) | d.color.g8() << 8 | d.color.b8() << 16 |
            static_cast<uint32_t>(d.color.a8()) << 24);
    }
    return h;
}

} // namespace

DrawDamage DrawList::damageSince(const DrawList& previous) const {
    return damageSince(previous, commands_.size(), previous.commands_.size());
}

DrawDamage DrawList::damageSince(const DrawList& previous, std::size_t count, std::size_t previousCount) const {
    count = std::min(count, commands_.size());
    previousCount = std::min(previousCount, previous.commands_.size());
    DrawDamage out;
    if (!sameColor(background, previous.background)) {
        out.whole = true;
        return out;
    }
    // The commands both frames begin with alike are kept as they are (the matching below would
    // pair each with its own), so only the rest are hashed and matched.
    const std::size_t lead = std::min({sameLeadingCommands(previous), count, previousCount});
    // The previous frame's commands by what they draw, each list in drawing order.
    std::unordered_map<std::size_t, std::vector<std::size_t>> before;
    before.reserve(previousCount - lead);
    for (std::size_t i = lead; i < previousCount; ++i)
        before[contentHash(previous, previous.commands_[i])].push_back(i);
    std::vector<bool> kept(previousCount, false);
    std::fill(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(lead), true);
    // A command kept draws the same as one of the previous frame and keeps its order among the
    // kept ones (it comes after the last one kept there); every other command, old or new, is
    // damage.
    std::size_t next = lead; // the previous frame's commands before this one are passed
    for (std::size_t n = lead; n < count; ++n) {
        const DrawCommand& c = commands_[n];
        bool found = false;
        if (const auto it = before.find(contentHash(*this, c)); it != before.end())
            for (std::size_t i : it->second) {
                if (i < next || kept[i] || !sameCommand(*this, c, previous, previous.commands_[i])) continue;
                kept[i] = true;
                next = i + 1;
                found = true;
                break;
            }
        if (!found) addDamage(out.rects, boundsOf(c));
    }
    for (std::size_t i = 0; i < previousCount; ++i)
        if (!kept[i]) addDamage(out.rects, previous.boundsOf(previous.commands_[i]));
    return out;
}

// The pointers lead into commands_, so they hold only until the list is next changed or rebuilt.
std::vector<const DrawCommand*> DrawList::commandsOf(const GameObject* source) const {
    std::vector<const DrawCommand*> out;
    for (const DrawCommand& c : commands_)
        if (c.source == source) out.push_back(&c);
    return out;
}

// ---------------------------------------------------------------------------------------------

namespace {

// The square root of the determinant's size, which is the geometric mean of the two axis scales: 2
// across and 8 up gives 4. Mirroring does not make it negative, and a matrix that flattens
// everything to a line gives 0.
float matrixScale(const Affine2& m) { return std::sqrt(std::fabs(m.a * m.d - m.b * m.c)); }

// Mirrored matrices are refused along with turned and sheared ones, because the snapped path in
// text() places its corners without the matrix.
bool axisAligned(const Affine2& m) {
    return std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f && m.a > 0 && m.d > 0;
}

Rect fullUv() { return {0, 0, 1, 1}; }

struct Item {
    const Component* component;
    const Drawable* drawable;
    float z;
    int order;
};

} // namespace

void DrawContext::quad(const Affine2& m, Rect r, const std::shared_ptr<const Bitmap>& tex, Rect uv, Color color,
                       const GameObject* src) const {
    // Only a size of exactly zero is dropped; a negative width or height passes and mirrors the
    // picture.
    if (color.a <= 0 || r.w == 0 || r.h == 0) return;
    const Vec2 c[4] = {m.apply({r.x, r.y}), m.apply({r.x, r.y + r.h}), m.apply({r.x + r.w, r.y + r.h}),
                       m.apply({r.x + r.w, r.y})};
    frame_->list.addQuad(tex ? tex : frame_->white, c, uv, color, src);
}

std::shared_ptr<const Bitmap> DrawContext::pictureTexture(const Picture* picture, const Affine2& m, Rect r) const {
    if (!picture || !picture->bitmap) return frame_->white;
    if (!picture->scalable || !PictureSizes::enabled()) return picture->bitmap;
    // The longer side on screen: a card turning about one axis keeps its bitmap.
    const float across = m.applyVector({r.w, 0}).length(), up = m.applyVector({0, r.h}).length();
    // A rectangle of 100 by 50 under a matrix that doubles it, at 1.5 pixels per unit, asks for a
    // bitmap of max(200, 100) * 1.5 = 300 pixels.
    return PictureSizes::shared().bitmapFor(*picture, std::max(across, up) * frame_->pixelScale);
}

void DrawContext::text(const Affine2& m, Rect r, const std::string& utf8, TextStyle style, int vertical, Color color,
                       const GameObject* src) const {
    if (utf8.empty() || color.a <= 0 || style.size <= 0) return;
    const float mScale = matrixScale(m);
    // A flattened matrix would show nothing, and mScale is a divisor further down.
    if (mScale <= 0) return;
    const float pixelScale = frame_->pixelScale;
    // Drawn at the pixels it covers, so it stays sharp at any window size and scale.
    const float scale = pixelScale * mScale;
    Color tint = color;
    if (style.outlineWidth > 0 && style.outlineColor.a > 0) {
        // The outline has its own colour, so the fill colour goes into the bitmap.
        style.color = rgbaOf(color.withAlpha(1));
        // Opacity stays in the tint and out of the style, so a fading text asks for the same
        // bitmap in each frame.
        tint = Color{1, 1, 1, color.a};
    }
    const RenderedText rendered = TextRaster::shared().render(utf8, style, scale);
    if (!rendered.bitmap) return;
    // The scale the bitmap was really made at is used from here on, as it need not be the one
    // asked for. Dividing bitmap pixels by it gives units of the text's own space.
    const float s = rendered.scale;
    const float x = style.align == TextHAlign::Left     ? r.x
                    : style.align == TextHAlign::Right  ? r.x + r.w - rendered.width
                                                        : r.x + (r.w - rendered.width) / 2;
    // The text's upper edge, with y up. For r.y = 0, r.h = 100 and a text 40 high it is 100 at the
    // top, 70 in the middle (filling 30 to 70) and 40 at the bottom.
    const float top = vertical == 0 ? r.y + r.h : vertical == 2 ? r.y + rendered.height : r.y + (r.h + rendered.height) / 2;
    const float pad = static_cast<float>(rendered.padding) / s;
    const float bw = static_cast<float>(rendered.bitmap->width) / s, bh = static_cast<float>(rendered.bitmap->height) / s;
    // The padding surrounds the text inside the bitmap, so the quad starts that much further left
    // and higher; the visible text then lines up with r rather than the bitmap's edge.
    const Rect local{x - pad, top + pad - bh, bw, bh};

    // With 1.5 pixels per unit and a matrix scale of 2, a bitmap made at scale 3 gives 3 / 2 =
    // 1.5, equal to pixelScale, so its pixels match the screen's one to one.
    const float deviceScale = s / mScale; // bitmap pixels per canvas unit
    if (axisAligned(m) && std::fabs(deviceScale - pixelScale) < 0.01f * pixelScale) {
        // One bitmap pixel on one screen pixel: snap to the pixel grid for crisp glyphs.
        Vec2 tl = m.apply({local.x, local.y + local.h});
        // Rounded in window pixels and turned back into canvas units: 10.3 units at scale 1.5 is
        // pixel 15.45, which becomes 15 and so 10 units.
        tl = {std::round(tl.x * pixelScale) / pixelScale, std::round(tl.y * pixelScale) / pixelScale};
        const float w = static_cast<float>(rendered.bitmap->width) / pixelScale;
        const float h = static_cast<float>(rendered.bitmap->height) / pixelScale;
        // The size comes from the bitmap's whole pixels, not from the matrix, so the other edges
        // land on the pixel grid as well.
        const Vec2 c[4] = {{tl.x, tl.y - h}, tl, {tl.x + w, tl.y}, {tl.x + w, tl.y - h}};
        frame_->list.addQuad(rendered.bitmap, c, fullUv(), tint, src);
        return;
    }
    quad(m, local, rendered.bitmap, fullUv(), tint, src);
}

namespace {
bool g_overlayShown = false;
} // namespace

bool FrameOverlay::shown() { return g_overlayShown; }
void FrameOverlay::setShown(bool on) { g_overlayShown = on; }

void DrawList::build(const Runtime& runtime) {
    clear();
    DrawContext::Frame frame{*this};
    frame.pixelScale = CanvasSpace::pixelScale();
    // Written as a negated comparison so that NaN is caught too, not only zero and negative
    // scales.
    if (!(frame.pixelScale > 0)) frame.pixelScale = 1;
    frame.white = Pictures::white()->bitmap;
    const WorldView* view = runtime.services().find<WorldView>();
    if (view) {
        background = view->viewBackground();
        frame.worldToCanvas = view->worldToCanvasMatrix();
    }

    auto live = [](const Component& c) { return c.isActiveAndEnabled() && !c.destroyed(); };
    auto zOf = [](const GameObject& o) { return o.transform().worldMatrix().tz; };
    std::vector<Item> world;
    std::vector<Item> layers;
    runtime.visit([&](GameObject& o) {
        // Returning false prunes the whole subtree, so nothing below an inactive or destroyed
        // object is looked at.
        if (!o.activeInHierarchy() || o.destroyed()) return false;
        // Components are taken in their stored order, and the first layer found ends the visit of
        // its object: drawables stored after it are left to the layer, while world items stored
        // before it are already collected.
        for (const auto& c : o.components()) {
            if (!live(*c)) continue;
            const auto* d = dynamic_cast<const Drawable*>(c.get());
            if (!d) continue;
            switch (d->scenePass()) {
            case DrawPass::None: break;
            case DrawPass::World: world.push_back({c.get(), d, zOf(o), d->drawOrder()}); break;
            case DrawPass::WorldLayer:
                world.push_back({c.get(), d, zOf(o), d->drawOrder()});
                return false; // the layer draws its own tree
            case DrawPass::ScreenLayer:
                layers.push_back({c.get(), d, 0, d->drawOrder()});
                return false;
            }
        }
        return true;
    });

    // Without a view there is no map from world to canvas, so the collected world items are
    // dropped here.
    if (view) {
        // Farther (larger z) first, so nearer things end on top.
        std::stable_sort(world.begin(), world.end(), [](const Item& a, const Item& b) {
            if (a.z != b.z) return a.z > b.z;
            return a.order < b.order;
        });
        for (const Item& item : world) {
            // The matrix product applies the object's world matrix first and the view's map
            // second.
            DrawContext context(frame, frame.worldToCanvas * item.component->gameObject().transform().worldMatrix(), 1.0f,
                                false);
            item.drawable->draw(context);
        }
    }

    std::stable_sort(layers.begin(), layers.end(), [](const Item& a, const Item& b) { return a.order < b.order; });
    for (const Item& item : layers) {
        // A screen layer's world matrix is used as it is, without the view, so its units are
        // canvas units and the camera does not move it.
        DrawContext context(frame, item.component->gameObject().transform().worldMatrix(), 1.0f, false);
        item.drawable->draw(context);
    }
    // The service is looked up only while the overlay is shown. Coming last, it lies over
    // everything else.
    const FrameOverlay* overlay = FrameOverlay::shown() ? runtime.services().find<FrameOverlay>() : nullptr;
    if (overlay) {
        DrawContext context(frame, Affine2{}, 1.0f, false);
        overlay->drawOverlay(context);
    }
}

} // namespace engine
