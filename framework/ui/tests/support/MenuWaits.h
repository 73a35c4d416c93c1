#pragma once
// Waits on pop-up menus driven by the menu itself rather than by the clock: an action runs inside
// the menu loop as soon as the menu is on screen. Defined in GuiTestSupport.cpp.
#include <windows.h>

#include <functional>
#include <vector>

// The visible pop-up menu windows of this thread, top-most first.
std::vector<HWND> OpenMenuWindows();
// True while a pop-up menu of this thread is on screen.
bool MenuOnScreen();

// While it lives, runs action once, inside the menu loop, as soon as a pop-up menu of this thread
// is on screen: keys it queues and EndMenu reach that menu however long the menu takes to open.
// One at a time; dropped unrun when it goes out of scope.
class TWhenMenuOpens {
public:
    explicit TWhenMenuOpens(std::function<void()> action);
    ~TWhenMenuOpens();
    TWhenMenuOpens(const TWhenMenuOpens&) = delete;
    TWhenMenuOpens& operator=(const TWhenMenuOpens&) = delete;
};

// Ends the next menu once it is on screen (a menu runs its own loop).
[[nodiscard]] TWhenMenuOpens EndNextMenu();

// Where the next pop-up menu stands on screen: open does what shows it (the loop runs on until the
// menu is seen, for a menu shown later), then the menu is ended. Empty when no menu showed.
RECT ShownMenuRect(const std::function<void()>& open);
