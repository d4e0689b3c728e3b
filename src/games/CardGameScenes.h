#pragma once
// The card and tile game scenes: "Game5_Memory", "Game10_Memory2" and "Game11_Mines".
namespace engine { class Runtime; }

namespace zintaro {

void buildGame5_MemoryScene();
void buildGame10_Memory2Scene();
void buildGame11_MinesScene();

// Registers the three scenes under their names.
void registerCardGameScenes(engine::Runtime& runtime);

} // namespace zintaro
