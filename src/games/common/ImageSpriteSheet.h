#pragma once
// A frame animation on a UI image: one picture whose width holds a row of equal frames, cut
// when the component starts and shown in turn at a rate, looping for as long as the object is
// active (the time is kept across a deactivation).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gfx/Picture.h"
#include "engine/ui/Image.h"

namespace zintaro::common {

class ImageSpriteSheet : public engine::Behaviour<ImageSpriteSheet> {
public:
    // Scene-supplied.
    engine::PictureRef spriteSheet; // a horizontal strip of frames
    int numberOfFrames = 1;
    int framesASecond = 12;

    void start() override;
    void update(float dt) override;

    int frameIndex() const;
    const std::vector<engine::PictureRef>& frames() const { return sprites_; }

private:
    engine::Ref<engine::Image> image_;
    std::vector<engine::PictureRef> sprites_;
    float time_ = 0;
};

// A strip of `frames` square frames of side `size`: a ring of dots with one bright dot that
// goes round, for a "please wait" notice.
engine::PictureRef loadingDotsSheet(int frames, int size, engine::Rgba color);

} // namespace zintaro::common
