#include "engine/render/SdlBackend.h"
#include "engine/render/WindowFit.h"

#include "engine/render/Drawable.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/gfx/PictureSizes.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/render/PointerTranslator.h"
#include "engine/render/RendererChoice.h"
#include "engine/render/SdlPainter.h"
#include "engine/render/CanvasSpace.h"
#include "engine/render/X11Window.h"

namespace engine {
namespace {

// Small enough for portrait and square windows as well as landscape ones.
constexpr int kMinWidth = 400, kMinHeight = 400;
constexpr long long kSweepEvery = 120; // frames between looks for textures nobody draws any more
constexpr double kDefaultRefreshRate = 60;
constexpr int kLongestWaitMs = 1000; // an idle wait looks again after this at the latest

class SdlWindowBackend final : public WindowBackend {
public:
    SdlWindowBackend(SDL_Window* window, SDL_Renderer* renderer)
        : window_(window), renderer_(renderer), painter_(renderer) {
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.name) rendererName_ = info.name;
        // The software renderer draws into the window's surface, which keeps the last frame:
        // a frame can be drawn and shown where it changed only.
        retained_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        updateSizes();
        updateRefreshRate();
    }

    // shutdown() may already have been called by the owner; the pointers it sets to null keep the
    // window and renderer from being destroyed twice.
    ~SdlWindowBackend() override { shutdown(); }

    const char* name() const override { return "window"; }
    std::string rendererName() const override { return rendererName_; }
    Vec2 windowSize() const override { return drawable_; }
    Vec2 pointSize() const override { return points_; }
    bool fullscreen() const override { return fullscreen_; }
    std::optional<Vec2> desktopSize() const override { return x11::realSize(window_); }

    void setFullscreen(bool on) override {
        // Asking for the present state again must do nothing: a second "on" would overwrite the
        // remembered window place with the desktop's.
        if (!window_ || on == fullscreen_) return;
        if (on) {
            SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
            SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
        }
        // Without a window manager nobody carries out SDL's fullscreen request, while SDL goes on
        // to report the desktop's size: the window then covers the desktop by itself, borderless.
        const bool own = on ? x11::windowManagerRunning(window_) == false : ownFullscreen_;
        // Fullscreen is left the way it was entered, which is why ownFullscreen_ and not a new
        // look at the window manager decides when turning it off.
        if (own) {
            if (on) {
                SDL_Rect desktop{};
                // SDL gives a negative index when it cannot tell the display; the first display is
                // used then.
                if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &desktop) != 0) {
                    Log::warning(Log::cat("Window: cannot change to fullscreen: ", SDL_GetError()));
                    // Leaves before fullscreen_ changes, so the flag goes on describing the window
                    // as it is and a later try is not taken for a repeat.
                    return;
                }
                SDL_SetWindowBordered(window_, SDL_FALSE);
                SDL_SetWindowPosition(window_, desktop.x, desktop.y);
                SDL_SetWindowSize(window_, desktop.w, desktop.h);
            } else {
                SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
                SDL_SetWindowBordered(window_, SDL_TRUE);
                SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
            }
            ownFullscreen_ = on;
        } else if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
            Log::warning(Log::cat("Window: cannot change to ", on ? "fullscreen" : "a window", ": ", SDL_GetError()));
            return;
        }
        fullscreen_ = on;
        // Must come after the flag is set, since updateSizes() corrects SDL's idea of the size
        // only outside fullscreen.
        updateSizes();
        Log::info(Log::cat("Window: ", on ? "fullscreen" : "a window", ", ", drawable_.x, "x", drawable_.y, " pixels"));
    }

    void pressKey(Key key) override {
        // F11 changes the window and still reaches Input like any other key. Keyboard events come
        // through here too, so a key pressed by a caller acts the same as a real one.
        if (key == Key::F11) setFullscreen(!fullscreen_);
        Input::keyDown(key);
    }

    void resize(Vec2 points) override {
        if (!window_) return;
        // Each side is raised to its minimum separately: 300x900 becomes 400x900. The size is then
        // read back rather than assumed.
        SDL_SetWindowSize(window_, std::max(static_cast<int>(points.x), kMinWidth),
                          std::max(static_cast<int>(points.y), kMinHeight));
        updateSizes();
    }

    bool pumpEvents(Runtime&) override {
        if (!window_) return false;
        bool open = true;
        SDL_Event e;
        // The queue is emptied even after a quit event, so the events behind it are still handled
        // before false is returned.
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
            case SDL_QUIT: open = false; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
                    updateSizes();
                // What the window shows may be gone or elsewhere: the next frame is presented.
                if (e.window.event != SDL_WINDOWEVENT_ENTER && e.window.event != SDL_WINDOWEVENT_LEAVE &&
                    e.window.event != SDL_WINDOWEVENT_FOCUS_GAINED && e.window.event != SDL_WINDOWEVENT_FOCUS_LOST)
                    redraw_ = true;
                // A window moved to another display may meet another refresh rate, which
                // frameInterval() reports.
                if (e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED || e.window.event == SDL_WINDOWEVENT_MOVED)
                    updateRefreshRate();
                // Releases may go to another window once the focus is lost; without the cancel a
                // finger or button could stay down in the game.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) pointers_.cancelAll();
                break;
            case SDL_KEYDOWN:
                // A held key repeats its event; without this, holding F11 would flip the window
                // back and forth.
                if (e.key.repeat) break;
                switch (e.key.keysym.sym) {
                case SDLK_F11: pressKey(Key::F11); break;
                // F3 is used up here and does not reach Input.
                case SDLK_F3: FrameOverlay::setShown(!FrameOverlay::shown()); break;
                case SDLK_ESCAPE: pressKey(Key::Escape); break;
                // Android's back button arrives as this key because createWindowBackend() asks SDL
                // to trap it.
                case SDLK_AC_BACK: pressKey(Key::Back); break;
                default: break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                PlatformPointer p;
                p.kind = e.type == SDL_MOUSEBUTTONDOWN ? PlatformPointer::MouseDown : PlatformPointer::MouseUp;
                // SDL gives the mouse in window points, while its touch positions below are
                // already fractions of the window.
                p.normal = pointToNormal(e.button.x, e.button.y);
                p.button = e.button.button;
                p.fromTouch = e.button.which == SDL_TOUCH_MOUSEID;
                pointers_.handle(p);
                break;
            }
            case SDL_MOUSEMOTION: {
                PlatformPointer p;
                p.kind = PlatformPointer::MouseMove;
                p.normal = pointToNormal(e.motion.x, e.motion.y);
                p.fromTouch = e.motion.which == SDL_TOUCH_MOUSEID;
                pointers_.handle(p);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                PlatformPointer p;
                p.kind = e.type == SDL_FINGERDOWN     ? PlatformPointer::FingerDown
                         : e.type == SDL_FINGERMOTION ? PlatformPointer::FingerMove
                                                      : PlatformPointer::FingerUp;
                p.normal = {e.tfinger.x, e.tfinger.y};
                p.finger = static_cast<long long>(e.tfinger.fingerId);
                pointers_.handle(p);
                break;
            }
            case SDL_APP_WILLENTERBACKGROUND: pointers_.cancelAll(); break;
            // The backdrop's pixels (or every texture) are gone: they are made again.
            case SDL_RENDER_TARGETS_RESET:
                painter_.forgetBackdrop();
                // The scene may not have changed at all, in which case comparing the lists alone
                // would leave the window without its picture.
                redraw_ = true;
                break;
            case SDL_RENDER_DEVICE_RESET:
                painter_.release();
                redraw_ = true;
                break;
            default: break;
            }
        }
        // Published on each pump, events or not, so whatever runs between this and render() sees
        // the current canvas size.
        CanvasSpace::setWindowSize(drawable_);
        return open;
    }

    bool render(Runtime& runtime) override {
        if (!renderer_) return false;
        CanvasSpace::setWindowSize(drawable_);
        next_.build(runtime);
        // A frame the same as the one on screen is not drawn again.
        const bool same = next_.sameAs(list_);
        const bool changed = redraw_ || !same;
        std::swap(list_, next_);
        if (changed && retained_ && !redraw_) {
            const std::vector<PixelRect> rects = painter_.drawChanges(list_, drawable_, next_);
            SDL_RenderFlush(renderer_);
            damage_.clear();
            for (const PixelRect& r : rects) damage_.push_back({r.x, r.y, r.w, r.h});
            if (!damage_.empty() && SDL_UpdateWindowSurfaceRects(window_, damage_.data(), static_cast<int>(damage_.size())) != 0)
                SDL_RenderPresent(renderer_);
        } else if (changed) {
            painter_.draw(list_, drawable_, same ? nullptr : &next_);
            SDL_RenderPresent(renderer_);
            redraw_ = false;
        }
        if (++frames_ % kSweepEvery == 0) painter_.sweep();
        return changed;
    }

    bool waitEvents(double seconds) override {
        if (!window_) return false;
        // Rounded up, so a timed change is never woken for a millisecond early.
        const double ms = std::min(std::ceil(seconds * 1000.0), static_cast<double>(kLongestWaitMs));
        // 0.0161 seconds waits 17 ms, and the cap is applied before the conversion to int, so a
        // very long or infinite wait becomes 1000 ms. The null event leaves what arrived in the
        // queue for pumpEvents().
        return SDL_WaitEventTimeout(nullptr, static_cast<int>(ms)) == 1;
    }

    // The rate is above zero in every case, since updateRefreshRate() falls back to 60.
    double frameInterval() const override { return 1.0 / refreshRate_; }

    void prepareTexture(const std::shared_ptr<const Bitmap>& bitmap) override {
        if (renderer_) painter_.prepare(bitmap);
    }

    bool screenshot(const std::string& pngPath) override {
        if (!renderer_) {
            Log::warning(Log::cat("Screenshot: no window to take ", pngPath, " from"));
            return false;
        }
        // The back buffer is undefined after presenting: draw the last frame again to read it.
        painter_.draw(list_, drawable_, nullptr);
        // The shot has the renderer's output size in pixels, which on a high-density display is
        // larger than the window's size in points.
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        Bitmap shot(w, h);
        // The size is tested first, so SDL is not asked to write into an empty bitmap.
        const bool read = w > 0 && h > 0 &&
                          SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot.pixels.data(),
                                               static_cast<int>(shot.stride())) == 0;
        // Presented only after the pixels are read, and also when reading failed, so the frame
        // drawn for the shot is finished either way.
        SDL_RenderPresent(renderer_);
        if (!read) {
            Log::warning(Log::cat("Screenshot: cannot read the window's pixels: ", SDL_GetError()));
            return false;
        }
        for (std::size_t i = 3; i < shot.pixels.size(); i += 4) shot.pixels[i] = 255; // the window is opaque
        std::error_code ec;
        const std::filesystem::path parent = std::filesystem::path(pngPath).parent_path();
        // The error code overload does not throw; whether the picture could be written is told by
        // savePng() below. A bare file name has no parent and needs no folder.
        if (!parent.empty()) std::filesystem::create_directories(parent, ec);
        if (!shot.savePng(pngPath)) return false;
        Log::info(Log::cat("Screenshot: ", pngPath, " (", w, "x", h, ")"));
        return true;
    }

    // Works from the inside out: the painter lets go of its textures while their renderer still
    // exists, then the renderer goes, then its window. The video subsystem is quit only if
    // something was open, which matches the one start in createWindowBackend() however often this
    // is called.
    void shutdown() override {
        painter_.release();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        if (renderer_ || window_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        renderer_ = nullptr;
        window_ = nullptr;
    }

private:
    // The one place where both sizes are set. Whatever may change the window's size calls it, so
    // that drawing, canvas and pointer positions stay in step.
    void updateSizes() {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        // The drawing follows the window's real size: when SDL's idea of it is out of date (a
        // fullscreen change the desktop did not make), SDL is told the size the window has.
        if (const auto real = x11::realSize(window_); real && !fullscreen_ && (real->x != w || real->y != h)) {
            SDL_SetWindowSize(window_, static_cast<int>(real->x), static_cast<int>(real->y));
            // Read back, so points_ holds what SDL really took and mouse positions are divided by
            // the same size SDL measures them in.
            SDL_GetWindowSize(window_, &w, &h);
        }
        // At least 1, because pointToNormal() divides by it; the drawable size gets the same floor
        // for the aspect below.
        points_ = {static_cast<float>(std::max(w, 1)), static_cast<float>(std::max(h, 1))};
        int dw = 0, dh = 0;
        // On a high-density display a window of 1280x720 points can have 2560x1440 pixels. If the
        // renderer cannot tell, points are taken as pixels.
        if (SDL_GetRendererOutputSize(renderer_, &dw, &dh) != 0 || dw <= 0 || dh <= 0) {
            dw = w;
            dh = h;
        }
        drawable_ = {static_cast<float>(std::max(dw, 1)), static_cast<float>(std::max(dh, 1))};
        CanvasSpace::setWindowSize(drawable_);
        // The same canvas as CanvasSpace::size(): 2560x1440 pixels gives 720 * 2560 / 1440 = 1280
        // units across. If the two differed, taps would land beside what is drawn.
        pointers_.setCanvasSize({CanvasSpace::kHeight * drawable_.x / drawable_.y, CanvasSpace::kHeight});
    }

    // The display's rate, 60 Hz when it does not say.
    void updateRefreshRate() {
        SDL_DisplayMode mode{};
        const int display = SDL_GetWindowDisplayIndex(window_);
        // SDL reports a rate of 0 when it is unknown, and frameInterval() divides by this value.
        refreshRate_ = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0
                           ? mode.refresh_rate
                           : kDefaultRefreshRate;
    }

    Vec2 pointToNormal(int x, int y) const {
        // Divided by points and not pixels: x = 640 in a window 1280 points wide is 0.5 at any
        // pixel density.
        return {static_cast<float>(x) / points_.x, static_cast<float>(y) / points_.y};
    }

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::string rendererName_ = "unknown";
    Vec2 points_{1280, 720}, drawable_{1280, 720};
    bool fullscreen_ = false;
    bool ownFullscreen_ = false; // fullscreen made by the window itself (no window manager)
    SDL_Rect windowed_{0, 0, 1280, 720}; // where the window was before fullscreen
    long long frames_ = 0;
    PointerTranslator pointers_;
    SdlPainter painter_;
    DrawList list_; // the frame on screen
    DrawList next_; // the frame being built
    bool redraw_ = true;
    bool retained_ = false;       // the window keeps the last frame's pixels
    std::vector<SDL_Rect> damage_; // the rectangles of the last frame drawn
    double refreshRate_ = kDefaultRefreshRate;
};

} // namespace

std::unique_ptr<Backend> createWindowBackend(const WindowOptions& options) {
    // One tap is one event: the mouse does not also make touches (and the touches' made-up
    // mouse events are dropped by the backend).
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight Portrait PortraitUpsideDown");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::error(Log::cat("Window: no video device: ", SDL_GetError()));
        return nullptr;
    }
    int w = std::max(options.width, kMinWidth), h = std::max(options.height, kMinHeight);
    if (w != options.width || h != options.height)
        Log::warning(Log::cat("Window: ", options.width, "x", options.height, " is below the smallest window (", kMinWidth,
                              "x", kMinHeight, "); opening ", w, "x", h));
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    SDL_Rect usable{};
    if (options.fitToScreen && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        // The default window opens whole on a small screen (a 1024 x 600 netbook, a panel below).
        const Vec2 fitted = fitWindowToScreen({static_cast<float>(w), static_cast<float>(h)},
                                              {static_cast<float>(usable.w), static_cast<float>(usable.h)},
                                              {static_cast<float>(kMinWidth), static_cast<float>(kMinHeight)});
        if (static_cast<int>(fitted.x) != w || static_cast<int>(fitted.y) != h)
            Log::info(Log::cat("Window: ", w, "x", h, " does not fit the screen's ", usable.w, "x", usable.h, "; opening ",
                               fitted.x, "x", fitted.y));
        w = static_cast<int>(fitted.x);
        h = static_cast<int>(fitted.y);
        x = usable.x + std::max(0, (usable.w - w) / 2);
        y = usable.y + std::max(0, (usable.h - h) / 2); // the frame's room is split above and below
    }
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), x, y, w, h,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
    if (!window) {
        Log::error(Log::cat("Window: cannot open a window: ", SDL_GetError()));
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window, kMinWidth, kMinHeight);
    if (!options.iconPath.empty()) {
        // Bitmap::loadPng reads any picture SDL2_image knows, the SVG icon included.
        Bitmap icon = Bitmap::loadPng(options.iconPath);
        SDL_Surface* surface = icon.empty() ? nullptr
                                            : SDL_CreateRGBSurfaceWithFormatFrom(icon.data(0, 0), icon.width, icon.height, 32,
                                                                                 static_cast<int>(icon.stride()), SDL_PIXELFORMAT_RGBA32);
        if (surface) {
            SDL_SetWindowIcon(window, surface);
            SDL_FreeSurface(surface);
        } else {
            Log::warning(Log::cat("Window: no icon from ", options.iconPath));
        }
    }
    SDL_DisableScreenSaver(); // a child watching a game must never see the screen dim

    SDL_Renderer* renderer = createWindowRenderer(window);
    if (!renderer) {
        Log::error(Log::cat("Window: cannot draw in the window: ", SDL_GetError()));
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    // On a real screen, pictures with vector art are drawn at the pixels they cover.
    PictureSizes::setEnabled(true);
    auto backend = std::make_unique<SdlWindowBackend>(window, renderer);
    Log::info(Log::cat("Window: ", backend->windowSize().x, "x", backend->windowSize().y, " pixels, renderer ",
                       backend->rendererName()));
    return backend;
}

// Needs no window of its own: the null parent makes a free-standing dialog, so it can also report
// that the window could not be opened.
bool showErrorDialog(const std::string& title, const std::string& message) {
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr) == 0) return true;
    Log::info(Log::cat("No dialog could be shown (", SDL_GetError(), ")"));
    return false;
}

bool takeScreenshot(Backend& backend, const std::string& pngPath) {
    // Asks whether the backend can take pictures rather than which kind it is; one that cannot
    // gets a warning and false.
    if (auto* source = dynamic_cast<ScreenshotSource*>(&backend)) return source->screenshot(pngPath);
    Log::warning(Log::cat("Screenshot: no window (", backend.name(), " backend); ", pngPath, " not written"));
    return false;
}

} // namespace engine
