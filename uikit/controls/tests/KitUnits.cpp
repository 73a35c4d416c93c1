/*
 * Starts the kit's units once for the whole test program and gives its tests helpers to make
 * pictures, drive the mouse and read painted pixels. The units come up through a global gtest
 * environment registered during static initialisation, so no test calls for it. The picture
 * helpers hand over streams already rewound for reading. For links, RedInk finds where a caption's
 * link was painted and WrongLinkAnswers probes a lookup around those bounds. It and
 * WrongLinkOpenings answer a text naming the failing cases, empty when there are none.
 */
#include "KitUnits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "Controls.h"
#include "GDIPFill.h"
#include "GuiTestSupport.h"
#include "RurAnchors.h"
#include "RurControlsUnit.h"
#include "RurFoundationUnits.h"

namespace {

const TUnitStep KitSteps[] = {
    RurUtilsUnit,
    RurPersistenceUnit,
    RurPersistenceKeyUnit,
    RurGDIPlusApi::RurGDIPlusApiUnit,
    RurGDIPlusClasses::RurGDIPlusClassesUnit,
    RurGraphicsTypesUnit,
    RurGDIPUnit,
    RurTypesUnit,
    RurPicturesUnit,
    GDIPFillUnit,
    RurControlsUnit,
};

class TKitEnvironment : public ::testing::Environment {
public:
    void SetUp() override { FUnits.Initialize(); }
    void TearDown() override { FUnits.Finalize(); }

private:
    TUnitStartup FUnits{KitSteps};
};

// Registered before main runs, so gtest calls SetUp ahead of the first test and TearDown after the
// last. Gtest owns the object and deletes it.
[[maybe_unused]] ::testing::Environment* const KitEnvironment =
    ::testing::AddGlobalTestEnvironment(new TKitEnvironment);

} // namespace

std::unique_ptr<TMemoryStream> BitmapBytes(int w, int h, TColor (*pixel)(int x, int y))
{
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf24bit);
    bitmap.SetSize(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            bitmap.Canvas()->SetPixels(x, y, pixel(x, y));
    auto bytes = std::make_unique<TMemoryStream>();
    bitmap.SaveToStream(*bytes);
    bytes->SetPosition(0);
    return bytes;
}

std::unique_ptr<TMemoryStream> SvgBytes(int w, int h, const char* fill)
{
    const std::string text = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" +
                             std::to_string(h) + "\" viewBox=\"0 0 " + std::to_string(w) + " " + std::to_string(h) +
                             "\"><rect width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
                             "\" fill=\"" + fill + "\"/></svg>";
    auto bytes = std::make_unique<TMemoryStream>();
    bytes->Write(text.data(), Int64(text.size()));
    bytes->SetPosition(0);
    return bytes;
}

TGPSurface::TGPSurface(int w, int h, TColor background) : FBitmap(w, h), FGraphics(&FBitmap)
{
    FGraphics.Clear(RurGDIP::MakeColor(255, background));
    FGraphics.SetSmoothingMode(RurGDIP::SmoothingModeNone);
}

TColor TGPSurface::At(int x, int y)
{
    // GDI+ may hold drawing back, so it is made to finish before the bitmap is read.
    FGraphics.Flush(RurGDIP::FlushIntentionSync);
    ARGB color = 0;
    FBitmap.GetPixel(x, y, color);
    return TColor(RGB(RurGDIP::ExtractRed(color), RurGDIP::ExtractGreen(color), RurGDIP::ExtractBlue(color)));
}

void PostMouse(TWinControl* AWindow, UINT AMessage, int X, int Y, WPARAM AKeys)
{
    const TPoint screen = AWindow->ClientToScreen(TPoint{X, Y});
    SetCursorPos(screen.X, screen.Y);
    PostMessageW(AWindow->Handle(), AMessage, AKeys, MAKELPARAM(X, Y));
    PumpFor(30);
}

TRect RedInk(TWinControl* AWindow, const TRect& AArea)
{
    TOffscreenImage image(AWindow);
    // Starts inside out, so the first red pixel sets all four sides: one at 12, 5 gives 12, 5, 13,
    // 6. With no red pixel Left stays at or beyond Right, which the return turns into an empty
    // rectangle.
    TRect ink(AArea.Right, AArea.Bottom, AArea.Left, AArea.Top);
    for (int y = AArea.Top; y < AArea.Bottom; ++y)
        for (int x = AArea.Left; x < AArea.Right; ++x)
            if (const COLORREF p = image.Pixel(x, y); GetRValue(p) > 160 && GetGValue(p) < 96 && GetBValue(p) < 96)
                ink = TRect(std::min(ink.Left, x), std::min(ink.Top, y), std::max(ink.Right, x + 1),
                            std::max(ink.Bottom, y + 1));
    return ink.Left < ink.Right ? ink : TRect{};
}

std::string WrongLinkAnswers(const TRect& AInk, const String& AAnchor, const std::function<String(int, int)>& ALookup)
{
    std::string wrong;
    const int y = (AInk.Top + AInk.Bottom) / 2;
    // Right is exclusive. Ink from 10 to 50 is probed inside at 11 and 48 and outside at 6 and 53.
    const std::pair<int, const String*> points[] = {
        {AInk.Left + 1, &AAnchor}, {AInk.Right - 2, &AAnchor}, {AInk.Left - 4, nullptr}, {AInk.Right + 3, nullptr}};
    for (const auto& [x, anchor] : points)
        if (ALookup(x, y) != (anchor ? *anchor : String()))
            wrong += " (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    return wrong;
}

std::string WrongLinkOpenings(const std::function<void(const String&)>& AFollowLink, std::vector<String>& AClicked)
{
    std::vector<String> opened;
    // Records links in place of opening them. The recorder refers to a local list, so the previous
    // opener must be back before this function returns.
    const TLinkOpener previous = SetLinkOpener([&](const String& ALink) { opened.push_back(ALink); });
    const struct {
        const char16_t* Target;
        bool Opens;
    } cases[] = {
        {u"https://example.com/", true},       {u"HTTP://example.com/", true},
        {u"mailto:someone@example.com", true}, {u"file:///C:/Windows/notepad.exe", false},
        {u"ftp://example.com/", false},        {u"notes.txt", false},
    };
    std::string wrong;
    for (const auto& c : cases) {
        opened.clear();
        AClicked.clear();
        AFollowLink(c.Target);
        const std::vector<String> target{c.Target}, none;
        if (opened != (c.Opens ? target : none) || AClicked != (c.Opens ? none : target))
            wrong += " " + ToUtf8(c.Target);
    }
    SetLinkOpener(previous);
    return wrong;
}
