// The loader and the forwarders against the recording stand-in lying beside this program.
#include <gtest/gtest.h>

#include "LoaderSpy.h"
#include "RecordingLibrary.h"
#include "Rsa.h"
#include "WideText.h"
#include "ckDllLoader.h"

namespace {

// The loader keeps its module between calls, so each test starts and ends unloaded. TearDown runs
// before Spy is destroyed, so that last release still goes through the spy.
class Binding : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RecordingLibrary::Reset(); }
    void SetUp() override { UnloadDll(); }
    void TearDown() override { UnloadDll(); }

    TLoaderSpy Spy;
};

const String BesideProgram = u"LoadLibraryEx(" + ProgramFolder() + u"ckd32.dll|null|8)";

} // namespace

TEST_F(Binding, LoadTakesTheMappedModuleOrTheProgramFolderByFullPathAndCachesAHit)
{
    struct Case {
        bool refuseMapped, refuseProgramFolder;
        std::vector<String> calls;
    };
    const Case cases[] = {
        {false, false, {u"GetModuleHandle(ckd32.dll)"}},
        {true, false, {u"GetModuleHandle(ckd32.dll)", u"GetModuleFileName(262)", BesideProgram}},
        {true, true, {u"GetModuleHandle(ckd32.dll)", u"GetModuleFileName(262)", BesideProgram}},
    };
    // GetModuleHandleW finds only a module that is already mapped and takes no reference, so the
    // handle serves purely for comparison.
    const HMODULE library = GetModuleHandleW(L"ckd32.dll");
    ASSERT_NE(library, nullptr);
    for (const auto& c : cases) {
        // The trace number tells the cases apart: 1*2+0 = 2, 3*2+0 = 6 and 3*2+1 = 7.
        SCOPED_TRACE(c.calls.size() * 2 + c.refuseProgramFolder);
        UnloadDll();
        Spy.RefuseMapped = c.refuseMapped;
        Spy.RefuseProgramFolder = c.refuseProgramFolder;
        // GetModuleHandle adds no reference, so one is added here to balance the later
        // FreeLibrary. Without it the release would use up a reference held elsewhere in the
        // program.
        if (!c.refuseMapped)
            LoadLibraryW(L"ckd32.dll"); // the loader takes the mapped module over and releases it later
        // Drops what the release of the previous case's module recorded.
        Spy.Calls.clear();
        const bool found = !c.refuseProgramFolder;
        EXPECT_EQ(LoadDll(), found ? library : nullptr);
        EXPECT_EQ(Spy.Calls, c.calls);

        // A hit is kept; a miss is tried again in full.
        Spy.Calls.clear();
        EXPECT_EQ(LoadDll(), found ? library : nullptr);
        EXPECT_EQ(Spy.Calls, found ? std::vector<String>{} : c.calls);
    }
}

TEST_F(Binding, UnloadReleasesTheLibraryOnceAndTheNextUseLoadsAgain)
{
    Spy.RefuseMapped = true;
    ASSERT_NE(LoadDll(), nullptr);
    Spy.Calls.clear();
    UnloadDll();
    UnloadDll();
    // Two unloads give one FreeLibrary, because the second finds nothing loaded.
    EXPECT_EQ(Spy.Calls, std::vector<String>{u"FreeLibrary"});
    Spy.Calls.clear();
    EXPECT_NE(LoadDll(), nullptr);
    EXPECT_EQ(Spy.Calls, (std::vector<String>{u"GetModuleHandle(ckd32.dll)", u"GetModuleFileName(262)", BesideProgram}));
}

TEST_F(Binding, ProgramFileNameIsTheRunningExecutable)
{
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    EXPECT_EQ(GetProgramFileName(), FromWidePtr(path));
}

TEST_F(Binding, AProgramPathLongerThanTheBufferIsCutAndNothingIsLoadedFromAFolderAboveTheProgram)
{
    // The 262-character buffer holds 261 characters and the terminator: "C:\" and 258 of the 300
    // letters. The only backslash left is the one after the drive, so a folder taken from the cut
    // path would be the drive root.
    const String longPath = u"C:\\" + String(300, u'a') + u"\\TavinCSRApp.exe";
    Spy.ProgramFileName = longPath;
    EXPECT_EQ(GetProgramFileName(), longPath.substr(0, 261));

    Spy.RefuseMapped = true;
    Spy.Calls.clear();
    EXPECT_EQ(LoadDll(), nullptr);
    EXPECT_EQ(Spy.Calls, (std::vector<String>{u"GetModuleHandle(ckd32.dll)", u"GetModuleFileName(262)"}));
}

TEST_F(Binding, FirstForwarderCallLoadsAndLooksUpLaterCallsGoStraightThrough)
{
    Spy.RefuseMapped = true; // as on a first start, when nothing has mapped the library yet
    RecordingLibrary::Reset();
    void* first = CkRsa_Create();
    EXPECT_EQ(Spy.Calls, (std::vector<String>{u"GetModuleHandle(ckd32.dll)", u"GetModuleFileName(262)", BesideProgram,
                                              u"GetProcAddress(CkRsa_Create)"}));
    Spy.Calls.clear();
    void* second = CkRsa_Create();
    EXPECT_TRUE(Spy.Calls.empty());
    EXPECT_NE(first, second);
    // The library logs both calls although the spy saw nothing of the second.
    EXPECT_EQ(RecordingLibrary::Log(), (std::vector<String>{u"CkRsa_Create()", u"CkRsa_Create()"}));
}
