#pragma once
// A callable held by value, as std::function holds one, without run-time type information:
// std::function gives every lambda it holds a vtable and a type name, and the component
// registry holds thousands of them (a sixth of the browser's download). Copyable, empty or set.
#include <cstddef>
#include <type_traits>
#include <utility>

namespace wr {

template <class Signature>
class FieldFunction;

template <class R, class... A>
class FieldFunction<R(A...)> {
public:
    FieldFunction() = default;
    FieldFunction(std::nullptr_t) {}
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, FieldFunction> &&
                                                std::is_invocable_r_v<R, std::decay_t<F>&, A...>>>
    FieldFunction(F&& f) : ops_(&kOps<std::decay_t<F>>), held_(new std::decay_t<F>(std::forward<F>(f))) {}
    FieldFunction(const FieldFunction& o) : ops_(o.ops_), held_(o.ops_ ? o.ops_->copy(o.held_) : nullptr) {}
    FieldFunction(FieldFunction&& o) noexcept
        : ops_(std::exchange(o.ops_, nullptr)), held_(std::exchange(o.held_, nullptr)) {}
    FieldFunction& operator=(FieldFunction o) noexcept {
        std::swap(ops_, o.ops_);
        std::swap(held_, o.held_);
        return *this;
    }
    ~FieldFunction() {
        if (ops_) ops_->drop(held_);
    }

    explicit operator bool() const { return ops_ != nullptr; }
    R operator()(A... a) const { return ops_->call(held_, std::forward<A>(a)...); }

private:
    struct Ops {
        R (*call)(void*, A&&...);
        void* (*copy)(const void*);
        void (*drop)(void*);
    };
    template <class F>
    static constexpr Ops kOps = {
        [](void* f, A&&... a) -> R { return (*static_cast<F*>(f))(std::forward<A>(a)...); },
        [](const void* f) -> void* { return new F(*static_cast<const F*>(f)); },
        [](void* f) { delete static_cast<F*>(f); }};

    const Ops* ops_ = nullptr;
    void* held_ = nullptr;
};

}  // namespace wr
