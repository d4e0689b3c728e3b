#pragma once
// The word search's two full-screen panels and the bar above them. UIScreenController slides
// one screen out and the other in sideways and tells listeners about each switch; TopBar shows
// the category, the words found and the time left, and moves its parts with the screens.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SingletonComponent.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace zintaro::wordsearch {

// The base of the screens.
class UIScreen : public engine::Component {
public:
    std::string id;
    // Objects outside the UI that travel sideways with the screen, by the width of the view.
    std::vector<engine::Ref<engine::GameObject>> worldObjects;

    engine::RectTransform* rectT() const { return getComponent<engine::RectTransform>(); }
    // Once, when the scene starts.
    virtual void initialize() {}
    // Each time the screen is shown.
    virtual void onShowing(const std::string& data) { (void)data; }
};

class UIScreenController : public engine::SingletonComponent<UIScreenController> {
public:
    static constexpr const char* kTypeName = "UIScreenController";
    static constexpr const char* kMainScreenId = "main";
    static constexpr const char* kGameScreenId = "game";

    // Scene-supplied.
    float animationSpeed = 450; // milliseconds of every slide
    std::vector<engine::Ref<UIScreen>> uiScreens;

    // (from, to, overlay); from is "" on the first show.
    engine::Event<const std::string&, const std::string&, bool> onSwitchingScreens;

    void awake() override { setInstance(); }
    void start() override;

    void show(const std::string& id, bool back, bool animate, bool overlay = false,
              std::function<void()> onTweenFinished = {}, const std::string& data = "");
    // Slides the screen out forwards.
    void hideOverlay(const std::string& id, std::function<void()> onTweenFinished = {});

    std::string currentScreenId() const;
    bool isAnimating() const { return isAnimating_; }
    float animationMs() const { return animationSpeed; }

private:
    UIScreen* find(const std::string& id) const;
    void showScreen(UIScreen& screen, bool animate, bool back, std::function<void()> done, const std::string& data);
    void hideScreen(UIScreen& screen, bool animate, bool back, std::function<void()> done);
    void transition(UIScreen& screen, float fromX, float toX, float worldFromX, float worldToX, bool animate,
                    std::function<void()> done);

    engine::Ref<UIScreen> current_;
    bool isAnimating_ = false;
};

class TopBar : public engine::SingletonComponent<TopBar> {
public:
    static constexpr const char* kTypeName = "TopBar";

    // Scene-supplied.
    engine::Ref<engine::GameObject> backButtonToMenu; // shown on the main screen
    engine::Ref<engine::GameObject> backButton;       // slides in on the game screen
    engine::Ref<engine::GameObject> mainScreenContent;
    engine::Ref<engine::GameObject> gameScreenContent;
    engine::Ref<engine::Image> categoryIconImage;
    engine::Ref<engine::Text> categoryNameText;
    engine::Ref<engine::Text> wordsFoundText;
    engine::Ref<engine::Text> timeLeftText;
    // Where the back button rests on the game screen, and where it waits off screen.
    float backButtonShownX = 10;
    float backButtonHiddenX = -150;

    void awake() override { setInstance(); }
    void start() override;
    void update(float dt) override;
    void onDestroy() override;

    void onBackButtonClicked();
    void updateGameUI();
    // "{0}:{1}{2}": minutes, a leading zero for fewer than ten seconds, seconds.
    static std::string clockText(int seconds);

private:
    void onSwitchingScreens(const std::string& from, const std::string& to, bool overlay);
    float gameContentOffset() const;

    engine::Ref<UIScreenController> screens_;
    int switchHandle_ = 0, stateHandle_ = 0, wordHandle_ = 0;
};

} // namespace zintaro::wordsearch
