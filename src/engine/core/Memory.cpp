#include "engine/core/Memory.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace Engine {

void ReturnLargeBlocksToTheSystem()
{
#ifdef M_MMAP_THRESHOLD
    // A size that is set stays: from 256 KB on, a block is mapped on its own.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

void ReturnFreedPagesToTheSystem()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

} // namespace Engine
