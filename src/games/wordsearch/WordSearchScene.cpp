// The word-search scene. Under the canvas: the screens ("Screens/MainScreen",
// "Screens/GameScreen"), the top bar ("TopBar"), the exit button and the controller
// ("Game2_WordSearch").
#include "games/wordsearch/WordSearchScene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "games/common/CardSceneParts.h"
#include "games/common/ImageSpriteSheet.h"
#include "games/wordsearch/WordSearchController.h"
#include "games/wordsearch/content/WordSearchContent.h"
#include "games/wordsearch/screens/CharacterGrid.h"
#include "games/wordsearch/screens/UIScreens.h"
#include "games/wordsearch/screens/WordList.h"
#include "games/wordsearch/screens/WordSearchLayout.h"
#include "games/wordsearch/screens/WordSearchScreens.h"
#include "shell/GameScene.h"
#include "shell/Localized.h"
#include "shell/Selection.h"
#include "shell/UiKit.h"

namespace zintaro::wordsearch {

using namespace engine;

namespace {

constexpr Color kBackground = Color::rgba8(255, 240, 214);  // a warm paper colour
constexpr Color kInk = ui::colors::ink;
// The alpha of 110 out of 255 keeps this tint see-through: wordItemTemplate() creates it after the
// word's text, so it is drawn over the letters and would hide them if it were opaque.
constexpr Color kFoundTint = Color::rgba8(105, 219, 124, 110);
// CategoryColours picks from this list by category index modulo its length, so entries can be
// added or removed without touching the lookup. The order decides which category gets which
// colour.
constexpr Color kCategoryColors[] = {ui::colors::orange, ui::colors::red,   ui::colors::violet, ui::colors::yellow,
                                     ui::colors::blue,   ui::colors::green, ui::colors::pink,   ui::colors::cyan,
                                     ui::colors::grape,  ui::colors::teal};
// Capsules in clear, friendly colours that keep the letters readable under them.
const std::vector<Color> kCapsuleColors = {
    Color::rgba8(255, 107, 107), Color::rgba8(255, 169, 77), Color::rgba8(252, 196, 25), Color::rgba8(148, 216, 45),
    Color::rgba8(32, 201, 151),  Color::rgba8(77, 171, 247), Color::rgba8(151, 117, 250), Color::rgba8(247, 131, 172)};

// Makes an existing object fill a fraction of its parent. With the size delta and the position at
// zero, the box equals the anchor rectangle exactly, whatever the object had before, so
// WordSearchFit::apply() can call this again after each resize. A null object, or one without a
// RectTransform, is left alone. The refresh comes last because the fields are written directly and
// it has to see all four.
void span(GameObject* o, Vec2 min, Vec2 max) {
    auto* rt = o ? o->getComponent<RectTransform>() : nullptr;
    if (!rt) return;
    rt->anchorMin = min;
    rt->anchorMax = max;
    rt->sizeDelta = {0, 0};
    rt->anchoredPosition = {0, 0};
    rt->refresh();
}

// Makes a single-line text in a box given as fractions of the parent. Wrapping is off, so a long
// text does not break into a second line. The Text is returned because callers still set its
// alignment or keep it to fill in later; those pass an empty string here.
Text* label(GameObject* parent, const std::string& name, Vec2 min, Vec2 max, const std::string& text, float size,
            Color color = kInk) {
    GameObject* o = ui::spanning(parent, name, min, max);
    Text* t = ui::addText(o, text, size, color);
    t->wrap = false;
    return t;
}

// A header: a text as the object's first child.
GameObject* header(GameObject* parent, const std::string& name, const std::string& text) {
    GameObject* o = ui::object(parent, name, {0, 1}, {0, 0}, {400, 46});
    label(o, "Text", {0, 0}, {1, 1}, text, 36, kInk)->alignment = TextAnchor::MiddleLeft;
    return o;
}

// --- the main screen ---------------------------------------------------------------------------

GameObject* categoryTemplate(GameObject* parent) {
    // Builds the pattern for one category cell in two levels: the outer cell carries
    // CategoryListItem, while the inner "Item" carries the face, the button and the CanvasGroup.
    // The component gets pointers to the inner parts, so nothing has to look them up by name.
    GameObject* cell = ui::object(parent, "CategoryItem", {0, 1}, {0, 0}, {220, 180});
    GameObject* item = ui::stretched(cell, "Item");
    auto* group = item->addComponent<CanvasGroup>();
    ui::addImage(item, "ui:button", ui::colors::orange, 0.7f);
    auto* category = cell->addComponent<CategoryListItem>();
    ui::addButton(item, nullptr); // bound to its copy by CategoryListItem::setup
    GameObject* icon = ui::spanning(item, "Icon", {0.2f, 0.34f}, {0.8f, 0.92f});
    Image* picture = ui::addPicture(icon, "dog");
    Text* name = label(item, "Name", {0.06f, 0.06f}, {0.94f, 0.34f}, "", 34, Color::white());
    category->itemUI = item;
    category->itemCanvasGroup = group;
    category->categoryIconImage = picture;
    category->categoryNameText = name;
    // The pattern itself is not a category, so it stays inactive and does not show up on the
    // screen.
    cell->setActive(false);
    return cell;
}

// Each copy takes its own colour when the main screen made it.
class CategoryColours : public Behaviour<CategoryColours> {
public:
    // The colour is chosen here and not in categoryTemplate(), because the pattern stands for no
    // particular category and has no index of its own to go by. With ten colours, index 2 gives
    // violet and so does index 12 (12 % 10 = 2). A cell without its item or its face image keeps
    // the template's orange.
    void start() override {
        auto* item = getComponent<CategoryListItem>();
        if (!item || !item->itemUI) return;
        if (auto* face = item->itemUI->getComponent<Image>())
            face->color = kCategoryColors[static_cast<std::size_t>(item->index) % std::size(kCategoryColors)];
    }
};

// Builds the main screen from a "continue" card and the grid of categories, and stores each part
// that changes later in a field of UIScreenMain. The boxes made here are starting values at the
// top left corner; the texts of the card stay empty until the screen fills them.
UIScreenMain* buildMainScreen(GameObject* screens, int language) {
    GameObject* screen = ui::stretched(screens, "MainScreen");
    auto* main = screen->addComponent<UIScreenMain>();
    main->id = UIScreenController::kMainScreenId;
    main->language = language;
    main->difficulty = Selection::difficulty;

    main->continueHeader = header(screen, "ContinueHeader", WordSearchTexts::continueHeader(1));
    GameObject* cont = ui::object(screen, "Continue", {0, 1}, {0, 0}, {600, 96});
    main->continueItemCanvasGroup = cont->addComponent<CanvasGroup>();
    ui::addImage(cont, "ui:button", ui::colors::green, 0.6f);
    // The button lies below the object that carries main, so the plain pointer captured here
    // refers to a component of the same subtree.
    ui::addButton(cont, [main] { main->onContinueButtonClicked(); });
    main->continueIconImage = ui::addPicture(ui::spanning(cont, "Icon", {0.02f, 0.12f}, {0.15f, 0.88f}), "dog");
    // The card is divided by fractions. At its starting width of 600 the icon covers 12 to 90, the
    // two stacked texts 102 to 372, the time 372 to 516 and the play sign 528 to 582. The time
    // begins exactly where the texts end, so widening one means narrowing the other.
    main->continueCategoryText = label(cont, "Category", {0.17f, 0.5f}, {0.62f, 0.94f}, "", 34, Color::white());
    main->continueCategoryText->alignment = TextAnchor::MiddleLeft;
    main->continueWordsFoundText = label(cont, "WordsFound", {0.17f, 0.08f}, {0.62f, 0.5f}, "", 26, Color::white());
    main->continueWordsFoundText->alignment = TextAnchor::MiddleLeft;
    main->continueTimeLeftText = label(cont, "TimeLeft", {0.62f, 0.08f}, {0.86f, 0.5f}, "", 26, Color::white());
    GameObject* play = ui::spanning(cont, "Play", {0.88f, 0.25f}, {0.97f, 0.75f});
    ui::addIcon(play, "play");
    main->continueContent = cont;

    main->categoriesHeader = header(screen, "CategoriesHeader", WordSearchTexts::categoriesHeader(1));
    GameObject* list = ui::object(screen, "Categories", {0, 1}, {0, 0}, {800, 400});
    list->addComponent<GridLayoutGroup>();
    main->categoryListContainer = list;
    // The template hangs under the screen and not under "Categories"; as a child of the list it
    // would count among the children of the GridLayoutGroup.
    GameObject* item = categoryTemplate(screen);
    item->addComponent<CategoryColours>();
    main->categoryListItemTemplate = item;
    return main;
}

// --- the game screen ---------------------------------------------------------------------------

GameObject* wordItemTemplate(GameObject* parent, const std::string& name, Vec2 anchor) {
    // Builds the pattern for one word, used for both the list and the sequential strip, which
    // differ only in name and anchor. Creation order is drawing order: pill, then text, then the
    // found marks on top. The images take no touches, so they do not catch a finger meant for
    // something else.
    GameObject* o = ui::object(parent, name, anchor, {0, 0}, {200, 56});
    o->getComponent<RectTransform>()->pivot = {0.5f, 0.5f};
    auto* item = o->addComponent<WordListItem>();
    GameObject* pill = ui::stretched(o, "Pill", 4);
    ui::addImage(pill, "ui:round", Color::white().withAlpha(0.92f), 0.4f)->raycastTarget = false;
    GameObject* text = ui::stretched(o, "Text", 8);
    item->wordText = ui::addText(text, "", 30, kInk);
    item->wordText->wrap = false;
    GameObject* found = ui::stretched(o, "Found");
    GameObject* tint = ui::stretched(found, "Tint", 4);
    ui::addImage(tint, "ui:round", kFoundTint, 0.4f)->raycastTarget = false;
    // The strike is a bar across the middle: 8% of the item's height, about 4.5 units at 56, and
    // 12% short of each side.
    GameObject* strike = ui::spanning(found, "Strike", {0.12f, 0.46f}, {0.88f, 0.54f});
    ui::addImage(strike, "ui:round", kInk.withAlpha(0.8f), 0.05f)->raycastTarget = false;
    // Tint and strike share the parent "Found", so switching that one object shows or hides both
    // marks together.
    found->setActive(false);
    item->foundIndicator = found;
    o->setActive(false);
    return o;
}

// Builds one area with two containers, "List" with a layout group and "Strip" for sequential mode,
// under a common CanvasGroup. Both word templates are children of the area itself, which keeps
// them out of the layout group's children. The size given here is provisional;
// WordSearchFit::apply() places the area.
WordList* buildWordList(GameObject* screen) {
    GameObject* area = ui::object(screen, "WordList", {0, 0}, {0, 0}, {300, 500});
    auto* list = area->addComponent<WordList>();
    list->wordListCanvasGroup = area->addComponent<CanvasGroup>();
    GameObject* container = ui::object(area, "List", {0.5f, 0.5f}, {0, 0}, {300, 0});
    container->getComponent<RectTransform>()->pivot = {0.5f, 0.5f};
    container->addComponent<WordListLayoutGroup>();
    list->wordListContainer = container;
    GameObject* strip = ui::object(area, "Strip", {0.5f, 0.5f}, {0, 0}, {300, 72});
    strip->getComponent<RectTransform>()->pivot = {0.5f, 0.5f};
    list->sequentialContainer = strip;
    list->wordListItemTemplate = wordItemTemplate(area, "WordItem", {0, 1});
    list->sequentialItemTemplate = wordItemTemplate(area, "StripItem", {0.5f, 0.5f});
    return list;
}

// The panel is the one image here and keeps its raycast target on, unlike the decorative images
// elsewhere in the scene; turning it off would let drags fall through the grid. The 600 by 560 box
// is replaced once WordSearchFit::apply() knows the screen size.
CharacterGrid* buildGrid(GameObject* screen) {
    GameObject* grid = ui::object(screen, "Grid", {0, 0}, {0, 0}, {600, 560});
    GameObject* panel = ui::object(grid, "Panel", {0.5f, 0.5f}, {0, 0}, {600, 560});
    ui::addImage(panel, "ui:panel", Color::white(), 0.6f); // takes the finger
    auto* g = grid->addComponent<CharacterGrid>();
    g->padding = {6, 6, 6, 6};
    g->backgroundMargin = 5;
    g->background = panel;
    g->customColors = kCapsuleColors;
    return g;
}

GameObject* buildLoading(GameObject* screen) {
    GameObject* o = ui::object(screen, "Loading", {0.5f, 0.5f}, {0, -20}, {460, 96});
    o->getComponent<RectTransform>()->pivot = {0.5f, 0.5f};
    // The text first: the notice's first child.
    Text* text = label(o, "Text", {0.26f, 0.1f}, {0.95f, 0.9f}, WordSearchTexts::loading(1), 32, Color::white());
    text->alignment = TextAnchor::MiddleLeft;
    GameObject* pill = ui::stretched(o, "Pill");
    ui::addImage(pill, "ui:round", kInk.withAlpha(0.85f), 0.6f)->raycastTarget = false;
    pill->setAsFirstSibling(); // drawn under the text, which stays the first of the rest
    text->gameObject().setSiblingIndex(0);
    GameObject* spinner = ui::spanning(o, "Spinner", {0.06f, 0.14f}, {0.22f, 0.86f});
    auto* image = spinner->addComponent<Image>();
    // The spinner's box is about 74 by 69 units, not square, so without this the frames would be
    // stretched sideways.
    image->preserveAspect = true;
    image->raycastTarget = false;
    auto* sheet = spinner->addComponent<common::ImageSpriteSheet>();
    // The same 8 is passed to loadingDotsSheet() and set as the frame count, so change both
    // together. At 12 frames a second one round takes about 0.67 seconds.
    sheet->spriteSheet = common::loadingDotsSheet(8, 96, Rgba{255, 212, 59});
    sheet->numberOfFrames = 8;
    sheet->framesASecond = 12;
    return o;
}

// The parts of the popup that buildScene() passes on: the first three go to the game screen, the
// container to WordSearchFit, which sets its width. The pointers own nothing; the objects belong
// to the scene tree.
struct PopupParts {
    Popup* popup = nullptr;
    Text* title = nullptr;
    Image* icon = nullptr;
    GameObject* container = nullptr;
};

PopupParts buildPopup(GameObject* screen, UIGameScreen* game) {
    PopupParts out;
    GameObject* o = ui::stretched(screen, "Popup");
    out.popup = o->addComponent<Popup>();
    out.popup->canvasGroup = o->addComponent<CanvasGroup>();
    // The blocker is created before the box so that it lies behind it: it covers the screen around
    // the popup without covering the popup's own buttons.
    ui::blocker(o, "Dim");
    GameObject* box = ui::object(o, "UIContainer", {0.5f, 0.5f}, {0, 0}, {540, 420});
    box->getComponent<RectTransform>()->pivot = {0.5f, 0.5f};
    ui::addImage(box, "ui:panel", Color::white(), 0.8f);
    out.icon = ui::addPicture(ui::spanning(box, "Icon", {0.36f, 0.64f}, {0.64f, 0.94f}), "shining_star");
    out.title = label(box, "Title", {0.05f, 0.44f}, {0.95f, 0.64f}, WordSearchTexts::completed(1), 50, kInk);
    // Positions are fractions of the box, so the buttons follow when WordSearchFit::apply()
    // changes its width. The two calls below leave a gap of 2% between them, about 11 units at a
    // width of 540.
    auto button = [&](const std::string& name, Vec2 min, Vec2 max, Color color, const std::string& text,
                      std::function<void()> onClick) {
        GameObject* b = ui::spanning(box, name, min, max);
        ui::addImage(b, "ui:button", color, 0.6f);
        ui::addButton(b, std::move(onClick));
        label(b, "Text", {0.06f, 0.12f}, {0.94f, 0.88f}, text, 34, Color::white());
    };
    button("NewGameButton", {0.06f, 0.08f}, {0.49f, 0.36f}, ui::colors::green, WordSearchTexts::newGame(1),
           [game] { game->onNewGameButtonClicked(); });
    button("MainMenuButton", {0.51f, 0.08f}, {0.94f, 0.36f}, ui::colors::orange, WordSearchTexts::mainMenu(1),
           [game] { game->onMainMenuButtonClicked(); });
    out.popup->uiContainer = box;
    out.container = box;
    return out;
}

// --- the top bar -------------------------------------------------------------------------------

TopBar* buildTopBar(GameObject* canvas, const Localized& title, WordSearchFit* fit) {
    // Builds the bar with two contents in the same place, the title for the main screen and the
    // information pill for the game screen, and gives both to TopBar. It also writes the resizable
    // parts into fit, so fit must not be null.
    GameObject* bar = ui::spanning(canvas, "TopBar", {0, 1}, {1, 1});
    auto* rt = bar->getComponent<RectTransform>();
    // Anchored along the whole top edge with the pivot at its top, the bar hangs down from the
    // edge: no extra width, and kTopBand as its height.
    rt->pivot = {0.5f, 1};
    rt->sizeDelta = {0, WordSearchLayout::kTopBand};
    auto* top = bar->addComponent<TopBar>();

    GameObject* mainContent = ui::stretched(bar, "MainContent");
    GameObject* pill = ui::object(mainContent, "Title", {0.5f, 1}, {0, -18}, {520, 76});
    ui::addImage(pill, "ui:round", Color::white().withAlpha(0.9f), 0.5f)->raycastTarget = false;
    label(pill, "Text", {0.05f, 0.1f}, {0.95f, 0.9f}, title.current(), 40, kInk);
    top->mainScreenContent = mainContent;
    fit->barTitle = pill;

    GameObject* gameContent = ui::stretched(bar, "GameContent");
    GameObject* info = ui::spanning(gameContent, "Info", {0, 0}, {1, 1});
    auto* infoRt = info->getComponent<RectTransform>();
    infoRt->stretch(128, 12, 16, 14);
    ui::addImage(info, "ui:round", Color::white().withAlpha(0.9f), 0.5f)->raycastTarget = false;
    // Icon, name, count and time start with both anchors at zero and so have no area of their own.
    // They get their boxes from WordSearchFit::apply(), which is why each is registered with fit
    // below; a new part made this way needs a span() call there too.
    GameObject* icon = ui::spanning(info, "CategoryIcon", {0, 0}, {0, 0});
    top->categoryIconImage = ui::addPicture(icon, "dog");
    top->categoryNameText = label(info, "CategoryName", {0, 0}, {0, 0}, "", 36, kInk);
    top->categoryNameText->alignment = TextAnchor::MiddleLeft;
    top->wordsFoundText = label(info, "WordsFound", {0, 0}, {0, 0}, "", 32, kInk);
    top->timeLeftText = label(info, "TimeLeft", {0, 0}, {0, 0}, "", 32, ui::colors::red);
    top->gameScreenContent = gameContent;
    fit->barIcon = icon;
    fit->barName = &top->categoryNameText->gameObject();
    fit->barFound = &top->wordsFoundText->gameObject();
    fit->barTime = &top->timeLeftText->gameObject();

    // The button starts at its hidden x position; TopBar holds both this and the shown position,
    // 18 units from the left edge.
    GameObject* back = ui::object(bar, "BackButton", {0, 1}, {top->backButtonHiddenX, -14}, {96, 96});
    ui::addImage(back, "ui:button", ui::colors::blue, 0.8f);
    ui::addButton(back, [top] { top->onBackButtonClicked(); });
    GameObject* arrow = ui::stretched(back, "Arrow", 24);
    ui::addIcon(arrow, "play");
    arrow->transform().setLocalRotation(90); // pointing left: back
    top->backButton = back;
    top->backButtonShownX = 18;
    return top;
}

} // namespace

// Lays out the game screen and the bar from the screen's current size. It can be called
// repeatedly: without a screen or with a size of zero it does nothing and tries again at the next
// call, and a change below 0.01 in both directions counts as none.
void WordSearchFit::apply() {
    auto* rt = screen ? screen->getComponent<RectTransform>() : nullptr;
    if (!rt) return;
    const Vec2 size = rt->size();
    if (size.x <= 0 || size.y <= 0) return;
    if (std::abs(size.x - laidOut_.x) < 0.01f && std::abs(size.y - laidOut_.y) < 0.01f) return;
    // From here on this size counts as done. A part still null now is skipped and gets its box
    // only when the size changes again, so all fields of the component should be set before the
    // first layout.
    laidOut_ = size;
    const WordSearchLayout layout = WordSearchLayout::make(size.x, size.y);
    common::placeBox(grid, layout.grid);
    common::placeBox(wordList, layout.list);
    if (auto* box = popupContainer ? popupContainer->getComponent<RectTransform>() : nullptr)
        box->setSize({layout.popupWidth, 420});
    // The title keeps clear of the exit button at the left: centred while there is room.
    if (auto* title = barTitle ? barTitle->getComponent<RectTransform>() : nullptr) {
        constexpr float kClear = 128;
        // Room for the exit button is taken off both sides to keep the title symmetric. A width of
        // 800 gives 520, the upper limit; 600 gives 344; 500 gives only 244, which is below 300
        // and leads to the other branch.
        const float w = std::min(520.0f, size.x - 2 * kClear);
        if (w >= 300) title->setSize({w, 76});
        else {
            // Here only the left side is kept clear, with 16 units at the right. At a width of 500
            // the title is 356 wide and its centre moves right by 56, so it reaches from 128 to
            // 484. The lower limit of zero prevents a negative width on screens narrower than 144.
            title->setSize({std::max(0.0f, size.x - kClear - 16), 76});
            title->setAnchoredPosition({(kClear - 16) / 2, title->anchoredPosition.y});
        }
    }
    // The bar's information: one row on a wide screen, name over count and time on a narrow one.
    if (!layout.portrait) {
        // These fractions refer to the information pill, not to the whole bar. Neighbouring boxes
        // touch or nearly touch, as count and time do at 0.8, so one can grow only if the next one
        // shrinks.
        span(barIcon, {0.015f, 0.1f}, {0.095f, 0.9f});
        span(barName, {0.11f, 0.08f}, {0.52f, 0.92f});
        span(barFound, {0.53f, 0.08f}, {0.8f, 0.92f});
        span(barTime, {0.8f, 0.08f}, {0.98f, 0.92f});
    } else {
        span(barIcon, {0.03f, 0.5f}, {0.2f, 0.96f});
        span(barName, {0.22f, 0.5f}, {0.97f, 0.96f});
        span(barFound, {0.03f, 0.04f}, {0.62f, 0.5f});
        span(barTime, {0.62f, 0.04f}, {0.97f, 0.5f});
    }
}

// Builds the object tree first and connects the controller last, since it needs the finished grid
// and word list. The language is read once and handed to both screens and the controller, so they
// agree on it for the life of the scene.
void buildScene() {
    const int language = Selection::language;
    GameObject* canvas = buildGameCanvas("Canvas", kBackground);
    // The canvas must come with a child named "Background", because the result of find() is used
    // directly. The picture gives up touches since it is only decoration.
    if (auto* img = canvas->find("Background")->getComponent<Image>()) img->raycastTarget = false;

    GameObject* screens = ui::stretched(canvas, "Screens");
    UIScreenMain* mainScreen = buildMainScreen(screens, language);

    GameObject* gameObject = ui::stretched(screens, "GameScreen");
    gameObject->addComponent<AudioSource>();
    auto* gameScreen = gameObject->addComponent<UIGameScreen>();
    // This id has to match the controller's kGameScreenId, because the countdown runs only while
    // the current screen's id is that one.
    gameScreen->id = UIScreenController::kGameScreenId;
    gameScreen->language = language;
    CharacterGrid* grid = buildGrid(gameObject);
    WordList* list = buildWordList(gameObject);
    gameScreen->loadingObject = buildLoading(gameObject);
    const PopupParts popup = buildPopup(gameObject, gameScreen);
    gameScreen->completePopup = popup.popup;
    gameScreen->completeObjectText = popup.title;
    gameScreen->completeIcon = popup.icon;

    // The component sits on the parent "Screens" but measures the game screen, in which the grid
    // and the word list are placed.
    auto* fit = screens->addComponent<WordSearchFit>();
    fit->screen = gameObject;
    fit->grid = &grid->gameObject();
    fit->wordList = &list->gameObject();
    fit->popupContainer = popup.container;

    const Localized title{"找单词", "Sopa de letras", "Caça-palavras"};
    // The bar comes after fit because it fills in fit's remaining fields, and before the exit
    // button, whose object it is given on the next lines.
    TopBar* bar = buildTopBar(canvas, title, fit);
    Exit* exit = buildExitButton(canvas);
    bar->backButtonToMenu = &exit->gameObject();

    GameObject* controllerObject = GameObject::create("Game2_WordSearch", canvas);
    controllerObject->addComponent<AudioSource>();
    auto* controller = controllerObject->addComponent<WordSearchController>();
    WordSearchContent::forLanguage(language).applyTo(*controller, language);
    controller->characterGrid = grid;
    controller->wordList = list;
    auto* uiScreens = controllerObject->addComponent<UIScreenController>();
    uiScreens->uiScreens = {mainScreen, gameScreen};
    // The function is kept by the controller and could be called after the screen controller is
    // gone. The Ref then reads null and the answer is an empty string, which is not the game
    // screen's id, so the countdown stands still.
    Ref<UIScreenController> screensRef(uiScreens);
    controller->currentScreenId = [screensRef] { return screensRef ? screensRef->currentScreenId() : std::string(); };
}

} // namespace zintaro::wordsearch
