// The GDI+ caption engine: the line loop of the GDI engine with GDI+ text, a smaller tag set and
// its own fit rules.
#include "GDIPHTMLEngine.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>

#include "DesignFont.h"
#include "GDIPPictureContainer.h"
#include "ImgList.h"
#include "Math.h"

using namespace RurGDIP;

namespace {

// Lays out and draws one caption, line by line, for a single call. Run(AText) sends each line
// through DrawLine twice: the first pass finds the line's end, width and height, and the second,
// on the aligned rectangle, draws it or looks for the mouse. WalkHTMLLine splits the line into
// words and tags, which go to Run(APass) and Tag. Tags change the font, brush and anchor state
// that later words and lines use, so whatever the first pass changes has to be put back before the
// second.
class THTMLGDIPEngine {
public:
    // The graphics, options and result are held by reference and must outlive the engine, while
    // the rectangle and the font are copied.
    THTMLGDIPEngine(TGPGraphics& AGraphics, const TFont& AFont, const TRect& ARect,
                    const THTMLDrawGDIPOptions& AOptions, THTMLDrawGDIPResult& AResult)
        : FGraphics(AGraphics), FRect(ARect), FOptions(AOptions), FResult(AResult)
    {
        // A scale says the font is held in the design's pixels.
        if (AOptions.Scale > 0)
            AssignScaledFont(FFont, AFont, AOptions.Scale);
        else
            FFont.Assign(&AFont);
        // The closing tags go back to this copy, so it is taken after scaling.
        FRefFont.Assign(&FFont);
        FLineStartFont.Assign(&FFont);
        // Read before the brush is set to clNone in the next line: it is the colour that hides
        // blinking text.
        FBlinkColor = FBrush.Color();
        FBrush.SetColor(clNone);
        // The indent grows with a scale above 1, so 1.5 gives 18 pixels; smaller scales keep 12.
        FIndent = AOptions.Scale > 1 ? int(Round(12 * double(AOptions.Scale))) : 12;
    }

    bool Run(const String& AText);

private:
    // What one pass over one line collects. It is made anew for each pass, unlike the engine's
    // fields, which live on from line to line.
    struct Pass {
        bool Measuring = true;
        bool Drawing = false;
        TRect Line{};
        // Absolute x position of the next item. Width instead counts the room used on the line and
        // decides alignment and wrapping; an indent tag, for one, moves the pen alone.
        int Pen = 0;
        int Width = 0;
        int Height = 0;
        // The item that set this belongs to the line, whereas StopBefore leaves its tag in the
        // text.
        bool LineEnded = false;
        bool ListItemSeen = false;
        bool StopBefore = false; // the tag starts the next line
        // Starts as true, so a word that follows a picture at the start of a line may move to the
        // next line.
        bool EndsWithBlank = true;
        // The raw markup of the line, which the second pass walks through again.
        String LineText;
    };

    String DrawLine(String& AText, Pass& APass);
    void Run(Pass& APass, const String& AText, std::size_t APos, std::size_t ALength);
    // The pass that looks for text under the mouse, and the one for images: the line's second
    // pass, where the line is aligned, when it has one.
    bool FindsTextUnderMouse(const Pass& APass) const { return APass.Measuring && (!FStripping || !FOptions.HitTest); }
    bool FindsImagesUnderMouse() const { return !FStripping || FOptions.MeasureOnly; }
    // The current anchor lies under the mouse: a hit test answers with it once its line hits.
    void NoteAnchorUnderMouse()
    {
        // In a hit test the line's final bottom is not judged until its pass is over, so the link
        // is kept aside until Run(AText) has decided.
        if (FOptions.HitTest) {
            FLineAnchor = {FAnchor, FTitle};
            return;
        }
        FResult.Anchor = FAnchor;
        FResult.FocusAnchor = FTitle;
    }
    void DrawRun(Pass& APass, const String& ARun, int AWidth, const String& AFollowing);
    void Tag(Pass& APass, const String& ATag);
    void Opening(Pass& APass, THTMLTagKind AKind, const String& ATag, const String& AUpper);
    void Closing(Pass& APass, THTMLTagKind AKind);
    void Image(Pass& APass, const String& ATag, const String& AUpper);
    void ListItem(Pass& APass, const String& AUpper);
    // The picture container's picture of that name; nil without a container or such a picture.
    TRurGDIPPicture* ContainerPicture(const String& AName) const
    {
        return FOptions.PictureContainer ? FOptions.PictureContainer->FindPicture(AName) : nullptr;
    }
    int Measure(const String& AText);
    // A clear brush is reported as clNone, and SetBackground(clNone) makes it clear again, so a
    // saved background can be put back with one call.
    TColor Background() const { return FBrush.Style() == bsClear ? clNone : FBrush.Color(); }
    void SetBackground(TColor AColor)
    {
        if (AColor == clNone)
            FBrush.SetStyle(bsClear);
        else
            FBrush.SetColor(AColor);
    }

    TGPGraphics& FGraphics;
    const TRect FRect;
    const THTMLDrawGDIPOptions& FOptions;
    THTMLDrawGDIPResult& FResult;
    TFont FFont, FRefFont, FLineStartFont, FDrawFont;
    TBrush FBrush;
    TColor FBlinkColor = clWhite;
    int FIndent = 12;
    int FGh = 0;

    // Per line.
    int FSubOffset = 0;
    int FSupOffset = 0;
    // How far the words are lifted off the line's bottom beside a picture aligned to the top or
    // middle.
    int FImageOffset = 0;
    THTMLAlign FAlign = THTMLAlign::Left;
    int FParIndent = 0;
    // The offset for the current line. A tag writes FNextOffset, which takes effect here from the
    // next line on.
    int FOffset = 0;
    int FNextOffset = 0;
    bool FMouseInAnchor = false;
    bool FImageHit = false;
    std::optional<std::pair<String, String>> FLineAnchor; // a hit test's anchor and title on this line
    // Stays true once a line has been hit, and is the engine's return value.
    bool FResultHit = false;
    int FLineIndex = 0;
    bool FStripping = false; // the first pass of a line adds to the stripped text

    // Text state.
    int FLinks = 0;
    int FLevel = 0;
    bool FInAnchor = false;
    String FAnchor;
    String FTitle;
    THTMLTextSwitches FSwitches;
    bool FErrorMark = false;
    bool FInFocusedAnchor = false;
    bool FAnchorStyled = false;
    // Set when the mouse lies over a word of a link; the closing tag then supplies the end of the
    // hover rectangle.
    bool FHoverPending = false;
    int FPendingLink = 0;
    TPoint FAnchorStart{};
    int FAnchorStartLine = -1;
    TColor FSavedBrush = clNone;
    TColor FSavedAnchorBrush = clNone;
    TColor FSavedAnchorFont = clNone;
    TColor FHiColor = clNone;
    TColor FHiBrush = clNone;
};

String DecodeFullEntities(const String& AText)
{
    return DecodeNamedEntities(AText, THTMLEdition::Full);
}

int THTMLGDIPEngine::Measure(const String& AText)
{
    // With DT_CALCRECT the rectangle shrinks to the text and nothing is drawn. It starts large so
    // that the text is not cut or wrapped.
    TRect r(0, 0, 10000, 10000);
    FGraphics.DrawText(AText, int(AText.size()), r, &FFont, DT_CALCRECT, clNone);
    return r.Width();
}

bool THTMLGDIPEngine::Run(const String& AText)
{
    FResult.StrippedText.clear();
    FResult.FocusAnchor.clear();
    FResult.Anchor.clear();
    FResult.XSize = 0;
    FResult.YSize = 0;
    FResult.LinkCount = 0;
    // Stays at -1 when the mouse is over no link. Link numbers reported here start at 1.
    FResult.MouseLink = -1;
    TRect line = FRect;
    line.Left += 1;
    String text = PrepareFirstMarkerText(AText, &DecodeFullEntities);
    FDrawFont.Assign(&FFont);
    while (!text.empty()) {
        // The measuring passes hand their font on through FLineStartFont and the second passes
        // through FDrawFont. They are kept apart because link and highlight colours are set while
        // drawing only.
        FFont.Assign(&FLineStartFont);
        // The letters g and h reach below and above the line, so this is the height of ordinary
        // text in the current font.
        FGh = FGraphics.TextHeight(u"gh", &FFont);
        FSubOffset = 0;
        FSupOffset = 0;
        Pass measure;
        measure.Line = line;
        measure.Height = FGh;
        // The tags of the line are applied once per pass. Without these copies a link would be
        // counted twice and a list level raised twice.
        const int links = FLinks;
        const int level = FLevel;
        const bool inAnchor = FInAnchor;
        const String anchor = FAnchor;
        const bool shadow = FSwitches.Shadow;
        const std::size_t before = text.size();
        FStripping = true;
        const String lineText = DrawLine(text, measure);
        FStripping = false;
        // A pass that consumed nothing would repeat forever, so one character is dropped to get
        // on.
        if (text.size() == before)
            text.erase(0, 1);
        FLineStartFont.Assign(&FFont);
        // Spacing goes between lines, so the last line gets none.
        if (!text.empty())
            measure.Height += FOptions.LineSpacing;
        TRect drawRect = line;
        // Needs the width from the first pass, which is why drawing cannot happen there.
        drawRect.Left = AlignedLineLeft(FAlign, line.Left, line.Right, measure.Width);
        drawRect.Left += FParIndent;
        drawRect.Bottom = line.Top + measure.Height + FSubOffset + FSupOffset;
        if (!FOptions.MeasureOnly) {
            FFont.Assign(&FDrawFont);
            FLinks = links;
            FLevel = level;
            FInAnchor = inAnchor;
            FAnchor = anchor;
            FSwitches.Shadow = shadow;
            Pass second;
            // A hit test uses the second pass to measure again on the aligned rectangle and draws
            // nothing.
            second.Drawing = !FOptions.HitTest;
            second.Measuring = FOptions.HitTest;
            second.Line = drawRect;
            second.Height = measure.Height;
            String copy = lineText;
            DrawLine(copy, second);
            const int bottom = drawRect.Bottom - FImageOffset;
            // Words count as hit within one text height above the line's bottom: with a bottom of
            // 50 and FGh of 14, the mouse must be at 37 to 49. A picture has already checked its
            // own height in Image.
            if (FImageHit || (FMouseInAnchor && FOptions.MouseY > bottom - FGh && FOptions.MouseY < bottom)) {
                FResultHit = true;
                if (FLineAnchor)
                    std::tie(FResult.Anchor, FResult.FocusAnchor) = *FLineAnchor;
            }
            FDrawFont.Assign(&FFont);
        }
        // After both passes, so an offset set on this line does not shift the start of its own
        // second pass.
        FOffset = FNextOffset;
        FImageOffset = 0;
        const int advance = measure.Height + FSubOffset + FSupOffset;
        line.Top += advance;
        FResult.YSize += advance;
        ++FLineIndex;
        // Drawing stops when another line of normal height would not fit, and YSize then covers
        // the lines handled so far. A mere measurement goes on to the end and gives the full
        // height.
        if (!FOptions.MeasureOnly && line.Top + FGh > FRect.Bottom)
            break;
    }
    // An empty caption still takes the height of one line.
    if (FResult.YSize == 0)
        FResult.YSize = FGraphics.TextHeight(u"gh", &FFont);
    FResult.YSize += 2;
    FResult.LinkCount = FLinks;
    return FResultHit;
}

String THTMLGDIPEngine::DrawLine(String& AText, Pass& APass)
{
    APass.Pen = APass.Line.Left + FOffset;
    // The height is collected afresh from 0. The value passed in is the floor for a line that
    // starts with text and the fallback for a line that gains no height; a line of pictures alone
    // takes their height.
    const int start = APass.Height;
    APass.Height = 0;
    FMouseInAnchor = false;
    FImageHit = false;
    FLineAnchor.reset();
    // A link's title counts on the line of its tag only.
    FTitle.clear();
    WalkHTMLLine(
        AText, FOptions.WordWrap, [&] { return APass.LineEnded || APass.StopBefore; },
        [&](std::size_t APos, std::size_t ALength) {
            if (APass.Height == 0)
                APass.Height = start;
            // Run(APass) adds to LineText what it accepts. If the length is unchanged, the word
            // did not fit and the walk stops, leaving the word for the next line.
            const std::size_t consumed = APass.LineText.size();
            Run(APass, AText, APos, ALength);
            return APass.LineText.size() == consumed ? THTMLStep::Stop : THTMLStep::Next;
        },
        [&](const String& ATag) { return TakeLineTag(APass, ATag, [&] { Tag(APass, ATag); }); });
    if (APass.Height == 0)
        APass.Height = start;
    if (FResult.XSize < APass.Width)
        FResult.XSize = APass.Width + 2;
    return APass.LineText;
}

// Measures one word, decides whether it stays on the line, tests it against the mouse, draws it in
// a drawing pass and moves the pen. LineText receives the raw text and not the decoded one, since
// the second pass decodes it again and entities would otherwise be decoded twice.
void THTMLGDIPEngine::Run(Pass& APass, const String& AText, std::size_t APos, std::size_t ALength)
{
    String run = AText.substr(APos, ALength);
    DecodeFragmentEntities(run);
    const int height = FGraphics.TextHeight(run, &FFont);
    // Half the height of the run, raised again when a clearly larger run follows: a height of 16
    // sets 8, a later 24 keeps it as 24 / 4 is 6, and a later 40 makes it 20.
    if (FSwitches.Sub && FSubOffset < height / 4)
        FSubOffset = height / 2;
    if (FSwitches.Sup && FSupOffset < height / 4)
        FSupOffset = height / 2;
    APass.Height = std::max(APass.Height, height);
    // In a hit test the second pass measures as well, so FStripping is what tells the first pass
    // apart. The plain text and the line breaks are settled there, once per line.
    const bool firstPass = APass.Measuring && !APass.Drawing && FStripping;
    if (FSwitches.Hidden) {
        if (firstPass)
            FResult.StrippedText += run;
        // Hidden text takes no width but must still be recorded, as DrawLine would otherwise take
        // it for a word that did not fit and stop.
        APass.LineText.append(AText, APos, ALength);
        return;
    }
    // A blank of its own (between two tags) parts the words around it; only at the line's start
    // does it take no room.
    const int width = run == u" " && APass.Width == 0 ? 0 : Measure(run);
    const int available = APass.Line.Width() - FOffset;
    // No break inside a word: a run that does not fit moves on only after a blank.
    const bool fits = APass.Width + width <= available + 1 || width >= available;
    // With 100 pixels available and 80 used, a word of 30 moves on, since 110 exceeds 101. A word
    // of 100 or more stays, as it would not fit on an empty line either. Returning before anything
    // is recorded keeps the word out of this line's texts.
    if (firstPass && !fits && FOptions.WordWrap && APass.EndsWithBlank && APass.Width > 0) {
        APass.LineEnded = true;
        return;
    }
    if (FindsTextUnderMouse(APass)) {
        const int x = FOptions.MouseX - APass.Line.Left;
        const int from = APass.Pen - APass.Line.Left;
        if (FInAnchor && x >= from && x <= from + width) {
            FMouseInAnchor = true;
            // Anywhere below the line's top: the words sit on the line's bottom, which a taller
            // word, a picture or a subscript on the line moves down.
            if (FOptions.MouseY > APass.Line.Top) {
                NoteAnchorUnderMouse();
                // The rectangle is not known until the link closes, so the link's number is kept
                // until then.
                FHoverPending = true;
                FPendingLink = FLinks;
            }
        }
    }
    // The text after the word goes along because an underline may have to reach the next word.
    if (APass.Drawing)
        DrawRun(APass, run, width, AText.substr(APos + ALength));
    APass.Pen += width;
    APass.Width += width;
    // Remembered for the next run: a line may break after a blank, but not between two pieces of a
    // word split by a tag.
    APass.EndsWithBlank = !run.empty() && run.back() == u' ';
    APass.LineText.append(AText, APos, ALength);
    if (firstPass)
        FResult.StrippedText += run;
    // An over-wide run ends its line; it still counts for the line's width.
    if (firstPass && FOptions.WordWrap && width >= available)
        APass.LineEnded = true;
}

void THTMLGDIPEngine::DrawRun(Pass& APass, const String& ARun, int AWidth, const String& AFollowing)
{
    TRect r(APass.Pen, APass.Line.Top, APass.Pen + AWidth, APass.Line.Bottom);
    if (FSwitches.Sup) {
        // The words hang from the bottom edge, so this moves them up by the whole offset.
        r.Bottom -= FSupOffset;
        r.Top -= FSupOffset / 2;
    }
    if (FSwitches.Sub) {
        r.Bottom += FSubOffset;
        r.Top += FSubOffset / 2;
    }
    r.Bottom -= FImageOffset;
    // Text sits on the line's bottom.
    const int height = FGraphics.TextHeight(ARun, &FFont);
    TRect text(r.Left, r.Bottom - height, r.Right, r.Bottom);
    // Drawn before the words so that they cover it, with the font colour borrowed and put back.
    if (FSwitches.Shadow) {
        const TColor color = FFont.Color();
        FFont.SetColor(FOptions.ShadowColor);
        TRect shadow(text.Left + FOptions.ShadowOffset, text.Top + FOptions.ShadowOffset,
                     text.Right + FOptions.ShadowOffset, text.Bottom + FOptions.ShadowOffset);
        FGraphics.DrawText(ARun, int(ARun.size()), shadow, &FFont, 0, Background());
        FFont.SetColor(color);
    }
    if (ARun != u" ") {
        // An underlined link runs its underline under the gap to its next word.
        String drawn = ARun;
        String next = AFollowing;
        const std::size_t blank = next.find(u' ');
        if (blank != String::npos)
            next = next.substr(0, blank + 1);
        next = next.substr(0, next.find(u'<'));
        // With the run "one " and "two</A>" after it, the blank at 3 comes before the closing tag
        // at 7, so an underscore is added. For "two" itself the tag follows at once, next is empty
        // and nothing is added.
        if (FFont.Style().Contains(fsUnderline) && !next.empty()) {
            const String upper = HTMLUpperTag(ARun + AFollowing);
            const std::size_t close = upper.find(u"</A");
            if (close != String::npos && upper.find(u' ') < close)
                drawn += u"_";
        }
        FGraphics.DrawText(drawn, int(drawn.size()), text, &FFont, 0, Background());
    }
    if (FInFocusedAnchor)
        FResult.FocusAnchor = FAnchor;
    if (FErrorMark) {
        TGPPen pen(MakeColor(255, clRed), 1);
        const int bottom = APass.Line.Bottom;
        // Starts on an even x, so a left edge of 13 begins at 12. Each step is 2 pixels wide and
        // runs between 2 and 4 pixels above the line's bottom, alternately up and down.
        int x = r.Left & ~1;
        bool up = false;
        while (x <= r.Left + AWidth) {
            FGraphics.DrawLine(&pen, float(x), float(up ? bottom - 4 : bottom - 2), float(x + 2),
                               float(up ? bottom - 2 : bottom - 4));
            up = !up;
            x += 2;
        }
    }
}

void THTMLGDIPEngine::Tag(Pass& APass, const String& ATag)
{
    const THTMLTag tag = ClassifyHTMLTag(ATag, THTMLEdition::Full);
    // Tags that merely flip a text switch are used up here; the rest go on by opening or closing
    // kind.
    if (FSwitches.Apply(tag))
        return;
    if (tag.Closing)
        Closing(APass, tag.Kind);
    else
        Opening(APass, tag.Kind, ATag, HTMLUpperTag(ATag));
}

// Names are looked up in the upper-case copy. Passing ATag as well returns the value as written,
// which matters for links, titles and picture names.
void THTMLGDIPEngine::Opening(Pass& APass, THTMLTagKind AKind, const String& ATag, const String& AUpper)
{
    using K = THTMLTagKind;
    String value;
    switch (AKind) {
    case K::Anchor: {
        // Compared before the counter goes up, and hovered after it, so FocusLink counts from 0
        // and HoverLink from 1. For the first link these are 0 and 1. MouseLink counts like
        // HoverLink and can be passed back as such.
        const bool focused = FLinks == FOptions.FocusLink;
        ++FLinks;
        const bool hovered = FLinks == FOptions.HoverLink;
        // How the link is styled is the drawing passes' own: a measuring pass leaves it for the
        // drawing pass of a line the link goes on in.
        if (APass.Drawing) {
            FAnchorStyled = false;
            if (!FOptions.HoverOnlyStyling || hovered) {
                FAnchorStyled = true;
                SwitchFontStyle(FFont, fsUnderline, true);
                // Saved before the hover colours replace them, for the closing tag.
                FSavedAnchorBrush = Background();
                FSavedAnchorFont = FFont.Color();
                if (FOptions.HoverBackground != clNone)
                    SetBackground(FOptions.HoverBackground);
                if (FOptions.HoverFontColor != clNone)
                    FFont.SetColor(FOptions.HoverFontColor);
            }
            // The link colour replaces the hover colour set just above, unless styling is for
            // hovered links alone and this one has a hover colour. Selected text keeps its own
            // colour.
            if (!FOptions.Selected && !(FOptions.HoverOnlyStyling && hovered && FOptions.HoverFontColor != clNone))
                FFont.SetColor(FOptions.LinkColor);
            FInFocusedAnchor = focused;
        }
        // A link without an address is still counted, but the tag does not make its words react to
        // the mouse.
        if (HTMLTagAttribute(AUpper, ATag, u"HREF", value)) {
            FAnchor = value;
            FInAnchor = true;
        }
        FTitle = HTMLTagAttribute(AUpper, ATag, u"TITLE", value) ? value : String();
        // Where the hover rectangle begins if the link also closes on this line.
        FAnchorStart = TPoint(APass.Pen, APass.Line.Top);
        FAnchorStartLine = FLineIndex;
        break;
    }
    case K::Bold:
        SwitchFontStyle(FFont, fsBold, true);
        break;
    case K::Italic:
        SwitchFontStyle(FFont, fsItalic, true);
        break;
    case K::Underline:
        SwitchFontStyle(FFont, fsUnderline, true);
        break;
    case K::Strike:
        // Applies to the bare tag, where the closing bracket is the third character.
        if (ATag.size() > 2 && (ATag[2] == u'>'))
            SwitchFontStyle(FFont, fsStrikeOut, true);
        break;
    case K::Blink:
        if (!FOptions.BlinkVisible)
            FFont.SetColor(FBlinkColor);
        break;
    case K::Body:
        // Backgrounds matter to the drawing pass alone. A tag that also names a second colour
        // clears the background instead of filling it with the first.
        if (APass.Drawing && !FOptions.Selected && HTMLTagAttribute(AUpper, u"BGCOLOR", value)) {
            if (AUpper.find(u"BGCOLORTO") != String::npos) {
                FBrush.SetStyle(bsClear);
            } else {
                FSavedBrush = Background();
                SetBackground(HTMLColorValue(value));
            }
        }
        break;
    case K::Break:
        // Added in the first pass only, as the second would put the break into the plain text
        // again.
        if (APass.Measuring && !APass.Drawing && FStripping)
            FResult.StrippedText += u'\r';
        APass.LineEnded = true;
        break;
    case K::Error:
        if (APass.Drawing)
            FErrorMark = true;
        break;
    case K::Font: {
        // The face and the size change the widths, so they apply in all passes; colours wait for
        // drawing.
        if (HTMLTagAttribute(AUpper, u"FACE", value))
            FFont.SetName(value);
        if (APass.Drawing && !FOptions.Selected) {
            // The leading blank keeps BGCOLOR from being taken for COLOR.
            if (HTMLTagAttribute(AUpper, u" COLOR", value))
                FFont.SetColor(HTMLColorValue(value));
            if (HTMLTagAttribute(AUpper, u"BGCOLOR", value)) {
                FSavedBrush = Background();
                SetBackground(HTMLColorValue(value));
            }
        }
        if (int n = 0; HTMLFontSizeValue(AUpper, n))
            FFont.SetSize(HTMLAbsoluteFontSize(n));
        break;
    }
    case K::Highlight:
        if (APass.Drawing) {
            FHiColor = FFont.Color();
            FHiBrush = Background();
            SetBackground(clHighlight);
            FFont.SetColor(clHighlightText);
        }
        break;
    case K::Rule:
        APass.LineEnded = true;
        if (APass.Drawing) {
            TGPPen pen(MakeColor(255, clBlack), 1);
            FGraphics.DrawLine(&pen, float(APass.Line.Left), float(APass.Line.Bottom + 1), float(APass.Line.Right),
                               float(APass.Line.Bottom + 1));
        }
        break;
    case K::Indent:
        if (HTMLTagAttribute(AUpper, u"X", value)) {
            const int x = FRect.Left + HTMLIntegerValue(value);
            // Moves the pen to the right only, so words already placed are not drawn over.
            if (APass.Pen < x)
                APass.Pen = x;
        }
        break;
    case K::Image:
        Image(APass, ATag, AUpper);
        break;
    case K::Emoji:
        // Characters 3 and 4 of the tag are the emoji, as two UTF-16 units, so a shorter tag is
        // ignored.
        if (!FSwitches.Hidden && ATag.size() >= 5) {
            TGPGraphicsCanvas canvas(FGraphics);
            APass.Pen += DrawEmojiRun(canvas.Canvas(), *canvas.Canvas().Font(), APass.Pen, APass.Line.Top,
                                      ATag.substr(3, 2), !APass.Drawing);
        }
        break;
    case K::ListItem:
        ListItem(APass, AUpper);
        break;
    case K::Offset:
        if (HTMLTagAttribute(AUpper, u"X", value)) {
            // Acts twice: the pen jumps on this line, and later lines start at the same offset
            // until a closing tag sets it to 0.
            FNextOffset = HTMLIntegerValue(value);
            APass.Pen = FRect.Left + FNextOffset;
        }
        break;
    case K::Paragraph:
        // Read in the first pass, ahead of the alignment, so it already holds for the line that
        // contains the tag. It lasts until another paragraph changes it.
        if (HTMLTagAttribute(AUpper, u"ALIGN", value))
            FAlign = HTMLAlignValue(value, FAlign);
        if (HTMLTagAttribute(AUpper, u"INDENT", value))
            FParIndent = HTMLIntegerValue(value);
        break;
    case K::UnorderedList:
        ++FLevel;
        APass.LineEnded = true;
        break;
    default:
        break;
    }
}

void THTMLGDIPEngine::Closing(Pass& APass, THTMLTagKind AKind)
{
    using K = THTMLTagKind;
    switch (AKind) {
    case K::Anchor:
        if (APass.Drawing) {
            // Undone only if the opening tag applied it, so an unstyled link does not put back
            // colours that were never saved.
            if (FAnchorStyled) {
                SwitchFontStyle(FFont, fsUnderline, false);
                if (FOptions.HoverBackground != clNone)
                    SetBackground(FSavedAnchorBrush);
                if (FOptions.HoverFontColor != clNone)
                    FFont.SetColor(FSavedAnchorFont);
            }
            FAnchorStyled = false;
            FInFocusedAnchor = false;
        }
        if (!FOptions.Selected)
            FFont.SetColor(FRefFont.Color());
        FInAnchor = false;
        if (FHoverPending && FindsTextUnderMouse(APass)) {
            // A link that began on an earlier line gets a rectangle for its part on this line,
            // from the line's left edge to the pen.
            const bool sameLine = FAnchorStartLine == FLineIndex;
            FResult.HoverRect = TRect(sameLine ? FAnchorStart.X : APass.Line.Left,
                                      sameLine ? FAnchorStart.Y : APass.Line.Top, APass.Pen, APass.Line.Bottom);
            FResult.MouseLink = FPendingLink;
            FHoverPending = false;
        }
        break;
    case K::Bold:
        SwitchFontStyle(FFont, fsBold, false);
        break;
    case K::Italic:
        SwitchFontStyle(FFont, fsItalic, false);
        break;
    case K::Underline:
        SwitchFontStyle(FFont, fsUnderline, false);
        break;
    case K::BodyOrBlinkEnd:
        FFont.SetColor(FRefFont.Color());
        break;
    case K::Error:
        if (APass.Drawing)
            FErrorMark = false;
        break;
    case K::Font:
        // Returns to the caller's font, not to that of an enclosing tag, as font tags are not
        // stacked.
        FFont.SetName(FRefFont.Name());
        FFont.SetHeight(FRefFont.Height());
        if (APass.Drawing && !FOptions.Selected) {
            FFont.SetColor(FRefFont.Color());
            SetBackground(FSavedBrush);
        }
        break;
    case K::Highlight:
        if (APass.Drawing) {
            FFont.SetColor(FHiColor);
            SetBackground(FHiBrush);
        }
        break;
    case K::LineEnd:
        APass.LineEnded = true;
        break;
    case K::Offset:
    case K::OrderedList:
        FNextOffset = 0;
        break;
    case K::Paragraph:
        APass.LineEnded = true;
        if (APass.Drawing)
            FBrush.SetStyle(bsClear);
        break;
    case K::Strike:
    case K::Strong:
    case K::Span:
        SwitchFontStyle(FFont, fsStrikeOut, false);
        break;
    case K::UnorderedList:
        // A closing tag without an opening one must not make the level negative, as the indents
        // are multiplied by it.
        if (FLevel > 0)
            --FLevel;
        break;
    default:
        break;
    }
}

// Finds the picture's size, draws it in a drawing pass, then handles wrapping, the mouse and the
// line's height. A source without a colon names a picture of the container, IDX: gives an index
// into the image list, and SSYS: or LSYS: asks for a shell icon. An unknown source leaves the size
// at 0 by 0 and takes no room.
void THTMLGDIPEngine::Image(Pass& APass, const String& ATag, const String& AUpper)
{
    String src, value;
    HTMLTagAttribute(AUpper, ATag, u"SRC", src);
    const String kind = HTMLUpperTag(src.substr(0, 5));
    TSize item{0, 0};
    if (src.find(u':') == String::npos) {
        TRurGDIPPicture* picture = ContainerPicture(src);
        if (picture && !picture->Empty()) {
            const int width = HTMLTagAttribute(AUpper, u"WIDTH", value) ? HTMLIntegerValue(value) : 0;
            const int height = HTMLTagAttribute(AUpper, u"HEIGHT", value) ? HTMLIntegerValue(value) : 0;
            // Both values are needed; with one alone the picture's own size is used.
            if (width >= 1 && height >= 1) {
                item = TSize{width, height};
            } else {
                picture->GetImageSizes();
                item = TSize{picture->Width(), picture->Height()};
            }
            if (APass.Drawing)
                picture->GDIPDraw(FGraphics, Bounds(APass.Pen, APass.Line.Top, item.cx, item.cy));
        }
    } else if (kind.rfind(u"IDX:", 0) == 0) {
        const int index = HTMLIntegerValue(src.substr(4));
        TCustomImageList* images = FOptions.Images;
        // The index comes from the caption text, so it is checked against the list's bounds.
        if (images && index >= 0 && index < images->Count()) {
            item = TSize{images->Width(), images->Height()};
            // When printing, the image is left out but keeps its room, so the layout stays the
            // same.
            if (APass.Drawing && !FOptions.Printing) {
                TGPGraphicsCanvas target(FGraphics);
                images->Draw(&target.Canvas(), APass.Pen, APass.Line.Top, index);
            }
        }
    } else if (kind == u"SSYS:" || kind == u"LSYS:") {
        TGPGraphicsCanvas target(FGraphics);
        DrawShellIcon(target.Canvas(), APass.Pen, APass.Line.Top, item, FOptions.PrintScale, FOptions.Printing,
                      APass.Drawing, kind[0] == u'L', src.substr(5));
    }
    // Where the line breaks is decided where it is laid out, in its first pass.
    const int lineWidth = APass.Line.Width();
    // On a line of 100 with 80 used, a picture of 30 moves to the next line. One of 120 stays,
    // since no line could hold it, and so does one that opens the line; otherwise the same tag
    // would come back again and again.
    if (FStripping && APass.Width > 0 && lineWidth < APass.Width + item.cx && lineWidth > item.cx) {
        APass.StopBefore = true;
        return;
    }
    const int x = FOptions.MouseX - APass.Line.Left;
    const int from = APass.Pen - APass.Line.Left;
    if (FInAnchor && FindsImagesUnderMouse() && x > from && x < from + item.cx && FOptions.MouseY > APass.Line.Top &&
        FOptions.MouseY < APass.Line.Top + item.cy) {
        // Enough for a hit on its own, since the picture's height was tested here and not against
        // the band of the words.
        FImageHit = true;
        NoteAnchorUnderMouse();
    }
    APass.Pen += item.cx;
    APass.Width += item.cx;
    APass.Height = std::max(APass.Height, item.cy);
    // With a height of 40 and text of 14, TOP lifts the words by 26 and MIDDLE by 13. Neither goes
    // below 0 for pictures lower than the text.
    if (AUpper.find(u"\"TOP") != String::npos)
        FImageOffset = std::max(APass.Height - FGh, 0);
    else if (HTMLTagAttribute(AUpper, u"ALIGN", value) && value.rfind(u"MIDDLE", 0) == 0)
        FImageOffset = std::max((APass.Height - FGh) / 2, 0);
    if (AUpper.find(u"WRAP") != String::npos) {
        // The picture no longer sets the height of its line, so the following lines run on beside
        // it.
        APass.Height = FGh;
        FImageOffset = 0;
    }
}

// Indents the line by its list level and draws the bullet in a drawing pass.
void THTMLGDIPEngine::ListItem(Pass& APass, const String& AUpper)
{
    // A second item on the same line is left in the text and opens the next line.
    if (APass.ListItemSeen) {
        APass.StopBefore = true;
        return;
    }
    APass.ListItemSeen = true;
    String type, value;
    HTMLTagAttribute(AUpper, u"TYPE", type);
    const TColor color = HTMLTagAttribute(AUpper, u"COLOR", value) ? HTMLColorValue(value) : clNone;
    // At level 2 with an indent of 12, the width grows by 24, the bullet stands at 12, and the
    // last line of this method takes the pen to 24 for the text.
    APass.Width += FLevel * FIndent;
    APass.Pen += std::max(FLevel - 1, 0) * FIndent;
    if (APass.Drawing && !FSwitches.Hidden) {
        const float x = float(APass.Pen);
        const float y = float(APass.Line.Top + 2);
        // Without a colour the value of clNone is taken as it is: a white bullet.
        TGPSolidBrush brush(MakeColor(255, color));
        if (type == u"SQUARE") {
            FGraphics.FillRectangle(&brush, x, y, 8.0f, 8.0f);
        } else if (type == u"CIRCLE") {
            FGraphics.FillEllipse(&brush, x, y, 8.0f, 8.0f);
        } else if (type == u"IMAGE") {
            String name;
            HTMLTagAttribute(AUpper, u"NAME", name);
            if (TRurGDIPPicture* picture = ContainerPicture(name); picture && !picture->Empty()) {
                picture->GetImageSizes();
                picture->GDIPDraw(FGraphics, Bounds(APass.Pen, APass.Line.Top + 2, picture->Width(), picture->Height()));
                // The indent already leaves 12 pixels for the bullet, so a picture of 20 pushes
                // the text 8 further.
                if (picture->Width() > 12)
                    APass.Pen += picture->Width() - 12;
            }
        } else if (type.empty()) {
            const TColor fontColor = FFont.Color();
            const String name = FFont.Name();
            if (color != clNone)
                FFont.SetColor(color);
            // Odd levels use a dot from the Symbol font and even ones the letter o in the current
            // font. The font's name and colour are put back afterwards for the item's text.
            const bool odd = FLevel % 2 == 1;
            if (odd)
                FFont.SetName(u"Symbol");
            const String bullet = odd ? u"\u00B7" : u"o";
            TRect r(APass.Pen, APass.Line.Top, APass.Pen + FIndent, APass.Line.Bottom);
            FGraphics.DrawText(bullet, 1, r, &FFont, 0, clNone);
            FFont.SetName(name);
            FFont.SetColor(fontColor);
        }
    }
    APass.Pen += FIndent;
}

} // namespace

// The engine lives for this one call, so no state passes from one caption to the next. All results
// but HoverRect are reset at the start.
bool HTMLDrawGDIP(TGPGraphics& AGraphics, const TFont& AFont, const String& AText, const TRect& ARect,
                  const THTMLDrawGDIPOptions& AOptions, THTMLDrawGDIPResult& AResult)
{
    THTMLGDIPEngine engine(AGraphics, AFont, ARect, AOptions, AResult);
    return engine.Run(AText);
}

// The same drawing with separate arguments: it packs them into options and copies the results out.
// The graphics and the font are dereferenced at once and must not be null; the unnamed pointer is
// ignored.
bool HTMLDrawGDIP(TGPGraphics* AGraphics, TFont* AFont, const String& AText, TRect ARect, TCustomImageList* AImages,
                  int AXPos, int AYPos, int AFocusLink, int AHoverLink, int AShadowOffset, bool ACheckAnchor,
                  bool ACheckHeight, bool AIsPrinting, bool ASelected, bool ABlink, bool AHoverStyle, bool AWordWrap,
                  double AResFactor, TColor AURLColor, TColor AHoverColor, TColor AHoverFontColor,
                  TColor AShadowColor, String& AAnchorVal, String& AStripVal, String& AFocusAnchor, int& AXSize,
                  int& AYSize, int& AHyperLinks, int& AMouseLink, TRect& AHoverRect, void*,
                  TGDIPPictureContainer* APictureContainer, int ALineSpacing, float AScale)
{
    THTMLDrawGDIPOptions options;
    options.Images = AImages;
    options.MouseX = AXPos;
    options.MouseY = AYPos;
    options.FocusLink = AFocusLink;
    options.HoverLink = AHoverLink;
    options.ShadowOffset = AShadowOffset;
    options.HitTest = ACheckAnchor;
    options.MeasureOnly = ACheckHeight;
    options.Printing = AIsPrinting;
    options.Selected = ASelected;
    options.BlinkVisible = ABlink;
    options.HoverOnlyStyling = AHoverStyle;
    options.WordWrap = AWordWrap;
    options.PrintScale = AResFactor;
    options.LinkColor = AURLColor;
    options.HoverBackground = AHoverColor;
    options.HoverFontColor = AHoverFontColor;
    options.ShadowColor = AShadowColor;
    options.PictureContainer = APictureContainer;
    options.LineSpacing = ALineSpacing;
    options.Scale = AScale;
    THTMLDrawGDIPResult result;
    // Seeded with the caller's rectangle, as the engine writes it only when a link lies under the
    // mouse; otherwise the caller gets its own value back.
    result.HoverRect = AHoverRect;
    const bool hit = HTMLDrawGDIP(*AGraphics, *AFont, AText, ARect, options, result);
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
