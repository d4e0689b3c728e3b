#pragma once
namespace engine { class Runtime; }

namespace zintaro {
// Registers every scene of the app, in scene-list order.
void registerScenes(engine::Runtime& runtime);
} // namespace zintaro
