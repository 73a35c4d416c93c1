#pragma once
// Text of a rich edit shown in one colour given another, run by run, as no edit of the text: the
// selection, the view, the undo steps and the modified state stay as they were.
#include <windows.h>

// Text drawn in the window text colour's present value (CFE_AUTOCOLOR) is none of from's.
void RecolourRuns(HWND edit, COLORREF from, COLORREF to);
