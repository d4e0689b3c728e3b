#pragma once
// Fits the hidden-object scene to the window's shape: picks the entry of customAspect whose
// aspect matches the canvas (or works one out, see ScreenShapes.h) and applies it: the view's
// scale (the scene's camera: 360 / cameraSize canvas units per world unit, so cameraSize is
// half the visible height), the backdrop's scale, the top bar's place and arrangement, and the
// four edges of the play area. It runs when it wakes, before the round controller measures the
// area, and again whenever the window takes another shape.
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "games/find/ScreenShapes.h"

namespace zintaro::find {

class ScreenShapeFit : public engine::Behaviour<ScreenShapeFit> {
public:
    engine::Ref<engine::GameObject> view;             // the camera: centred on the canvas, scaled
    engine::Ref<engine::GameObject> backgroundObject; // optional
    engine::Ref<engine::GameObject> topBarObject;     // optional
    engine::Ref<engine::GameObject> edgeBottom, edgeLeft, edgeRight, edgeTop;
    // Optional: the play area's board, sized to the area and the room around it, with its
    // press area (a BoxShape) the same size.
    engine::Ref<engine::GameObject> areaObject;
    std::vector<AspectEntry> customAspect = standardAspects();

    void awake() override { apply(); }
    void update(float dt) override;
    void apply();

    // What was applied last, and whether it came from customAspect.
    const AspectEntry& applied() const { return applied_; }
    bool matched() const { return matched_; }

private:
    AspectEntry applied_;
    bool matched_ = false;
    int appliedKey_ = -1;
};

// Places the top bar's parts for one row or two (see ScreenShapes.h), for a view halfWidth
// world units wide each side of its centre with the bar at barX.
void arrangeTopBar(engine::GameObject* bar, bool twoRows, float halfWidth, float barX);

} // namespace zintaro::find
