/*
 * Assembles the scene's backdrop in code: first the camera, then a root with sky and ground
 * pictures, and last the BackgroundController that receives both. The renderers must exist before
 * they are handed over, and the controller does its painting later, at scene start.
 */
#include "game/presentation/Landscape.h"

#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "game/presentation/BackgroundController.h"
#include "game/presentation/ScreenFit.h"

namespace {

void BuildMainCamera() {
    wg::GameObject& object = wg::GameObject::Create("Main Camera");
    object.GetTransform().localPosition = {0, 2.4f, -10};
    auto& camera = object.AddComponent<wg::Camera>();
    camera.isMainCamera = true;
    camera.orthographicSize = 9;
    camera.backgroundColor = {0.43f, 0.78f, 1.0f, 1};
    object.AddComponent<CameraAspectResolver>();
}

}  // namespace

wg::GameObject& BuildLandscape() {
    BuildMainCamera();
    wg::GameObject& root = wg::GameObject::Create("Background");
    auto pictures = wg::SpriteAtlas::Load("Sprites/Background");
    // Falls back to a placeholder sprite when the atlas did not load, so both renderers still get
    // a picture.
    auto picture = [&](const char* name) {
        return pictures ? pictures->SpriteOrPlaceholder(name) : wg::Sprite::Placeholder(name);
    };
    wg::GameObject& skyObject = wg::GameObject::Create("Sky", &root);
    // The height matches the camera's 2.4, which centres the sky on the view.
    skyObject.GetTransform().localPosition = {0, 2.4f, 2};
    auto& sky = skyObject.AddComponent<wg::SpriteRenderer>();
    sky.sprite = picture("sky");
    // Far below the ground's -100, so the sky is drawn behind it.
    sky.sortingOrder = -1000;
    skyObject.AddComponent<SpanCameraView>().keptEdge = SpanCameraView::KeptEdge::Bottom;
    wg::GameObject& groundObject = wg::GameObject::Create("Ground", &root);
    groundObject.GetTransform().localPosition = {0, 3.1f, 0};
    auto& ground = groundObject.AddComponent<wg::SpriteRenderer>();
    ground.sprite = picture("ground");
    ground.sortingOrder = -100;
    groundObject.AddComponent<SpanCameraView>().keptEdge = SpanCameraView::KeptEdge::Top;
    // The controller copies this material for its pictures, so the ground needs it before the
    // scene starts.
    ground.material = std::make_shared<wg::Material>(wg::Shading::VerticalGradient, "Gradient");
    auto& controller = root.AddComponent<BackgroundController>();
    controller.ground = ground;
    controller.sky = sky;
    return root;
}
