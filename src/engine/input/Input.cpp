#include "engine/input/Input.h"

#include <algorithm>
#include <deque>

namespace engine {
namespace {

// One finger as the touch list sees it. A finger's actions wait in its queue: a frame takes
// at most one phase change per finger (a press and a release gathered between two frames
// give "began" in one frame and "ended" in the next), so every touch shows each phase once.
struct Finger {
    int id = 0;
    bool down = false;
    Vec2 position;
    std::deque<Input::PointerAction> queue;
};

struct State {
    std::vector<Input::PointerAction> gathered; // fed since the last frame began
    std::vector<Key> gatheredKeys;
    std::vector<Input::PointerAction> actions;  // this frame's, for the event system
    std::vector<Key> keys;                      // this frame's
    std::vector<Finger> fingers;                // in the order they went down
    std::vector<Touch> touches;                 // this frame's
};

State& state() {
    static State s;
    return s;
}

Finger& fingerFor(State& s, int id) {
    for (auto& f : s.fingers)
        if (f.id == id) return f;
    s.fingers.push_back(Finger{id, false, {}, {}});
    return s.fingers.back();
}

// Works out one finger's phase for the frame from its queued actions; false: not a touch now.
bool advanceFinger(Finger& f, Touch& out) {
    const Vec2 before = f.position;
    bool changed = false;
    TouchPhase phase = TouchPhase::Stationary;
    while (!f.queue.empty()) {
        const Input::PointerAction a = f.queue.front();
        if (a.kind == Input::PointerAction::Down) {
            if (f.down) { // pressed again without a release in between: a move
                f.queue.pop_front();
                if (phase == TouchPhase::Stationary) phase = TouchPhase::Moved;
                f.position = a.position;
                changed = true;
                continue;
            }
            if (changed) break; // the new touch begins next frame
            f.queue.pop_front();
            f.down = true;
            f.position = a.position;
            phase = TouchPhase::Began;
            changed = true;
            continue;
        }
        if (!f.down) { // a hovering mouse, or a release of nothing: no touch
            f.queue.pop_front();
            if (a.kind == Input::PointerAction::Move) f.position = a.position;
            continue;
        }
        if (a.kind == Input::PointerAction::Move) {
            f.queue.pop_front();
            if (phase == TouchPhase::Stationary) phase = TouchPhase::Moved;
            f.position = a.position;
            changed = true;
            continue;
        }
        // Up or cancel: ends the touch, but not in the frame it began.
        if (phase == TouchPhase::Began) break;
        f.queue.pop_front();
        if (a.kind == Input::PointerAction::Up) f.position = a.position;
        f.down = false;
        phase = a.kind == Input::PointerAction::Up ? TouchPhase::Ended : TouchPhase::Canceled;
        changed = true;
        break;
    }
    if (!changed && !f.down) return false;
    out.fingerId = f.id;
    out.position = f.position;
    out.deltaPosition = phase == TouchPhase::Began ? Vec2{} : f.position - before;
    out.phase = phase;
    return true;
}

void feed(Input::PointerAction::Kind kind, Vec2 p, int finger) { state().gathered.push_back({kind, finger, p}); }

} // namespace

void Input::pointerDown(Vec2 position, int fingerId) { feed(PointerAction::Down, position, fingerId); }
void Input::pointerMove(Vec2 position, int fingerId) { feed(PointerAction::Move, position, fingerId); }
void Input::pointerUp(Vec2 position, int fingerId) { feed(PointerAction::Up, position, fingerId); }
void Input::pointerCancel(int fingerId) {
    State& s = state();
    Vec2 at;
    for (auto& f : s.fingers)
        if (f.id == fingerId) at = f.position;
    for (auto& a : s.gathered)
        if (a.fingerId == fingerId) at = a.position;
    feed(PointerAction::Cancel, at, fingerId);
}
void Input::keyDown(Key key) { state().gatheredKeys.push_back(key); }

int Input::touchCount() { return static_cast<int>(state().touches.size()); }

Touch Input::getTouch(int index) {
    const auto& t = state().touches;
    return index >= 0 && index < static_cast<int>(t.size()) ? t[index] : Touch{};
}

const std::vector<Touch>& Input::touches() { return state().touches; }

bool Input::keyPressedThisFrame(Key key) {
    const auto& k = state().keys;
    return std::find(k.begin(), k.end(), key) != k.end();
}

bool Input::anyPointerDown() {
    for (const auto& f : state().fingers)
        if (f.down) return true;
    return false;
}

const std::vector<Input::PointerAction>& Input::pointerActions() { return state().actions; }

void Input::beginFrame() {
    State& s = state();
    s.actions = std::move(s.gathered);
    s.gathered.clear();
    s.keys = std::move(s.gatheredKeys);
    s.gatheredKeys.clear();
    for (const auto& a : s.actions) fingerFor(s, a.fingerId).queue.push_back(a);

    s.touches.clear();
    for (auto& f : s.fingers) {
        Touch t;
        if (advanceFinger(f, t)) s.touches.push_back(t);
    }
    // A finger that lifted and has nothing more to say leaves the list; one that lifts and
    // presses again moves to the end, like a new touch.
    std::vector<Finger> kept;
    std::vector<Finger> again;
    for (auto& f : s.fingers) {
        if (f.down) kept.push_back(std::move(f));
        else if (!f.queue.empty()) again.push_back(std::move(f));
    }
    for (auto& f : again) kept.push_back(std::move(f));
    s.fingers = std::move(kept);
}

void Input::reset() { state() = State{}; }

} // namespace engine
