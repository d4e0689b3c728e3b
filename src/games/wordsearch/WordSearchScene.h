#pragma once
// Builds the word search's scene: the two screens (categories, and the grid with its word list,
// loading notice and popup), the top bar, the controller with its content and sounds, and the
// exit button back to the menu.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace zintaro::wordsearch {

// Keeps the game screen and the top bar fitted to the window: the grid, the word list, the
// popup's width and the bar's parts (one row on a wide screen, two on a narrow one).
class WordSearchFit : public engine::Behaviour<WordSearchFit> {
public:
    engine::Ref<engine::GameObject> screen; // the game screen, whose size is the screen's
    engine::Ref<engine::GameObject> grid;
    engine::Ref<engine::GameObject> wordList;
    engine::Ref<engine::GameObject> popupContainer;
    engine::Ref<engine::GameObject> barIcon, barName, barFound, barTime;
    engine::Ref<engine::GameObject> barTitle; // the game's name on the main screen

    void awake() override { apply(); }
    void lateUpdate(float) override { apply(); }

private:
    void apply();
    engine::Vec2 laidOut_{};
};

void buildScene();

} // namespace zintaro::wordsearch
