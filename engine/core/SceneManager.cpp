#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace wg {

SceneManager& SceneManager::Current() {
    return Engine::Current().Scenes();
}

SceneManager::SceneManager(Engine& engine)
    : engine_(engine),
      active_(std::make_unique<Scene>("", -1)),
      persistent_(std::make_unique<Scene>("SurvivesSceneLoad", -1)) {}

SceneManager::~SceneManager() = default;

void SceneManager::Register(std::string name, SceneBuilder builder) {
    if (IndexOf(name) >= 0) {
        Log::Error("Scene registered twice: " + name);
        return;
    }
    scenes_.push_back({std::move(name), std::move(builder)});
}

int SceneManager::IndexOf(std::string_view name) const {
    for (size_t i = 0; i < scenes_.size(); ++i) {
        if (scenes_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

std::string SceneManager::NameAt(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= SceneCountInBuild()) return {};
    return scenes_[buildIndex].name;
}

void SceneManager::LoadScene(std::string_view name) {
    const int index = IndexOf(name);
    if (index < 0) {
        Log::Error("Scene not in the build: " + std::string(name));
        return;
    }
    pending_ = {index, nullptr};
}

void SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= SceneCountInBuild()) {
        Log::Error("Scene build index out of range: " + std::to_string(buildIndex));
        return;
    }
    pending_ = {buildIndex, nullptr};
}

std::shared_ptr<AsyncSceneLoad> SceneManager::LoadSceneAsync(std::string_view name) {
    auto load = std::make_shared<AsyncSceneLoad>();
    const int index = IndexOf(name);
    if (index < 0) {
        Log::Error("Scene not in the build: " + std::string(name));
        load->isDone = true;
        return load;
    }
    pending_ = {index, load};
    return load;
}

void SceneManager::ApplyPending() {
    if (pending_.buildIndex < 0) return;
    if (auto& async = pending_.async) {
        // Our scenes are built by code, so "loading" is immediate; the wait for activation is
        // what callers rely on.
        async->progress = 0.9f;
        if (!async->allowSceneActivation) return;
    }
    Pending pending = std::move(pending_);
    pending_ = {};
    Load(pending.buildIndex);
    if (pending.async) {
        pending.async->progress = 1;
        pending.async->isDone = true;
    }
}

void SceneManager::Load(int buildIndex) {
    // Tear down the old scene first, so that its components' OnDestroy run before the new
    // scene's OnCreate and nothing of it can be found from the new one. It stays the active
    // scene meanwhile: an OnDestroy that creates objects puts them where they get torn down too.
    while (!active_->roots_.empty())
        engine_.DestroyNow(*active_->roots_.front());
    std::unique_ptr<Scene> previous =
        std::exchange(active_, std::make_unique<Scene>(scenes_[buildIndex].name, buildIndex));
    {
        Engine::BuildScope build(engine_);
        scenes_[buildIndex].builder(*active_);
    }
    auto handlers = handlers_;  // a handler may unsubscribe
    for (auto& [token, handler] : handlers)
        handler(*previous, *active_);
}

int SceneManager::SubscribeActiveSceneChanged(ActiveSceneChanged handler) {
    handlers_.emplace_back(nextToken_, std::move(handler));
    return nextToken_++;
}

void SceneManager::UnsubscribeActiveSceneChanged(int token) {
    std::erase_if(handlers_, [token](const auto& h) { return h.first == token; });
}

void SceneManager::DestroyAllScenes() {
    for (Scene* scene : {active_.get(), persistent_.get()}) {
        // Destroying one root may destroy others from OnDestroy; take them one at a time.
        while (!scene->roots_.empty())
            engine_.DestroyNow(*scene->roots_.back());
    }
}

}  // namespace wg
