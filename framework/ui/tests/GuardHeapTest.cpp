// The guard heap of the lifetime tests (tests/support/GuardHeap.h): a read, a write after free and a
// double delete are reported with where the block was allocated and freed; a clean run reports
// nothing; blocks from before the scope are freed as ordinary ones.
#include "support/GuardHeap.h"

#include <windows.h>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

struct TThing {
    int Value = 42;
    TThing* Next = nullptr;
};

// Made and freed in functions of their own, so that the report's places can be checked.
__attribute__((noinline)) TThing* MakeThing()
{
    TThing* thing = new TThing;
    asm volatile("" ::: "memory");
    return thing;
}

__attribute__((noinline)) void FreeThing(TThing* thing)
{
    delete thing;
    asm volatile("" ::: "memory");
}

// Hides a freed pointer from the compiler's use-after-free warning.
template <class T> T* Opaque(T* p)
{
    T* volatile hidden = p;
    return hidden;
}

std::uintptr_t ModuleOffset(const void* code)
{
    return reinterpret_cast<std::uintptr_t>(code) - reinterpret_cast<std::uintptr_t>(GetModuleHandleW(nullptr));
}

// The offsets from the program's module of the places on the report's line that starts with
// label ("  allocated", "  freed", ...).
std::vector<std::uintptr_t> Places(const std::string& report, const std::string& label)
{
    std::vector<std::uintptr_t> places;
    std::size_t line = report.find("\n" + label);
    if (line == std::string::npos)
        return places;
    std::size_t end = report.find('\n', line + 1);
    std::string text = report.substr(line, end == std::string::npos ? std::string::npos : end - line);
    const std::string module = "framework_ui_guardheap_tests.exe+0x";
    for (std::size_t at = text.find(module); at != std::string::npos; at = text.find(module, at + 1))
        places.push_back(std::strtoull(text.c_str() + at + module.size(), nullptr, 16));
    return places;
}

// True when one of the places is a return address inside the function that begins at code.
bool OneIsIn(const std::vector<std::uintptr_t>& places, const void* code)
{
    std::uintptr_t begin = ModuleOffset(code);
    for (std::uintptr_t place : places)
        if (place > begin && place < begin + 256)
            return true;
    return false;
}

bool IsGuardBlock(const void* p)
{
    return (reinterpret_cast<std::uintptr_t>(p) & 0xfff) == 0;
}

} // namespace

TEST(GuardHeap, AReadAfterFreeIsReportedWithWhereTheBlockWasMadeAndFreed)
{
    TGuardHeap guard;
    ASSERT_TRUE(TGuardHeap::Guarding());
    TThing* thing = MakeThing();
    FreeThing(thing);
    int read = Opaque(thing)->Value; // the access violation is reported, and the block reads as poison
    EXPECT_EQ(read, static_cast<int>(0xfdfdfdfd));
    std::vector<std::string> reports = guard.TakeReports();
    ASSERT_EQ(reports.size(), 1u);
    const std::string& report = reports[0];
    EXPECT_NE(report.find("read of freed memory"), std::string::npos) << report;
    EXPECT_NE(report.find("0 bytes into a block of " + std::to_string(sizeof(TThing)) + " bytes"), std::string::npos)
        << report;
    EXPECT_NE(report.find("in test GuardHeap.AReadAfterFreeIsReportedWithWhereTheBlockWasMadeAndFreed"),
              std::string::npos) << report;
    EXPECT_TRUE(OneIsIn(Places(report, "  allocated"), reinterpret_cast<const void*>(&MakeThing))) << report;
    EXPECT_TRUE(OneIsIn(Places(report, "  freed"), reinterpret_cast<const void*>(&FreeThing))) << report;
    EXPECT_FALSE(Places(report, "  touched at").empty()) << report;
}

TEST(GuardHeap, AWriteAfterFreeIsReportedOnce)
{
    TGuardHeap guard;
    TThing* thing = MakeThing();
    FreeThing(thing);
    Opaque(thing)->Next = nullptr;
    Opaque(thing)->Value = 7; // the block is writable again after the first report
    std::vector<std::string> reports = guard.TakeReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("write to freed memory"), std::string::npos) << reports[0];
}

TEST(GuardHeap, ADoubleDeleteIsReportedWithWhereTheBlockWasMadeAndFreed)
{
    TGuardHeap guard;
    TThing* thing = MakeThing();
    FreeThing(thing);
    FreeThing(Opaque(thing));
    std::vector<std::string> reports = guard.TakeReports();
    ASSERT_EQ(reports.size(), 1u);
    const std::string& report = reports[0];
    EXPECT_NE(report.find("double delete of a block of " + std::to_string(sizeof(TThing)) + " bytes"),
              std::string::npos) << report;
    EXPECT_TRUE(OneIsIn(Places(report, "  deleted again at"), reinterpret_cast<const void*>(&FreeThing))) << report;
    EXPECT_TRUE(OneIsIn(Places(report, "  allocated"), reinterpret_cast<const void*>(&MakeThing))) << report;
    EXPECT_TRUE(OneIsIn(Places(report, "  freed"), reinterpret_cast<const void*>(&FreeThing))) << report;
}

TEST(GuardHeap, TheScopeFailsTheTestWithWhatItDidNotTake)
{
    EXPECT_NONFATAL_FAILURE(
        {
            TGuardHeap guard;
            TThing* thing = MakeThing();
            FreeThing(thing);
            EXPECT_EQ(Opaque(thing)->Next, reinterpret_cast<TThing*>(~std::uintptr_t(0) / 255 * 0xfd));
        },
        "read of freed memory");
}

TEST(GuardHeap, ACleanRunReportsNothing)
{
    TGuardHeap guard;
    std::vector<std::string> texts;
    for (int i = 0; i < 200; ++i)
        texts.push_back(std::string(50 + i, 'x'));
    texts.erase(texts.begin(), texts.begin() + 100);
    auto shared = std::make_shared<TThing>();
    std::unique_ptr<int[]> numbers(new int[1000]);
    numbers[999] = 1;
    int* quiet = new (std::nothrow) int(3);
    EXPECT_TRUE(IsGuardBlock(quiet));
    delete quiet;
    struct alignas(64) TAligned {
        char Bytes[64];
    };
    auto* aligned = new TAligned[3];
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(aligned) % 64, 0u);
    delete[] aligned;
    void* wide = ::operator new(100, std::align_val_t(16384));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(wide) % 16384, 0u);
    ::operator delete(wide, std::align_val_t(16384));
    EXPECT_TRUE(guard.TakeReports().empty());
}

TEST(GuardHeap, BlocksFromBeforeTheScopeAreFreedAsOrdinaryOnes)
{
    auto* before = new TThing;
    auto* alignedBefore = static_cast<char*>(::operator new(100, std::align_val_t(256)));
    EXPECT_FALSE(IsGuardBlock(before));
    TThing* during = nullptr;
    {
        TGuardHeap guard;
        during = new TThing;
        EXPECT_TRUE(IsGuardBlock(during));
        delete before;
        ::operator delete(alignedBefore, std::align_val_t(256));
        EXPECT_TRUE(guard.TakeReports().empty());
    }
    auto* after = new TThing;
    EXPECT_FALSE(IsGuardBlock(after));
    delete after;
    // A guard block freed after its scope is still one: its pages are gone.
    delete during;
    MEMORY_BASIC_INFORMATION info{};
    ASSERT_NE(VirtualQuery(during, &info, sizeof(info)), 0u);
    EXPECT_EQ(info.State, static_cast<DWORD>(MEM_RESERVE));
}

TEST(GuardHeap, AFreedBlockIsNeverHandedOutAgain)
{
    TGuardHeap guard;
    TThing* first = new TThing;
    delete first;
    TThing* second = new TThing;
    EXPECT_NE(Opaque(first), second);
    delete second;
}
