/*
 * Plays a strip of equal frames on a UI image and draws one such strip, a ring of dots. On start
 * the strip is cut, or its frames are taken from a cache shared by all instances, and copied into
 * sprites_. Each update adds to the clock, and frameIndex turns the clock into the picture to
 * show. While sprites_ is empty, as after a start without a usable sheet, updates leave the image
 * alone.
 */
#include "games/common/ImageSpriteSheet.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/gfx/ShapeRasterizer.h"

namespace zintaro::common {

void ImageSpriteSheet::start() {
    image_ = getComponent<engine::Image>();
    sprites_.clear();
    if (!spriteSheet || !spriteSheet->bitmap || numberOfFrames < 1) {
        engine::Log::warning("[ImageSpriteSheet] No sprite sheet or no frames; nothing to play on " + gameObject().name());
        return;
    }
    // The frames of a sheet are cut once per run, so every scene load shows the same pictures
    // (and the renderer keeps one texture each).
    static std::map<std::pair<const engine::Bitmap*, int>, std::vector<engine::PictureRef>> cut;
    // The frame count is part of the key, so one bitmap cut into 4 and into 8 gets two separate
    // entries.
    auto& frames = cut[{spriteSheet->bitmap.get(), numberOfFrames}];
    if (frames.empty()) {
        const engine::Bitmap& sheet = *spriteSheet->bitmap;
        // Whole-pixel division: a sheet 100 wide with 3 frames gives 33 each, and the last column
        // is dropped.
        const int w = sheet.width / numberOfFrames;
        for (int i = 0; i < numberOfFrames; ++i)
            frames.push_back(engine::Pictures::fromBitmap(spriteSheet->name + "#" + std::to_string(i),
                                                          sheet.cropped(w * i, 0, w, sheet.height)));
    }
    sprites_ = frames;
    if (image_) image_->picture = sprites_.front();
}

int ImageSpriteSheet::frameIndex() const {
    if (sprites_.empty() || framesASecond <= 0) return 0;
    // At 10 frames a second, 1.25 seconds gives 12; with 8 frames the remainder picks frame 4.
    const auto index = static_cast<long long>(time_ / (1.0f / static_cast<float>(framesASecond)));
    return static_cast<int>(index % static_cast<long long>(sprites_.size()));
}

void ImageSpriteSheet::update(float dt) {
    time_ += dt;
    if (image_ && !sprites_.empty()) image_->picture = sprites_[static_cast<std::size_t>(frameIndex())];
}

engine::PictureRef loadingDotsSheet(int frames, int size, engine::Rgba color) {
    const std::string name = "wordsearch:loading" + std::to_string(frames) + "x" + std::to_string(size);
    static std::map<std::string, engine::PictureRef> made;
    if (auto it = made.find(name); it != made.end()) return it->second;
    engine::Bitmap sheet(frames * size, size);
    const int dot = std::max(4, size / 5);
    // Keeps the dots inside their own frame: size 40 gives dots of 8 and a radius of 15, so they
    // reach 19 of the 20 available.
    const float radius = static_cast<float>(size) / 2 - static_cast<float>(dot) / 2 - 1;
    constexpr float kPi = 3.14159265f;
    for (int f = 0; f < frames; ++f)
        for (int d = 0; d < frames; ++d) {
            // The bright dot is d == f; the ones behind it fade out like a tail.
            const int behind = (f - d + frames) % frames;
            // The tail goes 160, 120, 80, then stays at 50, so the far dots remain visible.
            const auto alpha = static_cast<std::uint8_t>(behind == 0 ? 255 : std::max(50, 200 - behind * 40));
            const float a = kPi / 2 - 2 * kPi * static_cast<float>(d) / static_cast<float>(frames);
            const int cx = f * size + size / 2 + static_cast<int>(std::lround(radius * std::cos(a)));
            const int cy = size / 2 - static_cast<int>(std::lround(radius * std::sin(a)));
            sheet.draw(engine::ShapeRasterizer::circle(dot, color.withAlpha(alpha)), cx - dot / 2, cy - dot / 2);
        }
    return made[name] = engine::Pictures::fromBitmap(name, std::move(sheet));
}

} // namespace zintaro::common
