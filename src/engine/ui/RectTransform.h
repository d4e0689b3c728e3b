#pragma once
// The rectangle of a UI object within its parent's rectangle: anchors (fractions of the parent),
// a pivot (fraction of its own size), a position of the pivot relative to the anchors, and a size
// added to the anchors' span. Rotation and scale come from the object's transform.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform : public Behaviour<RectTransform> {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    // Set while another system (physics) owns the object's position: the frame's layout keeps
    // the position where it is and takes the anchored position from it; size and pivot still apply.
    bool positionDriven = false;

    // Shortcuts. Each takes in a move of the transform made from outside first (see refresh).
    void setAnchors(Vec2 min, Vec2 max) { syncFromTransform(); anchorMin = min; anchorMax = max; place(); }
    void setAnchor(Vec2 both) { setAnchors(both, both); }
    void setAnchoredPosition(Vec2 p) { syncFromTransform(); anchoredPosition = p; place(); }
    void setSize(Vec2 size) { syncFromTransform(); sizeDelta = size; place(); }
    void setPivot(Vec2 p) { syncFromTransform(); pivot = p; place(); }
    // Fills the parent's rectangle, less the given insets.
    void stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // The rectangle in the object's own space: pivot at the origin.
    Rect rect() const;
    Vec2 size() const;
    // The parent's rectangle in the parent's own space (the canvas for a root UI object).
    Rect parentRect() const;
    // Places the transform from the fields above (done for every UI object every frame too).
    // When the transform was moved by other code since the last placement (a world position
    // set, a re-parent that kept the world placement), that move is kept: the anchored
    // position is worked out from it first.
    void refresh();
    // The four corners in canvas units (bottom-left, top-left, top-right, bottom-right);
    // in world units under a world-space canvas.
    void worldCorners(Vec2 out[4]) const;
    // Is a canvas point inside the (rotated, scaled) rectangle?
    bool containsCanvasPoint(Vec2 p) const;
    // A canvas point in the rectangle's own space.
    Vec2 canvasToLocal(Vec2 p) const;
    Vec2 localToCanvas(Vec2 p) const;

    void awake() override { refresh(); }

private:
    void syncFromTransform();
    void place();
    Vec2 anchorReference() const; // where the anchored position is measured from, parent space
    bool drivenByCanvas() const;  // a screen canvas at the root: fills the canvas
    bool placedByTransform() const; // a world-space canvas
    Vec2 placed_{};
    bool hasPlaced_ = false;
};

} // namespace engine
