#pragma once
// Work started off the main thread when the build has threads. A page without cross-origin
// isolation gets a build without them; there the same call hands back a deferred future, and
// the work runs on the main loop when its result is first asked for, instead of waiting for a
// thread that can never start.
#include <future>
#include <utility>

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define WG_HAS_THREADS 0
#else
#define WG_HAS_THREADS 1
#endif

namespace wg {

template <class Work>
auto StartAsync(Work&& work) {
#if WG_HAS_THREADS
    return std::async(std::launch::async, std::forward<Work>(work));
#else
    return std::async(std::launch::deferred, std::forward<Work>(work));
#endif
}

}  // namespace wg
