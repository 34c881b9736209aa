#include "shell/heapsetup.h"

#include <cstdlib>

#if defined(__GLIBC__) && defined(__linux__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#endif

// A score's first read and first build touch tens of megabytes of fresh heap, one small page at
// a time; under a virtual machine each first touch costs microseconds, which made up half of the
// read and of the first regeneration. The heap is therefore reserved in one stretch, kept rather
// than handed back between builds, and its first half offered to the kernel for large pages:
// reserving costs address space only, a page counts once it is touched. Only the first half,
// which a score's read fills densely: beyond it lie the scene's items and the exports' passing
// buffers, whose scattered touches would each make a whole large page count (14 MB more at the
// peak of a long score).
void prepareHeap()
{
#if defined(__GLIBC__) && defined(__linux__)
    constexpr int reserve = 512 << 20;
    constexpr std::uintptr_t largePage = std::uintptr_t(2) << 20;
    // Blocks up to the C library's own ceiling stay in the heap, so that they reuse its pages.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, reserve);
    mallopt(M_TOP_PAD, reserve);
    // A block larger than the free top of the heap makes it grow by the reserve now.
    void *probe = malloc(mallinfo2().keepcost + 64);
    if (!probe)
        return;
    const auto begin = (reinterpret_cast<std::uintptr_t>(probe) + largePage - 1) & ~(largePage - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0)) & ~(largePage - 1);
    free(probe);
    if (end > begin)
        madvise(reinterpret_cast<void *>(begin), std::min<std::uintptr_t>(end - begin, reserve / 2), MADV_HUGEPAGE);
#endif
}
