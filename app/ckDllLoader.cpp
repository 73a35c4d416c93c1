#include "ckDllLoader.h"

#include <vector>

#include "SysUtils.h"
#include "WideText.h"

namespace {

constexpr DWORD ProgramPathBufferSize = 262;

HMODULE LibraryHandle = nullptr;
String LibraryName;
// The filled cells, emptied when the library is released: their addresses die with it.
std::vector<FARPROC*> FilledCells;

TDllLoaderSystem& System()
{
    static TDllLoaderSystem system;
    return system;
}

String FolderOf(const String& fileName)
{
    auto slash = fileName.find_last_of(u"\\:");
    return slash == String::npos ? String() : fileName.substr(0, slash + 1);
}

} // namespace

TDllLoaderSystem& DllLoaderSystem()
{
    return System();
}

namespace {

struct TProgramPath {
    String Name;
    bool Cut = false;
};

TProgramPath ReadProgramPath()
{
    wchar_t buffer[ProgramPathBufferSize];
    DWORD length = System().GetModuleFileName(GetModuleHandleW(nullptr), buffer, ProgramPathBufferSize);
    const bool cut = length >= ProgramPathBufferSize;
    if (cut)
        length = ProgramPathBufferSize - 1; // the system may leave the buffer unterminated
    return {String(reinterpret_cast<const Char*>(buffer), length), cut};
}

} // namespace

String GetProgramFileName() { return ReadProgramPath().Name; }

HMODULE LoadDll()
{
    if (LibraryHandle)
        return LibraryHandle;
    LibraryName = u"ckd32.dll";
    LibraryHandle = System().GetModuleHandle(WidePtr(LibraryName));
    if (LibraryHandle)
        return LibraryHandle;
    // Never by bare name: the program runs elevated and hands the library its private key, so a
    // copy planted in the current folder or on PATH must not be found. A cut path names some folder
    // above the program's own, which is no safer.
    const TProgramPath program = ReadProgramPath();
    if (program.Cut)
        return nullptr;
    String besideProgram = FolderOf(program.Name) + LibraryName;
    LibraryHandle = System().LoadLibraryEx(WidePtr(besideProgram), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    return LibraryHandle;
}

void UnloadDll()
{
    if (!LibraryHandle)
        return;
    System().FreeLibrary(LibraryHandle);
    LibraryHandle = nullptr;
    for (FARPROC* cell : FilledCells)
        *cell = nullptr;
    FilledCells.clear();
}

void GetDllProc(const String& name, FARPROC& address)
{
    HMODULE library = LoadDll();
    if (!library)
        throw Exception(u"Library not found: " + LibraryName);
    address = System().GetProcAddress(library, ToUtf8(name).c_str());
    if (!address)
        throw Exception(u"Function not found: " + LibraryName + u"." + name);
}

FARPROC GetCachedProc(FARPROC& cell, const char16_t* name)
{
    if (!cell) {
        GetDllProc(name, cell);
        FilledCells.push_back(&cell);
    }
    return cell;
}

void FinalizeCkDllLoader()
{
    UnloadDll();
    LibraryName.clear();
}
