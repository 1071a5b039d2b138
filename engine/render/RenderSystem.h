#pragma once
// The engine system that draws each frame: it builds the frame's draw list from the cameras and
// renderables of the loaded scenes (see Renderable.h for the order) and hands it to its
// Renderer. It keeps the last frame's list, so a screenshot can be drawn from it off-screen.
//
// The program installs it once:
//   auto& render = wg::RenderSystem::Install(engine, sdlWindowOrNull);
//   engine.Run(run);
//   if (!screenshot.empty()) render.SaveScreenshot(screenshot);
#include <filesystem>
#include <memory>

#include "engine/core/EngineSystem.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

struct SDL_Window;

namespace wg {

class Engine;

class RenderSystem final : public EngineSystem {
public:
    explicit RenderSystem(std::unique_ptr<Renderer> renderer);

    // Adds a render system to `engine`: drawing into `window` when there is one, else with the
    // null renderer at the platform's size (headless runs draw nothing until a screenshot).
    static RenderSystem& Install(Engine& engine, SDL_Window* window);
    // The render system of the current engine, or null.
    static RenderSystem* Current();

    void Render(Engine& engine) override;

    Renderer& GetRenderer() { return *renderer_; }
    const DrawList& LastDrawList() const { return list_; }
    // The frame's draw list for an output of `screen` pixels (what Render draws).
    static void BuildDrawList(Engine& engine, ScreenSize screen, DrawList& list);

    // Draws the last frame's list off-screen with the software renderer, at the size it was
    // built for, and writes it as a PNG. False, with a log line, when that fails.
    bool SaveScreenshot(const std::filesystem::path& file) const;
    // Builds and draws the current scenes off-screen now (tests and tools).
    static Image RenderOffscreen(Engine& engine, ScreenSize size);

private:
    std::unique_ptr<Renderer> renderer_;
    DrawList list_;
    ScreenSize listSize_;
};

}  // namespace wg
