/*
 * Reads timed steps from text and plays them into the engine as input. load hands a file's text to
 * parse, which checks it line by line, adds the good steps to steps_ and sorts the new ones by
 * time. update, called once a frame, first lets go of the taps pressed last time, then passes each
 * due step to run. next_ marks the first step not yet played, and pendingUps_ holds the releases
 * still owed.
 */
#include "engine/tools/ScriptPlayer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// The result points into the caller's text, so that text must outlive it. The casts are needed
// because isspace is undefined for negative char values, such as the bytes of UTF-8 text.
std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Splits off the first word of s.
std::string_view word(std::string_view& s) {
    s = trim(s);
    size_t end = 0;
    while (end < s.size() && !std::isspace(static_cast<unsigned char>(s[end]))) ++end;
    const std::string_view w = s.substr(0, end);
    // Trimming the rest as well lets callers test for leftover words with empty(): "down 640 360"
    // gives "down" and leaves "640 360".
    s = trim(s.substr(end));
    return w;
}

bool number(std::string_view text, double& out) {
    if (text.empty()) return false;
    // strtod needs a terminating zero, which a view into a longer text does not have.
    const std::string s(text);
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // The number must use up the whole word, so "1.5x" fails, and so do "inf" and "nan".
    return end == s.c_str() + s.size() && std::isfinite(out);
}

bool wholeNumber(std::string_view text, int& out) {
    double v = 0;
    // The range is checked before the cast, so the conversion to int cannot overflow; "2.0" passes
    // as 2, "1.5" does not.
    if (!number(text, v) || v != std::floor(v) || v < 0 || v > 1000) return false;
    out = static_cast<int>(v);
    return true;
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// "X Y" or "X Y FINGER".
bool point(std::string_view args, Vec2& at, int& finger) {
    // args is a copy, so the caller's text stays whole when this fails. The words come off in the
    // order written, and anything left after the third is an error.
    const std::string_view xs = word(args), ys = word(args), fs = word(args);
    double x = 0, y = 0;
    if (!number(xs, x) || !number(ys, y) || !args.empty()) return false;
    finger = 0;
    if (!fs.empty() && !wholeNumber(fs, finger)) return false;
    at = {static_cast<float>(x), static_cast<float>(y)};
    return true;
}

bool keyNamed(std::string_view name, Key& key) {
    const std::string n = lower(name);
    if (n == "escape" || n == "esc") key = Key::Escape;
    else if (n == "f11") key = Key::F11;
    else if (n == "back") key = Key::Back;
    else return false;
    return true;
}

} // namespace

bool ScriptPlayer::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::error(Log::cat("Script '", path, "' cannot be read"));
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    parse(text.str(), path);
    return true;
}

void ScriptPlayer::parse(std::string_view text, std::string_view source) {
    source_ = std::string(source);
    // Gives "after" its base when a second script is added: it counts on from the last step
    // already there.
    double lastTime = steps_.empty() ? 0.0 : steps_.back().at;
    int lineNo = 0;
    // Only steps from here on are sorted at the end, so those already played keep their places and
    // next_ stays right.
    const size_t firstNew = steps_.size();
    while (!text.empty()) {
        ++lineNo;
        const size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        // The cut comes before any other reading, so an object path or file name cannot contain
        // '#'.
        if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        // Also drops the carriage return of files with Windows line ends, which are read in
        // binary.
        line = trim(line);
        if (line.empty()) continue;

        auto bad = [&](std::string_view why) {
            ++badLines_;
            Log::warning(Log::cat(source, ":", lineNo, ": ", why, "; line skipped"));
        };
        // Each call to word moves rest forward, so the time, the action and its arguments must be
        // read in this order.
        std::string_view rest = line;
        const std::string when = lower(word(rest));
        double t = 0;
        if (when != "at" && when != "after") {
            bad("a step starts with 'at SECONDS' or 'after SECONDS'");
            continue;
        }
        if (!number(word(rest), t) || t < 0) {
            bad("the time must be a number of seconds, 0 or more");
            continue;
        }
        ScriptStep step;
        // "after" counts from the line written before it, not from the step that plays before it:
        // "at 2.0", "after 0.5", "after 0.5" give 2.0, 2.5 and 3.0.
        step.at = when == "after" ? lastTime + t : t;
        step.line = lineNo;
        const std::string action = lower(word(rest));
        bool ok = true;
        if (action == "down" || action == "move" || action == "up") {
            step.kind = action == "down" ? ScriptStep::Kind::Down
                        : action == "move" ? ScriptStep::Kind::Move
                                           : ScriptStep::Kind::Up;
            ok = point(rest, step.position, step.finger);
            if (!ok) bad(Log::cat("'", action, "' needs X Y and may take a finger number"));
        } else if (action == "tap") {
            // Numbers are tried first: "tap 100 200" is a position, while "tap Canvas/Menu/Play"
            // fails as one and the untouched rest becomes the path, spaces inside it included.
            if (point(rest, step.position, step.finger)) {
                step.kind = ScriptStep::Kind::TapPoint;
            } else if (!rest.empty()) {
                step.kind = ScriptStep::Kind::TapPath;
                step.text = std::string(rest);
            } else {
                ok = false;
                bad("'tap' needs an object path or X Y");
            }
        } else if (action == "key") {
            step.kind = ScriptStep::Kind::Key;
            const std::string_view name = word(rest);
            ok = keyNamed(name, step.key) && rest.empty();
            if (!ok) bad(Log::cat("unknown key '", name, "' (escape, f11 or back)"));
        } else if (action == "screenshot") {
            step.kind = ScriptStep::Kind::Screenshot;
            step.text = std::string(rest);
            ok = !rest.empty();
            if (!ok) bad("'screenshot' needs a file name");
        } else if (action == "quit") {
            step.kind = ScriptStep::Kind::Quit;
            ok = rest.empty();
            if (!ok) bad("'quit' takes nothing more");
        } else {
            ok = false;
            bad(Log::cat("unknown action '", action, "'"));
        }
        if (!ok) continue;
        // Moved on only by accepted lines, so an "after" that follows a skipped line counts from
        // the last good one.
        lastTime = step.at;
        steps_.push_back(std::move(step));
    }
    // Steps play in time order; lines of the same time in the order written.
    std::stable_sort(steps_.begin() + static_cast<std::ptrdiff_t>(std::max(firstNew, next_)), steps_.end(),
                     [](const ScriptStep& a, const ScriptStep& b) { return a.at < b.at; });
}

void ScriptPlayer::update(Engine& engine, double now) {
    // Releases go out before the due steps. A tap pressed below is therefore held until the next
    // call, which gives the engine a frame that sees the finger down.
    for (const PendingUp& up : pendingUps_) engine.pointerUp(up.position, up.finger);
    pendingUps_.clear();
    // With this slack a step at 1.0 still plays when now is 0.9999995, not a frame later.
    constexpr double kSlack = 1e-6; // frame times add up in floats
    while (next_ < steps_.size() && steps_[next_].at <= now + kSlack) run(engine, steps_[next_++]);
}

void ScriptPlayer::run(Engine& engine, const ScriptStep& step) {
    auto warn = [&](std::string_view why) { Log::warning(Log::cat(source_, ":", step.line, ": ", why)); };
    switch (step.kind) {
    case ScriptStep::Kind::Down: engine.pointerDown(step.position, step.finger); break;
    case ScriptStep::Kind::Move: engine.pointerMove(step.position, step.finger); break;
    case ScriptStep::Kind::Up: engine.pointerUp(step.position, step.finger); break;
    case ScriptStep::Kind::TapPoint:
        engine.pointerDown(step.position, step.finger);
        pendingUps_.push_back({step.position, step.finger});
        break;
    case ScriptStep::Kind::TapPath: {
        // The path is looked up when the step plays, not when it is parsed, so it can name an
        // object that earlier steps brought up.
        const GameObject* o = GameObject::findGlobal(step.text);
        if (!o) {
            warn(Log::cat("nothing shown at '", step.text, "' to tap"));
            break;
        }
        // A finger can press only what it sees on the screen and reaches first.
        std::string whyNot;
        const auto centre = engine.pressableCentre(o, &whyNot);
        if (!centre) {
            warn(Log::cat("'", step.text, "' cannot be tapped: ", whyNot, "; tap skipped"));
            break;
        }
        engine.pointerDown(*centre, 0);
        // The release goes to the point that was pressed, even if the object moves or disappears
        // in between.
        pendingUps_.push_back({*centre, 0});
        break;
    }
    case ScriptStep::Kind::Key: engine.pressKey(step.key); break;
    case ScriptStep::Kind::Screenshot:
        if (!screenshot_) warn("no screenshots in this run");
        else if (!screenshot_(step.text)) warn(Log::cat("screenshot '", step.text, "' was not written"));
        break;
    case ScriptStep::Kind::Quit: engine.runtime().quit(); break;
    }
}

} // namespace engine
