// Copies of the delivered files in a folder where libraries named as system libraries were planted:
// the program starts, and the crypto library generates a key, without loading any of them. Windows
// looks in the program's folder first for a library it does not keep among its known ones; Wine takes
// its own builtin library first unless told otherwise, so the copies run with those names set to
// "native, then builtin" for them, which makes Wine look as Windows does.
// Not planted, since Wine's own system libraries load them by bare name before or beside the
// program's calls, where Windows' known libraries would not: version.dll and winspool.drv (imports of
// Wine's own libraries, taken at load time), uxtheme.dll (loaded by Wine's window library as it starts)
// and msimg32.dll (a delay import of Wine's theme library). The import check covers them.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "ProgramProcess.h"
#include "TempFolder.h"

namespace {

// While it lives, Wine takes the libraries of those names for the program of that file name from its
// folder first (Wine's per-program overrides; elsewhere the key means nothing).
class TNativeFirst {
public:
    TNativeFirst(const std::wstring& program, const std::vector<std::wstring>& libraries)
        : FProgramKey(L"Software\\Wine\\AppDefaults\\" + program)
    {
        HKEY programKey = nullptr, overrides = nullptr;
        DWORD disposition = 0;
        if (RegCreateKeyExW(HKEY_CURRENT_USER, FProgramKey.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &programKey,
                            &disposition) != ERROR_SUCCESS)
            return;
        FCreated = disposition == REG_CREATED_NEW_KEY;
        if (RegCreateKeyExW(programKey, L"DllOverrides", 0, nullptr, 0, KEY_SET_VALUE, nullptr, &overrides, nullptr) ==
            ERROR_SUCCESS) {
            const wchar_t order[] = L"native,builtin";
            for (const std::wstring& library : libraries) {
                const bool dll = library.size() > 4 && library.substr(library.size() - 4) == L".dll";
                FNames.push_back(library.substr(0, dll ? library.size() - 4 : library.size()));
                RegSetValueExW(overrides, FNames.back().c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(order),
                               sizeof(order));
            }
            RegCloseKey(overrides);
        }
        RegCloseKey(programKey);
    }
    ~TNativeFirst()
    {
        if (FCreated) {
            RegDeleteTreeW(HKEY_CURRENT_USER, FProgramKey.c_str());
            RegDeleteKeyW(HKEY_CURRENT_USER, FProgramKey.c_str());
            return;
        }
        for (const std::wstring& name : FNames)
            RegDeleteKeyValueW(HKEY_CURRENT_USER, (FProgramKey + L"\\DllOverrides").c_str(), name.c_str());
    }
    TNativeFirst(const TNativeFirst&) = delete;
    TNativeFirst& operator=(const TNativeFirst&) = delete;

private:
    std::wstring FProgramKey;
    std::vector<std::wstring> FNames;
    bool FCreated = false;
};

std::wstring Wide(const String& text) { return std::wstring(text.begin(), text.end()); }

// Copies the files (from the working folder, the build's bin folder) into the folder, and the planted
// library under each of the names.
void Plant(const TTempFolder& folder, const std::vector<std::wstring>& files, const std::vector<std::wstring>& names)
{
    const std::wstring into = Wide(folder.Path()) + L"\\";
    for (const std::wstring& file : files)
        ASSERT_TRUE(CopyFileW(file.c_str(), (into + file.substr(file.find_last_of(L'\\') + 1)).c_str(), FALSE)) << file;
    for (const std::wstring& name : names)
        ASSERT_TRUE(CopyFileW(L"planted\\PlantedLibrary.dll", (into + name).c_str(), FALSE)) << name;
}

// The planted libraries a process loaded, by the markers they left.
std::vector<String> LoadedPlantedLibraries(const TTempFolder& folder)
{
    std::vector<String> loaded;
    for (const String& file : folder.Files())
        if (file.size() > 7 && file.substr(file.size() - 7) == u".loaded")
            loaded.push_back(file);
    return loaded;
}

TEST(PlantedLibraries, TheProgramStartsWithoutLoadingAnyPlantedBesideIt)
{
    const std::vector<std::wstring> names = {L"gdiplus.dll", L"usp10.dll", L"windowscodecs.dll", L"wininet.dll"};
    TTempFolder folder;
    Plant(folder, {L"TavinCSRApp.exe"}, names);
    {
        TNativeFirst nativeFirst(L"TavinCSRApp.exe", names);
        TProgramProcess program(Wide(folder.Path()) + L"\\TavinCSRApp.exe");
        ASSERT_TRUE(program.Started());
        HWND mainWindow = program.WaitForMainWindow();
        EXPECT_NE(mainWindow, nullptr) << "the program did not start";
        PostMessageW(mainWindow, WM_CLOSE, 0, 0);
        EXPECT_EQ(program.ExitCodeAfterEnd(), 0u);
    }
    EXPECT_EQ(LoadedPlantedLibraries(folder), std::vector<String>());
}

TEST(PlantedLibraries, TheCryptoLibraryGeneratesAKeyWithoutLoadingABcryptPlantedBesideIt)
{
    TTempFolder folder;
    Plant(folder, {L"ckd32.dll", L"planted\\CryptoLibraryUser.exe"}, {L"bcrypt.dll"});
    {
        TNativeFirst nativeFirst(L"CryptoLibraryUser.exe", {L"bcrypt.dll"});
        TProgramProcess user(Wide(folder.Path()) + L"\\CryptoLibraryUser.exe");
        ASSERT_TRUE(user.Started());
        EXPECT_EQ(user.ExitCodeAfterEnd(60000), 0u);
    }
    EXPECT_EQ(LoadedPlantedLibraries(folder), std::vector<String>());
}

} // namespace
