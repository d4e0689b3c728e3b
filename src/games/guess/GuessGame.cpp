/*
 * Runs the rounds of the guessing game as a chain of timed routines. init deals the pictures,
 * covers the big one and starts reveal, which hides one tile after another. A round ends when
 * update sees the meter run out or when transferDone reports a transfer that did not win; both
 * schedule stopRevealAfter and then the next init, in that order. gameStopped closes the options
 * between rounds, and uncoverAll makes reveal drop the tiles that are left.
 */
#include "games/guess/GuessGame.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Shuffle.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "games/common/CardSceneParts.h"
#include "games/common/HintHand.h"
#include "games/common/NotNow.h"
#include "games/common/PictureGameParts.h"
#include "games/guess/GuessLayout.h"
#include "shell/Selection.h"

namespace zintaro::guess {

using namespace engine;

namespace {
// The layout measures from the top-left corner with y down, while the anchored position has y up
// and refers to the square's centre, hence the half sides and the minus. A square of side 160 at
// (0, 416) goes to (80, -496).
void placeSquare(GameObject* o, const GuessSquare& square) {
    if (auto* rt = o ? o->getComponent<RectTransform>() : nullptr) {
        rt->setAnchor({0, 1});
        rt->setPivot({0.5f, 0.5f});
        rt->setSize({square.side, square.side});
        rt->setAnchoredPosition({square.x + square.side / 2, -(square.y + square.side / 2)});
    }
}
} // namespace

// Every difficulty other than 1 and 2 gets the slowest pace.
GuessGame::Pace GuessGame::paceFor(int difficulty) {
    switch (difficulty) {
    case 1: return {0.3f, 0.1f, 0.05f};
    case 2: return {1.0f, 0.5f, 0.2f};
    default: return {2.0f, 1.0f, 1.0f};
    }
}

GuessGame::GuessGame() {
    meterRules.perStep = 0.04f;
    meterRules.finalAmount = 0;
    meterRules.nextRoundWait = 0; // transferDone starts the next round
    meterRules.winWait = 3.0f;
}

void GuessGame::start() {
    audioSource = getComponent<AudioSource>();
    pace = paceFor(Selection::difficulty);
    if (pictures.size() < options.size())
        Log::warning(Log::cat("Game1_Guess: ", pictures.size(), " pictures for ", options.size(),
                              " options; the options without one stay empty"));
    for (size_t i = 0; i < options.size(); ++i)
        if (auto* button = options[i]->getComponent<Button>()) {
            // Each listener captures its own copy of the index, so it still names its card after
            // the loop has moved on.
            const int n = static_cast<int>(i);
            button->addListener([this, n] { onOptionTapped(n); });
        }
    layOut();
    startRoutine(init(0));
    common::showFirstMove([this]() -> std::optional<common::HintMove> {
        // Reads answer at the moment of the call, so the hint points at the current round's card,
        // and gives no move while the options are closed.
        if (gameStopped || answer >= static_cast<int>(options.size())) return std::nullopt;
        return common::tapOn({options[static_cast<size_t>(answer)]});
    });
}

void GuessGame::layOut() {
    const Vec2 size = common::boardSize(board);
    // update calls this every frame, so an unchanged board returns here and the squares are placed
    // again only after a real change of size.
    if (std::abs(size.x - laidOut_.x) < 0.01f && std::abs(size.y - laidOut_.y) < 0.01f) return;
    laidOut_ = size;
    const GuessLayout layout = GuessLayout::make(size.x, size.y, static_cast<int>(options.size()));
    placeSquare(picturePanel, layout.picture);
    for (size_t i = 0; i < options.size(); ++i) placeSquare(options[i], layout.options[i]);
}

void GuessGame::play(const Sound& sound, float volume) {
    if (audioSource) audioSource->playOneShot(sound, volume);
}

std::string GuessGame::pictureOf(int option) const {
    if (option < 0 || option >= static_cast<int>(options.size())) return {};
    const GameObject* o = options[static_cast<size_t>(option)]->find("Imatge");
    const auto* image = o ? o->getComponent<Image>() : nullptr;
    return image && image->picture ? image->picture->name : std::string{};
}

std::string GuessGame::hiddenName() const {
    return hiddenPicture && hiddenPicture->picture ? hiddenPicture->picture->name : std::string{};
}

int GuessGame::tilesShown() const {
    int n = 0;
    for (const GameObject* tile : coverTiles) n += tile->activeSelf();
    return n;
}

void GuessGame::update(float dt) {
    layOut();
    if (tickRoundMeter(dt)) {
        // Out of time: the picture is uncovered, and a new round follows.
        play(incompleteSound);
        // The reveal must be released before init begins the next round: 4 s against 5 s. The
        // other way round, uncoverAll would be set during the new round and bare its picture at
        // once.
        startRoutine(stopRevealAfter(4.0f));
        startRoutine(init(5.0f));
    }
}

void GuessGame::onOptionTapped(int option) {
    if (option < 0 || option >= static_cast<int>(options.size())) return;
    // Between an answer and the next round the options only say "not now".
    if (gameStopped) {
        if (options[static_cast<size_t>(option)]) common::answerNotNow(*options[static_cast<size_t>(option)]);
        return;
    }
    const std::string name = pictureOf(option);
    common::HintHand::usefulTap();
    // The answer is judged by picture name, not by index, so a picture dealt twice is right on
    // either card. An empty name is never right, even when the hidden one is empty too.
    common::answer(*this, audioSource, options[static_cast<size_t>(option)], !name.empty() && name == hiddenName(),
                     {10, 0.05f, successSound, failSound, 1});
}

// Lets routines be started by name; init and the release of the tiles take their delay in seconds
// from the argument.
Routine GuessGame::routineNamed(std::string_view name, const MessageArg& arg) {
    if (name == "destaparPanel") return reveal();
    if (name == "init") return init(argFloat(arg));
    if (name == "pararAnimacion") return stopRevealAfter(argFloat(arg));
    return MeteredGame::routineNamed(name, arg);
}

Routine GuessGame::init(float timeToWait) {
    co_await wait(timeToWait);
    // A reveal still running from the last round would go on hiding tiles that are shown again
    // below.
    stopRoutine("destaparPanel");
    resetRoundMeter();
    for (GameObject* tile : coverTiles) tile->setActive(true);
    shuffle(coverTiles); // the order in which they will vanish
    shuffle(pictures);
    for (size_t i = 0; i < options.size(); ++i) {
        GameObject* card = options[i];
        common::playCardState(card, "Mostrar");
        GameObject* o = card->find("Imatge");
        if (auto* image = o ? o->getComponent<Image>() : nullptr)
            image->picture = i < pictures.size() ? Pictures::get(pictures[i]) : nullptr;
    }
    // Limits the draw to options that received a picture: with 4 options and 3 pictures, count is
    // 3 and the empty fourth card is not the answer.
    const int count = static_cast<int>(std::min(options.size(), pictures.size()));
    answer = Random::range(0, count);
    if (hiddenPicture) hiddenPicture->picture = answer < count ? Pictures::get(pictures[static_cast<size_t>(answer)]) : nullptr;
    gameStopped = false;
    uncoverAll = false;
    // Started under the same name that stopRoutine uses above, and only after both flags are
    // reset, since reveal reads them for every tile.
    startRoutine("destaparPanel");
}

Routine GuessGame::reveal() {
    for (size_t i = 0; i < coverTiles.size(); ++i) {
        // The scene's 16 tiles use 11 early pauses and 5 middle ones. Difficulty 1 thus takes 11 ×
        // 0.3 + 5 × 0.1 = 3.8 s, the slowest pace 22 + 5 = 27 s.
        float pause = i <= 10 ? pace.early : i <= 20 ? pace.middle : pace.late;
        if (gameStopped) pause = 0;
        // The flag is read once per tile, so a pause already under way still runs out; after that
        // the rest vanish in one go without ticking.
        if (!uncoverAll) {
            play(tickSound, kTickVolume);
            co_await wait(pause);
        }
        coverTiles[i]->setActive(false);
    }
}

Routine GuessGame::stopRevealAfter(float seconds) {
    co_await wait(seconds);
    uncoverAll = true;
}

void GuessGame::transferDone(bool won) {
    if (won) return;
    // Same order as after a timeout, with a shorter delay: tiles released at 2.5 s, next round at
    // 3.5 s.
    startRoutine(stopRevealAfter(2.5f));
    startRoutine(init(3.5f));
}

} // namespace zintaro::guess
