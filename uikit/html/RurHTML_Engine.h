#pragma once
// The state of one call of the GDI caption engine, shared by the line loop (RurHTML.cpp) and the
// passes over each line (RurHTML_Line.cpp, RurHTML_LineTags.cpp). Nothing outlives the call.
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "RurHTML.h"
#include "RurHTML_Text.h"

// Where an image source points: an image of the image list, a shell icon for a path, or a
// picture of the container or the cache (which keep it).
struct THTMLImageSource {
    enum TKind { None, ListImage, SmallIcon, LargeIcon, Picture } Kind = None;
    int Index = 0;
    String Path;
    TGraphic* Graphic = nullptr;
};

class THTMLEngine {
public:
    THTMLEngine(TCanvas& ACanvas, const TRect& ARect, const THTMLDrawOptions& AOptions, THTMLDrawResult& AResult);
    THTMLEngine(const THTMLEngine&) = delete;
    THTMLEngine& operator=(const THTMLEngine&) = delete;

    bool Run(const String& AText);

    // What one pass over a line gives and takes beside its text.
    struct LineMetrics {
        int Width = 0;
        int Height = 0;
        int SubDescent = 0;
        int SupAscent = 0;
    };
    // The running state of one pass over a line.
    struct Pass {
        bool Measuring = true;
        // The line's second pass: the drawing one, or the measuring one a hit test runs in its place.
        // Paragraph settings end in it, so a hit test lays out the lines after them as they are drawn.
        bool Second = false;
        TRect Line{};     // the line's rectangle in this pass
        TRect Fragment{}; // where the next fragment goes
        LineMetrics* Metrics = nullptr;
        int StartHeight = 0;
        bool TrailingBlank = false; // the last fragment ends in a blank of its own
        bool LineEnded = false;
        bool StopBefore = false;
        bool ListItemSeen = false;
        String LineText; // what the pass consumed
    };

private:

    // The line loop.
    void LayOutLine(String& AText);
    void EvaluateHit(const TRect& ADrawRect, int AGhHeight);
    // One pass over one line: a measuring pass consumes its line from AText, a drawing pass draws
    // exactly that line text.
    String DrawLine(String& AText, const TRect& ALineRect, bool AMeasuring, LineMetrics& AMetrics);
    void TextFragment(Pass& APass, const String& AText, std::size_t APos, std::size_t ALength);
    // The hit test of a fragment of an anchor, in the pass that looks under the mouse.
    void MeasureFragment(Pass& APass, int AWidthBefore);
    bool FindsTextUnderMouse(const Pass& APass) const;
    // Images are looked at in the line's second pass, where the line is aligned, when it has one.
    bool FindsImagesUnderMouse(const Pass& APass) const { return APass.Second || FOptions.MeasureOnly; }
    // The current anchor lies under the mouse, with ATitle for the focus-anchor result.
    void NoteAnchorUnderMouse(const String& ATitle);
    void PaintFragment(Pass& APass, const String& AFragment, int AWidth);
    void ErrorZigzag(int ATextStart, int ATextEnd, int ABottom);
    void Tag(Pass& APass, const String& ATag);
    void OpeningTag(Pass& APass, THTMLTagKind AKind, const String& ATag, const String& AUpper);
    void ClosingTag(Pass& APass, THTMLTagKind AKind, const String& AUpper);
    void AnchorStart(Pass& APass, const String& ATag, const String& AUpper);
    void AnchorEnd(Pass& APass);
    void FontTag(Pass& APass, const String& AUpper);
    void ParagraphTag(Pass& APass, const String& AUpper);
    void BodyTag(Pass& APass, const String& ATag, const String& AUpper);
    void ListItem(Pass& APass, const String& AUpper);
    void ListOpen(Pass& APass, bool ANumbered);
    void Image(Pass& APass, const String& ATag, const String& AUpper);
    THTMLImageSource ReadImageSource(const String& ASource) const;
    TSize ImageSize(const THTMLImageSource& ASource);
    void DrawImage(const THTMLImageSource& ASource, int AX, int AY);
    void BodyPicture(Pass& APass, const String& ASource, bool ARight);
    // The container's picture NAME as a list bullet.
    void ListImage(Pass& APass, const String& AName);
    void Emoji(Pass& APass, const String& ATag);
    void EndLine(Pass& APass);
    void FinishPass(Pass& APass);

    // Canvas helpers.
    int TextHeight();
    TSize Extent(const String& AText);
    void DrawFragmentText(const TRect& ABox, const String& AText, UINT AFlags);
    int MeasureText(const String& AText);
    void SetFlags(UINT AFlags);
    static void AssignFont(TFont& ATarget, const TFont& ASource);
    void SetBrushColor(TColor AColor);
    TColor BrushColor() const;
    void FillRect(const TRect& ARect, TColor AColor);
    int ScaledFontHeight(int APoints) const;
    // Whether the mouse lies AFrom to ATo pixels into the line from its start edge, the right
    // one when reading right to left, where the fragments are drawn from.
    bool MouseOverlaps(const TRect& ALine, int AFrom, int ATo) const;
    // The x AOffset pixels into the line from its start edge.
    int LineX(const TRect& ALine, int AOffset) const { return FRtl ? ALine.Right - AOffset : ALine.Left + AOffset; }
    // The edge the next fragment starts at.
    int PenX(const Pass& APass) const { return FRtl ? APass.Fragment.Right : APass.Fragment.Left; }
    // The left edge of something AWidth wide that starts at the pen.
    int PenLeft(const Pass& APass, int AWidth) const { return FRtl ? APass.Fragment.Right - AWidth : APass.Fragment.Left; }
    // Moves the pen on in reading order.
    void AdvancePen(Pass& APass, int AWidth) const
    {
        if (FRtl)
            APass.Fragment.Right -= AWidth;
        else
            APass.Fragment.Left += AWidth;
    }
    // Latin words in right-to-left text (RurHTML_LatinRuns.cpp): the first pass notes each word it
    // keeps on the line, and the second pass moves the words of a Latin run into left-to-right order.
    enum class TWordReading { LeftToRight, RightToLeft, Number, Neutral };
    struct LineWord {
        int From = 0;  // pixels from the line's start edge
        int Width = 0;
        int TrailingBlank = 0; // the width of its trailing blanks
        TWordReading Reading = TWordReading::Neutral;
    };
    struct WordPlace {
        int Back = 0; // pixels from the pen back towards the line's start edge
        bool LeftToRight = false;
    };
    static TWordReading WordReading(const String& AWord);
    void NoteLineWord(const String& AWord, int AFrom, int AWidth);
    // Where the next word the drawing pass draws goes: at the pen and reading as the line does
    // outside a Latin run.
    WordPlace LatinRunPlace(int AWidth);
    WordPlace LineWordPlace(std::size_t k) const;
    // Where the words AFrom to ATo pixels into the line are drawn, as pixels into the line, when a
    // Latin run draws some of them elsewhere; nothing when they are drawn where they were measured.
    // The mouse, a link's hover rectangle and its focus frame go by it in the line's second pass,
    // once the first pass has noted the whole line.
    std::optional<std::pair<int, int>> MovedSpan(int AFrom, int ATo) const;
    // The span as drawn in the line's second pass; the first pass has not seen the rest of the line,
    // where a Latin run may go on, and takes it as measured.
    std::pair<int, int> DrawnSpan(const Pass& APass, int AFrom, int ATo) const
    {
        return APass.Second ? MovedSpan(AFrom, ATo).value_or(std::pair(AFrom, ATo)) : std::pair(AFrom, ATo);
    }
    // The focused link's frame from where it started on this line to the pen.
    TRect FocusFrame(const Pass& APass, int ATop, int ABottom) const;

    TCanvas& FCanvas;
    const TRect FCaption;
    const THTMLDrawOptions& FOptions;
    THTMLDrawResult& FResult;
    const bool FFull;
    THTMLTextDevice FText;
    UINT FMeasureFlags = 0;
    UINT FDrawFlags = 0;
    bool FRtl = false;
    bool FMirrored = false;
    float FScale = 1;
    int FIndentUnit = 12;
    TColor FBackground = clNone;
    bool FResultHit = false;
    bool FStripping = false; // the first pass of a line adds to the stripped text
    std::vector<LineWord> FLineWords;
    std::size_t FNextLineWord = 0;
    // Storage used again for each fragment and tag, rather than made anew.
    String FFragment;
    String FUpperTag;

    // Fonts: the words' font (the canvas's own stays as the caller left it), the reference font,
    // and the words' and reference fonts each kind of pass left.
    std::unique_ptr<TFont> FFont, FRefFont, FMeasureFont, FMeasureRefFont, FDrawFont, FDrawRefFont;

    // Geometry of the line loop.
    TRect FLineRect{};
    int FFloatLeft = 0;
    int FFloatRight = 0;
    int FFloatBottom = 0;
    int FLineIndex = 0;

    // Per line, carried between the line loop and the passes.
    int FTextRaise = 0;
    THTMLAlign FAlign = THTMLAlign::Left;
    int FParIndent = 0;
    double FLineHeightFactor = 1.0;
    int FContIndent = 0;
    int FNextContIndent = 0;
    int FParFloat = 0; // 1 left, 2 right: the paragraph's next line starts where the tag stood
    TPoint FParFloatAt{};
    bool FParagraphEnd = false;
    // The reduced engine's factor runs up to the closing paragraph tag: met while measuring, the
    // factor ends once that line is measured, so that a call that only measures agrees with one
    // that draws.
    bool FLineHeightEnds = false;
    bool FTextHit = false;
    bool FImageHit = false;
    // A hit test's anchor and title under the mouse on this line, answered once the line hits.
    std::optional<std::pair<String, String>> FLineAnchor;
    String FLineTitle;

    // Text state of the tags.
    int FLinks = 0;
    int FListDepth = 0;
    bool FNumbered = false;
    int FListCounter = 1;
    bool FInAnchor = false;
    String FAnchor;
    THTMLTextSwitches FSwitches;
    bool FErrorMark = false;
    bool FParBackground = false;
    TColor FFontSavedBrush = clNone;
    TColor FSpanSavedBrush = clNone;
    TColor FParSavedBrush = clNone;
    // The anchor being laid out: how it was styled, and where it started for the hover rectangle.
    bool FAnchorStyled = false;
    bool FHoverBackApplied = false;
    bool FHoverFontApplied = false;
    TColor FAnchorSavedBrush = clNone;
    TColor FAnchorSavedFont = clNone;
    bool FHoverPending = false;
    int FPendingLink = 0;
    int FAnchorStartWidth = 0; // the line width before it
    int FAnchorStartTop = 0;
    int FAnchorStartLine = -1;
    // The focused link while it is drawn.
    bool FInFocusedAnchor = false;
    TPoint FFocusStart{};
    int FFocusStartWidth = 0; // the line width before it
    bool FFocusContinues = false;
    // Highlight and rotation.
    TColor FHiSavedColor = clNone;
    TFontStyles FHiSavedStyle;
    TColor FHiSavedBrush = clNone;
};
