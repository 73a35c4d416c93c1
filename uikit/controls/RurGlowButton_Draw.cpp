// The glow button's drawing procedure: its steps in order over one button's rectangles and measures.
#include "RurGlowButton_Draw.h"

#include <algorithm>
#include <optional>

#include "Forms.h"
#include "RurGlowButton_DrawParts.h"
#include "RurGlowButton_GdiText.h"

using namespace RurGDIP;
using namespace RurGlowButton;
using namespace RurGlowButtonParts;

namespace {

// GDI+ format flag bits, kept as plain integers so that they can be combined with what
// GetFormatFlags returns.
constexpr int StringFormatFlagsDirectionRightToLeft = 0x0001;
constexpr int StringFormatFlagsNoWrap = 0x1000;

// Horizontal means that glyph and caption stand side by side, so they share the width; every other
// layout stacks them and shares the height.
bool IsHorizontalLayout(TButtonLayout l)
{
    return l == blGlyphLeft || l == blGlyphRight || l == blGlyphLeftAdjusted || l == blGlyphRightAdjusted;
}

bool IsVerticalLayout(TButtonLayout l) { return !IsHorizontalLayout(l); }

// The caption's side beside an adjusted glyph; a right-to-left string format takes its near edge
// for the right one, so the sides swap there to keep the caption where the layout puts it.
StringAlignment CaptionAlignment(TButtonLayout layout, bool rightToLeft)
{
    // Only the two adjusted side layouts push the caption to an edge; elsewhere it is centred and
    // reading direction makes no difference.
    if (layout != blGlyphLeftAdjusted && layout != blGlyphRightAdjusted)
        return StringAlignmentCenter;
    // Left-adjusted gives Near in left-to-right text and Far in right-to-left text, which is the
    // left side both times. Right-adjusted gives the opposite pair.
    return (layout == blGlyphLeftAdjusted) != rightToLeft ? StringAlignmentNear : StringAlignmentFar;
}

// "\n" typed into a caption (backslash and n, either case) breaks the line; beside a picture drawn
// in a set size it becomes a blank.
String CaptionLineBreaks(const String& caption, bool sizedPicture)
{
    String out;
    for (size_t i = 0; i < caption.size(); ++i) {
        // The bound on i + 1 keeps a backslash at the very end as an ordinary character. There is
        // no way to escape the pair: a caption typed as C:\new becomes "C:", a break and "ew".
        if (caption[i] == u'\\' && i + 1 < caption.size() && (caption[i + 1] == u'n' || caption[i + 1] == u'N')) {
            out += sizedPicture ? u" " : u"\n\r";
            // Steps over the letter as well, so that it is not copied into the text.
            ++i;
        } else {
            out += caption[i];
        }
    }
    return out;
}

bool AcceleratorsHidden(TControl* control, bool alwaysShow)
{
    if (alwaysShow)
        return false;
    // The state is asked of the topmost parent rather than of the button. A control without a
    // parent is asked itself, if it is a window.
    TWinControl* top = control->Parent();
    while (top && top->Parent())
        top = top->Parent();
    auto* window = dynamic_cast<TWinControl*>(top ? top : control);
    // Handle() is read only once a window exists, so drawing does not create one; until then
    // accelerators count as shown.
    if (!window || !window->HandleAllocated())
        return false;
    // The reply is a set of flags, so only the bit for accelerators is tested.
    return (SendMessageW(window->Handle(), WM_QUERYUISTATE, 0, 0) & UISF_HIDEACCEL) != 0;
}

// The drawing procedure's steps, in the order they run, over one button's rectangles and measures.
class TGlowButtonDrawing {
public:
    // Keeps a reference to the input, which must outlive the object. An object serves one run:
    // laying out moves the edges of FFace and FContent and appends to FNotes, so a second pass
    // would add margins and notes twice.
    TGlowButtonDrawing(TRurCustomGlowButton* control, TCanvas* canvas, const TRect& r, const TGlowDrawInput& in);
    TSize Run();
    TGlowCaptionLayout CaptionLayout();

private:
    void PaintFace();
    void PaintFrames();
    void LayOut();
    void ApplyAdjustedLayout();
    void SizeGlyph();
    void MeasureText();
    void MeasureWithGdi(float lw, float lh, bool acceleratorsHidden, bool rightToLeft);
    void MeasureWithGdiPlus(float lw, float lh, bool acceleratorsHidden, bool rightToLeft);
    // The size the button needs, built from the measures of SizeGlyph and MeasureText, both of
    // which must have run.
    TSize MeasuredSize() const;
    void PlaceTextAndGlyph();
    void ShiftAdjustedGlyph();
    TGPRectF CaptionRect() const;
    void DrawCaptionAndNotes();
    void DrawGlyph();
    TPoint GlyphPoint(int width, int height) const;
    void DrawDropDownPart();

    TRurCustomGlowButton* FControl;
    TCanvas* FCanvas;
    const TGlowDrawInput& FIn;
    TGPGraphics FGraphics;
    // Must stay declared before FDropWidth, whose initialiser multiplies by it; members are
    // initialised in the order of declaration.
    float FScale;
    int FDropWidth;
    // The face, the content (the face less the drop-down part) and the drop-down part.
    TRect FFace, FContent, FDrop;
    TGlowStateColors FColors;
    // False for a transparent button unless it is dropped down or checked. It holds back the fill
    // and the border, but not the focus frame.
    bool FPaintFace;
    // The glyph: its sources, its drawn size and its size with the spacing beside a caption.
    bool FHasWork = false, FHasPicture = false, FHasGlyph = false, FSizedPicture = false, FHasCaption = false;
    // FPictureW and FPictureH are what is drawn; FGlyphW and FGlyphH are what the layout reserves.
    // A picture 16 wide left of a caption with Spacing 4 has 16 in the first and 20 in the second.
    int FPictureW = 0, FPictureH = 0, FGlyphW = 0, FGlyphH = 0;
    // The text and its measures; GDI+ objects when GDI+ draws it, else the GDI caption.
    String FCaption, FNotes;
    float FTextW = 0, FTextH = 0, FNotesW = 0, FNotesH = 0;
    // Where the caption and the notes start as measured; the content's left until measured.
    float FCaptionBoxLeft, FNotesBoxLeft;
    // Stay null when GDI draws the text, as FGdi stays empty when GDI+ does. Later steps tell the
    // two ways apart by this.
    std::unique_ptr<TGPFont> FFont, FNotesFont;
    std::unique_ptr<TGPStringFormat> FFormat;
    std::optional<TGdiCaption> FGdi;
    // The text rectangle and the glyph's place.
    float FTextX = 0, FTextY = 0, FTextWidth = 0, FTextHeight = 0;
    int FGlyphX = 0, FGlyphY = 0;
};

TGlowButtonDrawing::TGlowButtonDrawing(TRurCustomGlowButton* control, TCanvas* canvas, const TRect& r,
                                       const TGlowDrawInput& in)
    : FControl(control), FCanvas(canvas), FIn(in), FGraphics(canvas->Handle()),
      FScale(GetControlDPIScale(control, canvas)), FDropWidth(Round(in.DropDownWidth * FScale)), FFace(r),
      FContent(r), FColors(in.Colors), FPaintFace(!in.TransparentLook || in.DroppedDown || in.DownChecked),
      FCaptionBoxLeft(float(r.Left)), FNotesBoxLeft(float(r.Left))
{
    const int d = FDropWidth;
    // With a width of 12 at scale 1.5 the drop-down part takes 18 pixels: on a face from 0 to 100
    // it covers 82 to 100 and the content ends at 82. FDrop is set even for a button without a
    // drop-down part, but the content shrinks only when there is one.
    if (in.DropDownPosition == dpRight) {
        FDrop = Rect(FFace.Right - d, FFace.Top, FFace.Right, FFace.Bottom);
        if (in.DropDownButton)
            FContent.Right = FDrop.Left;
    } else {
        FDrop = Rect(FFace.Left, FFace.Bottom - d, FFace.Right, FFace.Bottom);
        // Below the content the part takes height away only when it is split off; otherwise
        // caption and glyph keep the full face.
        if (in.DropDownButton && in.DropDownSplit)
            FContent.Bottom = FDrop.Top;
    }
    // Works on the object's own copy, so the caller's colours are not changed.
    FillMissingMirrorColours(FColors);
}

TSize TGlowButtonDrawing::Run()
{
    // The face goes first because everything else is drawn over it. It uses the full rectangle,
    // before the layout moves the edges of FFace.
    if (!FIn.MeasureOnly && FPaintFace)
        PaintFace();
    FGraphics.SetSmoothingMode(SmoothingModeAntiAlias);
    // Measuring paints nothing and skips the adjusted margins. The text is measured even without a
    // caption, so that the result still has the height of a line.
    if (FIn.MeasureOnly) {
        SizeGlyph();
        MeasureText();
        return MeasuredSize();
    }
    PaintFrames();
    LayOut();
    // With overlapped text the bitmap is drawn before the caption, which then lies on top of it.
    // DrawGlyph is skipped in this mode, so only a work bitmap appears.
    if (FIn.OverlappedText && FIn.DefaultPicDrawing && FHasWork)
        FCanvas->Draw(FGlyphX, FGlyphY, FIn.WorkBitmap);
    if (FIn.DefaultCaptionDrawing && FHasCaption)
        DrawCaptionAndNotes();
    // Comes before DrawGlyph, which reads the shifted place; the caption's rectangle does not
    // depend on it.
    ShiftAdjustedGlyph();
    if (FIn.DefaultPicDrawing && !FIn.OverlappedText)
        DrawGlyph();
    if (FIn.DropDownButton)
        DrawDropDownPart();
    // When drawing, the result is the glyph's size with its spacing, not the size of the button
    // that a measuring run returns.
    return {FGlyphW, FGlyphH};
}

// The content's adjusted edges, the glyph's size, the text's measures and where both go.
void TGlowButtonDrawing::LayOut()
{
    // The order matters: the margins change the content that text is measured in, SizeGlyph finds
    // FSizedPicture, which MeasureText needs for line breaks, and the placing needs the measures
    // of both.
    ApplyAdjustedLayout();
    SizeGlyph();
    if (FHasCaption)
        MeasureText();
    PlaceTextAndGlyph();
}

TGlowCaptionLayout TGlowButtonDrawing::CaptionLayout()
{
    // Takes the same steps as a drawing run but paints nothing, so the places it reports are those
    // used for drawing.
    LayOut();
    ShiftAdjustedGlyph();
    TGlowCaptionLayout layout{CaptionRect(), StringAlignmentCenter, false, FTextW, {FGlyphX, FGlyphY}};
    // Without a GDI+ format, because GDI draws the text or there is no caption, the centred
    // left-to-right defaults above stand.
    if (FFormat) {
        layout.Alignment = FFormat->GetAlignment();
        layout.RightToLeft = (FFormat->GetFormatFlags() & StringFormatFlagsDirectionRightToLeft) != 0;
    }
    return layout;
}

void TGlowButtonDrawing::PaintFace()
{
    const TGlowStateColors& c = FColors;
    const TRect& face = FFace;
    const int d = FDropWidth, half = face.Height() / 2;
    TGPGraphics& g = FGraphics;
    // The face is painted as one piece unless the button has a split drop-down part and is hot;
    // only then do the two parts differ in colour.
    if (!(FIn.DropDownButton && FIn.Hot && FIn.DropDownSplit)) {
        // The lower half starts one row above the middle, so the halves overlap by one row.
        FillGlowHalf(g, Rect(face.Left, face.Top + half - 1, face.Right, face.Bottom), c.ColorMirrorTo, c.ColorMirror,
                     c.GradientMirror, false);
        // Painted after the lower half, so the upper half's colours end up on the shared row.
        FillGlowHalf(g, Rect(face.Left, face.Top, face.Right, face.Bottom - half), c.Color, c.ColorTo, c.Gradient,
                     true);
        return;
    }
    // The part under the pointer in the state's colours, the other one darker.
    const bool mainHot = FIn.DropDownHotPart == 2;
    // clNone stands for "no colour" and is kept, as darkening it would turn it into a real one.
    auto dark = [](TColor col) { return col == clNone ? col : ColorLightness(col, -10); };
    const TGlowStateColors lit = c;
    TGlowStateColors dim = c;
    dim.Color = dark(c.Color), dim.ColorTo = dark(c.ColorTo), dim.ColorMirror = dark(c.ColorMirror),
    dim.ColorMirrorTo = dark(c.ColorMirrorTo);
    const TGlowStateColors& mainSet = mainHot ? lit : dim;
    const TGlowStateColors& dropSet = mainHot ? dim : lit;
    // The lit drop-down part gets a radial gradient in its upper fill, the dimmed one keeps the
    // state's own gradient.
    const TGDIPGradient dropUpper = mainHot ? c.Gradient : ggRadial;
    // Beside the content, both parts are cut into halves at the same height, so the lines match
    // across the split.
    if (FIn.DropDownPosition == dpRight) {
        FillGlowHalf(g, Rect(face.Left, face.Top, face.Right - d, face.Bottom - half), mainSet.Color, mainSet.ColorTo,
                     c.Gradient, true);
        FillGlowHalf(g, Rect(face.Left, face.Top + half - 1, face.Right - d, face.Bottom), mainSet.ColorMirrorTo,
                     mainSet.ColorMirror, c.GradientMirror, false);
        FillGlowHalf(g, Rect(face.Right - d, face.Top, face.Right, face.Bottom - half), dropSet.Color,
                     dropSet.ColorTo, dropUpper, true);
        FillGlowHalf(g, Rect(face.Right - d, face.Top + half - 1, face.Right, face.Bottom), dropSet.ColorMirrorTo,
                     dropSet.ColorMirror, c.GradientMirror, false);
        return;
    }
    // Below the content, only the main part is halved and the drop-down part is one fill. On a
    // face 40 high with d = 12, h2 is 14: the upper half covers 0 to 14, the lower 13 to 28 and
    // the drop-down part 28 to 40.
    const int h2 = (face.Height() - d) / 2;
    FillGlowHalf(g, Rect(face.Left, face.Top, face.Right, face.Bottom - d - h2), mainSet.Color, mainSet.ColorTo,
                 c.Gradient, true);
    FillGlowHalf(g, Rect(face.Left, face.Top + h2 - 1, face.Right, face.Bottom - d), mainSet.ColorMirrorTo,
                 mainSet.ColorMirror, c.GradientMirror, false);
    FillGlowHalf(g, Rect(face.Left, face.Bottom - d, face.Right, face.Bottom), dropSet.Color, dropSet.ColorTo,
                 dropUpper, true);
}

// The border for the button's place in a row, and the focus frame.
void TGlowButtonDrawing::PaintFrames()
{
    const TRect& face = FFace;
    const int radius = FIn.Rounded ? 3 : 0;
    const TColor border = FColors.Border;
    // NoBorderDefault hides the border at rest and lets it come back under the pointer or while
    // dropped down. A face that is not painted gets no border in any case.
    if (FPaintFace && FIn.BorderVisible && border != clNone &&
        (!FIn.NoBorderDefault || FIn.MouseEnter || FIn.DroppedDown)) {
        const bool emphasised = FIn.MouseEnter || FIn.DownChecked;
        // Buttons in a row share edges, so each place has its own border shape; only the two end
        // pieces have a rotated form.
        switch (FIn.ButtonPosition) {
        case bpStandalone:
            DrawButtonBorder(FGraphics, border, face.Left, face.Top, face.Right - 1, face.Bottom - 1, radius);
            break;
        case bpLeft:
            (FIn.IsRotated ? DrawLeftButtonBorderRotated : DrawLeftButtonBorder)(FGraphics, border, face, radius);
            break;
        case bpMiddle:
            DrawMiddleButtonBorder(FGraphics, border, face, emphasised);
            break;
        case bpRight:
            (FIn.IsRotated ? DrawRightButtonBorderRotated : DrawRightButtonBorder)(FGraphics, border, face, radius,
                                                                                  emphasised);
            break;
        }
    }
    // Does not depend on FPaintFace or BorderVisible, so a transparent button shows its focus as
    // well.
    if (FIn.FocusBorder) {
        DrawButtonBorder(FGraphics, FIn.BorderColorFocused, face.Left + 1, face.Top + 1, face.Right - 3,
                         face.Bottom - 3, radius);
        DrawFocusBorder(FGraphics, 0x808080, face.Left + 2, face.Top + 2, face.Right - 5, face.Bottom - 5, radius);
    }
}

void TGlowButtonDrawing::ApplyAdjustedLayout()
{
    // Right and bottom margins narrow both rectangles, while left and top ones move only FFace.
    // For the left layout the margin is therefore taken into account later, in the text's width
    // and in ShiftAdjustedGlyph. This must run after the face and the frames are painted, as they
    // use the full FFace.
    switch (FIn.Layout) {
    case blGlyphLeftAdjusted: FFace.Left += FIn.MarginHorz; break;
    case blGlyphRightAdjusted: FFace.Right -= FIn.MarginHorz, FContent.Right -= FIn.MarginHorz; break;
    case blGlyphTopAdjusted: FFace.Top += FIn.MarginVert; break;
    case blGlyphBottomAdjusted: FFace.Bottom -= FIn.MarginVert, FContent.Bottom -= FIn.MarginVert; break;
    default: break;
    }
}

void TGlowButtonDrawing::SizeGlyph()
{
    const TGlowDrawInput& in = FIn;
    TBitmap* work = in.WorkBitmap;
    // A work bitmap less than 2 pixels wide or high counts as none. The sources exclude each
    // other: the work bitmap wins over the picture and the picture over the image list.
    FHasWork = work && !work->Empty() && work->Width() >= 2 && work->Height() >= 2;
    FHasPicture = !FHasWork && in.Picture && !in.Picture->Empty();
    // Both sides must be positive; a size with only one of them set is ignored.
    FSizedPicture = in.PictureSize.cx > 0 && in.PictureSize.cy > 0;
    FHasGlyph = !FHasWork && !FHasPicture && in.Images && in.ImageIndex >= 0;
    int gw = 0, gh = 0;
    if (FHasWork) {
        gw = FSizedPicture ? in.PictureSize.cx : work->Width();
        gh = FSizedPicture ? in.PictureSize.cy : work->Height();
    } else if (FHasPicture && FSizedPicture && in.PictureSizeScaled) {
        // PictureSizeScaled says that the size is already in screen pixels. Without it the size is
        // multiplied by the scale, so 16 by 16 at scale 1.5 becomes 24 by 24.
        gw = in.PictureSize.cx, gh = in.PictureSize.cy;
    } else if (FHasPicture && FSizedPicture) {
        gw = Round(in.PictureSize.cx * FScale), gh = Round(in.PictureSize.cy * FScale);
    } else if (FHasPicture) {
        // Called before the two reads below, which take the picture's width and height.
        in.Picture->GetImageSizes();
        gw = in.Picture->Width(), gh = in.Picture->Height();
    } else if (FHasGlyph) {
        gw = in.Images->Width(), gh = in.Images->Height();
    }
    // Kept before the spacing is added, because the picture is drawn and centred at its bare size.
    FPictureW = gw, FPictureH = gh;
    FHasCaption = !in.Caption.empty() || !in.WideCaption.empty();
    // Spacing is added only when there is both a glyph and a caption drawn here to keep apart. For
    // glyphs below the caption nothing is added; PlaceTextAndGlyph deals with the spacing there.
    if (in.DefaultCaptionDrawing && FHasCaption) {
        if (gw > 0 && IsHorizontalLayout(in.Layout))
            gw += in.Spacing;
        if (gh > 0 && (in.Layout == blGlyphTop || in.Layout == blGlyphTopAdjusted))
            gh += in.Spacing;
    }
    FGlyphW = gw, FGlyphH = gh;
}

void TGlowButtonDrawing::MeasureText()
{
    const TGlowDrawInput& in = FIn;
    // WideCaption is used only when Caption is empty, and is taken as it stands, without turning a
    // typed "\n" into a line break.
    FCaption = !in.Caption.empty() ? CaptionLineBreaks(in.Caption, FSizedPicture) : in.WideCaption;
    // Joins the lines with a break before each one but the first. It appends to FNotes, so the
    // method may run only once per object.
    if (in.Notes)
        for (int i = 0; i < in.Notes->Count(); ++i)
            FNotes += (i ? u"\r\n" : u"") + in.Notes->Strings(i);
    const bool acceleratorsHidden = AcceleratorsHidden(FControl, in.AlwaysShowAccel);
    const bool rightToLeft = FControl->UseRightToLeftReading();
    float lw = float(FContent.Width()), lh = float(FContent.Height());
    // A measuring run asks how large the button wants to be, so the room is the control's maximum
    // size, or 4096 where no maximum is set, rather than the present content.
    if (in.MeasureOnly) {
        const int maxW = FControl->Constraints()->MaxWidth(), maxH = FControl->Constraints()->MaxHeight();
        lw = maxW > 0 ? float(maxW) : 4096.f;
        lh = maxH > 0 ? float(maxH) : 4096.f;
    }
    // The glyph's spacing is not available to text beside it: a maximum width of 200 with Spacing
    // 4 leaves 196.
    if (IsHorizontalLayout(in.Layout))
        lw -= float(in.Spacing);
    // The choice made here holds for the whole run, because drawing follows whichever objects the
    // measuring created.
    if (GdiPlusDrawsText(FCanvas->Handle(), in.Font, in.AntiAlias))
        MeasureWithGdiPlus(lw, lh, acceleratorsHidden, rightToLeft);
    else
        MeasureWithGdi(lw, lh, acceleratorsHidden, rightToLeft);
}

void TGlowButtonDrawing::MeasureWithGdi(float lw, float lh, bool acceleratorsHidden, bool rightToLeft)
{
    // Without word wrap the text is held to one line. The same object later draws the caption, so
    // these flags apply to measuring and drawing alike.
    FGdi.emplace(FCanvas->Handle(), (FIn.WordWrap ? DT_WORDBREAK : DT_SINGLELINE) |
                                        (acceleratorsHidden ? DT_HIDEPREFIX : 0) | (rightToLeft ? DT_RTLREADING : 0));
    const TRect box =
        Rect(FContent.Left, FContent.Top, FContent.Left + Round(lw), FContent.Top + Round(lh));
    // An empty caption is measured as "!", so the text height is that of a line and not zero.
    const TSize text = FGdi->Measure(FCaption.empty() ? String(u"!") : FCaption, FIn.Font, box);
    FTextW = float(text.cx), FTextH = float(text.cy);
    // Notes without a font of their own are not measured and their size stays zero.
    if (!FNotes.empty() && FIn.NotesFont) {
        const TSize notesSize = FGdi->Measure(FNotes, FIn.NotesFont, box);
        FNotesW = float(notesSize.cx), FNotesH = float(notesSize.cy);
    }
}

void TGlowButtonDrawing::MeasureWithGdiPlus(float lw, float lh, bool acceleratorsHidden, bool rightToLeft)
{
    const TButtonLayout layout = FIn.Layout;
    FFont = FGraphics.MakeFont(FIn.Font);
    if (FIn.NotesFont)
        FNotesFont = FGraphics.MakeFont(FIn.NotesFont);
    // This one format serves the caption and the notes, for measuring and for drawing, so both
    // wrap and trim alike.
    FFormat = std::make_unique<TGPStringFormat>(FIn.WordWrap ? 0 : StringFormatFlagsNoWrap);
    FFormat->SetAlignment(CaptionAlignment(layout, rightToLeft));
    // The adjusted top and bottom layouts push the text to the near or far edge of its area; all
    // others centre it vertically.
    FFormat->SetLineAlignment(layout == blGlyphTopAdjusted      ? StringAlignmentNear
                              : layout == blGlyphBottomAdjusted ? StringAlignmentFar
                                                                : StringAlignmentCenter);
    FFormat->SetHotkeyPrefix(acceleratorsHidden ? HotkeyPrefixHide : HotkeyPrefixShow);
    FFormat->SetTrimming(FIn.Trimming);
    // Added to the flags already set, so that the no-wrap bit is kept.
    if (rightToLeft)
        FFormat->SetFormatFlags(FFormat->GetFormatFlags() | StringFormatFlagsDirectionRightToLeft);
    const TGPRectF area{float(FContent.Left), float(FContent.Top), lw, lh};
    TGPRectF box{};
    FGraphics.MeasureString(FCaption.empty() ? String(u"!") : FCaption, -1, FFont.get(), area, FFormat.get(), box);
    FTextW = box.Width, FTextH = box.Height;
    // Where the text begins inside the content once aligned. A glyph on the left is placed from
    // this value; GDI leaves it at the content's left edge.
    FCaptionBoxLeft = FNotesBoxLeft = box.X;
    if (!FNotes.empty() && FNotesFont) {
        TGPRectF notesBox{};
        FGraphics.MeasureString(FNotes, -1, FNotesFont.get(), area, FFormat.get(), notesBox);
        FNotesW = notesBox.Width, FNotesH = notesBox.Height;
        FNotesBoxLeft = notesBox.X;
    }
}

TSize TGlowButtonDrawing::MeasuredSize() const
{
    const TButtonLayout layout = FIn.Layout;
    const int S = FIn.Spacing, gw = FGlyphW, gh = FGlyphH;
    const float tw = FTextW, th = FTextH, nw = FNotesW, nh = FNotesH;
    const bool gdiText = FGdi.has_value();
    // GDI measures the notes only beside a left glyph, and adds the spacing below a glyph above.
    const bool gdiRight = gdiText && (layout == blGlyphRight || layout == blGlyphRightAdjusted);
    // Stacked layouts take the wider of text and glyph and the sum of their heights; notes are not
    // counted. With GDI, text 40 by 16, a glyph of 32 by 36 (spacing included) and Spacing 4, the
    // result is 44 by 56.
    if (IsVerticalLayout(layout))
        return {Round(std::max(tw + S, float(gw + S))), Round(th + gh) + (gdiText ? S : 0)};
    if (gdiText && layout != blGlyphLeftAdjusted)
        return {Round(tw) + gw + S, Round(std::max(th + S + (gdiRight ? 0 : nh), float(gh + S)))};
    // Side by side, the widths add up and the taller side sets the height. Text 50 by 16, notes 70
    // by 14, a glyph of 20 by 16 and Spacing 4 give a width of 70 + 20 + 4 = 94 and a height of 16
    // + 4 + 14 = 34.
    return {Round(std::max(tw, nw) + gw + S), Round(std::max(th + S + nh, float(gh + S)))};
}

// The text rectangle (x, y, width, height) and the glyph's place, per layout.
void TGlowButtonDrawing::PlaceTextAndGlyph()
{
    const TGlowDrawInput& in = FIn;
    const TRect& content = FContent;
    const int cw = content.Width(), ch = content.Height(), gw = FGlyphW, gh = FGlyphH, S = in.Spacing;
    const float tw = FTextW, th = FTextH;
    const bool gdiText = FGdi.has_value();
    // Starting values that each layout changes in part: the text gets the whole content and the
    // glyph its middle. The glyph's offset is never negative, so one larger than the content
    // starts at its edge instead of before it.
    float x = float(content.Left), y = float(content.Top), w = float(cw), h = float(ch);
    int gx = content.Left + std::max((cw - gw) / 2, 0), gy = FFace.Top + std::max((ch - gh) / 2, 0);
    const int textW = Round(std::max(tw, FNotesW));
    switch (in.Layout) {
    case blGlyphLeft:
    case blGlyphLeftAdjusted:
        // The text starts 2 pixels after the glyph: with a content from 0 to 100 and gw = 20, x is
        // 22 and w is 78. A caption measured at 40 then puts the glyph at 40 - 10 = 30.
        x = float(content.Left + gw + 2), w = float(cw - gw - 2 - (in.Layout == blGlyphLeftAdjusted ? in.MarginHorz : 0));
        // The glyph stands half its width before the left edge the caption (or the notes, when further
        // left) measured at in the content; the text is then drawn right of the glyph's width.
        gx = std::max(Round(std::min(FCaptionBoxLeft, FNotesBoxLeft) - float(gw) / 2), 2);
        // GDI centres glyph and caption together.
        if (gdiText && in.Layout == blGlyphLeft)
            gx = std::max((FFace.Right - (in.DropDownButton ? FDropWidth : 0) - Round(tw) - gw) / 2 - 2, 2);
        break;
    case blGlyphRight:
        x = 2, w = float(cw - gw - 4);
        // The glyph follows the end of the centred text. With cw = 100, gw = 20, a text 40 wide
        // and S = 4, w is 76, gx is 18 + 40 + 4 = 62, and the spacing makes it 66.
        gx = std::max((Round(w) - textW) / 2, 0) + textW + 4;
        // A long text would push the glyph out of the content, so it stops 2 pixels before the
        // right edge.
        if (gx > cw - gw)
            gx = cw - gw - 2;
        gx += S;
        break;
    case blGlyphRightAdjusted:
        x = 2, w = float(cw - gw - 4);
        // Held at the right edge whatever the text's width. gw includes the spacing, which lies on
        // the text's side, so S is added back: with cw = 100, gw = 20 and S = 4 a picture 16 wide
        // covers 82 to 98.
        gx = cw - gw - 2 + S;
        break;
    case blGlyphTop:
        y = float(content.Top + gh), h = float(ch - gh - 2);
        // The glyph stands a quarter of the free height below the top, but never above 2. With ch
        // = 80, gh = 36 and a text 16 high, 26 is free, halved to 13 and then to 6.
        gy = std::max(content.Top + std::max(((ch - gh - 2 - Round(th)) / 2) / 2, 0) - (gdiText ? 4 : 0), 2);
        break;
    case blGlyphTopAdjusted:
        y = float(content.Top + gh), h = float(ch - gh - 2);
        gy = std::max(content.Top, 2);
        break;
    case blGlyphBottom:
        y = 2, h = float(ch - gh - 2);
        // Places the glyph under the centred text: with ch = 80, gh = 32, a text 16 high and S =
        // 4, GDI+ gives 16 + 2 + 15 + 4 = 37. The test below keeps a tall text from pushing it
        // past the bottom.
        gy = Round(th) + (gdiText ? 5 : 2) + std::max((ch - gh - 2 - Round(th)) / 2, 0) + S;
        if (gy > ch - gh)
            gy = ch - gh - 2;
        break;
    case blGlyphBottomAdjusted:
        y = 2, h = float(ch - S - gh - (gdiText ? 2 : 0));
        // GDI sets the glyph 2 pixels above the bottom at once. GDI+ starts from the text's height
        // and the middle, and the limit below usually brings it to the same place: with ch = 80,
        // gh = 32 and a text 16 high, 58 exceeds 48 and becomes 46.
        gy = gdiText ? ch - gh - 2 : Round(th) + 2 + ch / 2;
        if (gy > ch - gh)
            gy = ch - gh - 2;
        break;
    }
    // Overlapped text ignores the glyph and the drop-down part and takes the whole face.
    if (in.OverlappedText)
        x = float(FFace.Left), y = float(FFace.Top), w = float(FFace.Width()), h = float(FFace.Height());
    // Single-line text gets at least the content's size, so the room taken by the glyph does not
    // cut it short; only the size grows, x and y stay.
    if (!in.WordWrap)
        w = std::max(w, float(cw)), h = std::max(h, float(ch));
    FTextX = x, FTextY = y, FTextWidth = w, FTextHeight = h;
    FGlyphX = gx, FGlyphY = gy;
}

// A glyph left of an adjusted caption keeps the margin the face lost on that side.
void TGlowButtonDrawing::ShiftAdjustedGlyph()
{
    if (FIn.Layout == blGlyphLeftAdjusted)
        FGlyphX += FIn.MarginHorz;
}

// Where GDI+ draws the caption: one pixel left of the text rectangle, and with notes at the top of
// the block of caption and notes centred in it.
TGPRectF TGlowButtonDrawing::CaptionRect() const
{
    // With notes, the top is moved so that both texts are centred as one block: in a height of 40,
    // a caption of 16 and notes of 14 start 5 pixels down.
    TGPRectF layout{FTextX - 1, FTextY, FTextWidth, FTextHeight};
    if (!FNotes.empty())
        layout.Y = FTextY + (FTextHeight - FTextH - FNotesH) / 2;
    return layout;
}

// The caption and the notes below it.
void TGlowButtonDrawing::DrawCaptionAndNotes()
{
    const TGlowDrawInput& in = FIn;
    const float x = FTextX, y = FTextY, w = FTextWidth, h = FTextHeight;
    // GDI draws the caption and the notes in one call and places them by the layout itself, so
    // CaptionRect is not used here.
    if (FGdi) {
        FGdi->Draw(FCaption, in.Font, in.Enabled ? in.Font->Color() : TColor(0x808080), FNotes, in.NotesFont,
                   Rect(Round(x), Round(y), Round(x + w), Round(y + h)), in.Layout);
        return;
    }
    if (!FFont)
        return;
    // ClearType needs an opaque background to blend with, which glass does not give, so the glass
    // toolbar gets plain anti-aliasing.
    FGraphics.SetTextRenderingHint(in.AntiAlias == aaAntiAlias || in.GlassQAT ? TextRenderingHintAntiAlias
                                                                            : TextRenderingHintClearTypeGridFit);
    TGPSolidBrush brush(Opaque(in.Font->Color()));
    const TGPRectF layout = CaptionRect();
    // CaptionRect has already centred the block, so the text must start at its top; the centred
    // line alignment would move it a second time. Measuring is over by now, so changing the shared
    // format does no harm to it.
    if (!FNotes.empty())
        FFormat->SetLineAlignment(StringAlignmentNear);
    FGraphics.DrawString(FCaption, -1, FFont.get(), layout, FFormat.get(), &brush);
    if (!FNotes.empty() && FNotesFont) {
        TGPSolidBrush notesBrush(Opaque(in.NotesFont->Color()));
        FGraphics.DrawString(FNotes, -1, FNotesFont.get(), TGPRectF{layout.X, layout.Y + FTextH, layout.Width, FNotesH},
                             FFormat.get(), &notesBrush);
    }
}

// Beside a caption at the glyph's place, else centred in the content.
TPoint TGlowButtonDrawing::GlyphPoint(int width, int height) const
{
    if (FHasCaption)
        return {FGlyphX, FGlyphY};
    // The vertical middle is counted from the face's top, which the top-adjusted layout has moved
    // down by its margin.
    return {FContent.Left + (FContent.Width() - width) / 2, FFace.Top + (FContent.Height() - height) / 2};
}

void TGlowButtonDrawing::DrawGlyph()
{
    const TGlowDrawInput& in = FIn;
    const int pictureW = FPictureW, pictureH = FPictureH;
    // Tests the sources in the order SizeGlyph ranked them, so the picture drawn is the one whose
    // size was reserved.
    if (FHasWork) {
        const TPoint p = GlyphPoint(pictureW, pictureH);
        if (FSizedPicture) {
            in.WorkBitmap->SetTransparent(true);
            FCanvas->StretchDraw(Rect(p.X, p.Y, p.X + pictureW, p.Y + pictureH), in.WorkBitmap);
        } else {
            FCanvas->Draw(p.X, p.Y, in.WorkBitmap);
        }
    } else if (FHasPicture) {
        const TPoint p = GlyphPoint(pictureW, pictureH);
        const int cw = FContent.Width();
        // A set size wins and stretches the picture into its rectangle. The icon is used only
        // without a caption, where DrawIconEx can draw it at the picture's size.
        if (FSizedPicture)
            DrawPictureInRect(FGraphics, FCanvas, Rect(p.X, p.Y, p.X + pictureW, p.Y + pictureH), *in.Picture);
        else if (FHasCaption)
            DrawPictureAt(FGraphics, FCanvas, p, *in.Picture, cw, FContent.Height());
        else if (in.Icon && !in.Icon->Empty())
            DrawIconEx(FCanvas->Handle(), p.X, p.Y, in.Icon->Handle(), pictureW, pictureH, 0, nullptr, DI_NORMAL);
        else
            DrawPictureAt(FGraphics, FCanvas, p, *in.Picture, cw, cw);
    } else if (FHasGlyph) {
        // The size matters only without a caption, and then no spacing was added, so FGlyphW is
        // the bare width of the image.
        const TPoint p = GlyphPoint(FGlyphW, FGlyphH);
        // On the glass quick-access toolbar GDI would leave the glyph see-through.
        if (FControl && FControl->Parent() && FControl->Parent()->ClassName() == u"TRurQuickAccessToolBar" &&
            (in.GlassQAT || (GetGlassEnabled() && GetScenicRibbon())))
            DrawImageListGlyph(FGraphics, p, *in.Images, in.EnabledImage, in.ImageIndex);
        else if (!in.EnabledImage && ::IsVistaOrLater())
            DrawImageListItem(FCanvas->Handle(), *in.Images, in.ImageIndex, p.X, p.Y);
        else
            in.Images->Draw(FCanvas, p.X, p.Y, in.ImageIndex, in.EnabledImage);
    }
}

// The split line and the arrow.
void TGlowButtonDrawing::DrawDropDownPart()
{
    const TGlowDrawInput& in = FIn;
    const TRect& drop = FDrop;
    // The line is drawn while the button is hot, or at all times when the global setting says so.
    // It runs along the top of a part below the content and down the left side of a part beside
    // it.
    if (in.DropDownSplit && (in.Hot || GlowButtonsDrawSplitLineAlways())) {
        FCanvas->Pen()->SetColor(FColors.Border);
        FCanvas->MoveTo(drop.Left, drop.Top);
        if (in.DropDownPosition == dpBottom)
            FCanvas->LineTo(drop.Right, drop.Top);
        else
            FCanvas->LineTo(drop.Left, drop.Bottom);
    }
    const float s = FScale;
    const int arrow = in.DropDownDirection == ddDown ? Round(3 * s) : Round(5 * s);
    // Centres the arrow in the part. For a part from 82 to 100, 24 high, at scale 1.5 and a
    // direction other than down, the arrow is 8 wide and starts at 82 + 5 = 87 and 10 + 1 = 11
    // below the top.
    const TPoint p{drop.Left + (drop.Width() - arrow) / 2, drop.Top + (drop.Height() - 3) / 2 + 1};
    const TColor arrowColor = in.Enabled ? in.Font->Color() : TColor(0x808080);
    if (in.GlassQAT || (GetGlassEnabled() && GetScenicRibbon()))
        DrawDropDownTriangle(FGraphics, s, p, arrowColor);
    else
        DrawDropDownChevron(FGraphics, s, p, in.DropDownDirection, arrowColor);
}

} // namespace

TSize DrawGlowButton(TRurCustomGlowButton* control, TCanvas* canvas, const TRect& r, const TGlowDrawInput& in)
{
    // A fresh object for each call, as its rectangles and notes are used up by one run. The result
    // is the wanted button size when MeasureOnly is set and the glyph's size otherwise.
    return TGlowButtonDrawing(control, canvas, r, in).Run();
}

TGlowCaptionLayout GlowCaptionLayout(TRurCustomGlowButton* control, TCanvas* canvas, const TRect& r,
                                     const TGlowDrawInput& in)
{
    // Needs the same control, rectangle and input as the drawing call to report the places used
    // there.
    return TGlowButtonDrawing(control, canvas, r, in).CaptionLayout();
}

void FillMissingMirrorColours(TGlowStateColors& colors)
{
    // Must come before the next test, which fills ColorMirror and would hide that both were
    // missing. With both missing the lower half becomes plain Color; with only ColorMirror
    // missing, ColorMirrorTo keeps its own value.
    if (colors.ColorMirror == clNone && colors.ColorMirrorTo == clNone)
        colors.ColorMirrorTo = colors.Color;
    if (colors.ColorMirror == clNone)
        colors.ColorMirror = colors.Color;
}
