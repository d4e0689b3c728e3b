/*
 * Checks timed input scripts and the JSON dump of the object tree, first inside the process and
 * then through the built program. In the in-process runs the afterDraw hook hands the engine's
 * real time to a ScriptPlayer, whose steps then show up as button clicks, handler calls, key
 * presses and log lines. A fixed step of 0.02 s bounds how late a step can run. A LogCapture has
 * to exist before the call whose messages are checked.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEvents.h"
#include "engine/tools/ScriptPlayer.h"
#include "engine/tools/TreeDump.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "support/TempDir.h"
#include "support/UiScene.h"

using namespace engine;
using testsupport::uiImage;

namespace {

TEST(ScriptPlayer, ReadsStepsInTimeOrderAndSkipsBadLinesByNumber) {
    LogCapture logs;
    ScriptPlayer script;
    script.parse("# a menu run\n"
                 "at 1.5 down 640 360\n"
                 "at 1.0 tap Canvas/Menu/Play Button   # a name with a space\n"
                 "after 0.25 up 640 360 2\n"
                 "at 2 jump\n"
                 "at -1 quit\n"
                 "at 2 down 640\n"
                 "at 2.5 key escape\n"
                 "at 3 key space\n"
                 "\n"
                 "at 4 screenshot out.png\n"
                 "at 5 quit\n",
                 "menu.txt");
    EXPECT_EQ(script.badLines(), 4);
    EXPECT_TRUE(logs.contains("menu.txt:5: unknown action 'jump'; line skipped"));
    EXPECT_TRUE(logs.contains("menu.txt:6: the time must be a number of seconds, 0 or more; line skipped"));
    EXPECT_TRUE(logs.contains("menu.txt:7: 'down' needs X Y and may take a finger number; line skipped"));
    EXPECT_TRUE(logs.contains("menu.txt:9: unknown key 'space' (escape, f11 or back); line skipped"));

    using K = ScriptStep::Kind;
    const auto& s = script.steps();
    // Twelve lines less four bad ones, a comment and a blank leave six. The assertion also guards
    // the indexing below.
    ASSERT_EQ(s.size(), 6u);
    EXPECT_EQ(s[0].kind, K::TapPath);
    // The trailing comment and the blanks before it are cut off, while the space inside the name
    // stays.
    EXPECT_EQ(s[0].text, "Canvas/Menu/Play Button");
    EXPECT_EQ(s[1].kind, K::Up); // 0.25 s after the line above it, not after the latest time
    EXPECT_DOUBLE_EQ(s[1].at, 1.25);
    EXPECT_EQ(s[1].finger, 2);
    EXPECT_EQ(s[2].kind, K::Down);
    EXPECT_EQ(s[2].line, 2);
    EXPECT_EQ(s[3].key, Key::Escape);
    EXPECT_EQ(s[4].text, "out.png");
    EXPECT_EQ(s[5].kind, K::Quit);
}

// Filled by the DragPad handlers in the order they are called. It outlives a single test, so a
// test that reads it clears it first.
std::vector<std::string> trail;

// Writes down the pointer's x, cut to a whole number, so that a whole gesture can be compared as a
// list of short texts.
class DragPad : public Behaviour<DragPad>, public PointerDownHandler, public DragHandler, public PointerUpHandler {
public:
    void onPointerDown(const PointerEvent& e) override { trail.push_back("down " + std::to_string(int(e.position.x))); }
    void onDrag(const PointerEvent& e) override { trail.push_back("drag " + std::to_string(int(e.position.x))); }
    void onPointerUp(const PointerEvent& e) override { trail.push_back("up " + std::to_string(int(e.position.x))); }
};

class EscapeWatch : public Behaviour<EscapeWatch> {
public:
    // Stays at -1 if the key never arrives, which fails the later check for at least 0.6.
    double seenAt = -1;
    void update(float) override {
        if (Input::keyPressedThisFrame(Key::Escape)) seenAt = Time::realtimeSinceStartup();
    }
};

TEST(ScriptPlayer, PlaysAScriptHeadlessThroughTheSamePointerPathAsAFinger) {
    trail.clear();
    Engine engine;
    GameObject* canvas = Canvas::create("Canvas");
    auto* play = uiImage("Play", canvas, {640, 500}, {200, 100})->gameObject().addComponent<Button>();
    int clicks = 0;
    play->addListener([&] { ++clicks; });
    uiImage("Pad", canvas, {300, 200}, {200, 200})->gameObject().addComponent<DragPad>();
    auto* watch = canvas->addComponent<EscapeWatch>();

    ScriptPlayer script;
    // An "after" time counts from the line above it, so the gesture runs at 0.3, 0.35, 0.4 and
    // 0.45 s. The pad spans x 200 to 400, so the move to 900 leaves it while the finger is still
    // down.
    script.parse("at 0.1 tap Canvas/Play\n"
                 "at 0.3 down 300 200\n"
                 "after 0.05 move 380 200\n"
                 "after 0.05 move 900 200\n"
                 "after 0.05 up 900 200\n"
                 "at 0.5 tap Canvas/Missing\n"
                 "at 0.6 key escape\n"
                 "at 0.7 screenshot shot.png\n"
                 "at 0.8 quit\n");
    std::vector<std::pair<std::string, double>> shots;
    // Only the path and the engine time are noted here; no picture is written.
    script.setScreenshotHandler([&](const std::string& path) {
        shots.emplace_back(path, engine.runtime().realtime());
        return true;
    });
    LoopOptions loop;
    loop.frames = 600;
    loop.fixedDt = 0.02f;
    Engine::RunHooks hooks;
    // The script is asked once a frame, after the draw, so a step runs on the first frame whose
    // time has reached it.
    hooks.afterDraw = [&](long long) { script.update(engine, engine.runtime().realtime()); };
    LogCapture logs;
    EXPECT_EQ(engine.run(loop, hooks), 0);

    EXPECT_TRUE(script.finished());
    EXPECT_EQ(clicks, 1);
    // The drag and the release at 900 still reach the pad, because the object that took the press
    // keeps the pointer until it is released.
    EXPECT_EQ(trail, (std::vector<std::string>{"down 300", "drag 380", "drag 900", "up 900"}));
    // A tap with no target is logged under its script line and the script goes on: the key,
    // screenshot and quit after it still happen.
    EXPECT_TRUE(logs.contains("script:6: nothing shown at 'Canvas/Missing' to tap"));
    EXPECT_GE(watch->seenAt, 0.6);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].first, "shot.png");
    // One step of 0.02 s is the most the screenshot may lag behind 0.7, with a little room for
    // rounding.
    EXPECT_NEAR(shots[0].second, 0.7, 0.021);
    // 0.8 s at 0.02 s a frame is frame 40; the limit of 45 leaves a few frames of slack.
    EXPECT_LT(engine.runtime().frame(), 45); // quit at 0.8 s, long before 600 frames
}

TEST(ScriptPlayer, TapsOnlyWhatAFingerCouldPress) {
    Engine engine; // 1280 × 720 canvas
    GameObject* canvas = Canvas::create("Canvas");
    int clicks = 0;
    auto button = [&](const std::string& name, Vec2 centre, GameObject* parent) {
        auto* b = uiImage(name, parent, centre, {100, 100})->gameObject().addComponent<Button>();
        b->addListener([&clicks] { ++clicks; });
        return b;
    };
    button("OffScreen", {1330, 360}, canvas);                   // its centre is right of the canvas
    button("Under", {300, 360}, canvas);                        // a dialog's panel lies over it
    GameObject* whole = &button("Whole", {900, 360}, canvas)->gameObject();
    // At (50, 50) in a button of 100 by 100 the label lies exactly on the button's centre, so the
    // press hits the label first.
    uiImage("Label", whole, {50, 50}, {40, 20}); // a child that takes the press for its button
    // This canvas lies above the first one. Its panel spans x 150 to 450 and y 210 to 510, which
    // hides the whole of "Under" at x 250 to 350 and y 310 to 410.
    GameObject* dialog = Canvas::create("Dialog", 5);
    uiImage("Panel", dialog, {300, 360}, {300, 300});

    std::string why;
    // A refusal puts its reason in the optional second argument, and the script player logs the
    // same reason when it skips a tap.
    EXPECT_FALSE(engine.pressableCentre(GameObject::findGlobal("Canvas/OffScreen"), &why));
    EXPECT_NE(why.find("off the screen"), std::string::npos) << why;
    EXPECT_FALSE(engine.pressableCentre(GameObject::findGlobal("Canvas/Under"), &why));
    EXPECT_EQ(why, "it is covered by 'Dialog/Panel'");
    // A child lying over its own button does not count as cover, and the child may be named as the
    // target too.
    EXPECT_TRUE(engine.pressableCentre(GameObject::findGlobal("Canvas/Whole")));
    EXPECT_TRUE(engine.pressableCentre(GameObject::findGlobal("Canvas/Whole/Label")));

    ScriptPlayer script;
    script.parse("at 0.1 tap Canvas/OffScreen\nat 0.2 tap Canvas/Under\nat 0.3 tap Canvas/Whole\nat 0.5 quit\n");
    LoopOptions loop;
    loop.frames = 100;
    loop.fixedDt = 0.02f;
    Engine::RunHooks hooks;
    hooks.afterDraw = [&](long long) { script.update(engine, engine.runtime().realtime()); };
    LogCapture logs;
    EXPECT_EQ(engine.run(loop, hooks), 0);
    EXPECT_EQ(clicks, 1) << "only the whole, uncovered button was pressed";
    EXPECT_TRUE(logs.contains("script:2: 'Canvas/Under' cannot be tapped: it is covered by 'Dialog/Panel'; tap skipped"));
    // Only the start of the message is compared, which fixes the script line, the path and the
    // kind of reason but leaves the rest of the wording open.
    bool offScreenLogged = false;
    for (const std::string& line : logs.lines())
        offScreenLogged = offScreenLogged || line.starts_with("script:1: 'Canvas/OffScreen' cannot be tapped: its centre");
    EXPECT_TRUE(offScreenLogged);
}

TEST(TreeDump, ListsActiveObjectsWithComponentsVisibilityRectanglesAndTexts) {
    Engine engine;
    engine.runtime().registerScene("Menu", [] {
        GameObject* canvas = Canvas::create("Canvas");
        Image* play = uiImage("Play", canvas, {640, 360}, {200, 80});
        play->setPicture("dog");
        play->gameObject().addComponent<Button>()->interactable = false;
        auto* label = testsupport::uiBox("Label", &play->gameObject(), {100, 40}, {200, 80})->gameObject().addComponent<Text>();
        label->text = "Jugar";
        // An alpha of 0 keeps the object in the dump but marks it as not shown, whereas the
        // inactive object below is left out altogether.
        uiImage("Faded", canvas, {100, 100}, {10, 10})->gameObject().addComponent<CanvasGroup>()->alpha = 0;
        uiImage("Hidden", canvas, {0, 0}, {1, 1})->gameObject().setActive(false);
    });
    engine.runtime().loadSceneNow("Menu");
    engine.frame();

    const auto dump = nlohmann::json::parse(TreeDump::toJson(engine.runtime()));
    EXPECT_EQ(dump["scene"], "Menu");
    EXPECT_EQ(dump["canvas"]["width"], 1280);
    std::map<std::string, nlohmann::json> byPath;
    // Indexed by path so that the checks do not depend on the order of the objects.
    for (const auto& o : dump["objects"]) byPath[o["path"]] = o;
    EXPECT_EQ(byPath.count("Canvas/Hidden"), 0u);

    const auto& p = byPath.at("Canvas/Play");
    // This braced list of plain strings becomes a JSON array, while the list of name and value
    // pairs for the rectangle below becomes an object.
    EXPECT_EQ(p["components"], nlohmann::json({"RectTransform", "Image", "Button"}));
    EXPECT_EQ(p["shown"], true);
    EXPECT_EQ(p["interactable"], false);
    // The box was placed by its centre, but the dump gives a corner: 640 - 200 / 2 = 540 and 360 -
    // 80 / 2 = 320.
    EXPECT_EQ(p["rect"], nlohmann::json({{"x", 540}, {"y", 320}, {"w", 200}, {"h", 80}}));
    EXPECT_EQ(p["picture"], "dog");
    EXPECT_EQ(byPath.at("Canvas/Play/Label")["text"], "Jugar");
    EXPECT_EQ(byPath.at("Canvas/Faded").count("picture"), 0u) << "an image without a picture names none";
    EXPECT_EQ(byPath.at("Canvas/Faded")["shown"], false);

    testsupport::TempDir dir;
    ASSERT_TRUE(TreeDump::write(engine.runtime(), dir.file("tree.json").string()));
    std::ifstream in(dir.file("tree.json"));
    // No frame runs between the two dumps, so the file must hold the same values as the text
    // parsed above.
    EXPECT_EQ(nlohmann::json::parse(in), dump);
}

// The old contents of errors are replaced, so a second call within one test sees only its own
// run's log. The result is -1 if the process did not exit normally.
int runZintaro(const std::string& args, std::string& errors) {
    testsupport::TempDir logDir;
    const std::string log = logDir.file("stderr.txt").string();
    const int status = std::system((std::string(ZINTARO_BINARY) + " " + args + " 2>" + log).c_str());
    std::ifstream in(log);
    errors.assign(std::istreambuf_iterator<char>(in), {});
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(AppTooling, RunsAScriptAndDumpsTheTreeAfterTheLastFrame) {
    testsupport::TempDir dir;
    // The stream is a temporary that closes here, so the script is complete before the program
    // opens it. Its bad second line is reported but does not change the exit code.
    std::ofstream(dir.file("run.txt")) << "at 0.1 tap 640 360\nat 0.2 wobble\nat 0.5 quit\n";
    const std::string tree = dir.file("tree.json").string();
    std::string errors;
    ASSERT_EQ(runZintaro("--headless --frames 300 --fixed-dt 0.02 --data-dir " + dir.str() + " --script " +
                             dir.file("run.txt").string() + " --dump-tree " + tree,
                         errors),
              0)
        << errors;
    EXPECT_NE(errors.find("run.txt:2: unknown action 'wobble'"), std::string::npos) << errors;
    std::ifstream in(tree);
    const auto dump = nlohmann::json::parse(in);
    // The quit at 0.5 s falls near frame 25 with steps of 0.02 s, so a count under 40 cannot come
    // from the limit of 300.
    EXPECT_LT(dump["frame"].get<int>(), 40); // the script's quit ended the run
    EXPECT_FALSE(dump["objects"].empty());

    // A script that cannot be found fails the run with code 2, unlike a bad line inside a script,
    // and the log names the file.
    EXPECT_EQ(runZintaro("--headless --frames 3 --data-dir " + dir.str() + " --script " + dir.file("none.txt").string(),
                         errors),
              2);
    EXPECT_NE(errors.find("none.txt"), std::string::npos);
}

} // namespace
