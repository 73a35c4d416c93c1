// The GDI caption engine's entry and its line loop: each line is measured, aligned and then drawn
// (or measured again at its aligned place for a hit test).
#include <algorithm>
#include <tuple>

#include "RurHTML.h"

#include "Math.h"
#include "RurHTML_Engine.h"

// Captures everything a call needs from the canvas before any markup is read: the scale, the list
// indent unit, copies of the canvas font and the brush colour. An engine serves one Run: the link
// count, line index, floats and fonts carry on from line to line and Run does not reset them.
THTMLEngine::THTMLEngine(TCanvas& ACanvas, const TRect& ARect, const THTMLDrawOptions& AOptions,
                         THTMLDrawResult& AResult)
    : FCanvas(ACanvas), FCaption(ARect), FOptions(AOptions), FResult(AResult),
      FFull(AOptions.Edition == THTMLEdition::Full), FText(ACanvas)
{
    const HDC dc = FCanvas.Handle();
    // A scale given by the caller wins; otherwise it follows the device, so 144 dpi gives 1.5. The
    // indent below always follows the horizontal resolution, 12 pixels at 96 dpi and 18 at 144.
    FScale = AOptions.Scale > 0 ? AOptions.Scale : float(GetDeviceCaps(dc, LOGPIXELSY)) / 96.0f;
    FIndentUnit = MulDiv(12, GetDeviceCaps(dc, LOGPIXELSX), 96);
    auto copyOfFont = [this]() {
        auto font = std::make_unique<TFont>();
        font->Assign(FCanvas.Font());
        return font;
    };
    // The words' font changes with nearly every tag: kept off the canvas, whose changed font would
    // go into the device context at once, only the faces the text is drawn in are ever selected.
    FFont = std::make_unique<TFont>();
    FFont->SetPixelsPerInch(FCanvas.Font()->PixelsPerInch());
    FFont->Assign(FCanvas.Font());
    FRefFont = copyOfFont();
    // The measuring and the drawing pass each keep their own pair of fonts from line to line,
    // because both walk the same tags and each must begin a line with the font its own previous
    // line ended in.
    FMeasureFont = copyOfFont();
    FMeasureRefFont = copyOfFont();
    FDrawFont = copyOfFont();
    FDrawRefFont = copyOfFont();
    // Run puts this colour back at its end; until then the brush stays at clNone unless a step
    // sets it.
    FBackground = FCanvas.Brush()->Color();
    SetBrushColor(clNone);
    SetBkMode(dc, TRANSPARENT);
}

bool THTMLEngine::Run(const String& AText)
{
    // Anchor and HoverRect are not cleared here, so the values the caller put into the result
    // survive a call without a hit.
    FResult.StrippedText.clear();
    FResult.FocusAnchor.clear();
    FResult.XSize = 0;
    FResult.YSize = 0;
    FResult.LinkCount = 0;
    FResult.MouseLink = -1;

    const THTMLPreparedText prepared = PrepareHTMLText(AText, FOptions.Edition);
    UINT flags = BiDiDrawTextFlags(DT_BOTTOM | DT_SINGLELINE | DT_EXPANDTABS | DT_EXTERNALLEADING, FOptions.BiDiMode);
    // A mirrored device context places from the right itself: the words then go from the logical
    // left, each still read right to left.
    FMirrored = (GetLayout(FCanvas.Handle()) & LAYOUT_RTL) != 0;
    // Right-to-left placement is done by the engine only when the device context does not mirror
    // by itself, otherwise the text would be mirrored twice.
    FRtl = (flags & DT_RTLREADING) != 0 && !FMirrored;
    if (prepared.NoPrefix)
        flags |= DT_NOPREFIX;
    if (!FOptions.WordWrap)
        flags |= DT_END_ELLIPSIS;
    SetFlags(flags);

    FLineRect = FCaption;
    String text = prepared.Text;
    // LayOutLine erases what it consumed from the text, and clears it once no further line fits.
    while (!text.empty())
        LayOutLine(text);

    // Text that gave no height, such as an empty caption, still reports one line of the current
    // font.
    if (FResult.YSize == 0)
        FResult.YSize = TextHeight();
    FResult.LinkCount = FLinks;
    SetBrushColor(FBackground);
    return FResultHit;
}

// Lays out one line in up to two passes: DrawLine first measures, cutting the line's markup off
// AText, then runs over that markup again at the aligned place. A measuring call stops after the
// first pass. Afterwards the line rectangle and the total height move on.
void THTMLEngine::LayOutLine(String& AText)
{
    // Both passes start from the same anchor and shadow state; the fonts each pass kind left.
    AssignFont(*FFont, *FMeasureFont);
    AssignFont(*FRefFont, *FMeasureRefFont);
    const bool inAnchor = FInAnchor;
    const String anchor = FAnchor;
    const bool shadow = FSwitches.Shadow;
    const int links = FLinks;
    const int listDepth = FListDepth;
    const bool numbered = FNumbered;
    // Remembered so that a paragraph that starts floating on this very line can be told from one
    // floating already.
    const bool floatBefore = FParFloat != 0;
    LineMetrics metrics;
    const int gh = TextHeight();
    metrics.Height = gh;
    TrimHTMLText(AText);
    // A paragraph end noted on an earlier line takes effect only here, so that line itself kept
    // its alignment and line height through both passes.
    if (FFull && FParagraphEnd) {
        FLineHeightFactor = 1.0;
        FAlign = THTMLAlign::Left;
        FParagraphEnd = false;
    }
    // Only blanks were left: the line adds neither height nor a line index.
    if (AText.empty())
        return;

    const std::size_t before = AText.size();
    // Set for the first pass only, as the second meets the same markup again and would repeat what
    // depends on it.
    FStripping = true;
    String lineText = DrawLine(AText, FLineRect, true, metrics);
    FStripping = false;
    // A line always takes something, so the loop ends on any text.
    if (AText.size() == before)
        AText.erase(0, 1);

    FInAnchor = inAnchor;
    FAnchor = anchor;
    FSwitches.Shadow = shadow;
    AssignFont(*FMeasureFont, *FFont);
    AssignFont(*FMeasureRefFont, *FRefFont);
    // Spacing is added before the factor applies: height 16, spacing 2 and factor 1.5 give 27. The
    // room for subscripts and superscripts is added later, unscaled.
    metrics.Height = int(Round((metrics.Height + FOptions.LineSpacing) * FLineHeightFactor));
    // The full edition drops the factor after each line, the reduced one keeps it until
    // FLineHeightEnds is set.
    if (FFull || FLineHeightEnds)
        FLineHeightFactor = 1.0;
    FLineHeightEnds = false;

    TRect drawRect = FLineRect;
    drawRect.Left = AlignedLineLeft(FAlign, FLineRect.Left, FLineRect.Right, metrics.Width);
    drawRect.Left += FParIndent;
    // Right to left the fragments run leftwards from the rectangle's right edge, so a centred line
    // ends where its width from the centred left edge does.
    if (FRtl && FAlign == THTMLAlign::Center)
        drawRect.Right = std::min(drawRect.Right, drawRect.Left + metrics.Width);
    drawRect.Bottom = FLineRect.Top + metrics.Height + metrics.SubDescent + metrics.SupAscent;

    if (!FOptions.MeasureOnly) {
        AssignFont(*FFont, *FDrawFont);
        AssignFont(*FRefFont, *FDrawRefFont);
        // Links and list state go back only when a second pass follows, which counts them again;
        // in a measuring call the first pass's values must stand.
        FLinks = links;
        FListDepth = listDepth;
        FNumbered = numbered;
        DrawLine(lineText, drawRect, FOptions.HitTest, metrics);
        // The drawing pass met the line's paragraph tag again: its factor is for this line only,
        // as in a measuring call, or a drawn caption would grow past its measured height.
        if (FFull)
            FLineHeightFactor = 1.0;
        AssignFont(*FDrawFont, *FFont);
        AssignFont(*FDrawRefFont, *FRefFont);
        // The next line is narrowed by the floats. Once a line has started below their bottom
        // edge, they are dropped and the full caption width returns.
        FLineRect.Left = FCaption.Left + FFloatLeft;
        FLineRect.Right = FCaption.Right - FFloatRight;
        if (drawRect.Top > FFloatBottom) {
            FFloatLeft = 0;
            FFloatRight = 0;
            FLineRect.Left = FCaption.Left;
            FLineRect.Right = FCaption.Right;
        }
        // Must come before FTextRaise is reset below, since the hit band depends on it.
        EvaluateHit(drawRect, gh);
    }
    // Changed only after both passes, so that they use the same indent for this line.
    FContIndent = FNextContIndent;

    if (!floatBefore && FParFloat != 0) {
        // A floating paragraph: the next line starts beside it, where the tag stood.
        FLineRect.Left = FParFloatAt.X;
        // Going back to the tag's top adds nothing to YSize for this line.
        FLineRect.Top = FParFloatAt.Y;
        FParFloat = 0;
    } else {
        FTextRaise = 0;
        const int advance = metrics.Height + metrics.SubDescent + metrics.SupAscent;
        FLineRect.Top += advance;
        FResult.YSize += advance;
    }
    ++FLineIndex;
    // Stops when another line of this height would cross the bottom: top 90 plus 16 exceeds 100.
    // YSize then covers only the lines laid out, while a measuring call goes through the whole
    // text.
    if (!FOptions.MeasureOnly && FLineRect.Top + gh > FCaption.Bottom)
        AText.clear();
}

// Turns what the pass noted into the call's answer. A hit on an image counts at once, a hit on
// text only within one text height above the line's bottom: with bottom 40 and height 16, MouseY
// from 25 to 39. A hit stays set for later lines, and the anchor is replaced only if the line has
// one.
void THTMLEngine::EvaluateHit(const TRect& ADrawRect, int AGhHeight)
{
    const int bottom = ADrawRect.Bottom - FTextRaise;
    if (!FImageHit && !(FTextHit && FOptions.MouseY > bottom - AGhHeight && FOptions.MouseY < bottom))
        return;
    FResultHit = true;
    if (FLineAnchor)
        std::tie(FResult.Anchor, FResult.FocusAnchor) = *FLineAnchor;
}

bool HTMLDraw(TCanvas& ACanvas, const String& AText, const TRect& ARect, const THTMLDrawOptions& AOptions,
              THTMLDrawResult& AResult)
{
    // A fresh engine for each call, as its state is not reset between runs.
    THTMLEngine engine(ACanvas, ARect, AOptions, AResult);
    return engine.Run(AText);
}

namespace {

// Translates the long parameter list into options and a result. The caller's references are
// written only after the run, so AText may be the same string as one of the outputs.
bool DrawWithParameters(THTMLEdition AEdition, TCanvas& ACanvas, const String& AText, const TRect& ARect,
                        TCustomImageList* AImages, int AXPos, int AYPos, int AFocusLink, int AHoverLink,
                        int AShadowOffset, bool ACheckAnchor, bool ACheckHeight, bool AIsPrinting, bool ASelected,
                        bool ABlink, bool AHoverStyle, bool AWordWrap, bool AScaleFont, double AResFactor,
                        TColor AURLColor, TColor AHoverColor, TColor AHoverFontColor, TColor AShadowColor,
                        String& AAnchorVal, String& AStripVal, String& AFocusAnchor, int& AXSize, int& AYSize,
                        int& AHyperLinks, int& AMouseLink, TRect& AHoverRect, THTMLPictureCache* APictureCache,
                        TPictureContainer* APictureContainer, int ALineSpacing, TBiDiMode ABiDiMode,
                        TColor AHighlightColor, TColor AHighlightTextColor, TFontStyles AHighlightStyle, float AScale)
{
    THTMLDrawOptions options;
    options.Images = AImages;
    options.MouseX = AXPos;
    options.MouseY = AYPos;
    options.FocusLink = AFocusLink;
    options.HoverLink = AHoverLink;
    options.ShadowOffset = AShadowOffset;
    options.HitTest = ACheckAnchor;
    // Takes precedence over HitTest: a measuring call never reaches the second pass, where HitTest
    // is read.
    options.MeasureOnly = ACheckHeight;
    options.Printing = AIsPrinting;
    options.Selected = ASelected;
    options.BlinkVisible = ABlink;
    options.HoverOnlyStyling = AHoverStyle;
    options.WordWrap = AWordWrap;
    options.ScaleFontSizes = AScaleFont;
    options.PrintScale = AResFactor;
    options.URLColor = AURLColor;
    options.HoverBackground = AHoverColor;
    options.HoverFontColor = AHoverFontColor;
    options.ShadowColor = AShadowColor;
    options.PictureCache = APictureCache;
    options.PictureContainer = APictureContainer;
    options.LineSpacing = ALineSpacing;
    options.BiDiMode = ABiDiMode;
    options.HighlightBackground = AHighlightColor;
    options.HighlightText = AHighlightTextColor;
    options.HighlightStyle = AHighlightStyle;
    options.Scale = AScale;
    options.Edition = AEdition;
    THTMLDrawResult result;
    // Both are handed in as well as out, so without a hit the caller gets its own anchor back.
    result.Anchor = AAnchorVal;
    result.HoverRect = AHoverRect;
    const bool hit = HTMLDraw(ACanvas, AText, ARect, options, result);
    AAnchorVal = result.Anchor;
    AStripVal = result.StrippedText;
    AFocusAnchor = result.FocusAnchor;
    AXSize = result.XSize;
    AYSize = result.YSize;
    AHyperLinks = result.LinkCount;
    AMouseLink = result.MouseLink;
    AHoverRect = result.HoverRect;
    return hit;
}

} // namespace

// This list, the argument list below and DrawWithParameters must keep one order. Many neighbours
// share a type, so two swapped int or TColor entries would still compile.
#define TAVIN_HTMLDRAW_PARAMETERS                                                                              \
    TCanvas &ACanvas, const String &AText, const TRect &ARect, TCustomImageList *AImages, int AXPos, int AYPos,  \
        int AFocusLink, int AHoverLink, int AShadowOffset, bool ACheckAnchor, bool ACheckHeight, bool AIsPrinting, \
        bool ASelected, bool ABlink, bool AHoverStyle, bool AWordWrap, bool AScaleFont, double AResFactor,       \
        TColor AURLColor, TColor AHoverColor, TColor AHoverFontColor, TColor AShadowColor, String &AAnchorVal,   \
        String &AStripVal, String &AFocusAnchor, int &AXSize, int &AYSize, int &AHyperLinks, int &AMouseLink,    \
        TRect &AHoverRect, THTMLPictureCache *APictureCache, TPictureContainer *APictureContainer,               \
        int ALineSpacing, TBiDiMode ABiDiMode, TColor AHighlightColor, TColor AHighlightTextColor,               \
        TFontStyles AHighlightStyle, float AScale
#define TAVIN_HTMLDRAW_ARGUMENTS                                                                               \
    ACanvas, AText, ARect, AImages, AXPos, AYPos, AFocusLink, AHoverLink, AShadowOffset, ACheckAnchor,         \
        ACheckHeight, AIsPrinting, ASelected, ABlink, AHoverStyle, AWordWrap, AScaleFont, AResFactor, AURLColor, \
        AHoverColor, AHoverFontColor, AShadowColor, AAnchorVal, AStripVal, AFocusAnchor, AXSize, AYSize,         \
        AHyperLinks, AMouseLink, AHoverRect, APictureCache, APictureContainer, ALineSpacing, ABiDiMode,          \
        AHighlightColor, AHighlightTextColor, AHighlightStyle, AScale

bool HTMLDraw(TAVIN_HTMLDRAW_PARAMETERS)
{
    return DrawWithParameters(THTMLEdition::Full, TAVIN_HTMLDRAW_ARGUMENTS);
}

// Differs from the full engine only in the edition passed on, which steers the text preparation
// and, in LayOutLine, the paragraph-end reset and how long a line height factor lasts.
bool RurHTMLReduced::HTMLDraw(TAVIN_HTMLDRAW_PARAMETERS)
{
    return DrawWithParameters(THTMLEdition::Reduced, TAVIN_HTMLDRAW_ARGUMENTS);
}
