// The caption band's text. A caption of the form "Document - Program" shows its first part in the
// caption's extended colour (cut with an ellipsis when the room is short) and the part from the
// dash on in the caption's text colour right after it.
#include "RurRibbonPager.h"

#include "DesignFont.h"
#include "Math.h"
#include "RurToolBar_Platform.h"
#include "RurToolBar_Text.h"

namespace {

constexpr UINT CaptionFormat = DT_SINGLELINE | DT_VCENTER;

// Where the second part of the shown text starts (at its dash), or npos when it is not split: a
// caption at its " - ", a wide caption at its first "-".
String::size_type SplitAt(const TRurPageCaption& caption)
{
    if (caption.Caption().empty())
        return caption.WideCaption().find(u'-');
    const String::size_type at = caption.Caption().find(u" - ");
    return at == String::npos ? at : at + 1;
}

} // namespace

std::unique_ptr<TFont> TRurToolBarPager::CaptionTextFont(const TVistaTextBackground* look) const
{
    auto font = NewScaledFont(*look->Font(), DPIScale);
    font->SetColor(look->TextColor());
    return font;
}

TRect TRurToolBarPager::GetCaptionTextRect(TCanvas* canvas, TFont* font, bool centred, bool& afterHeaders)
{
    const TRect band = GetCaptionRect();
    TRect textRect = CaptionTextRect(band, afterHeaders);
    // Centred in the room after tab-group headers (by the painter); else in the whole band as
    // long as the text keeps clear of the indent.
    if (centred && !afterHeaders && !FHideState) {
        TRect measured;
        DrawGDIPText(canvas, taLeftJustify, CaptionFormat, Rect(0, 0, 1000, 100), FCaption->ShownText(), String(),
                     font, true, false, FAntiAlias, false, measured);
        textRect.Left = std::max(textRect.Left, band.Left + (band.Width() - measured.Width()) / 2);
    }
    return textRect;
}

void TRurToolBarPager::DrawCaptionText(TCanvas* canvas, TRect textRect, bool afterHeaders, TFont* font,
                                       const TVistaTextBackground* look)
{
    const String text = FCaption->ShownText();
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
    const String::size_type split = SplitAt(*FCaption);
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
