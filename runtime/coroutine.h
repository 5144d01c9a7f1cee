#pragma once

// The coroutine library's types, whichever C++ library the build has: the
// standard's, or the experimental ones of an older libc++ (13, in Debian 12's
// emscripten), which its compiler takes for the same.
#if __has_include(<coroutine>)
#include <coroutine>
namespace runtime::coroutines {
using std::coroutine_handle;
using std::suspend_never;
} // namespace runtime::coroutines
#else
#include <experimental/coroutine>
namespace runtime::coroutines {
using std::experimental::coroutine_handle;
using std::experimental::suspend_never;
} // namespace runtime::coroutines
#endif
