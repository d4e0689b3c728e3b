#pragma once
// Small engine-wide helpers: the view's width in world units.
namespace engine::utilities {

// The main camera's view width in world units (0 without a camera).
float worldWidth();

} // namespace engine::utilities
