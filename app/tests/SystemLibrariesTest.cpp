// The system libraries the tool binds at run time are the system's own: never one the search order
// finds first, as the library beside this program is.
#include <gtest/gtest.h>

#include <windows.h>

#include <delayimp.h>

#include <algorithm>
#include <cstring>
#include <cwctype>
#include <set>
#include <string>
#include <vector>

#include "AppUnits.h"
#include "LibrarySearch.h"
#include "Startup.h"
#include "SystemFunction.h"
#include "ckDllLoader.h"

namespace {

// Hides the modules the process already has, so that every binding reaches the loader, and records
// the paths the loader is asked for.
class TSystemLoaderSpy {
public:
    TSystemLoaderSpy() : FPrevious(SystemLibraryCalls())
    {
        Active = this;
        SystemLibraryCalls() = {NoModule, Load};
    }
    ~TSystemLoaderSpy()
    {
        SystemLibraryCalls() = FPrevious;
        Active = nullptr;
    }
    TSystemLoaderSpy(const TSystemLoaderSpy&) = delete;
    TSystemLoaderSpy& operator=(const TSystemLoaderSpy&) = delete;

    std::vector<std::wstring> Paths;

private:
    static BOOL WINAPI NoModule(DWORD, LPCWSTR, HMODULE* module)
    {
        *module = nullptr;
        return FALSE;
    }
    static HMODULE WINAPI Load(LPCWSTR path, HANDLE file, DWORD flags)
    {
        Active->Paths.push_back(path);
        return LoadLibraryExW(path, file, flags);
    }

    inline static TSystemLoaderSpy* Active = nullptr;
    TSystemLibraryCalls FPrevious;
};

std::wstring SystemFolder()
{
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    return std::wstring(folder, length);
}

std::wstring Lower(std::wstring text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return wchar_t(std::towlower(c)); });
    return text;
}

} // namespace

TEST(SystemLibraries, StartUpLoadsEachByItsFullPathInTheSystemFolder)
{
    std::vector<std::wstring> paths;
    {
        TSystemLoaderSpy spy;
        TUnitStartup units(AppUnits());
        units.Initialize();
        units.Finalize();
        paths = spy.Paths;
    }
    const std::wstring folder = SystemFolder() + L'\\';
    std::set<std::wstring> names;
    for (const std::wstring& path : paths) {
        const bool inSystemFolder = path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
                                    path.find_first_of(L"\\/", folder.size()) == std::wstring::npos;
        EXPECT_TRUE(inSystemFolder) << path;
        names.insert(Lower(path.substr(path.find_last_of(L"\\/") + 1)));
    }
    for (const wchar_t* name : {L"uxtheme.dll", L"dwmapi.dll", L"user32.dll", L"compstui.dll", L"gdiplus.dll"})
        EXPECT_EQ(names.count(name), 1u) << name;
}

TEST(SystemLibraries, FunctionsAreBoundOnlyFromTheSystemsOwnLibraries)
{
    ASSERT_EQ(GetModuleHandleW(L"ckd32.dll"), nullptr);
    using TAnyFunction = void (*)();
    const struct {
        const wchar_t* Library;
        const char* Function;
        bool Found;
    } cases[] = {
        {L"ckd32.dll", "CkCsr_Create", false},  // beside this program only, where the search order looks first
        {L"no-such-library.dll", "Anything", false},
        {L"comctl32.dll", "TaskDialogIndirect", true},   // the module the process has
        {L"compstui.dll", "CommonPropertySheetUIW", true}, // in the system folder
    };
    for (const auto& c : cases)
        EXPECT_EQ(SystemFunction<TAnyFunction>(c.Library, c.Function) != nullptr, c.Found)
            << c.Library;
    EXPECT_EQ(GetModuleHandleW(L"ckd32.dll"), nullptr);
}

// The program restricts the search first thing at start-up: from then on a bare name no longer finds a
// library beside the program, while the system's own are still found, and so is the crypto library by
// the full path the program loads it by.
TEST(SystemLibraries, AfterTheStartUpsRestrictionABareNameFindsNoLibraryBesideTheProgram)
{
    ASSERT_EQ(GetModuleHandleW(L"ckd32.dll"), nullptr);
    RestrictLibrarySearch();
    HMODULE besideProgram = LoadLibraryW(L"ckd32.dll");
    EXPECT_EQ(besideProgram, nullptr);
    if (besideProgram)
        FreeLibrary(besideProgram);
    HMODULE system = LoadLibraryW(L"compstui.dll");
    EXPECT_NE(system, nullptr);
    FreeLibrary(system);
    EXPECT_NE(LoadDll(), nullptr);
    UnloadDll();
}

// The delay-load hook the delivered files carry hands the runtime's helper each delayed library (the
// "delay" lines of SystemLibraries.txt) loaded by its full path in the system folder, and leaves the
// helper's other steps to it.
TEST(SystemLibraries, TheDelayLoadHookTakesEachDelayedLibraryFromTheSystemFolder)
{
    for (const char* name : {"bcrypt.dll", "gdiplus.dll", "msimg32.dll", "usp10.dll", "uxtheme.dll", "version.dll",
                             "windowscodecs.dll", "wininet.dll", "winspool.drv"}) {
        SCOPED_TRACE(name);
        DelayLoadInfo info{};
        info.cb = sizeof(info);
        info.szDll = name;
        TSystemLoaderSpy spy;
        EXPECT_EQ(__pfnDliNotifyHook2(dliStartProcessing, &info), nullptr);
        auto library = reinterpret_cast<HMODULE>(__pfnDliNotifyHook2(dliNotePreLoadLibrary, &info));
        EXPECT_NE(library, nullptr);
        FreeLibrary(library);
        EXPECT_EQ(spy.Paths, std::vector<std::wstring>{SystemFolder() + L'\\' + std::wstring(name, name + strlen(name))});
    }
}
