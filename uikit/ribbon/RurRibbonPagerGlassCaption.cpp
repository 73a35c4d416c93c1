// The caption band on a glass frame: the tab-group headers standing up into it and the caption
// text, glowing on the frame through the theme. Everything goes through a 32-bit bitmap so the
// frame's composition keeps its alpha; it lands on the caption layer when that carries the
// caption, else on the pager. Where the composited-window theme is missing (no desktop
// composition) nothing is drawn.
#include "RurRibbonPager.h"

#include "RurToolBarFormCaptionLayer.h"
#include "RurToolBar_Colors.h"
#include "RurToolBar_Platform.h"
#include "RurToolBar_Styler.h"
#include "RurToolBar_Text.h"

namespace {
constexpr UINT GlassTextFlags = DT_VCENTER | DT_EXPANDTABS | DT_END_ELLIPSIS;

// A one-pixel column drawn opaque: GDI lines would stay see-through on the glass.
void OpaqueColumn(HDC dc, int x, int top, int bottom, TColor color)
{
    DrawAlphaGradient(dc, Rect(x, top, x + 1, bottom), color, 255, 255);
}

TRect Shifted(TRect r, TPoint by) { return Rect(r.Left - by.X, r.Top - by.Y, r.Right - by.X, r.Bottom - by.Y); }
} // namespace

TRect GlassCaptionTextRect(const TRect& room, int rightIndent, bool hideState, int major, int minor,
                           bool maximizedGlass)
{
    const bool windows8 = major > 6 || (major == 6 && minor >= 2);
    const int down = (windows8 ? 4 : 6) + (maximizedGlass ? 5 : 0);
    TRect r = Rect(room.Left + 8, room.Top + down, room.Right + 8 - 105, room.Bottom + down);
    if (!hideState)
        r.Right += rightIndent;
    return r;
}

TRect GlassTabGroupHeaderRect(const TRect& header, int tabsTop, int pagerWidth, bool win7, bool glassActive)
{
    TRect h = Rect(header.Left, header.Top + 5, std::min(header.Right, pagerWidth - (win7 ? 110 : 102)), tabsTop);
    if (glassActive)
        h.Top -= 2;
    return h;
}

void DrawGlassTabGroupHeader(HDC dc, const TRect& h, TGlassHeaderLook look, const TGroupAppearance* group)
{
    switch (look) {
    case TGlassHeaderLook::Glass: {
        const TColor fill = group->ColorMirrorTo();
        DrawAlphaGradient(dc, Rect(h.Left, 1, h.Right, 5), fill, 255, 255);
        DrawAlphaGradient(dc, h, fill, 80, 200);
        const TColor edge = BlendColor(fill, clWhite, 20);
        OpaqueColumn(dc, h.Left, h.Top, h.Bottom, edge);
        OpaqueColumn(dc, h.Right, h.Top, h.Bottom, edge);
        OpaqueColumn(dc, h.Left + 1, h.Top, h.Bottom, group->BorderColor());
        OpaqueColumn(dc, h.Right - 1, h.Top, h.Bottom, group->BorderColor());
        break;
    }
    case TGlassHeaderLook::Scenic:
        DrawTranslucentRect(dc, Rect(h.Left, h.Top - 3, h.Right, h.Bottom - 3), group->Color(), group->BorderColor());
        break;
    case TGlassHeaderLook::Faded:
        DrawFadeRect(dc, h, group->ColorMirrorTo());
        break;
    }
}

void TRurToolBarPager::DrawGlassTabGroupHeaders(HDC dc, TPoint origin, HTHEME theme)
{
    if (FTabScroller.Position() >= 1)
        return;
    const bool glassActive = IsGlassActive();
    const TGlassHeaderLook look = glassActive           ? TGlassHeaderLook::Glass
                                  : Win7ScenicRibbon() ? TGlassHeaderLook::Scenic
                                                       : TGlassHeaderLook::Faded;
    const bool win7 = RibbonOnWindows7OrLater();
    const int tabsTop = GetTabsArea().Top;
    for (int i = 0; i < FTabGroups->Count(); ++i) {
        const TRect header = GetTabGroupRect(i);
        if (header.Left < 0 || header.Right < 0)
            continue;
        const TTabGroupItem* group = FTabGroups->Items(i);
        const TGroupAppearance* g = GroupAppearanceOf(group);
        const TRect h = Shifted(GlassTabGroupHeaderRect(header, tabsTop, Width(), win7, glassActive), origin);
        DrawGlassTabGroupHeader(dc, h, look, g);

        const String& caption = group->WideCaption().empty() ? group->Caption() : group->WideCaption();
        const std::unique_ptr<TFont> font = TabGroupCaptionFont(group);
        if (glassActive)
            font->SetSize(font->Size() + 1);
        // The canvas lends the image list the bitmap only while it draws, so the text below finds
        // the bitmap as it was.
        auto canvas = std::make_unique<TCanvas>();
        canvas->SetHandle(dc);
        const int textLeft = DrawTabGroupImage(canvas.get(), group, h, [&] {
            return GetGDIPTextWidth(MeasureCanvas(), caption, String(), FAntiAlias, font.get());
        });
        canvas->SetHandle(nullptr);
        const TRect text = Rect(textLeft, h.Top, h.Right, h.Bottom);
        if (glassActive) {
            TRect measured;
            DrawGDIPTextDC(dc, taCenter, text, caption, String(), font.get(), true, true, FAntiAlias, g->BorderColor(),
                           true, measured);
        } else {
            const UINT align = group->CaptionAlignment() == taRightJustify ? DT_RIGHT
                               : group->CaptionAlignment() == taCenter     ? DT_CENTER
                                                                           : 0;
            DrawGlowText(dc, caption, int(caption.size()), Rect(text.Left + 3, text.Top - 2, text.Right + 3, text.Bottom - 2),
                         theme, GlassTextFlags | align);
        }
    }
}

void TRurToolBarPager::DrawGlassCaption()
{
    if (!FIsAeroVista || ComponentState().Contains(csDesigning) || !FCaption->Visible())
        return;
    const bool onLayer = FUseCaptionLayer;
    if (onLayer && (!FCaptionLayer || !FCaptionLayer->HandleAllocated()))
        return;
    // The bitmap covers the band; origin is where it starts in the pager.
    const TRect band = onLayer ? FCaptionLayer->ClientRect() : GetCaptionRect();
    const TPoint origin = onLayer ? Point(FCaptionLayer->Left(), FCaptionLayer->Top()) : band.TopLeft();
    const HWND window = onLayer ? FCaptionLayer->Handle() : Handle();
    const HDC target = onLayer ? FCaptionLayer->Canvas()->Handle() : Canvas()->Handle();

    bool afterHeaders = false;
    const std::unique_ptr<TFont> font = CaptionTextFont(FCurrentToolBarStyler->PagerCaption());
    // The scenic look on glass that is not active keeps the text where the room starts.
    const TRect room =
        GetCaptionTextRect(MeasureCanvas(), font.get(), !Win7ScenicRibbon() || IsGlassActive(), afterHeaders);
    int major = 0, minor = 0;
    GetOSVersion(major, minor);
    const TRect text =
        Shifted(GlassCaptionTextRect(room, FCaption->RightIndent(), FHideState, major, minor, IsWin7MaximizedGlass()),
                origin);
    const String caption = FCaption->ShownText();
    const bool shadedGlass = IsGlassActive() && Win7ScenicRibbon() && FTabBackGroundShaded;
    // The theme's caption font is given for the screen: taken back to 96 DPI, then to the unit's scale.
    const int screenPPI = ScreenLogPixels > 0 ? ScreenLogPixels : 96;
    PaintOnGlass(window, target, band, 96.0 / screenPPI * DPIScale, [&](HDC dc, HTHEME theme) {
        if (!FHideState) {
            if (shadedGlass)
                DrawAlphaGradient(dc, Rect(0, band.Height() - 25, band.Width() - 35, band.Height()), clWhite, 15, 0);
            DrawGlassTabGroupHeaders(dc, origin, theme);
        }
        // After tab-group headers the text is centred in the room left to it.
        if (!caption.empty())
            DrawGlowText(dc, caption, int(caption.size()), text, theme,
                         GlassTextFlags | (afterHeaders && !FHideState ? DT_CENTER : 0));
    });
}
