#pragma once
// Allocation failures on demand, for code that must survive running out of memory: the program's
// operator new is replaced by one that fails once when asked to.

// The next allocation of the program throws std::bad_alloc; the ones after it succeed again.
void FailNextAllocation();
// An asked-for failure has not happened yet.
bool AllocationFailurePending();
