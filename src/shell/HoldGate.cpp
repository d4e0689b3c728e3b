/*
 * Turns pointer presses into an answer: a press starts a clock that update() advances, and
 * release() reads it to open the gate, play a hint or do nothing. The hold and the hint draw on
 * the same ring, so press() and reset() both end a running hint. The builders put such a gate on a
 * disc, and askGrownUp() wraps one in a dialog whose callback runs only once the gate opens.
 */
#include "shell/HoldGate.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "shell/Localized.h"
#include "shell/UiKit.h"

namespace zintaro {
using engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace colors = ui::colors;

void HoldGate::press() {
    endHint();
    held_ = true;
}

void HoldGate::release() {
    const bool quickTap = held_ && heldSeconds_ < kQuickTapSeconds;
    const bool open = held_ && heldSeconds_ > holdSeconds;
    reset();
    if (open) {
        if (onOpen) onOpen();
    } else if (quickTap) { // a longer press has seen the ring fill: it needs no hint
        if (!hintSound.empty())
            if (auto* audio = gameObject().runtime().services().find<engine::AudioOutput>()) audio->playOneShot(hintSound, 0.7f);
        hintLeft_ = kHintSeconds;
        // reset() has just put back the scale of any earlier hint, so this stores the resting
        // scale and not one caught mid-wobble.
        hintScale_ = transform().localScale();
    }
}

void HoldGate::reset() {
    held_ = false;
    heldSeconds_ = 0;
    endHint();
    if (fill) fill->setFillAmount(0);
}

void HoldGate::endHint() {
    // Without a hint running, hintScale_ may still be its default or an old value and must not be
    // written to the disc.
    if (!hinting()) return;
    hintLeft_ = 0;
    transform().setLocalScale(hintScale_);
}

void HoldGate::update(float dt) {
    if (hinting()) showHint(dt);
    if (!held_) return;
    keepAnimating(); // the ring fills while the gate is held
    heldSeconds_ += dt;
    if (fill) fill->setFillAmount(holdSeconds > 0 ? heldSeconds_ / holdSeconds : 1);
}

// "Keep your finger here": the ring fills a quarter and empties, the disc wobbles.
void HoldGate::showHint(float dt) {
    keepAnimating();
    hintLeft_ = std::max(0.0f, hintLeft_ - dt);
    const float t = 1 - hintLeft_ / kHintSeconds; // 0 → 1
    const float wave = std::sin(t * std::numbers::pi_v<float>);
    if (fill) fill->setFillAmount(0.25f * wave);
    // Halfway through, t is 0.5: the ring is a quarter full and the disc's factor is 1 + 0.08 × −1
    // × 0.5 = 0.96. The (1 − t) brings the factor back to 1 as the hint runs out.
    const float wobble = 1 + 0.08f * std::sin(t * 3 * std::numbers::pi_v<float>) * (1 - t);
    transform().setLocalScale({hintScale_.x * wobble, hintScale_.y * wobble, hintScale_.z});
    if (!hinting() && fill) fill->setFillAmount(0);
}

HoldGate* addHoldGate(GameObject* o, float size) {
    auto* gate = o->addComponent<HoldGate>();
    GameObject* fill = ui::stretched(o, "Fill", -size * 0.05f);
    auto* img = ui::addImage(fill, "ui:ring", colors::orange);
    img->type = engine::Image::Type::Filled;
    img->fillMethod = engine::Image::FillMethod::Radial360;
    img->fillOrigin = 2; // from the top, clockwise
    img->setFillAmount(0);
    img->raycastTarget = false;
    gate->fill = img;
    return gate;
}

HoldGateParts buildHoldGate(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 position, float size,
                            const std::string& label) {
    HoldGateParts parts;
    GameObject* o = ui::object(parent, name, anchor, position, {size, size});
    ui::addImage(o, "ui:circle", Color::white());
    GameObject* key = ui::stretched(o, "Key", size * 0.19f);
    ui::addPicture(key, "key");
    HoldGate* gate = addHoldGate(o, size);
    GameObject* text = ui::object(o, "Label", {0.5f, 0}, {0, -size * 0.36f}, {size * 1.45f, size * 0.36f});
    parts.label = ui::addText(text, label, std::max(14.0f, size * 0.24f), colors::ink);
    parts.object = o;
    parts.gate = gate;
    return parts;
}

void askGrownUp(std::function<void()> next, int language) {
    // A dialog still open goes at once, so its callback is dropped and only the latest request can
    // be answered.
    if (GameObject* open = GameObject::findGlobal("GrownUpGate")) GameObject::destroyImmediate(open);
    GameObject* dialog = engine::Canvas::create("GrownUpGate", 40);
    ui::blocker(dialog);
    constexpr Vec2 kPanel{520, 430};
    GameObject* panel = ui::object(dialog, "Panel", {0.5f, 0.5f}, {0, 0}, kPanel);
    ui::addImage(panel, "ui:panel", Color::white());
    // Left of the close button.
    GameObject* hint = ui::object(panel, "Text", {0.5f, 1}, {-24, -28}, {372, 110});
    const Localized words{"请家长按住钥匙", "Un adulto: mantén pulsada la llave", "Um adulto: mantenha a chave pressionada"};
    ui::addText(hint, language > 0 ? words.in(language) : words.current(), 34, colors::ink);
    HoldGateParts gate = buildHoldGate(panel, "Gate", {0.5f, 0}, {0, 90}, 170, "");
    // This runs inside release() of a gate that belongs to the dialog, so it uses destroy and not
    // the destroyImmediate above.
    gate.gate->onOpen = [dialog, next = std::move(next)] {
        GameObject::destroy(dialog);
        if (next) next();
    };
    GameObject* close = ui::object(panel, "Close", {1, 1}, {-14, -14}, {76, 76});
    ui::addImage(close, "ui:circle", colors::red);
    ui::addButton(close, [dialog] { GameObject::destroy(dialog); });
    ui::addIcon(ui::stretched(close, "Icon", 20), "cross");
    ui::onCanvasShape(dialog, [panel, kPanel](Vec2 canvas) {
        ui::setScale(panel, ui::fitScale(kPanel, {canvas.x - 24, canvas.y - 24}));
    });
}

} // namespace zintaro
