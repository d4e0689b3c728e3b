/*
 * Runs the word search's two screens over the single WordSearchController, which holds the board,
 * the category and the time. The main screen builds a button for each category in initialize,
 * which has to come before onShowing, where those buttons are animated and laid out. A tap on one
 * starts its category on the controller and then shows the game screen; the continue button only
 * changes screens. The game screen keeps no board state of its own: it reads the controller's
 * state again on each state change and each showing, and sets the loading notice and the end popup
 * from it.
 */
#include "games/wordsearch/screens/WordSearchScreens.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "games/wordsearch/WordSearchController.h"
#include "shell/AdHooks.h"
#include "shell/Localized.h"

namespace zintaro::wordsearch {

using namespace engine;

namespace {

constexpr float kFadeMs = 400;

// Gives null for a null object or a first child without a Text, so callers test the result before
// writing to it.
Text* firstChildText(GameObject* o) {
    GameObject* child = o ? o->child(0) : nullptr;
    return child ? child->getComponent<Text>() : nullptr;
}

// Anchors and pivot all go to the upper left corner, so sizeDelta is the plain size and the
// position is the corner's offset from the parent's corner. Callers measure y downwards while the
// UI's y grows upwards, hence the minus: {20, 118} becomes {20, -118}.
void place(GameObject* o, Vec2 topLeftFromTop, Vec2 size) {
    auto* rt = o ? o->getComponent<RectTransform>() : nullptr;
    if (!rt) return;
    rt->anchorMin = rt->anchorMax = {0, 1};
    rt->pivot = {0, 1};
    rt->sizeDelta = size;
    rt->anchoredPosition = {topLeftFromTop.x, -topLeftFromTop.y};
    rt->refresh();
}

WordSearchController* controller() { return WordSearchController::instance(); }

} // namespace

// --- texts -------------------------------------------------------------------------------------

const char* WordSearchTexts::continueHeader(int l) { return l == 2 || l == 3 ? "Continuar" : "继续玩"; }
// Language 2 is Spanish and 3 Portuguese; any other index, the screens' default 1 included, falls
// through to Chinese.
const char* WordSearchTexts::categoriesHeader(int l) { return l == 2 ? "Categorías" : l == 3 ? "Categorias" : "选一个主题"; }
const char* WordSearchTexts::loading(int l) { return l == 2 ? "Mezclando letras..." : l == 3 ? "Misturando letras..." : "正在混合字母..."; }
const char* WordSearchTexts::newGame(int l) { return l == 2 ? "Nueva partida" : l == 3 ? "Nova partida" : "新游戏"; }
const char* WordSearchTexts::mainMenu(int l) { return l == 2 ? "Salir" : l == 3 ? "Sair" : "退出"; }
const char* WordSearchTexts::completed(int l) { return l == 2 ? "¡Completado!" : l == 3 ? "Completo!" : "完成!"; }
const char* WordSearchTexts::timesUp(int l) { return l == 2 ? "Se acabó el tiempo!" : l == 3 ? "Acabou o tempo!" : "时间到!"; }

// Language 2 with 3 of 10 gives "Palabras encontradas: 3/10". The numbers are written as they
// come, without a check.
std::string WordSearchTexts::wordsFound(int l, int found, int total) {
    const std::string head = l == 2 ? "Palabras encontradas: " : l == 3 ? "Palavras encontradas: " : "已找到单词: ";
    return head + std::to_string(found) + "/" + std::to_string(total);
}

std::string WordSearchTexts::foundCount(int l, int found, int total) {
    const std::string head = l == 2 || l == 3 ? "Encontradas: " : "已找到: ";
    return head + std::to_string(found) + "/" + std::to_string(total);
}

// t is in seconds and is not clamped here; the main screen passes at least 0.
std::string WordSearchTexts::timeLeft(int l, int t) {
    const std::string head = l == 2 ? "Tiempo restante: " : l == 3 ? "Tempo restante: " : "剩余时间: ";
    return head + TopBar::clockText(t);
}

// --- category button ---------------------------------------------------------------------------

void CategoryListItem::setup(const std::string& categoryName, const std::string& categoryIcon, int i,
                             std::function<void(int)> onClicked) {
    index = i;
    onButtonClicked = std::move(onClicked);
    if (categoryNameText) categoryNameText->text = categoryName;
    if (categoryIconImage) categoryIconImage->setPicture(categoryIcon);
    // The button of a copy calls this copy (the template's listener would call the template).
    if (auto* button = itemUI ? itemUI->getComponent<Button>() : nullptr) {
        button->removeAllListeners();
        // The listener keeps a Ref and tests it at the tap, in case the item is gone by then.
        Ref<CategoryListItem> self(this);
        button->addListener([self] {
            if (self) self->onClicked();
        });
    }
}

void CategoryListItem::onClicked() {
    if (onButtonClicked) onButtonClicked(index);
}

// Puts the item into its starting pose at once, then hands it to the tweens. While the delay runs,
// the item therefore waits low, small and clear instead of standing at its final place.
void CategoryListItem::startShowAnimation(float delaySeconds) {
    if (!itemUI) return;
    GameObject& ui = *itemUI;
    if (auto* rt = ui.getComponent<RectTransform>()) rt->setAnchoredPosition({0, kAnimStartY});
    ui.transform().setLocalScale({kAnimStartScale, kAnimStartScale, 1});
    if (itemCanvasGroup) itemCanvasGroup->alpha = 0;
    // Tweens count in milliseconds: 0.25 s becomes 250. A negative delay counts as none.
    const float delay = std::max(0.0f, delaySeconds) * 1000;
    Tween::positionY(ui, Ease::CubicOut, kAnimStartY, 0, kAnimDuration)->setUseAnchoredPosition(true)->setDelay(delay);
    Tween::scaleX(ui, Ease::CubicOut, kAnimStartScale, 1, kAnimDuration)->setDelay(delay);
    Tween::scaleY(ui, Ease::CubicOut, kAnimStartScale, 1, kAnimDuration)->setDelay(delay);
    if (itemCanvasGroup) Tween::groupAlpha(*itemCanvasGroup, Ease::CubicOut, 0, 1, kAnimDuration)->setDelay(delay);
}

// --- popup -------------------------------------------------------------------------------------

void Popup::setDisplay(bool display, bool animate, bool force) {
    // Asking for the state already held does nothing, so repeated updates don't restart the
    // animation. awake has to force its hide: isDisplayed_ starts false, and without force the
    // call would return here with the popup still in its scene pose.
    if (!force && isDisplayed_ == display) return;
    isDisplayed_ = display;
    if (canvasGroup) {
        // Input changes at once, not when the animation ends, so a popup that is fading out
        // already takes no taps.
        canvasGroup->interactable = display;
        canvasGroup->blocksRaycasts = display;
    }
    const float from = display ? 0 : 1, to = display ? 1 : 0;
    GameObject* container = uiContainer;
    if (animate) {
        if (container) {
            container->transform().setLocalScale({from, from, 1});
            Tween::scaleY(*container, Ease::CubicOut, from, to, static_cast<float>(animationDuration));
            Tween::scaleX(*container, Ease::CubicOut, from, to, static_cast<float>(animationDuration));
        }
        if (canvasGroup) {
            canvasGroup->alpha = from;
            Tween::groupAlpha(*canvasGroup, Ease::CubicOut, from, to, static_cast<float>(animationDuration));
        }
    } else {
        if (container) {
            // A tween still running would overwrite the final scale on a later frame, so it goes
            // before the scale is set. The alpha below follows the same order, but removes only
            // the fade from the group's object.
            Tween::removeAll(container);
            container->transform().setLocalScale({to, to, 1});
        }
        if (canvasGroup) {
            Tween::remove(&canvasGroup->gameObject(), TweenType::GroupAlpha);
            canvasGroup->alpha = to;
        }
    }
}

// --- main screen -------------------------------------------------------------------------------

void UIScreenMain::initialize() {
    // For other languages the headers keep the text the scene gave them.
    if (language == 2 || language == 3) {
        if (Text* t = firstChildText(continueHeader)) t->text = WordSearchTexts::continueHeader(language);
        if (Text* t = firstChildText(categoriesHeader)) t->text = WordSearchTexts::categoriesHeader(language);
    }
    WordSearchController* c = controller();
    if (!c) return;
    // The app counts difficulty from 1, the controller from 0: 3 becomes 2, and a stray 0 or 7 is
    // first pulled to 1 or 3.
    c->setSelectedDifficulty(std::clamp(difficulty, 1, 3) - 1);
    c->setSelectedMode(1);
    if (!categoryListItemTemplate || !categoryListContainer) return;
    items_.clear();
    for (std::size_t i = 0; i < c->categoryInfos.size(); ++i) {
        GameObject* copy = GameObject::instantiate(*categoryListItemTemplate, categoryListContainer, false);
        copy->setName("Category" + std::to_string(i));
        // A copy takes over the template's active flag, so a template hidden in the scene would
        // give hidden buttons.
        copy->setActive(true);
        auto* item = copy->getComponent<CategoryListItem>();
        if (!item) continue;
        const CategoryInfo& info = c->categoryInfos[i];
        // The index handed over is the place in categoryInfos, the same number that startCategory
        // receives on a tap.
        item->setup(info.categoryName, info.categoryIcon, static_cast<int>(i), [this](int index) { onCategoryClicked(index); });
        items_.emplace_back(item);
    }
}

void UIScreenMain::onShowing(const std::string&) {
    if (auto* rt = categoryListContainer ? categoryListContainer->getComponent<RectTransform>() : nullptr)
        rt->setAnchoredPosition({rt->anchoredPosition.x, 0});
    // The buttons come in one after another: the first after 0.2 s, the fifth after 0.4 s.
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i]) items_[i]->startShowAnimation(0.2f + 0.05f * static_cast<float>(i));

    WordSearchController* c = controller();
    // Only a board in play can be continued; one being generated, completed or out of time leaves
    // the continue item hidden, as does a missing controller.
    const bool active = c && c->activeBoardState() == BoardState::BoardActive;
    if (continueHeader) continueHeader->setActive(active);
    if (continueContent) continueContent->setActive(active);
    // Must follow the two setActive calls, because arrange reads the continue item's active flag
    // to decide whether to leave room for it.
    arrange();
    if (!active) return;
    if (const CategoryInfo* category = c->activeCategory()) {
        if (continueIconImage) continueIconImage->setPicture(category->categoryIcon);
        if (continueCategoryText) continueCategoryText->text = category->categoryName;
    }
    Log::info("WordSearchController.Instance.FoundWords.Count " + std::to_string(c->foundWords().size()));
    if (const auto& board = c->activeBoard()) {
        Log::info(" WordSearchController.Instance.ActiveBoard.usedWords.Count " + std::to_string(board->usedWords.size()));
        if (continueWordsFoundText)
            continueWordsFoundText->text = WordSearchTexts::wordsFound(language, static_cast<int>(c->foundWords().size()),
                                                                       static_cast<int>(board->usedWords.size()));
        if (continueTimeLeftText) {
            // An untimed board hides the time line. The time is read once per showing and held at
            // 0 or above.
            continueTimeLeftText->gameObject().setActive(c->isTimedMode());
            if (c->isTimedMode())
                continueTimeLeftText->text = WordSearchTexts::timeLeft(language, std::max(0, c->timeLeftInSeconds()));
        }
        if (continueItemCanvasGroup) {
            // Cleared now, so that the item isn't seen at full strength during the 200 ms before
            // its fade begins.
            continueItemCanvasGroup->alpha = 0;
            Tween::groupAlpha(*continueItemCanvasGroup, Ease::CubicOut, 0, 1, kFadeMs)->setDelay(200);
        }
    }
}

// Taps during a screen change are dropped, so a second quick tap can't start another category. The
// category starts before the screen is shown, so the game screen finds it under way when it reads
// the controller.
void UIScreenMain::onCategoryClicked(int index) {
    WordSearchController* c = controller();
    UIScreenController* screens = UIScreenController::instance();
    if (!c || !screens || screens->isAnimating()) return;
    c->startCategory(index);
    screens->show(UIScreenController::kGameScreenId, false, true, false, {}, "");
}

// Leaves the controller alone, so the board in play goes on as it stands.
void UIScreenMain::onContinueButtonClicked() {
    if (UIScreenController* screens = UIScreenController::instance())
        screens->show(UIScreenController::kGameScreenId, false, true, false, {}, "");
}

// The headers, the continue item and the category buttons, from the top, for the screen's size:
// five buttons a row on a wide screen, two on a tall one.
void UIScreenMain::arrange() {
    auto* own = rectT();
    if (!own) return;
    const Vec2 size = own->size();
    const bool withContinue = continueContent && continueContent->activeSelf();
    // Kept for lateUpdate, which compares them with the current values to see when a new layout is
    // due.
    arrangedFor_ = size;
    arrangedWithContinue_ = withContinue;
    constexpr float kTop = 118, kMargin = 20, kHeader = 46, kContinueH = 96;
    // y runs down from the top past each part. Without the continue item the categories header
    // sits at 118 and the list at 170; with it, at 276 and 328.
    float y = kTop;
    const float inner = std::max(0.0f, size.x - 2 * kMargin);
    if (withContinue) {
        place(continueHeader, {kMargin, y}, {inner, kHeader});
        y += kHeader + 4;
        // The continue item is at most 720 wide and centred: on a width of 1280 it starts at x =
        // 280.
        const float w = std::min(inner, 720.0f);
        place(continueContent, {(size.x - w) / 2, y}, {w, kContinueH});
        y += kContinueH + 12;
    }
    place(categoriesHeader, {kMargin, y}, {inner, kHeader});
    y += kHeader + 6;
    // Counts as one when there are no categories, so the divisions by columns and rows never meet
    // a zero.
    const int n = std::max<int>(1, static_cast<int>(items_.size()));
    const int columns = size.x >= size.y ? std::min(n, 5) : std::min(n, 2);
    // Rounds up, so a partly filled last row counts: 12 buttons in 5 columns take (12 + 4) / 5 = 3
    // rows.
    const int rows = (n + columns - 1) / columns;
    const float roomH = std::max(0.0f, size.y - y - 14);
    constexpr float kGap = 16;
    const float cellW = (inner - kGap * static_cast<float>(columns - 1)) / static_cast<float>(columns);
    // A cell takes its share of the height, but at most 0.95 of its width. On 1280 x 720 with 12
    // buttons and no continue item, the width is (1240 - 64) / 5 = 235.2 and the height min((536 -
    // 32) / 3, 223.4) = 168.
    const float cellH = std::min((roomH - kGap * static_cast<float>(rows - 1)) / static_cast<float>(rows), cellW * 0.95f);
    place(categoryListContainer, {kMargin, y}, {inner, roomH});
    if (auto* grid = categoryListContainer ? categoryListContainer->getComponent<GridLayoutGroup>() : nullptr) {
        // On a very small screen the gaps can exceed the room and make a cell negative; 1 is the
        // floor.
        grid->cellSize = {std::max(cellW, 1.0f), std::max(cellH, 1.0f)};
        grid->spacing = {kGap, kGap};
        // The column count is fixed to the one the cells were computed for, so the grid can't wrap
        // in another way.
        grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = columns;
        grid->childAlignment = TextAnchor::UpperCenter;
    }
}

void UIScreenMain::lateUpdate(float) {
    auto* own = rectT();
    if (!own) return;
    const Vec2 size = own->size();
    const bool withContinue = continueContent && continueContent->activeSelf();
    if (std::abs(size.x - arrangedFor_.x) > 0.01f || std::abs(size.y - arrangedFor_.y) > 0.01f ||
        withContinue != arrangedWithContinue_)
        arrange();
}

// --- game screen -------------------------------------------------------------------------------

void UIGameScreen::initialize() {
    audioSrc_ = getComponent<AudioSource>();
    adHooks::requestInterstitial();
    // The callback holds this screen, so the handle is kept for onDestroy to remove it. Without a
    // controller here nothing is subscribed, and only a showing refreshes the screen.
    if (WordSearchController* c = controller()) stateHandle_ = c->onBoardStateChanged.add([this] { updateUI(); });
}

void UIGameScreen::onDestroy() {
    // The controller may be destroyed before the screen, so its existence is checked before it is
    // asked for.
    if (WordSearchController::exists()) WordSearchController::instance()->onBoardStateChanged.remove(stateHandle_);
}

void UIGameScreen::onShowing(const std::string&) { updateUI(); }

// Sets everything from the current state, whatever change led here, so it can be called at any
// time. A missing controller counts as BoardState::None: no loading notice and no popup.
void UIGameScreen::updateUI() {
    WordSearchController* c = controller();
    const BoardState s = c ? c->activeBoardState() : BoardState::None;
    if (loadingObject) loadingObject->setActive(s == BoardState::Generating);
    if (language == 2 || language == 3) {
        if (Text* t = firstChildText(loadingObject)) t->text = WordSearchTexts::loading(language);
        if (completePopup) {
            // The button texts are found by their path in the popup; if an object on it is
            // renamed, the text silently stays as the scene has it.
            if (GameObject* b = completePopup->gameObject().find("UIContainer/NewGameButton/Text"))
                if (auto* t = b->getComponent<Text>()) t->text = WordSearchTexts::newGame(language);
            if (GameObject* b = completePopup->gameObject().find("UIContainer/MainMenuButton/Text"))
                if (auto* t = b->getComponent<Text>()) t->text = WordSearchTexts::mainMenu(language);
        }
    }
    const bool ended = s == BoardState::Completed || s == BoardState::TimesUp;
    // Called on every update, but setDisplay ignores a repeated value, so the popup moves only
    // when a board ends or an ended one gives way to another state.
    if (completePopup) completePopup->setDisplay(ended, true, false);
    if (ended && audioSrc_) audioSrc_->playOneShot(s == BoardState::Completed ? soundWin : soundLose);
    if (completeObjectText)
        completeObjectText->text = s == BoardState::Completed ? WordSearchTexts::completed(language)
                                                              : WordSearchTexts::timesUp(language);
    if (completeIcon) completeIcon->setPicture(s == BoardState::Completed ? "shining_star" : "alarm_clock");
}

void UIGameScreen::onNewGameButtonClicked() {
    adHooks::showInterstitial();
    WordSearchController* c = controller();
    // Plays the same category again; a negative index means none is chosen, and nothing starts.
    // The popup isn't closed here: updateUI hides it once the state is no longer an ended one.
    if (c && c->activeCategoryIndex() >= 0) c->startCategory(c->activeCategoryIndex());
}

void UIGameScreen::onMainMenuButtonClicked() {
    adHooks::showInterstitial();
    // The controller's state is left as it is, so after an ended board the main screen offers
    // nothing to continue.
    if (UIScreenController* screens = UIScreenController::instance())
        screens->show(UIScreenController::kMainScreenId, true, true, false, {}, "");
}

} // namespace zintaro::wordsearch
