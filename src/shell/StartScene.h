#pragma once
namespace zintaro {
// The first screen of the app: one big play button.
void buildStartScene();
} // namespace zintaro
