#pragma once
// The system's colours and non-client metrics (the menu and status fonts among them) as a test
// changes them: each change is announced to the program's windows as the system announces it, and
// everything comes back when the test ends. Defined in GuiTestSupport.cpp.
//
// Wine keeps them for every later program of the slot's server, so while they are changed the old
// values wait in a file of the prefix: a program that dies meanwhile leaves the file, and the next
// GUI test program of the slot puts them back before its first test.
#include <windows.h>

#include <array>
#include <utility>
#include <vector>

struct TSystemSettings {
    std::array<COLORREF, COLOR_MENUBAR + 1> Colors{};
    NONCLIENTMETRICSW Metrics{};
};

TSystemSettings ReadSystemSettings();
// Sets the colours (index, value) and sends WM_SYSCOLORCHANGE to the thread's top-level windows.
void SetSystemColors(const std::vector<std::pair<int, COLORREF>>& colors);
// Sets the metrics and sends WM_SETTINGCHANGE (SPI_SETNONCLIENTMETRICS) to the top-level windows.
void SetNonClientMetrics(const NONCLIENTMETRICSW& metrics);

// While it lives, the test may change the settings: they come back, announced, when it ends.
class TSystemSettingsKept {
public:
    TSystemSettingsKept();
    ~TSystemSettingsKept();
    TSystemSettingsKept(const TSystemSettingsKept&) = delete;
    TSystemSettingsKept& operator=(const TSystemSettingsKept&) = delete;
    const TSystemSettings& Kept() const { return FKept; }

private:
    TSystemSettings FKept;
};
