/*
 * Binds the GDI+ flat functions at run time and supplies the memory of the wrapper classes. One
 * library handle and one table of addresses are shared by the code here: loading marks the entries
 * as still to be looked up, GdipEntryAddress replaces a mark on first use, and releasing puts
 * nulls back. The order is initialise, start GDI+, work, shut down, finalise, because the token,
 * the allocator and the wrappers' memory depend on a library that is still loaded.
 */
#include "RurGDIPlusApi.h"

#include <array>
#include <atomic>
#include <cstring>
#include <new>

#include "SystemFunction.h"

namespace RurGDIPlusApi {
namespace {

// Built from the same list as GdipEntry, so an entry's number is also the index of its name.
constexpr std::array<const char*, GdipEntryCount> EntryNames = {
#define GDIP_ENTRY(name, result, parameters) #name,
#include "RurGDIPlusEntryNames.inc"
#undef GDIP_ENTRY
};
static_assert(EntryNames.back() != nullptr, "the table holds exactly GdipEntryCount names");

HMODULE Library = nullptr;
// Each entry is looked up when first asked for: a program calls a few dozen of the six hundred, and
// looking all of them up cost its start a fifth of a millisecond. The lookups of two threads store
// the same address.
void* const Unresolved = &Library;
// Null means not bound, Unresolved means not asked for yet, and another value is the function's
// address.
std::array<std::atomic<void*>, GdipEntryCount> Entries{};
int ApiReferences = 0;
ULONG_PTR StartupToken = 0;

struct GdiplusStartupInput {
    uint32_t GdiplusVersion;
    GdiplusDebugEventProc DebugEventCallback;
    BOOL SuppressBackgroundThread;
    BOOL SuppressExternalCodecs;
};

void* Allocate(size_t size) noexcept
{
    void* address = GdipEntryAddress(GdipEntry::GdipAlloc);
    if (!address)
        return nullptr;
    void* block = reinterpret_cast<GdipPrototype<GdipEntry::GdipAlloc>::Type>(address)(size);
    if (block)
        std::memset(block, 0, size);
    return block;
}

} // namespace

void LoadGdiplusApi()
{
    Library = LoadSystemLibrary(L"gdiplus.dll");
    if (!Library)
        return;
    for (std::atomic<void*>& entry : Entries)
        entry.store(Unresolved, std::memory_order_relaxed);
}

void FreeGdiplusApi()
{
    if (!Library)
        return;
    // Emptied before the library goes, so later calls find null instead of an address in unloaded
    // code.
    for (std::atomic<void*>& entry : Entries)
        entry.store(nullptr, std::memory_order_relaxed);
    FreeLibrary(Library);
    Library = nullptr;
}

HMODULE GdiplusLibrary() { return Library; }

void* GdipEntryAddress(GdipEntry entry)
{
    const auto i = static_cast<size_t>(entry);
    void* address = Entries[i].load(std::memory_order_relaxed);
    if (address == Unresolved) {
        // A missing export is stored as null and so is not searched for again.
        address = reinterpret_cast<void*>(GetProcAddress(Library, EntryNames[i]));
        Entries[i].store(address, std::memory_order_relaxed);
    }
    return address;
}

const char* GdipEntryName(GdipEntry entry) { return EntryNames[static_cast<size_t>(entry)]; }

void RurGDIPlusApi_Initialize()
{
    if (ApiReferences++ == 0)
        LoadGdiplusApi();
}

void RurGDIPlusApi_Finalize()
{
    // A finalisation too many leaves the count at 0.
    if (ApiReferences > 0 && --ApiReferences == 0)
        FreeGdiplusApi();
}

void StartupGdiplus()
{
    if (!Library)
        return;
    GdiplusStartupInput input{1, nullptr, FALSE, FALSE};
    GdipCall(GdipFunctions::GdiplusStartup, &StartupToken, &input, nullptr);
}

void ShutdownGdiplus()
{
    if (!Library)
        return;
    // This entry returns nothing, so GdipCall, which requires a Status result, does not accept it.
    if (void* address = GdipEntryAddress(GdipEntry::GdiplusShutdown))
        reinterpret_cast<GdipPrototype<GdipEntry::GdiplusShutdown>::Type>(address)(StartupToken);
    StartupToken = 0;
}

void* TGdiplusBase::operator new(size_t size)
{
    if (void* block = Allocate(size))
        return block;
    throw std::bad_alloc();
}

void* TGdiplusBase::operator new(size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }

void TGdiplusBase::operator delete(void* block) noexcept
{
    if (!block)
        return;
    if (void* address = GdipEntryAddress(GdipEntry::GdipFree))
        reinterpret_cast<GdipPrototype<GdipEntry::GdipFree>::Type>(address)(block);
}

TPathData::~TPathData() { Clear(); }

void TPathData::Clear()
{
    delete[] Points;
    delete[] Types;
    Points = nullptr;
    Types = nullptr;
    Count = 0;
}

} // namespace RurGDIPlusApi
