#include "engine/render/SdlBackend.h"

#include "engine/render/Drawable.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/render/PointerTranslator.h"
#include "engine/render/RendererChoice.h"
#include "engine/render/CanvasSpace.h"

namespace engine {
namespace {

constexpr int kMinWidth = 800, kMinHeight = 450;
constexpr long long kSweepEvery = 120; // frames between looks for textures nobody draws any more
constexpr double kDefaultRefreshRate = 60;
constexpr int kLongestWaitMs = 1000; // an idle wait looks again after this at the latest

// Transparent pixels take the colour of an opaque neighbour, so smooth filtering at the edge
// of a shape blends towards the shape's own colour and not towards black.
void bleedEdges(Bitmap& b) {
    if (b.width < 2 || b.height < 2) return;
    for (int pass = 0; pass < 2; ++pass) {
        const std::vector<uint8_t> src = b.pixels;
        auto at = [&](int x, int y) { return &src[(static_cast<std::size_t>(y) * b.width + x) * 4]; };
        for (int y = 0; y < b.height; ++y)
            for (int x = 0; x < b.width; ++x) {
                if (at(x, y)[3] != 0) continue;
                int r = 0, g = 0, bl = 0, n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= b.width || ny >= b.height) continue;
                        const uint8_t* p = at(nx, ny);
                        if (p[3] == 0 && (p[0] | p[1] | p[2]) == 0) continue;
                        r += p[0];
                        g += p[1];
                        bl += p[2];
                        ++n;
                    }
                if (n == 0) continue;
                uint8_t* d = b.data(x, y);
                d[0] = static_cast<uint8_t>(r / n);
                d[1] = static_cast<uint8_t>(g / n);
                d[2] = static_cast<uint8_t>(bl / n);
            }
    }
}

SDL_Color sdlColor(const Color& c) { return {c.r8(), c.g8(), c.b8(), c.a8()}; }

class SdlWindowBackend final : public WindowBackend {
public:
    SdlWindowBackend(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.name) rendererName_ = info.name;
        updateSizes();
        updateRefreshRate();
    }

    ~SdlWindowBackend() override { shutdown(); }

    const char* name() const override { return "window"; }
    std::string rendererName() const override { return rendererName_; }
    Vec2 windowSize() const override { return drawable_; }
    Vec2 pointSize() const override { return points_; }
    bool fullscreen() const override { return fullscreen_; }

    void setFullscreen(bool on) override {
        if (!window_) return;
        if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
            Log::warning(Log::cat("Window: cannot change to ", on ? "fullscreen" : "a window", ": ", SDL_GetError()));
            return;
        }
        fullscreen_ = on;
        updateSizes();
    }

    void resize(Vec2 points) override {
        if (!window_) return;
        SDL_SetWindowSize(window_, std::max(static_cast<int>(points.x), kMinWidth),
                          std::max(static_cast<int>(points.y), kMinHeight));
        updateSizes();
    }

    bool pumpEvents(Runtime&) override {
        if (!window_) return false;
        bool open = true;
        SDL_Event e;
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
                if (e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED || e.window.event == SDL_WINDOWEVENT_MOVED)
                    updateRefreshRate();
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) pointers_.cancelAll();
                break;
            case SDL_KEYDOWN:
                if (e.key.repeat) break;
                switch (e.key.keysym.sym) {
                case SDLK_F11:
                    setFullscreen(!fullscreen_);
                    Input::keyDown(Key::F11);
                    break;
                case SDLK_F3: FrameOverlay::setShown(!FrameOverlay::shown()); break;
                case SDLK_ESCAPE: Input::keyDown(Key::Escape); break;
                case SDLK_AC_BACK: Input::keyDown(Key::Back); break;
                default: break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                PlatformPointer p;
                p.kind = e.type == SDL_MOUSEBUTTONDOWN ? PlatformPointer::MouseDown : PlatformPointer::MouseUp;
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
            default: break;
            }
        }
        CanvasSpace::setWindowSize(drawable_);
        return open;
    }

    bool render(Runtime& runtime) override {
        if (!renderer_) return false;
        CanvasSpace::setWindowSize(drawable_);
        next_.build(runtime);
        // A frame the same as the one on screen is not drawn again.
        const bool changed = redraw_ || !next_.sameAs(list_);
        std::swap(list_, next_);
        if (changed) {
            drawList();
            SDL_RenderPresent(renderer_);
            redraw_ = false;
        }
        if (++frames_ % kSweepEvery == 0) sweepTextures();
        return changed;
    }

    bool waitEvents(double seconds) override {
        if (!window_) return false;
        // Rounded up, so a timed change is never woken for a millisecond early.
        const double ms = std::min(std::ceil(seconds * 1000.0), static_cast<double>(kLongestWaitMs));
        return SDL_WaitEventTimeout(nullptr, static_cast<int>(ms)) == 1;
    }

    double frameInterval() const override { return 1.0 / refreshRate_; }

    bool screenshot(const std::string& pngPath) override {
        if (!renderer_) {
            Log::warning(Log::cat("Screenshot: no window to take ", pngPath, " from"));
            return false;
        }
        // The back buffer is undefined after presenting: draw the last frame again to read it.
        drawList();
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        Bitmap shot(w, h);
        const bool read = w > 0 && h > 0 &&
                          SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot.pixels.data(),
                                               static_cast<int>(shot.stride())) == 0;
        SDL_RenderPresent(renderer_);
        if (!read) {
            Log::warning(Log::cat("Screenshot: cannot read the window's pixels: ", SDL_GetError()));
            return false;
        }
        for (std::size_t i = 3; i < shot.pixels.size(); i += 4) shot.pixels[i] = 255; // the window is opaque
        std::error_code ec;
        const std::filesystem::path parent = std::filesystem::path(pngPath).parent_path();
        if (!parent.empty()) std::filesystem::create_directories(parent, ec);
        if (!shot.savePng(pngPath)) return false;
        Log::info(Log::cat("Screenshot: ", pngPath, " (", w, "x", h, ")"));
        return true;
    }

    void shutdown() override {
        for (auto& [key, t] : textures_)
            if (t.texture) SDL_DestroyTexture(t.texture);
        textures_.clear();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        if (renderer_ || window_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        renderer_ = nullptr;
        window_ = nullptr;
    }

private:
    struct CachedTexture {
        std::weak_ptr<const Bitmap> bitmap;
        SDL_Texture* texture = nullptr;
    };

    void updateSizes() {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        points_ = {static_cast<float>(std::max(w, 1)), static_cast<float>(std::max(h, 1))};
        int dw = 0, dh = 0;
        if (SDL_GetRendererOutputSize(renderer_, &dw, &dh) != 0 || dw <= 0 || dh <= 0) {
            dw = w;
            dh = h;
        }
        drawable_ = {static_cast<float>(std::max(dw, 1)), static_cast<float>(std::max(dh, 1))};
        CanvasSpace::setWindowSize(drawable_);
        pointers_.setCanvasSize({CanvasSpace::kHeight * drawable_.x / drawable_.y, CanvasSpace::kHeight});
    }

    // The display's rate, 60 Hz when it does not say.
    void updateRefreshRate() {
        SDL_DisplayMode mode{};
        const int display = SDL_GetWindowDisplayIndex(window_);
        refreshRate_ = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0
                           ? mode.refresh_rate
                           : kDefaultRefreshRate;
    }

    Vec2 pointToNormal(int x, int y) const {
        return {static_cast<float>(x) / points_.x, static_cast<float>(y) / points_.y};
    }

    SDL_Texture* textureFor(const std::shared_ptr<const Bitmap>& bitmap) {
        if (!bitmap || bitmap->empty()) return nullptr;
        auto it = textures_.find(bitmap.get());
        if (it != textures_.end()) {
            if (it->second.bitmap.lock() == bitmap) return it->second.texture;
            if (it->second.texture) SDL_DestroyTexture(it->second.texture); // an old bitmap at the same address
            textures_.erase(it);
        }
        Bitmap copy = *bitmap;
        bleedEdges(copy);
        SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, copy.width, copy.height);
        if (t) {
            SDL_UpdateTexture(t, nullptr, copy.pixels.data(), static_cast<int>(copy.stride()));
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        } else if (!textureWarned_) {
            textureWarned_ = true;
            Log::warning(Log::cat("Window: cannot make a ", copy.width, "x", copy.height, " texture: ", SDL_GetError()));
        }
        textures_[bitmap.get()] = {bitmap, t};
        return t;
    }

    void sweepTextures() {
        for (auto it = textures_.begin(); it != textures_.end();) {
            if (it->second.bitmap.expired()) {
                if (it->second.texture) SDL_DestroyTexture(it->second.texture);
                it = textures_.erase(it);
            } else {
                ++it;
            }
        }
    }

    void drawList() {
        const Color bg = list_.background;
        SDL_SetRenderDrawColor(renderer_, bg.r8(), bg.g8(), bg.b8(), 255);
        SDL_RenderClear(renderer_);

        // Canvas units to drawable pixels: y flips, the canvas is 720 units high.
        const float s = drawable_.y / CanvasSpace::kHeight;
        const float H = drawable_.y;
        const auto& in = list_.vertices();
        vertices_.resize(in.size());
        for (std::size_t i = 0; i < in.size(); ++i) {
            const DrawVertex& v = in[i];
            vertices_[i] = {{v.position.x * s, H - v.position.y * s}, sdlColor(v.color), {v.uv.x, v.uv.y}};
        }
        const auto& idx = list_.indices();

        // Consecutive commands with one texture go in one call, with only their own vertices
        // (the renderer checks every vertex it is given).
        const auto& cmds = list_.commands();
        for (std::size_t i = 0; i < cmds.size();) {
            SDL_Texture* tex = textureFor(cmds[i].texture);
            const uint32_t firstVertex = cmds[i].firstVertex;
            uint32_t vertexEnd = firstVertex + cmds[i].vertexCount;
            std::size_t j = i + 1;
            while (j < cmds.size() && cmds[j].texture == cmds[i].texture && cmds[j].firstVertex == vertexEnd) {
                vertexEnd += cmds[j].vertexCount;
                ++j;
            }
            indices_.clear();
            for (std::size_t k = i; k < j; ++k)
                for (uint32_t n = 0; n < cmds[k].indexCount; ++n)
                    indices_.push_back(static_cast<int>(idx[cmds[k].firstIndex + n] - firstVertex));
            if ((tex || !cmds[i].texture) &&
                SDL_RenderGeometry(renderer_, tex, vertices_.data() + firstVertex, static_cast<int>(vertexEnd - firstVertex),
                                   indices_.data(), static_cast<int>(indices_.size())) != 0 &&
                !geometryWarned_) {
                geometryWarned_ = true;
                Log::warning(Log::cat("Window: cannot draw triangles: ", SDL_GetError()));
            }
            i = j;
        }
    }

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::string rendererName_ = "unknown";
    Vec2 points_{1280, 720}, drawable_{1280, 720};
    bool fullscreen_ = false;
    bool textureWarned_ = false;
    bool geometryWarned_ = false;
    long long frames_ = 0;
    PointerTranslator pointers_;
    std::unordered_map<const Bitmap*, CachedTexture> textures_;
    DrawList list_; // the frame on screen
    DrawList next_; // the frame being built
    bool redraw_ = true;
    double refreshRate_ = kDefaultRefreshRate;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

} // namespace

std::unique_ptr<Backend> createWindowBackend(const WindowOptions& options) {
    // One tap is one event: the mouse does not also make touches (and the touches' made-up
    // mouse events are dropped by the backend).
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::error(Log::cat("Window: no video device: ", SDL_GetError()));
        return nullptr;
    }
    const int w = std::max(options.width, kMinWidth), h = std::max(options.height, kMinHeight);
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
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
    auto backend = std::make_unique<SdlWindowBackend>(window, renderer);
    Log::info(Log::cat("Window: ", backend->windowSize().x, "x", backend->windowSize().y, " pixels, renderer ",
                       backend->rendererName()));
    return backend;
}

bool takeScreenshot(Backend& backend, const std::string& pngPath) {
    if (auto* source = dynamic_cast<ScreenshotSource*>(&backend)) return source->screenshot(pngPath);
    Log::warning(Log::cat("Screenshot: no window (", backend.name(), " backend); ", pngPath, " not written"));
    return false;
}

} // namespace engine
