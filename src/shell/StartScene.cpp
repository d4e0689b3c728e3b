#include "shell/StartScene.h"

#include "engine/core/GameObject.h"

namespace zintaro {

void buildStartScene() { engine::GameObject::create("StartScreen"); }

} // namespace zintaro
