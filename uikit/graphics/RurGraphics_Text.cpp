// The drawing object's text: plain text through the back end, markup through the caption engine's
// vector renderer, optionally split at line-break tags and handled line by line.
#include "Math.h"
#include "RurGraphicsHTMLEngine.h"
#include "RurGraphics.h"
#include "RurUtils.h"
#include "SysUtils.h"

namespace {

// Shared by all drawing objects and null until SetHTMLRenderer is called. While it is null, markup
// is measured and drawn as plain text, tags included.
TRurGraphicsHTMLRenderer HTMLRenderer = nullptr;

// The layout box for the overloads that take no rectangle. It starts at the origin, so a measured
// right or bottom edge is also a width or height.
constexpr TRectF MeasureBox{0, 0, 10000, 10000};

// The line-break tag the text is split at, spelled as at its first occurrence; empty for none.
String LineBreakSeparator(const String& AText)
{
    // Tags are searched in an upper-cased copy but cut from the original at the same positions,
    // which relies on UpperCase keeping the length.
    const String upper = UpperCase(AText);
    const size_t shortForm = upper.find(u"<BR>");
    const size_t longForm = upper.find(u"<BR/>");
    if (shortForm == String::npos && longForm == String::npos)
        return {};
    // The earlier tag wins. In "a<br/>b<BR>c" the long form is at 1 and the short one at 7, so
    // "<br/>" is returned.
    if (longForm == String::npos || (shortForm != String::npos && shortForm < longForm))
        return AText.substr(shortForm, 4);
    return AText.substr(longForm, 5);
}

// Matches the separator exactly, case included, and keeps empty pieces: "a<br><br>b" gives "a", ""
// and "b". The separator must not be empty, or start would never advance; both callers check that
// first.
std::vector<String> SplitAt(const String& AText, const String& ASeparator)
{
    std::vector<String> lines;
    size_t start = 0;
    for (size_t at; (at = AText.find(ASeparator, start)) != String::npos; start = at + ASeparator.size())
        lines.push_back(AText.substr(start, at - start));
    // The rest after the last separator, which is an empty piece when the text ends with one.
    lines.push_back(AText.substr(start));
    return lines;
}

// The point in the space the text is laid out in: a back end that turns text turns the world
// under it.
TPointF InTextSpace(TPointF APoint, const TRurGraphicsMatrix& AWorld, const TRurGraphicsMatrix& AText)
{
    // The point goes through the world matrix to the device and back through the inverse of the
    // text matrix. Equal matrices would cancel out, so the inversion is skipped.
    return AWorld == AText ? APoint : APoint * AWorld * AText.Inverse();
}

} // namespace

void TRurGraphics::SetHTMLRenderer(TRurGraphicsHTMLRenderer ARenderer) { HTMLRenderer = ARenderer; }

// A quick textual test, not a parse: a closing tag, a self-closing tag or a line break is enough.
// "<b>x" alone counts as plain text, while "a/>b" counts as markup.
bool TRurGraphics::IsMarkup(const String& AText)
{
    return AText.find(u"</") != String::npos || AText.find(u"/>") != String::npos ||
           UpperCase(AText).find(u"<BR>") != String::npos;
}

String TRurGraphics::ApplyHilight(const String& AText, const String& AHilight, const String& ATag, bool ADoCase)
{
    String result;
    HilightText(AText, AHilight, ATag, result, ADoCase);
    return result;
}

// Callers check HTMLRenderer for null first. Sizes, link and control data come back in ARequest
// itself; the return value matters only to the drawing pass, as measuring ignores it.
bool TRurGraphics::RenderMarkup(TRurGraphicsHTMLRequest& ARequest)
{
    ARequest.Graphics = this;
    return HTMLRenderer(ARequest);
}

TRectF TRurGraphics::InternalCalculateText(const String& AText, TRectF ARect, bool AWordWrapping, bool ASupportHTML)
{
    TRectF r = ARect;
    // A width that rounds to zero or less leaves no room for text: the left and right edges are
    // kept and the height becomes 0. A width of 0.4 already ends here.
    if (Round(RectFWidth(r)) <= 0) {
        r.Bottom = r.Top;
        return r;
    }
    if (AText.empty())
        return {r.Left, r.Top, r.Left, r.Top};
    // The same condition as in InternalDrawText, so a text is measured by the engine that will
    // draw it. Change both together.
    if (ASupportHTML && HTMLRenderer && IsMarkup(AText)) {
        TRurGraphicsHTMLRequest request;
        request.Text = AText;
        request.Rect = ARect;
        request.MeasureOnly = true;
        request.WordWrap = AWordWrapping;
        RenderMarkup(request);
        // The size is the renderer's, not that of ARect, with one unit added to the height: top 10
        // and YSize 20 give bottom 31.
        return {r.Left, r.Top, r.Left + request.XSize, r.Top + request.YSize + 1};
    }
    r = Context()->CalculateText(AText, ARect, AWordWrapping);
    // The same extra unit as on the markup path.
    r.Bottom += 1;
    return r;
}

TRectF TRurGraphics::CalculateText(const String& AText, TRectF ARect, bool AWordWrapping, bool ASupportHTML)
{
    if (FOptimizedHTMLDrawing && TRurUtils::IsHTML(AText)) {
        const String separator = LineBreakSeparator(AText);
        if (!separator.empty()) {
            float height = 0;
            // Each line is measured against the same ARect, since only its height is used.
            for (const String& line : SplitAt(AText, separator))
                height += RectFHeight(InternalCalculateText(line, ARect, AWordWrapping, ASupportHTML));
            // The heights are summed but the width stays that of ARect. Three lines of height 16
            // from top 10 end at 58.
            return {ARect.Left, ARect.Top, ARect.Right, ARect.Top + height};
        }
    }
    return InternalCalculateText(AText, ARect, AWordWrapping, ASupportHTML);
}

TRect TRurGraphics::CalculateText(const String& AText, const TRect& ARect, bool AWordWrapping, bool ASupportHTML)
{
    // Integer callers go through the float path, so conversion to whole units happens once, on the
    // finished rectangle.
    return RectFToRect(CalculateText(AText, RectToRectF(ARect), AWordWrapping, ASupportHTML));
}

TRectF TRurGraphics::CalculateText(const String& AText) { return CalculateText(AText, MeasureBox, false, true); }
TRect TRurGraphics::CalculateTextInt(const String& AText) { return RectFToRect(CalculateText(AText)); }

TSizeF TRurGraphics::CalculateTextSize(const String& AText, TRectF ARect, bool AWordWrapping, bool ASupportHTML)
{
    const TRectF r = CalculateText(AText, ARect, AWordWrapping, ASupportHTML);
    return {RectFWidth(r), RectFHeight(r)};
}

TSize TRurGraphics::CalculateTextSize(const String& AText, const TRect& ARect, bool AWordWrapping, bool ASupportHTML)
{
    const TRect r = CalculateText(AText, ARect, AWordWrapping, ASupportHTML);
    return {r.Width(), r.Height()};
}

TSizeF TRurGraphics::CalculateTextSize(const String& AText) { return CalculateTextSize(AText, MeasureBox); }
TSize TRurGraphics::CalculateTextSizeInt(const String& AText) { return SizeFToSize(CalculateTextSize(AText)); }

float TRurGraphics::CalculateTextWidth(const String& AText, TRectF ARect, bool AWordWrapping, bool ASupportHTML)
{
    return CalculateTextSize(AText, ARect, AWordWrapping, ASupportHTML).cx;
}

int TRurGraphics::CalculateTextWidth(const String& AText, const TRect& ARect, bool AWordWrapping, bool ASupportHTML)
{
    return CalculateTextSize(AText, ARect, AWordWrapping, ASupportHTML).cx;
}

float TRurGraphics::CalculateTextWidth(const String& AText) { return CalculateTextSize(AText).cx; }

float TRurGraphics::CalculateTextHeight(const String& AText, TRectF ARect, bool AWordWrapping, bool ASupportHTML)
{
    return CalculateTextSize(AText, ARect, AWordWrapping, ASupportHTML).cy;
}

int TRurGraphics::CalculateTextHeight(const String& AText, const TRect& ARect, bool AWordWrapping, bool ASupportHTML)
{
    return CalculateTextSize(AText, ARect, AWordWrapping, ASupportHTML).cy;
}

float TRurGraphics::CalculateTextHeight(const String& AText) { return CalculateTextSize(AText).cy; }
int TRurGraphics::CalculateTextWidthInt(const String& AText) { return static_cast<int>(Round(CalculateTextWidth(AText))); }
int TRurGraphics::CalculateTextHeightInt(const String& AText)
{
    return static_cast<int>(Round(CalculateTextHeight(AText)));
}

// Returns the link found under (AX, AY), or an empty string. With ATestAnchor set, this is a
// lookup and plain text is not drawn.
String TRurGraphics::DrawText(TRectF ARect, const String& AText, String& AControlID, String& AControlValue,
                              String& AControlType, bool AWordWrapping, TRurGraphicsTextAlign AHorizontalAlign,
                              TRurGraphicsTextAlign AVerticalAlign, TRurGraphicsTextTrimming ATrimming, float AAngle,
                              float AMinWidth, float AMinHeight, bool ASupportHTML, bool ATestAnchor, float AX,
                              float AY)
{
    if (FOptimizedHTMLDrawing && TRurUtils::IsHTML(AText)) {
        const String separator = LineBreakSeparator(AText);
        if (!separator.empty()) {
            // A link is looked up line by line, as it is drawn: the line that finds it answers.
            TRectF running = ARect;
            for (const String& line : SplitAt(AText, separator)) {
                const TRectF r = CalculateText(line, running, AWordWrapping, ASupportHTML);
                // The extra unit on the right makes the box as wide as InternalDrawText takes
                // markup to be. XSize 50 and YSize 12 measure as 50 by 13, and the box of 51 by 13
                // equals its w and h.
                const String anchor = InternalDrawText({r.Left, r.Top, r.Right + 1, r.Bottom}, line, AControlID,
                                                       AControlValue, AControlType, AWordWrapping, AHorizontalAlign,
                                                       AVerticalAlign, ATrimming, AAngle, AMinWidth, AMinHeight,
                                                       ASupportHTML, ATestAnchor, AX, AY);
                // Only a lookup stops early; when drawing, the anchor is ignored so that the
                // remaining lines still appear.
                if (ATestAnchor && !anchor.empty())
                    return anchor;
                // Both edges move by the line's height, so each line is measured in a box of
                // unchanged size: 0 to 100 becomes 16 to 116 after a line of 16.
                running.Top += RectFHeight(r);
                running.Bottom += RectFHeight(r);
            }
            return {};
        }
    }
    return InternalDrawText(ARect, AText, AControlID, AControlValue, AControlType, AWordWrapping, AHorizontalAlign,
                            AVerticalAlign, ATrimming, AAngle, AMinWidth, AMinHeight, ASupportHTML, ATestAnchor, AX,
                            AY);
}

String TRurGraphics::DrawText(TRectF ARect, const String& AText, bool AWordWrapping,
                              TRurGraphicsTextAlign AHorizontalAlign, TRurGraphicsTextAlign AVerticalAlign,
                              TRurGraphicsTextTrimming ATrimming, float AAngle, float AMinWidth, float AMinHeight,
                              bool ASupportHTML, bool ATestAnchor, float AX, float AY)
{
    // Receives the control data this overload's callers do not ask for.
    String id, value, type;
    return DrawText(ARect, AText, id, value, type, AWordWrapping, AHorizontalAlign, AVerticalAlign, ATrimming, AAngle,
                    AMinWidth, AMinHeight, ASupportHTML, ATestAnchor, AX, AY);
}

String TRurGraphics::DrawText(const TRect& ARect, const String& AText, String& AControlID, String& AControlValue,
                              String& AControlType, bool AWordWrapping, TRurGraphicsTextAlign AHorizontalAlign,
                              TRurGraphicsTextAlign AVerticalAlign, TRurGraphicsTextTrimming ATrimming, float AAngle,
                              float AMinWidth, float AMinHeight, bool ASupportHTML, bool ATestAnchor, float AX,
                              float AY)
{
    return DrawText(RectToRectF(ARect), AText, AControlID, AControlValue, AControlType, AWordWrapping,
                    AHorizontalAlign, AVerticalAlign, ATrimming, AAngle, AMinWidth, AMinHeight, ASupportHTML,
                    ATestAnchor, AX, AY);
}

String TRurGraphics::DrawText(const TRect& ARect, const String& AText, bool AWordWrapping,
                              TRurGraphicsTextAlign AHorizontalAlign, TRurGraphicsTextAlign AVerticalAlign,
                              TRurGraphicsTextTrimming ATrimming, float AAngle, float AMinWidth, float AMinHeight,
                              bool ASupportHTML, bool ATestAnchor, float AX, float AY)
{
    return DrawText(RectToRectF(ARect), AText, AWordWrapping, AHorizontalAlign, AVerticalAlign, ATrimming, AAngle,
                    AMinWidth, AMinHeight, ASupportHTML, ATestAnchor, AX, AY);
}

String TRurGraphics::DrawText(TPointF APoint, const String& AText, float AAngle, bool ASupportHTML, bool ATestAnchor,
                              float AX, float AY)
{
    // The box only has to be roomy: with leading alignment and no wrapping, the text starts at
    // APoint. The two -1 values switch the minimum sizes off.
    return DrawText(TRectF{APoint.X, APoint.Y, APoint.X + 10000, APoint.Y + 10000}, AText, false, gtaLeading, gtaLeading,
                    gttNone, AAngle, -1, -1, ASupportHTML, ATestAnchor, AX, AY);
}

String TRurGraphics::InternalDrawText(TRectF ARect, const String& AText, String& AControlID, String& AControlValue,
                                      String& AControlType, bool AWordWrapping,
                                      TRurGraphicsTextAlign AHorizontalAlign, TRurGraphicsTextAlign AVerticalAlign,
                                      TRurGraphicsTextTrimming ATrimming, float AAngle, float AMinWidth,
                                      float AMinHeight, bool ASupportHTML, bool ATestAnchor, float AX, float AY)
{
    // Text takes the context's fill colour, so the font's colour is put there for the call. The
    // guard puts the old one back on every return and when something raises.
    const TColor fillColor = Context()->GetFillColor();
    Context()->SetFillColor(FFont->Color());
    struct RestoreFill {
        TRurGraphicsContext* context;
        TColor color;
        ~RestoreFill() { context->SetFillColor(color); }
    } restoreFill{Context(), fillColor};

    TRectF rect = ARect;
    // A minimum of -1 means none. The box grows down and to the right, its top left corner fixed:
    // top 5, height 12 and minimum 20 give bottom 25.
    if (AMinHeight > -1 && RectFHeight(rect) < AMinHeight)
        rect.Bottom = rect.Top + AMinHeight;
    if (AMinWidth > -1 && RectFWidth(rect) < AMinWidth)
        rect.Right = rect.Left + AMinWidth;
    // Must be read before SetTextAngle, which may turn the world; InTextSpace needs both the
    // matrix before and the one after.
    const TRurGraphicsMatrix world = Context()->GetMatrix();
    const TRectF r = Context()->SetTextAngle(rect, AAngle);
    // Guards are destroyed in reverse order, so the clipping is restored first, then the angle,
    // then the fill colour.
    struct ResetAngle {
        TRurGraphicsContext* context;
        float angle;
        ~ResetAngle() { context->ResetTextAngle(angle); }
    } resetAngle{Context(), AAngle};

    String result;
    if (ASupportHTML && HTMLRenderer && IsMarkup(AText)) {
        // Cleared before the early return below, so a lookup that misses the box leaves no control
        // data from an earlier call.
        AControlID.clear();
        AControlValue.clear();
        AControlType.clear();
        // Looked up where the text is drawn: turned with it, and nothing beyond the clip.
        const TPointF test = InTextSpace({AX, AY}, world, Context()->GetMatrix());
        if (ATestAnchor && !PtInRectF(test, r))
            return result;
        // A first pass only measures, because alignment needs the size of the text before it can
        // be placed.
        TRurGraphicsHTMLRequest measure;
        measure.Text = AText;
        measure.Rect = r;
        measure.MeasureOnly = true;
        measure.WordWrap = AWordWrapping;
        RenderMarkup(measure);
        const float w = measure.XSize + 1;
        const float h = measure.YSize + 1;
        TRectF layout = r;
        // Wrapped text of several lines keeps the whole box as its layout; anything else is shrunk
        // to its measured size and placed by the two alignments.
        if (!AWordWrapping || measure.LineCount <= 1) {
            // For a box from 10 to 110 and an extent of 40, centre gives 40 and trailing gives 70.
            // An extent of 140 centred starts at -10, before the box, and the clip cuts both ends.
            const auto place = [](TRurGraphicsTextAlign align, float from, float size, float to, float extent) {
                switch (align) {
                case gtaCenter:
                    return from + (size - extent) / 2;
                case gtaTrailing:
                    return to - extent;
                default:
                    return from;
                }
            };
            const float x = place(AHorizontalAlign, r.Left, RectFWidth(r), r.Right, w);
            const float y = place(AVerticalAlign, r.Top, RectFHeight(r), r.Bottom, h);
            layout = {x, y, x + w, y + h};
        }
        // The clipping ends with the markup, also when the renderer raises.
        struct RestoreClip {
            TRurGraphics& graphics;
            std::unique_ptr<TRurGraphicsSaveState> state;
            // Hands the saved state back by move, so it is restored once. It has to be saved
            // before ClipRect, or the narrowed clip would be part of it.
            ~RestoreClip() { graphics.RestoreState(std::move(state), true); }
        } restoreClip{*this, SaveState(true)};
        // Clips to the box rather than to the layout, which may be larger than the box.
        ClipRect(r);
        TRurGraphicsHTMLRequest draw;
        draw.Text = AText;
        draw.Rect = layout;
        // The point in text space, as the layout is, rounded to the whole units the request takes.
        draw.X = static_cast<int>(Round(test.X));
        draw.Y = static_cast<int>(Round(test.Y));
        draw.HitTest = ATestAnchor;
        draw.WordWrap = AWordWrapping;
        const bool found = RenderMarkup(draw);
        // Control data is copied whether or not a link was found; the anchor is returned only when
        // the renderer reports a hit.
        AControlID = draw.ControlID;
        AControlValue = draw.ControlValue;
        AControlType = draw.ControlType;
        if (found)
            result = draw.Anchor;
    } else if (!ATestAnchor) {
        // Plain text has no links, so a lookup skips this and returns the empty result.
        Context()->DrawText(AText, r, AWordWrapping, AHorizontalAlign, AVerticalAlign, ATrimming, AAngle);
    }
    return result;
}
