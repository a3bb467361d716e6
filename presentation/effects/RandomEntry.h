#pragma once
// A uniformly random entry of a designer's list, or nullptr for an empty one.
#include <vector>

#include "platform/core/random.h"

namespace effects {

template <class T>
const T* RandomEntry(const std::vector<T>& list) {
    if (list.empty()) return nullptr;
    return &list[size_t(plat::Random::Range(0, int(list.size())))];
}

}  // namespace effects
