#pragma once
// Keeps a stage of a fixed design size as large as its parent's rectangle allows, so a scene
// laid out in stage units fits every window shape: the stage's local scale is the largest that
// shows its whole design height and at least mustShowWidth of its design width, up to
// maxScale. Where the parent is narrower than the design, the stage's pivot side stays in view
// and the far side is cut off. Everything on the stage keeps its design coordinates (the games
// tween anchored positions in them), only the picture grows or shrinks.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace zintaro::common {

class StageFit : public engine::Behaviour<StageFit> {
public:
    engine::Vec2 designSize{1000, 500};
    float mustShowWidth = 0; // 0: the whole design width
    float maxScale = 1;

    // The scale for a parent rectangle of the given size.
    float scaleFor(engine::Vec2 parentSize) const;

    void awake() override { fit(); }
    void lateUpdate(float) override { fit(); }

private:
    void fit();
};

} // namespace zintaro::common
