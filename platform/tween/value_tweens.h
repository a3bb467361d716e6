#pragma once
// Value tweens: any float, Vec2, Vec3, Vec4 or colour (a struct with r, g, b, a) driven through
// a setter, optionally read through a getter when the tween starts. A `lifetime` object bounds
// the tween: once it is destroyed the tween ends at its next step without calling the setter or
// any callback, so a setter may capture a raw pointer to that object or to what it owns. With
// no lifetime (nullptr) the tween runs until it ends or is killed, across scene loads too.
//
// Setters and getters that are small and trivially copyable (a lambda capturing a pointer or
// two, or an object pointer with a member-function pointer) are stored inside the tween; others
// cost one heap allocation when the tween is made. Values go from -> to with the tween's easing
// (out-quad by default); back and elastic easings overshoot both ends.
//
// Shorthands for the owners of other kinds of target are one line each:
//   image colour:   TweenProperty(image, &Image::color, &Image::SetColor, Color::Red(), 0.5f);
//   image alpha:    TweenAlpha(image, &Image::color, &Image::SetColor, 0.0f, 0.3f);
//   fill amount:    TweenProperty(image, &Image::fillAmount, &Image::SetFillAmount, 1.0f, 1.0f);
//   group alpha:    TweenProperty(group, &CanvasGroup::alpha, &CanvasGroup::SetAlpha, 1.0f, t);
//   field of view:  TweenProperty(camera, &Camera::fieldOfView, &Camera::SetFieldOfView, 35.f, t);
//   anchored pos:   TweenProperty(rect, &RectTransform::anchoredPosition,
//                                 &RectTransform::SetAnchoredPosition, Vec2(0, 75), t);
//   material:       TweenProperty(&renderer, *material, &Material::color, &Material::SetColor,
//                                 Color::White(), t);   // renderer: the lifetime object
// A target that is itself an Object (a component, a game object) is its own lifetime; for one
// that is not (a shared material) pass the component that holds it as the lifetime.
#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

#include "platform/core/engine.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_system.h"
#include "platform/tween/tween_value.h"

namespace plat {

namespace detail {

template <class V, class Setter>
void StoreSetter(TweenSlot& slot, Setter&& setter) {
    slot.setter.Set([set = std::forward<Setter>(setter)](Vec4 v) mutable {
        set(TweenValueTraits<V>::Store(v));
    });
}

template <class V, class Getter>
void StoreGetter(TweenSystem::Building& b, Getter&& getter) {
    b.cold.getter.Set([get = std::forward<Getter>(getter)]() mutable -> Vec4 {
        return TweenValueTraits<V>::Load(get());
    });
    b.slot.flags |= kGetter;
}

template <class T, class Get>
using PropertyValue = std::decay_t<std::invoke_result_t<Get, T&>>;

}  // namespace detail

// From `from` to `to` over `duration` seconds; `setter(V)` gets each value.
template <TweenableValue V, class Setter>
requires std::invocable<Setter&, V> Tween TweenValue(const Object* lifetime, V from, V to,
                                                     float duration, Setter&& setter) {
    TweenSystem::Building b =
        TweenSystem::Current().Begin(detail::TweenKind::Value, lifetime, duration);
    b.slot.data.value.from = TweenValueTraits<V>::Load(from);
    b.slot.data.value.to = TweenValueTraits<V>::Load(to);
    detail::StoreSetter<V>(b.slot, std::forward<Setter>(setter));
    return b.handle;
}

// From whatever `getter()` returns when the tween starts (after its delay) to `to`.
template <TweenableValue V, class Getter, class Setter>
requires std::invocable<Setter&, V> && std::invocable<Getter&> Tween
TweenValueTo(const Object* lifetime, Getter&& getter, Setter&& setter, std::type_identity_t<V> to,
             float duration) {
    TweenSystem::Building b =
        TweenSystem::Current().Begin(detail::TweenKind::Value, lifetime, duration);
    b.slot.data.value.from = TweenValueTraits<V>::Load(to);
    b.slot.data.value.to = TweenValueTraits<V>::Load(to);
    detail::StoreSetter<V>(b.slot, std::forward<Setter>(setter));
    detail::StoreGetter<V>(b, std::forward<Getter>(getter));
    return b.handle;
}

// A property of `object` read by `get` (a member function or any callable taking T&) and
// written by `set`, tweened from its value at the start to `to`. `lifetime` bounds the tween.
template <class T, class Get, class Set>
Tween TweenProperty(const Object* lifetime, T& object, Get get, Set set,
                    std::type_identity_t<detail::PropertyValue<T, Get>> to, float duration) {
    using V = detail::PropertyValue<T, Get>;
    static_assert(TweenableValue<V>, "the property's type cannot be tweened");
    T* p = &object;
    return TweenValueTo<V>(
        lifetime, [p, get] { return std::invoke(get, *p); },
        [p, set](V v) { std::invoke(set, *p, v); }, to, duration);
}

// The same, for a target that is an Object itself (a component): it is its own lifetime.
template <class T, class Get, class Set>
requires std::derived_from<T, Object> Tween
TweenProperty(T& object, Get get, Set set, std::type_identity_t<detail::PropertyValue<T, Get>> to,
              float duration) {
    return TweenProperty(&object, object, get, set, to, duration);
}

// Only the alpha of a colour property (ColorLike or Vec4): the other channels keep the values
// they had when the tween started.
template <class T, class Get, class Set>
Tween TweenAlpha(const Object* lifetime, T& object, Get get, Set set, float toAlpha,
                 float duration) {
    using V = detail::PropertyValue<T, Get>;
    static_assert(ColorLike<V> || std::is_same_v<V, Vec4>, "alpha tweens need a colour");
    T* p = &object;
    Tween t = TweenValueTo<V>(
        lifetime, [p, get] { return std::invoke(get, *p); },
        [p, set](V v) { std::invoke(set, *p, v); }, TweenValueTraits<V>::Store(Vec4(toAlpha)),
        duration);
    if (detail::TweenSlot* s = TweenSystem::Current().Find(t)) s->flags |= detail::kAlphaOnly;
    return t;
}

template <class T, class Get, class Set>
requires std::derived_from<T, Object> Tween TweenAlpha(T& object, Get get, Set set, float toAlpha,
                                                       float duration) {
    return TweenAlpha(&object, object, get, set, toAlpha, duration);
}

}  // namespace plat
