#pragma once
// System libraries, always the system's own: a library comes from the modules the process already
// has (so the one its manifest chose, e.g. version 6 of the common controls) or by its full path in
// the system folder. Never through the search order: for a library the system lacks it goes on to the
// current folder and every folder on PATH, and the tool runs elevated.
#include <windows.h>

#include <string>

// The system functions the loading calls, replaceable so that tests can watch or refuse them.
struct TSystemLibraryCalls {
    decltype(&::GetModuleHandleExW) GetModuleHandleEx = ::GetModuleHandleExW;
    decltype(&::LoadLibraryExW) LoadLibraryEx = ::LoadLibraryExW;
};

inline TSystemLibraryCalls& SystemLibraryCalls()
{
    static TSystemLibraryCalls calls;
    return calls;
}

// The system library of the file name `name`, with a reference the caller releases (FreeLibrary);
// null when the process has no such module and the system folder no such file.
inline HMODULE LoadSystemLibrary(const wchar_t* name)
{
    HMODULE module = nullptr;
    if (SystemLibraryCalls().GetModuleHandleEx(0, name, &module))
        return module;
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return nullptr;
    const std::wstring path = std::wstring(folder, length) + L'\\' + name;
    // The library's own imports are looked for in its folder first too.
    return SystemLibraryCalls().LoadLibraryEx(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

// A function of a system library bound by name: for functions older systems lack, and for libraries
// a program needs only now and then, so that they are not loaded with the program. Null when the
// library or the function is missing.
template <class F>
F SystemFunction(const wchar_t* library, const char* name)
{
    // A library the process has keeps its count; one loaded here stays for the process.
    HMODULE module = GetModuleHandleW(library);
    if (!module)
        module = LoadSystemLibrary(library);
    return module ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}
