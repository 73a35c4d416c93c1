#pragma once
// The program's life from its entry: the units started in their order, the body (application, main
// form, loop), the units shut down. They shut down on every way out, so that what they changed for
// the whole desktop (the menu animation) comes back also when an exception escapes the start-up or
// the loop; its message is then reported and the exit code is 1.
#include <functional>
#include <span>

#include "Startup.h"
#include "System.h"

using TFatalErrorReport = std::function<void(const String& message)>;

// A message box of the system's own (the units that show the tool's boxes are down by then).
void ShowFatalError(const String& message);

int RunProgram(std::span<const TUnitStep> units, const std::function<void()>& body,
               const TFatalErrorReport& report = ShowFatalError);
