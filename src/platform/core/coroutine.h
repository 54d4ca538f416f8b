#pragma once
// The one place that names the coroutine library, so a toolchain that only ships
// <experimental/coroutine> can be mapped here.
#if __has_include(<coroutine>)
#include <coroutine>
namespace wr::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace wr::co
#else
#include <experimental/coroutine>
namespace wr::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace wr::co
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
}  // namespace std
#endif
