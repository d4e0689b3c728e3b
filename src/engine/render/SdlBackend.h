#pragma once
// The real window: a resizable window (landscape, square or portrait) that draws the frame's draw list with the
// hardware renderer (or SDL's software one when there is none, or when the only OpenGL draws
// on the processor: see RendererChoice.h) and turns the platform's mouse, touch and key events
// into engine input.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Backend.h"
#include "engine/gfx/Bitmap.h"
#include "engine/input/Input.h"

namespace engine {

struct WindowOptions {
    std::string title = "Zintaro";
    int width = 1280, height = 720; // window size in screen points
    bool fitToScreen = false;        // shrink that size to the screen's usable area (the default size)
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
    // Fullscreen is the whole desktop or nothing: without a window manager to do it, the window
    // covers the desktop itself; a change that cannot be made is logged and leaves the window.
    virtual void setFullscreen(bool on) = 0;
    // A key as the window handles it: F11 toggles fullscreen; then the key counts as input.
    // Scripted keys go this way too.
    virtual void pressKey(Key key) = 0;
    // The window's size in screen points (windowSize() is in drawable pixels).
    virtual Vec2 pointSize() const = 0;
    // The window's size as the desktop itself has it (the X server's answer), when it can be
    // asked; the drawing follows it.
    virtual std::optional<Vec2> desktopSize() const = 0;
    // Asks for a new window size in points (never below the minimum of 400 × 400); the
    // sizes follow once the platform has done it.
    virtual void resize(Vec2 points) = 0;
    // Makes the texture of a bitmap coming frames will draw now, in a quiet moment, so the
    // frame that first shows it does not (it lasts while the bitmap is held).
    virtual void prepareTexture(const std::shared_ptr<const Bitmap>& bitmap) = 0;
};

// A window, or nullptr (and a log line) when there is no video device.
std::unique_ptr<Backend> createWindowBackend(const WindowOptions& options = {});

// Tells the person at the desktop about a fault that stops the program, in a dialog of the
// desktop's own (works without a window of ours); false when no dialog could be shown.
bool showErrorDialog(const std::string& title, const std::string& message);

// Saves a screenshot when the backend has a window; headless logs "no window" and returns false.
bool takeScreenshot(Backend& backend, const std::string& pngPath);

} // namespace engine
