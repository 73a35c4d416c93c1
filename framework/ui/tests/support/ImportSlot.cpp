/*
 * Finds the entry in the running program's import table that holds a system function's address,
 * matching by resolved address rather than by name, and overwrites that entry with another
 * address.
 */
#include "ImportSlot.h"

void** ImportSlot(const wchar_t* module, const char* function)
{
    const HMODULE system = GetModuleHandleW(module);
    void* address = system ? reinterpret_cast<void*>(GetProcAddress(system, function)) : nullptr;
    if (!address)
        return nullptr;
    auto* base = reinterpret_cast<BYTE*>(GetModuleHandleW(nullptr));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (!imports.VirtualAddress)
        return nullptr;
    // The descriptor list ends at a zero Name and each slot list at a zero Function, so neither
    // walk needs a count.
    for (auto* imported = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
         imported->Name; ++imported)
        for (auto* slot = reinterpret_cast<IMAGE_THUNK_DATA*>(base + imported->FirstThunk); slot->u1.Function; ++slot)
            if (reinterpret_cast<void*>(slot->u1.Function) == address)
                return reinterpret_cast<void**>(&slot->u1.Function);
    return nullptr;
}

bool ReplaceImport(void** slot, void* replacement)
{
    DWORD protection = 0;
    if (!slot || !VirtualProtect(slot, sizeof(*slot), PAGE_READWRITE, &protection))
        return false;
    *slot = replacement;
    // Puts back the protection saved above; the call needs somewhere to store the old value, so
    // the same variable serves again.
    VirtualProtect(slot, sizeof(*slot), protection, &protection);
    return true;
}
