// Linked into each delivered program or DLL that delay-loads system libraries
// (tavin_delay_load_system_libraries, TavinDelayLoad.cmake). The runtime's delay-load helper asks this
// hook for a library before the first call into it; the hook hands it the system's own, loaded by its
// full path in the system folder. Left to itself the helper would load the library by its bare name,
// which looks in the program's folder first, and the tool runs elevated.
#include <windows.h>

#include <delayimp.h>

#include <cstring>
#include <string>

#include "SystemFunction.h"

namespace {

FARPROC WINAPI LoadDelayedLibraryFromSystemFolder(unsigned notification, PDelayLoadInfo info)
{
    if (notification != dliNotePreLoadLibrary)
        return nullptr;
    // The import tables name libraries in ASCII.
    const std::wstring name(info->szDll, info->szDll + std::strlen(info->szDll));
    if (HMODULE library = LoadSystemLibrary(name.c_str()))
        return reinterpret_cast<FARPROC>(library);
    // A library the system folder lacks is looked for nowhere else: the call fails as the helper
    // fails a library it cannot load.
    ULONG_PTR failure = reinterpret_cast<ULONG_PTR>(info);
    RaiseException(VcppException(ERROR_SEVERITY_ERROR, ERROR_MOD_NOT_FOUND), 0, 1, &failure);
    return nullptr;
}

} // namespace

PfnDliHook __pfnDliNotifyHook2 = LoadDelayedLibraryFromSystemFolder;

// The import libraries put their delay-import descriptors in ".text$2", which the linker sorts just
// before ".text$3": this empty descriptor, aligned no further than they are, closes their table, which
// the post-link step then declares in the image's header (ImportTables.cpp).
[[gnu::section(".text$3"), gnu::used, gnu::aligned(4)]] const ImgDelayDescr DelayImportTableEnd{};
