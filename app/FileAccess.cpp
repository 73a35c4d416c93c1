/*
 * Forwards three file-access calls to entry points of the crypto library that are looked up by
 * name. Each forwarder hands its own cell to the lookup and calls what comes back with its
 * arguments.
 */
#include "FileAccess.h"

#include "ckDllLoader.h"

namespace {

// The enumerators index FileAccessCells; feCount sizes it and must stay last.
enum TFileAccessEntry { feCreate, feDispose, feWriteEntireTextFile, feCount };

FARPROC FileAccessCells[feCount];

} // namespace

void* CkFileAccess_Create()
{
    return CachedEntryPoint<void*(WINAPI*)()>(FileAccessCells[feCreate], u"CkFileAccess_Create")();
}

void CkFileAccess_Dispose(void* fileAccess)
{
    CachedEntryPoint<void(WINAPI*)(void*)>(FileAccessCells[feDispose], u"CkFileAccess_Dispose")(fileAccess);
}

std::int32_t CkFileAccess_WriteEntireTextFile(void* fileAccess, const wchar_t* path, const wchar_t* text,
                                              const wchar_t* charset, std::uint16_t includePreamble)
{
    using TEntry = std::int32_t(WINAPI*)(void*, const wchar_t*, const wchar_t*, const wchar_t*, std::uint32_t);
    // TEntry must match the library's parameter list exactly, since the cast hides any mismatch.
    return CachedEntryPoint<TEntry>(FileAccessCells[feWriteEntireTextFile], u"CkFileAccess_WriteEntireTextFile")(
        fileAccess, path, text, charset, includePreamble);
}
