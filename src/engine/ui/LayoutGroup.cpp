/*
 * Arranges child rectangles in a grid and answers what size a child would like to have.
 * GridLayoutGroup::layoutChildren collects the children that take part, asks gridShape for columns
 * and rows, aligns the block within the padding and then sets anchors, size and position on each
 * child. Nothing is remembered between passes, so every run works from the current fields and
 * rectangle, and the group's own size must be settled before it starts.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {
namespace {
// Where content of a given extent starts within the free room along one axis: 0 at the
// start, half the room when centred, all of it at the end.
float alignFraction(TextAnchor a, bool horizontal) {
    const int i = static_cast<int>(a);
    // Relies on the anchors being numbered row by row, three to a row. Value 5 gives 5 % 3 = 2, so
    // 1.0 across, and 5 / 3 = 1, so 0.5 down.
    return (horizontal ? i % 3 : i / 3) * 0.5f;
}
} // namespace

std::vector<RectTransform*> LayoutGroup::layoutChildrenList() const {
    std::vector<RectTransform*> out;
    for (const auto& child : gameObject().children()) {
        if (child->destroyed() || !child->activeSelf()) continue;
        auto* rt = child->getComponent<RectTransform>();
        if (!rt) continue;
        // A disabled LayoutElement does not take its child out of the layout, even with
        // ignoreLayout set.
        if (const auto* le = child->getComponent<LayoutElement>(); le && le->enabled() && le->ignoreLayout) continue;
        out.push_back(rt);
    }
    return out;
}

// The first source that applies wins, and an inactive child counts as 0. A preferred width of 0 is
// a real request; only negative values fall through to the text or the rectangle.
float LayoutGroup::preferredWidthOf(const RectTransform& child) {
    const GameObject& o = child.gameObject();
    if (!o.activeInHierarchy()) return 0;
    if (const auto* le = o.getComponent<LayoutElement>(); le && le->enabled() && le->preferredWidth >= 0)
        return le->preferredWidth;
    if (const auto* t = o.getComponent<Text>(); t && t->enabled()) return t->preferredWidth();
    return child.size().x;
}

// A wrapped text's height depends on its rectangle's current width, so settle the width before
// asking.
float LayoutGroup::preferredHeightOf(const RectTransform& child) {
    const GameObject& o = child.gameObject();
    if (!o.activeInHierarchy()) return 0;
    if (const auto* le = o.getComponent<LayoutElement>(); le && le->enabled() && le->preferredHeight >= 0)
        return le->preferredHeight;
    if (const auto* t = o.getComponent<Text>(); t && t->enabled()) return t->preferredHeight();
    return child.size().y;
}

// The count that is not fixed is rounded up: 7 children in 3 columns need (7 + 2) / 3 = 3 rows.
// Columns are at least 1, but rows can be 0 when there are no children and the row count is not
// fixed.
void GridLayoutGroup::gridShape(int n, int& columns, int& rows) const {
    n = std::max(n, 0);
    const auto* rt = getComponent<RectTransform>();
    const float width = rt ? rt->size().x - padding.left - padding.right : 0;
    switch (constraint) {
    case Constraint::FixedColumnCount:
        columns = std::max(1, constraintCount);
        rows = (n + columns - 1) / columns;
        break;
    case Constraint::FixedRowCount:
        rows = std::max(1, constraintCount);
        columns = (n + rows - 1) / rows;
        break;
    case Constraint::Flexible:
    default: {
        const float step = cellSize.x + spacing.x;
        // The last column needs no spacing after it, so one spacing is added to the width: 320
        // wide with cells of 100 and gaps of 10 gives 330 / 110 = 3. The small extra keeps
        // rounding from losing a column that just fits.
        columns = step > 0 ? static_cast<int>(std::floor((width + spacing.x + 0.001f) / step)) : 1;
        columns = std::max(1, columns);
        rows = (n + columns - 1) / columns;
        break;
    }
    }
}

void GridLayoutGroup::layoutChildren() {
    auto* rt = getComponent<RectTransform>();
    if (!rt) return;
    const auto kids = layoutChildrenList();
    const int n = static_cast<int>(kids.size());
    if (n == 0) return;
    int columns = 1, rows = 1;
    gridShape(n, columns, rows);
    columns = std::max(1, columns);
    // Cells fill row by row; only the columns and rows actually used count for alignment.
    const int usedColumns = std::clamp(columns, 1, n);
    // Counted again from the columns, since a fixed row count may not be filled: 5 children with 4
    // rows asked for get 2 columns and use 3 rows.
    const int usedRows = std::max(1, (n + columns - 1) / columns);

    const Vec2 area = rt->size();
    const Vec2 content{usedColumns * cellSize.x + (usedColumns - 1) * spacing.x,
                       usedRows * cellSize.y + (usedRows - 1) * spacing.y};
    // Room can be negative when the cells do not fit; centred content then sticks out equally on
    // both sides.
    const float roomX = area.x - padding.left - padding.right - content.x;
    const float roomY = area.y - padding.top - padding.bottom - content.y;
    const float startX = padding.left + roomX * alignFraction(childAlignment, true);
    const float startY = padding.top + roomY * alignFraction(childAlignment, false); // down from the top

    const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    for (int i = 0; i < n; ++i) {
        int col = i % columns, row = i / columns;
        // Mirrors within the used columns, so the block keeps its alignment and only the filling
        // order turns round.
        if (fromRight) col = usedColumns - 1 - col;
        if (fromBottom) row = usedRows - 1 - row;
        const float left = startX + col * (cellSize.x + spacing.x);
        const float top = startY + row * (cellSize.y + spacing.y);
        RectTransform* child = kids[i];
        // Anchoring to the parent's top-left corner makes left and top direct offsets. The y is
        // negated because rows count downwards; with a centred pivot, the first 100 by 100 cell at
        // 0, 0 is placed at (50, -50).
        child->setAnchors({0, 1}, {0, 1});
        child->setSize(cellSize);
        child->setAnchoredPosition({left + child->pivot.x * cellSize.x, -(top + (1 - child->pivot.y) * cellSize.y)});
    }
}

} // namespace engine
