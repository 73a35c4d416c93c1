/*
 * Forwards four calls on a certificate signing request to library functions bound by name. A
 * forwarder hands CachedEntryPoint its own cell and the entry's name, then calls the result with
 * its arguments unchanged.
 */
#include "Csr.h"

#include "ckDllLoader.h"

namespace {

// The values index CsrCells: a new entry goes before ceCount, which sizes the array.
enum TCsrEntry { ceCreate, ceDispose, ceSetSubjectField, ceGenCsrPem, ceCount };

FARPROC CsrCells[ceCount];

} // namespace

void* CkCsr_Create()
{
    return CachedEntryPoint<void*(WINAPI*)()>(CsrCells[ceCreate], u"CkCsr_Create")();
}

void CkCsr_Dispose(void* csr)
{
    CachedEntryPoint<void(WINAPI*)(void*)>(CsrCells[ceDispose], u"CkCsr_Dispose")(csr);
}

std::int32_t CkCsr_SetSubjectField(void* csr, const wchar_t* oid, const wchar_t* value, const wchar_t* asnType)
{
    using TEntry = std::int32_t(WINAPI*)(void*, const wchar_t*, const wchar_t*, const wchar_t*);
    return CachedEntryPoint<TEntry>(CsrCells[ceSetSubjectField], u"CkCsr_SetSubjectField")(csr, oid, value, asnType);
}

const wchar_t* CkCsr_genCsrPem(void* csr, void* privateKey)
{
    using TEntry = const wchar_t*(WINAPI*)(void*, void*);
    return CachedEntryPoint<TEntry>(CsrCells[ceGenCsrPem], u"CkCsr__genCsrPem")(csr, privateKey);
}
