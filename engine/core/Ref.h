#pragma once
// A weak reference to a game object or component: reads empty once its target is destroyed.
// Hold these across frames instead of raw pointers.
#include <cassert>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace wg {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        static_assert(std::is_base_of_v<Object, T>, "Ref<T> needs T derived from wg::Object");
        if (target) cell_ = static_cast<const Object*>(target)->cell_;
    }
    Ref(T& target) : Ref(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const {
        if (!cell_ || !cell_->target) return nullptr;
        return static_cast<T*>(cell_->target);
    }
    T* operator->() const {
        T* target = Get();
        assert(target && "Ref<T> dereferenced after its target was destroyed; test it first");
        return target;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }

    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() { cell_.reset(); }

private:
    template <class U>
    friend class Ref;
    std::shared_ptr<LiveCell> cell_;
};

}  // namespace wg
