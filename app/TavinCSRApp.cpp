// Program entry: the units in their start-up order, the application, the main form, the loop.
#include <windows.h>

#include "AppUnits.h"
#include "Forms.h"
#include "LibrarySearch.h"
#include "Main_Form.h"
#include "ProgramRun.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    RestrictLibrarySearch();
    return RunProgram(AppUnits(), [] {
        Application->Initialize();
        Application->SetMainFormOnTaskBar(true);
        TMainForm* mainForm = nullptr;
        Application->CreateForm(mainForm);
        Application->Run();
    });
}
