// The real window under a virtual X server: the render test scene is drawn, screenshotted
// and checked for the colours expected at known places; the PNGs stay in the build folder.
//
// RenderWindow.DrawsTestScene starts this same test program under xvfb-run with
// ZINTARO_RENDER_WINDOW_INNER set, which runs the RenderWindow.*Inner tests in a window.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/gfx/Bitmap.h"
#include "engine/core/Log.h"
#include "engine/gfx/EmojiRenderer.h"
#include "engine/host/HostBridge.h"
#include "engine/render/SdlBackend.h"
#include "engine/tools/TestScene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "support/EnvGuard.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kInnerVar = "ZINTARO_RENDER_WINDOW_INNER";

std::string screenshotPath(const std::string& name) {
    return (fs::path(ZINTARO_BUILD_DIR) / "screenshots" / name).string();
}

bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string p = path;
    for (std::size_t start = 0; start <= p.size();) {
        const std::size_t end = std::min(p.find(':', start), p.size());
        if (fs::exists(fs::path(p.substr(start, end - start)) / program)) return true;
        start = end + 1;
    }
    return false;
}

// Runs a command with an argument list; its exit status, or -1 when it could not run.
int run(const std::vector<std::string>& args) {
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(RenderWindow, DrawsTestScene) {
    if (std::getenv(kInnerVar)) GTEST_SKIP() << "this is the inner run";
    if (!onPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    std::error_code ec;
    fs::remove(screenshotPath("render_test.png"), ec);
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    // Leaks are checked in the window too; what system libraries keep until exit is named in the
    // suppressions (the graphics drivers are kept loaded, see WindowScene, so they can be named).
    const int status = run({"env", std::string(kInnerVar) + "=1", "SDL_AUDIODRIVER=dummy",
                            "ASAN_OPTIONS=detect_leaks=1:abort_on_error=1",
                            std::string("LSAN_OPTIONS=print_suppressions=0:suppressions=") + ZINTARO_LSAN_SUPPRESSIONS,
                            "xvfb-run", "-a", "-s",
                            "-screen 0 1280x720x24", self, "--gtest_filter=RenderWindow.*Inner"});
    EXPECT_EQ(status, 0) << "the window test failed under Xvfb (its output is above)";
    EXPECT_TRUE(fs::exists(screenshotPath("render_test.png")));
}

// ---- inside the window ----

struct Shot {
    Bitmap bitmap;
    float scale = 1; // pixels per canvas unit
    Rgba at(Vec2 canvas) const {
        return bitmap.get(static_cast<int>(canvas.x * scale), static_cast<int>(bitmap.height - canvas.y * scale));
    }
};

::testing::AssertionResult near(Rgba got, Rgba want, int tolerance = 12) {
    const int d = std::max({std::abs(got.r - want.r), std::abs(got.g - want.g), std::abs(got.b - want.b)});
    if (d <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << int(got.r) << ", " << int(got.g) << ", " << int(got.b)
                                         << "), want (" << int(want.r) << ", " << int(want.g) << ", " << int(want.b) << ")";
}

int brightness(Rgba c) { return c.r + c.g + c.b; }

class WindowScene {
public:
    WindowScene() : engine_(options()) {
        engine_.runtime().registerScene(kRenderTestScene, buildRenderTestScene, false);
        engine_.runtime().loadSceneNow(kRenderTestScene);
    }
    static EngineOptions options() {
        // The graphics drivers stay loaded to the end of the run, so that the leak check can name
        // the system libraries that keep memory until exit (and the suppressions can leave them out).
        static const bool kept = [] {
            dlopen("libGL.so.1", RTLD_NOW | RTLD_NODELETE);
            // The software driver the virtual X server's GL uses, wherever the system keeps it.
            for (const char* dir : {"/usr/lib/x86_64-linux-gnu/dri", "/usr/lib/aarch64-linux-gnu/dri", "/usr/lib64/dri",
                                    "/usr/lib/dri"})
                if (dlopen((std::string(dir) + "/swrast_dri.so").c_str(), RTLD_NOW | RTLD_NODELETE)) break;
            return true;
        }();
        (void)kept;
        EngineOptions o;
        o.headless = false;
        o.windowSize = {1280, 720};
        return o;
    }
    Engine& engine() { return engine_; }
    WindowBackend* window() { return dynamic_cast<WindowBackend*>(&engine_.backend()); }

    // A point in an object's rectangle: (0, 0) its centre, (±0.5, ±0.5) its edges.
    Vec2 point(const std::string& path, Vec2 fraction = {0, 0}) {
        const GameObject* o = GameObject::findGlobal(std::string(kRenderTestScene) + "/" + path);
        EXPECT_NE(o, nullptr) << path;
        if (!o) return {};
        const auto* rt = o->getComponent<RectTransform>();
        const Rect r = rt->rect();
        return rt->localToCanvas({r.x + r.w * (0.5f + fraction.x), r.y + r.h * (0.5f + fraction.y)});
    }

    Shot shoot(const std::string& name) {
        const std::string path = screenshotPath(name);
        EXPECT_TRUE(engine_.screenshot(path));
        Shot s;
        s.bitmap = Bitmap::loadPng(path);
        s.scale = static_cast<float>(s.bitmap.height) / Canvas::kHeight;
        return s;
    }

    // Pixels near a colour inside an object's rectangle.
    int countNear(const Shot& shot, const std::string& path, Rgba color, int tolerance) {
        const Vec2 lo = point(path, {-0.5f, -0.5f}), hi = point(path, {0.5f, 0.5f});
        int n = 0;
        for (float y = lo.y; y < hi.y; y += 1 / shot.scale)
            for (float x = lo.x; x < hi.x; x += 1 / shot.scale)
                if (near(shot.at({x, y}), color, tolerance)) ++n;
        return n;
    }

private:
    Engine engine_;
};

TEST(RenderWindow, DrawsTestSceneInner) {
    if (!std::getenv(kInnerVar)) GTEST_SKIP() << "runs in a window, started by RenderWindow.DrawsTestScene";
    WindowScene scene;
    ASSERT_NE(scene.window(), nullptr) << "no window under Xvfb";
    std::printf("renderer: %s, %gx%g pixels\n", scene.window()->rendererName().c_str(),
                scene.engine().backend().windowSize().x, scene.engine().backend().windowSize().y);
    scene.engine().advance(0.5f);
    const Shot shot = scene.shoot("render_test.png");
    ASSERT_FALSE(shot.bitmap.empty());

    const Rgba sky{150, 215, 255}, grey{128, 128, 128};
    EXPECT_TRUE(near(shot.at({4, 716}), sky)) << "background in the top-left corner";
    EXPECT_TRUE(near(shot.at(scene.point("RedSquare")), {255, 0, 0})) << "tinted square";
    EXPECT_TRUE(near(shot.at(scene.point("SlicedPanel", {-0.45f, 0})), {255, 152, 0})) << "sliced panel's edge";
    EXPECT_TRUE(near(shot.at(scene.point("FillBar", {-0.25f, 0})), {60, 180, 75})) << "filled part of the bar";
    EXPECT_TRUE(near(shot.at(scene.point("FillBar", {0.35f, 0})), grey)) << "empty part of the bar";
    EXPECT_TRUE(near(shot.at(scene.point("Radial", {0.3f, 0})), {30, 90, 230})) << "radial fill at three o'clock";
    EXPECT_TRUE(near(shot.at(scene.point("Radial", {-0.2f, 0.2f})), grey)) << "radial fill's gap before twelve";
    EXPECT_TRUE(near(shot.at(scene.point("Faded/White")), {202, 235, 255})) << "half-transparent group over the sky";
    EXPECT_TRUE(near(shot.at(scene.point("OverWorld")), {140, 40, 200})) << "UI over the world sprite";

    // World: the nearer block covers the sun where they overlap; the sun shows elsewhere.
    const Vec2 centre = Canvas::size() / 2;
    EXPECT_TRUE(near(shot.at(centre + Vec2{-440, -288}), {220, 30, 30})) << "nearer sprite on top";
    EXPECT_TRUE(near(shot.at(centre + Vec2{-515, -250}), {255, 200, 0})) << "world sprite";

    if (EmojiRenderer::shared().fontAvailable()) {
        const Rgba apple = shot.at(scene.point("apple"));
        EXPECT_GT(apple.r, 150) << "the apple is red";
        EXPECT_LT(apple.g, 110);
    }
    for (const char* t : {"Chinese", "Spanish", "Portuguese"})
        EXPECT_GT(scene.countNear(shot, t, {30, 40, 90}, 40), 300) << t << " text is drawn in its box";

    // The button darkens while pressed, and a click bursts confetti.
    const Vec2 face = scene.point("Button", {-0.4f, -0.1f});
    const int before = brightness(shot.at(face));
    scene.engine().pointerDown(scene.point("Button"));
    scene.engine().advance(0.1f);
    const Shot pressed = scene.shoot("render_test_pressed.png");
    EXPECT_LT(brightness(pressed.at(face)), before * 9 / 10) << "pressed tint is darker";
    scene.engine().pointerUp(scene.point("Button"));
    scene.engine().advance(0.1f);
    const Shot released = scene.shoot("render_test_released.png");
    EXPECT_GT(brightness(released.at(face)), brightness(pressed.at(face))) << "the tint comes back";
}

// Under a virtual X server, which offers no direct rendering, the window draws with SDL's
// software renderer and loads no GL library. Checked in a process of its own, as the window
// tests above keep the GL drivers loaded for the leak check.
constexpr const char* kSoftwareChildVar = "ZINTARO_SOFTWARE_WINDOW_CHILD";

TEST(RenderWindow, DrawsInSoftwareWithNoGlLibrary) {
    if (std::getenv(kInnerVar) || std::getenv(kSoftwareChildVar)) GTEST_SKIP() << "this is the inner run";
    if (!onPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    if (const char* forced = std::getenv("SDL_RENDER_DRIVER"); forced && *forced) GTEST_SKIP() << "renderer forced";
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const int status = run({"env", std::string(kSoftwareChildVar) + "=1", "SDL_AUDIODRIVER=dummy",
                            "ASAN_OPTIONS=detect_leaks=1:abort_on_error=1",
                            std::string("LSAN_OPTIONS=print_suppressions=0:suppressions=") + ZINTARO_LSAN_SUPPRESSIONS,
                            "xvfb-run", "-a", "-s", "-screen 0 1280x720x24", self,
                            "--gtest_filter=RenderWindow.SoftwareWindowChild"});
    EXPECT_EQ(status, 0) << "the software window failed under Xvfb (its output is above)";
}

TEST(RenderWindow, SoftwareWindowChild) {
    if (!std::getenv(kSoftwareChildVar)) GTEST_SKIP() << "started by RenderWindow.DrawsInSoftwareWithNoGlLibrary";
    EngineOptions o;
    o.headless = false;
    o.windowSize = {1280, 720};
    Engine engine(o);
    engine.runtime().registerScene(kRenderTestScene, buildRenderTestScene, false);
    engine.runtime().loadSceneNow(kRenderTestScene);
    engine.advance(0.2f);
    auto* window = dynamic_cast<WindowBackend*>(&engine.backend());
    ASSERT_NE(window, nullptr) << "no window under Xvfb";
    EXPECT_EQ(window->rendererName(), "software");
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        for (const char* library : {"libGLX", "libGL.so", "libLLVM", "_dri.so"})
            EXPECT_EQ(line.find(library), std::string::npos) << "loaded: " << line;
}

TEST(RenderWindow, ALinkWithoutAnOpenerOnTheDesktopIsRefusedAndLoggedInner) {
    if (!std::getenv(kInnerVar)) GTEST_SKIP() << "runs in a window, started by RenderWindow.DrawsTestScene";
    WindowScene scene;
    testsupport::EnvGuard path("PATH", "/nonexistent");
    LogCapture log;
    EXPECT_FALSE(DesktopHost::shared().openLink("https://example.org/zintaro"));
    EXPECT_TRUE(log.contains("The link 'https://example.org/zintaro' could not be opened: this desktop has no program to "
                             "open links (xdg-open, package xdg-utils)"));
}

TEST(RenderWindow, FollowsResizesWithinTheMinimumAndFullscreenInner) {
    if (!std::getenv(kInnerVar)) GTEST_SKIP() << "runs in a window, started by RenderWindow.DrawsTestScene";
    WindowScene scene;
    WindowBackend* window = scene.window();
    ASSERT_NE(window, nullptr);
    // Frames until the platform has done what was asked, and a few more to draw it.
    auto settle = [&](auto done) {
        for (int i = 0; i < 60 && !done(); ++i) scene.engine().frame();
        scene.engine().advance(0.05f);
    };

    window->resize({1000, 720});
    settle([&] { return scene.engine().backend().windowSize().x == 1000; });
    EXPECT_EQ(scene.engine().backend().windowSize(), Vec2(1000, 720));
    EXPECT_FLOAT_EQ(Canvas::size().x, 1000) << "the canvas is 720 high and as wide as the window allows";
    const Shot narrow = scene.shoot("render_test_narrow.png");
    EXPECT_EQ(narrow.bitmap.width, 1000);
    EXPECT_TRUE(near(narrow.at(scene.point("Radial", {0.3f, 0})), {30, 90, 230})) << "UI follows the new canvas";

    window->resize({300, 200});
    settle([&] { return scene.engine().backend().windowSize().x != 1000; });
    EXPECT_EQ(window->pointSize(), Vec2(400, 400)) << "never below the minimum";

    // A portrait window is a window like any other.
    window->resize({450, 800});
    settle([&] { return scene.engine().backend().windowSize().x == 450; });
    EXPECT_EQ(scene.engine().backend().windowSize(), Vec2(450, 800));
    EXPECT_FLOAT_EQ(Canvas::size().x, 405);

    // F11 as a script presses it, with no window manager on this X server: the window itself
    // covers the whole (virtual) screen, and a second F11 gives the window back.
    scene.engine().pressKey(Key::F11);
    settle([&] { return window->pointSize().x == 1280; });
    EXPECT_TRUE(window->fullscreen());
    EXPECT_EQ(window->pointSize(), Vec2(1280, 720)) << "the whole (virtual) screen";
    if (const auto real = window->desktopSize()) {
        EXPECT_EQ(*real, Vec2(1280, 720)) << "the real window, not only SDL's idea";
    }
    EXPECT_EQ(scene.engine().backend().windowSize(), Vec2(1280, 720)) << "the drawing follows";

    scene.engine().pressKey(Key::F11);
    settle([&] { return window->pointSize().x == 450; });
    EXPECT_FALSE(window->fullscreen());
    EXPECT_EQ(window->pointSize(), Vec2(450, 800));
    if (const auto real = window->desktopSize()) {
        EXPECT_EQ(*real, Vec2(450, 800));
    }
    EXPECT_EQ(scene.engine().backend().windowSize(), Vec2(450, 800));
}

} // namespace
} // namespace engine
