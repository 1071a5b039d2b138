#pragma once
// The SDL2 backend: every command of the draw list becomes SDL_RenderGeometry (or a filled
// rectangle for clears). Textures are uploaded on first use and again when their version
// changes; uploads of textures that are gone are released at the end of each frame. Leading
// layers that repeat from frame to frame are drawn once into a kept picture and copied from it
// (LayerCache.h); over such a picture the whole frame is kept too, and only the part where
// something changed is drawn again (DirtyRegion.h). Both copies are exact, so the frame looks
// the same. A window's frame that would come out as the one on screen is not drawn or
// presented at all (a resting screen between the samples of its motion).
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/render/DirtyRegion.h"
#include "engine/render/LayerCache.h"
#include "engine/render/Renderer.h"

#include <SDL_render.h>

#include <vector>

struct SDL_Window;
union SDL_Event;

namespace wg {

struct SdlTriangleBuffer {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

// The triangles of `indices` over `vertices`, cut into pieces small enough for SDL's software
// renderer (see SdlRenderer.cpp), as separate triangles in `out`.
void SplitLargeTriangles(const SDL_Vertex* vertices, const int* indices, int indexCount,
                         SdlTriangleBuffer& out);

class SdlRenderer final : public Renderer {
public:
    // Draws into `window` (owned by the platform, which must outlive this renderer), with the
    // best renderer SDL offers there. Throws std::runtime_error with SDL's reason on failure.
    static std::unique_ptr<SdlRenderer> ForWindow(SDL_Window* window);
    // Draws into an off-screen surface with SDL's software renderer: identical pixels on every
    // machine, no display needed. Tests and screenshots use it.
    static std::unique_ptr<SdlRenderer> Offscreen(ScreenSize size);
    ~SdlRenderer() override;

    ScreenSize OutputSize() const override;
    void Render(const DrawList& list) override;
    std::optional<Image> ReadPixels() override;
    const RenderStats& LastFrameStats() const override { return stats_; }
    // Whether repeating leading layers are kept in a picture (on by default; off draws every
    // layer every frame, for comparisons).
    void KeepRepeatingLayers(bool keep) { keepLayers_ = keep; }
    // The SDL renderer's name ("software", "opengl", ...).
    std::string BackendName() const;

private:
    struct Uploads;
    SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface);
    void Draw(const DrawList& list, size_t from, size_t to);
    void DrawTriangles(const DrawList& list, const DrawCommand& command);
    // Draws the list's first `count` commands into the kept picture; false when the backend
    // has no render targets (the frame is then drawn directly).
    bool RedrawKept(const DrawList& list, size_t count);
    // Brings the kept frame up to date over the kept layers (the first `kept` commands) and
    // copies it to the output; false when the backend has no render targets.
    bool RenderOverKept(const DrawList& list, std::span<const uint64_t> signatures, size_t kept,
                        bool keptRedrawn);
    void DrawAndPresent(const DrawList& list, std::vector<uint64_t> signatures, ScreenSize size);
    static int WatchEvent(void* self, SDL_Event* event);
    // A screen-sized render target in *texture, made again when the output size changed.
    bool EnsureTarget(SDL_Texture*& texture, ScreenSize& madeAt);

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // the off-screen target, owned; null for a window
    std::unique_ptr<Uploads> uploads_;
    LayerCache layers_;
    bool keepLayers_ = true;
    SDL_Texture* kept_ = nullptr;  // the picture of the layers layers_ keeps; owned
    ScreenSize keptSize_{0, 0};
    DirtyRegion dirty_;
    SDL_Texture* frame_ = nullptr;  // the last frame drawn over kept_; owned
    ScreenSize frameSize_{0, 0};
    std::optional<PixelRect> within_;  // while set, every command is drawn only inside it
    bool smallTriangles_ = false;      // the software renderer needs them
    SdlTriangleBuffer split_;
    RenderStats stats_;
    // What the window shows: the signatures of the frame last presented, at this size.
    std::vector<uint64_t> presented_;
    ScreenSize presentedSize_{0, 0};
    bool presentedKnown_ = false;
    std::atomic<bool> exposed_{false};
};

}  // namespace wg
