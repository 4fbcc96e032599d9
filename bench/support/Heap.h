#pragma once
// The heap in use, for the benchmarks that watch memory over a long session.
#include <malloc.h>

namespace benchsupport {

inline double HeapMegabytes() { return static_cast<double>(mallinfo2().uordblks) / (1 << 20); }

}  // namespace benchsupport
