#pragma once
// Which leading part of a frame's draw list a backend may take from a picture it kept, instead
// of drawing it again. A resting screen repeats its background layers (a sky, ground, hills and
// clouds overlapping over the whole output) frame after frame; drawing them once into a
// screen-sized texture and copying that costs one screen of pixels instead of several, which is
// what a software rasteriser (and a low-end phone) is limited by.
//
// Commands are compared by a signature of everything that decides their pixels (kind, texture
// and its version, blend, clip, vertices, indices, clear area and colour). A run of leading
// commands is kept once it has come out the same in two frames running and it fills more pixels
// than the copy of the kept picture costs.
#include <cstdint>
#include <vector>

#include "engine/render/DrawList.h"

namespace wg {

// The signature of one command of `list`.
uint64_t CommandSignature(const DrawList& list, const DrawCommand& command);
// One signature per command of `list`.
std::vector<uint64_t> CommandSignatures(const DrawList& list);
// Pixels the command covers before clipping (triangle areas, or the cleared area): what it
// costs a rasteriser.
double FilledPixels(const DrawList& list, const DrawCommand& command);

class LayerCache {
public:
    struct Plan {
        size_t fromCache = 0;  // leading commands copied from the kept picture
        bool redraw = false;   // draw those commands into the kept picture first
    };
    // Decides this frame, then remembers its signatures for the next. `screenPixels` is what one
    // copy of the kept picture costs.
    Plan Next(const DrawList& list, double screenPixels);
    // The same with the list's signatures (CommandSignatures) already made.
    Plan Next(const DrawList& list, std::vector<uint64_t> signatures, double screenPixels);
    // The kept picture is gone (its texture was lost or the output resized).
    void Forget() { kept_.clear(); }

private:
    std::vector<uint64_t> kept_;      // signatures of the commands the picture holds
    std::vector<uint64_t> previous_;  // last frame's signatures
};

}  // namespace wg
