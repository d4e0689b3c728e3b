#include "shell/MainMenu.h"

#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Settings.h"
#include "engine/host/SystemLanguage.h"
#include "shell/AdEmpty.h"
#include "shell/GameHelper.h"

namespace zintaro {
using engine::GameObject;

bool MainMenu::parentalTouch = false;

namespace {
struct GameEntry {
    const char* scene;
    const char* chinese;
    const char* spanish;
    const char* portuguese;
};
constexpr GameEntry kGames[12] = {
    {"Game1_Guess", "猜一猜", "Adivina", "Adivinha"},
    {"Game2_WordSearch", "找单词", "Sopa de letras", "Caça-palavras"},
    {"Game3_Concentration", "专注力", "Atención", "Atenção"},
    {"Game4_Sudoku", "数独", "Sudoku", "Sudoku"},
    {"Game5_Memory", "翻牌配对", "Parejas", "Pares"},
    {"Game6_Find", "找一找", "Busca", "Procura"},
    {"Game7_Shapes", "形状", "Formas", "Formas"},
    {"Game8_Puzzle", "拼图", "Puzle", "Puzzle"},
    {"Game9_Maze", "迷宫", "Laberinto", "Labirinto"},
    {"Game10_Memory2", "记一记", "Recuerda", "Lembra"},
    {"Game11_Mines", "扫雷", "Buscaminas", "Campo minado"},
    {"Game12_Cup", "猜杯子", "Vasos", "Copos"},
};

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

std::string MainMenu::gameSceneName(int numberGame) {
    if (numberGame < 1 || numberGame > 12) return {};
    return kGames[numberGame - 1].scene;
}

std::string MainMenu::gameTitle(int numberGame, int language) {
    if (numberGame < 1 || numberGame > 12) return {};
    const GameEntry& g = kGames[numberGame - 1];
    return language == 1 ? g.chinese : language == 2 ? g.spanish : g.portuguese;
}

void MainMenu::play(const engine::Sound& sound) {
    if (audio_ && !sound.empty()) audio_->playOneShot(sound);
}

void MainMenu::start() {
    audio_ = getComponent<engine::AudioSource>();
    // The screen never dims while the app runs: the window keeps it awake for the whole process.

    // A press on the gate belongs to the scene it was made in: one still held from an earlier
    // scene must not count towards opening the parents' area here.
    parentalTouch = false;
    timeParentalTouch = 0;
    if (parentalImage) parentalImage->setFillAmount(0);

    engine::Settings& settings = engine::Settings::current();
    const int language = settings.getInt(keys::LANGUAGE, 1);
    if (GameHelper::runDifficulty) applyDifficulty(*GameHelper::runDifficulty, false);
    else selectDifficulty(settings.getInt(keys::DIFICULTAD, 1));

    const int count = settings.getInt(keys::RATE_COUNT, 0);
    if (count > 0 && count % kRatePromptEvery == 0) openRateDialog();
    // The counter stops at its top instead of wrapping round to a negative count.
    settings.setInt(keys::RATE_COUNT, count < std::numeric_limits<int>::max() ? count + 1 : count);

    const std::string device = engine::SystemLanguage::name();
    if (device == "Spanish") {
        if (txtRateDialog) txtRateDialog->setText("Su opinión es importante, ¿le gustaría calificar esta aplicación?");
        if (txtRateYes) txtRateYes->setText("Si");
        if (txtRateNo) txtRateNo->setText("No");
    } else if (device == "Portuguese") {
        if (txtRateDialog) txtRateDialog->setText("A sua opinião é importante, que gostaria de votar neste aplicativo?");
        if (txtRateYes) txtRateYes->setText("Sim");
        if (txtRateNo) txtRateNo->setText("Não");
    }

    if (GameHelper::runLanguage) applyLanguage(*GameHelper::runLanguage, false);
    else selectLanguage(language);

    // The very first start plays its first game at +6, in memory only: the stored difficulty and
    // the age shown stay as they are, and the next menu start applies the stored one again.
    // (A run with its own difficulty leaves the first start to a later run.)
    if (!GameHelper::runDifficulty && settings.getInt(keys::FIRST_TIME, 1) == 1) {
        settings.setInt(keys::FIRST_TIME, 0);
        GameHelper::DIFICULTAD = 2;
    }
}

void MainMenu::update(float dt) {
    if (!parentalTouch) return;
    timeParentalTouch += dt;
    if (parentalImage) parentalImage->setFillAmount(timeParentalTouch / parentalTimeToOpen);
}

void MainMenu::loadGame(int numberGame) {
    play(soundTouch);
    const std::string scene = gameSceneName(numberGame);
    if (scene.empty()) return;
    engine::Runtime& rt = engine::Runtime::current();
    if (!rt.hasScene(scene)) {
        engine::Log::info(engine::Log::cat("MainMenu: the game '", scene, "' is not in this build yet"));
        return;
    }
    rt.loadScene(scene);
}

void MainMenu::selectLanguageWithSound(int lan) {
    if (lan >= 1 && lan <= static_cast<int>(arraySoundIdiomes.size())) play(arraySoundIdiomes[lan - 1]);
    selectLanguage(lan);
}

void MainMenu::selectLanguage(int lan) {
    GameHelper::runLanguage.reset();
    applyLanguage(lan, true);
}

void MainMenu::applyLanguage(int lan, bool store) {
    GameHelper::IDIOMA = lan;
    if (store) engine::Settings::current().setInt(keys::LANGUAGE, lan);

    engine::RawImage* selected = lan == 1 ? btnUsa : lan == 2 ? btnEs : btnPt;
    for (engine::RawImage* flag : {btnUsa, btnEs, btnPt}) {
        if (!flag) continue;
        const bool on = flag == selected;
        flag->color = engine::Color::rgba8(255, 255, 255, on ? 255 : opacityIdioma);
        // The chosen flag's button wears a ring.
        if (GameObject* parent = flag->gameObject().parent()) setChildActive(parent, "Ring", on);
    }
    setChildText(btnDificultad, "Text", lan == 1 ? "难度" : lan == 2 ? "Dificultad" : "Dificuldade");

    for (std::size_t i = 0; i < gameNames.size(); ++i)
        if (gameNames[i]) gameNames[i]->setText(gameTitle(static_cast<int>(i) + 1, lan));
    if (txtParental) txtParental->setText(lan == 1 ? "家长" : lan == 2 ? "Padres" : "Pais");
}

void MainMenu::selectDifficulty(int dif) {
    GameHelper::runDifficulty.reset();
    applyDifficulty(dif, true);
}

void MainMenu::applyDifficulty(int dif, bool store) {
    if (dif == GameHelper::DIFICULTAD) closeDifficultyScreen();
    GameHelper::DIFICULTAD = dif;
    if (store) engine::Settings::current().setInt(keys::DIFICULTAD, dif);

    GameObject* selected = dif == 1 ? btnFacil : dif == 2 ? btnNormal : btnDificil;
    for (GameObject* b : {btnFacil, btnNormal, btnDificil}) {
        if (!b) continue;
        const bool on = b == selected;
        b->transform().setLocalScale(on ? 1.0f : 0.9f);
        setChildActive(b, "disabled", !on);
    }
    setChildActive(btnDificultad, "ImagenFacil", dif == 1);
    setChildActive(btnDificultad, "ImagenNormal", dif == 2);
    setChildActive(btnDificultad, "ImagenDificil", dif != 1 && dif != 2);
    if (btnDificultad && selected)
        if (GameObject* bg = btnDificultad->find("Background"))
            if (auto* img = bg->getComponent<engine::Image>())
                if (auto* own = selected->getComponent<engine::Image>()) img->color = own->color;
}

void MainMenu::openDifficultyScreen() {
    if (AdEmpty* bridge = AdEmpty::Instance) bridge->Input(bridge->Loading1);
    play(soundTouch);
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
    const int lan = GameHelper::IDIOMA;
    if (lan >= 1 && lan <= 3) {
        const Texts& t = kTexts[lan - 1];
        if (txtDiffHeader) txtDiffHeader->setText(t.header);
        if (txtDiffFooter) txtDiffFooter->setText(t.footer);
        setChildText(btnFacil, "Text", t.easy);
        setChildText(btnNormal, "Text", t.normal);
        setChildText(btnDificil, "Text", t.hard);
    }
    if (diffultyScreen) diffultyScreen->setActive(true);
}

void MainMenu::closeDifficultyScreen() {
    if (AdEmpty* bridge = AdEmpty::Instance) bridge->Input(bridge->Loading2);
    if (diffultyScreen) diffultyScreen->setActive(false);
}

void MainMenu::OnPointerDownParental() { parentalTouch = true; }

void MainMenu::OnPointerUpParental() {
    parentalTouch = false;
    if (timeParentalTouch > parentalTimeToOpen) {
        play(soundTouch);
        engine::Runtime::current().loadScene("ParentalScreen");
    }
    if (parentalImage) parentalImage->setFillAmount(0);
    timeParentalTouch = 0;
}

void MainMenu::openRateDialog() {
    if (rateDialog) rateDialog->setActive(true);
}

void MainMenu::closeRateDialog() {
    if (rateDialog) rateDialog->setActive(false);
}

void MainMenu::openLinkRateAndClose() {
    GameHelper::openLinkRate();
    closeRateDialog();
}

void MainMenu::sendAnalyticsMsg(const std::string&) {}

void MainMenu::remapReferences(const engine::CloneMap& map) {
    map.remap(btnUsa);
    map.remap(btnEs);
    map.remap(btnPt);
    map.remap(rateDialog);
    map.remap(txtRateDialog);
    map.remap(txtRateYes);
    map.remap(txtRateNo);
    map.remap(parentalImage);
    map.remap(diffultyScreen);
    map.remap(btnFacil);
    map.remap(btnNormal);
    map.remap(btnDificil);
    map.remap(txtDiffHeader);
    map.remap(txtDiffFooter);
    map.remap(btnDificultad);
    map.remap(gameNames);
    map.remap(txtParental);
}

} // namespace zintaro
