#pragma once
// A node of the scene tree: name, active flag, parent, ordered children, transform, components.
// Objects are owned by their parent (roots by their scene); hold them across frames as Ref.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace wg {

class Scene;

class GameObject final : public Object {
public:
    // Creates an object under `parent`, or as a root of the active scene.
    static GameObject& Create(std::string name, GameObject* parent = nullptr);
    ~GameObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }
    Scene* GetScene() const { return scene_; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    // Runs OnCreate / OnEnable or OnDisable on the components whose state changes.
    void SetActive(bool active);

    // Rendering and cameras use this as a bit index of their culling masks.
    int layer = 0;

    GameObject* Parent() const { return parent_; }
    size_t ChildCount() const { return children_.size(); }
    GameObject& Child(size_t index) const { return *children_.at(index); }
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return children_; }
    // Moves this object under `parent` (nullptr: a root of its scene), last among its siblings.
    // With keepWorldPosition the world position stays where it was.
    void SetParent(GameObject* parent, bool keepWorldPosition = false);
    size_t SiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // A descendant by a relative path of names, "Panel/Buttons/Play"; nullptr when absent.
    GameObject* Find(std::string_view path) const;
    // "Root/Panel/Play", from the scene root.
    std::string Path() const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component));
        return added;
    }
    template <class T>
    T* GetComponent() const {
        if constexpr (OwnsComponentKind<T>) {
            if (!HasKind(T::kKind)) return nullptr;
            for (const auto& c : components_) {
                if (c->HasKind(T::kKind)) return static_cast<T*>(c.get());
            }
        } else {
            for (const auto& c : components_) {
                if (auto* found = dynamic_cast<T*>(c.get())) return found;
            }
        }
        return nullptr;
    }
    // Whether any of the components has the kind (see ComponentKindBit).
    bool HasKind(ComponentKindBit kind) const { return (kinds_ & kind) != 0; }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (const auto& child : children_) {
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_) {
            if (T* found = o->GetComponent<T>()) return found;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

private:
    template <class T>
    static constexpr bool HasKindBit = requires {
        T::kKind;
    };

    friend class Scene;
    friend class Engine;
    friend class Component;

    GameObject(std::string name, Scene& scene);
    void Attach(std::unique_ptr<Component> component);
    // Brings the components of this subtree in line with their active-and-enabled state.
    void RefreshActivation();
    static void RefreshComponent(Component& component, bool objectActive);
    void DetachFromParent(std::unique_ptr<GameObject>& out);
    void SetSceneRecursive(Scene* scene);
    void RecountKinds();
    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        if constexpr (OwnsComponentKind<T>) {
            if (HasKind(T::kKind)) {
                for (const auto& c : components_) {
                    if (c->HasKind(T::kKind)) found.push_back(static_cast<T*>(c.get()));
                }
            }
        } else {
            for (const auto& c : components_) {
                if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
            }
        }
        for (const auto& child : children_)
            child->CollectInChildren(found, includeInactive);
    }

    std::string name_;
    Transform transform_;
    Scene* scene_;
    GameObject* parent_ = nullptr;
    bool activeSelf_ = true;
    ComponentKindBit kinds_ = 0;  // the union of the components' kinds
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace wg
