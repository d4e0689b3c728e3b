#pragma once
// Plays named states: short clips written in code that key the scale, rotation, position,
// tint and alpha of the animator's object or of children by path.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ease.h"
#include "engine/core/FrameDemand.h"
#include "engine/core/Math.h"

namespace engine {

enum class AnimProperty {
    ScaleX, ScaleY, Scale,   // Scale sets x and y together
    Rotation,                // degrees
    PositionX, PositionY,    // local position (anchored position for UI objects)
    Alpha,                   // of the Graphic (or CanvasGroup when there is one)
    Tint,                    // colour of the Graphic (uses AnimKey::color)
    Active                   // value > 0.5 shows the object
};

struct AnimKey {
    float time = 0;
    float value = 0;
    Color color{};
};

struct AnimTrack {
    std::string path;        // "" the animator's own object, else a child path
    AnimProperty property = AnimProperty::Scale;
    std::vector<AnimKey> keys;
    Ease ease = Ease::InOut;
};

struct AnimClip {
    float duration = 0.5f;
    bool loop = false;
    // A looping clip that only decorates settles after this many seconds (0: loops for ever):
    // it stops at the end of the cycle that reaches them, where a cycle ends as it began.
    // Until then it moves in steps of about a pixel, on a shared grid of kDecorationRate
    // ticks a second, so the loop draws only frames that show something new.
    float loopFor = 0;
    std::vector<AnimTrack> tracks;
    // Builder helpers.
    AnimClip& key(AnimProperty p, std::vector<std::pair<float, float>> timeValues, std::string path = {}, Ease ease = Ease::InOut);
    AnimClip& tint(std::vector<std::pair<float, Color>> timeColors, std::string path = {});
};

class Animator : public Behaviour<Animator> {
public:
    std::map<std::string, AnimClip> states;
    std::string defaultState;   // played when enabled, if set
    float speed = 1.0f;

    void addState(const std::string& name, AnimClip clip) { states[name] = std::move(clip); }
    // Starts a state from its beginning; an unknown name is logged and ignored.
    void play(const std::string& name);
    const std::string& currentState() const { return current_; }
    float stateTime() const { return time_; }
    bool isPlaying() const;      // a state is running and has not reached its end
    // The finest grid a decoration (a clip with loopFor) steps on, in ticks a second.
    static constexpr float kDecorationRate = static_cast<float>(FrameDemand::kTickRate);
    // Back to no state; the animated values stay where they are.
    void reset();

    void onEnable() override;
    void update(float dt) override;

private:
    void apply(const AnimClip& clip, float t);
    void measure(const AnimClip& clip);
    float nextVisibleChange(const AnimClip& clip, float t) const; // clip seconds from t
    GameObject* target(const std::string& path);
    std::string current_;
    float time_ = 0;
    std::vector<float> pixelsPerUnit_; // of each track of a decoration, measured once it plays
    bool measured_ = false;
    double due_ = 0;                   // the real time of a decoration's next step
    bool ended_ = false;            // the last frame of a clip that does not loop was applied
    std::vector<std::string> warned_; // paths already reported missing
};

} // namespace engine
