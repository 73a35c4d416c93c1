// What each tag does to a line pass of the vector renderer: text styles and colours, anchors,
// paragraphs, lists, images from the image list, the picture container, files and inline data,
// and form controls drawn with the drawing object's painters.
#include <windows.h>

#include <algorithm>

#include "ImgList.h"
#include "Math.h"
#include "PictureContainer.h"
#include "RurGraphicsHTMLEngine_Engine.h"
#include "RurTypes.h"
#include "RurUtils.h"
#include "WideText.h"

namespace {

// A picture an image tag names: a container's picture (kept by the container) or one loaded
// from a file or inline data for the tag alone.
struct TTagPicture {
    // Set only for a picture loaded for this one tag, which is freed with the struct. For a
    // container's picture it stays null and Picture alone points at the shared object.
    std::unique_ptr<TRurBitmap> Owned;
    TPicture* Picture = nullptr;
};

TTagPicture LoadTagPicture(const String& ASource, TPictureContainer* AContainer)
{
    TTagPicture result;
    try {
        if (ASource.find(u':') == String::npos) {
            if (AContainer)
                result.Picture = AContainer->FindBitmap(ASource);
        } else if (StartsWithNoCase(ASource, u"FILE://")) {
            const String path = ASource.substr(7);
            if (GetFileAttributesW(WidePtr(path)) != INVALID_FILE_ATTRIBUTES) {
                result.Owned = std::make_unique<TRurBitmap>();
                result.Owned->LoadFromFile(path);
            }
        } else if (StartsWithNoCase(ASource, u"DATA:")) {
            // The marker is searched in the upper-case copy, but the data is cut from ASource
            // itself, because base64 distinguishes letter case. This relies on both strings having
            // the same positions.
            const std::size_t at = HTMLUpperTag(ASource).find(u"BASE64,");
            if (at != String::npos) {
                result.Owned = std::make_unique<TRurBitmap>();
                TRurUtils::LoadBitmapFromBase64(ASource.substr(at + 7), *result.Owned, false);
            }
        }
    } catch (const Exception&) {
        // A file or inline data that does not decode is an image that is not there.
        result.Owned.reset();
    }
    // Set after the try block, so that a failed load, which resets Owned, leaves Picture null.
    if (result.Owned)
        result.Picture = result.Owned.get();
    // Callers test only Picture before they divide by its size or step tile loops by it, so an
    // empty picture has to become no picture here.
    if (IsBitmapEmpty(result.Picture))
        result.Picture = nullptr;
    return result;
}

// The value in double quotes after ANAME= in a control tag's attributes, compared without case.
String ControlAttribute(const String& AUpper, const String& AAttributes, const Char* AName)
{
    String value;
    HTMLTagAttribute(AUpper, AAttributes, AName, value);
    return value;
}

} // namespace

// Styles are switched, not counted: in "<B><B>x</B>y</B>" the first closing tag already ends the
// bold, and a closing tag without an opening one changes nothing.
void TGraphicsHTMLEngine::SetStyle(TFontStyle AStyle, bool AOn)
{
    TFontStyles style = FFont.Style();
    if (AOn)
        style.Include(AStyle);
    else
        style.Exclude(AStyle);
    if (style != FFont.Style())
        FFont.SetStyle(style);
}

TColor TGraphicsHTMLEngine::TagColor(const String& AValue) const
{
    // A value without a leading "#", the empty one included, is taken as a colour name. The test
    // for empty comes first because it guards the index.
    if (AValue.empty() || AValue[0] != u'#')
        return TRurGraphics::TextToColor(AValue);
    try {
        return TRurGraphics::HTMLToColor(AValue);
    } catch (const EConvertError&) {
        // Digits that are not hexadecimal: the caption still paints, in black.
        return clBlack;
    }
}

void TGraphicsHTMLEngine::SetFontSize(float ASize)
{
    TRurUtils::SetFontSize(FFont, ASize);
}

void TGraphicsHTMLEngine::MovePen(Pass& APass, float AX)
{
    // The width has to be computed before Pen is overwritten. With Width 30 and Pen 50, moving to
    // 80 gives Width 60; moving back to 10 would give -10 and is held at 0.
    APass.Width = std::max(0.0f, APass.Width + AX - APass.Pen);
    APass.Pen = AX;
}

void TGraphicsHTMLEngine::Tag(Pass& APass, const String& ATag)
{
    const THTMLTag tag = ClassifyHTMLTag(ATag, THTMLEdition::Full);
    // Tags that the text switches take up end here and never reach Opening or Closing.
    if (FSwitches.Apply(tag))
        return;
    if (tag.Closing)
        Closing(APass, tag.Kind);
    else
        Opening(APass, tag.Kind, ATag, HTMLUpperTag(ATag));
}

void TGraphicsHTMLEngine::Opening(Pass& APass, THTMLTagKind AKind, const String& ATag, const String& AUpper)
{
    using K = THTMLTagKind;
    // A line can be passed over more than once, so what affects the layout (fonts, pen, line ends)
    // runs in every pass, while painting and most colour changes wait for the drawing pass. A hit
    // test's second pass counts as measuring and paints nothing.
    const bool drawing = !APass.Measuring;
    String value;
    switch (AKind) {
    case K::Anchor:
        AnchorStart(APass, ATag, AUpper);
        break;
    case K::Bold:
        SetStyle(fsBold, true);
        break;
    case K::Italic:
        SetStyle(fsItalic, true);
        break;
    case K::Underline:
        SetStyle(fsUnderline, true);
        break;
    case K::Strike:
        // Only the exact "<S>" has its bracket at index 2; a longer tag classed as the same kind
        // changes nothing.
        if (ATag.size() > 2 && ATag[2] == u'>')
            SetStyle(fsStrikeOut, true);
        break;
    case K::Blink:
        if (!FOptions.BlinkVisible)
            FFont.SetColor(FRefColor);
        break;
    case K::Body:
        if (drawing && !FOptions.Selected)
            BodyTag(ATag, AUpper);
        break;
    case K::Break:
        // Added in the line's first pass only; otherwise a second pass over the same line would
        // put the break into the text twice.
        if (FStripping)
            FResult.StrippedText += u'\r';
        // A line with nothing on it, as between two "<BR>", would have height 0; it takes the
        // starting height so that the blank line shows.
        if (APass.Height == 0)
            APass.Height = APass.StartHeight;
        APass.LineEnded = true;
        break;
    case K::Control:
        Control(APass, ATag);
        break;
    case K::Error:
        if (drawing)
            FErrorMark = true;
        break;
    case K::Font:
        FontTag(APass, ATag, AUpper);
        break;
    case K::Highlight:
        // The style holds in every pass, so that measuring sees it; the colours only paint.
        FHiSavedStyle = FFont.Style();
        // There is one set of saved values, so highlight pairs must not nest: an inner pair would
        // overwrite what the outer one has to restore.
        if (drawing) {
            FHiSavedColor = FFont.Color();
            FHiSavedBackground = FBackground;
            FBackground = FOptions.HighlightBackground;
            FFont.SetColor(FOptions.HighlightText);
        }
        FFont.SetStyle(FOptions.HighlightStyle);
        break;
    case K::Rule:
        APass.LineEnded = true;
        if (drawing) {
            const TColor color = HTMLTagAttribute(AUpper, ATag, u"COLOR", value) ? TagColor(value) : clBlack;
            FGraphics.SetStrokeKind(gskSolid);
            FGraphics.SetStrokeColor(color);
            FGraphics.SetStrokeWidth(1);
            // The rule runs one pixel below the line's bottom edge, over the line's full width,
            // wherever the pen stands.
            FGraphics.DrawLine(TPointF{APass.Line.Left, APass.Line.Bottom + 1},
                               TPointF{APass.Line.Right, APass.Line.Bottom + 1});
        }
        break;
    case K::Indent:
        if (HTMLTagAttribute(AUpper, u"X", value)) {
            const float x = FCaption.Left + float(HTMLIntegerValue(value));
            // This tab stop only moves right. With the caption's left edge at 10 and X="50" the
            // target is 60; a pen already at 75 stays there.
            if (x > APass.Pen)
                MovePen(APass, x);
        }
        break;
    case K::Image:
        Image(APass, ATag, AUpper);
        break;
    case K::ListItem:
        ListItem(APass, AUpper);
        break;
    case K::Offset:
        if (HTMLTagAttribute(AUpper, u"X", value)) {
            // Unlike the indent tag, this one may also move the pen left. The same distance is
            // kept as the next continuation indent until a closing offset or ordered-list tag sets
            // it to 0.
            FNextContIndent = float(HTMLIntegerValue(value));
            MovePen(APass, FCaption.Left + FNextContIndent);
        }
        break;
    case K::Paragraph:
        ParagraphTag(APass, AUpper);
        break;
    case K::UnorderedList:
        ++FListDepth;
        // Ending the line here puts the first item of the list on a line of its own.
        APass.LineEnded = true;
        break;
    default:
        // Ordered lists, rotation, emoji, STRONG and SPAN are not this renderer's.
        break;
    }
}

void TGraphicsHTMLEngine::Closing(Pass& APass, THTMLTagKind AKind)
{
    using K = THTMLTagKind;
    const bool drawing = !APass.Measuring;
    switch (AKind) {
    case K::Anchor:
        AnchorEnd(APass);
        break;
    case K::Bold:
        SetStyle(fsBold, false);
        break;
    case K::Italic:
        SetStyle(fsItalic, false);
        break;
    case K::Underline:
        SetStyle(fsUnderline, false);
        break;
    case K::BodyOrBlinkEnd:
        FFont.SetColor(FRefColor);
        break;
    case K::Error:
        if (drawing)
            FErrorMark = false;
        break;
    case K::Font:
        // Name and height return to the reference font, not to what stood before the tag, so after
        // an inner font tag closes the outer one's face and size are gone too. Bold, italic and
        // underline are left alone and can span font tags.
        FFont.SetName(FRefFont->Name());
        FFont.SetHeight(FRefFont->Height());
        if (drawing && !FOptions.Selected) {
            // FontTag stored this colour when it changed the text colour outside an anchor; inside
            // one it is still the colour from before the link.
            FFont.SetColor(FRefColor);
            FBackground = FFontSavedBackground;
        }
        break;
    case K::Highlight:
        FFont.SetStyle(FHiSavedStyle);
        if (drawing) {
            FFont.SetColor(FHiSavedColor);
            FBackground = FHiSavedBackground;
        }
        break;
    case K::LineEnd:
        APass.LineEnded = true;
        break;
    case K::Offset:
    case K::OrderedList:
        FNextContIndent = 0;
        break;
    case K::Paragraph:
        APass.LineEnded = true;
        // The band ends where it was drawn: the measuring pass of its last line comes first.
        if (drawing)
            FParBackground = false;
        break;
    // The three closings share one effect, so any of them ends a strike-out begun by "<S>".
    case K::Strike:
    case K::Strong:
    case K::Span:
        SetStyle(fsStrikeOut, false);
        break;
    case K::UnorderedList:
        // A stray closing tag must not take the depth below 0, since the list indents are computed
        // from it.
        if (FListDepth > 0)
            --FListDepth;
        break;
    default:
        break;
    }
}

void TGraphicsHTMLEngine::AnchorStart(Pass& APass, const String& ATag, const String& AUpper)
{
    // The focus index is 0-based and the hover index 1-based, so one is compared before the
    // increment and the other after it. The third link finds FLinks at 2 and matches FocusLink 2,
    // then HoverLink 3.
    const bool focused = FLinks == FOptions.FocusLink;
    ++FLinks;
    const bool hovered = FLinks == FOptions.HoverLink;
    // Taken before any link colour is set, because AnchorEnd returns to it. It is stored in
    // measuring passes too, as AnchorEnd reads it in every pass.
    FRefColor = FFont.Color();
    // How the link is styled is the drawing passes' own: a measuring pass leaves it for the
    // drawing pass of a line the link goes on in.
    if (!APass.Measuring) {
        // Cleared first, so that AnchorEnd undoes the underline and the hover colours only for a
        // link that received them here.
        FAnchorStyled = false;
        if (!FOptions.HoverOnlyStyling || hovered) {
            FAnchorStyled = true;
            if (FOptions.URLUnderline)
                SetStyle(fsUnderline, true);
            FAnchorSavedBackground = FBackground;
            FAnchorSavedColor = FFont.Color();
            if (FOptions.HoverBackground != -1)
                FBackground = FOptions.HoverBackground;
            if (FOptions.HoverFontColor != -1)
                FFont.SetColor(FOptions.HoverFontColor);
        }
        // This comes after the hover colour and so overrides it, except for a hovered link under
        // hover-only styling that has a hover colour. A link not hovered takes the link colour
        // even under hover-only styling, where it gets no underline.
        if (!FOptions.Selected && !(FOptions.HoverOnlyStyling && hovered && FOptions.HoverFontColor != -1))
            FFont.SetColor(FOptions.URLColor);
        FInFocusedAnchor = focused;
    }
    // The reference is read by its name, wherever the tag writes it.
    String value;
    // An anchor without HREF is still counted and styled, but FInAnchor is not set for it, so an
    // image inside it does not answer as a link.
    if (HTMLTagAttribute(AUpper, ATag, u"HREF", value)) {
        FAnchor = value;
        FInAnchor = true;
    }
    // Kept until the closing tag, where the hover rectangle is built. The line index tells whether
    // the anchor was still on the line where it began.
    FAnchorStart = TPointF{APass.Pen, APass.Line.Top};
    FAnchorStartLine = FLineIndex;
}

void TGraphicsHTMLEngine::AnchorEnd(Pass& APass)
{
    if (!APass.Measuring) {
        if (FAnchorStyled) {
            if (FOptions.URLUnderline)
                SetStyle(fsUnderline, false);
            if (FOptions.HoverBackground != -1)
                FBackground = FAnchorSavedBackground;
            if (FOptions.HoverFontColor != -1)
                FFont.SetColor(FAnchorSavedColor);
        }
        FAnchorStyled = false;
        FInFocusedAnchor = false;
    }
    // With Selected set, the hover font colour is the only colour AnchorStart can have changed,
    // and that was put back above. Otherwise the colour from before the link is restored here.
    if (!FOptions.Selected)
        FFont.SetColor(FRefColor);
    FInAnchor = false;
    if (FHoverPending && FindsTextUnderMouse(APass)) {
        // The rectangle can only be finished here, since its right edge is the pen at the anchor's
        // end. For a link begun on an earlier line it starts at this line's left edge and so
        // covers just the last part of the link.
        const bool sameLine = FAnchorStartLine == FLineIndex;
        FResult.HoverRect = TRectF{sameLine ? FAnchorStart.X : APass.Line.Left,
                                   sameLine ? FAnchorStart.Y : APass.Line.Top, APass.Pen,
                                   APass.Line.Top + std::max(APass.Height, APass.StartHeight)};
        FResult.MouseLink = FPendingLink;
        FHoverPending = false;
    }
}

void TGraphicsHTMLEngine::FontTag(Pass& APass, const String& ATag, const String& AUpper)
{
    // Saved even when the tag sets no background, because the closing font tag restores it in a
    // drawing pass regardless.
    FFontSavedBackground = FBackground;
    String value;
    // The face and the size apply in every pass because they change the measured text; the colours
    // below do not and are left to drawing.
    if (HTMLTagAttribute(AUpper, ATag, u"FACE", value))
        FFont.SetName(value);
    if (!APass.Measuring && !FOptions.Selected) {
        // The leading space keeps the search from finding the "COLOR" inside "BGCOLOR".
        if (HTMLTagAttribute(AUpper, ATag, u" COLOR", value)) {
            // Inside an anchor FRefColor holds the colour from before the link. Replacing it with
            // the link colour would leave the text after the link in that colour.
            if (!FInAnchor)
                FRefColor = FFont.Color();
            FFont.SetColor(TagColor(value));
        }
        if (HTMLTagAttribute(AUpper, ATag, u"BGCOLOR", value))
            FBackground = TagColor(value);
    }
    if (HTMLTagAttribute(AUpper, u"STYLE", value)) {
        const std::size_t pt = value.find(u"PT");
        // The number lies between the 10 characters of "FONT-SIZE:" and "PT": for "FONT-SIZE:12PT"
        // PT is found at 12, so two characters from 10 on give 12. The value comes from the
        // upper-case tag, so any letter case matches.
        if (value.rfind(u"FONT-SIZE:", 0) == 0 && pt != String::npos)
            SetFontSize(float(HTMLIntegerValue(value.substr(10, pt - 10))));
        // A STYLE attribute ends the tag's work even if it names no size; SIZE is then not read.
        return;
    }
    if (int n = 0; HTMLFontSizeValue(AUpper, n))
        SetFontSize(float(HTMLAbsoluteFontSize(n)));
}

void TGraphicsHTMLEngine::ParagraphTag(Pass& APass, const String& AUpper)
{
    String value;
    if (HTMLTagAttribute(AUpper, u"ALIGN", value))
        FAlign = HTMLAlignValue(value, FAlign);
    if (HTMLTagAttribute(AUpper, u"INDENT", value))
        FParIndent = float(HTMLIntegerValue(value));
    if (HTMLTagAttribute(AUpper, u"FLOAT", value) &&
        (value.find(u"LEFT") != String::npos || value.find(u"RIGHT") != String::npos)) {
        // With both words in the value, left wins.
        FParFloat = value.find(u"LEFT") != String::npos ? 1 : 2;
        FParFloatAt = TPointF{APass.Line.Left, APass.Line.Top};
    }
    if (FOptions.Selected || APass.Measuring || !HTMLTagAttribute(AUpper, u"BGCOLOR", value))
        return;
    // The flag and colour outlast this line; the closing paragraph tag clears the flag in its
    // drawing pass.
    FParBackground = true;
    FParColor = TagColor(value);
    // The band spans the whole caption width, not just the line's, and has to be painted before
    // the text it lies behind.
    FillSolid({FCaption.Left, APass.Line.Top, FCaption.Right, APass.Line.Bottom}, FParColor);
}

void TGraphicsHTMLEngine::BodyTag(const String& ATag, const String& AUpper)
{
    String value;
    // The layers go from back to front: the plain colour, the tiled picture, then the corner
    // pictures. The fill reaches two pixels left of the caption.
    if (HTMLTagAttribute(AUpper, u"BGCOLOR", value))
        FillSolid({FCaption.Left - 2, FCaption.Top, FCaption.Right, FCaption.Bottom}, TagColor(value));
    if (HTMLTagAttribute(AUpper, ATag, u"BACKGROUND", value)) {
        const TTagPicture tile = LoadTagPicture(value, FOptions.PictureContainer);
        if (tile.Picture) {
            const float w = float(tile.Picture->Width());
            const float h = float(tile.Picture->Height());
            auto state = FGraphics.SaveState(true);
            // The last tiles of a row or column can stick out: 30 wide tiles in a caption 100 wide
            // start at 0, 30, 60 and 90, and the last is cut at 100. Restoring the saved state
            // lifts the clip again for what follows.
            FGraphics.ClipRect(FCaption);
            for (float y = FCaption.Top; y < FCaption.Bottom; y += h)
                for (float x = FCaption.Left; x < FCaption.Right; x += w)
                    FGraphics.DrawBitmap(TRectF{x, y, x + w, y + h}, tile.Picture, true, false, true, false);
            FGraphics.RestoreState(std::move(state), true);
        }
    }
    for (const Char* name : {u"BGTOPLEFT", u"BGTOPRIGHT"}) {
        // The corner pictures are looked up in the container alone; unlike BACKGROUND, they take
        // no file or inline data.
        if (!HTMLTagAttribute(AUpper, ATag, name, value) || !FOptions.PictureContainer)
            continue;
        TPicture* picture = FOptions.PictureContainer->FindBitmap(value);
        if (IsBitmapEmpty(picture))
            continue;
        const float w = float(picture->Width());
        // Index 5 is the first letter after "BGTOP", the "R" or "L" that tells the two names
        // apart.
        const float x = name[5] == u'R' ? FCaption.Right - w : FCaption.Left;
        FGraphics.DrawBitmap(TRectF{x, FCaption.Top, x + w, FCaption.Top + float(picture->Height())}, picture, true,
                             false, true, false);
    }
}

void TGraphicsHTMLEngine::ListItem(Pass& APass, const String& AUpper)
{
    constexpr float indent = 12;
    if (APass.ListItemSeen) {
        // A line holds one item. A second item tag stops the pass before itself, and is read again
        // as the first one of the next line.
        APass.StopBefore = true;
        return;
    }
    APass.ListItemSeen = true;
    String type, value;
    // A TYPE other than SQUARE or CIRCLE draws no bullet but still takes the bullet's space.
    // Without TYPE the bullet is a character chosen by depth.
    const bool typed = HTMLTagAttribute(AUpper, u"TYPE", type);
    // Without a colour of its own the bullet takes the text's.
    const TColor color = HTMLTagAttribute(AUpper, u"COLOR", value) ? TagColor(value) : FFont.Color();
    // The width takes the whole indent at once, the pen in two steps with the bullet between them.
    // At depth 2 the width grows by 24, while the pen moves 12, the bullet is drawn there, and the
    // last line moves it 12 more.
    APass.Width += float(FListDepth) * indent;
    APass.Pen += float(std::max(FListDepth - 1, 0)) * indent;
    if (!APass.Measuring && !FSwitches.Hidden) {
        const TRectF box{APass.Pen, APass.Line.Top + 2, APass.Pen + 8, APass.Line.Top + 10};
        if (type == u"SQUARE") {
            FillSolid(box, color);
        } else if (type == u"CIRCLE") {
            FGraphics.SetFillKind(gfkSolid);
            FGraphics.SetFillColor(color);
            FGraphics.SetStrokeKind(gskSolid);
            FGraphics.SetStrokeColor(color);
            FGraphics.DrawEllipse(box);
        } else if (!typed) {
            const TColor textColor = FFont.Color();
            const TFontStyles style = FFont.Style();
            // The style is cleared before the bullet is measured, so that the box fits the plain
            // character. Colour and style are put back afterwards for the item's text.
            FFont.SetStyle(TFontStyles{});
            FFont.SetColor(color);
            const String bullet = FListDepth % 2 == 1 ? u"\u2022" : u"o";
            const TSizeF size = Extent(bullet);
            // The bullet is raised by FImageOffset, the distance of the text above the line's
            // bottom edge, so it stays level with the text beside a taller picture.
            DrawMeasuredText(TRectF{APass.Pen, APass.Line.Bottom - FImageOffset - size.cy, APass.Pen + size.cx,
                                    APass.Line.Bottom - FImageOffset},
                             bullet);
            FFont.SetColor(textColor);
            FFont.SetStyle(style);
        }
    }
    APass.Pen += indent;
}

void TGraphicsHTMLEngine::Image(Pass& APass, const String& ATag, const String& AUpper)
{
    String src, value, align, floating;
    // Passing ATag as well returns the value in its own letter case, which file names and inline
    // data need. The calls with AUpper alone return upper case, ready for the comparisons below.
    HTMLTagAttribute(AUpper, ATag, u"SRC", src);
    HTMLTagAttribute(AUpper, u"ALIGN", align);
    HTMLTagAttribute(AUpper, u"FLOAT", floating);
    const bool floatLeft = floating == u"LEFT";
    const bool floatRight = floating == u"RIGHT";
    const float tagWidth = HTMLTagAttribute(AUpper, u"WIDTH", value) ? float(HTMLIntegerValue(value)) : 0;
    const float tagHeight = HTMLTagAttribute(AUpper, u"HEIGHT", value) ? float(HTMLIntegerValue(value)) : 0;

    // The image-list image, or the picture, and the size either takes.
    TCustomImageList* images = FOptions.Images;
    int listIndex = -1;
    TTagPicture picture;
    TSizeF size{0, 0};
    float listOffset = 0;
    if (StartsWithNoCase(src, u"IDX:")) {
        const int index = HTMLIntegerValue(src.substr(4));
        // An index outside the list, or no list at all, leaves the size at 0, and the tag then
        // takes no space.
        if (images && index >= 0 && index < images->Count()) {
            listIndex = index;
            const HDC dc = FGraphics.Canvas()->Handle();
            // The list's pixel size is taken as meant for 96 dpi and scaled to the device: 16
            // pixels become 24 at 144 dpi.
            size = TSizeF{float(MulDiv(images->Width(), GetDeviceCaps(dc, LOGPIXELSX), 96)),
                          float(MulDiv(images->Height(), GetDeviceCaps(dc, LOGPIXELSY), 96))};
            if (float(images->Height()) < FGh)
                listOffset = align.rfind(u"MIDDLE", 0) == 0 ? (FGh - float(images->Height())) / 2
                                                             : FGh - float(images->Height());
        }
    } else {
        picture = LoadTagPicture(src, FOptions.PictureContainer);
        if (picture.Picture) {
            const float pw = float(picture.Picture->Width());
            const float ph = float(picture.Picture->Height());
            size = TSizeF{pw, ph};
            if (tagWidth > 0 && tagHeight > 0)
                size = TSizeF{tagWidth, tagHeight};
            else if (tagWidth > 0)
                size = TSizeF{tagWidth, float(Round(ph * tagWidth / pw))};
            else if (tagHeight > 0)
                size = TSizeF{float(Round(pw * tagHeight / ph)), tagHeight};
        }
    }

    float x = APass.Pen;
    const float y = APass.Line.Top;
    if (floatLeft)
        x = FCaption.Left;
    if (floatRight)
        x = APass.Line.Right - size.cx;
    const float lineWidth = APass.Line.Width();
    // An image that no longer fits moves to the next line: at width 100 with 80 used, one 30 wide
    // stops the pass. One at least as wide as the line stays, since a new line would not hold it
    // either and the tag would be put off again and again. Only the first pass decides this.
    if (FStripping && lineWidth < APass.Width + size.cx && lineWidth > size.cx) {
        APass.StopBefore = true;
        return;
    }
    if (!APass.Measuring) {
        // When printing, the list image is not drawn, but its space is still taken below, so the
        // layout does not change.
        if (listIndex >= 0 && !FOptions.Printing)
            images->Draw(FGraphics.Canvas(), int(Round(x)), int(Round(y + listOffset)), listIndex);
        else if (picture.Picture)
            FGraphics.DrawBitmap(TRectF{x, y, x + size.cx, y + size.cy}, picture.Picture, true, false, true, false);
    }
    const float mouseX = float(FOptions.X);
    const float mouseY = float(FOptions.Y);
    if (FInAnchor && FindsItemsUnderMouse() && mouseX > x && mouseX < x + size.cx && mouseY > y &&
        mouseY < y + size.cy) {
        FImageHit = true;
        NoteAnchorUnderMouse();
    }
    // A picture that is not there takes no space, not even its gap.
    const float advance = size.cx > 0 ? size.cx + 2 : 0;
    APass.Width += advance;
    APass.Pen += advance;
    // A picture smaller than the starting height does not make the line lower.
    APass.Height = std::max({APass.Height, APass.StartHeight, size.cy});

    // FImageOffset lifts the text off the line's bottom. With height 40 and FGh 15, TOP lifts it
    // 25 and MIDDLE 12.5. The quote in the search keeps "TOP" from matching inside a longer word
    // such as "STOP".
    if (AUpper.find(u"\"TOP") != String::npos)
        FImageOffset = std::max(APass.Height - FGh, 0.0f);
    else if (align.rfind(u"MIDDLE", 0) == 0)
        FImageOffset = std::max((APass.Height - FGh) / 2, 0.0f);
    if (AUpper.find(u"WRAP") != String::npos) {
        // The line keeps the height FGh however tall the picture is, so the text needs no lift
        // either.
        APass.Height = FGh;
        FImageOffset = 0;
    }
    if (floatLeft || floatRight) {
        // Text beside a floating picture starts at its top, whatever ALIGN said.
        FImageOffset = std::max(APass.Height - FGh, 0.0f);
        (floatLeft ? FFloatLeft : FFloatRight) = size.cx + 2;
        // For the line loop this marks how far down the picture reaches: one 40 by 30 at top 10
        // gives a margin of 42 and a bottom of 40.
        FFloatBottom = y + size.cy;
        if (!APass.Measuring)
            APass.Height = FGh;
        // This replaces the advance added above: a picture at the right edge makes the line use
        // its full width, less the continuation indent.
        if (floatRight)
            APass.Width = APass.Line.Width() - FContIndent;
    }
}

void TGraphicsHTMLEngine::Control(Pass& APass, const String& ATag)
{
    // The attributes stand after "<CONTROL".
    const String attributes = ATag.size() > 8 ? ATag.substr(8) : String();
    const String upper = HTMLUpperTag(attributes);
    // The type is folded to upper case for the comparisons below, while ID and VALUE keep their
    // letter case, so IDs are matched exactly.
    const String type = HTMLUpperTag(ControlAttribute(upper, attributes, u"TYPE="));
    const String id = ControlAttribute(upper, attributes, u"ID=");
    const String controlValue = TRurUtils::UnFixMarkup(ControlAttribute(upper, attributes, u"VALUE="), true, false);
    String widthText;
    const bool hasWidth = HTMLTagAttribute(upper, u"WIDTH=", widthText);
    double tagHeight = HTMLRealValue(ControlAttribute(upper, attributes, u"HEIGHT="));
    if (tagHeight <= 0)
        tagHeight = 25;
    const bool box = type == u"CHECK" || type == u"RADIO";
    // Check boxes and radio buttons have a size of their own; any other control without a WIDTH is
    // skipped and takes no space.
    if (!box && !hasWidth)
        return;

    float width = float(HTMLIntegerValue(widthText));
    float height = float(Round(FGh)) + 10;
    // At a print scale of 1 the box is 18 by 18, at 2 it is 34 by 34. A WIDTH in the tag is
    // ignored for it.
    if (box)
        width = height = float(Round(16 * FOptions.PrintScale)) + 2;
    else if (type == u"BUTTON")
        height = 22;
    else if (type == u"COMBO")
        height = 25;

    const float lineWidth = APass.Line.Width();
    // The same wrapping rule as for images: only the first pass moves a control on, and one as
    // wide as the line or wider stays.
    if (FStripping && APass.Width + width > lineWidth && width < lineWidth) {
        APass.StopBefore = true;
        return;
    }
    // A HEIGHT above 25 reserves two pixels less, so 40 gives 38; otherwise it is 16 for a box and
    // 23 for the rest. The next line raises this to the control's own height where that is larger,
    // as with 25 for a combo.
    APass.Height = tagHeight > 25 ? float(tagHeight) - 2 : box ? 16.0f : 23.0f;
    APass.Height = std::max(APass.Height, height);
    const float lineHeight = FStripping ? APass.Height : APass.Line.Height();
    const float top = APass.Line.Top + (lineHeight - height) / 2;
    const TRectF bounds{APass.Pen, top, APass.Pen + width, top + height};
    const float mouseX = float(FOptions.X);
    const float mouseY = float(FOptions.Y);
    const bool pointInside = mouseX > bounds.Left && mouseX < bounds.Right && mouseY > top && mouseY < bounds.Bottom;

    if (!APass.Measuring) {
        const bool focused = FOptions.ControlFocus && !id.empty() && id == FOptions.FocusControlID;
        auto rounded = [](TRectF r) {
            return TRectF{float(Round(r.Left)), float(Round(r.Top)), float(Round(r.Right)), float(Round(r.Bottom))};
        };
        // Check boxes, radio buttons and buttons are painted here. Any other type draws nothing,
        // but still takes its space and can be found under the mouse.
        if (box) {
            const TRectF square = rounded({bounds.Left + 1, top + 1, bounds.Left + width - 1, top + height - 1});
            const bool checked = HTMLUpperTag(controlValue) == u"TRUE";
            if (type == u"CHECK")
                FGraphics.DrawCheckBox(square, checked, focused, true, 1.0f);
            else
                FGraphics.DrawRadioButton(square, checked, focused, true, 1.0f);
        } else if (type == u"BUTTON") {
            const TRectF button = rounded({bounds.Left + 2, top, bounds.Right - 2, top + 22});
            FGraphics.DrawButton(button, focused, pointInside, true, true, 1.0f);
            FGraphics.DrawText(TRectF{button.Left + 2, button.Top + 2, button.Right - 2, button.Bottom - 2},
                               controlValue, false, gtaCenter, gtaCenter, gttNone, 0, -1, -1, true);
        }
    }
    // A control is found by the point or, in a hit test, by the ID asked for. That ID is read from
    // FRequestedControl because FResult.ControlID is overwritten below. If several controls match,
    // the last one remains in the result.
    if (FindsItemsUnderMouse() && (pointInside || (FOptions.HitTest && !id.empty() && id == FRequestedControl))) {
        FResult.Anchor = u"ctrl";
        FControlHit = true;
        FResult.ControlRect = bounds;
        FResult.ControlValue = controlValue;
        FResult.ControlID = id;
        FResult.ControlType = type;
    }
    APass.Pen += width;
    APass.Width += width;
}
