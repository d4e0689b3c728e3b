#pragma once
// The shell's scenes, registered by app/SceneList.cpp: the start screen (position 0 of the
// scene list), "MainMenu" (position 1) and "ParentalScreen" (the parents' area).
namespace engine {
class Runtime;
}

namespace zintaro {

inline constexpr const char* kStartScene = "Start";

void buildStartScene();
// How long the start screen's close button is held before the app closes.
inline constexpr float kQuitHoldSeconds = 1.5f;
void buildMainMenuScene();
void buildParentalScene();

// Queues the menu's pictures and those of every game as idle work of the runtime, the menu's
// first: they are drawn between frames, so the menu and a first game open without drawing them;
// then what each game makes ahead.
void warmUpScenes(engine::Runtime& runtime);
// Queues what each game makes ahead (GameInfo::makeAhead) as one idle job, made for the choices
// in force when it runs; the menu queues it again whenever it opens or the difficulty changes.
void queueMakeAhead(engine::Runtime& runtime);

} // namespace zintaro
