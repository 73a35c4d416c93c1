#pragma once
// What the dialog form's sources share: a canvas to measure on outside painting, the caption
// engine's settings for the dialog's rich texts, and the escaped-line-break rules of its texts.
#include "RurHTML.h"
#include "TaskDialog.h"

// Attaches a screen-compatible memory DC to the form's canvas for the scope when it has none, so
// that the form measures with the fonts it paints with. A form freed meanwhile (by a handler raised
// while it is built) is not touched.
class TMeasuringScope {
public:
    // mirrored: the stand-in context is laid out right to left, as the mirrored form's own is.
    explicit TMeasuringScope(TCustomForm& form, bool mirrored = false);
    ~TMeasuringScope();
    TMeasuringScope(const TMeasuringScope&) = delete;
    TMeasuringScope& operator=(const TMeasuringScope&) = delete;

private:
    TCanvas& FCanvas;
    TLifeWatch FForm;
    HDC FDC = nullptr;
};

// The footer icon's size and the gap right of it before the footer's text, at 96 DPI.
constexpr int FooterIconSize = 16, FooterIconGap = 4;
// The room a radio button's mark and the gap after it take before its caption, at 96 DPI.
constexpr int RadioMarkRoom = 20;

// The caption engine's settings for the dialog's texts: measuring (hit test, selected, blink
// visible) or drawing (all of them off).
THTMLDrawOptions DialogHTMLOptions(bool measuring, bool measureOnly, TBiDiMode biDiMode);
// "\\n" pairs (either case) and line feeds become "<br>".
String DialogHTMLText(const String& text);
// "\\n" pairs become carriage returns.
String EscapedNewLinesAsReturns(const String& text);

// The dialog's bitmaps in the module's resources: magenta is transparent.
void LoadDialogBitmap(TBitmap& bitmap, const String& name);
