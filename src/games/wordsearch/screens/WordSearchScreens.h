#pragma once
// The word search's main screen (the categories as animated buttons and the item that continues
// a board in play), its game screen (the loading notice and the popup at the end of a board),
// a category button and the popup.
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "games/wordsearch/screens/UIScreens.h"

namespace zintaro::wordsearch {

class CategoryListItem : public engine::Behaviour<CategoryListItem> {
public:
    static constexpr float kAnimDuration = 400; // ms
    static constexpr float kAnimStartY = -150;
    static constexpr float kAnimStartScale = 0.8f;

    engine::Ref<engine::GameObject> itemUI; // the part that moves
    engine::Ref<engine::CanvasGroup> itemCanvasGroup;
    engine::Ref<engine::Text> categoryNameText;
    engine::Ref<engine::Image> categoryIconImage;
    int index = 0;
    std::function<void(int)> onButtonClicked;

    void setup(const std::string& categoryName, const std::string& categoryIcon, int index,
               std::function<void(int)> onClicked);
    void onClicked();
    // From below, small and clear to its place, after delay seconds.
    void startShowAnimation(float delaySeconds);
};

// Shows and hides a dialog by scaling its container and fading its group.
class Popup : public engine::Behaviour<Popup> {
public:
    int animationDuration = 300; // ms
    engine::Ref<engine::GameObject> uiContainer;
    engine::Ref<engine::CanvasGroup> canvasGroup;

    // Hidden as soon as it is first active, before anything can show it.
    void awake() override { setDisplay(false, false, true); }
    void show(bool animate) { setDisplay(true, animate, false); }
    void hide(bool animate) { setDisplay(false, animate, false); }
    void setDisplay(bool display, bool animate, bool force);
    bool isDisplayed() const { return isDisplayed_; }

private:
    bool isDisplayed_ = false;
};

class UIScreenMain : public engine::Behaviour<UIScreenMain, UIScreen> {
public:
    // Scene-supplied.
    engine::Ref<engine::GameObject> categoryListContainer; // carries a grid layout
    engine::Ref<engine::GameObject> categoryListItemTemplate;
    engine::Ref<engine::GameObject> categoriesHeader;      // first child: the header's text
    engine::Ref<engine::GameObject> continueHeader;
    engine::Ref<engine::GameObject> continueContent;
    engine::Ref<engine::CanvasGroup> continueItemCanvasGroup;
    engine::Ref<engine::Image> continueIconImage;
    engine::Ref<engine::Text> continueCategoryText;
    engine::Ref<engine::Text> continueWordsFoundText;
    engine::Ref<engine::Text> continueTimeLeftText;
    int language = 1;   // the app's language index
    int difficulty = 3; // the app's difficulty index (1..3)

    void initialize() override;
    void onShowing(const std::string& data) override;
    void onContinueButtonClicked();
    void lateUpdate(float dt) override;

    const std::vector<engine::Ref<CategoryListItem>>& categoryListItems() const { return items_; }

private:
    void onCategoryClicked(int index);
    void arrange();

    std::vector<engine::Ref<CategoryListItem>> items_;
    engine::Vec2 arrangedFor_{};
    bool arrangedWithContinue_ = false;
};

class UIGameScreen : public engine::Behaviour<UIGameScreen, UIScreen> {
public:
    // Scene-supplied.
    engine::Sound soundWin = "win";
    engine::Sound soundLose = "lose";
    engine::Ref<engine::GameObject> loadingObject; // first child: the notice's text
    engine::Ref<Popup> completePopup;              // "UIContainer/NewGameButton/Text", "UIContainer/MainMenuButton/Text"
    engine::Ref<engine::Text> completeObjectText;
    engine::Ref<engine::Image> completeIcon;       // a star for a finished board, a clock for the time
    int language = 1;

    void initialize() override;
    void onShowing(const std::string& data) override;
    void onDestroy() override;
    void updateUI();
    void onNewGameButtonClicked();
    void onMainMenuButtonClicked();

private:
    engine::Ref<engine::AudioSource> audioSrc_;
    int stateHandle_ = 0;
};

// The texts of the screens in the three languages ("{0}" … are filled in).
struct WordSearchTexts {
    static const char* continueHeader(int language);
    static const char* categoriesHeader(int language);
    static std::string wordsFound(int language, int found, int total);
    // The top bar's shorter count.
    static std::string foundCount(int language, int found, int total);
    static std::string timeLeft(int language, int seconds);
    static const char* loading(int language);
    static const char* newGame(int language);
    static const char* mainMenu(int language);
    static const char* completed(int language);
    static const char* timesUp(int language);
};

} // namespace zintaro::wordsearch
