#pragma once
// Where frames come from and go to: a window with input and drawing, or nothing at all.
#include "engine/core/Math.h"

namespace engine {

class Runtime;

class Backend {
public:
    virtual ~Backend() = default;
    virtual const char* name() const = 0;
    // Turns the platform's events of this frame into engine input; false when the user closed the app.
    virtual bool pumpEvents(Runtime& runtime) = 0;
    // Draws the frame that was just stepped; false when it shows nothing new (a window then
    // presents nothing).
    virtual bool render(Runtime& runtime) = 0;
    // Waits until the platform has an event or the seconds have passed (0: only looks);
    // true when an event is waiting. Headless returns at once.
    virtual bool waitEvents(double /*seconds*/) { return false; }
    // Seconds between two frames of the display; 0 when there is no display to pace to.
    virtual double frameInterval() const { return 0; }
    // The window's size in pixels (the canvas is 720 units high, as wide as this aspect allows).
    virtual Vec2 windowSize() const = 0;
    // Called once after the last frame.
    virtual void shutdown() {}
};

class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(Vec2 size = {1280, 720}) : size_(size) {}
    const char* name() const override { return "headless"; }
    bool pumpEvents(Runtime&) override { return true; }
    bool render(Runtime&) override { return true; }
    Vec2 windowSize() const override { return size_; }
    // As if the window had been dragged to a new size.
    void resize(Vec2 size) { size_ = size; }

private:
    Vec2 size_;
};

} // namespace engine
