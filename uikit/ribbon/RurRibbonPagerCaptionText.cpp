// The caption band's text. A caption of the form "Document - Program" shows its first part in the
// caption's extended colour (cut with an ellipsis when the room is short) and the part from the
// dash on in the caption's text colour right after it.
#include "RurRibbonPager.h"

#include "RurToolBar_Text.h"

namespace {

constexpr UINT CaptionFormat = DT_SINGLELINE | DT_VCENTER;

// Where the second part starts (at its dash), or npos when the text is not split.
String::size_type SplitAt(const String& text)
{
    const String::size_type at = text.find(u" - ");
    return at == String::npos ? at : at + 1;
}

} // namespace

void TRurToolBarPager::DrawCaptionText(TCanvas* canvas, TRect textRect, bool afterHeaders, TFont* font,
                                       const TVistaTextBackground* look)
{
    const String& text = FCaption->Caption();
    // Plain GDI text takes the canvas's font, GDI+ text the font given: both get the same, and
    // the canvas has its own back for what is painted after.
    TFont canvasFont;
    canvasFont.Assign(canvas->Font());
    struct TRestore {
        TCanvas* Canvas;
        TFont& Font;
        ~TRestore() { Canvas->Font()->Assign(&Font); }
    } restore{canvas, canvasFont};
    canvas->Font()->Assign(font);
    const TAlignment alignment = afterHeaders ? taCenter : taLeftJustify;
    TRect measured;
    const String::size_type split = SplitAt(text);
    if (split == String::npos) {
        DrawGDIPText(canvas, alignment, CaptionFormat, textRect, text, String(), font, true, true, FAntiAlias, true,
                     measured);
        return;
    }
    // Both parts start from the left, so the whole is centred by hand after the headers.
    DrawGDIPText(canvas, taLeftJustify, CaptionFormat, Rect(0, 0, 1000, 100), text, String(), font, true, false,
                 FAntiAlias, false, measured);
    if (afterHeaders && measured.Width() < textRect.Width())
        textRect.Left += (textRect.Width() - measured.Width()) / 2;
    // The first part keeps room for the shortest cut of itself ("W...") free for the second.
    TRect reserve;
    DrawGDIPText(canvas, taLeftJustify, CaptionFormat, Rect(0, 0, 1000, 100), u"W...", String(), font, true, false,
                 FAntiAlias, false, reserve);
    TRect first = textRect;
    first.Right -= reserve.Width();
    const TColor textColor = font->Color();
    font->SetColor(look->TextColorExtended());
    canvas->Font()->SetColor(font->Color());
    DrawGDIPText(canvas, taLeftJustify, CaptionFormat | DT_END_ELLIPSIS, first, text.substr(0, split), String(), font,
                 true, true, FAntiAlias, true, measured);
    font->SetColor(textColor);
    canvas->Font()->SetColor(textColor);
    TRect second = textRect;
    second.Left = std::min(textRect.Left + measured.Width() - 3, first.Right);
    DrawGDIPText(canvas, taLeftJustify, CaptionFormat, second, text.substr(split), String(), font, true, true,
                 FAntiAlias, true, measured);
}
