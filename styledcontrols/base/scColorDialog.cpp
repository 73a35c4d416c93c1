// The kit's colour dialog captions.
#include "scColorDialog.h"

#include "SystemFunction.h"
#include "WideText.h"
#include "scDlgStrs.h"

// Holds two caption strings that are filled at start-up, the title from a system library's dialog
// resource where possible, and emptied at shutdown.
String scColorDialogCaption;
String scColorDialogAddCaption;

namespace {

constexpr UINT ColorDialogTitleId = 64744;

} // namespace

void LoadColorDialogCaptions(const String& library)
{
    // Both captions are set before the load, so the early return leaves usable text.
    scColorDialogCaption = u"Color";
    scColorDialogAddCaption = u"Add";
    const HMODULE module = LoadSystemLibrary(WidePtr(library));
    if (!module)
        return;
    scColorDialogCaption = LoadDialogCaption(module, ColorDialogTitleId, scColorDialogCaption);
    FreeLibrary(module);
}

void scColorDialogInitialize() { LoadColorDialogCaptions(u"compstui.dll"); }

void scColorDialogFinalize()
{
    scColorDialogCaption.clear();
    scColorDialogAddCaption.clear();
}
