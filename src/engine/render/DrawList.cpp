#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/anim/ParticleEmitter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/gfx/TextRaster.h"
#include "engine/physics/PhysicsDebugDraw.h"
#include "engine/render/Picture.h"
#include "engine/render/TextStyles.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"

namespace engine {

void DrawList::clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    background = kDefaultBackground;
}

void DrawList::addQuad(const std::shared_ptr<const Bitmap>& texture, const Vec2 corners[4], Rect uv, Color color,
                       const GameObject* source) {
    const DrawVertex v[4] = {
        {corners[0], {uv.x, uv.y + uv.h}, color},
        {corners[1], {uv.x, uv.y}, color},
        {corners[2], {uv.x + uv.w, uv.y}, color},
        {corners[3], {uv.x + uv.w, uv.y + uv.h}, color},
    };
    static constexpr uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
    addTriangles(texture, v, 4, idx, 6, source);
}

void DrawList::addTriangles(const std::shared_ptr<const Bitmap>& texture, const DrawVertex* vertices, std::size_t count,
                            const uint32_t* indices, std::size_t indexCount, const GameObject* source) {
    if (count == 0 || indexCount == 0) return;
    const auto base = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices, vertices + count);
    // Consecutive triangles of one object with one texture stay one command.
    if (!commands_.empty() && commands_.back().source == source && commands_.back().texture == texture &&
        commands_.back().firstIndex + commands_.back().indexCount == indices_.size() &&
        commands_.back().firstVertex + commands_.back().vertexCount == base) {
        commands_.back().indexCount += static_cast<uint32_t>(indexCount);
        commands_.back().vertexCount += static_cast<uint32_t>(count);
    } else {
        commands_.push_back({texture, static_cast<uint32_t>(indices_.size()), static_cast<uint32_t>(indexCount), base,
                             static_cast<uint32_t>(count), source});
    }
    for (std::size_t i = 0; i < indexCount; ++i) indices_.push_back(base + indices[i]);
}

std::vector<const DrawCommand*> DrawList::commandsOf(const GameObject* source) const {
    std::vector<const DrawCommand*> out;
    for (const DrawCommand& c : commands_)
        if (c.source == source) out.push_back(&c);
    return out;
}

// ---------------------------------------------------------------------------------------------

namespace {

bool live(const Component* c) { return c && c->isActiveAndEnabled() && !c->destroyed(); }

float matrixScale(const Affine2& m) { return std::sqrt(std::fabs(m.a * m.d - m.b * m.c)); }

bool axisAligned(const Affine2& m) {
    return std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f && m.a > 0 && m.d > 0;
}

// The camera's world-to-canvas map as a matrix (the camera is orthographic, so it is affine).
Affine2 cameraMatrix(const Camera& cam) {
    const Vec2 o = cam.worldToCanvas({0, 0, 0});
    const Vec2 x = cam.worldToCanvas({1, 0, 0});
    const Vec2 y = cam.worldToCanvas({0, 1, 0});
    return {x.x - o.x, x.y - o.y, y.x - o.x, y.y - o.y, o.x, o.y, 0};
}

Rect fullUv() { return {0, 0, 1, 1}; }

struct WorldItem {
    enum Kind { Sprite, TextItem, Particles, WorldCanvas } kind;
    const Component* component;
    float z;
    int sortingOrder;
    std::size_t sequence;
};

} // namespace

class DrawListBuilder {
public:
    explicit DrawListBuilder(DrawList& list) : list_(list) {
        pixelScale_ = Canvas::pixelScale();
        if (!(pixelScale_ > 0)) pixelScale_ = 1;
        white_ = Pictures::white()->bitmap;
    }

    void build(const Runtime& runtime) {
        camera_ = Camera::main();
        if (camera_) {
            list_.background = camera_->backgroundColor;
            world_ = cameraMatrix(*camera_);
        }
        std::vector<WorldItem> world;
        std::vector<const Canvas*> canvases;
        runtime.visit([&](GameObject& o) {
            if (!o.activeInHierarchy() || o.destroyed()) return false;
            for (const auto& c : o.components()) {
                if (!live(c.get())) continue;
                if (auto* canvas = dynamic_cast<const Canvas*>(c.get())) {
                    if (canvas->worldSpace) world.push_back({WorldItem::WorldCanvas, canvas, zOf(o), 0, world.size()});
                    else canvases.push_back(canvas);
                    return false; // the canvas draws its own tree
                }
                if (auto* s = dynamic_cast<const SpriteRenderer*>(c.get()))
                    world.push_back({WorldItem::Sprite, s, zOf(o), s->sortingOrder, world.size()});
                else if (auto* t = dynamic_cast<const TextMesh*>(c.get()))
                    world.push_back({WorldItem::TextItem, t, zOf(o), t->sortingOrder, world.size()});
                else if (auto* p = dynamic_cast<const ParticleEmitter*>(c.get()))
                    world.push_back({WorldItem::Particles, p, zOf(o), 0, world.size()});
            }
            return true;
        });

        if (camera_) {
            // Farther (larger z) first, so nearer things end on top.
            std::stable_sort(world.begin(), world.end(), [](const WorldItem& a, const WorldItem& b) {
                if (a.z != b.z) return a.z > b.z;
                return a.sortingOrder < b.sortingOrder;
            });
            for (const WorldItem& item : world) drawWorldItem(item);
        }

        std::stable_sort(canvases.begin(), canvases.end(),
                         [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
        for (const Canvas* canvas : canvases) {
            const GameObject& root = canvas->gameObject();
            drawUi(root, root.transform().worldMatrix(), 1.0f);
        }
        if (physicsDebugEnabled())
            drawPhysicsDebug([&](Vec2 a, Vec2 b, Color color) {
                const Vec2 d = b - a;
                const float len = d.length();
                if (len <= 0) return;
                const Vec2 n = Vec2{-d.y, d.x} * (1.0f / (len * pixelScale_)); // one pixel to each side
                const Vec2 c[4] = {a - n, a + n, b + n, b - n};
                list_.addQuad(white_, c, fullUv(), color);
            });
    }

private:
    static float zOf(const GameObject& o) { return o.transform().worldMatrix().tz; }

    void drawWorldItem(const WorldItem& item) {
        const GameObject& o = item.component->gameObject();
        const Affine2 m = world_ * o.transform().worldMatrix();
        switch (item.kind) {
        case WorldItem::Sprite: {
            const auto* s = static_cast<const SpriteRenderer*>(item.component);
            const Rect r{-s->size.x / 2, -s->size.y / 2, s->size.x, s->size.y};
            Rect uv = fullUv();
            if (s->flipX) uv = {1, 0, -1, 1};
            quad(m, r, s->picture ? s->picture->bitmap : white_, uv, s->color, &o);
            break;
        }
        case WorldItem::TextItem: {
            const auto* t = static_cast<const TextMesh*>(item.component);
            TextStyle style;
            style.size = t->fontSize;
            style.bold = t->bold;
            style.align = horizontalOf(t->anchor);
            text(m, Rect{0, 0, 0, 0}, t->text, style, verticalOf(t->anchor), t->color, &o);
            break;
        }
        case WorldItem::Particles:
            particles(*static_cast<const ParticleEmitter*>(item.component), world_, 1.0f);
            break;
        case WorldItem::WorldCanvas: drawUi(o, m, 1.0f); break;
        }
    }

    // One UI object and its subtree; m maps the object's own space to canvas units.
    void drawUi(const GameObject& o, const Affine2& m, float alpha) {
        if (!o.activeInHierarchy() || o.destroyed()) return;
        const RectTransform* rt = nullptr;
        for (const auto& c : o.components()) {
            if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && live(g))
                alpha = (g->ignoreParentGroups ? 1.0f : alpha) * std::clamp(g->alpha, 0.0f, 1.0f);
            else if (auto* r = dynamic_cast<const RectTransform*>(c.get()))
                rt = r;
        }
        if (alpha > 0)
            for (const auto& c : o.components()) {
                if (!live(c.get())) continue;
                const Component* comp = c.get();
                if (auto* img = dynamic_cast<const Image*>(comp)) {
                    if (rt) image(*img, m, rt->rect(), alpha);
                } else if (auto* raw = dynamic_cast<const RawImage*>(comp)) {
                    if (rt) rawImage(*raw, m, rt->rect(), alpha);
                } else if (auto* t = dynamic_cast<const Text*>(comp)) {
                    if (rt) uiText(*t, m, rt->rect(), alpha);
                } else if (auto* p = dynamic_cast<const ParticleEmitter*>(comp)) {
                    particles(*p, canvasOf(m, o), alpha);
                }
            }
        for (const auto& child : o.children()) drawUi(*child, m * child->transform().localMatrix(), alpha);
    }

    // Particles live where their emitter's object tree places things (canvas units under a
    // screen canvas, world units under a world-space one): undo the object's own placement.
    Affine2 canvasOf(const Affine2& objectToCanvas, const GameObject& o) const {
        return objectToCanvas * o.transform().worldMatrix().inverse();
    }

    // ---- primitives in an object's space ----

    void quad(const Affine2& m, Rect r, const std::shared_ptr<const Bitmap>& tex, Rect uv, Color color,
              const GameObject* src) {
        if (color.a <= 0 || r.w == 0 || r.h == 0) return;
        const Vec2 c[4] = {m.apply({r.x, r.y}), m.apply({r.x, r.y + r.h}), m.apply({r.x + r.w, r.y + r.h}),
                           m.apply({r.x + r.w, r.y})};
        list_.addQuad(tex ? tex : white_, c, uv, color, src);
    }

    static Rect aspectFit(Rect r, const Picture* pic) {
        if (!pic || pic->width() <= 0 || pic->height() <= 0 || r.w <= 0 || r.h <= 0) return r;
        const float aspect = static_cast<float>(pic->width()) / static_cast<float>(pic->height());
        if (r.w / r.h > aspect) {
            const float w = r.h * aspect;
            return {r.x + (r.w - w) / 2, r.y, w, r.h};
        }
        const float h = r.w / aspect;
        return {r.x, r.y + (r.h - h) / 2, r.w, h};
    }

    void image(const Image& img, const Affine2& m, Rect r, float alpha) {
        Color color = img.effectiveColor();
        color.a *= alpha;
        if (color.a <= 0) return;
        const Picture* pic = img.picture.get();
        const std::shared_ptr<const Bitmap> tex = pic && pic->bitmap ? pic->bitmap : white_;
        const GameObject* src = &img.gameObject();
        if (img.preserveAspect && img.type != Image::Type::Sliced) r = aspectFit(r, pic);

        switch (img.type) {
        case Image::Type::Simple: quad(m, r, tex, fullUv(), color, src); break;
        case Image::Type::Sliced:
            if (pic && pic->hasBorder()) sliced(img, *pic, m, r, color);
            else quad(m, r, tex, fullUv(), color, src);
            break;
        case Image::Type::Filled: filled(img, tex, m, r, color); break;
        }
    }

    void sliced(const Image& img, const Picture& pic, const Affine2& m, Rect r, Color color) {
        const float k = img.slicedScale > 0 ? img.slicedScale : 1.0f;
        float l = static_cast<float>(pic.borderLeft) * k, rr = static_cast<float>(pic.borderRight) * k;
        float b = static_cast<float>(pic.borderBottom) * k, t = static_cast<float>(pic.borderTop) * k;
        // Borders wider than the rectangle shrink together, so the corners still meet.
        if (l + rr > std::fabs(r.w) && l + rr > 0) {
            const float s = std::fabs(r.w) / (l + rr);
            l *= s;
            rr *= s;
        }
        if (b + t > std::fabs(r.h) && b + t > 0) {
            const float s = std::fabs(r.h) / (b + t);
            b *= s;
            t *= s;
        }
        const float W = static_cast<float>(pic.width()), H = static_cast<float>(pic.height());
        const float xs[4] = {r.x, r.x + l, r.x + r.w - rr, r.x + r.w};
        const float ys[4] = {r.y, r.y + b, r.y + r.h - t, r.y + r.h};
        const float us[4] = {0, pic.borderLeft / W, 1 - pic.borderRight / W, 1};
        const float vs[4] = {1, 1 - pic.borderBottom / H, pic.borderTop / H, 0};
        DrawVertex v[16];
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 4; ++i) v[j * 4 + i] = {m.apply({xs[i], ys[j]}), {us[i], vs[j]}, color};
        uint32_t idx[54];
        int n = 0;
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                const auto a = static_cast<uint32_t>(j * 4 + i);
                for (uint32_t q : {a, a + 4, a + 5, a, a + 5, a + 1}) idx[n++] = q;
            }
        list_.addTriangles(pic.bitmap, v, 16, idx, static_cast<std::size_t>(n), &img.gameObject());
    }

    void filled(const Image& img, const std::shared_ptr<const Bitmap>& tex, const Affine2& m, Rect r, Color color) {
        const float f = img.fillAmount();
        const GameObject* src = &img.gameObject();
        if (f <= 0) return;
        if (f >= 1) return quad(m, r, tex, fullUv(), color, src);
        switch (img.fillMethod) {
        case Image::FillMethod::Horizontal:
            if (img.fillOrigin == 1) quad(m, {r.x + r.w * (1 - f), r.y, r.w * f, r.h}, tex, {1 - f, 0, f, 1}, color, src);
            else quad(m, {r.x, r.y, r.w * f, r.h}, tex, {0, 0, f, 1}, color, src);
            break;
        case Image::FillMethod::Vertical:
            if (img.fillOrigin == 1) quad(m, {r.x, r.y + r.h * (1 - f), r.w, r.h * f}, tex, {0, 0, 1, f}, color, src);
            else quad(m, {r.x, r.y, r.w, r.h * f}, tex, {0, 1 - f, 1, f}, color, src);
            break;
        case Image::FillMethod::Radial360: radial(img, tex, m, r, color); break;
        }
    }

    // A pie slice of the rectangle: from the origin's edge, fillAmount of a full turn.
    void radial(const Image& img, const std::shared_ptr<const Bitmap>& tex, const Affine2& m, Rect r, Color color) {
        constexpr float deg = std::numbers::pi_v<float> / 180.0f;
        static constexpr float originAngle[4] = {-90, 0, 90, 180}; // bottom, right, top, left
        const float start = originAngle[std::clamp(img.fillOrigin, 0, 3)];
        const float sweep = 360.0f * img.fillAmount();
        const float dir = img.fillClockwise ? -1.0f : 1.0f; // y is up: clockwise turns the angle down

        // Where a ray from the centre at this angle leaves the unit square.
        auto edge = [&](float a) {
            const float cs = std::cos(a * deg), sn = std::sin(a * deg);
            const float t = 0.5f / std::max(std::fabs(cs), std::fabs(sn));
            return Vec2{0.5f + cs * t, 0.5f + sn * t};
        };
        std::vector<Vec2> pts{{0.5f, 0.5f}, edge(start)};
        // The square's corners the slice passes, in the order it passes them.
        const float rel = std::fmod(dir * (45.0f - start) + 720.0f, 90.0f); // offset to the next corner
        const float firstCorner = rel == 0 ? 90.0f : rel;
        for (float off = firstCorner; off < sweep; off += 90.0f) pts.push_back(edge(start + dir * off));
        pts.push_back(edge(start + dir * sweep));

        std::vector<DrawVertex> v;
        v.reserve(pts.size());
        for (const Vec2& p : pts)
            v.push_back({m.apply({r.x + p.x * r.w, r.y + p.y * r.h}), {p.x, 1 - p.y}, color});
        std::vector<uint32_t> idx;
        for (uint32_t i = 1; i + 1 < v.size(); ++i) idx.insert(idx.end(), {0u, i, i + 1});

        // The two straight cuts get a one-pixel strip that fades out, so they are smooth
        // rather than stair-stepped. Each strip lies on the side away from the slice.
        const Affine2 inv = m.inverse();
        auto feather = [&](Vec2 edgePoint, float normalAngle) {
            const Vec2 a = v[0].position;
            const Vec2 b = m.apply({r.x + edgePoint.x * r.w, r.y + edgePoint.y * r.h});
            const Vec2 d = b - a;
            const float len = d.length();
            if (len <= 0) return;
            Vec2 n{-d.y / len, d.x / len};
            const Vec2 side = m.applyVector({std::cos(normalAngle * deg) * r.w, std::sin(normalAngle * deg) * r.h});
            if (n.x * side.x + n.y * side.y < 0) n = n * -1.0f;
            n = n * (1.0f / pixelScale_);
            const auto base = static_cast<uint32_t>(v.size());
            for (const Vec2& p : {a, b, b + n, a + n}) {
                const Vec2 l = inv.apply(p);
                const Vec2 uv{std::clamp((l.x - r.x) / r.w, 0.0f, 1.0f), std::clamp(1 - (l.y - r.y) / r.h, 0.0f, 1.0f)};
                Color c = color;
                if (v.size() >= base + 2) c.a = 0;
                v.push_back({p, uv, c});
            }
            idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        };
        if (r.w != 0 && r.h != 0) {
            feather(pts[1], start - dir * 90.0f);
            feather(pts.back(), start + dir * (sweep + 90.0f));
        }
        list_.addTriangles(tex, v.data(), v.size(), idx.data(), idx.size(), &img.gameObject());
    }

    void rawImage(const RawImage& raw, const Affine2& m, Rect r, float alpha) {
        Color color = raw.effectiveColor();
        color.a *= alpha;
        // uvRect is y-up (0 at the bottom of the picture); textures run top to bottom.
        const Rect uv{raw.uvRect.x, 1 - (raw.uvRect.y + raw.uvRect.h), raw.uvRect.w, raw.uvRect.h};
        quad(m, r, raw.picture ? raw.picture->bitmap : white_, uv, color, &raw.gameObject());
    }

    void uiText(const Text& t, const Affine2& m, Rect r, float alpha) {
        if (t.text.empty()) return;
        Color color = t.effectiveColor();
        color.a *= alpha;
        TextStyle style = textStyleOf(t, t.resolvedFontSize(), t.wrap && r.w > 0 ? r.w : 0);
        text(m, r, t.text, style, verticalOf(t.alignment), color, &t.gameObject());
    }

    // A text as one quad of its rendered bitmap, placed by alignment in r (object space).
    void text(const Affine2& m, Rect r, const std::string& utf8, TextStyle style, int vertical, Color color,
              const GameObject* src) {
        if (utf8.empty() || color.a <= 0 || style.size <= 0) return;
        const float mScale = matrixScale(m);
        if (mScale <= 0) return;
        // Drawn at the pixels it covers, so it stays sharp at any window size and scale.
        const float scale = pixelScale_ * mScale;
        Color tint = color;
        if (style.outlineWidth > 0 && style.outlineColor.a > 0) {
            // The outline has its own colour, so the fill colour goes into the bitmap.
            style.color = rgbaOf(color.withAlpha(1));
            tint = Color{1, 1, 1, color.a};
        }
        const RenderedText rendered = TextRaster::shared().render(utf8, style, scale);
        if (!rendered.bitmap) return;
        const float s = rendered.scale;
        const float x = style.align == TextHAlign::Left     ? r.x
                        : style.align == TextHAlign::Right  ? r.x + r.w - rendered.width
                                                            : r.x + (r.w - rendered.width) / 2;
        const float top = vertical == 0 ? r.y + r.h : vertical == 2 ? r.y + rendered.height : r.y + (r.h + rendered.height) / 2;
        const float pad = static_cast<float>(rendered.padding) / s;
        const float bw = static_cast<float>(rendered.bitmap->width) / s, bh = static_cast<float>(rendered.bitmap->height) / s;
        const Rect local{x - pad, top + pad - bh, bw, bh};

        const float deviceScale = s / mScale; // bitmap pixels per canvas unit
        if (axisAligned(m) && std::fabs(deviceScale - pixelScale_) < 0.01f * pixelScale_) {
            // One bitmap pixel on one screen pixel: snap to the pixel grid for crisp glyphs.
            Vec2 tl = m.apply({local.x, local.y + local.h});
            tl = {std::round(tl.x * pixelScale_) / pixelScale_, std::round(tl.y * pixelScale_) / pixelScale_};
            const float w = static_cast<float>(rendered.bitmap->width) / pixelScale_;
            const float h = static_cast<float>(rendered.bitmap->height) / pixelScale_;
            const Vec2 c[4] = {{tl.x, tl.y - h}, tl, {tl.x + w, tl.y}, {tl.x + w, tl.y - h}};
            list_.addQuad(rendered.bitmap, c, fullUv(), tint, src);
            return;
        }
        quad(m, local, rendered.bitmap, fullUv(), tint, src);
    }

    void particles(const ParticleEmitter& e, const Affine2& m, float alpha) {
        const auto& ps = e.particles();
        if (ps.empty()) return;
        const float unit = matrixScale(m);
        constexpr float deg = std::numbers::pi_v<float> / 180.0f;
        for (const Particle& p : ps) {
            const PictureRef pic = e.pictureOf(p);
            Color color = p.color;
            color.a *= alpha;
            if (color.a <= 0) continue;
            const Vec2 c = m.apply(p.position);
            float w = p.size * unit, h = w;
            if (pic && pic->height() > 0) h = w * static_cast<float>(pic->height()) / static_cast<float>(pic->width());
            const float cs = std::cos(p.rotation * deg), sn = std::sin(p.rotation * deg);
            const Vec2 ax{cs * w / 2, sn * w / 2}, ay{-sn * h / 2, cs * h / 2};
            const Vec2 corners[4] = {c - ax - ay, c - ax + ay, c + ax + ay, c + ax - ay};
            list_.addQuad(pic && pic->bitmap ? pic->bitmap : white_, corners, fullUv(), color, &e.gameObject());
        }
    }

    DrawList& list_;
    float pixelScale_ = 1;
    std::shared_ptr<const Bitmap> white_;
    const Camera* camera_ = nullptr;
    Affine2 world_{};
};

void DrawList::build(const Runtime& runtime) {
    clear();
    DrawListBuilder(*this).build(runtime);
}

} // namespace engine
