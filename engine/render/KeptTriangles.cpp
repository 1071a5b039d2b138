/*
 * Replays a recorded draw list into another in recorded order, pairing each command with its box
 * by index.
 */
#include "engine/render/KeptTriangles.h"

namespace wg {

DrawList& KeptTriangles::Record() {
    recorded_.Reset();
    bounds_.clear();
    return recorded_;
}

void KeptTriangles::AddTo(DrawList& list) {
    const auto& commands = recorded_.Commands();
    const std::span<const Vertex> vertices = recorded_.Vertices();
    const std::span<const int> indices = recorded_.Indices();
    // Record empties the boxes, so a differing count means they are still to be made: 3 commands
    // against 0 boxes makes 3, and later calls skip this.
    if (bounds_.size() != commands.size()) {
        bounds_.clear();
        for (const DrawCommand& c : commands)
            bounds_.push_back(VertexBounds(vertices.subspan(c.firstVertex, c.vertexCount)));
    }
    for (size_t i = 0; i < commands.size(); ++i) {
        const DrawCommand& c = commands[i];
        list.AddTrustedTriangles(c.texture, vertices.subspan(c.firstVertex, c.vertexCount),
                                 indices.subspan(c.firstIndex, c.indexCount), bounds_[i], c.blend);
    }
}

}  // namespace wg
