/*
 * Builds and rearranges the scene tree and decides when components get their lifecycle calls. An
 * object is owned by one list, its parent's children or its scene's roots, and moving it transfers
 * the unique_ptr between lists. Attaching a component, toggling the active flag or changing the
 * parent leads to RefreshActivation, which walks the subtree and lets RefreshComponent compare
 * each component's flags with what they should be. While a build scope is open that walk does
 * nothing.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace wg {

GameObject::GameObject(std::string name, Scene& scene)
    : name_(std::move(name)), transform_(*this), scene_(&scene) {}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, GameObject* parent) {
    Engine& engine = Engine::Current();
    Scene& scene = parent ? *parent->scene_ : engine.Scenes().ActiveScene();
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name), scene));
    GameObject& created = *object;
    if (parent) {
        created.parent_ = parent;
        parent->children_.push_back(std::move(object));
    } else {
        scene.roots_.push_back(std::move(object));
    }
    engine.DeferActivation(created);
    return created;
}

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_) {
        if (!o->activeSelf_) return false;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActivation();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& added = *component;
    added.owner_ = this;
    kinds_ |= added.kinds_;
    components_.push_back(std::move(component));
    Engine& engine = Engine::Current();
    engine.Register(added);
    // In a build scope the object waits in the queue; otherwise, on an active object, OnCreate
    // runs here, before AddComponent returns.
    if (!engine.DeferActivation(*this)) RefreshActivation();
}

void GameObject::RecountKinds() {
    // Rebuilt from zero, since a remaining component may share a bit with one that has gone.
    kinds_ = 0;
    for (const auto& c : components_)
        kinds_ |= c->kinds_;
}

void GameObject::RefreshActivation() {
    Engine& engine = Engine::Current();
    if (engine.buildDepth_ > 0) return;  // the open build scope activates everything at its end
    const bool active = ActiveInHierarchy() && !destroyRequested_;
    // Indices, not iterators: a moment may add components or children.
    for (size_t i = 0; i < components_.size(); ++i)
        RefreshComponent(*components_[i], active);
    for (size_t i = 0; i < children_.size(); ++i)
        children_[i]->RefreshActivation();
}

void GameObject::RefreshComponent(Component& c, bool objectActive) {
    Engine& engine = Engine::Current();
    if (objectActive && !c.created_) {
        // Set before the call, so a refresh triggered from inside OnCreate does not run it again;
        // live_ below follows the same rule.
        c.created_ = true;
        c.createdFrame_ = engine.Clock().Frame();
        c.OnCreate();
    }
    // Worked out after OnCreate, so a component whose enabled_ is cleared there gets no OnEnable.
    const bool shouldLive = objectActive && c.created_ && c.enabled_ && !c.destroyRequested_;
    if (shouldLive && !c.live_) {
        c.live_ = true;
        c.OnEnable();
    } else if (!shouldLive) {
        engine.TakeOutOfPlay(c);
    }
}

void GameObject::DetachFromParent(std::unique_ptr<GameObject>& out) {
    auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const auto& child) { return child.get() == this; });
    assert(it != siblings.end());
    out = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
}

void GameObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& child : children_)
        child->SetSceneRecursive(scene);
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPosition) {
    // Starting at parent itself also rejects making an object its own parent; with asserts off the
    // call returns with the tree unchanged.
    for (GameObject* p = parent; p; p = p->parent_) {
        assert(p != this && "SetParent would make an object its own ancestor");
        if (p == this) return;
    }
    // Both values depend on the old ancestors, so they are taken before the detach.
    const Vec3 world = transform_.WorldPosition();
    const bool wasActive = ActiveInHierarchy();
    std::unique_ptr<GameObject> self;
    DetachFromParent(self);
    if (parent) {
        parent_ = parent;
        SetSceneRecursive(parent->scene_);
        parent->children_.push_back(std::move(self));
    } else {
        scene_->roots_.push_back(std::move(self));
    }
    if (keepWorldPosition) transform_.SetWorldPosition(world);
    // A move that leaves the object as active or inactive as before runs no lifecycle calls.
    if (wasActive != ActiveInHierarchy()) RefreshActivation();
}

size_t GameObject::SiblingIndex() const {
    const auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) return i;
    }
    return 0;
}

void GameObject::SetSiblingIndex(size_t index) {
    auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    // Looked up before the move below empties this object's slot. The target index counts
    // positions after removal: in A B C D, moving A to 2 leaves B C D, then gives B C A D.
    const size_t from = SiblingIndex();
    index = std::min(index, siblings.size() - 1);
    auto self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + index, std::move(self));
}

void GameObject::SetAsLastSibling() {
    const auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    SetSiblingIndex(siblings.size() - 1);
}

// Takes one name per pass and goes down to the first child that has it, active or not, without
// trying later children of the same name. For "Panel/Play" the first pass finds Panel and leaves
// "Play". An empty path returns this object.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& child : current->children_) {
            if (child->name_ == name) {
                next = child.get();
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(current);
}

std::string GameObject::Path() const {
    return parent_ ? parent_->Path() + "/" + name_ : name_;
}

}  // namespace wg
