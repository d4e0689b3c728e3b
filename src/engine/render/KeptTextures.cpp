/*
 * Destroys a texture through SDL, and does nothing for null.
 */
#include "engine/render/KeptTextures.h"

#include <SDL.h>

namespace engine {

void destroyKeptTexture(SDL_Texture* texture) {
    if (texture) SDL_DestroyTexture(texture);
}

} // namespace engine
