#include "LibrarySearch.h"

#include <windows.h>

#include "SystemFunction.h"

void RestrictLibrarySearch()
{
    using TSetDefaultDllDirectories = BOOL(WINAPI*)(DWORD);
    // Bound by name: Vista and 7 without their update lack it.
    if (auto setSearch = SystemFunction<TSetDefaultDllDirectories>(L"kernel32.dll", "SetDefaultDllDirectories"))
        setSearch(LOAD_LIBRARY_SEARCH_SYSTEM32 | LOAD_LIBRARY_SEARCH_USER_DIRS);
}
