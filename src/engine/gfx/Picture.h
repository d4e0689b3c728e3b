#pragma once
// A picture the renderer can draw: pixels plus the nine-slice borders that keep its corners.
// Pictures are shared and immutable; the renderer makes a texture of each on first use.
#include <cstddef>
#include <memory>
#include <string>

#include "engine/gfx/Bitmap.h"

namespace engine {

struct Picture {
    std::string name;                    // "dog", "shape:star", "ui:panel"…
    std::shared_ptr<const Bitmap> bitmap;
    int borderLeft = 0, borderTop = 0, borderRight = 0, borderBottom = 0; // pixels
    bool placeholder = false;            // drawn in place of something missing
    bool scalable = false;               // vector art or a shape: drawn again at the size shown (PictureSizes)
    int width() const { return bitmap ? bitmap->width : 0; }
    int height() const { return bitmap ? bitmap->height : 0; }
    bool hasBorder() const { return borderLeft || borderTop || borderRight || borderBottom; }
};

using PictureRef = std::shared_ptr<const Picture>;

// The app's pictures by name, made on first use and cached:
//  - catalogue names ("dog", "apple", "flag_spain"): rendered from their vector art
//    (VectorArt), or from the colour emoji font when the art is missing;
//  - shape pictures ("star", "shape:star", "star_red", see ShapeRasterizer::pictureNames);
//  - UI art: "ui:white" (plain white), "ui:panel", "ui:button", "ui:round", "ui:circle",
//    "ui:ring", "fx:dot", "fx:star", "fx:confetti" (nine-sliced where it makes sense).
// An unknown name is logged once and gives a visible placeholder.
class Pictures {
public:
    static PictureRef get(const std::string& name);
    // Makes what get(name) needs ahead, to keep: the picture itself, or for a shape its packed
    // copy, a fraction of its size, from which get makes it in a fraction of the time.
    static void prepare(const std::string& name);
    static bool exists(const std::string& name);
    static PictureRef fromBitmap(std::string name, Bitmap bitmap, int borderLeft = 0, int borderTop = 0,
                                 int borderRight = 0, int borderBottom = 0);
    static PictureRef white();
    // The picture drawn afresh at pixels × pixels (at least 1), for code that composes
    // pictures of its own at the size they are shown at: a catalogue picture from its source,
    // a shape picture drawn at that size, other art resized. Not cached.
    static Bitmap bitmapAt(const std::string& name, int pixels);
    static void clearCache();
    // What the cache holds. It is under the pictures' common budget (PixelBudget): when the
    // screen's pictures need the room, those nothing else holds go, least recently asked for
    // first, and are made again when asked for.
    static std::size_t cachedBytes();
    static std::size_t cachedCount();
    // Makes every catalogue picture that has vector art on a worker thread, so that no scene
    // waits for them later; once per run (the window starts it). Stops at exit.
    static void prepareCatalogue();
};

} // namespace engine
