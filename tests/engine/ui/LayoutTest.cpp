/*
 * Checks where UI rectangles end up once anchors, pivots, transforms and layout groups have had
 * their say. Most tests build boxes under a shared canvas or panel, run one engine frame so that
 * layout happens, and compare the resulting canvas rectangles with numbers worked out by hand.
 * Rectangles are given by their lower-left corner with y pointing up, while the grid table counts
 * down from the container's top. The later tests cover the built-in grid and a custom row group,
 * including children that are inactive or ignored.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "support/UiScene.h"

using namespace engine;
using testsupport::canvasRect;
using testsupport::uiBox;

namespace {

// Compares with a small tolerance because the positions come from float arithmetic. A failure
// points to a line in here, so tests that loop over cases add a SCOPED_TRACE to tell which case it
// was.
void expectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.w, w, 1e-3f);
    EXPECT_NEAR(r.h, h, 1e-3f);
}

class UiLayoutTest : public ::testing::Test {
protected:
    Engine engine;
    GameObject* canvas = Canvas::create("Canvas");
    // A 400 × 200 panel whose lower-left corner is at (100, 50).
    RectTransform* panel = [this] {
        RectTransform* rt = uiBox("Panel", canvas, {0, 0}, {400, 200});
        rt->setPivot({0, 0});
        rt->setAnchoredPosition({100, 50});
        return rt;
    }();
};

// Anchors are fractions of the parent. The size is the span between the anchors plus sizeDelta,
// and the pivot lands at the anchor plus position. For the top right corner case the anchor is
// (500, 250), position moves it to (490, 240), and a 50 × 50 box with its pivot at (1, 1) starts
// at (440, 190).
struct AnchorCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Rect expected; // canvas units
};

TEST_F(UiLayoutTest, AnchorsPivotsAndSizesPlaceTheRectangle) {
    const AnchorCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 40}, {250, 130, 100, 40}},
        {"top right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50}, {440, 190, 50, 50}},
        {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {110, 60, 380, 180}},
        {"stretched sideways, pivot at the bottom", {0, 0.5f}, {1, 0.5f}, {0.5f, 0}, {0, 5}, {0, 30}, {100, 155, 400, 30}},
        {"off-centre anchor, corner pivot", {0.25f, 0.75f}, {0.25f, 0.75f}, {0, 0}, {10, -20}, {60, 30}, {210, 180, 60, 30}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* rt = uiBox(c.name, &panel->gameObject(), {}, {});
        // Writes the fields directly instead of calling the setters, so this also checks that the
        // next frame picks up plain field changes.
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.position;
        rt->sizeDelta = c.sizeDelta;
        engine.frame();
        expectRect(canvasRect(*rt), c.expected.x, c.expected.y, c.expected.w, c.expected.h);
    }
}

TEST_F(UiLayoutTest, StretchKeepsInsetsWhateverThePivot) {
    RectTransform* rt = uiBox("Inset", &panel->gameObject(), {}, {});
    rt->setPivot({0.3f, 0.8f});
    // The insets run left, bottom, right, top: x is 100 + 10, y is 50 + 20, the width 400 - 10 -
    // 30 and the height 200 - 20 - 40. The rectangle is read without a frame in between.
    rt->stretch(10, 20, 30, 40);
    expectRect(canvasRect(*rt), 110, 70, 360, 140);
}

// Both test points lie 80 units from the centre, one above and one to the right. The box reaches
// 100 sideways but 50 upwards, so a quarter turn swaps which point is inside, and doubling the
// scale brings in the upper one. At scale 0 there is no area left, and even the centre misses.
TEST_F(UiLayoutTest, RotationAndScaleTurnTheHitArea) {
    struct Case {
        float rotation, scale;
        Vec2 point;
        bool inside;
    };
    // A 200 × 100 box centred at (640, 360).
    const Case cases[] = {
        {0, 1, {640, 440}, false}, {0, 1, {720, 360}, true},  {90, 1, {640, 440}, true},
        {90, 1, {720, 360}, false}, {0, 2, {640, 440}, true}, {0, 0, {640, 360}, false},
    };
    RectTransform* rt = uiBox("Box", canvas, {640, 360}, {200, 100});
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "rotation " << c.rotation << " scale " << c.scale);
        rt->transform().setLocalRotation(c.rotation);
        rt->transform().setLocalScale(c.scale);
        EXPECT_EQ(rt->containsCanvasPoint(c.point), c.inside);
    }
}

TEST_F(UiLayoutTest, TheCanvasFollowsTheWindowAspect) {
    RectTransform* full = uiBox("Full", canvas, {}, {});
    full->stretch();
    // Overwrites the backend object the engine already holds, which gives the window a new size
    // without building a new engine. The canvas is 720 high and its width follows the aspect: 1000
    // / 500 × 720 = 1440.
    static_cast<HeadlessBackend&>(engine.backend()) = HeadlessBackend({1000, 500});
    engine.frame();
    EXPECT_FLOAT_EQ(Canvas::size().x, 1440);
    EXPECT_FLOAT_EQ(Canvas::size().y, 720);
    expectRect(canvasRect(*full), 0, 0, 1440, 720);
}

TEST_F(UiLayoutTest, MovesMadeThroughTheTransformAreKept) {
    RectTransform* rt = uiBox("Box", &panel->gameObject(), {50, 50}, {20, 20});
    // The panel's corner is at x 100, so world x 300 must be read back as an anchored x of 200. If
    // the old value of 50 won, the frame would put the box back at x 150.
    rt->transform().setPosition({300, 100, 0}); // world placement, as a tween would set it
    engine.frame();
    EXPECT_NEAR(rt->anchoredPosition.x, 200, 1e-3f);
    expectRect(canvasRect(*rt), 290, 90, 20, 20);

    // Re-parenting that keeps the world placement keeps the rectangle where it is.
    RectTransform* other = uiBox("Other", canvas, {900, 500}, {100, 100});
    // The new parent has another origin, so the anchored position has to be worked out anew for
    // the box to stay put.
    rt->gameObject().setParent(&other->gameObject(), true);
    engine.frame();
    expectRect(canvasRect(*rt), 290, 90, 20, 20);
}

// Needs no engine, since a bare Image is enough. Adding is clamped like setting: 0.98 + 0.04 ends
// at 1, and 0.05 - 0.1 ends at 0.
TEST(ImageFill, StaysWithinZeroAndOne) {
    Image img;
    const std::pair<float, float> sets[] = {{0.4f, 0.4f}, {1.5f, 1}, {-0.2f, 0}, {1, 1}, {0, 0}};
    for (auto [in, out] : sets) {
        img.setFillAmount(in);
        EXPECT_FLOAT_EQ(img.fillAmount(), out) << in;
    }
    img.setFillAmount(0.98f);
    img.addFillAmount(0.04f);
    EXPECT_FLOAT_EQ(img.fillAmount(), 1);
    img.setFillAmount(0.05f);
    img.addFillAmount(-0.1f);
    EXPECT_FLOAT_EQ(img.fillAmount(), 0);
}

// --- grid layout ---------------------------------------------------------------------------

struct GridCase {
    const char* name;
    GridLayoutGroup::Constraint constraint;
    int count;
    int children;
    TextAnchor alignment;
    GridLayoutGroup::Corner corner;
    std::vector<Vec2> expected; // each cell's left edge and distance from the top, container units
};

// Padding leaves 470 × 280, and cells step by 110 and 55. Two rows for five children need three
// columns, hence the same places as with three fixed columns. The centred 2 × 2 block is 210 ×
// 105, so it starts at 20 + (470 - 210) / 2 = 150 and 15 + (280 - 105) / 2 = 102.5. Lower right
// uses all the spare room: 280 and 190. Flexible fits four columns, as 4 × 110 - 10 = 430 and a
// fifth would need 540. The start corner changes the filling order, not where the block sits.
TEST_F(UiLayoutTest, GridPlacesCellsByCountPaddingSpacingAndAlignment) {
    using C = GridLayoutGroup::Constraint;
    using K = GridLayoutGroup::Corner;
    // Container 500 × 300; cells 100 × 50, spacing (10, 5), padding left 20, right 10, top 15, bottom 5.
    const GridCase cases[] = {
        {"three fixed columns", C::FixedColumnCount, 3, 5, TextAnchor::UpperLeft, K::UpperLeft,
         {{20, 15}, {130, 15}, {240, 15}, {20, 70}, {130, 70}}},
        {"two fixed rows fill row by row", C::FixedRowCount, 2, 5, TextAnchor::UpperLeft, K::UpperLeft,
         {{20, 15}, {130, 15}, {240, 15}, {20, 70}, {130, 70}}},
        {"centred both ways", C::FixedColumnCount, 2, 4, TextAnchor::MiddleCenter, K::UpperLeft,
         {{150, 102.5f}, {260, 102.5f}, {150, 157.5f}, {260, 157.5f}}},
        {"lower right alignment", C::FixedColumnCount, 2, 3, TextAnchor::LowerRight, K::UpperLeft,
         {{280, 190}, {390, 190}, {280, 245}}},
        {"flexible takes what fits", C::Flexible, 0, 5, TextAnchor::UpperLeft, K::UpperLeft,
         {{20, 15}, {130, 15}, {240, 15}, {350, 15}, {20, 70}}},
        {"from the lower right corner", C::FixedColumnCount, 2, 3, TextAnchor::UpperLeft, K::LowerRight,
         {{130, 70}, {20, 70}, {130, 15}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* box = uiBox(c.name, canvas, {640, 360}, {500, 300});
        auto* grid = box->gameObject().addComponent<GridLayoutGroup>();
        grid->cellSize = {100, 50};
        grid->spacing = {10, 5};
        grid->padding = {20, 10, 15, 5};
        grid->constraint = c.constraint;
        grid->constraintCount = c.count;
        grid->childAlignment = c.alignment;
        grid->startCorner = c.corner;
        std::vector<RectTransform*> cells;
        // Cells start at 1 × 1, so the size checks below show that the grid itself sets them to
        // 100 × 50.
        for (int i = 0; i < c.children; ++i) cells.push_back(uiBox("cell", &box->gameObject(), {}, {1, 1}));
        engine.frame();
        const Rect area = canvasRect(*box);
        for (size_t i = 0; i < cells.size(); ++i) {
            const Rect r = canvasRect(*cells[i]);
            EXPECT_NEAR(r.x - area.x, c.expected[i].x, 1e-3f) << "cell " << i;
            // Top edge of the container minus top edge of the cell, which turns the upward y into
            // a distance down.
            EXPECT_NEAR(area.y + area.h - (r.y + r.h), c.expected[i].y, 1e-3f) << "cell " << i;
            EXPECT_NEAR(r.w, 100, 1e-3f);
            EXPECT_NEAR(r.h, 50, 1e-3f);
        }
        box->gameObject().setActive(false);
    }
}

TEST_F(UiLayoutTest, GridSkipsInactiveChildrenAndReflowsWhenOneReturns) {
    RectTransform* box = uiBox("Grid", canvas, {640, 360}, {300, 300});
    auto* grid = box->gameObject().addComponent<GridLayoutGroup>();
    grid->cellSize = {100, 100};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    RectTransform* a = uiBox("a", &box->gameObject(), {}, {});
    RectTransform* b = uiBox("b", &box->gameObject(), {}, {});
    RectTransform* c = uiBox("c", &box->gameObject(), {}, {});
    // An inactive child takes no slot, so c moves up next to a. Once b is back, c returns to the
    // third column.
    b->gameObject().setActive(false);
    engine.frame();
    EXPECT_NEAR(canvasRect(*c).x - canvasRect(*a).x, 100, 1e-3f);
    b->gameObject().setActive(true);
    engine.frame();
    EXPECT_NEAR(canvasRect(*b).x - canvasRect(*a).x, 100, 1e-3f);
    EXPECT_NEAR(canvasRect(*c).x - canvasRect(*a).x, 200, 1e-3f);
    int columns = 0, rows = 0;
    // The shape is worked out from the number passed in, not from the three children here: seven
    // cells in three columns need three rows, the last one partly filled.
    grid->gridShape(7, columns, rows);
    EXPECT_EQ(columns, 3);
    EXPECT_EQ(rows, 3);
}

// A custom group that puts its children in one row at their preferred sizes, as the word
// list's layout does.
class RowLayout : public Behaviour<RowLayout, LayoutGroup> {
public:
    float gap = 10;
    void layoutChildren() override {
        float x = padding.left;
        for (RectTransform* child : layoutChildrenList()) {
            // Both sizes are read before the child is changed. A child with no preferred size of
            // its own gets its present size written back, so running the layout again gives the
            // same row.
            const float w = preferredWidthOf(*child), h = preferredHeightOf(*child);
            // Anchor and pivot both go to the top left, so x counts right from the container's
            // edge and a negative y goes down.
            child->setAnchors({0, 1}, {0, 1});
            child->setPivot({0, 1});
            child->setSize({w, h});
            child->setAnchoredPosition({x, -padding.top});
            x += w + gap;
        }
    }
};

TEST_F(UiLayoutTest, CustomGroupsReadPreferredSizesAndRunBeforeTheirChildrenArePlaced) {
    RectTransform* row = uiBox("Row", canvas, {640, 360}, {600, 100});
    // a starts at the padding of 5, b at 5 + 50 + 10 = 65 and c at 65 + 80 + 10 = 155. The skipped
    // child is 999 wide, so counting it would push c far to the right.
    row->gameObject().addComponent<RowLayout>()->padding = {5, 0, 8, 0};
    RectTransform* a = uiBox("a", &row->gameObject(), {}, {50, 40}); // its own size
    RectTransform* b = uiBox("b", &row->gameObject(), {}, {10, 10});
    auto* le = b->gameObject().addComponent<LayoutElement>();
    le->preferredWidth = 80;
    le->preferredHeight = 30;
    RectTransform* skipped = uiBox("skipped", &row->gameObject(), {}, {999, 999});
    skipped->gameObject().addComponent<LayoutElement>()->ignoreLayout = true;
    RectTransform* c = uiBox("c", &row->gameObject(), {}, {20, 20});
    // A filler inside b follows b's new size within the same pass.
    RectTransform* fill = uiBox("fill", &b->gameObject(), {}, {});
    // Without insets it must match b exactly. One frame is run, so it comes out at 80 × 30 only if
    // the row sizes b before b's own children are placed.
    fill->stretch();

    engine.frame();
    const Rect area = canvasRect(*row);
    expectRect(canvasRect(*a), area.x + 5, area.y + area.h - 8 - 40, 50, 40);
    expectRect(canvasRect(*b), area.x + 65, area.y + area.h - 8 - 30, 80, 30);
    expectRect(canvasRect(*c), area.x + 155, area.y + area.h - 8 - 20, 20, 20);
    expectRect(canvasRect(*fill), area.x + 65, area.y + area.h - 8 - 30, 80, 30);
    EXPECT_FLOAT_EQ(LayoutGroup::preferredWidthOf(*b), 80);
    // Being inactive outweighs the LayoutElement's 80, and it shows at once without another frame.
    b->gameObject().setActive(false);
    EXPECT_FLOAT_EQ(LayoutGroup::preferredWidthOf(*b), 0);
}

} // namespace
