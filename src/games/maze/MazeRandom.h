#pragma once
// The random draws of the maze: a uniform integer in [a, b), a when b <= a.
// An empty draw means the process-wide source (main thread only).
#include <functional>

#include "engine/core/Random.h"

namespace zintaro {

using MazeDraw = std::function<int(int, int)>;

inline int DrawMaze(const MazeDraw& draw, int a, int b) { return draw ? draw(a, b) : engine::Random::range(a, b); }

} // namespace zintaro
