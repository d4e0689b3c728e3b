#pragma once
// The world camera: orthographic, orthographicSize world units from the centre to the top edge,
// as wide as the canvas aspect makes it. World sprites draw under the UI.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Drawable.h"

namespace engine {

class Camera : public Behaviour<Camera>, public WorldView {
public:
    float orthographicSize = 5.0f;
    Color backgroundColor = Color::rgba8(120, 200, 255);

    float aspect() const;             // width / height of the canvas
    Vec2 viewSize() const;            // world units across and up
    // Canvas units (origin bottom-left) to world and back.
    Vec3 canvasToWorld(Vec2 canvasPoint) const;
    Vec2 worldToCanvas(Vec3 worldPoint) const;
    float worldUnitsPerCanvasUnit() const;

    static Camera* main(); // the first active camera, or null

    // The renderer's view of the world: the main camera is the runtime's WorldView service.
    Affine2 worldToCanvasMatrix() const override;
    Color viewBackground() const override { return backgroundColor; }

    void onEnable() override;
    void onDisable() override;
};

} // namespace engine
