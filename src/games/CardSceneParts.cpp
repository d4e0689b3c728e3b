/*
 * Builds the common pieces of a card scene and clones card templates into its board. A scene makes
 * the canvas first, hangs the title pill and board area on it, and reads the board's size to work
 * out the layout whose cells placeCopy takes. The backdrop and the pill's image have raycastTarget
 * off, so they don't catch presses.
 */
#include "games/CardSceneParts.h"

#include "engine/ui/RectTransform.h"
#include "shell/GameHelper.h"
#include "shell/GameScene.h"
#include "shell/UiKit.h"

namespace zintaro::cards {

using namespace engine;

// The language is read at each call, so a text already built keeps its wording if IDIOMA changes
// later.
std::string say(const char* chinese, const char* spanish, const char* portuguese) {
    if (GameHelper::IDIOMA == 1) return chinese;
    if (GameHelper::IDIOMA == 2) return spanish;
    return portuguese;
}

GameObject* sceneCanvas(Color background) {
    GameObject* canvas = buildGameCanvas("Canvas", background);
    // The canvas must come with a child named "Background"; only the Image on it is optional.
    if (auto* img = canvas->find("Background")->getComponent<Image>()) img->raycastTarget = false;
    GameObject* back = ui::stretched(canvas, "Bubbles");
    struct Bubble { Vec2 anchor, position; float size; };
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

GameObject* boardArea(GameObject* canvas, float left, float bottom, float right, float top) {
    GameObject* board = GameObject::create("Board", canvas);
    board->addComponent<RectTransform>()->stretch(left, bottom, right, top);
    return board;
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
    // The cell size set below is the size on the board only at scale 1, so a scale carried over
    // from the template is dropped.
    copy->transform().setLocalScale(1.0f);
    if (auto* rt = copy->getComponent<engine::RectTransform>()) {
        rt->setAnchor({0, 1});
        rt->setPivot({0, 1});
        rt->setSize({layout.cell, layout.cell});
        // Cells count downward from the top while UI y grows upward, hence the minus: with anchor
        // and pivot both at the upper left, a cell at x 20, y 130 goes to (20, -130).
        rt->setAnchoredPosition({cell.x, -cell.y});
    }
    return copy;
}

} // namespace zintaro::cards
