#pragma once
// What the dialogs and the application's boxes share (internal to the framework's sources).
#include "Dialogs.h"
#include "Forms.h"

// The chooser standing in for the person; empty when the real dialogs are shown.
const TFileDialogChooser& FileDialogChooser();

// Asks the chooser when one is set, else runs show; on success FileName becomes the first path and
// Files all of them. Files is emptied first.
bool ChooseFiles(TComponent& dialog, const std::function<bool(std::vector<String>&)>& show, String& fileName,
                 TStrings& files);

// The window dialogs without a given parent belong to.
inline HWND DefaultDialogParent()
{
    return ModalOwnerWindow();
}

// The platform's message box over the program's forms, which wait for it, reading right to left in
// a program that does; at x and y on the screen (a negative coordinate: where the platform puts
// it). 0 when the system could not show it.
int ShowProgramBox(const String& text, const String& title, UINT style, int x = -1, int y = -1);
