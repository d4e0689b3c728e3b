#include "engine/render/RendererChoice.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/X11Window.h"

namespace engine {

bool isSoftwareGl(std::string_view glRenderer) {
    std::string lower(glRenderer);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* word : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "software renderer",
                             "basic render driver"})
        if (lower.find(word) != std::string::npos) return true;
    return false;
}

namespace {

// The GL_RENDERER text of an OpenGL renderer ("" for other kinds); its context is current
// right after it was made.
std::string glRendererOf(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0) return "";
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
    return text ? reinterpret_cast<const char*>(text) : "";
}

} // namespace

SDL_Renderer* createWindowRenderer(SDL_Window* window) {
    // The software renderer's window surface goes straight to the window, not through a GL
    // texture (SDL's default), which would load the whole GL driver for a copy.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const char* forced = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool ours = !forced || !*forced;
    if (ours && x11::directRendering(window) == false) {
        Log::info("Window: the display has no graphics acceleration, drawing in software");
        return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
        Log::warning(Log::cat("Window: no hardware renderer (", SDL_GetError(), "), drawing in software"));
        return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (const std::string gl = glRendererOf(renderer); ours && isSoftwareGl(gl)) {
        Log::info(Log::cat("Window: the only OpenGL is ", gl, ", which draws on the processor; drawing in software"));
        SDL_DestroyRenderer(renderer);
        return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    return renderer;
}

} // namespace engine
