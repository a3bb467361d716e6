#pragma once
// Counts every call of the global operator new in this benchmark binary.
#include <cstddef>

namespace bench {
size_t Allocations();
}
