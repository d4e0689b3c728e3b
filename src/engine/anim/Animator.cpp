#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/CanvasSpace.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/SpriteRenderer.h"

namespace engine {
namespace {

constexpr double kNever = 1e300;

// Index of the last key at or before t (keys sorted by time), or -1 before the first.
int keyBefore(const std::vector<AnimKey>& keys, float t) {
    // With several keys at one time the last of them wins: for keys at 0, 0.5 and 0.5, t = 0.5
    // gives index 2.
    int i = -1;
    for (size_t k = 0; k < keys.size() && keys[k].time <= t; ++k) i = static_cast<int>(k);
    return i;
}

float sampleValue(const AnimTrack& track, float t, bool stepped) {
    const auto& keys = track.keys;
    const int i = keyBefore(keys, t);
    if (i < 0) return keys.front().value;
    if (i + 1 >= static_cast<int>(keys.size()) || stepped) return keys[i].value;
    const AnimKey& a = keys[i];
    const AnimKey& b = keys[i + 1];
    const float span = b.time - a.time;
    const float f = span > 0 ? ease(track.ease, (t - a.time) / span) : 1;
    return lerp(a.value, b.value, f);
}

Color sampleColor(const AnimTrack& track, float t) {
    const auto& keys = track.keys;
    const int i = keyBefore(keys, t);
    if (i < 0) return keys.front().color;
    if (i + 1 >= static_cast<int>(keys.size())) return keys[i].color;
    const AnimKey& a = keys[i];
    const AnimKey& b = keys[i + 1];
    const float span = b.time - a.time;
    const float f = span > 0 ? ease(track.ease, (t - a.time) / span) : 1;
    return lerp(a.color, b.color, f);
}

// The first match wins, so an object with both a CanvasGroup and a Graphic has just the group's
// alpha changed. An object with none of these is left as it is.
void setAlpha(GameObject& o, float a) {
    if (auto* g = o.getComponent<CanvasGroup>()) g->alpha = a;
    else if (auto* gr = o.getComponent<Graphic>()) gr->color.a = a;
    else if (auto* s = o.getComponent<SpriteRenderer>()) s->color.a = a;
    else if (auto* t = o.getComponent<TextMesh>()) t->color.a = a;
}

// Replaces the whole colour, alpha included. Tracks run in order, so a Tint track after an Alpha
// track on the same Graphic overwrites the alpha just set.
void setTint(GameObject& o, const Color& c) {
    if (auto* gr = o.getComponent<Graphic>()) gr->color = c;
    else if (auto* s = o.getComponent<SpriteRenderer>()) s->color = c;
    else if (auto* t = o.getComponent<TextMesh>()) t->color = c;
}

// Reads the position back and changes one axis, so that separate X and Y tracks can drive the same
// object without undoing each other.
void setPosition(GameObject& o, bool x, float v) {
    if (auto* rt = o.getComponent<RectTransform>()) {
        Vec2 p = rt->anchoredPosition;
        (x ? p.x : p.y) = v;
        rt->setAnchoredPosition(p);
        return;
    }
    Vec3 p = o.transform().localPosition();
    (x ? p.x : p.y) = v;
    o.transform().setLocalPosition(p);
}

// The sort must be stable: two keys at the same time make a jump, and the order they were written
// in says which side comes first.
void sortKeys(AnimTrack& t) {
    std::stable_sort(t.keys.begin(), t.keys.end(), [](const AnimKey& a, const AnimKey& b) { return a.time < b.time; });
}

} // namespace

AnimClip& AnimClip::key(AnimProperty p, std::vector<std::pair<float, float>> timeValues, std::string path, Ease ease) {
    AnimTrack t;
    t.path = std::move(path);
    t.property = p;
    t.ease = ease;
    for (auto [time, value] : timeValues) t.keys.push_back({time, value, {}});
    sortKeys(t);
    // The duration can grow here but not shrink. From the default 0.5, a last key at 0.3 leaves
    // 0.5 and the value holds for the rest, while a last key at 0.8 makes it 0.8.
    if (!t.keys.empty()) duration = std::max(duration, t.keys.back().time);
    tracks.push_back(std::move(t));
    return *this;
}

AnimClip& AnimClip::tint(std::vector<std::pair<float, Color>> timeColors, std::string path) {
    AnimTrack t;
    t.path = std::move(path);
    t.property = AnimProperty::Tint;
    t.ease = Ease::Linear;
    for (auto& [time, c] : timeColors) t.keys.push_back({time, 0, c});
    sortKeys(t);
    if (!t.keys.empty()) duration = std::max(duration, t.keys.back().time);
    tracks.push_back(std::move(t));
    return *this;
}

void Animator::play(const std::string& name) {
    const auto it = states.find(name);
    if (it == states.end()) {
        Log::warning(Log::cat("Animator on '", gameObject().name(), "' has no state '", name, "'"));
        return;
    }
    current_ = name;
    time_ = 0;
    ended_ = false;
    measured_ = false; // at the first update, once the objects have their sizes
    due_ = 0;
    apply(it->second, 0);
}

bool Animator::isPlaying() const {
    if (current_.empty()) return false;
    const auto it = states.find(current_);
    // ended_ is needed for a loop that has settled; without it a looping clip would count as
    // playing for ever.
    return it != states.end() && !ended_ && (it->second.loop || time_ < it->second.duration);
}

void Animator::reset() {
    current_.clear();
    time_ = 0;
    ended_ = false;
}

void Animator::onEnable() {
    // Each enabling restarts the default state from its beginning, whatever state was current
    // before.
    if (!defaultState.empty()) play(defaultState);
}

void Animator::update(float dt) {
    if (current_.empty() || ended_) return;
    const auto it = states.find(current_);
    if (it == states.end()) return;
    const AnimClip& clip = it->second;
    time_ += dt * speed;
    const bool settles = clip.loop && clip.loopFor > 0 && clip.duration > 0;
    if (settles && !measured_) measure(clip);
    if (!settles) keepAnimating();
    if (settles && time_ >= std::ceil(clip.loopFor / clip.duration) * clip.duration) {
        apply(clip, clip.duration);
        ended_ = true;
    } else if (settles) {
        // A decoration changes only when it would move a pixel, on a grid of real time shared
        // by every decoration, so they wake the loop together and the frames between show
        // nothing new.
        const double now = gameObject().runtime().realtime();
        if (now + 1e-4 >= due_) {
            // Sampled on the grid too, so each cycle shows the same few poses again (a text
            // or a picture at a size drawn before is kept, not made anew).
            float phase = std::round(std::fmod(time_, clip.duration) * kDecorationRate) / kDecorationRate;
            if (phase >= clip.duration) phase = 0;
            apply(clip, phase);
            due_ = speed > 0 ? std::ceil((now + nextVisibleChange(clip, time_) / speed) * kDecorationRate - 1e-3) /
                                   kDecorationRate
                             : kNever;
        }
        if (due_ < kNever) changeIn(due_ - now);
    } else if (clip.loop) {
        apply(clip, clip.duration > 0 ? std::fmod(time_, clip.duration) : 0);
    } else if (time_ >= clip.duration) {
        // The last frame once, then the values are left to other code.
        apply(clip, clip.duration);
        ended_ = true;
    } else {
        apply(clip, time_);
    }
}

void Animator::measure(const AnimClip& clip) {
    // How many window pixels one unit of each track's value moves (for tints and alpha: how
    // many of the steps that show), from the size of the object it moves.
    constexpr float kPi = 3.14159265f;
    constexpr float kColourLevels = 64; // a tint or alpha change of 1/64 shows
    const float px = CanvasSpace::pixelScale();
    pixelsPerUnit_.clear();
    for (const AnimTrack& track : clip.tracks) {
        GameObject* o = track.keys.empty() ? nullptr : target(track.path);
        const auto* rt = o ? o->getComponent<RectTransform>() : nullptr;
        const Vec2 size = rt ? rt->size() : Vec2{100, 100};
        const float extent = std::max(size.x, size.y) * px;
        float perUnit = px; // positions: canvas units
        switch (track.property) {
        case AnimProperty::Scale:
        case AnimProperty::ScaleX:
        case AnimProperty::ScaleY: perUnit = extent / 2; break; // each edge moves by half the change
        case AnimProperty::Rotation: perUnit = extent / 2 * kPi / 180; break;
        case AnimProperty::Alpha:
        case AnimProperty::Tint: perUnit = kColourLevels; break;
        case AnimProperty::Active: perUnit = 0; break; // shown or not: a step of its own
        default: break;
        }
        pixelsPerUnit_.push_back(o ? perUnit : 0);
    }
    measured_ = true;
}

float Animator::nextVisibleChange(const AnimClip& clip, float t) const {
    // The first tick of the decorations' grid, up to kLookAhead on, at which some track has
    // moved a pixel (or shows another step) from where it is at t.
    constexpr float kLookAhead = 0.5f;
    const float tick = speed / kDecorationRate;
    const auto at = [&clip](float time) { return std::fmod(time, clip.duration); };
    for (float dt = tick; dt < kLookAhead * speed; dt += tick)
        for (size_t i = 0; i < clip.tracks.size() && i < pixelsPerUnit_.size(); ++i) {
            const AnimTrack& track = clip.tracks[i];
            if (track.keys.empty()) continue;
            float change;
            if (track.property == AnimProperty::Tint) {
                const Color a = sampleColor(track, at(t)), b = sampleColor(track, at(t + dt));
                change = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
            } else if (track.property == AnimProperty::Active) {
                change = (sampleValue(track, at(t), true) > 0.5f) != (sampleValue(track, at(t + dt), true) > 0.5f) ? 1e9f : 0;
            } else {
                change = std::abs(sampleValue(track, at(t + dt), false) - sampleValue(track, at(t), false));
            }
            if (change * (track.property == AnimProperty::Active ? 1 : pixelsPerUnit_[i]) >= 1) return dt;
        }
    return kLookAhead * speed;
}

GameObject* Animator::target(const std::string& path) {
    if (path.empty()) return &gameObject();
    if (GameObject* o = gameObject().find(path)) return o;
    // apply() asks for the path on each frame, so a missing object is reported once per path. The
    // lookup itself is repeated, and a child added later is found.
    if (std::find(warned_.begin(), warned_.end(), path) == warned_.end()) {
        warned_.push_back(path);
        Log::warning(Log::cat("Animator on '", gameObject().name(), "' finds no object '", path, "'"));
    }
    return nullptr;
}

void Animator::apply(const AnimClip& clip, float t) {
    for (const AnimTrack& track : clip.tracks) {
        // The samplers read keys.front(), so a track without keys must not reach them.
        if (track.keys.empty()) continue;
        GameObject* o = target(track.path);
        if (!o) continue;
        Transform& tr = o->transform();
        switch (track.property) {
        case AnimProperty::ScaleX:
        case AnimProperty::ScaleY:
        case AnimProperty::Scale: {
            const float v = sampleValue(track, t, false);
            Vec3 s = tr.localScale();
            // The axis that is not keyed, and z, keep their present values.
            if (track.property != AnimProperty::ScaleY) s.x = v;
            if (track.property != AnimProperty::ScaleX) s.y = v;
            tr.setLocalScale(s);
            break;
        }
        case AnimProperty::Rotation: tr.setLocalRotation(sampleValue(track, t, false)); break;
        case AnimProperty::PositionX: setPosition(*o, true, sampleValue(track, t, false)); break;
        case AnimProperty::PositionY: setPosition(*o, false, sampleValue(track, t, false)); break;
        case AnimProperty::Alpha: setAlpha(*o, sampleValue(track, t, false)); break;
        case AnimProperty::Tint: setTint(*o, sampleColor(track, t)); break;
        // Stepped, so the object switches exactly at a key. With keys (0, 0) and (0.5, 1) it shows
        // at 0.5; interpolated, it would show from about halfway.
        case AnimProperty::Active: o->setActive(sampleValue(track, t, true) > 0.5f); break;
        }
    }
}

} // namespace engine
