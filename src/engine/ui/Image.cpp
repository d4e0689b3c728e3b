#include "engine/ui/Image.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"

namespace engine {

// Works through setSize, which sets the part added to the anchors' span, so the rectangle equals
// the picture's size when both anchors coincide. Without a bitmap or a rectangle nothing changes.
void Image::setNativeSize() {
    if (!picture || !picture->bitmap) return;
    if (RectTransform* rt = rectTransform()) rt->setSize({static_cast<float>(picture->width()), static_cast<float>(picture->height())});
}

// ---- drawing ----------------------------------------------------------------------------

namespace {

Rect fullUv() { return {0, 0, 1, 1}; }

// Gives the largest centred rectangle of the picture's shape. A 200 by 100 picture in a 100 by 100
// rectangle at the origin has aspect 2, so it keeps the width and becomes {0, 25, 100, 50}.
// Missing pictures and empty sizes return r as it is, which also keeps the divisions away from
// zero.
Rect aspectFit(Rect r, const Picture* pic) {
    if (!pic || pic->width() <= 0 || pic->height() <= 0 || r.w <= 0 || r.h <= 0) return r;
    const float aspect = static_cast<float>(pic->width()) / static_cast<float>(pic->height());
    if (r.w / r.h > aspect) {
        const float w = r.h * aspect;
        return {r.x + (r.w - w) / 2, r.y, w, r.h};
    }
    const float h = r.w / aspect;
    return {r.x, r.y + (r.h - h) / 2, r.w, h};
}

void sliced(const DrawContext& ctx, const Image& img, const Picture& pic, const Affine2& m, Rect r, Color color) {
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
            // Each cell is split along its top-left to bottom-right diagonal, as a quad is, so a
            // software renderer copies it as a rectangle instead of filling two triangles.
            const auto a = static_cast<uint32_t>(j * 4 + i); // the cell's bottom-left corner
            for (uint32_t q : {a + 4, a + 5, a + 1, a + 4, a + 1, a}) idx[n++] = q;
        }
    ctx.list().addTriangles(pic.bitmap, v, 16, idx, static_cast<std::size_t>(n), &img.gameObject());
}

// A pie slice of the rectangle: from the origin's edge, fillAmount of a full turn.
void radial(const DrawContext& ctx, const Image& img, const std::shared_ptr<const Bitmap>& tex, const Affine2& m, Rect r,
            Color color) {
    constexpr float deg = std::numbers::pi_v<float> / 180.0f;
    static constexpr float originAngle[4] = {-90, 0, 90, 180}; // bottom, right, top, left
    const float start = originAngle[std::clamp(img.fillOrigin, 0, 3)];
    const float sweep = 360.0f * img.fillAmount();
    const float dir = img.fillClockwise ? -1.0f : 1.0f; // y is up: clockwise turns the angle down

    // Where a ray from the centre at this angle leaves the unit square.
    auto edge = [&](float a) {
        const float cs = std::cos(a * deg), sn = std::sin(a * deg);
        // Stretches the ray until its longer component is half the square. At 0 degrees t is 0.5
        // and the point is (1, 0.5); at 45 degrees t is about 0.707 and the point is the corner
        // (1, 1).
        const float t = 0.5f / std::max(std::fabs(cs), std::fabs(sn));
        return Vec2{0.5f + cs * t, 0.5f + sn * t};
    };
    // The centre comes first and the starting edge second; the triangle fan and the two feather
    // calls below rely on this order.
    std::vector<Vec2> pts{{0.5f, 0.5f}, edge(start)};
    // The square's corners the slice passes, in the order it passes them.
    const float rel = std::fmod(dir * (45.0f - start) + 720.0f, 90.0f); // offset to the next corner
    const float firstCorner = rel == 0 ? 90.0f : rel;
    // A half turn sweeps 180 degrees and passes corners at 45 and 135. With the centre and both
    // ends that makes five points and three triangles. The strict comparison avoids doubling a
    // corner on which the slice ends.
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
    const float pixelScale = ctx.pixelScale();
    auto feather = [&](Vec2 edgePoint, float normalAngle) {
        const Vec2 a = v[0].position;
        const Vec2 b = m.apply({r.x + edgePoint.x * r.w, r.y + edgePoint.y * r.h});
        const Vec2 d = b - a;
        const float len = d.length();
        if (len <= 0) return;
        // A line has two normals; the wanted side is sent through the same matrix to choose
        // between them, so mirrored or rotated images still feather outwards.
        Vec2 n{-d.y / len, d.x / len};
        const Vec2 side = m.applyVector({std::cos(normalAngle * deg) * r.w, std::sin(normalAngle * deg) * r.h});
        if (n.x * side.x + n.y * side.y < 0) n = n * -1.0f;
        n = n * (1.0f / pixelScale);
        const auto base = static_cast<uint32_t>(v.size());
        for (const Vec2& p : {a, b, b + n, a + n}) {
            const Vec2 l = inv.apply(p);
            const Vec2 uv{std::clamp((l.x - r.x) / r.w, 0.0f, 1.0f), std::clamp(1 - (l.y - r.y) / r.h, 0.0f, 1.0f)};
            Color c = color;
            // The first two vertices lie on the cut and keep the colour; the two outer ones become
            // transparent, which makes the fade.
            if (v.size() >= base + 2) c.a = 0;
            v.push_back({p, uv, c});
        }
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    };
    // Feathering divides by the width and height to find its texture coordinates.
    if (r.w != 0 && r.h != 0) {
        // Clockwise from the bottom this is -90 + 90 = 0, pointing right, while the slice opens to
        // the left.
        feather(pts[1], start - dir * 90.0f);
        feather(pts.back(), start + dir * (sweep + 90.0f));
    }
    ctx.list().addTriangles(tex, v.data(), v.size(), idx.data(), idx.size(), &img.gameObject());
}

// Cuts the rectangle and the texture by the same fraction, so the picture is uncovered rather than
// squeezed. Empty and full amounts are settled first, so the radial case gets a sweep strictly
// between nothing and a full turn.
void filled(const DrawContext& ctx, const Image& img, const std::shared_ptr<const Bitmap>& tex, const Affine2& m, Rect r,
            Color color) {
    const float f = img.fillAmount();
    const GameObject* src = &img.gameObject();
    if (f <= 0) return;
    if (f >= 1) return ctx.quad(m, r, tex, fullUv(), color, src);
    switch (img.fillMethod) {
    case Image::FillMethod::Horizontal:
        // At f = 0.25 in a width of 200, the quad starts 150 in, is 50 wide and shows u from 0.75
        // to 1.
        if (img.fillOrigin == 1) ctx.quad(m, {r.x + r.w * (1 - f), r.y, r.w * f, r.h}, tex, {1 - f, 0, f, 1}, color, src);
        else ctx.quad(m, {r.x, r.y, r.w * f, r.h}, tex, {0, 0, f, 1}, color, src);
        break;
    case Image::FillMethod::Vertical:
        if (img.fillOrigin == 1) ctx.quad(m, {r.x, r.y + r.h * (1 - f), r.w, r.h * f}, tex, {0, 0, 1, f}, color, src);
        else ctx.quad(m, {r.x, r.y, r.w, r.h * f}, tex, {0, 1 - f, 1, f}, color, src);
        break;
    case Image::FillMethod::Radial360: radial(ctx, img, tex, m, r, color); break;
    }
}

} // namespace

void Image::draw(DrawContext& context) const {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    const Affine2& m = context.matrix();
    Color c = effectiveColor();
    c.a *= context.alpha();
    if (c.a <= 0) return;
    const Picture* pic = picture.get();
    const GameObject* src = &gameObject();
    // Must come before the texture is requested, because that request depends on the rectangle
    // really drawn. Sliced images ignore preserveAspect, as their middle is meant to stretch.
    if (preserveAspect && type != Type::Sliced) r = aspectFit(r, pic);
    const std::shared_ptr<const Bitmap> tex = context.pictureTexture(pic, m, r);

    switch (type) {
    case Type::Simple: context.quad(m, r, tex, fullUv(), c, src); break;
    case Type::Sliced:
        if (pic && pic->hasBorder()) sliced(context, *this, *pic, m, r, c);
        else context.quad(m, r, tex, fullUv(), c, src);
        break;
    case Type::Filled: filled(context, *this, tex, m, r, c); break;
    }
}

// A uvRect of {0, 0, 1, 0.25}, the bottom quarter, becomes v from 0.75 to 1. Negative extents
// mirror the picture, so the size estimate uses their absolute values, and a zero extent falls
// back to the rectangle's own size.
void RawImage::draw(DrawContext& context) const {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    Color c = effectiveColor();
    c.a *= context.alpha();
    // uvRect is y-up (0 at the bottom of the picture); textures run top to bottom.
    const Rect uv{uvRect.x, 1 - (uvRect.y + uvRect.h), uvRect.w, uvRect.h};
    const Rect r = rt->rect();
    // The texture's size is the whole picture's on screen, of which r shows the part uv.
    const Rect whole{r.x, r.y, uv.w != 0 ? r.w / std::fabs(uv.w) : r.w, uv.h != 0 ? r.h / std::fabs(uv.h) : r.h};
    context.quad(context.matrix(), r, context.pictureTexture(picture.get(), context.matrix(), whole), uv, c, &gameObject());
}

} // namespace engine
