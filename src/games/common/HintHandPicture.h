#pragma once
// The picture of the hint hand: a rounded cartoon hand with its index finger pointing up, a
// dark outline, a sleeve cuff and a soft shadow, drawn by our own code once per run.
#include "engine/core/Math.h"
#include "engine/gfx/Picture.h"

namespace zintaro::common {

// "ui:hint-hand", cut close around the hand and its shadow, and where its fingertip is, as a
// fraction of the picture from the bottom-left (a UI pivot): the hand is placed so that this
// point touches what it shows.
struct HintHandArt {
    engine::PictureRef picture;
    engine::Vec2 fingertip;
};
const HintHandArt& hintHandArt();
// "ui:hint-ripple": a white ring with a dark rim, spreading from a press.
engine::PictureRef hintRipplePicture();

} // namespace zintaro::common
