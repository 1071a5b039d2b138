/*
 * Holds a scene's root objects and resolves slash-separated paths, matching the first name here
 * and leaving the rest to that root.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace wg {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() = default;

GameObject* Scene::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (const auto& root : roots_) {
        if (root->Name() != rootName) continue;
        if (slash == std::string_view::npos) return root.get();
        // Roots may share a name, so a miss under one moves on to the next.
        if (GameObject* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

}  // namespace wg
