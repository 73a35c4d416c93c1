#pragma once
// The program's own calls of a system function, turned to a call of its own: the function's slot
// in the program's import table takes the other address. The system's calls inside its own
// functions are not turned.
#include <windows.h>

// The slot that holds the address of module's function in the program's image; null when the
// program does not call it.
void** ImportSlot(const wchar_t* module, const char* function);
// Puts replacement in the slot; false when the slot could not be written.
bool ReplaceImport(void** slot, void* replacement);
