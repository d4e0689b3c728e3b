/*
 * Builds two scenes in code from a few small helpers. box creates a centred UI rectangle, and
 * image and text put a component on one and return it, so that the caller can go on setting it up;
 * sprite and camera do the same job for the world. buildRenderTestScene lays out one sample of
 * each kind of drawing at fixed places, and buildBusyTestScene fills grids by index. Nothing here
 * is random in the layout, so two runs build the same objects.
 */
#include "engine/tools/TestScene.h"

#include <array>
#include <cmath>

#include "engine/anim/ParticleEmitter.h"
#include "engine/core/GameObject.h"
#include "engine/gfx/Picture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"

namespace engine {
namespace {

constexpr Color kInk = Color::rgba8(30, 40, 90);
constexpr Color kSky = Color::rgba8(150, 215, 255);

// A UI rectangle centred at `at` (canvas units from the canvas centre).
GameObject* box(const std::string& name, GameObject* parent, Vec2 at, Vec2 size) {
    GameObject* o = GameObject::create(name, parent);
    auto* rt = o->addComponent<RectTransform>();
    // Anchors and pivot all sit in the middle, so `at` counts from the centre of the parent: the
    // Label at (0, 4) in the sliced panel is 4 units off the panel's centre, wherever the panel
    // stands.
    rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
    rt->pivot = {0.5f, 0.5f};
    rt->anchoredPosition = at;
    rt->sizeDelta = size;
    rt->refresh();
    return o;
}

Image* image(const std::string& name, GameObject* parent, Vec2 at, Vec2 size, const std::string& picture,
             Color tint = Color::white()) {
    auto* img = box(name, parent, at, size)->addComponent<Image>();
    img->picture = Pictures::get(picture);
    img->color = tint;
    return img;
}

Text* text(const std::string& name, GameObject* parent, Vec2 at, Vec2 size, const std::string& s, float fontSize,
           Color color = kInk) {
    auto* t = box(name, parent, at, size)->addComponent<Text>();
    t->text = s;
    t->fontSize = fontSize;
    t->color = color;
    return t;
}

SpriteRenderer* sprite(const std::string& name, Vec3 at, Vec2 size, const std::string& picture, Color tint) {
    GameObject* o = GameObject::create(name);
    o->transform().setLocalPosition(at);
    auto* s = o->addComponent<SpriteRenderer>();
    s->picture = Pictures::get(picture);
    s->size = size;
    s->color = tint;
    return s;
}

void camera() {
    GameObject* cam = GameObject::create("Main Camera");
    auto* c = cam->addComponent<Camera>();
    c->orthographicSize = 5;
    c->backgroundColor = kSky;
}

} // namespace

void buildRenderTestScene() {
    camera();
    // The world, under the UI: a sun, a nearer red block over its right side, a label.
    sprite("WorldSun", {-7.0f, -4.0f, 0}, {2.5f, 2.5f}, "ui:circle", Color::rgba8(255, 200, 0));
    // The block spans x from -6.5 to -5.1 and the sun ends at -5.75, so they share a strip 0.75
    // wide. There the smaller z has to win, which makes a wrong depth order visible.
    sprite("WorldNear", {-5.8f, -4.0f, -1}, {1.4f, 1.4f}, "ui:white", Color::rgba8(220, 30, 30));
    {
        GameObject* label = GameObject::create("WorldLabel");
        label->transform().setLocalPosition({-2.6f, -4.3f, 0});
        auto* t = label->addComponent<TextMesh>();
        t->text = "世界 · world";
        t->fontSize = 0.45f;
        t->color = kInk;
    }

    GameObject* canvas = Canvas::create(kRenderTestScene);

    // Top row: a tinted square, a nine-sliced panel, the title, a button.
    image("RedSquare", canvas, {-560, 270}, {110, 110}, "ui:white", Color::red());
    auto* panel = image("SlicedPanel", canvas, {-330, 270}, {320, 110}, "ui:panel", Color::rgba8(255, 152, 0));
    panel->type = Image::Type::Sliced;
    // A child of the panel, so its path is RenderTest/SlicedPanel/Label; the button has a "Label"
    // of its own, and only the parent tells the two apart.
    text("Label", &panel->gameObject(), {0, 4}, {300, 100}, "九宫格 · sliced", 30, Color::white());
    auto* title = text("Title", canvas, {110, 270}, {420, 100}, "Zintaro", 64, Color::white());
    title->bold = true;
    title->outlineColor = kInk;
    title->outlineWidth = 3;

    auto* buttonImage = image("Button", canvas, {470, 270}, {260, 110}, "ui:button");
    buttonImage->type = Image::Type::Sliced;
    auto* button = buttonImage->gameObject().addComponent<Button>();
    button->clickSound.clear();
    auto* label = text("Label", &buttonImage->gameObject(), {0, 6}, {240, 90}, "按我 ¡Púlsame!", 30);
    label->bold = true;

    // Second row: fills, a rotated picture, a faded group.
    image("FillBack", canvas, {-460, 120}, {300, 44}, "ui:white", Color::grey());
    // Same place and size as FillBack, and created after it to lie on top. At 0.6 the bar covers
    // 180 of the 300 units and the grey shows through on the other 120.
    auto* fill = image("FillBar", canvas, {-460, 120}, {300, 44}, "ui:white", Color::rgba8(60, 180, 75));
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->setFillAmount(0.6f);

    image("RadialBack", canvas, {-200, 120}, {150, 150}, "ui:circle", Color::grey());
    auto* radial = image("Radial", canvas, {-200, 120}, {150, 150}, "ui:circle", Color::rgba8(30, 90, 230));
    radial->type = Image::Type::Filled;
    radial->fillMethod = Image::FillMethod::Radial360;
    radial->fillOrigin = 2; // from the top
    radial->fillClockwise = true;
    // 0.7 of a full turn is 252 degrees, so a grey wedge of 108 degrees stays visible.
    radial->setFillAmount(0.7f);

    auto* dog = image("Rotated", canvas, {20, 120}, {150, 150}, "dog");
    dog->gameObject().transform().setLocalRotation(25);

    GameObject* group = box("Faded", canvas, {230, 120}, {120, 120});
    // The fade is set on the group alone. The white picture inside keeps its opaque colour, so it
    // looks faded only if the group's alpha reaches its children.
    group->addComponent<CanvasGroup>()->alpha = 0.5f;
    image("White", group, {0, 0}, {120, 120}, "ui:white");

    // Pictures from the emoji font, and shapes.
    const std::array<const char*, 6> emoji = {"cat", "apple", "car", "flag_china", "flag_spain", "flag_portugal"};
    // Six pictures from x = -560 to -10 in steps of 110; at 100 wide they leave gaps of 10. Each
    // string serves both as the object's name and as the picture's name.
    for (std::size_t i = 0; i < emoji.size(); ++i)
        image(emoji[i], canvas, {-560 + 110 * static_cast<float>(i), -40}, {100, 100}, emoji[i])->preserveAspect = true;
    const std::array<const char*, 6> shapes = {"star_yellow",    "heart_red",   "triangle_green",
                                               "hexagon_purple", "circle_blue", "square_orange"};
    for (std::size_t i = 0; i < shapes.size(); ++i)
        image(shapes[i], canvas, {-560 + 110 * static_cast<float>(i), -170}, {90, 90}, shapes[i]);

    // Texts in the three languages, wrapped in their boxes.
    text("Chinese", canvas, {230, -20}, {330, 100}, "你好，小朋友！我们一起来认汉字吧。", 32);
    // The accents and the opening ¡ and ¿ need glyphs beyond plain ASCII, and the sentence is long
    // enough to need a second line in its box.
    text("Spanish", canvas, {230, -135}, {330, 100}, "¡Hola, niño! ¿Jugamos mañana al fútbol?", 30);
    text("Portuguese", canvas, {230, -250}, {330, 100}, "Olá! Coração, maçã e pão: não há melhor.", 30);

    // A picture over the world sun: the UI is drawn over the world.
    image("OverWorld", canvas, {-560, -300}, {60, 60}, "ui:white", Color::rgba8(140, 40, 200));

    // Confetti and stars streaming up from the bottom right; a click on the button bursts more.
    GameObject* fx = box("Confetti", canvas, {540, -330}, {10, 10});
    auto* emitter = fx->addComponent<ParticleEmitter>();
    emitter->loop = true;
    emitter->rate = 30;
    emitter->speed = {200, 420};
    emitter->emitBox = {160, 0};
    // A first burst of 40 on top of the steady rate, so there is confetti to see from the start.
    emitter->emit(40);
    emitter->play();
    // The listener keeps a bare pointer, so the emitter must live as long as the button can be
    // clicked. Both hang under the same canvas; destroying Confetti alone would leave the pointer
    // dangling.
    button->addListener([emitter] { emitter->emit(60); });
}

// Everything about an object follows from its index, so the same counts always give the same load
// and measurements can be compared.
void buildBusyTestScene(int images, int texts) {
    camera();
    sprite("WorldSun", {0, 0, 0}, {4, 4}, "ui:circle", Color::rgba8(255, 200, 0));
    GameObject* canvas = Canvas::create(kBusyTestScene);
    // Eight entries, matched by the i % 8 below; change both together.
    static const char* pictures[] = {"dog", "apple", "car", "star_red", "ui:button", "heart_pink", "ui:panel", "tree"};
    const int columns = 20;
    for (int i = 0; i < images; ++i) {
        // 20 columns and 12 rows, 60 apart: image 45 is in column 5, row 2, at (-300, 200). From
        // image 240 on, the grid starts again at the top and images overlap.
        const Vec2 at{-600 + 60 * static_cast<float>(i % columns), 320 - 60 * static_cast<float>((i / columns) % 12)};
        auto* img = image("Image" + std::to_string(i), canvas, at, {56, 56}, pictures[i % 8],
                          Color::rgba8(150 + (i * 37) % 100, 150 + (i * 53) % 100, 150 + (i * 71) % 100));
        // Of every five images two are plain and one each is sliced, filled and rotated. As 5 and
        // 8 have no common factor, each picture meets each of these cases within 40 images.
        switch (i % 5) {
        case 1: img->type = Image::Type::Sliced; break;
        case 2:
            img->type = Image::Type::Filled;
            img->fillMethod = Image::FillMethod::Radial360;
            // Runs from 0.25 to 0.85 in seven steps, so no image here is quite empty or quite
            // full.
            img->setFillAmount(0.25f + 0.1f * static_cast<float>(i % 7));
            break;
        case 3: img->gameObject().transform().setLocalRotation(static_cast<float>(i * 7 % 360)); break;
        default: break;
        }
    }
    // Eight entries again, tied to the i % 8 below.
    static const char* words[] = {"你好", "¡Hola!", "Olá", "汉字很好玩", "mañana", "coração", "小朋友", "¿Qué?"};
    for (int i = 0; i < texts; ++i) {
        // 10 by 10 places: text 37 is in column 7, row 3, at (336, 108). The default 100 texts
        // fill the grid once; further ones land on top of the first.
        const Vec2 at{-560 + 128 * static_cast<float>(i % 10), 300 - 64 * static_cast<float>((i / 10) % 10)};
        // The index at the end makes each string different, so no two texts can share one laid-out
        // result. The font size goes round 20, 24 and 28.
        text("Text" + std::to_string(i), canvas, at, {120, 40}, std::string(words[i % 8]) + " " + std::to_string(i),
             20 + static_cast<float>(i % 3) * 4);
    }
}

} // namespace engine
