#pragma once
// Counts the fonts the program's own code selects into device contexts: SelectObject is replaced
// in the program's import table by a counting call. The system's own selections (inside DrawText,
// say) are not counted; a font selection in the GDI of the test displays costs far more than most
// text calls, so the count explains a figure that the time alone does not.
#include <cstdint>

// Installs the counting call once; false when the import could not be found.
bool CountFontSelections();
std::int64_t FontSelections();
