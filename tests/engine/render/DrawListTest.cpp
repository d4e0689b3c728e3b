// The draw list: what a frame draws, in which order, where, in which colour and with which
// part of which picture, built headless from the scene.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/anim/ParticleEmitter.h"
#include "engine/core/GameObject.h"
#include "engine/gfx/TextRaster.h"
#include "engine/render/DrawList.h"
#include "engine/render/SoftwareSurface.h"
#include "engine/gfx/Picture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"

namespace engine {
namespace {

// Builds small scenes by hand, runs an engine frame and checks the draw list made from it: the
// order of the commands and the vertices, picture coordinates, colours and textures each object
// got. Most tests add objects through the fixture's helpers, call build() and then ask the list by
// object, so a change to an object shows only after another build(). Canvas positions have y up
// from the bottom-left, while picture coordinates have y down from the top-left, so vertical
// values flip between the two. One test also paints the list into a software surface and looks at
// the pixels.
class DrawListTest : public ::testing::Test {
protected:
    // The engine is a member and gets the window size as it is constructed, so it already exists
    // when the body creates the canvas.
    explicit DrawListTest(Vec2 window = {1280, 720}) : engine(options(window)) { canvas = Canvas::create("Canvas"); }
    static EngineOptions options(Vec2 window) {
        EngineOptions o;
        o.windowSize = window;
        return o;
    }

    // A UI rectangle centred at `at` in the canvas (origin bottom-left).
    GameObject* box(const std::string& name, Vec2 at, Vec2 size, GameObject* parent = nullptr) {
        GameObject* o = GameObject::create(name, parent ? parent : canvas);
        auto* rt = o->addComponent<RectTransform>();
        // Under a parent the anchor is the parent's centre and `at` is an offset from it, so {0,
        // 0} centres a child; without one, `at` is measured from the canvas's bottom-left corner.
        rt->anchorMin = rt->anchorMax = parent ? Vec2{0.5f, 0.5f} : Vec2{0, 0};
        rt->anchoredPosition = at;
        rt->sizeDelta = size;
        rt->refresh();
        return o;
    }
    Image* image(const std::string& name, Vec2 at, Vec2 size, GameObject* parent = nullptr) {
        return box(name, at, size, parent)->addComponent<Image>();
    }
    SpriteRenderer* sprite(const std::string& name, Vec3 at, int sortingOrder = 0) {
        GameObject* o = GameObject::create(name);
        o->transform().setLocalPosition(at);
        auto* s = o->addComponent<SpriteRenderer>();
        s->sortingOrder = sortingOrder;
        return s;
    }
    Camera* camera(Vec3 at = {}) {
        GameObject* o = GameObject::create("Camera");
        o->transform().setLocalPosition(at);
        return o->addComponent<Camera>();
    }

    const DrawList& build() {
        // The frame runs before the list is built, so what the test has just changed is taken in
        // first. The reference returned is to the one list of the fixture, which the next call
        // fills again.
        engine.frame();
        list.build(engine.runtime());
        return list;
    }

    // One name per command, in drawing order, so an object drawn with two commands would appear
    // twice.
    std::vector<std::string> order() const {
        std::vector<std::string> out;
        for (const DrawCommand& c : list.commands()) out.push_back(c.source ? c.source->name() : "?");
        return out;
    }
    // Copies the vertices in the list's own order, which the tests rely on: a plain quad goes
    // bottom-left, top-left, top-right, bottom-right.
    std::vector<DrawVertex> verticesOf(const GameObject* o) const {
        std::vector<DrawVertex> out;
        for (const DrawCommand* c : list.commandsOf(o))
            for (uint32_t i = c->firstVertex; i < c->firstVertex + c->vertexCount; ++i) out.push_back(list.vertices()[i]);
        return out;
    }
    Rect boundsOf(const GameObject* o) const {
        const auto v = verticesOf(o);
        if (v.empty()) return {};
        // Starts from the first vertex rather than from zero, so a shape away from the origin is
        // not stretched to reach it.
        Vec2 lo = v[0].position, hi = v[0].position;
        for (const auto& p : v) {
            lo = {std::min(lo.x, p.position.x), std::min(lo.y, p.position.y)};
            hi = {std::max(hi.x, p.position.x), std::max(hi.y, p.position.y)};
        }
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
    // Covered area of an object's fully visible triangles, and their centroid.
    std::pair<float, Vec2> solidArea(const GameObject* o) const {
        float area = 0;
        Vec2 weighted;
        for (const DrawCommand* c : list.commandsOf(o))
            for (uint32_t i = c->firstIndex; i < c->firstIndex + c->indexCount; i += 3) {
                const DrawVertex& a = list.vertices()[list.indices()[i]];
                const DrawVertex& b = list.vertices()[list.indices()[i + 1]];
                const DrawVertex& d = list.vertices()[list.indices()[i + 2]];
                // A triangle with a corner at alpha 0 fades out, so it does not count as solid.
                if (a.color.a <= 0 || b.color.a <= 0 || d.color.a <= 0) continue;
                // Half the cross product of two sides; the absolute value makes the result the
                // same for either winding.
                const float t = std::fabs((b.position.x - a.position.x) * (d.position.y - a.position.y) -
                                          (d.position.x - a.position.x) * (b.position.y - a.position.y)) / 2;
                area += t;
                // The corners' mean is the triangle's centroid; weighting it by the area here and
                // dividing by the total at the end gives the centroid of the whole shape.
                weighted += (a.position + b.position + d.position) * (t / 3);
            }
        // With no solid triangle the area is 0, and the division is skipped.
        return {area, area > 0 ? weighted / area : Vec2{}};
    }

    // Declared before the list, so it is destroyed after it: the list's commands hold plain
    // pointers to game objects.
    Engine engine;
    GameObject* canvas = nullptr;
    DrawList list;
};

void expectNear(Vec2 got, Vec2 want, float tol = 0.01f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
}

TEST_F(DrawListTest, WorldByDepthThenCanvasesBySortOrderThenTreeOrder) {
    camera();
    sprite("Near", {0, 0, -1});
    sprite("Far", {0, 0, 5});
    sprite("TieHigh", {0, 0, 2}, 3);
    sprite("TieLow", {0, 0, 2}, 1);
    GameObject* top = Canvas::create("TopCanvas", 5);
    // Made under the first canvas and then moved: the canvas an object hangs in when the list is
    // built decides its place.
    image("OnTop", {50, 50}, {10, 10}, nullptr)->gameObject().setParent(top, false);
    image("First", {50, 50}, {10, 10});
    image("Second", {50, 50}, {10, 10});
    image("Hidden", {50, 50}, {10, 10})->gameObject().setActive(false);
    image("Disabled", {50, 50}, {10, 10})->setEnabled(false);
    build();
    // Larger z is drawn first: 5, then the two at 2 with sorting order 1 before 3, then −1. The
    // order of creation was different, so it cannot explain this result. The hidden and the
    // disabled image leave no command.
    EXPECT_EQ(order(), (std::vector<std::string>{"Far", "TieLow", "TieHigh", "Near", "First", "Second", "OnTop"}));

    GameObject::findGlobal("Canvas/First")->setAsLastSibling();
    build();
    EXPECT_EQ(order(), (std::vector<std::string>{"Far", "TieLow", "TieHigh", "Near", "Second", "First", "OnTop"}))
        << "moving an object to the end puts it on top";
}

// A draw group draws its marked objects after the rest of its tree, and only its own: what
// follows the group still goes on top.
TEST_F(DrawListTest, ADrawGroupDrawsItsMarkedObjectsOverTheRestOfItsTree) {
    Image* board = image("Board", {300, 300}, {400, 400});
    board->gameObject().addComponent<DrawGroup>();
    for (const char* card : {"CardA", "CardB"}) {
        Image* c = image(card, {0, 0}, {100, 100}, &board->gameObject());
        // The figures are children of their own cards, so plain tree order would give CardA,
        // CardAFigure, CardB, CardBFigure, and CardB would cover the first figure.
        image(std::string(card) + "Figure", {0, 0}, {50, 50}, &c->gameObject())->gameObject().addComponent<DrawnOverGroup>();
    }
    image("Overlay", {300, 300}, {600, 600});
    build();
    // The marked figures keep their order among themselves, and Overlay, a later sibling of the
    // group, still comes after them.
    EXPECT_EQ(order(), (std::vector<std::string>{"Board", "CardA", "CardB", "CardAFigure", "CardBFigure", "Overlay"}));
}

TEST_F(DrawListTest, TellsAFrameThatDrawsTheSameFromOneThatChanged) {
    Image* img = image("Box", {300, 300}, {100, 100});
    engine.frame();
    DrawList a, b;
    // Both lists are built with no frame between them, so nothing can have moved.
    a.build(engine.runtime());
    b.build(engine.runtime());
    EXPECT_TRUE(a.sameAs(b));
    const struct {
        const char* change;
        std::function<void()> apply;
    } changes[] = {
        {"a tint", [&] { img->color = Color::red(); }},
        {"a move", [&] { img->gameObject().getComponent<RectTransform>()->anchoredPosition = {301, 300}; }},
        {"a picture", [&] { img->picture = Pictures::get("ui:circle"); }},
        {"a new object", [&] { image("Other", {600, 300}, {50, 50}); }},
        {"a hidden object", [&] { img->gameObject().setActive(false); }},
    };
    // The changes pile up, as each round starts from what the last one left. Hiding the image
    // comes last because its other changes would not show once it is hidden.
    for (const auto& c : changes) {
        a.build(engine.runtime());
        c.apply();
        // The change reaches the second list through a frame, while the first list still holds the
        // state before it.
        engine.frame();
        b.build(engine.runtime());
        EXPECT_FALSE(a.sameAs(b)) << c.change;
    }
}

TEST_F(DrawListTest, ImagesFollowRotationScaleAspectAndTints) {
    auto* img = image("Rotated", {200, 100}, {40, 20});
    img->gameObject().transform().setLocalRotation(90);
    img->gameObject().transform().setLocalScale(2);
    build();
    // 40 × 20 turned a quarter and doubled: 40 wide and 80 high around (200, 100).
    const auto v = verticesOf(&img->gameObject());
    ASSERT_EQ(v.size(), 4u);
    // The corner lies (−20, −10) from the centre, doubled (−40, −20). A quarter turn
    // counter-clockwise takes (x, y) to (−y, x), giving (20, −40), so the corner lands at (220,
    // 60).
    expectNear(v[0].position, {220, 60}); // bottom-left of the picture, now at the lower right
    expectNear(v[2].position, {180, 140});

    auto* wide = image("Wide", {600, 300}, {100, 100});
    wide->picture = Pictures::fromBitmap("wide", Bitmap(64, 32, Rgba{255, 255, 255}));
    // The picture is twice as wide as it is high, so in the square box the width of 100 sets the
    // scale and the height becomes 50, centred at y 300.
    wide->preserveAspect = true;
    build();
    const Rect r = boundsOf(&wide->gameObject());
    EXPECT_NEAR(r.w, 100, 0.01f);
    EXPECT_NEAR(r.h, 50, 0.01f);
    EXPECT_NEAR(r.center().y, 300, 0.01f);
    // The command points at the picture's own bitmap, not at a copy.
    EXPECT_EQ(list.commandsOf(&wide->gameObject())[0]->texture, wide->picture->bitmap);

    // Colour: the tint, the button state and every group above, multiplied.
    GameObject* outer = box("Outer", {400, 400}, {200, 200});
    outer->addComponent<CanvasGroup>()->alpha = 0.5f;
    GameObject* inner = box("Inner", {0, 0}, {100, 100}, outer);
    inner->addComponent<CanvasGroup>()->alpha = 0.5f;
    auto* tinted = image("Tinted", {0, 0}, {50, 50}, inner);
    tinted->color = {1, 0.5f, 0, 0.8f};
    tinted->stateTint = {0.5f, 0.5f, 0.5f, 1};
    auto* free = image("Free", {0, 0}, {50, 50}, box("Own", {0, 0}, {50, 50}, outer));
    auto* own = free->gameObject().parent()->addComponent<CanvasGroup>();
    own->alpha = 0.6f;
    // Own hangs under Outer, whose 0.5 would otherwise bring the 0.6 down to 0.3.
    own->ignoreParentGroups = true;
    auto* gone = image("Gone", {0, 0}, {50, 50}, box("Invisible", {0, 0}, {50, 50}, outer));
    gone->gameObject().parent()->addComponent<CanvasGroup>()->alpha = 0;
    build();
    const Color c = verticesOf(&tinted->gameObject())[0].color;
    // Red is 1 · 0.5 and green 0.5 · 0.5. Alpha is the tint's 0.8 times 0.5 for each of the two
    // groups, 0.2 in all.
    EXPECT_FLOAT_EQ(c.r, 0.5f);
    EXPECT_FLOAT_EQ(c.g, 0.25f);
    EXPECT_FLOAT_EQ(c.a, 0.8f * 0.25f);
    EXPECT_FLOAT_EQ(verticesOf(&free->gameObject())[0].color.a, 0.6f) << "ignores the groups above";
    EXPECT_TRUE(list.commandsOf(&gone->gameObject()).empty()) << "alpha 0 draws nothing";
}

TEST_F(DrawListTest, NineSlicedBordersKeepTheirSizeAndShrinkTogether) {
    // The four 10s are the borders, so each of the three bands is a third of the 30-pixel picture
    // both ways.
    const PictureRef pic = Pictures::fromBitmap("frame", Bitmap(30, 30, Rgba{255, 255, 255}), 10, 10, 10, 10);
    struct Case {
        Vec2 size;
        float slicedScale;
        float border; // expected border in canvas units
    };
    // A border is 10 times the scale while both sides fit. In the last case two borders of 20 need
    // 40 of the 30 available, so they shrink together to 15 and leave no middle.
    for (const Case& c : {Case{{100, 60}, 1, 10}, Case{{100, 60}, 2, 20}, Case{{30, 30}, 2, 15}}) {
        // Removes the panel of the round before, so the name stands for one object at a time.
        GameObject::destroyImmediate(GameObject::findGlobal("Canvas/Sliced"));
        auto* img = image("Sliced", {500, 300}, c.size);
        img->picture = pic;
        img->type = Image::Type::Sliced;
        img->slicedScale = c.slicedScale;
        build();
        const auto v = verticesOf(&img->gameObject());
        // A grid of 4 × 4 vertices shared by the nine cells, in rows from the bottom up: v[0] to
        // v[3] are the lowest row and v[4] starts the next.
        ASSERT_EQ(v.size(), 16u);
        const float left = 500 - c.size.x / 2, bottom = 300 - c.size.y / 2;
        // A row of vertices: the outer edge, the two borders, the far edge.
        EXPECT_NEAR(v[1].position.x - left, c.border, 0.01f) << c.size.x << " at " << c.slicedScale;
        EXPECT_NEAR(v[3].position.x - v[2].position.x, c.border, 0.01f);
        EXPECT_NEAR(v[4].position.y - bottom, c.border, 0.01f);
        // The cut in the picture stays at 10 of 30 pixels however large the border is drawn; only
        // the positions scale.
        EXPECT_NEAR(v[1].uv.x, 1.0f / 3, 1e-4f) << "the border's part of the picture";
        EXPECT_NEAR(v[2].uv.x, 2.0f / 3, 1e-4f);
        // Picture y runs down, so the top of the lower border lies at 20 of 30 pixels.
        EXPECT_NEAR(v[4].uv.y, 2.0f / 3, 1e-4f);
    }
}

// The software renderer copies each cell as a rectangle of whole pixels: panels at places and
// sizes between pixels still cover every pixel inside them, with no seam between the cells.
TEST_F(DrawListTest, NineSlicedPanelsBetweenPixelsDrawWithoutSeams) {
    // A plain white picture, so each pixel of the panel must come out as exactly the tint.
    const PictureRef pic = Pictures::fromBitmap("solid", Bitmap(30, 30, Rgba{255, 255, 255}), 10, 10, 10, 10);
    const Color tint = Color::rgba8(40, 120, 200);
    for (const auto& [at, size] : {std::pair{Vec2{500.3f, 300.7f}, Vec2{203.7f, 151.3f}},
                                   std::pair{Vec2{321.9f, 411.1f}, Vec2{97.5f, 64.9f}}}) {
        GameObject::destroyImmediate(GameObject::findGlobal("Canvas/Panel"));
        auto* img = image("Panel", at, size);
        img->picture = pic;
        img->type = Image::Type::Sliced;
        img->color = tint;
        build();
        SoftwareSurface surface;
        ASSERT_TRUE(surface.ready()) << SDL_GetError();
        surface.draw(list, nullptr);
        // The panel in the surface's pixels (half the canvas), a pixel in from each edge.
        const float s = static_cast<float>(SoftwareSurface::kHeight) / 720;
        // For the first panel the left edge is 500.3 − 101.85 = 398.45 on the canvas and 199.225
        // on the surface; rounding up and stepping in a pixel starts the check at 201. Pixels the
        // edge only partly covers are thus left out.
        const int x0 = static_cast<int>(std::ceil((at.x - size.x / 2) * s)) + 1;
        const int x1 = static_cast<int>(std::floor((at.x + size.x / 2) * s)) - 1;
        // Surface rows run down, so the panel's top edge gives the smallest y.
        const int y0 = static_cast<int>(std::ceil(SoftwareSurface::kHeight - (at.y + size.y / 2) * s)) + 1;
        const int y1 = static_cast<int>(std::floor(SoftwareSurface::kHeight - (at.y - size.y / 2) * s)) - 1;
        // 0x2878C8 is the tint byte by byte: 40, 120, 200. A background pixel showing through a
        // seam, or one blended twice into another shade, counts as wrong.
        int wrong = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) wrong += surface.at(x, y) != 0x2878C8u ? 1 : 0;
        EXPECT_EQ(wrong, 0) << "panel at " << at.x << ", " << at.y;
    }
}

TEST_F(DrawListTest, LinearFillsCutTheRectangleAndThePicture) {
    struct Case {
        Image::FillMethod method;
        int origin;
        Rect bounds; // of the drawn part, in the 100 × 50 rectangle at (0, 0)
        Rect uv;
    };
    // Origin 0 is the left or bottom edge and 1 the right or top. A vertical fill of 0.3 from the
    // bottom covers 0.3 · 50 = 15 units there and shows the picture's lowest part, which is 0.7 to
    // 1 as its y runs down.
    const Case cases[] = {
        {Image::FillMethod::Horizontal, 0, {0, 0, 30, 50}, {0, 0, 0.3f, 1}},
        {Image::FillMethod::Horizontal, 1, {70, 0, 30, 50}, {0.7f, 0, 0.3f, 1}},
        {Image::FillMethod::Vertical, 0, {0, 0, 100, 15}, {0, 0.7f, 1, 0.3f}},
        {Image::FillMethod::Vertical, 1, {0, 35, 100, 15}, {0, 0, 1, 0.3f}},
    };
    for (const Case& c : cases) {
        auto* img = image("Fill", {50, 25}, {100, 50});
        img->type = Image::Type::Filled;
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->setFillAmount(0.3f);
        build();
        const Rect b = boundsOf(&img->gameObject());
        EXPECT_NEAR(b.x, c.bounds.x, 0.01f);
        EXPECT_NEAR(b.y, c.bounds.y, 0.01f);
        EXPECT_NEAR(b.w, c.bounds.w, 0.01f);
        EXPECT_NEAR(b.h, c.bounds.h, 0.01f);
        const auto v = verticesOf(&img->gameObject());
        // Opposite corners are enough to fix the part of the picture used: it must be cut along
        // with the rectangle, not squeezed into it.
        EXPECT_NEAR(v[1].uv.x, c.uv.x, 1e-4f); // top-left corner
        EXPECT_NEAR(v[1].uv.y, c.uv.y, 1e-4f);
        EXPECT_NEAR(v[3].uv.x, c.uv.x + c.uv.w, 1e-4f); // bottom-right corner
        EXPECT_NEAR(v[3].uv.y, c.uv.y + c.uv.h, 1e-4f);
        GameObject::destroyImmediate(&img->gameObject());
    }
    auto* img = image("Clamped", {50, 25}, {100, 50});
    img->type = Image::Type::Filled;
    img->setFillAmount(-2);
    build();
    EXPECT_TRUE(list.commandsOf(&img->gameObject()).empty()) << "fill amount clamped to 0 draws nothing";
    img->setFillAmount(7);
    build();
    // An amount of 7 is brought down to 1, so the full width is drawn.
    EXPECT_NEAR(boundsOf(&img->gameObject()).w, 100, 0.01f);
}

TEST_F(DrawListTest, RadialFillSweepsItsAngleFromTheOriginInItsDirection) {
    // The fill amount is a share of a full turn. Over a rectangle, the covered share of the
    // area equals it at every eighth of a turn (a corner or an edge's middle); in between,
    // 0.1 from the top sweeps 36 degrees: a triangle of half the height and tan(36°) of half
    // the width, 0.125 · tan(36°) of the area.
    struct Case {
        float amount;
        int origin;    // 0 bottom, 1 right, 2 top, 3 left
        bool clockwise;
        float area;    // share of the rectangle's area
        Vec2 towards;  // where, from the centre, the covered part's centroid lies
    };
    // On the 200 × 100 image this is a triangle 50 high with a base of 100 · tan(36°), about 72.7,
    // so about 1816 of 20000 square units.
    const float tenth = 0.125f * std::tan(36.0f * 3.14159265f / 180.0f);
    // A quarter from the top covers the upper right when clockwise, {1, 1}, and the upper left
    // when not, {-1, 1}.
    const Case cases[] = {
        {0.25f, 2, true, 0.25f, {1, 1}},     {0.25f, 2, false, 0.25f, {-1, 1}}, {0.25f, 0, true, 0.25f, {-1, -1}},
        {0.25f, 1, true, 0.25f, {1, -1}},    {0.5f, 3, true, 0.5f, {0, 1}},     {0.125f, 3, false, 0.125f, {-1, -1}},
        {0.875f, 2, true, 0.875f, {0, -1}},  {0.1f, 2, true, tenth, {1, 1}},    {0.1f, 2, false, tenth, {-1, 1}},
    };
    for (const Case& c : cases) {
        // The image is not square on purpose: an eighth of a turn still ends at its corner, so the
        // angle is stretched with the rectangle and is not the true angle on the canvas.
        auto* img = image("Radial", {300, 200}, {200, 100});
        img->type = Image::Type::Filled;
        img->fillMethod = Image::FillMethod::Radial360;
        img->fillOrigin = c.origin;
        img->fillClockwise = c.clockwise;
        img->setFillAmount(c.amount);
        build();
        const auto [area, centroid] = solidArea(&img->gameObject());
        EXPECT_NEAR(area, c.area * 200 * 100, 1.0f) << c.amount << " from " << c.origin;
        const Vec2 off = centroid - Vec2{300, 200};
        // Only the sign of the offset is compared, and a 0 in the case leaves that axis unchecked.
        if (c.towards.x != 0) {
            EXPECT_GT(off.x * c.towards.x, 0) << c.amount << " from " << c.origin << " x";
        }
        if (c.towards.y != 0) {
            EXPECT_GT(off.y * c.towards.y, 0) << c.amount << " from " << c.origin << " y";
        }
        // Where the sweep cuts the edge, the new vertices must still lie within the picture.
        for (const auto& v : verticesOf(&img->gameObject())) {
            EXPECT_GE(v.uv.x, 0);
            EXPECT_LE(v.uv.x, 1);
            EXPECT_GE(v.uv.y, 0);
            EXPECT_LE(v.uv.y, 1);
        }
        GameObject::destroyImmediate(&img->gameObject());
    }
}

TEST_F(DrawListTest, RawImageDrawsItsUvRect) {
    GameObject* o = box("Raw", {100, 100}, {50, 50});
    auto* raw = o->addComponent<RawImage>();
    raw->picture = Pictures::fromBitmap("sheet", Bitmap(8, 8, Rgba{255, 255, 255}));
    raw->uvRect = {0.25f, 0.5f, 0.5f, 0.25f}; // y up: a band in the upper half
    build();
    const auto v = verticesOf(o);
    ASSERT_EQ(v.size(), 4u);
    // The band spans 0.5 to 0.75 with y up; flipped to y down, its top is 1 − 0.75 = 0.25 and its
    // bottom 1 − 0.5 = 0.5.
    expectNear(v[1].uv, {0.25f, 0.25f}, 1e-5f); // top-left
    expectNear(v[3].uv, {0.75f, 0.5f}, 1e-5f);  // bottom-right
}

TEST_F(DrawListTest, TextIsOneQuadOfItsBitmapPlacedByAlignment) {
    if (!TextRaster::shared().fontAvailable()) GTEST_SKIP() << "no font";
    struct Case {
        TextAnchor anchor;
        int h, v; // -1 left/bottom, 0 centre, 1 right/top: which edges of the box the text touches
    };
    for (const Case& c : {Case{TextAnchor::UpperLeft, -1, 1}, Case{TextAnchor::MiddleCenter, 0, 0},
                          Case{TextAnchor::LowerRight, 1, -1}}) {
        GameObject* o = box("Label", {640, 360}, {400, 200});
        auto* t = o->addComponent<Text>();
        t->text = "¡Hola niño!";
        t->fontSize = 30;
        t->alignment = c.anchor;
        build();
        const auto cmds = list.commandsOf(o);
        ASSERT_EQ(cmds.size(), 1u);
        ASSERT_EQ(cmds[0]->indexCount, 6u);
        // Asks for the same text, style and scale as the frame did, so the shared raster must hand
        // back the very bitmap the command uses. The scale is 1 because this window has one pixel
        // for each canvas unit.
        const RenderedText r = TextRaster::shared().render(t->text, textStyleOf(*t, 30, 400), 1);
        EXPECT_EQ(cmds[0]->texture, r.bitmap) << "the cached text bitmap";
        const Rect b = boundsOf(o);
        // The bitmap has a margin around the text. Alignment places the text and not the margin,
        // so the margin is taken off before comparing with the box, which spans 440 to 840 across
        // and 260 to 460 up.
        const float pad = static_cast<float>(r.padding);
        if (c.h < 0) {
            EXPECT_NEAR(b.x + pad, 440, 1.0f);
        }
        if (c.h > 0) {
            EXPECT_NEAR(b.x + b.w - pad, 840, 1.0f);
        }
        if (c.h == 0) {
            EXPECT_NEAR(b.center().x, 640, 1.0f);
        }
        if (c.v > 0) {
            EXPECT_NEAR(b.y + b.h - pad, 460, 1.0f);
        }
        if (c.v < 0) {
            EXPECT_NEAR(b.y + pad, 260, 1.0f);
        }
        if (c.v == 0) {
            EXPECT_NEAR(b.center().y, 360, 1.0f);
        }
        // The left edge falls on a whole screen pixel; the tolerance of 1 above leaves room for
        // that rounding.
        EXPECT_FLOAT_EQ(b.x * Canvas::pixelScale(), std::round(b.x * Canvas::pixelScale())) << "on the pixel grid";
        GameObject::destroyImmediate(o);
    }
}

// The same fixture in a window twice as large each way: the canvas keeps its size and each of its
// units takes two pixels.
class HighDpiDrawListTest : public DrawListTest {
protected:
    HighDpiDrawListTest() : DrawListTest({2560, 1440}) {}
};

TEST_F(HighDpiDrawListTest, TextIsDrawnAtTheScreensPixelsAndKeepsItsCanvasSize) {
    if (!TextRaster::shared().fontAvailable()) GTEST_SKIP() << "no font";
    GameObject* o = box("Label", {640, 360}, {400, 200});
    auto* t = o->addComponent<Text>();
    t->text = "汉字 mañana";
    t->fontSize = 30;
    build();
    ASSERT_FLOAT_EQ(Canvas::pixelScale(), 2);
    const auto cmds = list.commandsOf(o);
    ASSERT_EQ(cmds.size(), 1u);
    // The same text rendered at scale 1 serves as the measure for both checks.
    const RenderedText one = TextRaster::shared().render(t->text, {30, false, 400}, 1);
    // The tolerance allows for glyph sizes and margins that do not double to the exact pixel.
    EXPECT_NEAR(static_cast<float>(cmds[0]->texture->height), 2.0f * static_cast<float>(one.bitmap->height), 8.0f)
        << "twice the pixels";
    EXPECT_NEAR(boundsOf(o).h, static_cast<float>(one.bitmap->height), 4.0f) << "same size on the canvas";
}

TEST_F(DrawListTest, ParticlesAreQuadsWhereTheEmitterPutThem) {
    GameObject* o = box("Emitter", {300, 100}, {10, 10});
    auto* e = o->addComponent<ParticleEmitter>();
    e->emit(5);
    build();
    // The particles are read after build(), whose frame may have moved them, so they are compared
    // as the list saw them.
    ASSERT_EQ(e->particles().size(), 5u);
    const auto v = verticesOf(o);
    ASSERT_EQ(v.size(), 20u);
    for (std::size_t i = 0; i < 5; ++i) {
        const Particle& p = e->particles()[i];
        // The middle between two opposite corners is the quad's centre, whatever its size or turn.
        const Vec2 centre = (v[i * 4].position + v[i * 4 + 2].position) / 2;
        expectNear(centre, p.position, 0.01f);
        EXPECT_FLOAT_EQ(v[i * 4].color.a, p.color.a);
    }
}

TEST_F(DrawListTest, WorldSpritesGoThroughTheCamera) {
    build();
    EXPECT_EQ(list.background, DrawList::kDefaultBackground);
    auto* s = sprite("Sprite", {2, 1, 0});
    s->size = {2, 1};
    s->flipX = true;
    build();
    EXPECT_TRUE(list.commands().empty()) << "no camera, no world";

    // The camera shares the sprite's x and y, so the sprite must land in the middle of the canvas.
    Camera* cam = camera({2, 1, -10});
    cam->backgroundColor = Color::rgba8(10, 20, 30);
    auto* e = GameObject::create("WorldFx")->addComponent<ParticleEmitter>();
    e->emit(1);
    build();
    EXPECT_EQ(list.background, cam->backgroundColor);
    const Rect b = boundsOf(&s->gameObject());
    // World units per canvas unit, so dividing by it turns the sprite's size of 2 × 1 into canvas
    // units.
    const float k = cam->worldUnitsPerCanvasUnit();
    expectNear(b.center(), Canvas::size() / 2, 0.01f);
    EXPECT_NEAR(b.w, 2 / k, 0.01f);
    EXPECT_NEAR(b.h, 1 / k, 0.01f);
    // The bottom-left vertex takes the picture's right edge; the flip changes the picture
    // coordinates and leaves the rectangle where it was.
    EXPECT_FLOAT_EQ(verticesOf(&s->gameObject())[0].uv.x, 1) << "flipped";
    const Rect fx = boundsOf(&e->gameObject());
    // An emitter outside any canvas keeps its particles in world units, so the list has to put
    // them through the same mapping as the sprites.
    expectNear(fx.center(), cam->worldToCanvas({e->particles()[0].position.x, e->particles()[0].position.y, 0}), 0.01f);
}

} // namespace
} // namespace engine
