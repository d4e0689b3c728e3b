#pragma once
// The parents' area's link buttons (rate, more games, share): localises their labels.
#include "engine/core/Ref.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace zintaro {

class ParentLinks : public engine::Behaviour<ParentLinks> {
public:
    // Scene-supplied labels of the rate, more-games and share buttons.
    engine::Ref<engine::Text> rateLabel;
    engine::Ref<engine::Text> moreGamesLabel;
    engine::Ref<engine::Text> shareLabel;

    void start() override;
};

} // namespace zintaro
