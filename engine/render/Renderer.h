#pragma once
// A rendering backend: draws a frame's draw list to its output. The SDL backend draws to a
// window or an off-screen software surface; the null backend draws nothing and only counts what
// it was given (tests read the draw list from the render system itself).
#include <optional>

#include "engine/core/Platform.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"

namespace wg {

struct RenderStats {
    size_t batches = 0;  // draw calls (triangle batches)
    size_t triangles = 0;
    size_t clears = 0;
    double pixelsFilled = 0;  // pixels the rasteriser covered (the kept picture's copy included)
    bool unchanged = false;   // the frame was the one on screen: nothing drawn or presented
};

class Renderer {
public:
    virtual ~Renderer() = default;
    // The size of the output in pixels (a window's drawable size follows the window).
    virtual ScreenSize OutputSize() const = 0;
    // Draws the whole frame: clears to black, then the list in order, then shows it.
    virtual void Render(const DrawList& list) = 0;
    // The pixels of the last frame drawn, when this backend keeps them (off-screen targets).
    virtual std::optional<Image> ReadPixels() { return std::nullopt; }
    virtual const RenderStats& LastFrameStats() const = 0;
};

class NullRenderer final : public Renderer {
public:
    explicit NullRenderer(ScreenSize size = {1080, 1920}) : size_(size) {}
    ScreenSize OutputSize() const override { return size_; }
    void SetOutputSize(ScreenSize size) { size_ = size; }
    void Render(const DrawList& list) override;
    const RenderStats& LastFrameStats() const override { return stats_; }
    int FramesRendered() const { return frames_; }

private:
    ScreenSize size_;
    RenderStats stats_;
    int frames_ = 0;
};

}  // namespace wg
