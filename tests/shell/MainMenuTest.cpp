// The main menu through its scene: the start sequence and first-start rules, the rate prompt,
// languages, difficulties, the parental gate and the game buttons.
#include "ShellFixture.h"

#include <limits>

#include "engine/core/Storage.h"
#include "engine/host/RecordingHost.h"
#include "games/GameList.h"
#include "shell/GameRegistry.h"
#include "shell/HoldGate.h"
#include "shell/MenuGrid.h"
#include "shell/Scenes.h"
#include "shell/StoreLinks.h"
#include "support/EnvGuard.h"
#include "support/LayoutChecks.h"

using zintaro::Selection;
using zintaro::StoreLinks;

using namespace shelltest;
using zintaro::MainMenu;

namespace {

class MainMenuTest : public ShellTest {
protected:
    MainMenu* menu() {
        // Looked up on each call, because loading the scene again builds a new menu and a kept
        // pointer would go stale. It is null outside the menu, so tests open the scene before they
        // use it.
        engine::GameObject* o = find("MainMenu");
        return o ? o->getComponent<MainMenu>() : nullptr;
    }
    float flagAlpha(const engine::RawImage* flag) { return flag->color.a8(); }
    // Presses a gate, holds it for seconds, releases it.
    void holdGate(float seconds, const std::string& gate = "Canvas/TopBar/Parental") {
        // The point is taken once, before the press, so that press and release hit the same spot.
        const auto centre = engine().centreOf(find(gate));
        ASSERT_TRUE(centre);
        engine().pointerDown(*centre);
        engine().advance(seconds);
        engine().pointerUp(*centre);
        // A hold acts on release, and this frame lets the scene carry out what the release asked
        // for before the caller checks it.
        engine().frame();
    }
    // A quick tap's answer on a hold gate: the tick, then the ring part-filled and the disc off
    // its size for a moment, and both back at rest.
    void expectHoldHint(const std::string& path) {
        engine::GameObject* o = find(path);
        ASSERT_TRUE(o);
        auto* gate = o->getComponent<zintaro::HoldGate>();
        ASSERT_TRUE(gate);
        // The caller clears the audio and taps just before this, so exactly one tick may be on
        // record.
        EXPECT_EQ(audio().count("tick"), 1);
        float fullest = 0, farthest = 0;
        // Sixty steps of 1/60 make one second, in which the hint must both peak and end. The
        // largest values are kept because the frame of the peak is not fixed.
        for (int i = 0; i < 60; ++i) {
            engine().advance(1.0f / 60);
            fullest = std::max(fullest, gate->fill->fillAmount());
            farthest = std::max(farthest, std::abs(o->transform().localScale().x - 1));
        }
        // The ring must have passed 15 percent and the disc must have been more than 2 percent off
        // its size, enough to be seen.
        EXPECT_GT(fullest, 0.15f);
        EXPECT_GT(farthest, 0.02f);
        EXPECT_FALSE(gate->hinting());
        EXPECT_FLOAT_EQ(gate->fill->fillAmount(), 0);
        EXPECT_NEAR(o->transform().localScale().x, 1, 1e-4f);
    }
    // The age button that is shown as chosen: scale 1 and no dimming cover.
    int shownDifficulty() {
        int chosen = 0, n = 0;
        // The order gives the difficulty numbers: easy 1, normal 2, hard 3. The result is 0 when
        // no button looks chosen.
        for (engine::GameObject* b : {menu()->easyButton, menu()->normalButton, menu()->hardButton}) {
            ++n;
            // Both signs must agree. A button at full size that still has its cover counts as not
            // chosen, and then fails the check for the 0.9 scale below.
            const bool on = b->transform().localScale().x == 1.0f && !b->find("disabled")->activeSelf();
            if (on) {
                EXPECT_EQ(chosen, 0) << "two age buttons look chosen";
                chosen = n;
            } else {
                EXPECT_FLOAT_EQ(b->transform().localScale().x, 0.9f);
            }
        }
        return chosen;
    }
};

} // namespace

TEST_F(MainMenuTest, FreshInstallOnASpanishDevicePlaysTheFirstGameAtSixPlusInSpanish) {
    // Set before the menu opens, since its start sequence reads the device language then.
    engine::SystemLanguage::setOverride("Spanish");
    open("MainMenu");

    EXPECT_EQ(Selection::language, 2);
    // The default of -1 is no value these settings take, so a key that was not written fails
    // instead of passing by chance.
    EXPECT_EQ(settings().getInt("LANGUAGE", -1), 2);
    EXPECT_EQ(settings().getInt("RATE_COUNT", -1), 1);
    EXPECT_EQ(settings().getInt("FIRST_TIME", -1), 0);
    // The first game plays at +6 while the menu stores and shows +3.
    EXPECT_EQ(Selection::difficulty, 2);
    EXPECT_EQ(settings().getInt("DIFICULTAD", -1), 1);
    EXPECT_EQ(shownDifficulty(), 1);
    EXPECT_TRUE(shown("Canvas/TopBar/Difficulty/ImagenFacil"));
    EXPECT_FALSE(shown("Canvas/TopBar/Difficulty/ImagenNormal"));

    EXPECT_FALSE(shown("RateDialog"));
    // The prompt's texts are filled in at the start even while the dialog is hidden, so they can
    // be read without opening it.
    EXPECT_EQ(menu()->rateDialogText->text, "Su opinión es importante, ¿le gustaría calificar esta aplicación?");
    EXPECT_EQ(menu()->rateYesLabel->text, "Si");
    EXPECT_EQ(menu()->rateNoLabel->text, "No");
    EXPECT_EQ(text("Canvas/TopBar/Difficulty/Text"), "Dificultad");
    EXPECT_EQ(text("Canvas/Games/Game9/Name"), "Laberinto");

    // Back in the menu within the same run: the stored difficulty applies from now on.
    runtime().loadScene("MainMenu");
    settle();
    engine().frame();
    EXPECT_EQ(Selection::difficulty, 1);
    EXPECT_EQ(settings().getInt("RATE_COUNT", -1), 2);
    EXPECT_EQ(shownDifficulty(), 1);
}

TEST_F(MainMenuTest, RateTextsFollowTheDeviceLanguageWhenTheAppHasIt) {
    engine::SystemLanguage::setOverride("Portuguese");
    open("MainMenu");
    EXPECT_EQ(menu()->rateDialogText->text, "A sua opinião é importante, que gostaria de votar neste aplicativo?");
    EXPECT_EQ(menu()->rateYesLabel->text, "Sim");
    EXPECT_EQ(menu()->rateNoLabel->text, "Não");

    // Another device language: the prompt speaks the app's language, as the gate behind its
    // "yes" does.
    engine::SystemLanguage::setOverride("German");
    runtime().loadScene("MainMenu");
    settle();
    engine().frame();
    // The first start stored the device's Portuguese, so the app and its prompt speak it.
    EXPECT_EQ(menu()->rateYesLabel->text, "Sim");
    EXPECT_EQ(Selection::language, 3) << "a stored language wins over the device's";
}

// A first start (no LANGUAGE stored) takes the system's language when it is one of ours, else
// Chinese; the system's locale is read as the platform gives it. Later starts keep the stored one.
TEST_F(MainMenuTest, AFirstStartSpeaksTheSystemLanguageWhenItIsOneOfOurs) {
    struct Case { const char* locale; int language; };
    for (const Case& k : {Case{"zh_CN.UTF-8", 1}, Case{"es_ES.UTF-8", 2}, Case{"es_MX.UTF-8", 2},
                          Case{"pt_BR.UTF-8", 3}, Case{"pt_PT.UTF-8", 3}, Case{"en_US.UTF-8", 1}, Case{"C", 1}}) {
        SCOPED_TRACE(k.locale);
        // Without an override the language comes from the environment. The variables below are all
        // set to the case's locale, as LC_ALL comes before LC_MESSAGES and LANG, so the machine's
        // own settings have no say.
        engine::SystemLanguage::setOverride(std::nullopt);
        testsupport::EnvGuard language("LANGUAGE", ""), all("LC_ALL", k.locale), messages("LC_MESSAGES", k.locale),
            lang("LANG", k.locale);
        // The case before this one has stored a choice; without the key each round is a first
        // start again.
        settings().deleteKey("LANGUAGE");
        open("MainMenu");
        EXPECT_EQ(Selection::language, k.language);
        EXPECT_EQ(settings().getInt("LANGUAGE", -1), k.language);
        // A choice once stored is kept on the next start, whatever the system says.
        ASSERT_TRUE(engine().tap(k.language == 3 ? "Canvas/TopBar/Flags/FlagChina" : "Canvas/TopBar/Flags/FlagPortugal"));
        const int chosen = k.language == 3 ? 1 : 3;
        runtime().loadScene("MainMenu");
        settle();
        engine().frame();
        EXPECT_EQ(Selection::language, chosen);
    }
    // The rule by itself: a name that is one of the app's languages gives its number, another name
    // gives 1.
    EXPECT_EQ(MainMenu::firstStartLanguage("Spanish"), 2);
    EXPECT_EQ(MainMenu::firstStartLanguage("Unknown"), 1);
}

TEST_F(MainMenuTest, TheGrownUpsGateBehindTheRatePromptSpeaksThePromptsLanguage) {
    engine::SystemLanguage::setOverride("Spanish");
    settings().setInt("LANGUAGE", 1);
    // A stored 15 makes the prompt open by itself, while the app's Chinese and the device's
    // Spanish differ, so it shows which of the two each text follows.
    settings().setInt("RATE_COUNT", 15);
    open("MainMenu");
    ASSERT_EQ(menu()->rateYesLabel->text, "Si");
    ASSERT_TRUE(engine().tap("RateDialog/Panel/Yes"));
    ASSERT_TRUE(shown("GrownUpGate"));
    // The gate takes over the language of the prompt that opened it and does not look at
    // Selection::language.
    EXPECT_EQ(text("GrownUpGate/Panel/Text"), "Un adulto: mantén pulsada la llave");
    EXPECT_EQ(Selection::language, 1) << "the app itself stays in Chinese";
}

TEST_F(MainMenuTest, RatePromptShowsOnTheStartsThatReadAMultipleOfFifteen) {
    struct Case {
        int stored;
        bool prompt;
        int after;
    };
    constexpr int kTop = std::numeric_limits<int>::max(); // the count stops there instead of wrapping
    // The decision falls on the count as read, before it goes up: 14 shows nothing and stores 15,
    // the next start reads 15, prompts and stores 16. Zero is a multiple too, but is left out so
    // that a new install is not asked.
    for (const Case c : {Case{0, false, 1}, Case{1, false, 2}, Case{14, false, 15}, Case{15, true, 16},
                         Case{16, false, 17}, Case{30, true, 31}, Case{45, true, 46}, Case{kTop - 1, false, kTop},
                         Case{kTop, false, kTop}}) {
        settings().setInt("RATE_COUNT", c.stored);
        open("MainMenu");
        EXPECT_EQ(shown("RateDialog"), c.prompt) << "count " << c.stored;
        EXPECT_EQ(settings().getInt("RATE_COUNT", -1), c.after);
    }
    // The capped count must also be what was stored, and the restart reads it back.
    restart();
    EXPECT_EQ(settings().getInt("RATE_COUNT", -1), kTop);
}

TEST_F(MainMenuTest, TheStartSequenceWritesTheSettingsOnce) {
    const engine::Storage& storage = runtime().storage();
    open("MainMenu"); // stores the difficulty, the counter, the language and the first start
    // Four settings change in this start, yet the storage is written once, so the sequence has to
    // gather them and save at its end. The checks after the restart show that this one write held
    // them all.
    EXPECT_EQ(storage.writeCount(), 1);
    restart();
    EXPECT_EQ(settings().getInt("RATE_COUNT", -1), 1);
    EXPECT_EQ(settings().getInt("FIRST_TIME", -1), 0);
    EXPECT_EQ(settings().getInt("DIFICULTAD", -1), 1);
    EXPECT_EQ(settings().getInt("LANGUAGE", -1), 1);
}

TEST_F(MainMenuTest, RatePromptAnswers) {
    engine::RecordingHost host;
    engine::HostBridge::install(&host);
    settings().setInt("RATE_COUNT", 15);
    open("MainMenu");
    ASSERT_TRUE(shown("RateDialog"));
    // Starts the record of links empty, so that what follows counts the answer to the prompt
    // alone.
    host.clear();
    ASSERT_TRUE(engine().tap("RateDialog/Panel/No"));
    EXPECT_FALSE(shown("RateDialog"));
    EXPECT_TRUE(host.links().empty());

    // "Yes" leaves the child's area only through the grown-ups' hold gate.
    menu()->openRateDialog();
    ASSERT_TRUE(engine().tap("RateDialog/Panel/Yes"));
    EXPECT_FALSE(shown("RateDialog"));
    ASSERT_TRUE(shown("GrownUpGate"));
    EXPECT_TRUE(host.links().empty()) << "a tap on yes alone opens nothing";
    // The hold time lies between 2.4 and 2.6 seconds. After the short hold the gate stays open for
    // another try, and the second hold starts from nothing: the two are not added up.
    holdGate(2.4f, "GrownUpGate/Panel/Gate");
    EXPECT_TRUE(host.links().empty()) << "a short hold opens nothing";
    ASSERT_TRUE(shown("GrownUpGate"));
    holdGate(2.6f, "GrownUpGate/Panel/Gate");
    EXPECT_EQ(host.links(), std::vector<std::string>{StoreLinks::kMarketGame});
    // The link opens with the release, while the dialog is checked for having gone only after
    // another frame.
    engine().frame();
    EXPECT_FALSE(shown("GrownUpGate"));

    // Closing the gate's dialog goes back to the menu with nothing opened.
    host.clear();
    menu()->openRateDialog();
    ASSERT_TRUE(engine().tap("RateDialog/Panel/Yes"));
    ASSERT_TRUE(engine().tap("GrownUpGate/Panel/Close"));
    engine().frame();
    EXPECT_FALSE(shown("GrownUpGate"));
    EXPECT_TRUE(host.links().empty());
    EXPECT_EQ(runtime().activeSceneName(), "MainMenu");
    // The host lives on this function's stack, so the bridge must let go of it before the test
    // ends.
    engine::HostBridge::install(nullptr);
}

TEST_F(MainMenuTest, FlagsChooseTheLanguageWithItsSoundAndTexts) {
    open("MainMenu");
    struct Case {
        const char* flag;
        int language;
        const char* sound;
        const char* difficultyLabel;
        const char* maze;
        const char* gate;
    };
    // Portuguese comes first and Chinese last because the menu starts in Chinese here: that way
    // each tap changes the language, and no text can pass by being left over.
    for (const Case c : {Case{"FlagPortugal", 3, "lang3", "Dificuldade", "Labirinto", "Pais"},
                         Case{"FlagSpain", 2, "lang2", "Dificultad", "Laberinto", "Padres"},
                         Case{"FlagChina", 1, "lang1", "难度", "迷宫", "家长"}}) {
        // With the record cleared for each flag, the list below must hold the language's sound and
        // nothing else, so a flag does not add the usual tap sound.
        audio().clear();
        ASSERT_TRUE(engine().tap(std::string("Canvas/TopBar/Flags/") + c.flag));
        EXPECT_EQ(Selection::language, c.language);
        EXPECT_EQ(settings().getInt("LANGUAGE", -1), c.language);
        EXPECT_EQ(audio().oneShots(), (std::vector<engine::PlayedSound>{{c.sound, 1.0f}})) << c.flag;
        EXPECT_EQ(text("Canvas/TopBar/Difficulty/Text"), c.difficultyLabel);
        EXPECT_EQ(text("Canvas/Games/Game9/Name"), c.maze);
        EXPECT_EQ(text("Canvas/TopBar/Parental/Label"), c.gate);
        // The flags stand in the order of the language numbers, so index i belongs to language i +
        // 1. With language 2 the middle flag has alpha 255 and the outer ones 80.
        engine::RawImage* flags[] = {menu()->chineseFlag, menu()->spanishFlag, menu()->portugueseFlag};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(flagAlpha(flags[i]), i + 1 == c.language ? 255 : 80) << c.flag << " flag " << i;
            // Red stays at 255 for faded flags as well: they are dimmed through alpha, not by a
            // darker colour.
            EXPECT_EQ(flags[i]->color.r8(), 255);
        }
    }
    // The three language sounds are distinct.
    EXPECT_NE(menu()->languageSounds[0], menu()->languageSounds[1]);
    EXPECT_NE(menu()->languageSounds[1], menu()->languageSounds[2]);
}

TEST_F(MainMenuTest, AnOutOfRangeLanguageActsAsPortugueseAndLeavesTheDifficultyTextsAlone) {
    open("MainMenu");
    // This first opening is needed, as it fills the screen with the Chinese texts that must still
    // be there after language 4 is chosen.
    menu()->openDifficultyScreen(); // language 1 texts
    menu()->closeDifficultyScreen();
    menu()->selectLanguage(4);
    // The number is stored as given, not brought into 1..3; it is the choice of texts and flags
    // that treats it as Portuguese.
    EXPECT_EQ(settings().getInt("LANGUAGE", -1), 4);
    EXPECT_EQ(flagAlpha(menu()->portugueseFlag), 255);
    EXPECT_EQ(flagAlpha(menu()->chineseFlag), 80);
    EXPECT_EQ(text("Canvas/TopBar/Difficulty/Text"), "Dificuldade");
    // Opening the screen writes its texts for languages 1 to 3. For 4 nothing is written, so the
    // earlier ones remain.
    menu()->openDifficultyScreen();
    EXPECT_EQ(menu()->difficultyHeader->text, "选择难度");
    EXPECT_EQ(text("DifficultyScreen/Panel/Buttons/Easy/Text"), "3岁 + ");
    menu()->selectLanguageWithSound(7); // no such sound: no crash, no sound
}

TEST_F(MainMenuTest, DifficultyScreenTextsPerLanguage) {
    open("MainMenu");
    struct Case {
        const char* flag;
        const char* header;
        const char* footerStart;
        const char* easy;
        const char* normal;
        const char* hard;
    };
    for (const Case c :
         {Case{"FlagChina", "选择难度", "这是一款适合所有年龄段的游戏", "3岁 + ", "6岁 + ", "10岁 + "},
          Case{"FlagSpain", "Seleccione la dificultad", "Al ser un juego para todos los públicos", "+3 años", "+6 años",
               "+10 años"},
          Case{"FlagPortugal", "Selecione a dificuldade", "Este é um jogo para todas as idades", "+3 anos", "+6 anos",
               "+10 anos"}}) {
        ASSERT_TRUE(engine().tap(std::string("Canvas/TopBar/Flags/") + c.flag));
        // Cleared after the flag's own sound, so the one tap counted below belongs to the
        // difficulty button.
        audio().clear();
        ASSERT_TRUE(engine().tap("Canvas/TopBar/Difficulty"));
        ASSERT_TRUE(shown("DifficultyScreen"));
        EXPECT_EQ(audio().count("tap"), 1);
        EXPECT_EQ(text("DifficultyScreen/Panel/Header"), c.header);
        // A result of 0 from rfind with position 0 means that the footer starts with this text;
        // the rest of it is not compared.
        EXPECT_EQ(text("DifficultyScreen/Panel/Footer").rfind(c.footerStart, 0), 0u) << c.flag;
        EXPECT_EQ(text("DifficultyScreen/Panel/Buttons/Easy/Text"), c.easy);
        EXPECT_EQ(text("DifficultyScreen/Panel/Buttons/Normal/Text"), c.normal);
        EXPECT_EQ(text("DifficultyScreen/Panel/Buttons/Hard/Text"), c.hard);
        // Each round closes the screen again, since the next one has to reach the flags in the top
        // bar behind it.
        ASSERT_TRUE(engine().tap("DifficultyScreen/Panel/Close"));
        EXPECT_FALSE(shown("DifficultyScreen"));
    }
}

TEST_F(MainMenuTest, AgeButtonsSelectAndASecondTapOnTheChosenOneCloses) {
    open("MainMenu");
    // A first start plays at 2, so Hard below is a real change and not a second tap on the chosen
    // age.
    ASSERT_EQ(Selection::difficulty, 2);
    ASSERT_TRUE(engine().tap("Canvas/TopBar/Difficulty"));

    ASSERT_TRUE(engine().tap("DifficultyScreen/Panel/Buttons/Hard"));
    EXPECT_TRUE(shown("DifficultyScreen")) << "another age keeps the screen open";
    EXPECT_EQ(Selection::difficulty, 3);
    EXPECT_EQ(settings().getInt("DIFICULTAD", -1), 3);
    EXPECT_EQ(shownDifficulty(), 3);
    EXPECT_TRUE(shown("Canvas/TopBar/Difficulty/ImagenDificil"));
    EXPECT_FALSE(shown("Canvas/TopBar/Difficulty/ImagenNormal"));
    // The top bar's button takes its colour from the chosen age button, so the two are compared
    // with each other rather than with a fixed colour.
    EXPECT_EQ(find("Canvas/TopBar/Difficulty/Background")->getComponent<engine::Image>()->color,
              menu()->hardButton->getComponent<engine::Image>()->color);

    // Going from 3 to 1 is a new choice and leaves the screen open; the next tap finds 1 already
    // chosen and closes it.
    ASSERT_TRUE(engine().tap("DifficultyScreen/Panel/Buttons/Easy"));
    EXPECT_TRUE(shown("DifficultyScreen"));
    EXPECT_EQ(shownDifficulty(), 1);
    ASSERT_TRUE(engine().tap("DifficultyScreen/Panel/Buttons/Easy"));
    EXPECT_FALSE(shown("DifficultyScreen")) << "the chosen age again closes the screen";
    EXPECT_EQ(Selection::difficulty, 1);
}

TEST_F(MainMenuTest, ChoicesSurviveARestart) {
    open("MainMenu");
    ASSERT_TRUE(engine().tap("Canvas/TopBar/Flags/FlagPortugal"));
    menu()->selectDifficulty(3);

    restart();
    // These statics outlive restart, so they are set by hand to values other than the chosen 3 and
    // 3. Left alone, they would pass the checks below without anything being read from storage.
    Selection::language = 1; // a new process
    Selection::difficulty = 2;
    // A device language that differs from the stored one shows that the stored Portuguese wins.
    engine::SystemLanguage::setOverride("Spanish");
    open("MainMenu");
    EXPECT_EQ(Selection::language, 3);
    EXPECT_EQ(Selection::difficulty, 3);
    EXPECT_EQ(text("Canvas/TopBar/Difficulty/Text"), "Dificuldade");
    EXPECT_EQ(shownDifficulty(), 3);
    // Two starts have been counted, one on each side of the restart, so the counter was carried
    // over as well.
    EXPECT_EQ(settings().getInt("RATE_COUNT", -1), 2);
    EXPECT_EQ(settings().getInt("FIRST_TIME", -1), 0);
}

TEST_F(MainMenuTest, ParentalGateOpensOnReleaseAfterMoreThanItsHoldTime) {
    open("MainMenu");
    holdGate(2.4f);
    EXPECT_EQ(runtime().activeSceneName(), "MainMenu");
    // A release that comes too early puts the ring and the held time back to 0, so short holds
    // cannot add up to a long one.
    EXPECT_FLOAT_EQ(menu()->parentalGate->fill->fillAmount(), 0);
    EXPECT_FLOAT_EQ(menu()->parentalGate->heldSeconds(), 0);

    const auto centre = engine().centreOf(find("Canvas/TopBar/Parental"));
    engine().pointerDown(*centre);
    engine().advance(1.25f);
    // Half the ring after 1.25 seconds means a hold time of 2.5. The tolerance of 0.02 leaves room
    // for 0.05 seconds, a few frames.
    EXPECT_NEAR(menu()->parentalGate->fill->fillAmount(), 0.5f, 0.02f);
    // Together with the first part this makes 2.6 seconds, just past the hold time; the ring stops
    // at 1 and does not run on.
    engine().advance(1.35f);
    EXPECT_FLOAT_EQ(menu()->parentalGate->fill->fillAmount(), 1);
    EXPECT_EQ(runtime().activeSceneName(), "MainMenu") << "never while the finger is down";
    // Cleared at the end of the hold, so the tap counted below comes from the release.
    audio().clear();
    engine().pointerUp(*centre);
    engine().frame();
    EXPECT_EQ(runtime().activeSceneName(), "ParentalScreen");
    EXPECT_EQ(audio().count("tap"), 1);
}

TEST_F(MainMenuTest, AHoldLeftOverFromAnotherSceneDoesNotOpenTheGate) {
    // A finger goes down where the gate will be while another scene is shown, and stays.
    open("Start");
    // The menu is opened here just to find out where the gate lies, as its centre can be read only
    // while the scene is there.
    open("MainMenu");
    const auto centre = engine().centreOf(find("Canvas/TopBar/Parental"));
    ASSERT_TRUE(centre);
    open("Start");
    engine().pointerDown(*centre);
    engine().frame();
    open("MainMenu");
    // Three seconds would be enough for a hold of 2.5, but the ring stays empty: a hold counts
    // only when its press began on the gate itself.
    engine().advance(3.0f);
    EXPECT_FLOAT_EQ(menu()->parentalGate->fill->fillAmount(), 0);
    engine().pointerUp(*centre);
    engine().frame();
    EXPECT_EQ(runtime().activeSceneName(), "MainMenu");
}

TEST_F(MainMenuTest, GameButtonsLoadBuiltGamesAndLeaveTheMenuForOthers) {
    // A scene of one plain object under game 4's name gives the tap further down something to load
    // without the game itself.
    runtime().registerScene("Game4_Sudoku", [] { engine::GameObject::create("Sudoku"); });
    open("MainMenu");
    // None of these numbers has a game in this build of twelve. The button still answers with its
    // tap sound, and the menu stays.
    for (int number : {0, 13, -1}) {
        audio().clear();
        menu()->loadGame(number);
        engine().frame();
        EXPECT_EQ(runtime().activeSceneName(), "MainMenu");
        EXPECT_EQ(audio().count("tap"), 1) << number;
    }
    ASSERT_TRUE(engine().tap("Canvas/Games/Game4"));
    EXPECT_EQ(runtime().activeSceneName(), "Game4_Sudoku");

    const char* scenes[] = {"Game1_Guess",  "Game2_WordSearch", "Game3_Concentration", "Game4_Sudoku",
                            "Game5_Memory", "Game6_Find",       "Game7_Shapes",        "Game8_Puzzle",
                            "Game9_Maze",   "Game10_Memory2",   "Game11_Mines",        "Game12_Cup"};
    // Games are numbered from 1 and the array from 0, so game 12 is compared with entry 11.
    for (int n = 1; n <= 12; ++n) EXPECT_EQ(MainMenu::gameSceneName(n), scenes[n - 1]);
}

// Escape and the back key close an open dialog with the tap sound, and leave the menu, the
// choice and the app as they are.
TEST_F(MainMenuTest, EscapeClosesTheDifficultyScreenAndTheRatePrompt) {
    open("MainMenu");
    for (engine::Key key : {engine::Key::Escape, engine::Key::Back}) {
        ASSERT_TRUE(engine().tap("Canvas/TopBar/Difficulty"));
        ASSERT_TRUE(shown("DifficultyScreen"));
        // Cleared after the tap that opened the screen, so the sound counted is the one made by
        // closing it with the key.
        audio().clear();
        pressKey(key);
        engine().frame();
        EXPECT_FALSE(shown("DifficultyScreen"));
        EXPECT_EQ(audio().count("tap"), 1);
        // The menu shows 1 after a first start but plays at 2. Closing without a choice must leave
        // that 2 and not put the shown age in its place.
        EXPECT_EQ(Selection::difficulty, 2);

        menu()->openRateDialog();
        ASSERT_TRUE(shown("RateDialog"));
        pressKey(key);
        engine().frame();
        EXPECT_FALSE(shown("RateDialog"));
        EXPECT_EQ(runtime().activeSceneName(), "MainMenu");
        // The key is used up by the dialog; were it passed on, it could leave the menu or close
        // the app.
        EXPECT_FALSE(runtime().quitRequested());
    }
}

TEST_F(MainMenuTest, EscapeInTheMenuDoesNothing) {
    open("MainMenu");
    pressKey(engine::Key::Escape);
    pressKey(engine::Key::Back);
    engine().frame();
    EXPECT_EQ(runtime().activeSceneName(), "MainMenu");
    EXPECT_FALSE(runtime().quitRequested());
}

TEST_F(MainMenuTest, ARunWithLanguageAndDifficultyShowsThemWithoutStoringThem) {
    settings().setInt("LANGUAGE", 2);
    settings().setInt("DIFICULTAD", 1);
    // With the first start marked as done, its special difficulty of 2 stays out of the way, and
    // what shows comes from the run's values or the stored ones.
    settings().setInt("FIRST_TIME", 0);
    // Has to come before the menu opens, because the start sequence decides then between these
    // values and the stored 2 and 1.
    Selection::setForRun(3, 3);
    open("MainMenu");
    EXPECT_EQ(Selection::language, 3);
    EXPECT_EQ(Selection::difficulty, 3);
    EXPECT_EQ(text("Canvas/TopBar/Difficulty/Text"), "Dificuldade");
    EXPECT_EQ(shownDifficulty(), 3);
    EXPECT_EQ(settings().getInt("LANGUAGE", -1), 2);
    EXPECT_EQ(settings().getInt("DIFICULTAD", -1), 1);

    // A choice of the user's is stored as usual, and holds from then on.
    ASSERT_TRUE(engine().tap("Canvas/TopBar/Flags/FlagChina"));
    EXPECT_EQ(settings().getInt("LANGUAGE", -1), 1);
    // The reload tells the two settings apart: the language now comes from storage as 1, while the
    // difficulty remains the run's 3 although 1 is stored.
    runtime().loadScene("MainMenu");
    settle();
    engine().frame();
    EXPECT_EQ(Selection::language, 1);
    EXPECT_EQ(Selection::difficulty, 3) << "the run's difficulty still holds: no age was picked";
}

TEST_F(MainMenuTest, StartScreenPlaysIntoTheMenuAndQuits) {
    // The order of the list matters here: the start screen is its first entry and the menu the one
    // after it.
    EXPECT_EQ(runtime().sceneList().at(0), zintaro::kStartScene);
    EXPECT_EQ(runtime().sceneList().at(1), "MainMenu");
    open(zintaro::kStartScene);
    pressKey(engine::Key::Escape);
    EXPECT_EQ(runtime().activeSceneName(), zintaro::kStartScene);
    ASSERT_TRUE(engine().tap("Canvas/PlayButton"));
    EXPECT_EQ(runtime().activeSceneName(), "MainMenu");

    // The close button wants holding: a quick tap answers with a tick and the ring's hint and
    // closes nothing; a hold past its time closes the app on release.
    open(zintaro::kStartScene);
    audio().clear();
    ASSERT_TRUE(engine().tap("Canvas/QuitButton"));
    // Checked before the hint is followed, which has to happen straight after the tap: time
    // passing in between would be missing from the second that expectHoldHint watches.
    EXPECT_FALSE(runtime().quitRequested());
    expectHoldHint("Canvas/QuitButton");
    // Both holds are measured from the constant, 0.2 seconds under it and 0.1 over it, so the test
    // still fits when the hold time is changed.
    holdGate(zintaro::kQuitHoldSeconds - 0.2f, "Canvas/QuitButton");
    EXPECT_FALSE(runtime().quitRequested());
    holdGate(zintaro::kQuitHoldSeconds + 0.1f, "Canvas/QuitButton");
    EXPECT_TRUE(runtime().quitRequested());
}

// A quick tap on the parents' key opens nothing and is answered: a soft tick, the ring filling
// a little and emptying again and the key's disc wobbling, back at rest afterwards.
TEST_F(MainMenuTest, AQuickTapOnTheParentsKeyShowsItWantsHolding) {
    open("MainMenu");
    // The tick is counted from here on, and expectHoldHint wants exactly one.
    audio().clear();
    ASSERT_TRUE(engine().tap("Canvas/TopBar/Parental"));
    EXPECT_EQ(runtime().activeSceneName(), "MainMenu");
    expectHoldHint("Canvas/TopBar/Parental");
}

namespace {

// A build with a thirteenth game: registered before the scenes are, as a game folder's
// registration would be. The build's own list comes back afterwards.
class ThirteenGamesTest : public ShellTest {
protected:
    // Gives a complete entry that the registry accepts. The tests then spoil or change one part of
    // a copy, such as its number, builder or titles.
    static zintaro::GameInfo extraGame(int number, const std::string& scene) {
        return {number, scene, {"十三", "Trece", "Treze"}, "shining_star", zintaro::ui::colors::teal,
                [] { engine::GameObject::create("ExtraGame"); }};
    }
    void SetUp() override {
        zintaro::GameRegistry::add(extraGame(13, "Game13_Extra"));
        ShellTest::SetUp();
    }
    void TearDown() override {
        // The scene goes first, while its games are still registered. The registry is shared by
        // the whole process, so without the clearing and refilling later tests would see the extra
        // games.
        ShellTest::TearDown();
        zintaro::GameRegistry::clear();
        zintaro::addAllGames();
    }
};

} // namespace

TEST_F(ThirteenGamesTest, TheMenuShowsTheThirteenthGameWholeAndPressableAtEveryWindowShape) {
    ASSERT_EQ(zintaro::GameRegistry::all().size(), 13u);
    // The shapes run from a narrow upright phone over a square to a very wide window, because the
    // grid has to find room for an odd thirteenth tile in each.
    for (const engine::Vec2 pixels : {engine::Vec2{540, 1260}, {450, 800}, {800, 1280}, {1000, 1000}, {1024, 768},
                                      {1280, 720}, {2560, 1080}}) {
        const std::string at = std::to_string(int(pixels.x)) + "x" + std::to_string(int(pixels.y));
        // The size is set before the menu opens, so the scene is laid out for this window from its
        // first frame.
        ASSERT_TRUE(engine().setWindowSize(pixels));
        open("MainMenu");
        engine().frame();
        const auto faults = testsupport::layoutFaults(engine());
        EXPECT_TRUE(faults.empty()) << at << ":" << testsupport::joinFaults(faults);
        for (int n = 1; n <= 13; ++n) {
            const engine::GameObject* tile = find("Canvas/Games/Game" + std::to_string(n));
            ASSERT_TRUE(tile) << at << " game " << n;
            const engine::Rect r = testsupport::canvasRect(*tile->getComponent<engine::RectTransform>());
            // The shorter side decides, so a tile that is wide enough but too low fails as well.
            EXPECT_GE(std::min(r.w, r.h), zintaro::kMinMenuTile) << at << " game " << n;
            std::string why;
            // A tile can be large enough and still lie under something else or outside the window;
            // the call reports the reason through why.
            EXPECT_TRUE(engine().pressableCentre(tile, &why)) << at << " game " << n << ": " << why;
        }
        EXPECT_EQ(text("Canvas/Games/Game13/Name"), "十三");
    }
    // Pressed in the last window of the list, 2560x1080, which is still set after the loop.
    ASSERT_TRUE(engine().tap("Canvas/Games/Game13"));
    EXPECT_EQ(runtime().activeSceneName(), "Game13_Extra");
    EXPECT_TRUE(find("ExtraGame"));
}

TEST_F(ThirteenGamesTest, NumbersAreUniqueAndPositiveAndAGameWithoutItsSceneStaysInTheMenu) {
    struct Case {
        int number;
        const char* scene;
        bool hasBuilder;
        const char* logged; // empty: taken
    };
    // The first four are refused with a log line and the last is taken. For position 4 the game
    // that was there first keeps its place.
    for (const Case c : {Case{0, "Game0_Zero", true, "GameRegistry: game 'Game0_Zero' has no menu position (0)"},
                         Case{-2, "GameMinus", true, "GameRegistry: game 'GameMinus' has no menu position (-2)"},
                         Case{4, "Game4_Other", true,
                              "GameRegistry: menu position 4 is taken by 'Game4_Sudoku'; game 'Game4_Other' is left out"},
                         Case{15, "Game15_NoScene", false, "GameRegistry: game 'Game15_NoScene' has no scene builder"},
                         Case{14, "Game14_Late", true, ""}}) {
        engine::LogCapture log;
        zintaro::GameInfo info = extraGame(c.number, c.scene);
        if (!c.hasBuilder) info.buildScene = nullptr;
        zintaro::GameRegistry::add(info);
        // Looks at the first character: an empty text ends at once and marks the case that is
        // accepted without a log line.
        if (*c.logged) {
            EXPECT_TRUE(log.contains(c.logged)) << c.scene;
            // A refused game leaves no trace, so its number has no scene name, except 4, which
            // still gives the game that holds the place.
            EXPECT_EQ(MainMenu::gameSceneName(c.number), c.number == 4 ? "Game4_Sudoku" : "") << c.scene;
        } else {
            EXPECT_EQ(MainMenu::gameSceneName(c.number), c.scene);
        }
    }
    // The same game again replaces its entry, quietly.
    engine::LogCapture quiet;
    // Number and scene name are both those of the entry already there. With another scene name the
    // number would count as taken, as it did for 4.
    zintaro::GameInfo renamed = extraGame(13, "Game13_Extra");
    renamed.title = {"十三", "Trece", "Otro"};
    zintaro::GameRegistry::add(renamed);
    // The titles stand in the order of the languages, so language 3 reads the third one, the one
    // that was changed.
    EXPECT_EQ(MainMenu::gameTitle(13, 3), "Otro");
    // Twelve games, the thirteenth and the late fourteenth: the renamed game took the place of its
    // old entry, and the four refused ones are not counted.
    EXPECT_EQ(zintaro::GameRegistry::all().size(), 14u);
    EXPECT_TRUE(quiet.lines().empty());

    // Game 14 came after the scenes were registered: its tile is there, in number order, and a
    // press on it stays in the menu.
    open("MainMenu");
    const engine::GameObject* games = find("Canvas/Games");
    ASSERT_TRUE(games);
    ASSERT_EQ(games->children().size(), 14u);
    EXPECT_EQ(games->children().back()->name(), "Game14");
    engine::LogCapture log;
    // The scenes were registered in SetUp, before game 14 was added, so the press finds its entry
    // but no scene to load, and the menu writes that to the log.
    ASSERT_TRUE(engine().tap("Canvas/Games/Game14"));
    engine().frame();
    EXPECT_EQ(runtime().activeSceneName(), "MainMenu");
    EXPECT_TRUE(log.contains("MainMenu: the game 'Game14_Late' is not in this build yet"));
}
