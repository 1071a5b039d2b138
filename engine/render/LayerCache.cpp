#include "engine/render/LayerCache.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/Texture.h"

namespace wg {
namespace {

// FNV-1a over raw bytes, eight at a time (a window hashes every vertex of every frame); a
// collision would only mean a stale frame.
struct Hash {
    uint64_t value = 1469598103934665603ull;
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (; size >= 8; p += 8, size -= 8) {
            uint64_t word;
            std::memcpy(&word, p, 8);
            value = (value ^ word) * 1099511628211ull;
            value ^= value >> 29;
        }
        for (; size > 0; ++p, --size)
            value = (value ^ *p) * 1099511628211ull;
    }
    template <class T>
    void Value(const T& v) {
        Bytes(&v, sizeof v);
    }
};

size_t CommonPrefix(const std::vector<uint64_t>& a, const std::vector<uint64_t>& b) {
    const size_t n = std::min(a.size(), b.size());
    size_t i = 0;
    while (i < n && a[i] == b[i])
        ++i;
    return i;
}

}  // namespace

uint64_t CommandSignature(const DrawList& list, const DrawCommand& c) {
    Hash h;
    h.Value(c.kind);
    if (c.kind == DrawCommand::Kind::Clear) {
        h.Value(c.area);
        h.Value(c.color);
    } else {
        h.Value(c.texture ? c.texture->Id() : 0);
        h.Value(c.texture ? c.texture->Version() : 0);
        h.Value(c.blend);
        h.Value(c.clip.has_value());
        if (c.clip) h.Value(*c.clip);
        // Vertex has no padding (it matches SDL_Vertex), so its bytes are its values.
        h.Bytes(list.Vertices().data() + c.firstVertex, c.vertexCount * sizeof(Vertex));
        h.Bytes(list.Indices().data() + c.firstIndex, c.indexCount * sizeof(int));
    }
    return h.value;
}

std::vector<uint64_t> CommandSignatures(const DrawList& list) {
    std::vector<uint64_t> signatures;
    signatures.reserve(list.Commands().size());
    for (const DrawCommand& c : list.Commands())
        signatures.push_back(CommandSignature(list, c));
    return signatures;
}

double FilledPixels(const DrawList& list, const DrawCommand& command) {
    if (command.kind == DrawCommand::Kind::Clear) {
        return double(command.area.width) * command.area.height;
    }
    const Vertex* v = list.Vertices().data() + command.firstVertex;
    const int* index = list.Indices().data() + command.firstIndex;
    double area = 0;
    for (uint32_t i = 0; i + 2 < command.indexCount; i += 3) {
        const Vec2 a = v[index[i]].position, b = v[index[i + 1]].position,
                   c = v[index[i + 2]].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
}

LayerCache::Plan LayerCache::Next(const DrawList& list, double screenPixels) {
    return Next(list, CommandSignatures(list), screenPixels);
}

LayerCache::Plan LayerCache::Next(const DrawList& list, std::vector<uint64_t> signatures,
                                  double screenPixels) {
    Plan plan;
    const size_t stable = CommonPrefix(signatures, previous_);
    // The kept run is used while it lasts, and kept afresh when more has come to repeat (a
    // screen that settles after its entrance) or when it broke.
    if (!kept_.empty() && CommonPrefix(signatures, kept_) == kept_.size() &&
        stable <= kept_.size()) {
        plan.fromCache = kept_.size();
    } else {
        kept_.clear();
        double filled = 0;
        for (size_t i = 0; i < stable; ++i)
            filled += FilledPixels(list, list.Commands()[i]);
        // Keeping pays once the layers cost more than the copy that replaces them.
        if (stable > 0 && filled > 1.5 * screenPixels) {
            kept_.assign(signatures.begin(), signatures.begin() + long(stable));
            plan.fromCache = stable;
            plan.redraw = true;
        }
    }
    previous_ = std::move(signatures);
    return plan;
}

}  // namespace wg
