/*
 * Calls the library's save function through a cell that GetCachedProc fills while it is empty; a
 * failed lookup raises instead of returning zero.
 */
#include "PrivateKey.h"

#include "ckDllLoader.h"

namespace {

enum TPrivateKeyEntry { peSavePemFile, peCount };

FARPROC PrivateKeyCells[peCount];

} // namespace

std::int32_t CkPrivateKey_SavePemFile(void* privateKey, const wchar_t* path)
{
    using TEntry = std::int32_t(WINAPI*)(void*, const wchar_t*);
    return CachedEntryPoint<TEntry>(PrivateKeyCells[peSavePemFile], u"CkPrivateKey_SavePemFile")(privateKey, path);
}
