// The caption text on a glass frame: black text with the theme's glow, drawn through a 32-bit
// bitmap so the frame's composition keeps its alpha. Where the composited-window theme is missing
// (no desktop composition) nothing is drawn.
#include "RurRibbonPager.h"

#include "RurToolBar_Platform.h"
#include "RurToolBar_Styler.h"
#include "RurToolBar_Text.h"

TRect GlassCaptionTextRect(const TRect& room, int rightIndent, bool hideState, int major, int minor)
{
    const bool windows8 = major > 6 || (major == 6 && minor >= 2);
    const int down = windows8 ? 4 : 6;
    TRect r = Rect(room.Left + 8, room.Top + down, room.Right + 8 - 105, room.Bottom + down);
    if (!hideState)
        r.Right += rightIndent;
    return r;
}

void TRurToolBarPager::DrawGlassCaption(TCanvas* canvas)
{
    if (!FIsAeroVista || ComponentState().Contains(csDesigning) || !FCaption->Visible() || FCaption->Caption().empty())
        return;
    bool afterHeaders = false;
    const std::unique_ptr<TFont> font = CaptionTextFont(FCurrentToolBarStyler->PagerCaption());
    // The scenic look on glass that is not active keeps the text where the room starts.
    const TRect room = GetCaptionTextRect(canvas, font.get(), !Win7ScenicRibbon() || IsGlassActive(), afterHeaders);
    int major = 0, minor = 0;
    GetOSVersion(major, minor);
    const TRect band = GetCaptionRect();
    TRect text = GlassCaptionTextRect(room, FCaption->RightIndent(), FHideState, major, minor);
    text = Rect(text.Left - band.Left, text.Top - band.Top, text.Right - band.Left, text.Bottom - band.Top);
    // The theme's caption font is given for the screen: taken back to 96 DPI, then to the unit's scale.
    const int screenPPI = ScreenLogPixels > 0 ? ScreenLogPixels : 96;
    const String caption = FCaption->Caption();
    PaintOnGlass(Handle(), canvas->Handle(), band, 96.0 / screenPPI * DPIScale, [&](HDC dc, HTHEME theme) {
        DrawGlowText(dc, caption, int(caption.size()), text, theme, DT_VCENTER | DT_EXPANDTABS | DT_END_ELLIPSIS);
    });
}
