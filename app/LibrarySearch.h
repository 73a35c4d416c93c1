#pragma once
// The program runs elevated: a library it or a system library loads by bare name later on must not be
// taken from the program's folder or the current one, where anyone may have put a file of that name.

// Where the system can (Windows 8 on; Vista and 7 with their update), restricts the search for such
// loads to the system folder and the folders the program adds itself. Called first thing at start-up;
// without the function the search stays as it was, and the program's own loads go by full paths.
void RestrictLibrarySearch();
