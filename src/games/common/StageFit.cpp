/*
 * Sizes and scales the stage on awake and again in each lateUpdate, so it follows changes of the
 * parent's rectangle.
 */
#include "games/common/StageFit.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace zintaro::common {

float StageFit::scaleFor(engine::Vec2 parentSize) const {
    const float width = mustShowWidth > 0 ? std::min(mustShowWidth, designSize.x) : designSize.x;
    if (width <= 0 || designSize.y <= 0) return 1;
    // The tightest limit wins: a design of 1100 by 440 with mustShowWidth 660 in a 330 by 440
    // parent gets 0.5 from the width.
    const float s = std::min({parentSize.x / width, parentSize.y / designSize.y, maxScale});
    return s > 0 ? s : 1;
}

void StageFit::fit() {
    auto* rt = getComponent<engine::RectTransform>();
    if (!rt) return;
    rt->sizeDelta = designSize;
    const engine::Rect parent = rt->parentRect();
    const float s = scaleFor({parent.w, parent.h});
    if (gameObject().transform().localScale().x != s) gameObject().transform().setLocalScale(s);
}

} // namespace zintaro::common
