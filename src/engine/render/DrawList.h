#pragma once
// What one frame draws: textured, tinted triangles in canvas units (origin bottom-left, y up),
// in drawing order, built from the scene's drawable components by build() (see Drawable.h).
// The world comes first (larger z first, so smaller z ends on top, then each item's draw order,
// then tree order), then the screen layers by their draw order, each drawing its own tree.
// Backends turn the list into their own calls; headless builds it too and draws nothing.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/gfx/Bitmap.h"

namespace engine {

class Runtime;
class GameObject;

struct DrawVertex {
    Vec2 position; // canvas units
    Vec2 uv;       // texture coordinates, 0..1, v downwards (rows of the bitmap)
    Color color;   // tint, straight alpha
};

// One drawn thing (an image, a text, a sprite, an emitter's particles): a run of indices
// into the vertices, all with one texture.
// Where two frames differ, in canvas units: `whole` (the background changed, or so much
// that one full frame is cheaper), else the rectangles that hold every changed pixel.
struct DrawDamage {
    bool whole = false;
    std::vector<Rect> rects;
    bool empty() const { return !whole && rects.empty(); }
};

struct DrawCommand {
    std::shared_ptr<const Bitmap> texture;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    uint32_t firstVertex = 0; // the vertices its indices use
    uint32_t vertexCount = 0;
    const GameObject* source = nullptr;
};

class DrawList {
public:
    static constexpr Color kDefaultBackground = Color::rgba8(32, 36, 48);

    // Builds the list for the runtime's scene, for the canvas size and pixel scale of the
    // window, through the world view among the runtime's services.
    void build(const Runtime& runtime);
    void clear();

    // Primitives. Corners in order bottom-left, top-left, top-right, bottom-right; uv is the
    // texture rectangle (x, y, w, h in 0..1, y downwards). A null texture draws plain colour.
    void addQuad(const std::shared_ptr<const Bitmap>& texture, const Vec2 corners[4], Rect uv, Color color,
                 const GameObject* source = nullptr);
    void addTriangles(const std::shared_ptr<const Bitmap>& texture, const DrawVertex* vertices, std::size_t count,
                      const uint32_t* indices, std::size_t indexCount, const GameObject* source = nullptr);

    const std::vector<DrawVertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    const std::vector<DrawCommand>& commands() const { return commands_; }
    std::size_t triangleCount() const { return indices_.size() / 3; }
    Color background = kDefaultBackground;

    // True when both lists draw the same pixels: the same background, triangles, tints and
    // textures (a window presents nothing new for a frame that is the same as the last).
    bool sameAs(const DrawList& other) const;
    // How many leading commands draw the same in both lists (their triangles, tints and
    // textures, over the same background); 0 when the backgrounds differ.
    std::size_t sameLeadingCommands(const DrawList& other) const;

    // Where this frame differs from `previous`: the old and the new bounds of every command
    // that moved, changed (texture, tint, shape), came, went or changed its place in the
    // order, merged into at most a few rectangles. A command is matched with one of the
    // previous frame that draws the same, whatever made it.
    DrawDamage damageSince(const DrawList& previous) const;
    // The same for the first `count` commands of this frame against the first `previousCount`
    // of `previous` (the part of each that a backdrop holds).
    DrawDamage damageSince(const DrawList& previous, std::size_t count, std::size_t previousCount) const;
    // The bounds of one command's triangles, in canvas units.
    Rect boundsOf(const DrawCommand& command) const;

    // The commands made by one object, in order (for tests and tools).
    std::vector<const DrawCommand*> commandsOf(const GameObject* source) const;

private:
    std::vector<DrawVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<DrawCommand> commands_;
};

} // namespace engine
