// The glow button's GDI text: measuring with DT_CALCRECT and drawing the caption with its notes
// below, placed per layout.
#include "RurGlowButton_GdiText.h"

#include "Forms.h"

using namespace RurGlowButton;

// Decides which engine draws a font, and lays out the caption block when GDI does.
// GdiPlusDrawsText is the test. A TGdiCaption then holds the DC for its lifetime: Draw measures
// both texts with Measure, derives one top edge from the layout, and draws the caption and then
// the notes directly under it. The selected font and colours stay in the DC until the destructor
// restores it.
bool GdiPlusDrawsText(HDC dc, TFont* font, RurGDIP::TAntiAlias antiAlias)
{
    if (antiAlias == RurGDIP::aaNone)
        return false;
    const int saved = SaveDC(dc);
    SelectObject(dc, font->Handle());
    TEXTMETRICW metrics{};
    // A failed metrics call counts as not TrueType.
    const bool trueType = GetTextMetricsW(dc, &metrics) && (metrics.tmPitchAndFamily & TMPF_TRUETYPE) != 0;
    RestoreDC(dc, saved);
    // GDI silently substitutes a missing face, so the metrics may describe another font; looking
    // up the name catches that.
    return trueType && Screen && Screen->Fonts()->IndexOf(font->Name()) >= 0;
}

// The state is saved before the background mode changes, so the destructor undoes that too.
TGdiCaption::TGdiCaption(HDC dc, UINT flags) : FDC(dc), FFlags(flags), FSaved(SaveDC(dc))
{
    SetBkMode(dc, TRANSPARENT);
}

TGdiCaption::~TGdiCaption() { RestoreDC(FDC, FSaved); }

TSize TGdiCaption::Measure(const String& text, TFont* font, const TRect& box) const
{
    if (text.empty() || !font)
        return {0, 0};
    SelectObject(FDC, font->Handle());
    // DT_CALCRECT writes the size into the rectangle, so it works on a copy of the box.
    RECT r{box.Left, box.Top, box.Right, box.Bottom};
    DrawShapedText(FDC, text, r, FFlags | DT_CALCRECT);
    return {r.right - r.left, r.bottom - r.top};
}

void TGdiCaption::Draw(const String& caption, TFont* font, TColor color, const String& notes, TFont* notesFont,
                       const TRect& r, TButtonLayout layout) const
{
    const bool hasNotes = !notes.empty() && notesFont;
    UINT align = DT_CENTER;
    bool centredVertically = true;
    TRect area = r;
    switch (layout) {
    case blGlyphTop:
    case blGlyphTopAdjusted: centredVertically = false; break;
    case blGlyphLeft: centredVertically = !hasNotes; break;
    case blGlyphLeftAdjusted:
        align = DT_LEFT;
        // Indented before measuring, so words break at the narrower width that is drawn.
        area.Left += 2;
        break;
    case blGlyphRightAdjusted: align = DT_RIGHT; break;
    case blGlyphBottomAdjusted: centredVertically = false; break;
    default: break;
    }
    const int th = Measure(caption, font, area).cy;
    const int nh = hasNotes ? Measure(notes, notesFont, area).cy : 0;
    // Where the caption starts: the block of caption and notes centred, below the glyph, or at the
    // bottom, as the layout wants.
    int top = area.Top;
    if (FFlags & DT_WORDBREAK) {
        if (layout == blGlyphBottomAdjusted)
            top = area.Bottom - th - nh;
        else if (layout != blGlyphTop && layout != blGlyphTopAdjusted)
            top = area.Top + (area.Height() - th - nh) / 2;
    } else if (layout == blGlyphBottomAdjusted) {
        top = area.Bottom - th;
    } else if (layout == blGlyphLeftAdjusted && hasNotes) {
        // Height 40, caption 12 and notes 10 give a top of 9; the notes start at 21.
        top = area.Top + (area.Height() - th - nh) / 2;
    } else if (centredVertically) {
        // Only the caption is centred here; notes, if any, hang below it.
        top = area.Top + (area.Height() - th) / 2;
    }
    SelectObject(FDC, font->Handle());
    SetTextColor(FDC, static_cast<COLORREF>(ColorToRGB(color)));
    RECT line{area.Left, top, area.Right, area.Bottom};
    DrawShapedText(FDC, caption, line, FFlags | align);
    if (!hasNotes)
        return;
    SelectObject(FDC, notesFont->Handle());
    // Notes take their own font's colour, not the colour passed for the caption.
    SetTextColor(FDC, static_cast<COLORREF>(ColorToRGB(notesFont->Color())));
    RECT below{area.Left, top + th, area.Right, area.Bottom};
    DrawShapedText(FDC, notes, below, FFlags | align);
}
