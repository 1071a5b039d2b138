#include "engine/render/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <unordered_map>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/core/Log.h"

namespace wg {

static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
static_assert(offsetof(Vertex, position) == offsetof(SDL_Vertex, position));
static_assert(offsetof(Vertex, color) == offsetof(SDL_Vertex, color));
static_assert(offsetof(Vertex, uv) == offsetof(SDL_Vertex, tex_coord));

namespace {

SDL_BlendMode ToSdl(BlendMode blend) {
    switch (blend) {
        case BlendMode::Additive:
            return SDL_BLENDMODE_ADD;
        case BlendMode::Multiply:
            return SDL_BLENDMODE_MUL;
        case BlendMode::Alpha:
            break;
    }
    return SDL_BLENDMODE_BLEND;
}

SDL_Rect ToSdl(const PixelRect& r) {
    return {r.x, r.y, r.width, r.height};
}

SDL_Vertex Midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
    auto mid = [](Uint8 x, Uint8 y) { return Uint8((int(x) + int(y) + 1) / 2); };
    return {{(a.position.x + b.position.x) / 2, (a.position.y + b.position.y) / 2},
            {mid(a.color.r, b.color.r), mid(a.color.g, b.color.g), mid(a.color.b, b.color.b),
             mid(a.color.a, b.color.a)},
            {(a.tex_coord.x + b.tex_coord.x) / 2, (a.tex_coord.y + b.tex_coord.y) / 2}};
}

float DistanceSquared(const SDL_FPoint& a, const SDL_FPoint& b) {
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

// Halves the triangle across its longest edge, once and then until no side spans more than
// kMaxSide pixels.
// Linear interpolation of position, colour and texture coordinate keeps the picture the same.
void Bisect(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, SdlTriangleBuffer& out,
            int depth) {
    constexpr float kMaxSide = 256;
    const float ab = DistanceSquared(a.position, b.position);
    const float bc = DistanceSquared(b.position, c.position);
    const float ca = DistanceSquared(c.position, a.position);
    const float longest = std::max({ab, bc, ca});
    // Always at least one cut, so that two triangles of a quad are never drawn one after the other.
    if ((depth > 0 && longest <= kMaxSide * kMaxSide) || depth >= 16) {
        const int base = int(out.vertices.size());
        out.vertices.insert(out.vertices.end(), {a, b, c});
        out.indices.insert(out.indices.end(), {base, base + 1, base + 2});
        return;
    }
    if (longest == ab) {
        const SDL_Vertex m = Midpoint(a, b);
        Bisect(a, m, c, out, depth + 1);
        Bisect(m, b, c, out, depth + 1);
    } else if (longest == bc) {
        const SDL_Vertex m = Midpoint(b, c);
        Bisect(a, b, m, out, depth + 1);
        Bisect(a, m, c, out, depth + 1);
    } else {
        const SDL_Vertex m = Midpoint(c, a);
        Bisect(a, b, m, out, depth + 1);
        Bisect(m, b, c, out, depth + 1);
    }
}

}  // namespace

// SDL 2.26's software triangle code fails on large triangles (it draws nothing or reads out of
// bounds once a triangle's area times its texture extent passes about 2^28), and its shortcut
// that turns two triangles forming a rectangle into a scaled blit leaves gaps. Drawing only
// small triangles that never pair into a rectangle avoids both; the picture is unchanged.
void SplitLargeTriangles(const SDL_Vertex* vertices, const int* indices, int indexCount,
                         SdlTriangleBuffer& out) {
    out.vertices.clear();
    out.indices.clear();
    for (int i = 0; i + 2 < indexCount; i += 3) {
        Bisect(vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]], out, 0);
    }
}

// Uploaded copies of textures, by texture id.
struct SdlRenderer::Uploads {
    struct Entry {
        std::weak_ptr<Texture> texture;
        SDL_Texture* uploaded = nullptr;
        uint64_t version = 0;
        int width = 0, height = 0;
    };
    std::unordered_map<uint64_t, Entry> byId;

    ~Uploads() {
        for (auto& [id, entry] : byId)
            SDL_DestroyTexture(entry.uploaded);
    }

    // Whether the uploaded copy is the only one kept: a window's driver holds the pixels, so
    // ours go; the software renderer of screenshots keeps them for the next screenshot.
    bool releaseAfterUpload = false;

    SDL_Texture* Get(SDL_Renderer* renderer, const std::shared_ptr<Texture>& texture) {
        Entry& entry = byId[texture->Id()];
        if (entry.uploaded && entry.version == texture->Version()) return entry.uploaded;
        const Image& pixels = texture->Pixels();
        if (entry.uploaded && (entry.width != pixels.width || entry.height != pixels.height)) {
            SDL_DestroyTexture(entry.uploaded);
            entry.uploaded = nullptr;
        }
        if (pixels.Empty()) return nullptr;
        if (!entry.uploaded) {
            entry.uploaded =
                SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                  pixels.width, pixels.height);
            if (!entry.uploaded) {
                Log::Error("Texture " + texture->Name() + " cannot be uploaded: " + SDL_GetError());
                byId.erase(texture->Id());
                return nullptr;
            }
            SDL_SetTextureScaleMode(entry.uploaded, SDL_ScaleModeLinear);
        }
        SDL_UpdateTexture(entry.uploaded, nullptr, pixels.rgba.data(), pixels.width * 4);
        entry.texture = texture;
        entry.version = texture->Version();
        entry.width = pixels.width;
        entry.height = pixels.height;
        if (releaseAfterUpload) texture->ReleasePixels();
        return entry.uploaded;
    }

    void ReleaseUnused() {
        for (auto it = byId.begin(); it != byId.end();) {
            if (it->second.texture.expired()) {
                SDL_DestroyTexture(it->second.uploaded);
                it = byId.erase(it);
            } else {
                ++it;
            }
        }
    }
};

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface)
    : renderer_(renderer), surface_(surface), uploads_(std::make_unique<Uploads>()) {
    smallTriangles_ = BackendName() == "software";
}

SdlRenderer::~SdlRenderer() {
    if (!surface_) SDL_DelEventWatch(&SdlRenderer::WatchEvent, this);
    if (kept_) SDL_DestroyTexture(kept_);
    if (frame_) SDL_DestroyTexture(frame_);
    uploads_.reset();  // textures belong to the renderer: release them first
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

std::unique_ptr<SdlRenderer> SdlRenderer::ForWindow(SDL_Window* window) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    if (!renderer) throw std::runtime_error(std::string("no renderer: ") + SDL_GetError());
    auto created = std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, nullptr));
    created->uploads_->releaseAfterUpload = true;
    SDL_AddEventWatch(&SdlRenderer::WatchEvent, created.get());
    // Pictures loaded from now on decode on a worker while the frames go on.
    Texture::DecodeAhead(true);
#if defined(__GLIBC__)
    // Pictures of several megabytes are decoded, handed to the driver and freed. glibc raises
    // its mmap threshold to the size of each such block freed, after which the next ones (and the
    // driver's textures) land in heaps that keep the memory; a fixed threshold gives each back.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    return created;
}

std::unique_ptr<SdlRenderer> SdlRenderer::Offscreen(ScreenSize size) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) throw std::runtime_error(std::string("no surface: ") + SDL_GetError());
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        SDL_FreeSurface(surface);
        throw std::runtime_error(std::string("no software renderer: ") + SDL_GetError());
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, surface));
}

int SdlRenderer::WatchEvent(void* self, SDL_Event* event) {
    // Uncovered parts of a window may have lost their pixels: the next frame presents again.
    if (event->type == SDL_WINDOWEVENT && (event->window.event == SDL_WINDOWEVENT_EXPOSED ||
                                           event->window.event == SDL_WINDOWEVENT_SHOWN ||
                                           event->window.event == SDL_WINDOWEVENT_RESTORED)) {
        static_cast<SdlRenderer*>(self)->exposed_ = true;
    }
    return 0;
}

ScreenSize SdlRenderer::OutputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {w, h};
}

std::string SdlRenderer::BackendName() const {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    return info.name ? info.name : "";
}

void SdlRenderer::DrawTriangles(const DrawList& list, const DrawCommand& command) {
    SDL_Texture* texture = command.texture ? uploads_->Get(renderer_, command.texture) : nullptr;
    if (command.texture && !texture) return;
    const SDL_BlendMode blend = ToSdl(command.blend);
    if (texture) {
        SDL_SetTextureBlendMode(texture, blend);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, blend);
    }
    std::optional<PixelRect> limit = command.clip;
    if (within_) limit = limit ? Intersection(*limit, *within_) : *within_;
    if (limit) {
        const SDL_Rect clip = ToSdl(*limit);
        if (clip.w <= 0 || clip.h <= 0) return;  // clipped away entirely
        SDL_RenderSetClipRect(renderer_, &clip);
    } else {
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
    const auto* vertices =
        reinterpret_cast<const SDL_Vertex*>(list.Vertices().data() + command.firstVertex);
    const int* indices = list.Indices().data() + command.firstIndex;
    if (smallTriangles_) {
        SplitLargeTriangles(vertices, indices, int(command.indexCount), split_);
        SDL_RenderGeometry(renderer_, texture, split_.vertices.data(), int(split_.vertices.size()),
                           split_.indices.data(), int(split_.indices.size()));
    } else {
        SDL_RenderGeometry(renderer_, texture, vertices, int(command.vertexCount), indices,
                           int(command.indexCount));
    }
    ++stats_.batches;
    stats_.triangles += command.indexCount / 3;
}

void SdlRenderer::Draw(const DrawList& list, size_t from, size_t to) {
    const SDL_Rect within = within_ ? ToSdl(*within_) : SDL_Rect{};
    const SDL_Rect* clearClip = within_ ? &within : nullptr;
    SDL_RenderSetClipRect(renderer_, clearClip);
    for (size_t i = from; i < to; ++i) {
        const DrawCommand& command = list.Commands()[i];
        double filled = FilledPixels(list, command);
        if (within_) {
            // Only what falls inside the part is filled.
            const PixelRect touched =
                Intersection(CommandBounds(list, command, OutputSize()), *within_);
            filled = std::min(filled, double(touched.width) * touched.height);
        }
        stats_.pixelsFilled += filled;
        if (command.kind == DrawCommand::Kind::Clear) {
            SDL_RenderSetClipRect(renderer_, clearClip);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, command.color.r, command.color.g, command.color.b,
                                   command.color.a);
            const SDL_Rect area = ToSdl(command.area);
            SDL_RenderFillRect(renderer_, &area);
            ++stats_.clears;
        } else {
            DrawTriangles(list, command);
        }
    }
}

bool SdlRenderer::EnsureTarget(SDL_Texture*& texture, ScreenSize& madeAt) {
    const ScreenSize size = OutputSize();
    if (texture && (madeAt.x != size.x || madeAt.y != size.y)) {
        SDL_DestroyTexture(texture);
        texture = nullptr;
    }
    if (!texture) {
        texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                    size.x, size.y);
        if (!texture) return false;
        // Copied pixel for pixel, with blending off: the copy replaces what is under it exactly.
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        madeAt = size;
    }
    return true;
}

bool SdlRenderer::RedrawKept(const DrawList& list, size_t count) {
    if (!EnsureTarget(kept_, keptSize_)) return false;
    if (SDL_SetRenderTarget(renderer_, kept_) != 0) return false;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    Draw(list, 0, count);
    SDL_SetRenderTarget(renderer_, nullptr);
    return true;
}

void SdlRenderer::Render(const DrawList& list) {
    stats_ = {};
    // Pictures decoded ahead go to the driver as soon as they are ready: their decoded copies
    // are freed at once instead of waiting, all of them together, for their first draw.
    if (uploads_->releaseAfterUpload) {
        for (const std::shared_ptr<Texture>& texture : Texture::TakeDecodedAhead())
            uploads_->Get(renderer_, texture);
    }
    const ScreenSize size = OutputSize();
    std::vector<uint64_t> signatures = CommandSignatures(list);
    // A window keeps showing what was last presented: a frame that would draw the same again is
    // neither drawn nor presented, unless the window was uncovered or resized since.
    const bool exposed = exposed_.exchange(false);
    if (!surface_ && !exposed && presentedKnown_ && signatures == presented_ &&
        size.x == presentedSize_.x && size.y == presentedSize_.y) {
        stats_.unchanged = true;
        return;
    }
    presented_ = signatures;
    presentedSize_ = size;
    presentedKnown_ = true;
    DrawAndPresent(list, std::move(signatures), size);
}

void SdlRenderer::DrawAndPresent(const DrawList& list, std::vector<uint64_t> signatures,
                                 ScreenSize size) {
    const double screenPixels = double(size.x) * size.y;
    LayerCache::Plan plan =
        keepLayers_ ? layers_.Next(list, signatures, screenPixels) : LayerCache::Plan{};
    if (plan.redraw && !RedrawKept(list, plan.fromCache)) {
        layers_.Forget();
        plan = {};
    }
    if (plan.fromCache > 0 && RenderOverKept(list, signatures, plan.fromCache, plan.redraw)) {
        SDL_RenderPresent(renderer_);
        uploads_->ReleaseUnused();
        return;
    }
    dirty_.Forget();
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (plan.fromCache > 0) {
        // The kept pixels replace the whole output exactly as drawn: no clear first.
        SDL_RenderCopy(renderer_, kept_, nullptr, nullptr);
        stats_.pixelsFilled += screenPixels;
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    Draw(list, plan.fromCache, list.Commands().size());
    SDL_RenderPresent(renderer_);
    uploads_->ReleaseUnused();
}

bool SdlRenderer::RenderOverKept(const DrawList& list, std::span<const uint64_t> signatures,
                                 size_t kept, bool keptRedrawn) {
    const ScreenSize size = OutputSize();
    const bool fresh = !frame_ || frameSize_.x != size.x || frameSize_.y != size.y;
    if (!EnsureTarget(frame_, frameSize_) || SDL_SetRenderTarget(renderer_, frame_) != 0) {
        dirty_.Forget();
        return false;
    }
    std::optional<PixelRect> part = dirty_.Next(list, signatures, kept, size);
    if (fresh || keptRedrawn) part.reset();
    const double screenPixels = double(size.x) * size.y;
    if (!part || !part->Empty()) {
        within_ = part;
        const SDL_Rect area = part ? ToSdl(*part) : SDL_Rect{0, 0, size.x, size.y};
        SDL_RenderSetClipRect(renderer_, &area);
        SDL_RenderCopy(renderer_, kept_, &area, &area);
        stats_.pixelsFilled += double(area.w) * area.h;
        Draw(list, kept, list.Commands().size());
        within_.reset();
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
    stats_.pixelsFilled += screenPixels;
    return true;
}

std::optional<Image> SdlRenderer::ReadPixels() {
    if (!surface_) return std::nullopt;
    Image image(surface_->w, surface_->h);
    SDL_LockSurface(surface_);
    for (int y = 0; y < surface_->h; ++y) {
        std::memcpy(&image.rgba[size_t(y) * surface_->w * 4],
                    static_cast<const uint8_t*>(surface_->pixels) + size_t(y) * surface_->pitch,
                    size_t(surface_->w) * 4);
    }
    SDL_UnlockSurface(surface_);
    return image;
}

}  // namespace wg
