#pragma once
// The main menu: the hub of the app. Picks the text language (three flags), the difficulty (the
// difficulty screen with three age buttons) and one of the twelve games; asks for a store
// rating every fifteenth start; guards the parents' area with a press-and-hold gate. It is the
// only writer of Selection::language and Selection::difficulty and of their stored settings.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace zintaro {

class MainMenu : public engine::Behaviour<MainMenu> {
public:
    // Scene-supplied.
    engine::RawImage* btnUsa = nullptr; // flags of languages 1, 2, 3
    engine::RawImage* btnEs = nullptr;
    engine::RawImage* btnPt = nullptr;
    uint8_t opacityIdioma = 80; // alpha of the two flags not chosen
    engine::Sound soundTouch;
    std::array<engine::Sound, 3> arraySoundIdiomes{}; // one per language, at language − 1
    engine::GameObject* rateDialog = nullptr;
    engine::Text* txtRateDialog = nullptr;
    engine::Text* txtRateYes = nullptr;
    engine::Text* txtRateNo = nullptr;
    engine::Image* parentalImage = nullptr; // fills while the gate is held
    float parentalTimeToOpen = 2.5f;
    float timeParentalTouch = 0;
    static bool parentalTouch;
    engine::GameObject* diffultyScreen = nullptr;
    engine::GameObject* btnFacil = nullptr; // age buttons 1, 2, 3: children "disabled" and "Text"
    engine::GameObject* btnNormal = nullptr;
    engine::GameObject* btnDificil = nullptr;
    engine::Text* txtDiffHeader = nullptr;
    engine::Text* txtDiffFooter = nullptr;
    // Shows the difficulty: children "ImagenFacil", "ImagenNormal", "ImagenDificil", "Background", "Text".
    engine::GameObject* btnDificultad = nullptr;
    // Labels that follow the chosen language: the twelve game names (game n at n − 1) and the
    // gate's label.
    std::vector<engine::Text*> gameNames;
    engine::Text* txtParental = nullptr;

    static constexpr int kRatePromptEvery = 15;

    // The scene of game number 1..12; empty for any other number.
    static std::string gameSceneName(int numberGame);
    // The game's name as the menu shows it, in a language (1, 2, anything else: Portuguese).
    static std::string gameTitle(int numberGame, int language);

    void loadGame(int numberGame);
    void selectLanguageWithSound(int lan);
    void selectLanguage(int lan);
    void selectDifficulty(int dif);
    void openDifficultyScreen();
    void closeDifficultyScreen();
    void OnPointerDownParental();
    void OnPointerUpParental();
    void openRateDialog();
    void closeRateDialog();
    void openLinkRateAndClose();
    void sendAnalyticsMsg(const std::string& screenName);

    void start() override;
    void update(float dt) override;
    void remapReferences(const engine::CloneMap& map) override;

private:
    void applyLanguage(int lan, bool store);
    void applyDifficulty(int dif, bool store);
    void play(const engine::Sound& sound);
    engine::AudioSource* audio_ = nullptr;
};

} // namespace zintaro
