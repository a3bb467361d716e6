#pragma once
// A type-erased callable that keeps small, trivially copyable functors (a lambda capturing a
// pointer or two, a member-function pointer with its object) inside itself, so that a tween's
// setter costs no heap allocation. Larger or non-trivial functors are boxed on the heap once.
// The object is itself trivially copyable: the owner calls Reset() exactly once per stored
// functor (the tween pool does this when a slot is freed). Main thread only, like the tweens.
#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

namespace plat {

template <class Signature, size_t Capacity = 24>
class SmallFn;

template <class R, class... Args, size_t Capacity>
class SmallFn<R(Args...), Capacity> {
  public:
    SmallFn() = default;

    template <class F>
    static constexpr bool kInline =
        sizeof(F) <= Capacity && alignof(F) <= alignof(void*) &&
        std::is_trivially_copyable_v<F>&& std::is_trivially_destructible_v<F>;

    // Stores `f`; whatever was stored before must have been Reset().
    template <class F>
    void Set(F&& f) {
        using Fn = std::decay_t<F>;
        if constexpr (kInline<Fn>) {
            ::new (static_cast<void*>(buffer_)) Fn(std::forward<F>(f));
            invoke_ = [](void* self, Args... args) -> R {
                return (*std::launder(static_cast<Fn*>(self)))(std::forward<Args>(args)...);
            };
            destroy_ = nullptr;
        } else {
            Fn* boxed = new Fn(std::forward<F>(f));
            std::memcpy(buffer_, &boxed, sizeof boxed);
            invoke_ = [](void* self, Args... args) -> R {
                Fn* p;
                std::memcpy(&p, self, sizeof p);
                return (*p)(std::forward<Args>(args)...);
            };
            destroy_ = [](void* self) {
                Fn* p;
                std::memcpy(&p, self, sizeof p);
                delete p;
            };
        }
    }

    // Frees a boxed functor; leaves the object empty.
    void Reset() {
        if (destroy_) destroy_(buffer_);
        invoke_ = nullptr;
        destroy_ = nullptr;
    }

    explicit operator bool() const { return invoke_ != nullptr; }
    R operator()(Args... args) { return invoke_(buffer_, std::forward<Args>(args)...); }

  private:
    R (*invoke_)(void*, Args...) = nullptr;
    void (*destroy_)(void*) = nullptr;
    alignas(void*) unsigned char buffer_[Capacity];
};

}  // namespace plat
