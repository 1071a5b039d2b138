#pragma once
// Behaviour attached to a game object. The engine calls the moments below; each says when.
#include <cstdint>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace wg {

class GameObject;
class Transform;

// A bit naming a kind of component that per-frame walks look for (what draws, what a canvas
// lays out). A class of such a kind declares
//     using KindClass = ThatClass;
//     static inline const ComponentKindBit kKind = NewComponentKind();
// and calls AddKind(kKind) in its constructor. Its object keeps the union of its components'
// bits as they are added and removed, and GetComponent<T> for such a T tests bits instead of
// asking every component for its type. Subclasses inherit the bit and are found as the base.
using ComponentKindBit = uint32_t;
ComponentKindBit NewComponentKind();

// T declares a kind of its own (an inherited one would also match T's siblings).
template <class T>
concept OwnsComponentKind = requires {
    T::kKind;
    typename T::KindClass;
}
&&std::is_same_v<typename T::KindClass, T>;

class Component : public Object {
public:
    ~Component() override;

    GameObject& GetGameObject() const { return *owner_; }
    Transform& GetTransform() const;

    bool Enabled() const { return enabled_; }
    // Enabling runs OnEnable, disabling runs OnDisable and ends this component's sequences
    // (only while its object is active in the hierarchy).
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool HasKind(ComponentKindBit kind) const { return (kinds_ & kind) != 0; }

    // Runs the sequence at once up to its first wait; it belongs to this component.
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(const SequenceHandle& handle);
    void StopAllSequences();

protected:
    Component() = default;
    // Only from the constructor, before the component is added to an object.
    void AddKind(ComponentKindBit kind) { kinds_ |= kind; }

    // After the component is added to an object that is active in the hierarchy (or when such an
    // object first becomes active); objects built from a template or a scene builder get it once
    // the whole build is done, so every field the builder set is in place. Runs before OnEnable.
    virtual void OnCreate() {}
    // Each time the component becomes enabled and its object active in the hierarchy.
    virtual void OnEnable() {}
    // Each time it stops being enabled-and-active, and before OnDestroy. Its sequences end
    // just before this runs.
    virtual void OnDisable() {}
    // Once, in the frame after creation, before the component's first OnFrame.
    virtual void OnStart() {}
    // Every frame while enabled and active, after UI dispatch and before sequences resume.
    virtual void OnFrame() {}
    // When the application gains (true) or loses (false) focus, during platform events.
    virtual void OnFocusChanged(bool hasFocus) {}
    // Once when the application is quitting, before any object is destroyed.
    virtual void OnQuit() {}
    // At the end of the frame in which the component or its object was destroyed, or when its
    // scene is unloaded; only for components that got OnCreate.
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Engine;

    GameObject* owner_ = nullptr;
    ComponentKindBit kinds_ = 0;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool live_ = false;  // got OnEnable and not yet OnDisable
    int64_t createdFrame_ = 0;
};

}  // namespace wg
