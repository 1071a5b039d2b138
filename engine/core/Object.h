#pragma once
// Base of everything a Ref<T> can point at (game objects and components).
#include <memory>

namespace wg {

class Object;

// Shared between an object and every Ref to it; the object clears it when it is destroyed,
// so a Ref can tell that its target is gone without touching freed memory.
struct LiveCell {
    Object* target = nullptr;
};

class Object {
public:
    Object() : cell_(std::make_shared<LiveCell>(LiveCell{this})) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { cell_->target = nullptr; }

    // True once Destroy was asked for; the object itself goes at the end of the frame.
    bool IsDestroyRequested() const { return destroyRequested_; }

protected:
    bool destroyRequested_ = false;

private:
    template <class T>
    friend class Ref;
    std::shared_ptr<LiveCell> cell_;
};

}  // namespace wg
