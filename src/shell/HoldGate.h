#pragma once
// The grown-ups' check: the one thing that stands between a child and anything that leaves the
// child's area (the parents' area, a store page, a link, closing the app). A press held on the
// gate for longer than its hold time opens it when the finger lifts; a shorter press opens
// nothing, and the fill goes back to empty either way. The gate never opens while the finger is
// still down. A quick tap (released within half a second) is answered with a soft tick and a hint that the gate wants holding:
// the ring fills a little and empties again while the disc wobbles.
#include <functional>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerEvents.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace zintaro {

class HoldGate : public engine::Behaviour<HoldGate>,
                 public engine::PointerDownHandler,
                 public engine::PointerUpHandler {
public:
    static constexpr float kHintSeconds = 0.7f;
    static constexpr float kQuickTapSeconds = 0.5f; // a release sooner is a tap
    float holdSeconds = 2.5f;
    engine::Ref<engine::Image> fill; // fills while the gate is held
    std::function<void()> onOpen;    // runs on the release after a long enough hold
    std::string hintSound = "tick";  // a quick tap's answer

    bool held() const { return held_; }
    float heldSeconds() const { return heldSeconds_; }
    bool hinting() const { return hintLeft_ > 0; }
    void press();
    void release();
    // Forgets a press (the fill empties).
    void reset();

    void onPointerDown(const engine::PointerEvent&) override { press(); }
    void onPointerUp(const engine::PointerEvent&) override { release(); }
    void update(float dt) override;
    void onDisable() override { reset(); }

private:
    void showHint(float dt);
    void endHint(); // the disc back to its own scale

    bool held_ = false;
    float heldSeconds_ = 0;
    float hintLeft_ = 0;
    engine::Vec3 hintScale_{1, 1, 1};
};

// Makes o (a round disc of the given size) a hold gate: the ring around it that fills while it
// is held ("Fill") and the gate itself.
HoldGate* addHoldGate(engine::GameObject* o, float size);

// The round key gate: a white disc with a key, the ring that fills while it is held, and a
// small label under it ("Label").
struct HoldGateParts {
    engine::GameObject* object = nullptr;
    HoldGate* gate = nullptr;
    engine::Text* label = nullptr;
};
HoldGateParts buildHoldGate(engine::GameObject* parent, const std::string& name, engine::Vec2 anchor,
                            engine::Vec2 position, float size, const std::string& label);

// Asks a grown-up first: a dialog over everything ("GrownUpGate") with the hold gate
// ("GrownUpGate/Panel/Gate") and a close button ("GrownUpGate/Panel/Close"). When the gate
// opens the dialog goes and next runs; closing it runs nothing. Every link out of the child's
// area goes through here. Its words are in the app's language, or in language (1 Chinese,
// 2 Spanish, 3 Portuguese) when the screen that asks speaks another.
void askGrownUp(std::function<void()> next, int language = 0);

} // namespace zintaro
