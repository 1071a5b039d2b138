#pragma once
// Which part of the output the commands drawn over a kept picture changed since the last frame.
// On a resting screen usually only something small moves (a character breathing) while the
// interface on top stays put; a backend that keeps the whole last frame in a picture redraws
// only that part of it, in the same order, clipped to it. Inside the part the pixels come out
// as a whole redraw would make them, and outside it nothing changed.
//
// A command changed when its signature (LayerCache.h) differs from the command at its place in
// the last frame; the part to redraw covers where it is now and where it was.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Platform.h"
#include "engine/render/DrawList.h"

namespace wg {

// The output pixels the command can touch (its triangles' bounding box or the cleared area,
// within its clip and the output); empty when it touches none.
PixelRect CommandBounds(const DrawList& list, const DrawCommand& command, ScreenSize output);

class DirtyRegion {
public:
    // The part of the output to redraw for the commands from `first` on; nothing when the whole
    // output should be (the last frame differs in shape, or most of it changed). An empty
    // rectangle means nothing changed.
    std::optional<PixelRect> Next(const DrawList& list, size_t first, ScreenSize output);
    // The same with the list's signatures (CommandSignatures) already made.
    std::optional<PixelRect> Next(const DrawList& list, std::span<const uint64_t> signatures,
                                  size_t first, ScreenSize output);
    // The kept frame is gone or was drawn whole in another way: the next frame is drawn whole.
    void Forget() { known_ = false; }

private:
    bool known_ = false;
    size_t first_ = 0;
    ScreenSize output_{0, 0};
    std::vector<uint64_t> signatures_;  // of the commands from first_ on, last frame
    std::vector<PixelRect> bounds_;     // where each of them drew
};

}  // namespace wg
