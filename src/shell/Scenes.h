#pragma once
// The shell's scenes, registered by app/SceneList.cpp: the start screen (position 0 of the
// scene list), "MainMenu" (position 1) and "ParentalScreen" (the parents' area).
namespace zintaro {

inline constexpr const char* kStartScene = "Start";

void buildStartScene();
void buildMainMenuScene();
void buildParentalScene();

} // namespace zintaro
