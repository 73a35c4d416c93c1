#pragma once
// A form resource that sets every drag, dock and resize member on controls of given classes: once
// read, each control holds the values and the handlers it names, and the form written out holds
// them again and reads back the same. The caller registers the classes.
#include <vector>

struct TDragDockCase {
    const char* ClassName;
    // The control is a container the resource makes a dock site, with the site's events.
    bool DockSite = false;
};

void ExpectDragDockMembersReadAndWrittenBack(const std::vector<TDragDockCase>& cases);
