#pragma once
// Draw order within a UI tree: the objects marked DrawnOverGroup inside an object that has a
// DrawGroup are drawn after the rest of that object's tree, in tree order. Shapes puts its
// figures over all of its cards this way, so the cards lie still in the backdrop under the
// figures that turn instead of being drawn again between them. Only the drawing changes: taps
// and layout still go by the tree.
#include "engine/core/Component.h"

namespace engine {

class DrawGroup : public Behaviour<DrawGroup> {};

class DrawnOverGroup : public Behaviour<DrawnOverGroup> {};

} // namespace engine
