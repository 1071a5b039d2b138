/*
 * Turns the loaded scenes into one draw list per frame and passes it to the renderer. Building the
 * list gathers the enabled renderables once, then filters and sorts them anew for each camera, and
 * last for the overlay pass. Render keeps the list and the size it was built for, which
 * SaveScreenshot replays off-screen. RenderOffscreen builds a list of its own instead.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderable.h"
#include "engine/render/SdlRenderer.h"

namespace wg {
namespace {

struct Entry {
    Renderable* renderable;
    float z;
    size_t order;  // position in the hierarchy walk
};

void Collect(const GameObject& object, std::vector<Entry>& out) {
    // An inactive object hides its whole subtree, because its children are not visited either.
    if (!object.ActiveSelf()) return;
    if (object.HasKind(Renderable::kKind)) {
        for (const auto& component : object.Components()) {
            if (!component->HasKind(Renderable::kKind)) continue;
            // Renderable's constructor sets the kind bit tested above, which is what makes this
            // static_cast valid.
            auto* renderable = static_cast<Renderable*>(component.get());
            if (renderable->Enabled()) {
                // The size before the push is the entry's index, a number that keeps rising across
                // both scenes, so no two entries share an order.
                out.push_back({renderable, object.GetTransform().WorldPosition().z, out.size()});
            }
        }
    }
    for (const auto& child : object.Children())
        Collect(*child, out);
}

void SubmitAll(const std::vector<Entry*>& entries, DrawContext& context) {
    for (Entry* e : entries)
        e->renderable->Submit(context);
}

}  // namespace

RenderSystem::RenderSystem(std::unique_ptr<Renderer> renderer) : renderer_(std::move(renderer)) {}

RenderSystem& RenderSystem::Install(Engine& engine, SDL_Window* window) {
    std::unique_ptr<Renderer> renderer;
    if (window) {
        renderer = SdlRenderer::ForWindow(window);
    } else {
        renderer = std::make_unique<NullRenderer>(engine.GetScreenSize());
    }
    return engine.AddSystem(std::make_unique<RenderSystem>(std::move(renderer)));
}

RenderSystem* RenderSystem::Current() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<RenderSystem>() : nullptr;
}

void RenderSystem::BuildDrawList(Engine& engine, ScreenSize screen, DrawList& list) {
    list.Reset();
    std::vector<Entry> entries;
    for (Scene* scene : {&engine.Scenes().PersistentScene(), &engine.Scenes().ActiveScene()}) {
        for (const auto& root : scene->Roots())
            Collect(*root, entries);
    }

    // Points into entries, which must not grow from here on or these pointers would dangle.
    std::vector<Entry*> chosen;
    chosen.reserve(entries.size());
    for (Camera* camera : Camera::AllByDepth()) {
        const PixelRect viewport = camera->PixelViewport(screen);
        // Without a solid clear the camera draws over whatever earlier cameras left in its
        // viewport.
        if (camera->clear == CameraClear::SolidColor) {
            list.ClearArea(viewport, camera->backgroundColor);
        }
        chosen.clear();
        for (Entry& e : entries) {
            if (!e.renderable->IsScreenOverlay() &&
                camera->Sees(e.renderable->GetGameObject().layer)) {
                chosen.push_back(&e);
            }
        }
        // std::sort is not stable, so the comparison ends on the unique order; otherwise equal
        // renderables could swap places between frames and flicker.
        std::sort(chosen.begin(), chosen.end(), [](const Entry* a, const Entry* b) {
            if (a->renderable->sortingOrder != b->renderable->sortingOrder) {
                return a->renderable->sortingOrder < b->renderable->sortingOrder;
            }
            if (a->z != b->z) return a->z > b->z;  // farther first
            return a->order < b->order;
        });
        DrawContext context{list, camera->WorldToScreen(screen), camera, viewport, screen};
        list.PushClip(viewport);
        SubmitAll(chosen, context);
        list.PopClip();
    }

    // Outside the camera loop, so overlays are submitted once, whatever the cameras' layers and
    // even when there is no camera.
    chosen.clear();
    for (Entry& e : entries) {
        if (e.renderable->IsScreenOverlay()) chosen.push_back(&e);
    }
    std::sort(chosen.begin(), chosen.end(), [](const Entry* a, const Entry* b) {
        if (a->renderable->sortingOrder != b->renderable->sortingOrder) {
            return a->renderable->sortingOrder < b->renderable->sortingOrder;
        }
        return a->order < b->order;
    });
    // The identity matrix makes world units equal output pixels, and the viewport is the whole
    // output.
    DrawContext overlay{list, Affine2{}, nullptr, {0, 0, screen.x, screen.y}, screen};
    list.PushClip(overlay.viewport);
    SubmitAll(chosen, overlay);
    list.PopClip();
}

void RenderSystem::Render(Engine& engine) {
    // Headless, the screen is whatever the platform says it is (tests resize it).
    if (auto* null = dynamic_cast<NullRenderer*>(renderer_.get())) {
        // Must come before OutputSize is read below, or a resize would reach the list one frame
        // late.
        null->SetOutputSize(engine.GetScreenSize());
    }
    // The list is laid out for this size in pixels, so the two are stored together and must change
    // together.
    listSize_ = renderer_->OutputSize();
    BuildDrawList(engine, listSize_, list_);
    renderer_->Render(list_);
}

bool RenderSystem::SaveScreenshot(const std::filesystem::path& file) const {
    // Offscreen throws when SDL cannot make the surface or its renderer; here that becomes a log
    // line and false.
    try {
        auto offscreen = SdlRenderer::Offscreen(listSize_);
        offscreen->Render(list_);
        std::string error;
        auto pixels = offscreen->ReadPixels();
        if (pixels && SavePng(*pixels, file, &error)) {
            Log::Info("Screenshot written to " + file.string());
            return true;
        }
        Log::Error("Screenshot " + file.string() + " cannot be written: " + error);
    } catch (const std::exception& e) {
        Log::Error(std::string("Screenshot failed: ") + e.what());
    }
    return false;
}

Image RenderSystem::RenderOffscreen(Engine& engine, ScreenSize size) {
    // A local list leaves list_ and listSize_ alone, so a later SaveScreenshot still writes the
    // last rendered frame.
    DrawList list;
    BuildDrawList(engine, size, list);
    // An exception from here reaches the caller, unlike in SaveScreenshot.
    auto offscreen = SdlRenderer::Offscreen(size);
    offscreen->Render(list);
    return offscreen->ReadPixels().value_or(Image{});
}

}  // namespace wg
