#include "games/common/HintHand.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/Ease.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "games/common/HintHandPicture.h"
#include "shell/Selection.h"
#include "shell/UiKit.h"

namespace zintaro::common {

using namespace engine;

namespace {

constexpr const char* kHandCanvas = "HintHand";
constexpr int kHandOrder = 30;              // over the game, under the grown-ups' gate (40) and overlays
constexpr Vec2 kEnterFrom{70, -70};         // the hand comes in from the lower right
constexpr float kHover = 12;                // canvas units the fingertip stays off the point before a press
constexpr float kPressScale = 0.12f;        // how much smaller the hand gets when it presses
constexpr float kRippleSeconds = 0.55f;
constexpr float kPoseRate = 20;             // poses a second while the hand moves
constexpr float kSlideSpeed = 300;          // canvas units a second along a drag
constexpr float kMargin = 4;

float radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180; }

Vec2 rotated(Vec2 v, float degrees) {
    const float c = std::cos(radians(degrees)), s = std::sin(radians(degrees));
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// The hand's picture in canvas units and the box it covers relative to the fingertip, at
// scale 1 (x right, y up).
struct Extent {
    Vec2 lo, hi;
};

Vec2 handSize() {
    const Picture& picture = *hintHandArt().picture;
    const float aspect = static_cast<float>(picture.width()) / static_cast<float>(std::max(1, picture.height()));
    return {HintHand::kHandHeight * aspect, HintHand::kHandHeight};
}

Extent handExtent() {
    const Vec2 size = handSize(), tip = hintHandArt().fingertip;
    return {{-tip.x * size.x, -tip.y * size.y}, {(1 - tip.x) * size.x, (1 - tip.y) * size.y}};
}

// The canvas box the hand covers with its fingertip at tip, turned by angle degrees.
Extent coverage(Vec2 tip, float angle, float scale) {
    const Extent e = handExtent();
    Extent box{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    for (const Vec2 corner : {e.lo, e.hi, Vec2{e.lo.x, e.hi.y}, Vec2{e.hi.x, e.lo.y}}) {
        const Vec2 p = tip + rotated(corner * scale, angle);
        box.lo = {std::min(box.lo.x, p.x), std::min(box.lo.y, p.y)};
        box.hi = {std::max(box.hi.x, p.x), std::max(box.hi.y, p.y)};
    }
    return box;
}

// How far the hand must move to lie whole on the canvas (0: it does).
Vec2 shiftOnto(const Extent& box) {
    const Vec2 canvas = Canvas::size();
    return {std::max(0.0f, kMargin - box.lo.x) - std::max(0.0f, box.hi.x - (canvas.x - kMargin)),
            std::max(0.0f, kMargin - box.lo.y) - std::max(0.0f, box.hi.y - (canvas.y - kMargin))};
}

// The first turn (a slight tilt, else pointing down from above, else ever more sideways) at
// which the whole hand stays on the canvas with its fingertip at tip; where none does, the
// one that needs the smallest shift.
float angleFor(Vec2 tip) {
    static const std::vector<float> kTurns = [] {
        std::vector<float> turns{20, -20, 160, -160};
        for (float a = 35; a < 160; a += 15) turns.insert(turns.end(), {a, -a});
        return turns;
    }();
    float best = 20, bestShift = 1e9f;
    for (const float angle : kTurns) {
        const float shift = shiftOnto(coverage(tip, angle, 1)).length();
        if (shift == 0) return angle;
        if (shift < bestShift) {
            best = angle;
            bestShift = shift;
        }
    }
    return best;
}

Image* addPicture(GameObject* parent, const char* name, Vec2 pivot, Vec2 size) {
    GameObject* o = GameObject::create(name, parent);
    auto* rt = o->addComponent<RectTransform>();
    rt->setAnchor({0, 0});
    rt->setPivot(pivot);
    rt->setSize(size);
    auto* image = o->addComponent<Image>();
    image->raycastTarget = false; // a picture: the finger goes through it to the board
    o->setActive(false);
    return image;
}

} // namespace

HintHand* HintHand::inScene() {
    GameObject* o = GameObject::findGlobal(kHandCanvas);
    return o ? o->getComponent<HintHand>() : nullptr;
}

void HintHand::noteUsefulTap() { idle_ = 0; }

void HintHand::firstRoundBegins() {
    if (HintHand* hand = inScene()) hand->rearm_ = true; // after this frame's touches
}

void HintHand::start() {
    if (ripple) ripple->picture = hintRipplePicture();
    if (hand) hand->picture = hintHandArt().picture;
}

void HintHand::update(float dt) {
    for (const Touch& touch : Input::touches())
        if (touch.phase == TouchPhase::Began) {
            // The child has a go: the hand steps aside, and waits a full idle time again.
            hide();
            showAtStart = false;
            idle_ = 0;
            break;
        }
    if (rearm_) {
        showAtStart = Selection::difficulty == 1;
        idle_ = 0;
        rearm_ = false;
    }
    if (showing_) {
        std::optional<HintMove> move = moveSource ? moveSource() : std::nullopt;
        if (!move || move->points.empty()) {
            hide();
            return;
        }
        const bool replan = move->points.size() != move_.points.size() || move->drag != move_.drag;
        move_ = std::move(*move);
        if (replan) {
            phase_ = 0;
            phaseTime_ = 0;
            plan();
        }
        // The hand is posed kPoseRate times a second while it moves and not at all while it
        // rests, so the loop draws no frame that would show nothing new.
        lag_ += dt;
        if (!replan && lag_ < due_) {
            changeIn(due_ - lag_);
            return;
        }
        dt = lag_;
        lag_ = 0;
        shownFor_ += dt;
        if (advance(dt)) {
            // Like the app's other decorations it settles after a while, so a screen left
            // alone goes quiet; it comes back after the idle time.
            hide();
            showAtStart = false;
            idle_ = 0;
            changeIn(kIdleSeconds);
            return;
        }
        pose(dt);
        due_ = std::max(stillFor(), 1.0f / kPoseRate);
        changeIn(due_);
        return;
    }
    idle_ += dt;
    if (!showAtStart && idle_ < kIdleSeconds) {
        changeIn(kIdleSeconds - idle_);
        return;
    }
    recheck_ -= dt;
    if (recheck_ > 0) {
        changeIn(recheck_);
        return;
    }
    std::optional<HintMove> move = moveSource ? moveSource() : std::nullopt;
    if (move && !move->points.empty()) {
        show(std::move(*move));
        pose(0);
        changeIn(due_);
    } else {
        recheck_ = 0.25f; // nothing to show yet: ask again soon, without keeping the loop busy
        changeIn(recheck_);
    }
}

void HintHand::show(HintMove move) {
    move_ = std::move(move);
    showing_ = true;
    phase_ = 0;
    phaseTime_ = 0;
    hover_ = 0;
    shownFor_ = 0;
    lag_ = 0;
    due_ = 1.0f / kPoseRate;
    rippleTime_ = -1;
    snapAngle_ = true;
    plan();
    if (hand) hand->gameObject().setActive(true);
}

void HintHand::hide() {
    showing_ = false;
    recheck_ = 0;
    move_ = {};
    if (hand) hand->gameObject().setActive(false);
    if (ripple) ripple->gameObject().setActive(false);
    if (ghost) ghost->gameObject().setActive(false);
    if (trail) trail->gameObject().setActive(false);
}

float HintHand::stillFor() const {
    if (phases_.empty() || (rippleTime_ >= 0 && rippleTime_ < kRippleSeconds)) return 0;
    const Phase& now = phases_[phase_];
    if (now.step != Step::Rest && now.step != Step::Gap) return 0;
    return now.seconds - phaseTime_;
}

void HintHand::plan() {
    phases_.clear();
    const int last = static_cast<int>(move_.points.size()) - 1;
    phases_.push_back({Step::Enter, 0.45f, 0});
    if (move_.drag) {
        float length = 0;
        for (int i = 1; i <= last; ++i) length += (move_.points[i] - move_.points[i - 1]).length();
        phases_.push_back({Step::Press, 0.16f, 0});
        phases_.push_back({Step::Rest, 0.15f, 0, true});
        phases_.push_back({Step::Slide, std::clamp(length / kSlideSpeed, 0.7f, 3.0f), last});
        phases_.push_back({Step::Rest, 0.12f, last, true});
        phases_.push_back({Step::Release, 0.16f, last});
        phases_.push_back({Step::Rest, 0.5f, last});
    } else {
        for (int i = 0; i <= last; ++i) {
            if (i > 0) phases_.push_back({Step::Move, 0.6f, i});
            phases_.push_back({Step::Press, 0.16f, i});
            phases_.push_back({Step::Rest, 0.18f, i, true});
            phases_.push_back({Step::Release, 0.16f, i});
            phases_.push_back({Step::Rest, i == last ? 0.7f : 0.3f, i});
        }
    }
    phases_.push_back({Step::Leave, 0.35f, last});
    phases_.push_back({Step::Gap, 0.6f, last});
}

bool HintHand::advance(float dt) {
    if (rippleTime_ >= 0) rippleTime_ += dt;
    if (phases_.empty()) return false;
    const Phase& now = phases_[phase_];
    if (now.step == Step::Press && phaseTime_ == 0 && move_.pressWhen && !move_.pressWhen()) {
        hover_ += dt; // waiting for the moment: the hand hovers over the point
        return shownFor_ >= ui::kDecorationSeconds * 2;
    }
    if (now.step == Step::Press && phaseTime_ == 0) {
        rippleTime_ = 0;
        rippleAt_ = move_.points[static_cast<size_t>(now.point)];
    }
    phaseTime_ += std::max(dt, 1e-4f);
    while (phaseTime_ >= phases_[phase_].seconds) {
        phaseTime_ -= phases_[phase_].seconds;
        phase_ = (phase_ + 1) % phases_.size();
        if (phase_ == 0 && shownFor_ >= ui::kDecorationSeconds) return true; // a last round ends
        if (phases_[phase_].step == Step::Press) {
            phaseTime_ = 0; // a press begins on its own frame, where it may have to wait
            break;
        }
    }
    return false;
}

void HintHand::pose(float dt) {
    if (phases_.empty()) return;
    const Phase& now = phases_[phase_];
    const float t = ease(Ease::InOut, std::clamp(phaseTime_ / now.seconds, 0.0f, 1.0f));
    const auto& points = move_.points;
    const Vec2 at = points[static_cast<size_t>(now.point)];
    Vec2 tip = at;
    float press = 0, alpha = 1;
    switch (now.step) {
    case Step::Enter:
        tip = at + kEnterFrom * (1 - t);
        alpha = t;
        break;
    case Step::Move: tip = points[static_cast<size_t>(now.point - 1)] * (1 - t) + at * t; break;
    case Step::Press:
        press = t;
        if (phaseTime_ == 0) tip = at + Vec2{0, 4 * std::sin(hover_ * 5)};
        break;
    case Step::Release: press = 1 - t; break;
    case Step::Slide: {
        float length = 0;
        for (size_t i = 1; i < points.size(); ++i) length += (points[i] - points[i - 1]).length();
        float along = length * t;
        tip = points.back();
        for (size_t i = 1; i < points.size(); ++i) {
            const float piece = (points[i] - points[i - 1]).length();
            if (along <= piece && piece > 0) {
                tip = points[i - 1] + (points[i] - points[i - 1]) * (along / piece);
                break;
            }
            along -= piece;
        }
        press = 1;
        break;
    }
    case Step::Rest: press = now.held ? 1.0f : 0.0f; break;
    case Step::Leave:
        tip = at + kEnterFrom * (0.5f * t);
        alpha = 1 - t;
        break;
    case Step::Gap: alpha = 0; break;
    }
    placeHand(tip, press, alpha, dt);

    if (trail) {
        const bool drawing = move_.drag && move_.trailWidth > 0 && press > 0 && now.step != Step::Enter;
        trail->gameObject().setActive(drawing);
        if (drawing) {
            const Vec2 from = points.front(), d = tip - from;
            const float length = d.length(), width = move_.trailWidth;
            const float h = trail->picture && trail->picture->height() > 0 ? static_cast<float>(trail->picture->height()) : 1;
            const float k = width / h;
            auto* rt = trail->rectTransform();
            rt->setAnchoredPosition(from + d * 0.5f);
            rt->setSize({(length + width) / k, h});
            trail->transform().setLocalScale({k, k, 1});
            trail->transform().setLocalRotation(length > 0 ? std::atan2(d.y, d.x) * 180.0f / std::numbers::pi_v<float> : 0);
            trail->color = Color::rgba8(255, 212, 59).withAlpha(0.55f * alpha); // the sun of the palette
        }
    }
    if (ghost) {
        const bool carrying = move_.drag && move_.carried && press > 0 && now.step != Step::Enter;
        ghost->gameObject().setActive(carrying);
        if (carrying) {
            ghost->picture = move_.carried;
            auto* rt = ghost->rectTransform();
            rt->setAnchoredPosition(tip);
            rt->setSize(move_.carriedSize);
            ghost->color = move_.carriedTint.withAlpha(move_.carriedTint.a * 0.65f * press * alpha);
        }
    }

    if (ripple) {
        const bool live = rippleTime_ >= 0 && rippleTime_ < kRippleSeconds;
        ripple->gameObject().setActive(live);
        if (live) {
            const float r = rippleTime_ / kRippleSeconds;
            auto* rt = ripple->rectTransform();
            rt->setAnchoredPosition(rippleAt_);
            const float size = 30 + 90 * ease(Ease::Out, r);
            rt->setSize({size, size});
            ripple->color = Color::white().withAlpha(0.9f * (1 - r));
        }
    }
}

void HintHand::placeHand(Vec2 tip, float press, float alpha, float dt) {
    if (!hand) return;
    const float target = angleFor(tip);
    if (snapAngle_) angle_ = target;
    else angle_ += (target - angle_) * std::min(1.0f, dt * 8);
    snapAngle_ = false;
    // Before a press the finger stays a little off the point, and moves onto it as it presses.
    const Vec2 pointing = rotated({0, 1}, angle_);
    Vec2 at = tip - pointing * (kHover * (1 - press));
    const float scale = 1 - kPressScale * press;
    // Never off the canvas, even while the hand turns.
    at += shiftOnto(coverage(at, angle_, scale));
    fingertip_ = at;
    auto* rt = hand->rectTransform();
    rt->setAnchoredPosition(at);
    Transform& transform = hand->gameObject().transform();
    transform.setLocalRotation(angle_);
    transform.setLocalScale(scale);
    hand->color = Color::white().withAlpha(alpha);
}

HintHand* showFirstMove(HintMoveSource moves) {
    GameObject* canvas = Canvas::create(kHandCanvas, kHandOrder);
    auto* hint = canvas->addComponent<HintHand>();
    hint->trail = addPicture(canvas, "Trail", {0.5f, 0.5f}, {30, 30});
    hint->trail->setPicture("ui:round");
    hint->trail->type = Image::Type::Sliced;
    hint->ripple = addPicture(canvas, "Ripple", {0.5f, 0.5f}, {30, 30});
    hint->ghost = addPicture(canvas, "Carried", {0.5f, 0.5f}, {30, 30});
    hint->ghost->preserveAspect = true;
    hint->hand = addPicture(canvas, "Hand", hintHandArt().fingertip, handSize());
    hint->moveSource = std::move(moves);
    hint->showAtStart = Selection::difficulty == 1;
    return hint;
}

std::optional<Vec2> canvasCentre(const GameObject* object) {
    if (!object || !object->activeInHierarchy()) return std::nullopt;
    const auto* rt = object->getComponent<RectTransform>();
    if (!rt) return object->transform().position().xy();
    Vec2 corners[4];
    rt->worldCorners(corners);
    return (corners[0] + corners[2]) / 2;
}

std::optional<HintMove> tapOn(std::initializer_list<const GameObject*> objects) {
    HintMove move;
    for (const GameObject* o : objects) {
        const std::optional<Vec2> centre = canvasCentre(o);
        if (!centre) return std::nullopt;
        move.points.push_back(*centre);
    }
    return move;
}

} // namespace zintaro::common
