#include "FontSelections.h"

#include <windows.h>

#include <atomic>

namespace {

using TSelectObject = HGDIOBJ(WINAPI*)(HDC, HGDIOBJ);

TSelectObject SystemSelectObject = nullptr;
std::atomic<std::int64_t> Selections{0};

HGDIOBJ WINAPI CountingSelectObject(HDC ADC, HGDIOBJ AObject)
{
    if (GetObjectType(AObject) == OBJ_FONT)
        ++Selections;
    return SystemSelectObject(ADC, AObject);
}

// The import table slot that holds AFunction's address in the program's own image.
void** ImportSlot(void* AFunction)
{
    auto* base = reinterpret_cast<BYTE*>(GetModuleHandleW(nullptr));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (!imports.VirtualAddress)
        return nullptr;
    for (auto* module = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
         module->Name; ++module)
        for (auto* slot = reinterpret_cast<IMAGE_THUNK_DATA*>(base + module->FirstThunk); slot->u1.Function; ++slot)
            if (reinterpret_cast<void*>(slot->u1.Function) == AFunction)
                return reinterpret_cast<void**>(&slot->u1.Function);
    return nullptr;
}

} // namespace

bool CountFontSelections()
{
    if (SystemSelectObject)
        return true;
    auto* system = reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"gdi32.dll"), "SelectObject"));
    void** slot = system ? ImportSlot(system) : nullptr;
    DWORD protection = 0;
    if (!slot || !VirtualProtect(slot, sizeof(*slot), PAGE_READWRITE, &protection))
        return false;
    SystemSelectObject = reinterpret_cast<TSelectObject>(system);
    *slot = reinterpret_cast<void*>(&CountingSelectObject);
    VirtualProtect(slot, sizeof(*slot), protection, &protection);
    return true;
}

std::int64_t FontSelections()
{
    return Selections.load();
}
