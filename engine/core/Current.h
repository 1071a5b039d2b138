#pragma once
// The one live instance of a type that the rest of the game reaches by its type alone (the
// sound controller, the scene controller, the round's scorer…). It replaces a hand-written
// `static Ref<T> Instance` in each class: one place says who installed it, a duplicate never
// displaces the first, and a destroyed instance reads as none.
#include "engine/core/Ref.h"

namespace wg {

template <class T>
class Current {
public:
    // Null when nothing is installed or the installed object has been destroyed.
    static T* Get() { return INSTALLED.Get(); }
    static bool Is(const T& candidate) { return INSTALLED.Get() == &candidate; }

    // The first live instance wins; a later one is refused (returns false) so that a duplicate
    // created by a scene reload cannot take over from the one already running.
    static bool Install(T& instance) {
        if (INSTALLED) return Is(instance);
        INSTALLED = Ref<T>(instance);
        return true;
    }
    // For an object that lives with its scene and stands for it while it lives: the newest one
    // takes over from any still alive.
    static void Replace(T& instance) { INSTALLED = Ref<T>(instance); }
    // Only the installed instance can remove itself; a refused duplicate's call is a no-op.
    static void Uninstall(const T& instance) {
        if (Is(instance)) INSTALLED.Reset();
    }

    // For tests: installs `instance` over whatever is current and puts the previous back when it
    // goes out of scope.
    class Scoped {
    public:
        explicit Scoped(T& instance) : previous_(INSTALLED) { INSTALLED = Ref<T>(instance); }
        ~Scoped() { INSTALLED = previous_; }
        Scoped(const Scoped&) = delete;
        Scoped& operator=(const Scoped&) = delete;

    private:
        Ref<T> previous_;
    };

private:
    static inline Ref<T> INSTALLED;
};

}  // namespace wg
