#pragma once
// Scenes registered by name in build order, loaded by name or index at the end of the frame.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace wg {

class Engine;
class Scene;

// Builds a scene's objects. Components added while it runs get OnCreate / OnEnable only after it
// returns, so they see every field the builder set.
using SceneBuilder = std::function<void(Scene&)>;

// A background load. The scene is prepared first (progress reaches 0.9); it replaces the active
// scene at the end of the first frame in which allowSceneActivation is true, then isDone is set.
struct AsyncSceneLoad {
    bool allowSceneActivation = true;
    float progress = 0;
    bool isDone = false;
};

class SceneManager {
public:
    using ActiveSceneChanged = std::function<void(const Scene& previous, const Scene& next)>;

    // The current engine's scene manager.
    static SceneManager& Current();

    // Registers a scene as the next in build order (the first registered has index 0).
    void Register(std::string name, SceneBuilder builder);
    int SceneCountInBuild() const { return static_cast<int>(scenes_.size()); }
    int IndexOf(std::string_view name) const;  // -1 when not registered
    std::string NameAt(int buildIndex) const;  // empty when out of range

    // Replaces the active scene at the end of this frame. The last request of a frame wins.
    void LoadScene(std::string_view name);
    void LoadScene(int buildIndex);
    std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(std::string_view name);

    Scene& ActiveScene() const { return *active_; }
    Scene& PersistentScene() const { return *persistent_; }

    ~SceneManager();

    int SubscribeActiveSceneChanged(ActiveSceneChanged handler);
    void UnsubscribeActiveSceneChanged(int token);

private:
    friend class Engine;
    struct Entry {
        std::string name;
        SceneBuilder builder;
    };
    struct Pending {
        int buildIndex = -1;
        std::shared_ptr<AsyncSceneLoad> async;
    };

    explicit SceneManager(Engine& engine);
    // End of frame: advances background loads and performs the pending load, if any.
    void ApplyPending();
    void Load(int buildIndex);
    void DestroyAllScenes();

    Engine& engine_;
    std::vector<Entry> scenes_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    Pending pending_;
    std::vector<std::pair<int, ActiveSceneChanged>> handlers_;
    int nextToken_ = 1;
};

}  // namespace wg
