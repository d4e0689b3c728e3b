#pragma once
// A scene for looking at the physics (--scene PhysicsDemo): a ball that follows the finger through
// a field of walls and trigger squares that light up while the ball crosses them. Not part of
// the app's scene list. Objects are named so tests can find them under "PhysicsDemo/…".
namespace engine {

void buildPhysicsDemoScene();

inline constexpr const char* kPhysicsDemoScene = "PhysicsDemo";

} // namespace engine
