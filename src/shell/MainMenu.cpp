#include "shell/MainMenu.h"

#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Settings.h"
#include "engine/gfx/PictureSizes.h"
#include "engine/host/SystemLanguage.h"
#include "engine/input/Input.h"
#include "shell/AdvertisingBridge.h"
#include "shell/Selection.h"
#include "shell/Scenes.h"
#include "shell/SettingsKeys.h"
#include "shell/StoreLinks.h"
#include "shell/GameRegistry.h"
#include "shell/Localized.h"
#include "shell/Scenes.h"

namespace zintaro {
using engine::GameObject;

namespace {
// Passes quietly over a null object, a missing child or a child without a Text, so callers need no
// checks of their own.
void setChildText(GameObject* o, const char* child, const std::string& text) {
    if (!o) return;
    if (GameObject* c = o->find(child))
        if (auto* t = c->getComponent<engine::Text>()) t->setText(text);
}

void setChildActive(GameObject* o, const char* child, bool active) {
    if (!o) return;
    if (GameObject* c = o->find(child)) c->setActive(active);
}
} // namespace

std::string MainMenu::gameSceneName(int gameNumber) {
    const GameInfo* game = GameRegistry::byNumber(gameNumber);
    return game ? game->sceneName : std::string();
}

std::string MainMenu::gameTitle(int gameNumber, int language) {
    const GameInfo* game = GameRegistry::byNumber(gameNumber);
    return game ? game->title.in(language) : std::string();
}

// audio_ is fetched in start, so a call made earlier plays nothing.
void MainMenu::play(const engine::Sound& sound) {
    if (audio_ && !sound.empty()) audio_->playOneShot(sound);
}

void MainMenu::start() {
    audio_ = getComponent<engine::AudioSource>();
    // (The screen is not kept awake here: the window keeps it from dimming for the whole process.)

    // A press on the gate belongs to the scene it was made in: one still held from an earlier
    // scene must not count towards opening the parents' area here.
    if (parentalGate) parentalGate->reset();
    // What the games open with and the common budget let go since is made again while the menu
    // is quiet (in a window: headless, pictures are not drawn at their size and nothing waits).
    if (engine::PictureSizes::enabled()) warmUpScenes(gameObject().runtime());

    engine::Settings& settings = engine::Settings::current();
    // A stored choice always wins; a first start speaks the family's language when it is one of ours.
    const int language = settings.hasKey(settingsKeys::kLanguage)
                             ? settings.getInt(settingsKeys::kLanguage, 1)
                             : firstStartLanguage(engine::SystemLanguage::name());
    if (Selection::runDifficulty) applyDifficulty(*Selection::runDifficulty, false);
    else selectDifficulty(settings.getInt(settingsKeys::kDifficulty, 1));

    const int count = settings.getInt(settingsKeys::kRateCount, 0);
    if (count > 0 && count % kRatePromptEvery == 0) openRateDialog();
    // The counter stops at its top instead of wrapping round to a negative count.
    settings.setInt(settingsKeys::kRateCount, count < std::numeric_limits<int>::max() ? count + 1 : count);

    // The prompt speaks the device's language when it is one of the app's three, else the app's
    // (a child never meets a fourth language), and the gate behind "yes" follows it.
    const std::string device = engine::SystemLanguage::name();
    ratePromptLanguage_ = device == "Spanish"      ? 2
                          : device == "Portuguese" ? 3
                          : device == "Chinese"    ? 1
                                                   : Selection::runLanguage.value_or(language);
    const int rate = ratePromptLanguage_;
    if (rateDialogText)
        rateDialogText->setText(Localized{"您的意见很重要，您愿意给这个应用评分吗？",
                                          "Su opinión es importante, ¿le gustaría calificar esta aplicación?",
                                          "A sua opinião é importante, que gostaria de votar neste aplicativo?"}
                                    .in(rate));
    if (rateYesLabel) rateYesLabel->setText(Localized{"好的", "Si", "Sim"}.in(rate));
    if (rateNoLabel) rateNoLabel->setText(Localized{"不了", "No", "Não"}.in(rate));

    if (Selection::runLanguage) applyLanguage(*Selection::runLanguage, false);
    else selectLanguage(language);

    // The very first start plays its first game at +6, in memory only: the stored difficulty and
    // the age shown stay as they are, and the next menu start applies the stored one again.
    // (A run with its own difficulty leaves the first start to a later run.)
    if (!Selection::runDifficulty && settings.getInt(settingsKeys::kFirstTime, 1) == 1) {
        settings.setInt(settingsKeys::kFirstTime, 0);
        Selection::difficulty = 2;
    }
    queueMakeAhead(gameObject().runtime()); // for the band now in force
}

int MainMenu::firstStartLanguage(const std::string& deviceLanguage) {
    if (deviceLanguage == "Spanish") return 2;
    if (deviceLanguage == "Portuguese") return 3;
    return 1;
}

// The tap sounds whatever follows. An unknown number gives an empty scene name and ends here, and
// a scene the runtime does not have is logged; the menu stays up in both cases.
void MainMenu::loadGame(int gameNumber) {
    play(tapSound);
    const std::string scene = gameSceneName(gameNumber);
    if (scene.empty()) return;
    engine::Runtime& rt = engine::Runtime::current();
    if (!rt.hasScene(scene)) {
        engine::Log::info(engine::Log::cat("MainMenu: the game '", scene, "' is not in this build yet"));
        return;
    }
    rt.loadScene(scene);
}

void MainMenu::selectLanguageWithSound(int lan) {
    // The check keeps the index within the array, language 1 being at index 0. A value outside it
    // is still selected, without a sound.
    if (lan >= 1 && lan <= static_cast<int>(languageSounds.size())) play(languageSounds[lan - 1]);
    selectLanguage(lan);
}

void MainMenu::selectLanguage(int lan) {
    // Without this, the next menu start would apply the run's language again instead of the one
    // just chosen.
    Selection::runLanguage.reset();
    applyLanguage(lan, true);
}

// A value other than 1 or 2 is stored as given but shown as Portuguese: 7 would light the third
// flag, and Localized::in picks the same language.
void MainMenu::applyLanguage(int lan, bool store) {
    Selection::language = lan;
    if (store) engine::Settings::current().setInt(settingsKeys::kLanguage, lan);

    engine::RawImage* selected = lan == 1 ? chineseFlag : lan == 2 ? spanishFlag : portugueseFlag;
    for (engine::RawImage* flag : {chineseFlag, spanishFlag, portugueseFlag}) {
        if (!flag) continue;
        const bool on = flag == selected;
        flag->color = engine::Color::rgba8(255, 255, 255, on ? 255 : unchosenFlagAlpha);
        // The chosen flag's button wears a ring.
        if (GameObject* parent = flag->gameObject().parent()) setChildActive(parent, "Ring", on);
    }
    setChildText(difficultyButton, "Text", Localized{"难度", "Dificultad", "Dificuldade"}.in(lan));

    // Names and games are matched by position, so gameNames must be filled in the registry's
    // order. The loop stops at the shorter of the two lists.
    const std::vector<const GameInfo*> games = GameRegistry::all(); // the buttons' order
    for (std::size_t i = 0; i < gameNames.size() && i < games.size(); ++i)
        if (gameNames[i]) gameNames[i]->setText(games[i]->title.in(lan));
    if (parentalLabel) parentalLabel->setText(Localized{"家长", "Padres", "Pais"}.in(lan));
}

void MainMenu::selectDifficulty(int dif) {
    Selection::runDifficulty.reset();
    applyDifficulty(dif, true);
    queueMakeAhead(gameObject().runtime()); // for the band now chosen
}

void MainMenu::applyDifficulty(int dif, bool store) {
    // Compared before Selection changes, so that only a tap on the age already chosen closes the
    // screen. With 1 chosen, tapping 2 marks it and leaves the screen open; tapping 2 again closes
    // it.
    if (dif == Selection::difficulty) closeDifficultyScreen();
    Selection::difficulty = dif;
    if (store) engine::Settings::current().setInt(settingsKeys::kDifficulty, dif);

    // Anything other than 1 or 2 counts as hard, and the third picture below follows the same
    // rule.
    GameObject* selected = dif == 1 ? easyButton : dif == 2 ? normalButton : hardButton;
    for (GameObject* b : {easyButton, normalButton, hardButton}) {
        if (!b) continue;
        const bool on = b == selected;
        b->transform().setLocalScale(on ? 1.0f : 0.9f);
        setChildActive(b, "disabled", !on);
    }
    setChildActive(difficultyButton, "ImagenFacil", dif == 1);
    setChildActive(difficultyButton, "ImagenNormal", dif == 2);
    setChildActive(difficultyButton, "ImagenDificil", dif != 1 && dif != 2);
    // The menu's difficulty button takes its colour from the chosen age button, so the colours are
    // set in one place, where the age buttons are built.
    if (difficultyButton && selected)
        if (GameObject* bg = difficultyButton->find("Background"))
            if (auto* img = bg->getComponent<engine::Image>())
                if (auto* own = selected->getComponent<engine::Image>()) img->color = own->color;
}

void MainMenu::openDifficultyScreen() {
    // The bridge is optional. It is handed the cover of the side being left: the menu's here, the
    // difficulty screen's in closeDifficultyScreen.
    if (AdvertisingBridge* bridge = AdvertisingBridge::instance) bridge->blockInputUnder(bridge->menuCover);
    play(tapSound);
    struct Texts {
        const char* header;
        const char* footer;
        const char* easy;
        const char* normal;
        const char* hard;
    };
    static constexpr Texts kTexts[3] = {
        {"选择难度",
         "这是一款适合所有年龄段的游戏，难度按年龄划分。年龄是指示性的， "
         "每个孩子都有自己的节奏。一个7岁的孩子可能更喜欢玩最初有难度的游戏，而另一个孩子则喜欢玩老年人有难度的。",
         "3岁 + ", "6岁 + ", "10岁 + "},
        {"Seleccione la dificultad",
         "Al ser un juego para todos los públicos la dificultad se ha dividido por edades. La edad es orientativa, "
         "cada niño lleva su propio ritmo. Puede que un niño de 7 años prefiera jugar con la dificultad inicial y otro "
         "con la dificultad para mayores.",
         "+3 años", "+6 años", "+10 años"},
        {"Selecione a dificuldade",
         "Este é um jogo para todas as idades, a dificuldade foi dividida por idade. A idade é indicativa, cada "
         "criança tem seu próprio ritmo. Uma criança de 7 anos pode preferir jogar com a dificuldade inicial e outra "
         "criança com dificuldade para pessoas idosas.",
         "+3 anos", "+6 anos", "+10 anos"},
    };
    const int lan = Selection::language;
    // The texts are filled in at each opening, which is why applyLanguage need not touch them.
    // Languages outside 1 to 3 have no row in the table, and the screen then keeps the texts it
    // had.
    if (lan >= 1 && lan <= 3) {
        const Texts& t = kTexts[lan - 1];
        if (difficultyHeader) difficultyHeader->setText(t.header);
        if (difficultyFooter) difficultyFooter->setText(t.footer);
        setChildText(easyButton, "Text", t.easy);
        setChildText(normalButton, "Text", t.normal);
        setChildText(hardButton, "Text", t.hard);
    }
    if (difficultyScreen) difficultyScreen->setActive(true);
}

void MainMenu::closeDifficultyScreen() {
    if (AdvertisingBridge* bridge = AdvertisingBridge::instance) bridge->blockInputUnder(bridge->difficultyCover);
    if (difficultyScreen) difficultyScreen->setActive(false);
}

// Escape and the back key close the dialog that is open (the difficulty screen, the rate
// prompt), with the tap sound; with none open they do nothing in the menu.
void MainMenu::update(float) {
    using engine::Input;
    using engine::Key;
    if (!Input::keyPressedThisFrame(Key::Escape) && !Input::keyPressedThisFrame(Key::Back)) return;
    if (difficultyScreen && difficultyScreen->activeSelf()) {
        play(tapSound);
        closeDifficultyScreen();
    } else if (rateDialog && rateDialog->activeSelf()) {
        play(tapSound);
        closeRateDialog();
    }
}

void MainMenu::openParentalArea() {
    play(tapSound);
    engine::Runtime::current().loadScene("ParentalScreen");
}

void MainMenu::openRateDialog() {
    if (rateDialog) rateDialog->setActive(true);
}

void MainMenu::closeRateDialog() {
    if (rateDialog) rateDialog->setActive(false);
}

void MainMenu::openRateLinkAndClose() {
    closeRateDialog();
    askGrownUp([] { StoreLinks::openRate(); }, ratePromptLanguage_);
}

} // namespace zintaro
