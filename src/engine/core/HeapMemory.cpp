#include "engine/core/HeapMemory.h"

#include <cstdlib> // says which C library this is

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine::heap {

#if defined(__GLIBC__)
namespace {
// A catalogue picture's own bitmap (128 pixels square): anything this large is mapped on its
// own. A fixed threshold also stops the library raising it after each large free, which would
// put the next pictures inside the heap, where their pages stay taken.
constexpr int kLargeBlock = 128 * 128 * 4;
} // namespace

void returnLargeBlocks() {
    mallopt(M_MMAP_THRESHOLD, kLargeBlock);
}

void returnFreedMemory() { malloc_trim(0); }
#else
void returnLargeBlocks() {}
void returnFreedMemory() {}
#endif

} // namespace engine::heap
