#pragma once
// How the kit opens a link of a caption or a dialog text itself, one rule for all of them: a web
// or mail link (http, https, mailto) opens in the user's default program with the shell's "open"
// verb, never elevated; any other link (a file, a program, another scheme) opens nothing, since
// captions may be filled from data. The shape and the Office radio button raise their anchor
// event for a link that did not open.
#include <functional>

#include "System.h"

// True when the link was handed to the shell.
bool LaunchLink(const String& ALink);

// Tests put a recorder in the shell's place; an empty opener restores it. Answers the previous one.
using TLinkOpener = std::function<void(const String&)>;
TLinkOpener SetLinkOpener(TLinkOpener AOpener);
