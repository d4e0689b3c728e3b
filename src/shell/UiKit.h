#pragma once
// Small helpers for building the app's screens in code: UI objects placed by anchors, images
// (the white UI art tinted), texts, big friendly buttons, the app's colours, and the arrangement of
// screens for the window's shape. Shared by the shell's scenes and the game scenes.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/input/PointerEvents.h"
#include "engine/gfx/Picture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace zintaro::ui {

// The app's colours: bright and friendly.
namespace colors {
inline constexpr engine::Color sky = engine::Color::rgba8(143, 211, 255);
inline constexpr engine::Color skyLight = engine::Color::rgba8(205, 236, 255);
inline constexpr engine::Color sun = engine::Color::rgba8(255, 212, 59);
inline constexpr engine::Color red = engine::Color::rgba8(255, 107, 107);
inline constexpr engine::Color orange = engine::Color::rgba8(255, 169, 77);
inline constexpr engine::Color yellow = engine::Color::rgba8(252, 196, 25);
inline constexpr engine::Color lime = engine::Color::rgba8(148, 216, 45);
inline constexpr engine::Color green = engine::Color::rgba8(64, 192, 87);
inline constexpr engine::Color teal = engine::Color::rgba8(32, 201, 151);
inline constexpr engine::Color cyan = engine::Color::rgba8(34, 184, 207);
inline constexpr engine::Color blue = engine::Color::rgba8(77, 171, 247);
inline constexpr engine::Color indigo = engine::Color::rgba8(116, 143, 252);
inline constexpr engine::Color violet = engine::Color::rgba8(151, 117, 250);
inline constexpr engine::Color grape = engine::Color::rgba8(218, 119, 242);
inline constexpr engine::Color pink = engine::Color::rgba8(247, 131, 172);
inline constexpr engine::Color ink = engine::Color::rgba8(52, 58, 94);       // dark text
inline constexpr engine::Color outline = engine::Color::rgba8(60, 40, 110, 200); // outline of white titles
inline constexpr engine::Color dim = engine::Color::rgba8(20, 24, 60, 150);  // behind dialogs
} // namespace colors

// A UI object under parent, anchored at anchor (a fraction of the parent), its pivot there too,
// at position from the anchor, of the given size.
engine::GameObject* object(engine::GameObject* parent, const std::string& name, engine::Vec2 anchor,
                           engine::Vec2 position, engine::Vec2 size);
// A UI object filling its parent, less an inset on every side.
engine::GameObject* stretched(engine::GameObject* parent, const std::string& name, float inset = 0);
// A UI object spanning the anchors anchorMin..anchorMax of its parent.
engine::GameObject* spanning(engine::GameObject* parent, const std::string& name, engine::Vec2 anchorMin,
                             engine::Vec2 anchorMax);

// Places an existing UI object: anchor and pivot at anchor, at position from it, of the given size.
void place(engine::GameObject* o, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size);
// Makes an existing UI object fill its parent less the given insets.
void inset(engine::GameObject* o, float left, float bottom, float right, float top);

// The uniform scale (never above 1) at which a rectangle of the design size fits into room.
float fitScale(engine::Vec2 design, engine::Vec2 room);
// Scales o uniformly (its children with it).
void setScale(engine::GameObject* o, float scale);

// Arranges a screen for the canvas's shape: arrange runs with the canvas size in the layout
// pass before the first frame is drawn, and again whenever the window gives the canvas another
// shape (a portrait phone, a square window, a wide monitor), before drawing and hit testing.
class ShapeLayout : public engine::Behaviour<ShapeLayout, engine::LayoutGroup> {
public:
    std::function<void(engine::Vec2 canvas)> arrange;
    void layoutChildren() override;

private:
    engine::Vec2 arrangedFor_{-1, -1};
};
// Adds a ShapeLayout to o with this arrangement.
ShapeLayout* onCanvasShape(engine::GameObject* o, std::function<void(engine::Vec2 canvas)> arrange);
// A canvas narrower than this is a portrait or phone-like shape: screens stack their pieces.
inline constexpr float kNarrowCanvas = 640.0f;

// An image on o: "ui:button", "ui:panel" and "ui:round" are nine-sliced, other pictures drawn
// whole. slicedScale shrinks the kept corners of sliced art.
engine::Image* addImage(engine::GameObject* o, const std::string& picture, engine::Color tint = engine::Color::white(),
                        float slicedScale = 1.0f);
// A picture that keeps its aspect inside its rectangle and takes no pointer hits.
engine::Image* addPicture(engine::GameObject* o, const std::string& picture);
// A text on o, centred, bold by default; white texts get a soft dark outline.
engine::Text* addText(engine::GameObject* o, const std::string& text, float fontSize,
                      engine::Color color = engine::Color::white(), bool bold = true);
// A button on o calling onClick; clickSound "" when the handler plays its own sound.
engine::Button* addButton(engine::GameObject* o, std::function<void()> onClick, const std::string& clickSound = "tap");

// A big rounded button: a tinted "ui:button" face named name, with a picture (centred, or at
// the left when there is a label) and a one-line label "Text". Either may be empty.
struct BigButton {
    engine::GameObject* object = nullptr;
    engine::Image* face = nullptr;
    engine::Image* picture = nullptr;
    engine::Text* label = nullptr;
    engine::Button* button = nullptr;
};
BigButton bigButton(engine::GameObject* parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 position,
                    engine::Vec2 size, engine::Color color, const std::string& picture, const std::string& label,
                    std::function<void()> onClick, const std::string& clickSound = "tap");

// White icons drawn from our shapes, to be tinted: "play" (a triangle pointing right),
// "cross", and any shape kind ("star", "heart"…).
engine::PictureRef icon(const std::string& kind);
// An icon image on o, rotated as the icon needs.
engine::Image* addIcon(engine::GameObject* o, const std::string& kind, engine::Color tint = engine::Color::white());

// The tag of objects that take every press over an area on purpose: a dialog's dim, a cover
// that blocks taps while something moves, a catcher that hands presses on to press areas.
inline constexpr const char* kPressCatcherTag = "PressCatcher";

// A full-screen dim that takes every pointer hit, so nothing under it can be pressed.
engine::GameObject* blocker(engine::GameObject* parent, const std::string& name = "Dim",
                            engine::Color color = colors::dim);

// Shows a short message near the bottom of the screen for a few seconds.
void showNotice(const std::string& text, float seconds = 2.5f);

// Passes pointer presses and releases on its object to two functions (press-and-hold controls).
class PointerRelay : public engine::Behaviour<PointerRelay>,
                     public engine::PointerDownHandler,
                     public engine::PointerUpHandler {
public:
    std::function<void()> onDown, onUp;
    void onPointerDown(const engine::PointerEvent&) override {
        if (onDown) onDown();
    }
    void onPointerUp(const engine::PointerEvent&) override {
        if (onUp) onUp();
    }
};

// How long a decoration moves before it settles (a still screen costs nothing to show).
constexpr float kDecorationSeconds = 12;
// A soft looping bob (up and down) for decorations; it settles after kDecorationSeconds.
void addBob(engine::GameObject* o, float height = 10, float seconds = 2.4f);
// A soft looping pulse (grow and shrink) that invites a tap; it settles the same way.
void addPulse(engine::GameObject* o, float amount = 0.06f, float seconds = 1.6f);

} // namespace zintaro::ui
