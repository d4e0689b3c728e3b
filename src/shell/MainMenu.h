#pragma once
// The main menu: the hub of the app. Picks the text language (three flags), the difficulty (the
// difficulty screen with three age buttons) and one of the registered games; asks for a store
// rating every fifteenth start; guards the parents' area with a press-and-hold gate. It is the
// only writer of Selection::language and Selection::difficulty and of their stored settings.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/HoldGate.h"

namespace zintaro {

class MainMenu : public engine::Behaviour<MainMenu> {
public:
    // Scene-supplied.
    engine::Ref<engine::RawImage> chineseFlag; // flags of languages 1, 2, 3
    engine::Ref<engine::RawImage> spanishFlag;
    engine::Ref<engine::RawImage> portugueseFlag;
    uint8_t unchosenFlagAlpha = 80; // alpha of the two flags not chosen
    engine::Sound tapSound;
    std::array<engine::Sound, 3> languageSounds{}; // one per language, at language − 1
    engine::Ref<engine::GameObject> rateDialog;
    engine::Ref<engine::Text> rateDialogText;
    engine::Ref<engine::Text> rateYesLabel;
    engine::Ref<engine::Text> rateNoLabel;
    // The parents' gate: a hold of more than its hold time (2.5 s) opens the parents' area on release.
    engine::Ref<HoldGate> parentalGate;
    engine::Ref<engine::GameObject> difficultyScreen;
    engine::Ref<engine::GameObject> easyButton; // age buttons 1, 2, 3: children "disabled" and "Text"
    engine::Ref<engine::GameObject> normalButton;
    engine::Ref<engine::GameObject> hardButton;
    engine::Ref<engine::Text> difficultyHeader;
    engine::Ref<engine::Text> difficultyFooter;
    // Shows the difficulty: children "ImagenFacil", "ImagenNormal", "ImagenDificil", "Background", "Text".
    engine::Ref<engine::GameObject> difficultyButton;
    // Labels that follow the chosen language: the game names (in menu order, as
    // GameRegistry::all() lists the games) and the gate's label.
    std::vector<engine::Ref<engine::Text>> gameNames;
    engine::Ref<engine::Text> parentalLabel;

    static constexpr int kRatePromptEvery = 15;

    // The scene of the game with that number; empty when no game has it.
    static std::string gameSceneName(int gameNumber);
    // The language index of a first start (nothing stored) on a device in that language
    // (SystemLanguage's English name): Spanish and Portuguese are theirs, all else Chinese.
    static int firstStartLanguage(const std::string& deviceLanguage);
    // The game's name as the menu shows it, in a language (1, 2, anything else: Portuguese);
    // empty when no game has that number.
    static std::string gameTitle(int gameNumber, int language);

    void loadGame(int gameNumber);
    void selectLanguageWithSound(int lan);
    void selectLanguage(int lan);
    void selectDifficulty(int dif);
    void openDifficultyScreen();
    void closeDifficultyScreen();
    // The parents' gate opened: the tap sound and the parents' area.
    void openParentalArea();
    void openRateDialog();
    void closeRateDialog();
    // "Yes" on the rate prompt: closes it and asks a grown-up (the parents' hold gate) before
    // the store opens.
    void openRateLinkAndClose();

    void start() override;
    void update(float dt) override;

private:
    // The rate prompt's language: the device's when the app speaks it, else the app's; the
    // grown-ups' gate behind its "yes" speaks the same.
    int ratePromptLanguage_ = 1;

    void applyLanguage(int lan, bool store);
    void applyDifficulty(int dif, bool store);
    void play(const engine::Sound& sound);
    engine::Ref<engine::AudioSource> audio_;
};

} // namespace zintaro
