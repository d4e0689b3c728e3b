#include "games/guess/GuessLayout.h"

#include <algorithm>

namespace zintaro::guess {

GuessLayout GuessLayout::make(float width, float height, int count) {
    GuessLayout l;
    if (count <= 0 || width <= 0 || height <= 0) return l;
    const float n = static_cast<float>(count);
    // The row takes the width it needs, the picture what height is left (and no more than the width).
    const float option = std::max(0.0f, std::min({kMaxOption, (width - (n - 1) * kGap) / n, height / 3}));
    const float picture = std::max(0.0f, std::min(width, height - option - kGap));
    const float block = picture + kGap + option;
    const float top = std::max(0.0f, (height - block) / 2);
    l.picture = {(width - picture) / 2, top, picture};
    const float row = n * option + (n - 1) * kGap;
    for (int i = 0; i < count; ++i)
        l.options.push_back({(width - row) / 2 + static_cast<float>(i) * (option + kGap), top + picture + kGap, option});
    return l;
}

} // namespace zintaro::guess
