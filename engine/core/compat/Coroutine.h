#pragma once
// The C++20 coroutine library. The browser build's libc++ 13 offers it only under
// <experimental/coroutine> in std::experimental; there the same types are named in std, so the
// code spells them as C++20 does either way.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::noop_coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
