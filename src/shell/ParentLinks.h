#pragma once
// The parents' area's link buttons (rate, more games, share): localises their labels.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace zintaro {

class ParentLinks : public engine::Behaviour<ParentLinks> {
public:
    // Scene-supplied labels of the rate, more-games and share buttons.
    engine::Text* rateLabel = nullptr;
    engine::Text* moreGamesLabel = nullptr;
    engine::Text* shareLabel = nullptr;

    void start() override;
    void remapReferences(const engine::CloneMap& map) override;
};

} // namespace zintaro
