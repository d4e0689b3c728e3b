#pragma once
// The SVG rasteriser under VectorArt: librsvg on the desktop (SvgRasterRsvg.cpp), SDL2_image's
// own rasteriser in the browser, where librsvg does not build (SvgRasterImage.cpp). Either may
// be called from any thread; a document is parsed from its text on every call. The desktop
// has SDL2_image's too (svg::image), so its tests can hold the two to the same pictures.
#include <optional>
#include <string>

#include "engine/gfx/Bitmap.h"

namespace engine::svg {

// The document's own size in pixels. False when it is not SVG (error says why) or has no
// width and height (error empty).
bool measure(const std::string& svg, double& width, double& height, std::string& error);

// Draws the document into the viewport (x, y, w, h) of a width × height bitmap.
std::optional<Bitmap> draw(const std::string& svg, int width, int height, double x, double y, double w, double h,
                           std::string& error);

// The same through SDL2_image's rasteriser, on every platform.
namespace image {
bool measure(const std::string& svg, double& width, double& height, std::string& error);
std::optional<Bitmap> draw(const std::string& svg, int width, int height, double x, double y, double w, double h,
                           std::string& error);
} // namespace image

} // namespace engine::svg
