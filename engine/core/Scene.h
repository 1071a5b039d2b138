#pragma once
// A scene: a named set of root objects. The active scene is replaced on every load; objects
// marked to survive scene loads live in a separate, persistent scene.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace wg {

class GameObject;

class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    // Position in the build order; -1 for scenes outside it (the persistent scene, an empty one).
    int BuildIndex() const { return buildIndex_; }
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots_; }
    // An object by path from a root, "Canvas/Board/Submit"; nullptr when absent.
    GameObject* Find(std::string_view path) const;

private:
    friend class GameObject;
    friend class Engine;
    friend class SceneManager;
    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace wg
