#pragma once
// Scenes for looking at the renderer and measuring it; they are not part of the app's scene list.
#include <string>

namespace engine {

// Every kind of thing the renderer draws, at known places (1280 × 720 canvas units, 16:9):
// tinted, nine-sliced, filled and rotated images, texts in Chinese, Spanish and Portuguese,
// emoji pictures, shapes, a button that darkens while pressed (a click bursts confetti),
// streaming particles, a faded group, and world sprites and a world text under the UI.
// Objects are named so that tests can find them under "RenderTest/…".
void buildRenderTestScene();

// A busy screen for the frame-cost benchmark: `images` pictures (plain, sliced, filled, rotated)
// and `texts` texts over a world sprite, all on one canvas.
void buildBusyTestScene(int images = 200, int texts = 100);

inline constexpr const char* kRenderTestScene = "RenderTest";
inline constexpr const char* kBusyTestScene = "RenderBusy";

} // namespace engine
