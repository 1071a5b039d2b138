#pragma once
// Triangles made once and added to the frame's draw list again, frame after frame, for as long
// as what they were made from stays the same (a still image, a pose held between samples).
// The maker adds triangles to Record() as to any draw list (no clips, no clears); AddTo then
// costs a copy of the vertices and indices, with no vertex transformed, shaded or bounded
// again. The frame's clip and the merging of batches apply as AddTo adds them, so the pixels
// are those the recorded calls would have drawn into `list` (a wholly transparent call merged
// with others is added with them and draws nothing).
//
//   if (key != keptKey_) { DrawSomething(kept_.Record(), ...); keptKey_ = key; }
//   kept_.AddTo(list);
#include <vector>

#include "engine/render/DrawList.h"

namespace wg {

class KeptTriangles {
public:
    // Forgets what was kept; draw the new triangles into the list returned (no clip is set).
    DrawList& Record();
    void AddTo(DrawList& list);
    bool Empty() const { return recorded_.Commands().empty(); }

private:
    DrawList recorded_;
    // The box around each recorded command's vertices, worked out once on the first AddTo.
    std::vector<Rect> bounds_;
};

}  // namespace wg
