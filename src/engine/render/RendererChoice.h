#pragma once
// Which of SDL's renderers draws the window. An OpenGL that draws on the processor (Mesa's
// llvmpipe under a virtual X server, in a virtual machine, on a computer without a graphics
// driver) costs tens of megabytes of code and compiler and a slow start, and draws our
// frames no faster than SDL's own software renderer, which needs no GL library at all.
#include <string_view>

struct SDL_Renderer;
struct SDL_Window;

namespace engine {

// True for the GL_RENDERER text of an OpenGL that runs on the processor.
bool isSoftwareGl(std::string_view glRenderer);

// The renderer for the window: the accelerated one when the platform has a real one, else
// SDL's software renderer, whose window surface is then drawn with no GL library loaded.
// SDL_RENDER_DRIVER, when set, decides as SDL always lets it. Null (and SDL_GetError) when
// there is none.
SDL_Renderer* createWindowRenderer(SDL_Window* window);

} // namespace engine
