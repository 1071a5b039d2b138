/*
 * Tallies a draw list into fresh statistics without drawing it: a batch of 6 indices counts as 2
 * triangles.
 */
#include "engine/render/Renderer.h"

namespace wg {

void NullRenderer::Render(const DrawList& list) {
    stats_ = {};
    for (const DrawCommand& c : list.Commands()) {
        if (c.kind == DrawCommand::Kind::Clear) {
            ++stats_.clears;
        } else {
            ++stats_.batches;
            stats_.triangles += c.indexCount / 3;
        }
    }
    ++frames_;
}

}  // namespace wg
