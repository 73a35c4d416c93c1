/*
 * Brings the program's units up around a whole test run and gives tests helpers to paint, read
 * pixels, fix the DPI scale and feed a drag. A static initializer registers the environment with
 * GoogleTest. Its SetUp starts the foundation units and then the toolbar's. Pictures handed in by
 * tests gather in one process-wide list, which TearDown lays out and saves as a PNG before the
 * units end.
 */
#include "ToolBarTestSupport.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "GuiTestSupport.h"
#include "PngImage.h"
#include "RurGDIP.h"
#include "RurControlsUnit.h"
#include "RurFoundationUnits.h"
#include "RurTBXPVS.h"
#include "RurToolBar_ControlSelector.h"
#include "RurToolBar_Messages.h"
#include "RurToolBar_Platform.h"
#include "RurToolBar_Styler.h"
#include "RurToolBar_ToolBar.h"
#include "RurToolBarStylers.h"
#include "Startup.h"
#include "WideText.h"
#include "Controls.h"

namespace {

struct TSpecimen {
    String Label;
    std::unique_ptr<TBitmap> Picture;
};

// A function-local static, built on first use. TearDown empties it, so no bitmap is left for
// static destruction after the units are finalized.
std::vector<TSpecimen>& Specimens()
{
    static std::vector<TSpecimen> specimens;
    return specimens;
}

// Specimens in rows, each under its label, on a light grey sheet.
void WriteContactSheet()
{
    if (Specimens().empty())
        return;
    const int width = 900, gap = 8, labelHeight = 16;
    int x = gap, y = gap, rowHeight = 0, height = gap;
    std::vector<TPoint> places;
    for (const TSpecimen& s : Specimens()) {
        const int w = s.Picture->Width(), h = s.Picture->Height() + labelHeight;
        // The second condition keeps a picture wider than the sheet on an empty row instead of
        // wrapping again. Cells advance by at least 138, so pictures 130 wide start at 8, 146 and
        // so on to 698; the seventh, at 836, would end at 966, past 892, and wraps.
        if (x + w > width - gap && x > gap) {
            x = gap;
            y += rowHeight + gap;
            rowHeight = 0;
        }
        places.push_back(TPoint{x, y});
        x += std::max(w, 130) + gap;
        rowHeight = std::max(rowHeight, h);
        height = y + rowHeight + gap;
    }
    auto sheet = Bitmap32(width, height, TColor(0xF0F0F0));
    TCanvas* canvas = sheet->Canvas();
    canvas->Font()->SetName(u"Tahoma");
    canvas->Font()->SetHeight(-11);
    canvas->Brush()->SetStyle(bsClear);
    for (size_t i = 0; i < places.size(); ++i) {
        canvas->TextOut(places[i].X, places[i].Y, Specimens()[i].Label);
        canvas->Draw(places[i].X, places[i].Y + labelHeight, Specimens()[i].Picture.get());
    }
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    String file = FromWidePtr(path);
    // Beside the program, named after it: uikit_toolbar_buttons_tests-sheet.png.
    file = file.substr(0, file.find_last_of(u'.')) + u"-sheet.png";
    TPngImage png;
    png.Assign(sheet.get());
    png.SaveToFile(file);
}

const TUnitStep ToolBarTestUnits[] = {RurTBXPVS::RurTBXPVSUnit, RurControlsUnit, RurToolBarStylersUnit, RurToolBarUnit};

// Looks and probes switch the process-wide glass and scenic settings; every test starts from the
// program's own, whatever ran before it.
class TGlassAndScenicReset : public ::testing::EmptyTestEventListener {
public:
    // Reads the settings once, at construction. SetUp makes the listener after the units have
    // started, so these are the values they left.
    TGlassAndScenicReset() : FGlass(RurGDIP::GetGlassEnabled()), FScenic(RurGDIP::GetScenicRibbon()) {}
    void OnTestStart(const ::testing::TestInfo&) override
    {
        RurGDIP::SetGlassEnabled(FGlass);
        RurGDIP::SetScenicRibbon(FScenic);
    }

private:
    bool FGlass, FScenic;
};

class TToolBarEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        FFoundation.Initialize();
        FUnits.Initialize();
        ::testing::UnitTest::GetInstance()->listeners().Append(new TGlassAndScenicReset);
    }
    void TearDown() override
    {
        // The sheet needs bitmaps, a canvas and the PNG writer, so it is written while the units
        // are still up; they then end in the reverse of their starting order.
        WriteContactSheet();
        Specimens().clear();
        FUnits.Finalize();
        FFoundation.Finalize();
    }

private:
    TUnitStartup FFoundation{RurFoundationUnits()};
    TUnitStartup FUnits{ToolBarTestUnits};
};

[[maybe_unused]] ::testing::Environment* const ToolBarEnvironment =
    ::testing::AddGlobalTestEnvironment(new TToolBarEnvironment);

} // namespace

std::unique_ptr<TBitmap> Bitmap32(int width, int height, TColor fill)
{
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetPixelFormat(pf32bit);
    bitmap->SetSize(width, height);
    bitmap->Canvas()->Brush()->SetColor(fill);
    bitmap->Canvas()->FillRect(Rect(0, 0, width, height));
    return bitmap;
}

TColor PixelOf(TBitmap* bitmap, int x, int y)
{
    // GDI may batch drawing calls, so they are flushed before the pixel memory is read directly.
    GdiFlush();
    const DWORD v = static_cast<const DWORD*>(bitmap->ScanLine(y))[x];
    // Swaps red and blue and drops the top byte: a stored 0x00F06030 is returned as 0x3060F0.
    return TColor(((v >> 16) & 0xFF) | (v & 0xFF00) | ((v & 0xFF) << 16));
}

// Right and bottom are exclusive. The rectangle must lie inside the bitmap, because PixelOf
// indexes the row directly.
int CountOf(TBitmap* bitmap, const TRect& rect, TColor color)
{
    int count = 0;
    for (int y = rect.Top; y < rect.Bottom; ++y)
        for (int x = rect.Left; x < rect.Right; ++x)
            count += PixelOf(bitmap, x, y) == color;
    return count;
}

int CountOther(TBitmap* bitmap, const TRect& rect, TColor color)
{
    return rect.Width() * rect.Height() - CountOf(bitmap, rect, color);
}

std::unique_ptr<TBitmap> Snapshot(TWinControl* control)
{
    auto bitmap = Bitmap32(control->ClientWidth(), control->ClientHeight());
    HDC dc = bitmap->Canvas()->Handle();
    control->Perform(WM_ERASEBKGND, WParamOf(dc));
    control->PaintHandler(dc);
    return bitmap;
}

bool IsDark(TColor color) { return (color & 0xFF) < 0x80 && (color >> 8 & 0xFF) < 0x80 && (color >> 16 & 0xFF) < 0x80; }

// The settings land on the styler in use at the time of the call, so a styler linked afterwards
// does not have them.
void UsePlainFace(TRurCustomToolBar* toolBar, TColor color)
{
    toolBar->SetAutoSize(false);
    toolBar->SetShowRightHandle(false);
    TCustomRurToolBarStyler* styler = toolBar->CurrentToolBarStyler();
    styler->SetDragGripStyle(dsNone);
    styler->SetRoundEdges(false);
    styler->Color()->SetColorTo(clNone);
    styler->Color()->SetColor(color);
}

TScopedDPIScale::TScopedDPIScale(float scale) : FSaved(DPIScale), FComputed(DPIScaleComputed)
{
    DPIScale = scale;
    DPIScaleComputed = true;
}

TScopedDPIScale::~TScopedDPIScale()
{
    DPIScale = FSaved;
    DPIScaleComputed = FComputed;
}

TScopedUnitDPI::TScopedUnitDPI(int pixelsPerInch)
    : FScale(DPIScale), FPixelsPerInch(DPIPixelsPerInch), FSize16(ScaledSize16), FSize26(ScaledSize26),
      FComputed(DPIScaleComputed)
{
    // The scale is relative to 96 pixels per inch: 120 gives 1.25 and 144 gives 1.5.
    SetDPIScale(pixelsPerInch, pixelsPerInch / 96.0f);
}

TScopedUnitDPI::~TScopedUnitDPI()
{
    DPIScale = FScale;
    DPIPixelsPerInch = FPixelsPerInch;
    ScaledSize16 = FSize16;
    ScaledSize26 = FSize26;
    DPIScaleComputed = FComputed;
}

// Keeps a copy, so the test may repaint or free its own bitmap afterwards.
void AddToContactSheet(const String& label, TBitmap* specimen)
{
    auto copy = std::make_unique<TBitmap>();
    copy->Assign(specimen);
    Specimens().push_back({label, std::move(copy)});
}

// The panel's parent must be a TOptionSelectorWindow, since the cast is unchecked. The window is
// sized before SetBounds, which passes its width and height on unchanged.
bool ShowDropDownBelow(TControlSelectorPanel* panel, TControl* below)
{
    auto* window = static_cast<TOptionSelectorWindow*>(panel->Parent());
    panel->MeasureEntries();
    panel->ArrangeControls();
    window->SetWindowSize();
    const TPoint at = below->ClientToScreen(TPoint{0, below->Height()});
    window->SetBounds(at.X, at.Y, window->Width(), window->Height());
    window->Show();
    return PumpUntil([&] { return GetForegroundWindow() == window->Handle(); });
}

TDragFeeder::TDragFeeder(TRurCustomToolBar* toolBar, std::vector<TPoint> points)
    : FToolBar(toolBar), FPoints(std::move(points))
{
    // The timer callback carries no object pointer, so it finds the feeder through this static;
    // only one feeder may live at a time. Ticks arrive only while this thread dispatches messages.
    Current = this;
    FTimer = SetTimer(nullptr, 0, 15, &Tick);
}

TDragFeeder::~TDragFeeder()
{
    Stop();
    Current = nullptr;
}

// Safe to repeat: the destructor calls it even after the feed has ended. The zero is also what
// Done() reports.
void TDragFeeder::Stop()
{
    if (FTimer)
        KillTimer(nullptr, FTimer);
    FTimer = 0;
}

void CALLBACK TDragFeeder::Tick(HWND, UINT, UINT_PTR, DWORD)
{
    // KillTimer does not remove a WM_TIMER already queued, so a late tick may find no feeder or a
    // stopped one.
    TDragFeeder* self = Current;
    if (!self || !self->FTimer)
        return;
    if (!self->FToolBar) {
        self->Stop();
        return;
    }
    HWND target = self->FToolBar->Handle();
    // One point per tick: three points take three ticks, and the fourth releases the button.
    if (self->FNext < self->FPoints.size()) {
        const TPoint s = self->FPoints[self->FNext++];
        SetCursorPos(s.X, s.Y);
        POINT p{s.X, s.Y};
        ScreenToClient(target, &p);
        PostMessageW(target, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(p.x, p.y));
        return;
    }
    // Posted, not sent, so Done() can turn true before the toolbar has handled the release.
    PostMessageW(target, WM_LBUTTONUP, 0, 0);
    self->Stop();
}
