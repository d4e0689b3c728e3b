#pragma once
// The app's shared values and outward links.
//
// Process-wide: the language index IDIOMA (1 Chinese, 2 Spanish, 3 Portuguese) and the
// difficulty index DIFICULTAD (1, 2, 3: ages +3, +6, +10), written only by the main menu (and,
// for one run, by the command line); the keys of the stored settings; the shared shuffle.
// Links: this app's store page, the maker's page, sharing the app. The advertisement hooks
// here only write log lines (the advertisements themselves go through AdEmpty).
//
// As a component (in the parents' area) it localises the labels of its three link buttons.
#include <array>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Text.h"

namespace zintaro {

// Keys of the stored settings: every key the app keeps.
namespace keys {
inline constexpr const char* LANGUAGE = "LANGUAGE";         // int, 1 when absent
inline constexpr const char* DIFICULTAD = "DIFICULTAD";     // int, 1 when absent
inline constexpr const char* RATE_COUNT = "RATE_COUNT";     // int, 0 when absent: menu starts so far
inline constexpr const char* FIRST_TIME = "FIRST_TIME";     // int, 1 when absent
inline constexpr const char* GAME8_PUZZLES = "GAME8_PUZZLES"; // int, 0 when absent: next puzzle picture
inline constexpr const char* SoundVolume = "SoundVolume";   // float, 1.0 when absent: the Find game's volume
} // namespace keys

class GameHelper : public engine::Behaviour<GameHelper> {
public:
    static int IDIOMA;     // 1 until the menu has started once
    static int DIFICULTAD; // 2 until the menu has started once

    // A run started with --language or --difficulty: the values are set at once and the menu
    // shows them without storing them, until the user picks a flag or an age.
    static void setForRun(std::optional<int> language, std::optional<int> difficulty);
    static std::optional<int> runLanguage, runDifficulty;

    // Links (settings of the build).
    static const std::string URL_ANDROID_MARKET_GAME;   // the store app on this app's page
    static const std::string URL_ANDROID_MARKET_QUARVO; // the store app's search for the maker
    static const std::string URL_ANDROID_PLAYSTORE_GAME; // this app's web page in the store: the shared text
    static const std::string URL_IOS_MARKET_QUARVO;
    static const std::string URL_IOS_MARKET_GAME;
    static const std::string SHARE_title;   // "Zintaro"
    static const std::string SHARE_subject; // "Quarvo games"

    // Labels of the rate, more-games and share buttons (scene-supplied).
    engine::Text* txtRate = nullptr;
    engine::Text* txtMoreGames = nullptr;
    engine::Text* txtShare = nullptr;

    void start() override;
    void remapReferences(const engine::CloneMap& map) override;

    static void openLinkRate();
    void openRate() { openLinkRate(); }
    void openLinkQuarvo();
    // Opens a web or store link; any other kind of link is refused and logged.
    void openLink(const std::string& socialLink);
    // Shares the app through the host's share sheet; on the desktop the link goes on the
    // clipboard and a short notice says so.
    void shareGame();

    static void RequestInterstitial();
    static void ShowIntestitial();
    static void RequestRewardBasedVideo();
    static void ShowRewardBasedVideo();

    // Shuffles in place: for i = 0 … n−1, swaps element i with one drawn uniformly from [i, n).
    template <class T>
    static void RandomizeArray(std::span<T> array) {
        const int n = static_cast<int>(array.size());
        for (int i = 0; i < n; ++i) {
            const int j = engine::Random::range(i, n);
            std::swap(array[i], array[j]);
        }
    }
    template <class T>
    static void RandomizeArray(std::vector<T>& array) {
        RandomizeArray(std::span<T>(array));
    }
    template <class T, std::size_t N>
    static void RandomizeArray(std::array<T, N>& array) {
        RandomizeArray(std::span<T>(array));
    }
    template <class T, std::size_t N>
    static void RandomizeArray(T (&array)[N]) {
        RandomizeArray(std::span<T>(array, N));
    }

    // The same walk over positions 0 … n−2 with draws from the given generator.
    template <class T, class Generator>
    static std::vector<T>& Shuffle(std::vector<T>& array, Generator& generator) {
        const std::size_t n = array.size();
        for (std::size_t i = 0; i + 1 < n; ++i) {
            std::uniform_int_distribution<std::size_t> draw(i, n - 1);
            std::swap(array[i], array[draw(generator)]);
        }
        return array;
    }

    // The text for the current language, the way most screens pick it: language 1 and 2 get
    // their own, every other value the third.
    static std::string pick(const std::string& chinese, const std::string& spanish, const std::string& portuguese) {
        return IDIOMA == 1 ? chinese : IDIOMA == 2 ? spanish : portuguese;
    }
};

} // namespace zintaro
