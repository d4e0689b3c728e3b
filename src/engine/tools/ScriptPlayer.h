#pragma once
// Scripted input for looking at the program and for end-to-end runs: a text file of timed
// steps (pointer down, move and up at canvas positions, a tap on the object at a path, keys,
// screenshots, quit). One step a line:
//
//   # a comment; blank lines are skipped
//   at 1.5 down 640 360        pointer down at canvas (640, 360), finger 0
//   at 1.6 move 700 360 1      the same with finger 1
//   at 1.7 up 700 360
//   at 2.0 tap Canvas/Menu/Play  down on the centre of that object, up one frame later
//   at 2.2 tap 100 200         the same at a canvas position
//   after 0.5 key escape       half a second after the step above; keys: escape, f11, back
//   at 3.0 screenshot out.png
//   at 4.0 quit
//
// Times are seconds of real frame time since the start. A bad line is logged with its line
// number and skipped; the rest still plays.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace engine {

class Engine;

struct ScriptStep {
    enum class Kind { Down, Move, Up, TapPath, TapPoint, Key, Screenshot, Quit };
    double at = 0;
    Kind kind = Kind::Quit;
    Vec2 position;
    int finger = 0;
    std::string text; // the path of a tap, the file of a screenshot
    engine::Key key = engine::Key::Other;
    int line = 0;
};

class ScriptPlayer {
public:
    using ScreenshotHandler = std::function<bool(const std::string& pngPath)>;

    // Reads a script file; false (and an error line) when it cannot be read.
    bool load(const std::string& path);
    // Reads script text; `source` names it in log lines. Steps are added to those there are.
    void parse(std::string_view text, std::string_view source = "script");

    // Called for "screenshot" steps; without one they are logged and skipped.
    void setScreenshotHandler(ScreenshotHandler handler) { screenshot_ = std::move(handler); }

    // Plays every step that is due at `now` seconds; call once a frame, after the frame's step.
    // Input given here takes effect in the next frame.
    void update(Engine& engine, double now);
    // Every step played (a tap's release included).
    bool finished() const { return next_ >= steps_.size() && pendingUps_.empty(); }

    const std::vector<ScriptStep>& steps() const { return steps_; }
    int badLines() const { return badLines_; }

private:
    void run(Engine& engine, const ScriptStep& step);

    std::vector<ScriptStep> steps_;
    size_t next_ = 0;
    struct PendingUp {
        Vec2 position;
        int finger;
    };
    std::vector<PendingUp> pendingUps_;
    ScreenshotHandler screenshot_;
    int badLines_ = 0;
    std::string source_ = "script";
};

} // namespace engine
