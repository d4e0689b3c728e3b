#pragma once
// The real window: a resizable landscape window that draws the frame's draw list with the
// hardware renderer (or SDL's software one when there is none, or when the only OpenGL draws
// on the processor: see RendererChoice.h) and turns the platform's mouse, touch and key events
// into engine input.
#include <memory>
#include <string>

#include "engine/core/Backend.h"

namespace engine {

struct WindowOptions {
    std::string title = "Zintaro";
    int width = 1280, height = 720; // window size in screen points
    std::string iconPath;            // a picture file for the window's icon (empty: none)
};

// Something that can save what it shows as a PNG file.
class ScreenshotSource {
public:
    virtual ~ScreenshotSource() = default;
    // Saves the last drawn frame; false (and a log line) when it cannot.
    virtual bool screenshot(const std::string& pngPath) = 0;
};

class WindowBackend : public Backend, public ScreenshotSource {
public:
    virtual std::string rendererName() const = 0;
    virtual bool fullscreen() const = 0;
    virtual void setFullscreen(bool on) = 0;
    // The window's size in screen points (windowSize() is in drawable pixels).
    virtual Vec2 pointSize() const = 0;
    // Asks for a new window size in points (never below the minimum of 800 × 450); the
    // sizes follow once the platform has done it.
    virtual void resize(Vec2 points) = 0;
};

// A window, or nullptr (and a log line) when there is no video device.
std::unique_ptr<Backend> createWindowBackend(const WindowOptions& options = {});

// Saves a screenshot when the backend has a window; headless logs "no window" and returns false.
bool takeScreenshot(Backend& backend, const std::string& pngPath);

} // namespace engine
