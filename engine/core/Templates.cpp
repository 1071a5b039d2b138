/*
 * Keeps one process-wide map from path to builder, and makes objects by running the builder found
 * there on a newly created one.
 */
#include "engine/core/Templates.h"

#include <map>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace wg {
namespace {
std::map<std::string, TemplateBuilder, std::less<>>& Registry() {
    // Created on first use, so it is ready whenever the first registration comes.
    static std::map<std::string, TemplateBuilder, std::less<>> registry;
    return registry;
}
}  // namespace

void Templates::Register(std::string path, TemplateBuilder builder) {
    // Registering a path again replaces its builder.
    Registry()[std::move(path)] = std::move(builder);
}

bool Templates::Has(std::string_view path) {
    return Registry().find(path) != Registry().end();
}

void Templates::Clear() {
    Registry().clear();
}

GameObject* Instantiate(std::string_view path, GameObject* parent) {
    auto it = Registry().find(path);
    if (it == Registry().end()) {
        Log::Error("Template not found: " + std::string(path));
        return nullptr;
    }
    const size_t slash = path.rfind('/');
    // "Prefabs/Tile" gives "Tile"; a path without a slash is used whole.
    std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
    // Stays open until the return, so the builder runs wholly inside it.
    Engine::BuildScope build(Engine::Current());
    GameObject& object = GameObject::Create(std::move(name), parent);
    it->second(object);
    return &object;
}

}  // namespace wg
