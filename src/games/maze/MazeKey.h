#pragma once
// A key on a maze tile: when the ball touches its trigger area the key is taken (counted by the
// game unless the round is already won) and hidden.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Physics.h"

namespace zintaro::maze {

class MazeGame;

class MazeKey : public engine::Behaviour<MazeKey>, public engine::TriggerListener {
public:
    engine::Ref<MazeGame> game;
    int number = 0; // which of the key pictures it shows

    void onTriggerBegin(engine::Shape& mine, engine::Shape& other) override;
};

} // namespace zintaro::maze
