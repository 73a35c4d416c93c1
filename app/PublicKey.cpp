/*
 * Forwards each call to the library's function of that name, whose address stays in a cell after
 * the first lookup.
 */
#include "PublicKey.h"

#include "ckDllLoader.h"

namespace {

enum TPublicKeyEntry { keCreate, keLoadFromString, keSavePemFile, keCount };

// Static storage starts these cells null, which GetCachedProc takes as not yet looked up.
FARPROC PublicKeyCells[keCount];

} // namespace

void* CkPublicKey_Create()
{
    return CachedEntryPoint<void*(WINAPI*)()>(PublicKeyCells[keCreate], u"CkPublicKey_Create")();
}

std::int32_t CkPublicKey_LoadFromString(void* publicKey, const wchar_t* keyText)
{
    using TEntry = std::int32_t(WINAPI*)(void*, const wchar_t*);
    return CachedEntryPoint<TEntry>(PublicKeyCells[keLoadFromString], u"CkPublicKey_LoadFromString")(publicKey, keyText);
}

std::int32_t CkPublicKey_SavePemFile(void* publicKey, std::int32_t preferPkcs1, const wchar_t* path)
{
    using TEntry = std::int32_t(WINAPI*)(void*, std::int32_t, const wchar_t*);
    // The cast is unchecked: TEntry has to match the library's own signature and calling
    // convention.
    return CachedEntryPoint<TEntry>(PublicKeyCells[keSavePemFile], u"CkPublicKey_SavePemFile")(publicKey, preferPkcs1, path);
}
