#pragma once
// The picture of the hint hand: a rounded cartoon hand with its index finger pointing up, a
// dark outline, a sleeve cuff and a soft shadow, drawn by our own code once per run.
#include "engine/core/Math.h"
#include "engine/gfx/Picture.h"

namespace zintaro::common {

// "ui:hint-hand", square, transparent around the hand.
engine::PictureRef hintHandPicture();
// "ui:hint-ripple": a white ring with a dark rim, spreading from a press.
engine::PictureRef hintRipplePicture();

// Where the fingertip lies in the picture, as a fraction of its size from the bottom-left
// (a UI pivot): the hand is placed so that this point touches what it shows.
inline constexpr engine::Vec2 kHintHandFingertip{0.355f, 0.95f};

} // namespace zintaro::common
