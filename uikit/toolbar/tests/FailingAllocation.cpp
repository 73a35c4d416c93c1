#include "FailingAllocation.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> GFailNext{false};

} // namespace

void FailNextAllocation() { GFailNext = true; }

bool AllocationFailurePending() { return GFailNext; }

// Paired with the runtime's operator delete, which frees with free().
void* operator new(std::size_t size)
{
    if (GFailNext.exchange(false))
        throw std::bad_alloc();
    if (void* block = std::malloc(size ? size : 1))
        return block;
    throw std::bad_alloc();
}
