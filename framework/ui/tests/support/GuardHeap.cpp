// The guard heap (GuardHeap.h): the program's operator new and delete, the guard region, the
// vectored exception handler that reports a touched freed block, and the reports.
//
// Nothing on the allocation, free, handler or report path allocates through operator new: block
// records and reports live in memory taken from VirtualAlloc, text is formatted into fixed buffers,
// and a thread that is already inside the guard heap gets ordinary-heap blocks should it ever ask.
#include "GuardHeap.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <new>

namespace guardheap_detail {

constexpr unsigned Frames = 12;
constexpr unsigned MaxReports = 256;
constexpr std::size_t ReportSize = 4096;
constexpr std::uintptr_t CommitChunk = 64 * 1024;

// Kept: freed, but left readable, as the process's memory map had no room for one more hole.
enum class TState : std::uint8_t { Live, Freed, Touched, Kept };

struct TBlock {
    std::uintptr_t Base; // first page
    std::uintptr_t User; // what new returned
    std::size_t Size;
    std::size_t Pages;
    TState State;
    const ::testing::TestInfo* AllocTest;
    const ::testing::TestInfo* FreeTest;
    void* AllocStack[Frames];
    void* FreeStack[Frames];
};

struct TReport {
    bool Taken;
    char Text[ReportSize];
};

// Set once, before the first guard block exists, and never changed: a pointer is a guard block's
// when it lies between them.
std::atomic<std::uintptr_t> GRegionBegin{0};
std::atomic<std::uintptr_t> GRegionEnd{0};
// Scopes alive: blocks come from the region while it is above 0.
std::atomic<int> GActive{0};
std::atomic<bool> GExhausted{false};
// Set as the program ends: guard blocks freed by static destructors then belong to no test, and
// the test framework's own objects may be gone already.
std::atomic<bool> GEnding{false};

CRITICAL_SECTION GLock;
std::size_t GPage = 4096;
std::uintptr_t GNext = 0; // the first page no block has had
std::uintptr_t GCommitted = 0; // the region is committed up to here, a chunk at a time
// Each run of inaccessible freed blocks between accessible pages is a mapping of its own for the
// Linux kernel under Wine, whose number per process is limited (vm.max_map_count, 65530 by
// default): past MaxRuns, freed blocks are kept readable.
constexpr std::size_t MaxRuns = 12000;
std::size_t GRuns = 0;
std::atomic<bool> GMapFull{false};
TBlock* GBlocks = nullptr; // in address order, as the region is handed out in that order
std::size_t GBlockCount = 0;
std::size_t GBlockCommitted = 0; // bytes of GBlocks committed
std::size_t GBlockCapacity = 0;
TReport* GReports = nullptr;
unsigned GReportCount = 0;
unsigned GDropped = 0;

// A thread inside the guard heap gets ordinary blocks if it asks for more.
thread_local bool GInside = false;

class TInside {
public:
    TInside() : FWas(GInside) { GInside = true; }
    ~TInside() { GInside = FWas; }

private:
    bool FWas;
};

class TLocked {
public:
    TLocked() { EnterCriticalSection(&GLock); }
    ~TLocked() { LeaveCriticalSection(&GLock); }
};

void WriteErr(const char* text)
{
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), text, static_cast<DWORD>(std::strlen(text)), &written, nullptr);
}

// Text appended into a fixed buffer, cut at its end.
class TText {
public:
    TText(char* buffer, std::size_t capacity) : FBuffer(buffer), FCapacity(capacity) { FBuffer[0] = 0; }
    TText& operator<<(const char* text)
    {
        while (*text && FLength + 1 < FCapacity)
            FBuffer[FLength++] = *text++;
        FBuffer[FLength] = 0;
        return *this;
    }
    TText& Hex(std::uintptr_t value)
    {
        char digits[2 + 2 * sizeof(value) + 1];
        char* p = digits + sizeof(digits) - 1;
        *p = 0;
        do {
            *--p = "0123456789abcdef"[value & 15];
            value >>= 4;
        } while (value);
        *--p = 'x';
        *--p = '0';
        return *this << p;
    }
    TText& Dec(std::size_t value)
    {
        char digits[24];
        char* p = digits + sizeof(digits) - 1;
        *p = 0;
        do {
            *--p = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value);
        return *this << p;
    }
    const char* Str() const { return FBuffer; }

private:
    char* FBuffer;
    std::size_t FCapacity;
    std::size_t FLength = 0;
};

// "module.exe+0x1234" for a code address; the bare address where no module holds it.
void AppendPlace(TText& text, const void* address)
{
    HMODULE module = nullptr;
    if (GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           static_cast<LPCWSTR>(address), &module) && module) {
        wchar_t path[MAX_PATH];
        DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
        const wchar_t* name = path;
        for (DWORD i = 0; i < length; ++i)
            if (path[i] == L'\\' || path[i] == L'/')
                name = path + i + 1;
        char narrow[MAX_PATH];
        if (length && WideCharToMultiByte(CP_UTF8, 0, name, -1, narrow, MAX_PATH, nullptr, nullptr) > 0) {
            text << narrow << "+";
            text.Hex(reinterpret_cast<std::uintptr_t>(address) - reinterpret_cast<std::uintptr_t>(module));
            return;
        }
    }
    text.Hex(reinterpret_cast<std::uintptr_t>(address));
}

void AppendStack(TText& text, void* const* stack)
{
    bool any = false;
    for (unsigned i = 0; i < Frames && stack[i]; ++i) {
        text << (any ? " < " : " ");
        AppendPlace(text, stack[i]);
        any = true;
    }
    if (!any)
        text << " (no return addresses)";
}

void AppendTest(TText& text, const ::testing::TestInfo* test)
{
    if (test)
        text << " (in test " << test->test_suite_name() << "." << test->name() << ")";
    else
        text << " (outside any test)";
}

const ::testing::TestInfo* CurrentTest()
{
    if (GEnding.load())
        return nullptr;
    if (::testing::UnitTest* unit = ::testing::UnitTest::GetInstance())
        return unit->current_test_info();
    return nullptr;
}

// The return addresses of the stack, starting at caller (the one that called operator new or
// delete) where the walk finds it, so that the guard heap's own frames are left out.
void CaptureStack(void** stack, void* caller)
{
    void* frames[Frames + 8] = {};
    USHORT count = RtlCaptureStackBackTrace(0, Frames + 8, frames, nullptr);
    unsigned first = count;
    for (unsigned i = 0; i < count; ++i)
        if (frames[i] == caller) {
            first = i;
            break;
        }
    unsigned n = 0;
    if (first == count) // the walk lost its way (a 32-bit frame without a frame pointer): the caller at least
        stack[n++] = caller;
    for (unsigned i = first; i < count && n < Frames; ++i)
        stack[n++] = frames[i];
    for (; n < Frames; ++n)
        stack[n] = nullptr;
}

// The faulting code and its callers, unwound from the fault's context (64-bit); the faulting
// instruction alone elsewhere.
void CaptureFaultStack(void** stack, const CONTEXT* context, void* at)
{
    for (unsigned i = 0; i < Frames; ++i)
        stack[i] = nullptr;
    stack[0] = at;
#if defined(_M_X64) || defined(__x86_64__)
    CONTEXT walk = *context;
    for (unsigned i = 1; i < Frames; ++i) {
        DWORD64 imageBase = 0;
        PRUNTIME_FUNCTION function = RtlLookupFunctionEntry(walk.Rip, &imageBase, nullptr);
        if (function) {
            void* handlerData = nullptr;
            DWORD64 establisher = 0;
            RtlVirtualUnwind(UNW_FLAG_NHANDLER, imageBase, walk.Rip, function, &walk, &handlerData, &establisher,
                             nullptr);
        } else { // a leaf: the return address is on top of the stack
            auto* tib = reinterpret_cast<NT_TIB*>(NtCurrentTeb());
            if (walk.Rsp < reinterpret_cast<DWORD64>(tib->StackLimit) ||
                walk.Rsp + 8 > reinterpret_cast<DWORD64>(tib->StackBase))
                break;
            walk.Rip = *reinterpret_cast<DWORD64*>(walk.Rsp);
            walk.Rsp += 8;
        }
        if (!walk.Rip)
            break;
        stack[i] = reinterpret_cast<void*>(walk.Rip);
    }
#else
    (void)context;
#endif
}

// Keeps a report for the scope and writes it to stderr at once. Called without the lock.
void StoreReport(const char* text)
{
    {
        TLocked lock;
        if (GReportCount < MaxReports) {
            TReport& report = GReports[GReportCount++];
            report.Taken = false;
            std::strncpy(report.Text, text, ReportSize - 1);
            report.Text[ReportSize - 1] = 0;
        } else {
            ++GDropped;
        }
    }
    WriteErr(text);
}

void AppendBlock(TText& text, const TBlock& block)
{
    text << "\n  allocated";
    AppendTest(text, block.AllocTest);
    text << ":";
    AppendStack(text, block.AllocStack);
    text << "\n  freed";
    AppendTest(text, block.FreeTest);
    text << ":";
    AppendStack(text, block.FreeStack);
    text << "\n  (return addresses, innermost first; module+offset from the module's base)\n";
}

// The block whose pages hold address, or null. Called with the lock held.
TBlock* FindBlock(std::uintptr_t address)
{
    std::size_t low = 0, high = GBlockCount;
    while (low < high) { // the first block that begins after address
        std::size_t middle = (low + high) / 2;
        if (GBlocks[middle].Base <= address)
            low = middle + 1;
        else
            high = middle;
    }
    if (low == 0)
        return nullptr;
    TBlock& block = GBlocks[low - 1];
    return address < block.Base + block.Pages * GPage ? &block : nullptr;
}

bool InRegion(const void* p)
{
    auto address = reinterpret_cast<std::uintptr_t>(p);
    return address >= GRegionBegin.load(std::memory_order_relaxed) && address < GRegionEnd.load(std::memory_order_relaxed);
}

bool IsHole(const TBlock& block)
{
    return block.State == TState::Freed;
}

// How many of the block's neighbours are holes that it touches: a new hole between accessible
// pages adds a run, one beside a hole widens it, one between two holes joins them.
std::size_t HolesBeside(const TBlock& block)
{
    std::size_t index = static_cast<std::size_t>(&block - GBlocks), holes = 0;
    if (index > 0 && IsHole(GBlocks[index - 1]) && GBlocks[index - 1].Base + GBlocks[index - 1].Pages * GPage == block.Base)
        ++holes;
    if (index + 1 < GBlockCount && IsHole(GBlocks[index + 1]) && block.Base + block.Pages * GPage == GBlocks[index + 1].Base)
        ++holes;
    return holes;
}

void MapFull()
{
    if (!GMapFull.exchange(true)) {
        GExhausted.store(true);
        WriteErr("guard heap: too many freed blocks lie between live ones for the process's memory map: "
                 "later blocks come from the ordinary heap and freed ones stay readable, unchecked\n");
    }
}

LONG CALLBACK OnException(PEXCEPTION_POINTERS pointers)
{
    const EXCEPTION_RECORD* record = pointers->ExceptionRecord;
    if (record->ExceptionCode != EXCEPTION_ACCESS_VIOLATION || record->NumberParameters < 2)
        return EXCEPTION_CONTINUE_SEARCH;
    auto address = static_cast<std::uintptr_t>(record->ExceptionInformation[1]);
    if (!InRegion(reinterpret_cast<const void*>(address)))
        return EXCEPTION_CONTINUE_SEARCH;
    TInside inside;
    TBlock block;
    {
        TLocked lock;
        TBlock* found = FindBlock(address);
        if (!found || found->State == TState::Live || found->State == TState::Kept) {
            WriteErr("guard heap: an access violation in the guard region outside any freed block\n");
            return EXCEPTION_CONTINUE_SEARCH; // an ordinary fault
        }
        if (found->State == TState::Touched)
            return EXCEPTION_CONTINUE_EXECUTION; // another thread made it readable meanwhile
        // The block reads as poison from now on, so that the test can go on.
        void* base = reinterpret_cast<void*>(found->Base);
        if (!VirtualAlloc(base, found->Pages * GPage, MEM_COMMIT, PAGE_READWRITE))
            return EXCEPTION_CONTINUE_SEARCH;
        std::memset(base, TGuardHeap::Poison, found->Pages * GPage);
        found->State = TState::Touched;
        GRuns = GRuns + HolesBeside(*found) - 1;
        block = *found;
    }
    char buffer[ReportSize];
    TText text(buffer, sizeof(buffer));
    ULONG_PTR kind = record->ExceptionInformation[0];
    text << "guard heap: " << (kind == 1 ? "write to" : kind == 8 ? "execution of" : "read of") << " freed memory at ";
    text.Hex(address) << ", ";
    if (address >= block.User && address < block.User + block.Size)
        text.Dec(address - block.User) << " bytes into a block of ";
    else
        text << "beside a block of ";
    text.Dec(block.Size) << " bytes at ";
    text.Hex(block.User);
    AppendTest(text, CurrentTest());
    text << "\n  touched at:";
    void* stack[Frames];
    CaptureFaultStack(stack, pointers->ContextRecord, record->ExceptionAddress);
    AppendStack(text, stack);
    AppendBlock(text, block);
    StoreReport(text.Str());
    return EXCEPTION_CONTINUE_EXECUTION;
}

// Reserves the region, the block records and the reports; false where no region could be had.
bool Reserve()
{
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    GPage = info.dwPageSize;
    // 64-bit: room for some millions of blocks. 32-bit: what a 2 GB address space spares.
    static const std::size_t sizes[] = {
#if UINTPTR_MAX > 0xffffffffu
        std::size_t(64) << 30, std::size_t(16) << 30, std::size_t(4) << 30,
#endif
        std::size_t(512) << 20, std::size_t(256) << 20, std::size_t(128) << 20, std::size_t(64) << 20};
    for (std::size_t size : sizes) {
        void* region = VirtualAlloc(nullptr, size, MEM_RESERVE, PAGE_NOACCESS);
        if (!region)
            continue;
        std::size_t capacity = size / GPage;
        void* blocks = VirtualAlloc(nullptr, capacity * sizeof(TBlock), MEM_RESERVE, PAGE_READWRITE);
        void* reports = VirtualAlloc(nullptr, MaxReports * sizeof(TReport), MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
        if (!blocks || !reports) {
            VirtualFree(region, 0, MEM_RELEASE);
            if (blocks)
                VirtualFree(blocks, 0, MEM_RELEASE);
            if (reports)
                VirtualFree(reports, 0, MEM_RELEASE);
            continue;
        }
        InitializeCriticalSection(&GLock);
        GBlocks = static_cast<TBlock*>(blocks);
        GBlockCapacity = capacity;
        GReports = static_cast<TReport*>(reports);
        GNext = reinterpret_cast<std::uintptr_t>(region);
        GCommitted = GNext;
        GRegionEnd.store(GNext + size);
        GRegionBegin.store(GNext);
        AddVectoredExceptionHandler(1, OnException);
        return true;
    }
    WriteErr("guard heap: no guard region could be reserved: blocks come from the ordinary heap, unchecked\n");
    return false;
}

bool Reserved()
{
    static const bool reserved = [] {
        // Registered after the test framework made its objects, so it runs before they go.
        std::atexit([] { GEnding.store(true); });
        return Reserve();
    }();
    return reserved;
}

void Exhausted()
{
    if (!GExhausted.exchange(true))
        WriteErr("guard heap: the guard region is used up: later blocks come from the ordinary heap, unchecked\n");
}

// A guard block of its own pages, or null (the caller then takes an ordinary one).
__attribute__((noinline)) void* GuardAllocate(std::size_t size, std::size_t alignment, void* caller)
{
    TInside inside;
    // The stack and the test are taken before the lock: neither may wait on a thread that waits
    // for the guard heap.
    void* stack[Frames];
    CaptureStack(stack, caller);
    const ::testing::TestInfo* test = CurrentTest();
    TLocked lock;
    std::size_t bytes = size ? size : 1;
    std::size_t pages = (bytes + GPage - 1) / GPage;
    std::uintptr_t base = GNext;
    if (alignment > GPage)
        base = (base + alignment - 1) / alignment * alignment;
    std::uintptr_t end = GRegionEnd.load(std::memory_order_relaxed);
    if (pages > (end - GNext) / GPage || base > end - pages * GPage || GBlockCount == GBlockCapacity) {
        Exhausted();
        return nullptr;
    }
    std::size_t recordsNeeded = (GBlockCount + 1) * sizeof(TBlock);
    if (recordsNeeded > GBlockCommitted) {
        std::size_t more = 64 * 1024;
        if (!VirtualAlloc(reinterpret_cast<char*>(GBlocks) + GBlockCommitted, more, MEM_COMMIT, PAGE_READWRITE))
            return nullptr;
        GBlockCommitted += more;
    }
    // Committed a chunk at a time: a commit costs about as much as the rest of an allocation.
    std::uintptr_t blockEnd = base + pages * GPage;
    if (blockEnd > GCommitted) {
        std::uintptr_t from = base > GCommitted ? base : GCommitted;
        std::uintptr_t to = (blockEnd + CommitChunk - 1) / CommitChunk * CommitChunk;
        if (to > end)
            to = end;
        if (!VirtualAlloc(reinterpret_cast<void*>(from), to - from, MEM_COMMIT, PAGE_READWRITE))
            return nullptr;
        GCommitted = to;
    }
    GNext = base + pages * GPage;
    TBlock& block = GBlocks[GBlockCount++];
    block.Base = base;
    block.User = base;
    block.Size = size;
    block.Pages = pages;
    block.State = TState::Live;
    block.AllocTest = test;
    block.FreeTest = nullptr;
    std::memcpy(block.AllocStack, stack, sizeof(stack));
    block.FreeStack[0] = nullptr;
    return reinterpret_cast<void*>(base);
}

// Frees a guard block for good; a second delete, or one of an address no block begins at, is
// reported instead.
__attribute__((noinline)) void GuardFree(void* p, void* caller)
{
    TInside inside;
    void* stack[Frames];
    CaptureStack(stack, caller);
    const ::testing::TestInfo* test = CurrentTest();
    auto address = reinterpret_cast<std::uintptr_t>(p);
    TBlock block;
    bool known = false;
    {
        TLocked lock;
        TBlock* found = FindBlock(address);
        if (found && found->User == address && found->State == TState::Live) {
            found->FreeTest = test;
            std::memcpy(found->FreeStack, stack, sizeof(stack));
            std::size_t runs = GRuns + 1 - HolesBeside(*found);
            void* base = reinterpret_cast<void*>(found->Base);
            if (runs <= MaxRuns && VirtualFree(base, found->Pages * GPage, MEM_DECOMMIT)) {
                found->State = TState::Freed;
                GRuns = runs;
            } else {
                found->State = TState::Kept;
                MapFull();
            }
            return;
        }
        if (found && found->User == address) {
            block = *found;
            known = true;
        }
    }
    char buffer[ReportSize];
    TText text(buffer, sizeof(buffer));
    if (known) {
        text << "guard heap: double delete of a block of ";
        text.Dec(block.Size) << " bytes at ";
        text.Hex(address);
    } else {
        text << "guard heap: delete of ";
        text.Hex(address) << ", which no block begins at";
    }
    AppendTest(text, test);
    text << "\n  deleted again at:";
    AppendStack(text, stack);
    if (known)
        AppendBlock(text, block);
    else
        text << "\n";
    StoreReport(text.Str());
}

bool Guarded()
{
    return GActive.load(std::memory_order_relaxed) > 0 && !GInside && !GExhausted.load(std::memory_order_relaxed);
}

void* Allocate(std::size_t size, std::size_t alignment, void* caller)
{
    if (Guarded())
        if (void* p = GuardAllocate(size, alignment, caller))
            return p;
    if (alignment > __STDCPP_DEFAULT_NEW_ALIGNMENT__)
        return _aligned_malloc(size ? size : 1, alignment);
    return std::malloc(size ? size : 1);
}

void Release(void* p, bool aligned, void* caller)
{
    if (!p)
        return;
    if (InRegion(p))
        GuardFree(p, caller);
    else if (aligned)
        _aligned_free(p);
    else
        std::free(p);
}

void* AllocateOrThrow(std::size_t size, std::size_t alignment, void* caller)
{
    for (;;) {
        if (void* p = Allocate(size, alignment, caller))
            return p;
        std::new_handler handler = std::get_new_handler();
        if (!handler)
            throw std::bad_alloc();
        handler();
    }
}

// Reports recorded while no scope lived fail the program at its end.
class TOrphanReports : public ::testing::Environment {
public:
    void TearDown() override
    {
        std::vector<std::string> reports;
        {
            TInside inside;
            if (!GRegionBegin.load())
                return;
            TLocked lock;
            for (unsigned i = 0; i < GReportCount; ++i)
                if (!GReports[i].Taken) {
                    GReports[i].Taken = true;
                    reports.emplace_back(GReports[i].Text);
                }
        }
        for (const std::string& report : reports)
            ADD_FAILURE() << report;
    }
};

[[maybe_unused]] ::testing::Environment* const GOrphanReports = ::testing::AddGlobalTestEnvironment(new TOrphanReports);

} // namespace guardheap_detail

using namespace guardheap_detail;

TGuardHeap::TGuardHeap() : FFirstReport(0)
{
    if (!Reserved())
        return;
    TInside inside;
    TLocked lock;
    FFirstReport = GReportCount;
    GActive.fetch_add(1);
}

TGuardHeap::~TGuardHeap()
{
    if (!Reserved())
        return;
    GActive.fetch_sub(1);
    std::vector<std::string> reports = TakeReports();
    for (const std::string& report : reports)
        ADD_FAILURE() << report;
}

std::vector<std::string> TGuardHeap::TakeReports()
{
    std::vector<std::string> reports;
    if (!Reserved())
        return reports;
    // The strings come from the ordinary heap (a scope may still be alive).
    unsigned dropped = 0;
    {
        TInside inside;
        TLocked lock;
        reports.reserve(GReportCount - FFirstReport + 1);
        for (unsigned i = FFirstReport; i < GReportCount; ++i)
            if (!GReports[i].Taken) {
                GReports[i].Taken = true;
                reports.emplace_back(GReports[i].Text);
            }
        dropped = GDropped;
        GDropped = 0;
    }
    if (dropped)
        reports.push_back("guard heap: " + std::to_string(dropped) + " more reports were only written to stderr");
    return reports;
}

bool TGuardHeap::Guarding()
{
    return Reserved() && !GExhausted.load();
}

// The program's operator new and delete, every form.
void* operator new(std::size_t size) { return AllocateOrThrow(size, 0, __builtin_return_address(0)); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size, 0, __builtin_return_address(0)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size, 0, __builtin_return_address(0));
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size, 0, __builtin_return_address(0));
}
void* operator new(std::size_t size, std::align_val_t alignment)
{
    return AllocateOrThrow(size, static_cast<std::size_t>(alignment), __builtin_return_address(0));
}
void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return AllocateOrThrow(size, static_cast<std::size_t>(alignment), __builtin_return_address(0));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return Allocate(size, static_cast<std::size_t>(alignment), __builtin_return_address(0));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return Allocate(size, static_cast<std::size_t>(alignment), __builtin_return_address(0));
}

void operator delete(void* p) noexcept { Release(p, false, __builtin_return_address(0)); }
void operator delete[](void* p) noexcept { Release(p, false, __builtin_return_address(0)); }
void operator delete(void* p, std::size_t) noexcept { Release(p, false, __builtin_return_address(0)); }
void operator delete[](void* p, std::size_t) noexcept { Release(p, false, __builtin_return_address(0)); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Release(p, false, __builtin_return_address(0)); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Release(p, false, __builtin_return_address(0)); }
void operator delete(void* p, std::align_val_t alignment) noexcept
{
    Release(p, static_cast<std::size_t>(alignment) > __STDCPP_DEFAULT_NEW_ALIGNMENT__, __builtin_return_address(0));
}
void operator delete[](void* p, std::align_val_t alignment) noexcept
{
    Release(p, static_cast<std::size_t>(alignment) > __STDCPP_DEFAULT_NEW_ALIGNMENT__, __builtin_return_address(0));
}
void operator delete(void* p, std::size_t, std::align_val_t alignment) noexcept
{
    Release(p, static_cast<std::size_t>(alignment) > __STDCPP_DEFAULT_NEW_ALIGNMENT__, __builtin_return_address(0));
}
void operator delete[](void* p, std::size_t, std::align_val_t alignment) noexcept
{
    Release(p, static_cast<std::size_t>(alignment) > __STDCPP_DEFAULT_NEW_ALIGNMENT__, __builtin_return_address(0));
}
void operator delete(void* p, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    Release(p, static_cast<std::size_t>(alignment) > __STDCPP_DEFAULT_NEW_ALIGNMENT__, __builtin_return_address(0));
}
void operator delete[](void* p, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    Release(p, static_cast<std::size_t>(alignment) > __STDCPP_DEFAULT_NEW_ALIGNMENT__, __builtin_return_address(0));
}
