#pragma once
// The type test behind GetComponent<T>: is this component a T, and where is its T part?
// A dynamic_cast that fails walks the whole class hierarchy and compares type names, and most
// tests in a GetComponent loop fail. Here the answer is remembered per concrete class: the
// component's dynamic type (its type_info, read through the vtable) is looked up in a small
// per-thread table for T, filled by one dynamic_cast the first time a class is met. The offset
// from the Component to its T part is the same for every object of one concrete class, so the
// table gives exactly what dynamic_cast would.
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <type_traits>

namespace plat {

class Component;

namespace detail {

inline constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;

// Classes seen by the table of one T. Full tables fall back on dynamic_cast for new classes.
template <class T>
struct CastTable {
    static constexpr int kSize = 24;
    const std::type_info* type[kSize];
    std::ptrdiff_t offset[kSize];
    int count;
};

template <class T>
inline thread_local CastTable<T> castTable{};

template <class T>
T* ComponentCast(Component* c) {
    if constexpr (std::is_same_v<T, Component>) {
        return c;
    } else {
        const std::type_info* type = &typeid(*c);
        if constexpr (std::is_base_of_v<Component, T>) {
            if (type == &typeid(T)) return static_cast<T*>(c);
        }
        CastTable<T>& table = castTable<T>;
        for (int i = 0; i < table.count; ++i) {
            if (table.type[i] != type) continue;
            if (table.offset[i] == kNotA) return nullptr;
            return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + table.offset[i]);
        }
        T* t = dynamic_cast<T*>(c);
        if (table.count < CastTable<T>::kSize) {
            table.type[table.count] = type;
            table.offset[table.count] =
                t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : kNotA;
            ++table.count;
        }
        return t;
    }
}

}  // namespace detail
}  // namespace plat
