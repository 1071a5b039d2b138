/*
 * Finds the part of the output to redraw by comparing this frame's commands with those of the call
 * before, place by place. Signatures tell which commands changed, CommandBounds tells which pixels
 * they can touch, and Next joins the boxes. Each call to Next replaces the remembered frame, so it
 * belongs once to each frame drawn.
 */
#include "engine/render/DirtyRegion.h"

#include <algorithm>
#include <cmath>

#include "engine/render/LayerCache.h"

namespace wg {
namespace {

PixelRect Union(const PixelRect& a, const PixelRect& b) {
    // An empty box must not count, or its corner would stretch the result. {10, 10, 20, 20} with
    // {50, 0, 10, 10} gives {10, 0, 50, 30}.
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.width, b.x + b.width);
    const int y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

PixelRect CommandBounds(const DrawList& list, const DrawCommand& command, ScreenSize output) {
    const PixelRect screen{0, 0, output.x, output.y};
    if (command.kind == DrawCommand::Kind::Clear) return Intersection(command.area, screen);
    if (command.vertexCount == 0) return {};
    const Vertex* v = list.Vertices().data() + command.firstVertex;
    float x0 = v[0].position.x, y0 = v[0].position.y, x1 = x0, y1 = y0;
    for (uint32_t i = 1; i < command.vertexCount; ++i) {
        x0 = std::min(x0, v[i].position.x), x1 = std::max(x1, v[i].position.x);
        y0 = std::min(y0, v[i].position.y), y1 = std::max(y1, v[i].position.y);
    }
    // A pixel on the box's edge may be touched; one more all round is cheap insurance.
    const float kLimit = 1 << 20;  // keeps wild coordinates inside int
    // Edges from 10.2 to 20.5 become 9 and 22, a width of 13.
    auto lo = [&](float f) { return int(std::floor(std::clamp(f, -kLimit, kLimit))) - 1; };
    auto hi = [&](float f) { return int(std::ceil(std::clamp(f, -kLimit, kLimit))) + 1; };
    PixelRect box{lo(x0), lo(y0), hi(x1) - lo(x0), hi(y1) - lo(y0)};
    if (command.clip) box = Intersection(box, *command.clip);
    return Intersection(box, screen);
}

std::optional<PixelRect> DirtyRegion::Next(const DrawList& list, size_t first, ScreenSize output) {
    return Next(list, CommandSignatures(list), first, output);
}

std::optional<PixelRect> DirtyRegion::Next(const DrawList& list,
                                           std::span<const uint64_t> allSignatures, size_t first,
                                           ScreenSize output) {
    const auto& commands = list.Commands();
    std::vector<uint64_t> signatures;
    std::vector<PixelRect> bounds;
    // The min keeps the subtraction from wrapping round when `first` lies past the end: 3 commands
    // and first 5 reserve 0.
    signatures.reserve(commands.size() - std::min(first, commands.size()));
    bounds.reserve(signatures.capacity());
    for (size_t i = first; i < commands.size(); ++i) {
        signatures.push_back(allSignatures[i]);
        bounds.push_back(CommandBounds(list, commands[i], output));
    }
    // Commands are matched by place alone, so one added or removed makes the old boxes useless.
    const bool sameShape = known_ && first == first_ && output.x == output_.x &&
                           output.y == output_.y && signatures.size() == signatures_.size();
    PixelRect changed;
    if (sameShape) {
        for (size_t i = 0; i < signatures.size(); ++i) {
            if (signatures[i] != signatures_[i])
                changed = Union(changed, Union(bounds[i], bounds_[i]));
        }
    }
    // Stored only after the comparison, which needs the old values, yet before either return, so a
    // frame drawn whole is also the base for the next.
    known_ = true;
    first_ = first;
    output_ = output;
    signatures_ = std::move(signatures);
    bounds_ = std::move(bounds);
    // Past half the output, redrawing a part costs about what the whole does.
    if (!sameShape || double(changed.width) * changed.height > 0.5 * double(output.x) * output.y)
        return std::nullopt;
    return changed;
}

}  // namespace wg
