/*
 * Runs a table of steps forwards at start-up and backwards at shut-down, with FInitialized
 * counting the units that started.
 */
#include "Startup.h"

#include <exception>

void TUnitStartup::Initialize()
{
    while (FInitialized < FSteps.size()) {
        if (FSteps[FInitialized].Initialize)
            FSteps[FInitialized].Initialize();
        // Counted only once its step has returned, so a unit that raised is not finalised and a
        // later Initialize tries it again.
        ++FInitialized;
    }
}

void TUnitStartup::Finalize()
{
    std::exception_ptr first;
    const auto run = [&first](void (*step)()) {
        if (!step)
            return;
        try {
            step();
        } catch (...) {
            if (!first)
                first = std::current_exception();
        }
    };
    // Walks a copy of the count, which the finalisations below still need.
    for (size_t started = FInitialized; started > 0; --started)
        run(FSteps[started - 1].Close);
    while (FInitialized > 0)
        run(FSteps[--FInitialized].Finalize);
    if (first)
        std::rethrow_exception(first);
}

TUnitsScope::TUnitsScope(std::span<const TUnitStep> steps) : FStartup(steps)
{
    // A constructor that throws never gets its destructor run, so the started units are shut down
    // here.
    try {
        FStartup.Initialize();
    } catch (...) {
        try {
            FStartup.Finalize();
        } catch (...) {
            // The failed start-up is the error worth reporting.
        }
        throw;
    }
}

TUnitsScope::~TUnitsScope()
{
    try {
        FStartup.Finalize();
    } catch (...) {
        // Nothing can report it at this point of shut-down.
    }
}
