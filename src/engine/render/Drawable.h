#pragma once
// The drawing interface: components that show something implement Drawable, and the renderer
// knows nothing else about them. Building a frame's draw list walks the scene's active objects
// in tree order and asks every enabled drawable component how it takes part (scenePass):
//
//  - World: a world item, drawn through the world view (the main camera) after sorting by z
//    (larger first, so smaller z ends on top), then drawOrder(), then tree order.
//  - WorldLayer: a world item that draws the object's whole tree itself; the walk skips it.
//  - ScreenLayer: drawn after the world, layers by drawOrder() (ties in tree order); it draws
//    the object's whole tree itself, and the walk skips it.
//  - None: only a layer's own walk draws it (drawsInLayer()).
//
// A layer (the UI's canvas) walks its tree and calls draw() on the drawables that say
// drawsInLayer(), with the context placed at each object.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/TextRaster.h"

namespace engine {

class DrawList;
class GameObject;
struct Picture;

enum class DrawPass { None, World, WorldLayer, ScreenLayer };

// Where one drawable draws and the primitives it draws with. A context is a small value: a
// layer makes one per object of its tree with at().
class DrawContext {
public:
    // What every context of one frame shares.
    struct Frame {
        DrawList& list;
        float pixelScale = 1;                 // window pixels per canvas unit
        std::shared_ptr<const Bitmap> white;  // the texture of plain colour
        Affine2 worldToCanvas{};              // the world view's map (no view: not drawn)
    };

    DrawContext(Frame& frame, const Affine2& objectToCanvas, float alpha, bool inLayer)
        : frame_(&frame), matrix_(objectToCanvas), alpha_(alpha), inLayer_(inLayer) {}

    // The drawing object's own space to canvas units.
    const Affine2& matrix() const { return matrix_; }
    // Opacity handed down by the layer (its groups); 1 in the world.
    float alpha() const { return alpha_; }
    // Drawn by a layer's walk (UI) rather than as a world item.
    bool inLayer() const { return inLayer_; }
    const Affine2& worldToCanvas() const { return frame_->worldToCanvas; }
    float pixelScale() const { return frame_->pixelScale; }
    const std::shared_ptr<const Bitmap>& white() const { return frame_->white; }
    DrawList& list() const { return frame_->list; }

    // The same frame, placed at another object.
    DrawContext at(const Affine2& objectToCanvas, float alpha) const { return {*frame_, objectToCanvas, alpha, inLayer_}; }
    DrawContext asLayer() const { return {*frame_, matrix_, alpha_, true}; }

    // A rectangle r of the space that m maps to canvas units, with a texture rectangle uv
    // (0..1, y downwards); a null texture draws plain colour. Nothing for a clear colour or an
    // empty rectangle.
    void quad(const Affine2& m, Rect r, const std::shared_ptr<const Bitmap>& texture, Rect uv, Color color,
              const GameObject* source) const;
    // The texture for `picture` over the rectangle r of the space m maps to canvas units: the
    // picture's own bitmap, or one of vector art rendered for the screen pixels r covers
    // (PictureSizes, while it is enabled); plain colour for no picture.
    std::shared_ptr<const Bitmap> pictureTexture(const Picture* picture, const Affine2& m, Rect r) const;
    // A text as one quad of its rendered bitmap, placed by alignment in r (0 top, 1 middle,
    // 2 bottom for `vertical`), sharp at the pixels it covers.
    void text(const Affine2& m, Rect r, const std::string& utf8, TextStyle style, int vertical, Color color,
              const GameObject* source) const;

private:
    Frame* frame_;
    Affine2 matrix_;
    float alpha_;
    bool inLayer_;
};

class Drawable {
public:
    virtual ~Drawable() = default;
    // How the renderer's walk of the scene takes this component (see the top of this file).
    virtual DrawPass scenePass() const { return DrawPass::None; }
    // Sorting among world items (after z) or among screen layers.
    virtual int drawOrder() const { return 0; }
    // Whether a layer's walk draws it (UI pictures and texts, particles under a canvas).
    virtual bool drawsInLayer() const { return false; }
    virtual void draw(DrawContext& context) const = 0;
};

// The debug overlay, drawn over the whole frame after every layer while it is shown (F3 in the
// window, --physics-debug): the physics outlines. Provided among the runtime's services; its
// context maps canvas units to canvas units.
class FrameOverlay {
public:
    virtual ~FrameOverlay() = default;
    virtual void drawOverlay(DrawContext& context) const = 0;

    static bool shown();
    static void setShown(bool on);
};

// What the renderer needs of the world camera. The main one is found among the runtime's
// services; without one, world items are not drawn.
class WorldView {
public:
    virtual ~WorldView() = default;
    virtual Affine2 worldToCanvasMatrix() const = 0;
    virtual Color viewBackground() const = 0;
};

} // namespace engine
