#pragma once
// Counts every call of the global operator new in a benchmark binary that links
// bench_alloc_counter (it replaces the global operator new and delete).
#include <cstddef>

namespace bench {
size_t Allocations();
}
