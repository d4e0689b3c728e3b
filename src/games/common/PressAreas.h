#pragma once
// Presses on physics shapes: a scene lays press areas (BoxShape or CircleShape triggers) over
// its pictures and buttons, and one PressRouter on a UI catcher turns a finger's press into a
// call of the Pressable component on the nearest area under it.
//
// "Nearest" is the smallest world z (as in the world, smaller z is nearer the viewer); between
// equal z the area enabled later wins. The nearest area takes the press whether or not it has
// a Pressable, so a panel with an area and no Pressable keeps presses off what lies behind it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/input/PointerEvents.h"

namespace engine {
class Shape;
}

namespace zintaro::common {

class Pressable {
public:
    virtual ~Pressable() = default;
    virtual void onPress() = 0;
};

class PressRouter : public engine::Behaviour<PressRouter>, public engine::PointerDownHandler {
public:
    void onPointerDown(const engine::PointerEvent& event) override;
    // The area that would take a press at a world point, or null.
    engine::Shape* areaAt(engine::Vec2 world) const;
    // Presses the nearest area at a world point; false when no Pressable took it.
    bool pressAt(engine::Vec2 world);
};

} // namespace zintaro::common
