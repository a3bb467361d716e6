#pragma once
// One name for the coroutine support library: the standard <coroutine>, or the older
// <experimental/coroutine> that the browser toolchain's libc++ still ships.
#if __has_include(<coroutine>) && !defined(__EMSCRIPTEN__)
#include <coroutine>
namespace plat::co {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace plat::co
#else
#include <experimental/coroutine>
namespace plat::co {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace plat::co
#endif
