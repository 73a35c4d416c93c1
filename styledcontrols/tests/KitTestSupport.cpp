/*
 * Starts the kit's units around the test run and gives tests the means to drive controls and check
 * what they paint. Painted captures a control in a bitmap from Canvas32, and the comparing,
 * counting and bounding helpers read such bitmaps through PixelAt, so they work on plain red,
 * green and blue values without alpha. Mouse input is posted and needs the message loop to run,
 * while painting and label editing are sent and finish before the call returns.
 */
#include "KitTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "ComCtrls.h"
#include "FwGdiPlus.h"
#include "GuiTestSupport.h"
#include "PngImage.h"
#include "WideText.h"
#include "scControlsUnit.h"
#include "scExtControlsUnit.h"
#include "scModernControlsUnit.h"
#include "scGPControls.h"

namespace {

const TUnitStep KitUnits[] = {fwgdip::GdiPlusUnit, scDrawUtilsUnit, scControlsUnit, scExtControlsUnit, scModernControlsUnit,
                                scGPControlsUnit};

// GoogleTest calls SetUp before the first test and TearDown after the last, so the units are up
// for every test body but not yet during static initialisation.
class TKitEnvironment : public ::testing::Environment {
public:
    void SetUp() override { FUnits.Initialize(); }
    void TearDown() override { FUnits.Finalize(); }

private:
    TUnitStartup FUnits{KitUnits};
};

// The initialiser registers the environment before main runs the tests. GoogleTest owns the object
// and deletes it.
[[maybe_unused]] ::testing::Environment* const KitEnvironment =
    ::testing::AddGlobalTestEnvironment(new TKitEnvironment);

} // namespace

std::unique_ptr<TBitmap> Canvas32(int width, int height, TColor fill)
{
    auto bitmap = MakeBitmap32(width, height);
    bitmap->Canvas()->Brush()->SetColor(fill);
    bitmap->Canvas()->FillRect(Rect(0, 0, width, height));
    return bitmap;
}

TImageList* SolidPictures(TComponent* owner, std::initializer_list<TColor> colours)
{
    auto* images = new TImageList(owner);
    for (TColor colour : colours) {
        auto picture = Canvas32(16, 16, colour);
        images->Add(picture.get(), nullptr);
    }
    return images;
}

TColor PixelAt(TBitmap* bitmap, int x, int y)
{
    // GDI may batch drawing calls, so without the flush the direct read of the bitmap's memory
    // could miss the latest drawing.
    GdiFlush();
    const DWORD v = static_cast<const DWORD*>(bitmap->ScanLine(y))[x];
    // The bitmap stores 0xAARRGGBB and TColor is 0x00BBGGRR, so red and blue change places and
    // alpha is dropped: 0xFFFF8000 becomes 0x000080FF.
    return TColor(((v >> 16) & 0xFF) | (v & 0xFF00) | ((v & 0xFF) << 16));
}

int ChannelDifference(COLORREF a, COLORREF b)
{
    int most = 0;
    for (int shift : {0, 8, 16})
        most = std::max(most, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return most;
}

int CountColor(TBitmap* bitmap, const TRect& rect, TColor color)
{
    int count = 0;
    for (int y = rect.Top; y < rect.Bottom; ++y)
        for (int x = rect.Left; x < rect.Right; ++x)
            count += PixelAt(bitmap, x, y) == color;
    return count;
}

TRect InkBounds(TBitmap* bitmap, const std::function<bool(TColor)>& isInk)
{
    // The box starts inside out so that the first ink pixel sets all four sides: one at (3, 5)
    // gives (3, 5, 4, 6). Without ink it comes back unchanged, with Left greater than Right.
    TRect box = Rect(1000, 1000, -1000, -1000);
    for (int y = 0; y < bitmap->Height(); ++y)
        for (int x = 0; x < bitmap->Width(); ++x)
            if (isInk(PixelAt(bitmap, x, y))) {
                box.Left = std::min(box.Left, x);
                box.Top = std::min(box.Top, y);
                box.Right = std::max(box.Right, x + 1);
                box.Bottom = std::max(box.Bottom, y + 1);
            }
    return box;
}

bool SamePixels(TBitmap* a, TBitmap* b)
{
    // The size is taken from the first bitmap alone, so the second must be at least as large.
    for (int y = 0; y < a->Height(); ++y)
        for (int x = 0; x < a->Width(); ++x)
            if (PixelAt(a, x, y) != PixelAt(b, x, y))
                return false;
    return true;
}

void SaveBesideProgram(TBitmap* bitmap, const String& fileName)
{
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    const String program = FromWidePtr(path);
    TPngImage png;
    png.Assign(bitmap);
    png.SaveToFile(program.substr(0, program.find_last_of(u"\\/") + 1) + fileName);
}

TButtonForm::TButtonForm()
{
    Form = new TForm(Application);
    Form->SetBounds(100, 100, 300, 200);
    Form->SetColor(clWhite);
    SetCursorPos(0, 0);
}

TButtonForm::~TButtonForm() { delete Form; }

std::unique_ptr<TBitmap> Painted(TWinControl* control)
{
    // Pixels the control leaves unpainted stay fuchsia.
    auto bitmap = Canvas32(control->Width(), control->Height(), clFuchsia);
    SendMessageW(control->Handle(), WM_PAINT, WParamOf(bitmap->Canvas()->Handle()), 0);
    return bitmap;
}

TPoint CentreOf(TControl* control) { return Point(control->Width() / 2, control->Height() / 2); }

void MoveMouse(TWinControl* control, TPoint p)
{
    const TPoint screen = control->ClientToScreen(p);
    SetCursorPos(screen.X, screen.Y);
    PostMessageW(control->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(p.X, p.Y));
    PumpFor(30);
}

void MouseButton(TWinControl* control, UINT msg, TPoint p)
{
    // The key state of a button-up message no longer includes the released button, so MK_LBUTTON
    // goes only with the press.
    PostMessageW(control->Handle(), msg, msg == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(p.X, p.Y));
    PumpFor(30);
}


void AddLabelledItem(TWinControl* view, const String& caption)
{
    if (auto* list = dynamic_cast<TCustomListView*>(view))
        list->Items()->Add()->SetCaption(caption);
    else if (auto* tree = dynamic_cast<TCustomTreeView*>(view))
        tree->Items()->Add(nullptr, caption);
}

bool EditFirstLabel(TWinControl* view)
{
    if (dynamic_cast<TCustomListView*>(view))
        return SendMessageW(view->Handle(), LVM_EDITLABELW, 0, 0) != 0;
    if (dynamic_cast<TCustomTreeView*>(view)) {
        // A tree view names items by handle, not by index, so the root item is fetched first.
        const LRESULT root = SendMessageW(view->Handle(), TVM_GETNEXTITEM, TVGN_ROOT, 0);
        return SendMessageW(view->Handle(), TVM_EDITLABELW, 0, root) != 0;
    }
    return false;
}

HWND LabelEditor(TWinControl* view)
{
    // Zero marks a control of neither kind, which yields null without a message being sent.
    const UINT ask = dynamic_cast<TCustomListView*>(view)   ? LVM_GETEDITCONTROL
                     : dynamic_cast<TCustomTreeView*>(view) ? TVM_GETEDITCONTROL
                                                            : 0;
    return ask ? reinterpret_cast<HWND>(SendMessageW(view->Handle(), ask, 0, 0)) : nullptr;
}
