// Every screen at every window shape, from a 9:21 phone held upright to a 21:9 monitor: every
// scene in the scene list (so a game added to the build is checked without a line here), as it
// starts and a few seconds on, with each of its dialogs and result overlays opened, and the
// grown-ups' gate over it. Controls are whole, reachable and apart; texts are whole and readable.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "shell/HoldGate.h"
#include "shell/WinScript.h"
#include "support/LayoutChecks.h"

namespace {

using engine::GameObject;
using engine::Vec2;

struct WindowShape {
    const char* name;
    Vec2 pixels;
};

void PrintTo(const WindowShape& shape, std::ostream* out) { *out << shape.name; }

const WindowShape kShapes[] = {
    {"9x21", {540, 1260}}, {"9x16", {450, 800}},  {"5x8", {800, 1280}},  {"1x1", {1000, 1000}},
    {"4x3", {1024, 768}},  {"16x9", {1280, 720}}, {"21x9", {2560, 1080}},
};

class ScreenShapes : public shelltest::ShellTest, public ::testing::WithParamInterface<WindowShape> {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(engine().setWindowSize(GetParam().pixels));
    }

    void expectWhole(const std::string& what) {
        const auto faults = testsupport::layoutFaults(engine());
        EXPECT_TRUE(faults.empty()) << GetParam().name << ", " << what << ":" << testsupport::joinFaults(faults);
    }

    // The screens a scene keeps hidden until it needs them: root canvases that start hidden
    // (dialogs) and the result overlays (layers with a WinScript).
    static std::vector<GameObject*> hiddenScreens() {
        std::vector<GameObject*> out;
        for (const auto& root : engine::Runtime::current().roots()) {
            if (root->destroyed() || !root->getComponent<engine::Canvas>()) continue;
            if (!root->activeSelf()) out.push_back(root.get());
            else
                for (const auto& child : root->children())
                    if (!child->activeSelf() && child->getComponent<zintaro::WinScript>()) out.push_back(child.get());
        }
        return out;
    }
};

TEST_P(ScreenShapes, EveryScreenIsWholeAndReachable) {
    for (int language : {2, 3, 1}) {
        for (const std::string& scene : engine::Runtime::current().sceneList()) {
            zintaro::Selection::setForRun(language, 3); // the biggest boards
            open(scene);
            const std::string at = scene + " (language " + std::to_string(language) + ")";
            engine().advance(1.5f, 0.1f); // past the entry animations (buttons flying in)
            expectWhole(at + " as it starts");
            engine().advance(8.0f, 0.1f);
            expectWhole(at + " 8 s on");
            for (GameObject* screen : hiddenScreens()) {
                screen->setActive(true);
                engine().advance(5.5f, 0.1f); // an overlay shows its buttons after 5 s
                expectWhole(at + " with " + screen->path());
                screen->setActive(false);
            }
            zintaro::askGrownUp([] {});
            engine().frame();
            expectWhole(at + " asking a grown-up");
            GameObject::destroyImmediate(GameObject::findGlobal("GrownUpGate"));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, ScreenShapes, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<WindowShape>& info) { return std::string(info.param.name); });

} // namespace
