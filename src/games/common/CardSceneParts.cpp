/*
 * Builds the shared pieces of the card and tile screens, and keeps a board's copies sized and
 * placed as its area changes. The board's size goes through a layout function to give the cells;
 * placeCopy clones a template and leaves its placing to placeAt, which refit uses too, so a
 * refitted board follows the same rules as a new one. BoardFit holds the grid and the last size
 * between calls, so layOut has to run before refit has anything to compare or lay out.
 */
#include "games/common/CardSceneParts.h"

#include <cmath>

#include "engine/ui/RectTransform.h"
#include "shell/GameScene.h"
#include "shell/UiKit.h"

namespace zintaro::common {

using namespace engine;

GameObject* sceneCanvas(Color background) {
    GameObject* canvas = buildGameCanvas("Canvas", background);
    if (auto* img = canvas->find("Background")->getComponent<Image>()) img->raycastTarget = false;
    GameObject* back = ui::stretched(canvas, "Bubbles");
    struct Bubble { Vec2 anchor, position; float size; };
    // Each bubble hangs on a canvas corner with a fixed offset, so it keeps to that corner
    // whatever the window's shape.
    const Bubble bubbles[] = {{{0, 0}, {-90, -110}, 360}, {{1, 1}, {80, 90}, 300}, {{1, 0}, {60, -140}, 260},
                              {{0, 1}, {-60, 40}, 180}};
    for (const Bubble& b : bubbles) {
        GameObject* o = ui::object(back, "Bubble", b.anchor, b.position, {b.size, b.size});
        ui::addImage(o, "ui:circle", Color::white().withAlpha(0.28f))->raycastTarget = false;
    }
    return canvas;
}

GameObject* titlePill(GameObject* canvas, const std::string& text, float width) {
    GameObject* pill = ui::object(canvas, "Title", {0.5f, 1}, {0, -18}, {width, 68});
    ui::addImage(pill, "ui:round", Color::white().withAlpha(0.85f), 0.5f)->raycastTarget = false;
    GameObject* label = ui::stretched(pill, "Text", 10);
    ui::addText(label, text, 34, ui::colors::ink);
    return pill;
}

GameObject* phasePill(GameObject* parent, const std::string& name, const std::string& text, Color color,
                      const std::string& iconKind) {
    GameObject* layer = ui::object(parent, name, {0.5f, 1}, {0, 68}, {420, 64});
    ui::addImage(layer, "ui:round", color, 0.5f)->raycastTarget = false;
    GameObject* icon = ui::object(layer, "Icono", {0, 0.5f}, {16, 0}, {44, 44});
    ui::addIcon(icon, iconKind, Color::white());
    ui::addPulse(icon, 0.15f, 0.8f);
    GameObject* label = ui::stretched(layer, "Text", 8);
    // Replaces the even inset of 8: the wider left side starts the text clear of the icon.
    label->getComponent<RectTransform>()->stretch(64, 8, 20, 8);
    ui::addText(label, text, 32);
    // The pill keeps to the window's width (its parent is a board area, not scaled).
    ui::onCanvasShape(layer, [layer](engine::Vec2 canvas) {
        // Width is the side that can run short: 36 units are held back from it, while the height
        // offered is the pill's own.
        const engine::Vec2 size = layer->getComponent<engine::RectTransform>()->size();
        ui::setScale(layer, ui::fitScale(size, {canvas.x - 36, size.y}));
    });
    layer->setActive(false);
    return layer;
}

GameObject* boardArea(GameObject* canvas, float left, float bottom, float right, float top) {
    GameObject* board = GameObject::create("Board", canvas);
    board->addComponent<RectTransform>()->stretch(left, bottom, right, top);
    return board;
}

// Anchor and pivot both go to the lower-left corner, which makes the anchored position the box's
// own corner. A null object, or one without a RectTransform, is left alone.
void placeBox(engine::GameObject* o, float x, float y, float w, float h) {
    auto* rt = o ? o->getComponent<engine::RectTransform>() : nullptr;
    if (!rt) return;
    rt->setAnchor({0, 0});
    rt->setPivot({0, 0});
    rt->setSize({w, h});
    rt->setAnchoredPosition({x, y});
}

engine::Vec2 boardSize(const engine::GameObject* board) {
    const auto* area = board ? board->getComponent<engine::RectTransform>() : nullptr;
    return area ? area->size() : engine::Vec2{};
}

engine::GameObject* placeCopy(const engine::GameObject& original, engine::GameObject* board, const CardGridLayout& layout,
                              const CardCell& cell, std::string name, bool shown) {
    engine::GameObject* copy = engine::GameObject::instantiate(original, board);
    copy->setName(std::move(name));
    copy->setActive(shown);
    // Drops any scale the template carries, so the layout's cell alone decides the size.
    copy->transform().setLocalScale(1.0f);
    placeAt(copy, layout, cell);
    return copy;
}

void placeAt(engine::GameObject* copy, const CardGridLayout& layout, const CardCell& cell) {
    if (auto* rt = copy ? copy->getComponent<engine::RectTransform>() : nullptr) {
        // Pivot in the middle, so that a card's pop or hop grows from its centre.
        rt->setAnchor({0, 1});
        rt->setPivot({0.5f, 0.5f});
        rt->setSize({layout.cell, layout.cell});
        // Layout y runs down from the board's top while UI y runs up, hence the minus; half a cell
        // moves from corner to centre. On a 500 × 400 board with 4 columns, 3 rows and gaps, the
        // cell is 100 and cell 0 starts at (20, 30), so its centre goes to (70, -80).
        rt->setAnchoredPosition({cell.x + layout.cell / 2, -(cell.y + layout.cell / 2)});
    }
}

// The grid is stored as given; a turn happens only in make, so the returned layout may have
// columns and rows swapped.
CardGridLayout BoardFit::layOut(const engine::GameObject* board, int columns, int rows) {
    columns_ = columns;
    rows_ = rows;
    laidOut_ = boardSize(board);
    return make(laidOut_);
}

// A square board doesn't turn. With gaps, a 7 × 5 grid on a 300 × 500 area would get cells of
// 37.5; turned to 5 × 7 they are 50.
CardGridLayout BoardFit::make(engine::Vec2 size) const {
    if (turnsUpright_ && size.y > size.x) return make_(size.x, size.y, rows_, columns_);
    return make_(size.x, size.y, columns_, rows_);
}

std::optional<CardGridLayout> BoardFit::refit(const engine::GameObject* board,
                                              const std::vector<engine::Ref<engine::GameObject>>& copies, const CellOf& cellOf) {
    const engine::Vec2 size = boardSize(board);
    // A hair of difference is rounding, not a new window.
    constexpr float kSame = 0.01f;
    if (std::abs(size.x - laidOut_.x) < kSame && std::abs(size.y - laidOut_.y) < kSame) return std::nullopt;
    // Recorded even when the layout comes out empty, so a collapsed board counts as a change once
    // it has room again.
    laidOut_ = size;
    const CardGridLayout layout = make(size);
    if (layout.empty()) return std::nullopt;
    for (size_t n = 0; n < copies.size(); ++n) {
        const int i = static_cast<int>(n);
        // Uses the new layout's columns, which may be the swapped ones: with 5 across, copy 7
        // lands in column 2, row 1. The empty check above keeps the divisor from being zero.
        placeAt(copies[n], layout, cellOf ? cellOf(layout, n) : layout.at(i % layout.columns, i / layout.columns));
    }
    return layout;
}

} // namespace zintaro::common
