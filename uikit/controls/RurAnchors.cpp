/*
 * Checks a link's scheme, then hands it to the replaceable opener or, when none is set, to the
 * shell.
 */
#include "RurAnchors.h"

#include <windows.h>

#include <shellapi.h>

#include <utility>

#include "SysUtils.h"
#include "WideText.h"

namespace {

TLinkOpener Opener;

} // namespace

bool LaunchLink(const String& ALink)
{
    if (!StartsWithNoCase(ALink, u"HTTP://") && !StartsWithNoCase(ALink, u"HTTPS://") &&
        !StartsWithNoCase(ALink, u"MAILTO:"))
        return false;
    if (Opener)
        Opener(ALink);
    else
        ShellExecuteW(nullptr, L"open", WidePtr(ALink), nullptr, nullptr, SW_SHOW);
    return true;
}

TLinkOpener SetLinkOpener(TLinkOpener AOpener)
{
    return std::exchange(Opener, std::move(AOpener));
}
