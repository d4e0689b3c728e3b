/*
 * Runs the rounds of the hidden-object game. createLevel draws a picture set and fills the area
 * with decoys, hidden copies and icons, update counts the time down, and each find comes back from
 * a copy as a message that leads to updateFoundObjects. The last find calls win and an empty clock
 * calls gameOver; both schedule the next round, unless the win settles the whole game. isPaused
 * halts the clock, stopGame also shuts out finds after a timeout or the final win, and clearing_
 * covers the time between throwing the pictures off and laying out new ones. The round's pictures
 * are the children of edgeTop, and their places are worked out in the view's units.
 */
#include "games/find/FindGame.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/gfx/Picture.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "games/common/HintHand.h"
#include "games/find/FindContent.h"
#include "games/find/FindEffects.h"
#include "shell/Selection.h"

namespace zintaro::find {

using namespace engine;

namespace {

std::string timerText(float seconds) {
    // Whole seconds, at least two digits.
    char digits[24];
    // Rounds to the nearest second: 14.5 shows 15, 4.6 shows 05, and 0.4 already shows 00 while
    // the round still runs. Negative time shows 00.
    std::snprintf(digits, sizeof digits, "%02ld", std::lround(std::max(0.0f, seconds)));
    return digits;
}

std::string findTitle(int language) {
    switch (language) {
    case 1: return "找一找";
    case 2: return "ENCUENTRA";
    case 3: return "ENCONTRE";
    // An empty title makes start() leave the text that the scene brought.
    default: return {};
    }
}

// The copy's size in its template's units (its rectangle), 1 when it has none.
float templateSize(const GameObject& o) {
    const auto* rt = o.getComponent<RectTransform>();
    return rt ? std::max(rt->size().x, rt->size().y) : 1.0f;
}

} // namespace

// objectGap and the difficulty must be set before createLevel, which spaces and scales the
// pictures with them. The level is laid out even while the intro panel is still open.
void FindGame::start() {
    audioSource = getComponent<AudioSource>();
    difficulty_ = Selection::difficulty;
    const DifficultyRules rules = rulesFor(difficulty_);
    objectGap = rules.objectGap;
    timeLeft = rules.firstRoundSeconds;
    if (topBar) {
        const std::string title = findTitle(Selection::language);
        if (!title.empty()) setTextWithShadow(topBar->find("Base/FindObjectText"), title);
        if (!showIconsOnTop)
            if (GameObject* glass = topBar->find("Base/GlassIcon")) glass->setActive(false);
    }
    measureArea();
    updateTimer();
    createLevel();
    common::showFirstMove([this] { return firstMove(); });
}

std::optional<common::HintMove> FindGame::firstMove() const {
    // The intro is asked about before isPaused, because the clock can be paused under the open
    // panel and its Play button is then the right move.
    if (introLayer && introLayer->activeInHierarchy()) return common::tapOn({introLayer->find("Play")});
    if (isPaused || stopGame || clearing_) return std::nullopt;
    for (GameObject* copy : hiddenCopies)
        if (copy) return common::tapOn({copy});
    return std::nullopt;
}

// Without a view, view units and world units are the same, here and in worldToView.
Vec2 FindGame::viewToWorld(Vec2 p) const { return view ? view->transform().worldMatrix().apply(p) : p; }

Vec2 FindGame::worldToView(Vec2 p) const {
    return view ? view->transform().worldMatrix().inverse().apply(p) : p;
}

Vec2 FindGame::inView(const GameObject* o) const {
    if (!o) return {};
    const Vec3 p = o->transform().position();
    return worldToView({p.x, p.y});
}

// Reads the play area from the four edge objects, in view units, with the origin at the lower left
// corner: a left edge at x -4, a right one at 4 and a bottom one at y -3 give width 8 and origin
// (-4, -3). With an edge missing it returns false and keeps the last measures.
bool FindGame::measureArea() {
    if (!edgeTop || !edgeBottom || !edgeLeft || !edgeRight) return false;
    const Vec2 left = inView(edgeLeft), right = inView(edgeRight);
    const Vec2 top = inView(edgeTop), bottom = inView(edgeBottom);
    areaWidth = (right - left).length();
    areaHeight = (top - bottom).length();
    areaOrigin_ = {left.x, bottom.y};
    return true;
}

const std::string& FindGame::hiddenName() const {
    // The function returns a reference, so the empty answer needs a string that outlives the call.
    static const std::string none;
    if (hiddenObjectIndex < 0 || hiddenObjectIndex >= static_cast<int>(objectList.size()) || !objectList[hiddenObjectIndex])
        return none;
    return objectList[hiddenObjectIndex]->name();
}

void FindGame::play(const Sound& sound) {
    if (audioSource && !sound.empty()) audioSource->playOneShot(sound);
}

// Makes a picture as a child of edgeTop. The place comes in view units and goes through the world
// into edgeTop's own units, so the edge may have a scale or offset of its own.
GameObject* FindGame::placeCopy(const GameObject& original, Vec2 at, float z) {
    GameObject* copy = GameObject::instantiate(original, edgeTop.get());
    copy->transform().setLocalScale(copy->transform().localScale() * objectGap);
    copy->transform().setLocalRotation(static_cast<float>(Random::range(0, 360)));
    const Vec2 local = edgeTop->transform().worldMatrix().inverse().apply(viewToWorld(at));
    copy->transform().setLocalPosition({local.x, local.y, z});
    // Sent after the scaling above, because the routine restores the scale it finds. The random
    // delay keeps the pictures from popping in all at once.
    copy->sendMessage("DelayAnimation", Random::range(0.0f, 0.1f));
    return copy;
}

void FindGame::createLevel() {
    if (!edgeTop || !edgeBottom || !edgeLeft || !edgeRight) {
        Log::warning("You must assign the Top/Bottom/Left/Right edges in the inspector");
        return;
    }
    hintTimeCount = 0;
    foundObjects = 0;
    findsInFlight_ = 0;
    hiddenCopies.clear();
    clearing_ = false;
    // This round's set of pictures.
    if (!objectSets.empty()) objectList = objectSets[static_cast<size_t>(Random::range(0, static_cast<int>(objectSets.size())))];
    // A decoy that would match the hidden picture is swapped for a neighbour in the list, which
    // takes a second picture to swap to.
    if (objectList.size() < 2) {
        Log::error("Game6_Find: a round needs a set of at least two pictures");
        return;
    }
    // A template's picture, named as the template, is made when a round first shows it.
    for (GameObject* t : objectList) {
        GameObject* picture = t ? t->find("Picture") : nullptr;
        if (auto* image = picture ? picture->getComponent<Image>() : nullptr; image && !image->picture)
            image->picture = Pictures::get(t->name());
    }
    // The draw is fractional and goes to the nearest whole number: from a range of 2 to 4, a draw
    // of 2.4 hides two copies and 3.6 hides four.
    numberOfHiddenObjects = static_cast<int>(std::nearbyint(Random::range(hiddenObjectsRange.x, hiddenObjectsRange.y)));
    hiddenObjectIndex = Random::range(0, static_cast<int>(objectList.size()));
    // Measured again for each round, since both placing steps work from the area's size and
    // origin.
    measureArea();
    placeDecoys();
    placeHidden(numberOfHiddenObjects);
    placeIcons();
}

void FindGame::placeDecoys() {
    // The gap divides the area below, so zero or less would give no usable grid.
    if (objectGap <= 0) return;
    struct Decoy { int k; Vec2 at; int z; };
    std::vector<Decoy> decoys;
    const int count = static_cast<int>(objectList.size());
    const float columns = std::floor(areaWidth / objectGap);
    // Centres the grid across the width: a width of 8.5 with gap 1 makes 8 steps and a margin of
    // 0.25, so nine pictures stand from 0.25 to 8.25. Rows have no such margin and start at the
    // bottom edge.
    const float gapMargin = (areaWidth - columns * objectGap) * 0.5f;
    // Counted steps rather than summed floats, so the last row and column are not lost to rounding.
    const int rows = static_cast<int>(std::floor(areaHeight / objectGap + 1e-4f));
    for (int row = 0; row <= rows; ++row)
        for (int col = 0; col <= static_cast<int>(columns); ++col) {
            int k = Random::range(0, count);
            // No decoy may show the hidden picture, as it would look like a find but ignore the
            // press. With four pictures and number 2 hidden, the draws 0, 1, 2, 3 give 0, 1, 1, 3;
            // a hidden number 0 is replaced by 1.
            if (k == hiddenObjectIndex) k = k == 0 ? 1 : k - 1;
            const int z = Random::range(-3, 3);
            decoys.push_back({k, {areaOrigin_.x + gapMargin + col * objectGap, areaOrigin_.y + row * objectGap}, z});
        }
    // The UI draws in tree order: the farther pictures (larger z) go in first.
    std::stable_sort(decoys.begin(), decoys.end(), [](const Decoy& a, const Decoy& b) { return a.z > b.z; });
    for (const Decoy& d : decoys)
        if (objectList[static_cast<size_t>(d.k)]) placeCopy(*objectList[static_cast<size_t>(d.k)], d.at, static_cast<float>(d.z));
}

// Tries up to 64 random places and takes the first that is at least one picture size from all the
// taken ones. In a crowded area none may qualify, and then the try with the most room is used.
Vec2 FindGame::hiddenSpot(const std::vector<Vec2>& taken) {
    // The centre stays a quarter picture inside the edges, and copies stay a picture apart, so
    // no copy covers another: every one can be seen and pressed.
    const GameObject* hidden = objectList[static_cast<size_t>(hiddenObjectIndex)];
    const float size = templateSize(*hidden) * objectGap;
    // A 120 by 80 template at gap 0.5 has size 60 and so an inset of 15. Half the area is the
    // upper limit, so that in a very small area lo cannot pass hi.
    const float inset = std::min({size * 0.25f, areaWidth / 2, areaHeight / 2});
    const Vec2 lo{areaOrigin_.x + inset, areaOrigin_.y + inset};
    const Vec2 hi{areaOrigin_.x + areaWidth - inset, areaOrigin_.y + areaHeight - inset};
    Vec2 best{};
    float bestRoom = -1;
    for (int attempt = 0; attempt < 64; ++attempt) {
        const Vec2 p{Random::range(lo.x, hi.x), Random::range(lo.y, hi.y)};
        // With nothing taken yet the room stays at this large value, so the first try is accepted.
        float room = 1e9f;
        for (const Vec2& t : taken) room = std::min(room, (p - t).length());
        if (room >= size) return p;
        if (room > bestRoom) {
            best = p;
            bestRoom = room;
        }
    }
    return best;
}

// Has to run after placeDecoys: drawing follows tree order, and the copies must come last to lie
// on top. The count is the full number for a new round and the rest still to be found after a new
// layout; zero places nothing.
void FindGame::placeHidden(int count) {
    const GameObject* hidden = objectList[static_cast<size_t>(hiddenObjectIndex)];
    if (!hidden) return;
    std::vector<Vec2> taken;
    for (GameObject* copy : hiddenCopies)
        if (copy) taken.push_back(inView(copy));
    for (int i = 0; i < count; ++i) {
        const Vec2 at = hiddenSpot(taken);
        taken.push_back(at);
        GameObject* copy = placeCopy(*hidden, at, -3);
        auto* area = copy->addComponent<CircleShape>();
        area->radius = objectClickRadius;
        area->isTrigger = true;
        // The template itself is not marked as hidden. Without this message the copy would ignore
        // presses and showHint would pass it by.
        copy->sendMessage("Hidden", true);
        const Vec3 p = copy->transform().localPosition();
        copy->transform().setLocalPosition({p.x, p.y, p.z - 1}); // in front of every decoy
        hiddenCopies.push_back(copy);
    }
}

// Serves a new round and a changed layout alike: an icon that is found by name is only moved, a
// missing one is made.
void FindGame::placeIcons() {
    if (!showIconsOnTop || !topBar) return;
    GameObject* glass = topBar->find("Base/GlassIcon");
    const GameObject* hidden = objectList[static_cast<size_t>(hiddenObjectIndex)];
    // The glass is measured in the top bar's own units, because the icons are children of the bar.
    const Vec2 base = glass ? Vec2{topBar->transform().worldMatrix().inverse().apply(
                                  {glass->transform().position().x, glass->transform().position().y})}
                            : Vec2{};
    for (int i = 0; i < numberOfHiddenObjects; ++i) {
        const std::string name = "HiddenIcon" + std::to_string(i);
        GameObject* icon = topBar->find(name);
        if (!icon) {
            // Finds use up the icons from the highest number down. With three hidden and one
            // found, icon 2 is gone for good and only 0 and 1 may be made again.
            if (i >= numberOfHiddenObjects - foundObjects) continue; // found already
            icon = GameObject::instantiate(*hidden, topBar.get());
            icon->setName(name);
            icon->transform().setLocalScale(iconScale);
            icon->sendMessage("SetIconRotation");
            icon->sendMessage("ObjectIntro");
        }
        // The glass stays in view left of the icons.
        icon->transform().setLocalPosition({base.x + (i + 1) * iconsGap, base.y, 0.5f});
    }
}

void FindGame::update(float dt) {
    if (!topBar || isPaused) return;
    timeLeft -= dt;
    // This call can end the round and set isPaused, so the flag is tested again before the hint is
    // counted.
    updateTimer();
    if (isPaused) return; // the round ran out
    if (hintTimeCount < hintTime) {
        hintTimeCount += dt;
    } else {
        hintTimeCount = 0;
        showHint();
    }
    // The next visible change: the shown second turns at every half second, and the hint.
    const float toNextSecond = timeLeft - (std::floor(timeLeft - 0.5f) + 0.5f);
    // At 7.3 seconds left the text turns from 07 to 06 at 6.5, which is 0.8 seconds away. Exactly
    // on a half second the difference is 0, and the lower limit keeps the interval positive.
    changeIn(std::max(0.01f, std::min(toNextSecond, hintTime - hintTimeCount)));
}

void FindGame::lateUpdate(float) {
    // A new window shape moved the edges: the round's pictures are laid out again in the new
    // area (the same set, the same hidden picture, the copies not found yet at new places).
    if (clearing_ || objectList.size() < 2) return;
    // measureArea overwrites these members, so the old values are set aside for the comparison.
    const float width = areaWidth, height = areaHeight;
    const Vec2 origin = areaOrigin_;
    if (!measureArea()) return;
    constexpr float kSame = 0.01f;
    if (std::abs(width - areaWidth) < kSame && std::abs(height - areaHeight) < kSame &&
        (origin - areaOrigin_).length() < kSame)
        return;
    while (edgeTop->childCount() > 0) GameObject::destroyImmediate(edgeTop->child(edgeTop->childCount() - 1));
    // Emptied before placeHidden, which would otherwise keep the new copies away from the places
    // of the destroyed ones.
    hiddenCopies.clear();
    placeDecoys();
    // A find in flight has been reported but not counted yet, and its copy has already left the
    // area. With five hidden, two found and one in flight, two copies are placed.
    placeHidden(numberOfHiddenObjects - foundObjects - findsInFlight_);
    placeIcons();
}

// Shows the time and also ends the round when none is left, so code that changes timeLeft calls
// this afterwards. The stopGame test keeps one timeout from being handled twice.
void FindGame::updateTimer() {
    if (stopGame || !topBar) return;
    setTextWithShadow(topBar->find("Base/TimerText"), timerText(timeLeft));
    GameObject* clock = topBar->find("Base/TimerClock");
    if (clock) {
        // The clock blinks only in the last five seconds; at other times it is put back to its
        // first colour and paused.
        if (timeLeft > 0 && timeLeft <= 5) {
            clock->sendMessage("Pause", false);
        } else {
            if (auto* colors = clock->getComponent<AnimateColors>(); colors && !colors->colorList.empty())
                if (auto* sprite = clock->getComponent<Image>()) sprite->color = colors->colorList[0];
            clock->sendMessage("Pause", true);
        }
    }
    if (timeLeft > 0) return;
    Log::info(" Timeout ");
    // Set before anything else, so a find that is waiting in updateFoundObjects is dropped when it
    // wakes up.
    stopGame = true;
    clearObjects();
    isPaused = true;
    timeLeft = 0;
    setTextWithShadow(topBar->find("Base/TimerText"), timerText(0));
    play(audioTimeup);
    if (showIconsOnTop) {
        // Removes the icons of the copies nobody found and counts them as used: with three hidden
        // and one found, icons 1 and 0 go.
        for (; foundObjects < numberOfHiddenObjects; ++foundObjects)
            if (GameObject* icon = topBar->find("HiddenIcon" + std::to_string(numberOfHiddenObjects - foundObjects - 1)))
                GameObject::destroy(icon);
    }
    gameOver();
}

void FindGame::showHint() {
    if (!audioHint.empty()) {
        if (audioSource) play(audioHint);
        else Log::warning("Game6_Find: add a sound player to the controller's object to play sounds");
    }
    if (!edgeTop) return;
    // The first hidden copy still among the round's pictures (a found one has left them).
    for (const auto& child : edgeTop->children()) {
        // A destroyed child can still be in the list, so it is skipped.
        if (child->destroyed()) continue;
        if (const auto* picture = child->getComponent<HiddenObject>(); picture && picture->isHidden) {
            child->sendMessage("ObjectHint");
            return;
        }
    }
}

void FindGame::startTimer() {
    // Asked before the panel is closed below; afterwards a first start could not be told from a
    // resumed one.
    if (introLayer && introLayer->activeSelf()) common::HintHand::firstRoundBegins();
    isPaused = false;
    if (introLayer) introLayer->setActive(false);
}

// A negative change that uses up the time ends the round at once through updateTimer.
void FindGame::changeTimer(float changeValue) {
    timeLeft += changeValue;
    updateTimer();
}

// A wrong press costs timeLoss seconds, which may itself end the round. During a pause or after
// the end it costs nothing.
void FindGame::error() {
    if (isPaused || stopGame) return;
    timeLeft -= timeLoss;
    updateTimer();
    gameObject().sendMessage("StartShake");
}

bool FindGame::receive(std::string_view operation, const MessageArg& arg) {
    if (operation == "StartTimer") startTimer();
    else if (operation == "PauseTimer") pauseTimer();
    else if (operation == "ChangeTimer") changeTimer(argFloat(arg));
    else if (operation == "Error") error();
    else if (operation == "UpdateFoundObjects") startRoutine(updateFoundObjects());
    else if (operation == "NextRound") nextRound();
    else return false;
    return true;
}

Routine FindGame::routineNamed(std::string_view name, const MessageArg& arg) {
    if (name == "UpdateFoundObjects") return updateFoundObjects();
    // As a routine, "NextRound" takes its argument as a wait in seconds; the message of the same
    // name in receive starts the round immediately.
    if (name == "NextRound") return nextRoundAfter(argFloat(arg));
    return OverlayGame::routineNamed(name, arg);
}

Routine FindGame::updateFoundObjects() {
    if (stopGame) co_return;
    common::HintHand::usefulTap();
    // Finds that arrive together take one icon each, from the highest number down.
    const int claimed = foundObjects + findsInFlight_++;
    // When two finds arrive together with three hidden and none found, they claim 0 and 1 and so
    // take icons 2 and 1. Counting by foundObjects alone would send both to icon 2.
    if (showIconsOnTop && topBar)
        if (GameObject* icon = topBar->find("HiddenIcon" + std::to_string(numberOfHiddenObjects - claimed - 1))) {
            icon->sendMessage("ObjectIcon");
            co_await wait(0.1f);
            GameObject::destroy(icon);
        }
    --findsInFlight_;
    // The time may have run out during the wait above, and a find that ends after that no longer
    // counts.
    if (stopGame) co_return;
    ++foundObjects;
    // The wait for a hint starts over with each find.
    hintTimeCount = 0;
    if (foundObjects >= numberOfHiddenObjects) {
        play(audioWin);
        win();
    } else {
        play(audioFind);
    }
}

// The meter is raised before settleWin judges it. That answer picks the way on: the win layer
// after three seconds, with stopGame barring further finds, or a new round after nextRoundDelay.
void FindGame::win() {
    Log::info("Win");
    ++wins_;
    isPaused = true;
    clearObjects();
    progress.addOverall(rulesFor(difficulty_).meterGain);
    const bool won = progress.settleWin();
    showProgress();
    if (won) {
        stopGame = true;
        startRoutine("openWinLayer", 3.0f);
        return;
    }
    startRoutine("NextRound", nextRoundDelay);
}

// A timeout costs meter but does not end the game; the next round follows as it does after a win.
void FindGame::gameOver() {
    Log::info("-> gameOver");
    progress.addOverall(-kTimeoutLoss);
    showProgress();
    startRoutine("NextRound", nextRoundDelay);
}

void FindGame::showProgress() {
    if (progressMarker) progressMarker->setFillAmount(progress.overall());
}

Routine FindGame::nextRoundAfter(float seconds) {
    co_await wait(seconds);
    nextRound();
}

void FindGame::nextRound() {
    // updateTimer returns early while stopGame is set, so the flag is cleared first. timeLeft is
    // refilled before that call too, because the 0 left by a timeout would end the new round
    // immediately.
    stopGame = false;
    timeLeft = rulesFor(difficulty_).laterRoundSeconds;
    updateTimer();
    createLevel();
    isPaused = introLayer && introLayer->activeSelf(); // the countdown never runs under the intro panel
}

// Throws the pictures off instead of just removing them: each gets a body, a random speed and
// spin, and is destroyed after clearSeconds. Copies already found have left edgeTop and finish
// their own animation.
void FindGame::clearObjects() {
    // Set first, so that lateUpdate does not lay the round out again while its pictures fall.
    clearing_ = true;
    if (!edgeTop) return;
    // The view's units are the scene's world: speeds and gravity are measured in them.
    const float unitsPerView = view ? view->transform().lossyScale().x : 1.0f;
    for (const auto& child : edgeTop->children()) {
        GameObject* o = child.get();
        if (o->destroyed()) continue;
        auto* body = o->getComponent<Body>();
        if (!body) body = o->addComponent<Body>();
        // Gravity and speed both grow with the view's scale, so the fall looks alike in each
        // window size: a scale of 50 gives a gravity factor of 0.5 and speeds times 50.
        body->gravityScale = unitsPerView / 100.0f; // 9.81 view units per second squared
        body->applySettings();
        body->setVelocity(Vec2{Random::range(objectFallSpeedX.x, objectFallSpeedX.y),
                               Random::range(objectFallSpeedY.x, objectFallSpeedY.y)} *
                          unitsPerView);
        body->setSpin(Random::range(objectRotateSpeed.x, objectRotateSpeed.y));
        GameObject::destroy(o, clearSeconds);
    }
}

} // namespace zintaro::find
