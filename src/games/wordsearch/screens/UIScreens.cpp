/*
 * Slides full-screen panels in and out and keeps the bar above them in step. A switch goes through
 * UIScreenController::show, which makes the new screen current, starts the slides and then raises
 * onSwitchingScreens; TopBar listens to that event and moves its own parts over the same time. The
 * bar also rewrites its texts when the controller reports a new board state or a found word, and
 * its clock in update. show turns requests down while an animated show is still running, and
 * TopBar takes its listeners off again when it is destroyed.
 */
#include "games/wordsearch/screens/UIScreens.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Utilities.h"
#include "engine/ui/Canvas.h"
#include "games/wordsearch/WordSearchController.h"
#include "games/wordsearch/screens/WordSearchScreens.h"

namespace zintaro::wordsearch {

using namespace engine;

namespace {

const char* stateName(BoardState s) {
    switch (s) {
    case BoardState::None: return "None";
    case BoardState::Generating: return "Generating";
    case BoardState::BoardActive: return "BoardActive";
    case BoardState::Completed: return "Completed";
    case BoardState::TimesUp: return "TimesUp";
    }
    return "None";
}

// A null object, or one without a RectTransform, is left alone, so callers can pass scene
// references that were not set. The other axis keeps its value.
void setAnchoredX(GameObject* o, float x) {
    if (auto* rt = o ? o->getComponent<RectTransform>() : nullptr)
        rt->setAnchoredPosition({x, rt->anchoredPosition.y});
}
void setAnchoredY(GameObject* o, float y) {
    if (auto* rt = o ? o->getComponent<RectTransform>() : nullptr)
        rt->setAnchoredPosition({rt->anchoredPosition.x, y});
}

} // namespace

// --- screens -----------------------------------------------------------------------------------

void UIScreenController::start() {
    for (const auto& screen : uiScreens) {
        if (!screen) continue;
        screen->initialize();
        screen->gameObject().setActive(true);
        // current_ is still empty at this point, so hideScreen switches each screen off as well as
        // moving it aside.
        hideScreen(*screen, false, false, {}); // one width to the left
    }
    show(kMainScreenId, false, false, false, {}, "");
}

UIScreen* UIScreenController::find(const std::string& id) const {
    for (const auto& screen : uiScreens)
        if (screen && screen->id == id) return screen;
    return nullptr;
}

std::string UIScreenController::currentScreenId() const { return current_ ? current_->id : std::string(); }

void UIScreenController::show(const std::string& id, bool back, bool animate, bool overlay,
                              std::function<void()> onTweenFinished, const std::string& data) {
    // A request made during a slide is dropped, not queued, and its onTweenFinished is not called.
    if (isAnimating_) return;
    UIScreen* screen = find(id);
    if (!screen) {
        Log::error("[UIScreenController] No UIScreen exists with the id " + id);
        return;
    }
    const std::string from = currentScreenId();
    UIScreen* previous = current_;
    // Changes before the slides start, because hideScreen compares against current_ to decide
    // whether the outgoing screen may be switched off.
    current_ = screen;
    showScreen(*screen, animate, back, std::move(onTweenFinished), data);
    // An overlay leaves the screen beneath it in place, and showing the current screen again must
    // not hide it.
    if (!overlay && previous && previous != screen) hideScreen(*previous, animate, back, {});
    onSwitchingScreens.raise(from, id, overlay);
}

void UIScreenController::hideOverlay(const std::string& id, std::function<void()> onTweenFinished) {
    if (UIScreen* screen = find(id)) hideScreen(*screen, true, false, std::move(onTweenFinished));
}

void UIScreenController::showScreen(UIScreen& screen, bool animate, bool back, std::function<void()> done,
                                    const std::string& data) {
    screen.gameObject().setActive(true);
    screen.onShowing(data);
    // Forward screens enter from the right, back ones from the left: with a width of 800 the slide
    // runs from 800 to 0, or from -800 to 0 when back is set. World objects travel the same way,
    // by the view's width in world units.
    const float d = back ? -1.0f : 1.0f;
    const float width = screen.rectT() ? screen.rectT()->size().x : 0;
    const float world = utilities::worldWidth();
    // Set only for an animated show, whose finish callback clears it. An unanimated transition
    // runs no callback, so a flag set there would block show for good.
    isAnimating_ = animate;
    Ref<UIScreenController> self(this);
    transition(screen, d * width, 0, d * world, 0, animate, [self, done] {
        if (self) self->isAnimating_ = false;
        if (done) done();
    });
}

// A screen that has left the view is switched off until it is shown again, so its objects
// cost nothing while the other screen plays.
void UIScreenController::hideScreen(UIScreen& screen, bool animate, bool back, std::function<void()> done) {
    // The sign is opposite to showScreen's, so both screens move the same way: going forward, the
    // old one leaves to -width while the new one comes in from +width.
    const float d = back ? 1.0f : -1.0f;
    const float width = screen.rectT() ? screen.rectT()->size().x : 0;
    Ref<UIScreen> hidden(&screen);
    Ref<UIScreenController> self(this);
    auto off = [hidden, self, done] {
        // The screen may have become current again by the time its slide ends, and then it must
        // stay on.
        if (hidden && self && self->current_.get() != hidden.get()) hidden->gameObject().setActive(false);
        if (done) done();
    };
    transition(screen, 0, d * width, 0, d * utilities::worldWidth(), animate, off);
    // transition does not call off without an animation, so the screen is switched off here by the
    // same rule.
    if (!animate && current_.get() != &screen) screen.gameObject().setActive(false);
}

void UIScreenController::transition(UIScreen& screen, float fromX, float toX, float worldFromX, float worldToX,
                                    bool animate, std::function<void()> done) {
    GameObject& o = screen.gameObject();
    setAnchoredX(&o, fromX);
    if (animate) {
        Tween* t = Tween::positionX(o, Ease::CubicOut, fromX, toX, animationSpeed)->setUseAnchoredPosition(true);
        // Only the screen's own tween carries done, so it runs once however many world objects
        // travel along.
        t->setFinishCallback(done ? Tween::FinishCallback([done](GameObject&) { done(); }) : Tween::FinishCallback());
    } else {
        setAnchoredX(&o, toX);
    }
    for (const auto& w : screen.worldObjects) {
        if (!w) continue;
        // y and z are read here and written back, so the slide changes just x.
        Vec3 p = w->transform().position();
        w->transform().setPosition({worldFromX, p.y, p.z});
        if (animate) Tween::positionX(*w, Ease::CubicOut, worldFromX, worldToX, animationSpeed);
        else w->transform().setPosition({worldToX, p.y, p.z});
    }
}

// --- top bar -----------------------------------------------------------------------------------

std::string TopBar::clockText(int s) {
    // 125 gives "2:05" and 59 gives "0:59". Minutes are not cut at an hour, so 3600 gives "60:00".
    // update passes nothing below 0.
    const int seconds = s % 60;
    return std::to_string(s / 60) + ":" + (seconds < 10 ? "0" : "") + std::to_string(seconds);
}

void TopBar::start() {
    screens_ = UIScreenController::instance();
    // The handles are kept because the lambdas capture this and have to be removed in onDestroy.
    if (screens_)
        switchHandle_ = screens_->onSwitchingScreens.add(
            [this](const std::string& from, const std::string& to, bool overlay) { onSwitchingScreens(from, to, overlay); });
    if (WordSearchController* c = WordSearchController::instance()) {
        stateHandle_ = c->onBoardStateChanged.add([this] { updateGameUI(); });
        wordHandle_ = c->onWordFound.add([this] { updateGameUI(); });
    }
    updateGameUI();
    // The screens showed the main screen before the bar listened: take that layout now.
    if (screens_) onSwitchingScreens("", screens_->currentScreenId(), false);
}

// The listeners capture this, so they must go before the bar does. Either controller may already
// be gone when the bar is destroyed, hence the checks.
void TopBar::onDestroy() {
    if (screens_) screens_->onSwitchingScreens.remove(switchHandle_);
    if (WordSearchController::exists()) {
        WordSearchController* c = WordSearchController::instance();
        c->onBoardStateChanged.remove(stateHandle_);
        c->onWordFound.remove(wordHandle_);
    }
}

void TopBar::updateGameUI() {
    WordSearchController* c = WordSearchController::exists() ? WordSearchController::instance() : nullptr;
    if (!c) return;
    // Starts from the loading text or an empty one; the count further down replaces it once there
    // is a board and generating is over.
    if (wordsFoundText)
        wordsFoundText->text = c->activeBoardState() == BoardState::Generating ? WordSearchTexts::loading(c->language) : "";
    if (const CategoryInfo* category = c->activeCategory()) {
        if (categoryIconImage) categoryIconImage->setPicture(category->categoryIcon);
        if (categoryNameText) categoryNameText->text = category->categoryName;
    }
    if (c->activeBoard() && wordsFoundText && c->activeBoardState() != BoardState::Generating)
        wordsFoundText->text = WordSearchTexts::foundCount(c->language, static_cast<int>(c->foundWords().size()),
                                                           static_cast<int>(c->activeBoard()->usedWords.size()));
    // The same test under which update writes the clock, so a hidden clock is not updated.
    if (timeLeftText) timeLeftText->gameObject().setActive(c->isTimedMode());
}

// currentScreenId() turns to the main screen as soon as a switch back starts, so a second key
// press during that slide does nothing. A press while the game screen is still sliding in is
// dropped by show.
void TopBar::update(float) {
    WordSearchController* c = WordSearchController::exists() ? WordSearchController::instance() : nullptr;
    if (!c) return;
    if (c->isTimedMode() && timeLeftText) timeLeftText->text = clockText(std::max(0, c->timeLeftInSeconds()));
    // On the game screen, Escape and the back key go back to the categories, as the back button does.
    if (screens_ && screens_->currentScreenId() == UIScreenController::kGameScreenId &&
        (Input::keyPressedThisFrame(Key::Escape) || Input::keyPressedThisFrame(Key::Back)))
        onBackButtonClicked();
}

// At least one canvas width: a canvas 800 wide gives 1200, one 1920 wide gives 1920.
float TopBar::gameContentOffset() const { return std::max(1200.0f, Canvas::size().x); }

void TopBar::onSwitchingScreens(const std::string& from, const std::string& to, bool) {
    // Both contents are switched on for each switch; their position, not the active flag, tells
    // which one is in view.
    if (mainScreenContent) mainScreenContent->setActive(true);
    if (gameScreenContent) gameScreenContent->setActive(true);
    if (backButtonToMenu) backButtonToMenu->setActive(false);
    // The screens' own slide time, so the bar's parts arrive together with them.
    const float d = screens_ ? screens_->animationMs() : 0;
    const float off = gameContentOffset();
    // Just these two direct switches are animated. Other pairs, such as the first layout with its
    // empty from, jump into place in the last branch.
    const bool toGame = from == UIScreenController::kMainScreenId && to == UIScreenController::kGameScreenId;
    const bool toMain = from == UIScreenController::kGameScreenId && to == UIScreenController::kMainScreenId;
    auto slideX = [d](GameObject* o, float a, float b) {
        if (o) Tween::positionX(*o, Ease::CubicOut, a, b, d)->setUseAnchoredPosition(true);
    };
    auto slideY = [d](GameObject* o, float a, float b) {
        if (o) Tween::positionY(*o, Ease::CubicOut, a, b, d)->setUseAnchoredPosition(true);
    };
    // The back button is off while it is out of view, so nothing off screen takes a press.
    if (toGame) {
        if (backButton) backButton->setActive(true);
        slideX(backButton, backButtonHiddenX, backButtonShownX);
        slideY(mainScreenContent, 0, 300);
        slideX(gameScreenContent, off, 0);
    } else if (toMain) {
        // Switched off in the finish callback and not at once, so the button is still seen while
        // it slides out.
        if (backButton)
            Tween::positionX(*backButton, Ease::CubicOut, backButtonShownX, backButtonHiddenX, d)
                ->setUseAnchoredPosition(true)
                ->setFinishCallback([](GameObject& button) { button.setActive(false); });
        slideY(mainScreenContent, 300, 0);
        slideX(gameScreenContent, 0, off);
        if (backButtonToMenu) backButtonToMenu->setActive(true);
    } else {
        if (backButton)
            if (auto* rt = backButton->getComponent<RectTransform>())
                rt->setAnchoredPosition({backButtonHiddenX, rt->anchoredPosition.y});
        if (backButton) backButton->setActive(to == UIScreenController::kGameScreenId);
        setAnchoredY(mainScreenContent, 0);
        setAnchoredX(gameScreenContent, off);
        if (backButtonToMenu) backButtonToMenu->setActive(true);
    }
}

void TopBar::onBackButtonClicked() {
    WordSearchController* c = WordSearchController::exists() ? WordSearchController::instance() : nullptr;
    Log::info(std::string("WordSearchController.BoardState ") + stateName(c ? c->activeBoardState() : BoardState::None));
    // The back flag makes the game screen leave to the right while the main screen returns from
    // the left.
    if (screens_) screens_->show(UIScreenController::kMainScreenId, true, true, false, {}, "");
}

} // namespace zintaro::wordsearch
