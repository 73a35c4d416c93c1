/*
 * Runs the units' start-up, the body and the shut-down in turn; a failure of the first two is held
 * back until the units are down, then reported.
 */
#include "ProgramRun.h"

#include <windows.h>

#include <exception>

#include "Forms.h"
#include "SysUtils.h"
#include "WideText.h"

void ShowFatalError(const String& message)
{
    MessageBoxW(nullptr, WidePtr(message), L"TavinCSRApp", MB_ICONERROR | MB_RTLREADING);
}

int RunProgram(std::span<const TUnitStep> units, const std::function<void()>& body, const TFatalErrorReport& report)
{
    TUnitStartup startup(units);
    String failure;
    try {
        SetHaltUnits(&startup);
        startup.Initialize();
        body();
    } catch (const Exception& e) {
        failure = e.Message();
    } catch (const std::exception& e) {
        failure = FromUtf8(e.what());
    } catch (...) {
        failure = u"Unknown error";
    }
    // Cleared before the shut-down, since startup is a local object and the pointer must not
    // outlive it.
    SetHaltUnits(nullptr);
    try {
        startup.Finalize();
    } catch (...) {
        // The first failure is the one to report; the other units were shut down all the same.
    }
    if (failure.empty())
        return 0;
    report(failure);
    return 1;
}
