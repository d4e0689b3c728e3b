#pragma once
// The easing curves of the tweens and the animator's clips: an eased fraction for a time
// fraction in [0, 1], 0 at 0 and 1 at 1.
namespace engine {

enum class Ease {
    Linear,
    In,       // quadratic: starts slowly
    Out,      // quadratic: ends slowly
    InOut,    // smoothstep: slow at both ends
    Back,     // overshoots a little, then settles
    CubicIn,  // cubic: starts more slowly than In
    CubicOut, // cubic: ends more slowly than Out
};

inline float ease(Ease e, float x) {
    switch (e) {
    case Ease::Linear: return x;
    case Ease::In: return x * x;
    case Ease::Out: return 1 - (1 - x) * (1 - x);
    case Ease::InOut: return x * x * (3 - 2 * x);
    case Ease::Back: {
        constexpr float c1 = 1.70158f, c3 = c1 + 1;
        const float y = x - 1;
        return 1 + c3 * y * y * y + c1 * y * y;
    }
    case Ease::CubicIn: return x * x * x;
    case Ease::CubicOut: return 1 - (1 - x) * (1 - x) * (1 - x);
    }
    return x;
}

} // namespace engine
