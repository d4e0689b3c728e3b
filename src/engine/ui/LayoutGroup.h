#pragma once
// Layout groups place their children's rectangles; the UI system runs them every frame before
// drawing and hit testing. Children without an active object are left out.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Preferred sizes a child offers its layout group; negative means "not set".
class LayoutElement : public Behaviour<LayoutElement> {
public:
    float preferredWidth = -1, preferredHeight = -1;
    float minWidth = -1, minHeight = -1;
    bool ignoreLayout = false;
};

class LayoutGroup : public Component {
public:
    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Places the children; called by the UI system.
    virtual void layoutChildren() = 0;

    // The active children that take part in the layout, in order.
    std::vector<RectTransform*> layoutChildrenList() const;
    // A child's preferred size: its LayoutElement, else its Text, else its rectangle's size.
    static float preferredWidthOf(const RectTransform& child);
    static float preferredHeightOf(const RectTransform& child);
};

class GridLayoutGroup : public Behaviour<GridLayoutGroup, LayoutGroup> {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
    Corner startCorner = Corner::UpperLeft;

    void layoutChildren() override;
    // Columns and rows for n children with the current settings and rectangle.
    void gridShape(int n, int& columns, int& rows) const;
};

} // namespace engine
