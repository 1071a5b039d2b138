/*
 * Keeps used copies of templates as children of one inactive root object in the active scene and
 * hands them out again. Spawn tags each new copy with its template path; Return sets the tag's
 * parked flag and moves the copy under the root. A later Spawn searches the root's children for a
 * parked copy with the same path before it instantiates another.
 */
#include "engine/core/ObjectPool.h"

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"

namespace wg {
namespace {

constexpr std::string_view kPoolRootName = "[ObjectPool]";

// Marks a pooled copy with the template it came from.
class PooledObject final : public Component {
public:
    explicit PooledObject(std::string path) : templatePath(std::move(path)) {}
    std::string templatePath;
    bool parked = false;
};

// Looked up by name on each call instead of cached, so a change of active scene cannot leave a
// stale reference; a scene without the root gets one here.
GameObject& PoolRoot() {
    Scene& scene = Engine::Current().Scenes().ActiveScene();
    for (const auto& root : scene.Roots()) {
        if (root->Name() == kPoolRootName) return *root;
    }
    GameObject& root = GameObject::Create(std::string(kPoolRootName));
    root.SetActive(false);
    return root;
}

}  // namespace

GameObject* ObjectPool::Spawn(std::string_view path, GameObject* parent, Vec3 position) {
    GameObject& pool = PoolRoot();
    GameObject* object = nullptr;
    for (size_t i = 0; i < pool.ChildCount(); ++i) {
        GameObject& candidate = pool.Child(i);
        auto* pooled = candidate.GetComponent<PooledObject>();
        // A destroyed object stays in place until the end of the frame, so a parked copy already
        // asked to go must be passed over.
        if (pooled && pooled->parked && pooled->templatePath == path &&
            !candidate.IsDestroyRequested()) {
            pooled->parked = false;
            object = &candidate;
            break;
        }
    }
    if (!object) {
        object = Instantiate(path, parent);
        if (!object) return nullptr;
        object->AddComponent<PooledObject>(std::string(path));
    } else {
        // Stays inactive until parent, position and rotation are set, so it comes on in its new
        // place.
        object->SetActive(false);
        object->SetParent(parent);
    }
    Transform& t = object->GetTransform();
    t.localPosition = position;
    t.localRotation = 0;
    object->SetActive(true);
    return object;
}

void ObjectPool::Return(GameObject& object) {
    auto* pooled = object.GetComponent<PooledObject>();
    if (!pooled) {
        Log::Warning("ObjectPool::Return of an object that was not spawned: " + object.Name());
        Destroy(object);
        return;
    }
    // A second Return of the same copy changes nothing.
    if (pooled->parked) return;
    pooled->parked = true;
    object.SetActive(false);
    object.SetParent(&PoolRoot());
}

size_t ObjectPool::ParkedCount(std::string_view path) {
    GameObject& pool = PoolRoot();
    size_t count = 0;
    for (size_t i = 0; i < pool.ChildCount(); ++i) {
        auto* pooled = pool.Child(i).GetComponent<PooledObject>();
        if (pooled && pooled->parked && pooled->templatePath == path) ++count;
    }
    return count;
}

}  // namespace wg
