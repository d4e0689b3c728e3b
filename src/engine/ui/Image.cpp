#include "engine/ui/Image.h"

#include "engine/core/GameObject.h"

namespace engine {

void Image::setNativeSize() {
    if (!picture || !picture->bitmap) return;
    if (RectTransform* rt = rectTransform()) rt->setSize({static_cast<float>(picture->width()), static_cast<float>(picture->height())});
}

} // namespace engine
