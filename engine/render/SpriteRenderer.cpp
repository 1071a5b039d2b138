/*
 * Composes the camera's matrix with the object's own and forwards the sprite, or draws nothing
 * when it is invalid.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/SpriteDrawing.h"

namespace wg {

void SpriteRenderer::Submit(DrawContext& context) {
    if (!sprite.IsValid()) return;
    DrawSprite(context.list, context.worldToScreen * LocalToWorld(), sprite,
               {color, material.get(), flipX, flipY});
}

}  // namespace wg
