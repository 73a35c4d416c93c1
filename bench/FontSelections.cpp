/*
 * Saves the pointer found in the import slot, puts a counting function there and forwards each
 * call to the saved one, so callers get the usual result while an atomic counter grows.
 */
#include "FontSelections.h"

#include <windows.h>

#include <atomic>

#include "ImportSlot.h"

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

} // namespace

bool CountFontSelections()
{
    if (SystemSelectObject)
        return true;
    void** slot = ImportSlot(L"gdi32.dll", "SelectObject");
    if (!slot)
        return false;
    // Saved before the slot changes, because the counting call forwards through it at once.
    SystemSelectObject = reinterpret_cast<TSelectObject>(*slot);
    if (ReplaceImport(slot, reinterpret_cast<void*>(&CountingSelectObject)))
        return true;
    SystemSelectObject = nullptr;
    return false;
}

std::int64_t FontSelections()
{
    return Selections.load();
}
