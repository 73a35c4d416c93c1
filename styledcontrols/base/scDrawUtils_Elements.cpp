// Themed element painters of the standard parts (buttons, spins, check boxes, combo buttons,
// selections, headers, borders, progress bars, tabs) with their classic fallbacks, and the text
// colours that go with each state.
#include "Math.h"
#include "Themes.h"
#include "scDrawUtils.h"

namespace {

TCustomStyleServices* Services(const TControl* control) { return StyleServices(control); }

// The style services may be null or switched off, so the painters below ask this before they call
// DrawThemed or fall back to classic drawing. Null services count as unthemed.
bool Themed(const TControl* control)
{
    const TCustomStyleServices* s = Services(control);
    return s && s->Enabled();
}

// Scale 1 stands for 96 DPI, and anything smaller counts as 1: a scale of 1.5 gives 144, while
// 0.75 still gives 96.
int Dpi(double scale) { return static_cast<int>(Round(Max(scale, 1.0) * 96)); }

// Guards the five-entry tables below. A state cast from some other number would index past their
// ends, so painters and colour getters that look a state up test it here first.
bool ValidState(TscsCtrlState state) { return state >= scsNormal && state <= scsDisabled; }

// False when the style could not draw the element (a theme without it).
template <class E>
bool DrawThemed(TCanvas* canvas, const TRect& rect, const TControl* control, E element, int dpi = 0,
                const TRect* clip = nullptr)
{
    // The services are dereferenced without a null check, so callers come here only after Themed
    // has answered true. The result matters to DrawItemSelection, which falls back to a classic
    // fill on false.
    return Services(control)->DrawElement(canvas->Handle(), TCustomStyleServices::GetElementDetails(element), rect,
                                          clip, dpi);
}

// Leaves the canvas's brush solid and in this colour. Nothing is restored, so code that paints
// afterwards has to set the brush it wants.
void Fill(TCanvas* canvas, const TRect& rect, TColor color)
{
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(color);
    canvas->FillRect(rect);
}

// Light on the top and left with dark on the bottom and right reads as standing out; Sunken swaps
// the two. DrawFrame3D takes its rectangle by reference, hence the local copy in both.
void Raised(TCanvas* canvas, const TRect& rect)
{
    TRect r = rect;
    DrawFrame3D(canvas, r, clBtnHighlight, clBtnShadow);
}

void Sunken(TCanvas* canvas, const TRect& rect)
{
    TRect r = rect;
    DrawFrame3D(canvas, r, clBtnShadow, clBtnHighlight);
}

// Moves each side inwards, so (0, 0, 20, 10) by 3 becomes (3, 3, 17, 7). There is no lower limit:
// a side shorter than twice the amount comes out inverted, which callers must allow for.
TRect Shrunk(const TRect& r, int by)
{
    RECT inner = ToWinRect(r);
    InflateRect(&inner, -by, -by);
    return FromWinRect(inner);
}

void FrameControl(TCanvas* canvas, const TRect& rect, UINT type, UINT flags)
{
    RECT r = ToWinRect(rect);
    DrawFrameControl(canvas->Handle(), &r, type, flags);
}

// Confines drawing to a rectangle for the lifetime of the object. It is a scope guard: the
// constructor saves the DC's state and narrows the clip, and the destructor brings the old state
// back, so the length of the enclosing block decides how long the clip holds.
class TClip {
public:
    TClip(TCanvas* canvas, const TRect& clip) : FCanvas(canvas), FDC(canvas->Handle()), FSaved(SaveDC(FDC))
    {
        // Intersecting can only narrow the clip already in the DC, so whatever clipping the caller
        // has set stays in force inside this one.
        IntersectClipRect(FDC, clip.Left, clip.Top, clip.Right, clip.Bottom);
    }
    ~TClip()
    {
        // Goes back to the exact level the constructor recorded, which also drops any state saved
        // later and not yet restored.
        RestoreDC(FDC, FSaved);
        FCanvas->Refresh(); // the face may have replaced objects that the saved state still held
    }
    // A copy would restore the same saved level a second time, so copying is ruled out.
    TClip(const TClip&) = delete;
    TClip& operator=(const TClip&) = delete;

private:
    // The order of these fields matters: members are initialised as declared, and FSaved calls
    // SaveDC on FDC, which must be set by then.
    TCanvas* FCanvas;
    HDC FDC;
    int FSaved;
};

// Elements by state: normal, hot, pressed, focused, disabled.
template <class E>
using TByState = E[5];

// One arrow in its three possible looks: scroll bar arrows for a custom style, spin parts for the
// system theme, and a DrawFrameControl flag when there are no themes. Both tables are indexed by
// state, and their focused entry repeats the hot one.
struct TSpinElements {
    TByState<TThemedScrollBar> Custom;
    TByState<TThemedSpin> System;
    UINT Classic;
};

constexpr TSpinElements SpinUp{
    {tsArrowBtnUpNormal, tsArrowBtnUpHot, tsArrowBtnUpPressed, tsArrowBtnUpHot, tsArrowBtnUpDisabled},
    {tsUpNormal, tsUpHot, tsUpPressed, tsUpHot, tsUpDisabled},
    DFCS_SCROLLUP};
constexpr TSpinElements SpinDown{
    {tsArrowBtnDownNormal, tsArrowBtnDownHot, tsArrowBtnDownPressed, tsArrowBtnDownHot, tsArrowBtnDownDisabled},
    {tsDownNormal, tsDownHot, tsDownPressed, tsDownHot, tsDownDisabled},
    DFCS_SCROLLDOWN};
// In the system theme the horizontal spin parts are named by direction of change, not by side: the
// right arrow is the horizontal "up" part and the left arrow the horizontal "down" part.
constexpr TSpinElements SpinRight{
    {tsArrowBtnRightNormal, tsArrowBtnRightHot, tsArrowBtnRightPressed, tsArrowBtnRightHot, tsArrowBtnRightDisabled},
    {tsUpHorzNormal, tsUpHorzHot, tsUpHorzPressed, tsUpHorzHot, tsUpHorzDisabled},
    DFCS_SCROLLRIGHT};
constexpr TSpinElements SpinLeft{
    {tsArrowBtnLeftNormal, tsArrowBtnLeftHot, tsArrowBtnLeftPressed, tsArrowBtnLeftHot, tsArrowBtnLeftDisabled},
    {tsDownHorzNormal, tsDownHorzHot, tsDownHorzPressed, tsDownHorzHot, tsDownHorzDisabled},
    DFCS_SCROLLLEFT};

// Shared by the four spin painters, which differ only in the element set they pass. An invalid
// state draws nothing at all.
void DrawSpin(const TSpinElements& e, TCanvas* canvas, const TRect& rect, TscsCtrlState state,
              const TControl* control, double scale)
{
    if (!ValidState(state))
        return;
    if (!Themed(control)) {
        // The classic control has no hot or focused look, so those states come out like normal;
        // only pressed and disabled add a flag.
        UINT flags = e.Classic;
        if (state == scsPressed)
            flags |= DFCS_PUSHED;
        if (state == scsDisabled)
            flags |= DFCS_INACTIVE;
        FrameControl(canvas, rect, DFC_SCROLL, flags);
        return;
    }
    if (UsesCustomStyle(control))
        DrawThemed(canvas, rect, control, e.Custom[state], Dpi(scale));
    else
        DrawThemed(canvas, rect, control, e.System[state], Dpi(scale));
}

// A focused push button takes the theme's defaulted look. The read-only combo and the tool button
// below have no such entry and use their hot look for focus.
constexpr TByState<TThemedButton> PushButton{tbPushButtonNormal, tbPushButtonHot, tbPushButtonPressed,
                                             tbPushButtonDefaulted, tbPushButtonDisabled};
constexpr TByState<TThemedComboBox> ReadOnlyCombo{tcReadOnlyNormal, tcReadOnlyHot, tcReadOnlyPressed, tcReadOnlyHot,
                                                  tcReadOnlyDisabled};
constexpr TByState<TThemedToolBar> ToolButton{ttbButtonNormal, ttbButtonHot, ttbButtonPressed, ttbButtonHot,
                                              ttbButtonDisabled};

// Draws the focus rectangle 3 pixels inside the button. A custom style gets none here; the system
// theme gets the scaled rectangle, and the classic look gets the canvas's plain one. The caller
// passes in themed so that the test is not repeated.
void PushFocus(TCanvas* canvas, const TRect& rect, const TControl* control, double scale, bool showFocus,
               bool themed)
{
    if (!showFocus)
        return;
    if (themed && !UsesCustomStyle(control))
        DrawScaledFocusRect(canvas, Shrunk(rect, 3), scale);
    else if (!themed && !UsesCustomStyle(control))
        canvas->DrawFocusRect(Shrunk(rect, 3));
}

// The face and the focus rectangle have separate bounds because a segment's face is drawn wider
// than the segment itself, while its focus rectangle must stay within the visible part. A whole
// button passes the same rectangle twice.
void DrawPushFace(TCanvas* canvas, const TRect& elementRect, const TRect& focusRect, TscsCtrlState state,
                  const TControl* control, double scale, bool showFocus)
{
    if (!ValidState(state))
        return;
    const bool themed = Themed(control);
    // Without themes only pressed changes the face; a disabled button looks like a normal one
    // here, and its text colour has to show the difference.
    if (themed)
        DrawThemed(canvas, elementRect, control, PushButton[state]);
    else
        FrameControl(canvas, elementRect, DFC_BUTTON, DFCS_BUTTONPUSH | (state == scsPressed ? DFCS_PUSHED : 0));
    PushFocus(canvas, focusRect, control, scale, showFocus, themed);
}

void DrawToolFace(TCanvas* canvas, const TRect& rect, TscsCtrlState state, const TControl* control)
{
    if (!ValidState(state))
        return;
    // Unthemed tool buttons are flat: pressed is sunken, hot and focused are raised, and normal or
    // disabled paints nothing, so the background stays as it was.
    if (Themed(control))
        DrawThemed(canvas, rect, control, ToolButton[state]);
    else if (state == scsPressed)
        Sunken(canvas, rect);
    else if (state == scsHot || state == scsFocused)
        Raised(canvas, rect);
}

// The element of a segment reaches 20 pixels past the joints so that its rounded ends stay hidden.
TRect SegmentRect(TRect r, int kind)
{
    // A segment from 100 to 150 becomes 100 to 170 as the left one, 80 to 170 as a middle one and
    // 80 to 150 as the right one. No clip is set here, so the overhang shows wherever the canvas's
    // own clip lets it.
    if (kind == 1 || kind == 2)
        r.Right += 20;
    if (kind == 2 || kind == 3)
        r.Left -= 20;
    return r;
}

// Draws the joints after the face. Each is 2 pixels wide and straddles the edge: a segment ending
// at 100 draws it from 99 to 101, and a neighbour starting at 100 draws it in the same place, so
// either may be painted last.
void SegmentSeparators(TCanvas* canvas, const TRect& rect, int kind)
{
    auto separator = [&](int x) { DrawVertSeparator(canvas, Rect(x, rect.Top + 2, x + 2, rect.Bottom - 2), false, nullptr); };
    if (kind == 1 || kind == 2)
        separator(rect.Right - 1);
    if (kind == 2 || kind == 3)
        separator(rect.Left - 1);
}

// Paints a button made of a main part and a drop-down part at its right. The face callback paints
// the whole button in a given state; when only the drop-down is pressed, it runs twice under two
// clips, so that both halves come from one full-size face and meet without an inner border.
template <class DrawFace>
void DrawSplit(TCanvas* canvas, const TRect& rect, TscsCtrlState state, int dropWidth, bool dropPressed,
               bool separator, DrawFace face)
{
    // With a rectangle from 0 to 100 and a drop width of 18, the main part covers 0 to 82 and the
    // drop-down part 82 to 100.
    const int split = rect.Right - dropWidth;
    if (dropPressed) {
        {
            // The inner block ends this clip before the next one starts. The two rectangles do not
            // overlap, so with both in force the pressed half would be clipped away entirely. The
            // main part is drawn hot here, whatever state was passed.
            const TClip clip(canvas, Rect(rect.Left, rect.Top, split, rect.Bottom));
            face(scsHot);
        }
        const TClip clip(canvas, Rect(split, rect.Top, rect.Right, rect.Bottom));
        face(scsPressed);
    } else {
        face(state);
    }
    // Comes after the faces, which would otherwise paint over it. The line takes the first 2
    // columns of the drop-down part and stops 2 pixels short of the top and bottom.
    if (separator)
        DrawVertSeparator(canvas, Rect(split, rect.Top + 2, split + 2, rect.Bottom - 2), false, nullptr);
}

// Rows are the check kind (unchecked, checked, mixed) and columns the state, so both indexes must
// be checked before use. A focused box shows the normal element.
constexpr TThemedButton CheckElements[3][5] = {
    {tbCheckBoxUncheckedNormal, tbCheckBoxUncheckedHot, tbCheckBoxUncheckedPressed, tbCheckBoxUncheckedNormal,
     tbCheckBoxUncheckedDisabled},
    {tbCheckBoxCheckedNormal, tbCheckBoxCheckedHot, tbCheckBoxCheckedPressed, tbCheckBoxCheckedNormal,
     tbCheckBoxCheckedDisabled},
    {tbCheckBoxMixedNormal, tbCheckBoxMixedHot, tbCheckBoxMixedPressed, tbCheckBoxMixedNormal,
     tbCheckBoxMixedDisabled},
};

// Classic drawing has no flag of its own for a mixed box, so checked together with inactive, a
// greyed tick, stands for it. A disabled checked box and a disabled mixed one therefore look the
// same.
UINT ClassicCheckFlags(TscsCtrlState state, int kind)
{
    UINT flags = DFCS_BUTTONCHECK;
    if (state == scsDisabled)
        return flags | (kind == 0 ? DFCS_INACTIVE : DFCS_CHECKED | DFCS_INACTIVE);
    if (kind == 1)
        flags |= DFCS_CHECKED;
    else if (kind == 2)
        flags |= DFCS_CHECKED | DFCS_INACTIVE;
    if (state == scsPressed)
        flags |= DFCS_PUSHED;
    return flags;
}

// Asks the style for the real size of its check box at the scaled DPI. When the style cannot tell,
// the size is set back to 13 by 13, so a failed call leaves no half-written value behind.
TSize CheckBoxElementSize(TCanvas* canvas, const TControl* control, double scale)
{
    TSize size{13, 13};
    if (!Services(control)->GetElementSize(canvas->Handle(),
                                           TCustomStyleServices::GetElementDetails(tbCheckBoxCheckedNormal),
                                           esActual, size, Dpi(scale)))
        size = TSize{13, 13};
    return size;
}

enum class TCheckPlace { InBounds, AtLeft, Centered };

// The common check box painter: it settles the size, then the place, then draws the themed element
// or the classic frame. A kind outside 0 to 2 or an invalid state draws nothing, which also keeps
// the table lookup in range.
void DrawCheckBox(TCheckPlace place, TCanvas* canvas, const TRect& rect, TscsCtrlState state,
                  const TControl* control, double scale, int kind)
{
    if (!ValidState(state) || kind < 0 || kind > 2)
        return;
    // A focused check box is drawn only by the left-aligned painter, as a normal one.
    if (state == scsFocused && (place != TCheckPlace::AtLeft || !Themed(control)))
        return;
    const bool themed = Themed(control);
    // The classic box has a side of 13 pixels times the scale, with scales under 1 taken as 1: a
    // scale of 2 gives 26.
    const int classicSide = static_cast<int>(Round(Max(scale, 1.0) * 13));
    const TSize size = themed ? CheckBoxElementSize(canvas, control, scale) : TSize{classicSide, classicSide};
    TRect box;
    if (place == TCheckPlace::Centered && !themed) {
        const int cx = rect.Left + rect.Width() / 2, cy = rect.Top + rect.Height() / 2;
        const int h = static_cast<int>(Round(Max(scale, 1.0) * 6));
        // Built outwards from the centre point, so the side is 2h + 1 and always odd, with one
        // pixel exactly in the middle. At scale 1 h is 6 and the box is 13 wide; at 1.5 h is 9 and
        // it is 19 wide.
        box = Rect(cx - h, cy - h, cx + h + 1, cy + h + 1);
    } else if (place == TCheckPlace::Centered) {
        box = Bounds(rect.Left + (rect.Width() - size.cx) / 2, rect.Top + (rect.Height() - size.cy) / 2, size.cx,
                     size.cy);
    } else {
        TRect r = Rect(0, 0, size.cx, size.cy);
        CenterRectVertically(r, rect, box);
        // When the box is too wide, it moves left until its right edge meets the bounds. In bounds
        // from 0 to 10, a box from 0 to 13 ends up from -3 to 10, so it is the left side that
        // sticks out. The left-aligned variant skips this step.
        if (place == TCheckPlace::InBounds && box.Right > rect.Right) {
            RECT inside = ToWinRect(box);
            OffsetRect(&inside, rect.Right - box.Right, 0);
            box = FromWinRect(inside);
        }
    }
    if (themed)
        DrawThemed(canvas, box, control, CheckElements[kind][state], Dpi(scale));
    else
        FrameControl(canvas, box, DFC_BUTTON, ClassicCheckFlags(state, kind));
}

// An element drawn into a transparent 32-bit bitmap: GDI drawing leaves the alpha bytes 0, so
// pixels that were painted but kept alpha 0 are made opaque.
void DrawElementWithAlpha(TBitmap* bitmap, const TControl* control, const TThemedElementDetails& details)
{
    SetBitmapAlpha(bitmap, 0);
    FillBitmapPixels(bitmap, 0);
    bitmap->SetAlphaFormat(afPremultiplied);
    Services(control)->DrawElement(bitmap->Canvas()->Handle(), details,
                                   Rect(0, 0, bitmap->Width(), bitmap->Height()));
    // The loop below reads the pixels directly, and GDI may still hold batched drawing. Without
    // the flush it could see the bitmap as it was before the element was painted.
    GdiFlush();
    DWORD* pixels = BitmapPixels(bitmap);
    const int count = bitmap->Width() * bitmap->Height();
    // A painted pixel such as 0x00336699 becomes 0xFF336699, while an untouched 0x00000000 stays
    // transparent. Pixels to which the style gave an alpha of its own are left alone, so soft
    // edges survive.
    for (int i = 0; i < count; ++i)
        if ((pixels[i] >> 24) == 0 && (pixels[i] & 0xFFFFFF) != 0)
            pixels[i] |= 0xFF000000;
}

// The colour counts only if the call succeeds and yields something other than clNone; a style that
// reports success without a colour still leads to the fallback.
TColor ElementTextColor(const TControl* control, const TThemedElementDetails& details, TColor fallback)
{
    TColor color = clNone;
    if (Services(control)->GetElementColor(details, ecTextColor, color) && color != clNone)
        return color;
    return fallback;
}

// The text colours for controls without a custom style: only disabled differs, and any other
// value, valid or not, takes the normal button text.
TColor PlainTextColor(TscsCtrlState state) { return state == scsDisabled ? clGrayText : clBtnText; }

} // namespace

void DrawSpinUpButton(TCanvas* canvas, const TRect& rect, TscsCtrlState state, const TControl* control, double scale)
{
    DrawSpin(SpinUp, canvas, rect, state, control, scale);
    // A short system-style up arrow loses its top edge: draw it again, taller, over the top rows.
    if (ValidState(state) && Themed(control) && !UsesCustomStyle(control) && rect.Height() <= 9) {
        // The arrow is drawn again in a 10-pixel-high box but clipped to the top 2 rows. For a
        // button 8 pixels high, rows 0 and 1 come from the taller drawing and rows 2 to 7 keep the
        // first one.
        const TRect clip = Rect(rect.Left, rect.Top, rect.Right, rect.Top + 2);
        DrawThemed(canvas, Rect(rect.Left, rect.Top, rect.Right, rect.Top + 10), control, SpinUp.System[state],
                   Dpi(scale), &clip);
    }
}

void DrawSpinDownButton(TCanvas* canvas, const TRect& rect, TscsCtrlState state, const TControl* control,
                        double scale)
{
    DrawSpin(SpinDown, canvas, rect, state, control, scale);
}

void DrawSpinRightButton(TCanvas* canvas, const TRect& rect, TscsCtrlState state, const TControl* control,
                         double scale)
{
    DrawSpin(SpinRight, canvas, rect, state, control, scale);
}

void DrawSpinLeftButton(TCanvas* canvas, const TRect& rect, TscsCtrlState state, const TControl* control,
                        double scale)
{
    DrawSpin(SpinLeft, canvas, rect, state, control, scale);
}

void DrawPushButton(TCanvas* canvas, const TRect& rect, TscsCtrlState state, const TControl* control, double scale,
                    bool showFocus)
{
    DrawPushFace(canvas, rect, rect, state, control, scale, showFocus);
}

void DrawComboButtonFace(TCanvas* canvas, const TRect& rect, TscsCtrlState state, const TControl* control,
                         double scale, bool showFocus)
{
    // On Windows 11 with the system theme, the face is that of a read-only combo box. Everything
    // else, an invalid state included, goes to the push button painter, which makes its own
    // checks.
    if (IsWindows11() && !UsesCustomStyle(control) && Themed(control) && ValidState(state)) {
        DrawThemed(canvas, rect, control, ReadOnlyCombo[state]);
        PushFocus(canvas, rect, control, scale, showFocus, true);
        return;
    }
    DrawPushButton(canvas, rect, state, control, scale, showFocus);
}

void DrawToolButton(TCanvas* canvas, const TRect& rect, TscsCtrlState state, const TControl* control)
{
    DrawToolFace(canvas, rect, state, control);
}

void DrawToolButtonFramed(TCanvas* canvas, const TRect& rect, TscsCtrlState state, const TControl* control)
{
    // Only the unthemed look gets this frame, in the plain button face colour. It goes first so
    // that the raised or sunken edge drawn next lies on top of it.
    if (!Themed(control)) {
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(clBtnFace);
        canvas->FrameRect(rect);
    }
    DrawToolFace(canvas, rect, state, control);
}

void DrawSegmentPushButton(TCanvas* canvas, const TRect& rect, TscsCtrlState state, const TControl* control,
                           double scale, int segmentKind, bool showFocus)
{
    // Focused becomes hot because the push button table would give the defaulted look. The focus
    // rectangle follows showFocus alone and uses the unwidened bounds. The separators come
    // afterwards, since the widened face covers the joints.
    DrawPushFace(canvas, SegmentRect(rect, segmentKind), rect, state == scsFocused ? scsHot : state, control, scale,
                 showFocus);
    SegmentSeparators(canvas, rect, segmentKind);
}

void DrawSegmentToolButton(TCanvas* canvas, const TRect& rect, TscsCtrlState state, const TControl* control,
                           int segmentKind)
{
    DrawToolFace(canvas, SegmentRect(rect, segmentKind), state, control);
    SegmentSeparators(canvas, rect, segmentKind);
}

void DrawSplitPushButton(TCanvas* canvas, const TRect& rect, TscsCtrlState state, const TControl* control,
                         int dropWidth, bool dropPressed)
{
    DrawSplit(canvas, rect, state, dropWidth, dropPressed, true,
              [&](TscsCtrlState s) { DrawPushButton(canvas, rect, s, control, 1, false); });
}

void DrawSplitToolButton(TCanvas* canvas, const TRect& rect, TscsCtrlState state, const TControl* control,
                         int dropWidth, bool dropPressed)
{
    // A tool button at rest has no visible face, so the separator appears only when state is hot,
    // pressed or focused. The state decides this alone; dropPressed has no say in it.
    DrawSplit(canvas, rect, state, dropWidth, dropPressed, state != scsNormal && state != scsDisabled,
              [&](TscsCtrlState s) { DrawToolButton(canvas, rect, s, control); });
}

void DrawCheckBoxInBounds(TCanvas* canvas, const TRect& rect, TscsCtrlState state, const TControl* control,
                          double scale, int checkKind)
{
    DrawCheckBox(TCheckPlace::InBounds, canvas, rect, state, control, scale, checkKind);
}

void DrawCheckBoxAtLeft(TCanvas* canvas, const TRect& rect, TscsCtrlState state, const TControl* control,
                        double scale, int checkKind)
{
    DrawCheckBox(TCheckPlace::AtLeft, canvas, rect, state, control, scale, checkKind);
}

void DrawCheckBoxCentered(TCanvas* canvas, const TRect& rect, TscsCtrlState state, const TControl* control,
                          double scale, int checkKind)
{
    DrawCheckBox(TCheckPlace::Centered, canvas, rect, state, control, scale, checkKind);
}

// For a themed box this is the width of the same element at the same DPI that DrawCheckBox uses,
// so space reserved with it fits what is drawn.
int GetCheckBoxSize(TCanvas* canvas, const TControl* control, double scale)
{
    return Themed(control) ? CheckBoxElementSize(canvas, control, scale).cx : 13;
}

void DrawComboDropDownButton(TCanvas* canvas, const TRect& rect, TscsCtrlState state, const TControl* control,
                             double scale, bool atLeft, bool separatePart)
{
    if (!ValidState(state))
        return;
    const bool themed = Themed(control);
    // The separate left and right button parts are used only with the system theme and from major
    // version 6 on. A custom style, or a caller that does not ask for the separate part, gets the
    // plain drop-down element.
    if (separatePart && !UsesCustomStyle(control) && themed && WindowsMajorVersion() >= 6) {
        // The part is drawn one pixel larger at the top, the bottom and its outer side: a
        // right-hand button at (10, 10, 30, 30) is painted at (10, 9, 31, 31). The side facing the
        // edit area does not move.
        TRect r = rect;
        r.Bottom += 1;
        r.Top -= 1;
        if (atLeft)
            r.Left -= 1;
        else
            r.Right += 1;
        constexpr TByState<TThemedComboBox> right{tcDropDownButtonRightNormal, tcDropDownButtonRightHot,
                                                   tcDropDownButtonRightPressed, tcDropDownButtonRightHot,
                                                   tcDropDownButtonRightDisabled};
        constexpr TByState<TThemedComboBox> left{tcDropDownButtonLeftNormal, tcDropDownButtonLeftHot,
                                                  tcDropDownButtonLeftPressed, tcDropDownButtonLeftHot,
                                                  tcDropDownButtonLeftDisabled};
        DrawThemed(canvas, r, control, (atLeft ? left : right)[state], Dpi(scale));
    } else if (themed) {
        constexpr TByState<TThemedComboBox> plain{tcDropDownButtonNormal, tcDropDownButtonHot, tcDropDownButtonPressed,
                                                   tcDropDownButtonHot, tcDropDownButtonDisabled};
        DrawThemed(canvas, rect, control, plain[state], Dpi(scale));
    } else {
        FrameControl(canvas, rect, DFC_BUTTON, DFCS_BUTTONPUSH | (state == scsPressed ? DFCS_PUSHED : 0));
        DrawTriangleArrow(canvas, rect, clBtnText, 1, 4);
    }
}

// Renders the selection into a bitmap of the rectangle's size first and then blends that at one
// alpha, which lets themed elements fade even though DrawElement takes no alpha. Empty rectangles
// return early, as there is no bitmap to make.
void DrawSelectionAlpha(TCanvas* canvas, const TRect& rect, Byte alpha, const TControl* control)
{
    if (rect.Width() <= 0 || rect.Height() <= 0)
        return;
    auto bitmap = MakeBitmap32(rect.Width(), rect.Height());
    const TRect local = Rect(0, 0, rect.Width(), rect.Height());
    if ((!Themed(control) || IsWindowsXP()) && !UsesCustomStyle(control)) {
        Fill(bitmap->Canvas(), local, clHighlight);
        // GDI fills leave the alpha bytes at 0, which would make the highlight invisible in the
        // blend, so they are set to opaque after the fill.
        SetBitmapAlpha(bitmap.get(), 255);
    } else if (UsesCustomStyle(control)) {
        DrawElementWithAlpha(bitmap.get(), control, TCustomStyleServices::GetElementDetails(tgCellSelected));
    } else {
        DrawElementWithAlpha(bitmap.get(), control,
                             TCustomStyleServices::GetElementDetails(tmcGridCellBackgroundSelected));
    }
    DrawBitmapAlpha(bitmap.get(), canvas, rect.Left, rect.Top, alpha);
}

// Focused or opaque selections are drawn at full strength, others in a weaker form: a custom style
// fades its element to alpha 175, the system theme has an element for lists without focus, and the
// classic look blends the highlight colour.
void DrawItemSelection(TCanvas* canvas, const TRect& rect, bool focused, const TControl* control, bool opaque)
{
    if (rect.Width() <= 0 || rect.Height() <= 0)
        return;
    const bool custom = UsesCustomStyle(control);
    // The brush is set up before the choice because both branches depend on it: FillRect paints
    // with it, and this overload of FillRectAlpha takes its colour from it. Alpha 200 of 255 lets
    // some of the background through.
    auto classic = [&] {
        canvas->Brush()->SetColor(clHighlight);
        canvas->Brush()->SetStyle(bsSolid);
        if (focused || opaque)
            canvas->FillRect(rect);
        else
            FillRectAlpha(canvas, rect, 200);
    };
    if (custom && !focused && !opaque) {
        DrawSelectionAlpha(canvas, rect, 175, control);
    } else if (!Themed(control) || (IsWindowsXP() && !custom)) {
        classic();
    } else {
        // The DC's state is saved around the themed drawing and restored before the fallback, so
        // classic always starts from the DC as the caller handed it over.
        const int saved = SaveDC(canvas->Handle());
        bool drawn;
        if (custom)
            drawn = DrawThemed(canvas, rect, control, tgCellSelected);
        else if (focused || opaque)
            drawn = DrawThemed(canvas, rect, control, tmcGridCellBackgroundSelected);
        else
            drawn = DrawThemed(canvas, rect, control, tmcGridCellBackgroundSelectedNotFocused);
        RestoreDC(canvas->Handle(), saved);
        // A theme without the element still shows the selection.
        if (!drawn)
            classic();
    }
}

void DrawHeaderSection(TCanvas* canvas, const TRect& rect, TscsCtrlState state, const TControl* control)
{
    if (!ValidState(state))
        return;
    if (Themed(control)) {
        // Focus borrows the hot cell and disabled the normal one. A disabled header is therefore
        // told apart by its text, for which GetHeaderSectionTextColor has a separate case.
        constexpr TByState<TThemedGrid> header{tgFixedCellNormal, tgFixedCellHot, tgFixedCellPressed, tgFixedCellHot,
                                               tgFixedCellNormal};
        DrawThemed(canvas, rect, control, header[state]);
        return;
    }
    Fill(canvas, rect, clBtnFace);
    if (state == scsPressed)
        Sunken(canvas, rect);
    else
        Raised(canvas, rect);
}

void DrawEditBorder(TCanvas* canvas, const TRect& rect, TscsCtrlState state, const TControl* control)
{
    if (!Themed(control)) {
        // Two nested rings make the sunken edge. DrawFrame3D takes r by reference, so the second
        // ring starts from the rectangle that the first call left behind, and their order cannot
        // be swapped.
        TRect r = rect;
        DrawFrame3D(canvas, r, clBtnShadow, clBtnHighlight);
        DrawFrame3D(canvas, r, cl3DDkShadow, cl3DLight);
        return;
    }
    // The outer two pixel rings are first painted in the face colour, so whatever the border
    // element leaves uncovered there shows that colour and not old content. An invalid state gets
    // these rings and no border.
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(GetStyleSystemColor(clBtnFace, control));
    canvas->FrameRect(rect);
    canvas->FrameRect(Shrunk(rect, 1));
    // Pressed has no look of its own and is drawn as normal; disabled takes the disabled border.
    switch (state) {
    case scsNormal:
    case scsPressed: DrawThemed(canvas, rect, control, teEditBorderNoScrollNormal); break;
    case scsHot: DrawThemed(canvas, rect, control, teEditBorderNoScrollHot); break;
    case scsFocused:
        DrawThemed(canvas, rect, control,
                   UsesCustomStyle(control) ? teEditBorderNoScrollHot : teEditBorderNoScrollFocused);
        break;
    case scsDisabled: DrawThemed(canvas, rect, control, teEditBorderNoScrollDisabled); break;
    default: break;
    }
}

// Two one-pixel rings, the shadow colour outside and the window colour inside. The interior is not
// touched, so this can be drawn after the content.
void DrawFlatBorder(TCanvas* canvas, const TRect& rect, const TControl* control)
{
    const bool custom = UsesCustomStyle(control);
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(custom ? GetStyleSystemColor(clBtnShadow, control) : clBtnShadow);
    canvas->FrameRect(rect);
    canvas->Brush()->SetColor(custom ? GetStyleSystemColor(clWindow, control) : clWindow);
    canvas->FrameRect(Shrunk(rect, 1));
}

// Only a custom style paints its window element; the system theme and the classic look both get a
// flat button face fill.
void DrawFormBackground(TCanvas* canvas, const TRect& rect, const TControl* control)
{
    if (UsesCustomStyle(control) && Themed(control))
        Services(control)->DrawElement(canvas->Handle(), TCustomStyleServices::GetElementDetails(teWindow, 0, 0),
                                       rect);
    else
        Fill(canvas, rect, clBtnFace);
}

void DrawItemProgressBar(TCanvas* canvas, const TRect& rect, int minimum, const TControl* control, int position,
                         int maximum)
{
    // A position past the maximum fills the bar, and no more.
    const double f = minimum == maximum || position < minimum
                         ? 0
                         : Min(1.0, double(position - minimum) / double(maximum - minimum));
    TRect inner = Shrunk(rect, 1);
    // The filled part lies inside a 1-pixel border. In a bar 102 wide with a range of 0 to 200,
    // position 50 gives a fraction of 0.25, so the fill is 25 of the 100 inner pixels. An empty
    // range counts as 0, which also avoids dividing by zero.
    inner.Right = inner.Left + static_cast<int>(Round((rect.Width() - 2) * f));
    const HDC dc = canvas->Handle();
    // Pen, brush and pen colour are selected straight into the DC below, without the canvas
    // knowing. Restoring this state at the end puts the former objects back.
    const int saved = SaveDC(dc);
    if (Themed(control)) {
        DrawThemed(canvas, rect, control, tpBar);
        // At position 0, or in a bar too narrow to have an inside, the chunk has no width and is
        // skipped.
        if (inner.Width() > 0)
            DrawThemed(canvas, inner, control, tpChunk);
    } else {
        SelectObject(dc, GetStockObject(DC_PEN));
        SetDCPenColor(dc, static_cast<COLORREF>(ColorToRGB(clBtnShadow)));
        SelectObject(dc, GetStockObject(WHITE_BRUSH));
        ::Rectangle(dc, rect.Left, rect.Top, rect.Right, rect.Bottom);
        if (inner.Width() > 0) {
            // The brush is passed to FillRect and never selected into the DC, so it can be deleted
            // at once.
            HBRUSH green = CreateSolidBrush(RGB(0, 128, 0));
            RECT r = ToWinRect(inner);
            FillRect(dc, &r, green);
            DeleteObject(green);
        }
    }
    RestoreDC(dc, saved);
}

// The rectangle comes by value because it is adjusted here. Pressed is treated as the selected
// tab, which reaches 2 pixels further down; without themes the others start 2 pixels lower. For
// rows 0 to 20, the selected tab covers 0 to 22 and an unthemed normal one 2 to 20.
void DrawTabButton(TCanvas* canvas, TRect rect, TscsCtrlState state, const TControl* control)
{
    if (state == scsPressed)
        state = scsFocused;
    if (state == scsFocused)
        rect.Bottom += 2;
    else if (!Themed(control))
        rect.Top += 2;
    if (state == scsDisabled)
        DrawTabItemAlpha(canvas, rect, 150, control);
    else
        DrawTabItem(canvas, rect, state, control);
}

// Focused means the selected tab here, and any state other than focused or hot looks normal. The
// unthemed version ignores the state altogether, since DrawTabButton already shows selection by
// the tab's height.
void DrawTabItem(TCanvas* canvas, const TRect& rect, TscsCtrlState state, const TControl* control)
{
    if (Themed(control)) {
        const int saved = SaveDC(canvas->Handle());
        DrawThemed(canvas, rect, control,
                   state == scsFocused ? ttTabItemSelected : state == scsHot ? ttTabItemHot : ttTabItemNormal);
        RestoreDC(canvas->Handle(), saved);
        return;
    }
    const int w = rect.Width(), h = rect.Height();
    if (w <= 0 || h <= 0)
        return;
    TBitmap bitmap;
    bitmap.SetSize(w, h);
    TCanvas* c = bitmap.Canvas();
    Fill(c, Rect(0, 0, w, h), clBtnFace);
    // Two rings open at the bottom: light on the left and top, dark on the right.
    auto ring = [&](int inset, TColor light, TColor dark) {
        // LineTo leaves out its last point, so the light line stops one pixel before the right
        // corner, and the dark line begins there. With a width of 10 and inset 0, the top edge is
        // light from 0 to 8 and column 9 is dark. Starting at h, just below the bitmap, keeps the
        // bottom open.
        c->Pen()->SetColor(light);
        c->MoveTo(inset, h);
        c->LineTo(inset, inset);
        c->LineTo(w - 1 - inset, inset);
        c->Pen()->SetColor(dark);
        c->MoveTo(w - 1 - inset, inset);
        c->LineTo(w - 1 - inset, h);
    };
    ring(0, clBtnHighlight, cl3DDkShadow);
    ring(1, cl3DLight, clBtnShadow);
    canvas->Draw(rect.Left, rect.Top, &bitmap);
}

// Always uses the normal tab element, whatever state led here; the alpha alone gives the faded
// look that DrawTabButton wants for a disabled tab.
void DrawTabItemAlpha(TCanvas* canvas, const TRect& rect, Byte alpha, const TControl* control)
{
    if (rect.Width() <= 0 || rect.Height() <= 0)
        return;
    auto bitmap = MakeBitmap32(rect.Width(), rect.Height());
    if ((Themed(control) && !IsWindowsXP()) || UsesCustomStyle(control)) {
        DrawElementWithAlpha(bitmap.get(), control, TCustomStyleServices::GetElementDetails(ttTabItemNormal));
    } else {
        // Without themes a disabled tab is not drawn.
        FillBitmapPixels(bitmap.get(), 0);
    }
    DrawBitmapAlpha(bitmap.get(), canvas, rect.Left, rect.Top, alpha);
}

// ---------------------------------------------------------------------------------------------

TColor GetButtonTextColor(TscsCtrlState state, const TControl* control)
{
    // Without a custom style the colour does not depend on the theme's elements. With one, it is
    // read from the same element table the painter uses, so text and face agree; the state is
    // tested before the lookup and the fallback is clBtnFace. The other getters follow this
    // pattern with their own elements.
    if (!UsesCustomStyle(control))
        return PlainTextColor(state);
    return ValidState(state) ? ElementTextColor(control, TCustomStyleServices::GetElementDetails(PushButton[state]),
                                                clBtnFace)
                             : clBtnFace;
}

TColor GetToolButtonTextColor(TscsCtrlState state, const TControl* control)
{
    if (!UsesCustomStyle(control))
        return PlainTextColor(state);
    return ValidState(state) ? ElementTextColor(control, TCustomStyleServices::GetElementDetails(ToolButton[state]),
                                                clBtnFace)
                             : clBtnFace;
}

TColor GetCheckBoxTextColor(TscsCtrlState state, const TControl* control)
{
    if (!UsesCustomStyle(control))
        return PlainTextColor(state);
    // Focused text takes the colour of the hot element, although DrawCheckBox draws the focused
    // box itself with the normal one.
    constexpr TByState<TThemedButton> elements{tbCheckBoxUncheckedNormal, tbCheckBoxUncheckedHot,
                                               tbCheckBoxUncheckedPressed, tbCheckBoxUncheckedHot,
                                               tbCheckBoxUncheckedDisabled};
    return ValidState(state)
               ? ElementTextColor(control, TCustomStyleServices::GetElementDetails(elements[state]), clBtnText)
               : clBtnText;
}

TColor GetHeaderSectionTextColor(TscsCtrlState state, const TControl* control)
{
    if (!UsesCustomStyle(control))
        return PlainTextColor(state);
    // The header table has no disabled cell, so the disabled text colour is borrowed from a
    // disabled check box. The states after this are compared and not used as an index, so an
    // unknown one simply counts as normal.
    if (state == scsDisabled)
        return ElementTextColor(control, TCustomStyleServices::GetElementDetails(tbCheckBoxUncheckedDisabled),
                                clBtnFace);
    const TThemedGrid element = state == scsHot ? tgFixedCellHot : state == scsPressed ? tgFixedCellPressed
                                                                                       : tgFixedCellNormal;
    return ElementTextColor(control, TCustomStyleServices::GetElementDetails(element), clBtnFace);
}

TColor GetTabTextColor(TscsCtrlState state, const TControl* control)
{
    if (!UsesCustomStyle(control))
        return PlainTextColor(state);
    // Focused is the selected tab, as in DrawTabItem, and pressed reads as normal. Callers that
    // treat pressed as selected go through GetTabButtonTextColor.
    constexpr TByState<TThemedTab> elements{ttTabItemNormal, ttTabItemHot, ttTabItemNormal, ttTabItemSelected,
                                            ttTabItemDisabled};
    return ValidState(state)
               ? ElementTextColor(control, TCustomStyleServices::GetElementDetails(elements[state]), clBtnFace)
               : clBtnFace;
}

TColor GetTabButtonTextColor(TscsCtrlState state, const TControl* control)
{
    // Makes the same swap of pressed to focused as DrawTabButton, so the text suits the selected
    // tab drawn behind it. The two must change together.
    return GetTabTextColor(state == scsPressed ? scsFocused : state, control);
}

TColor GetCaptionTextColor(TscsCtrlState state, const TControl* control)
{
    if (!UsesCustomStyle(control))
        return state == scsDisabled ? clInactiveCaptionText : clCaptionText;
    return ElementTextColor(
        control, TCustomStyleServices::GetElementDetails(state == scsDisabled ? twCaptionInactive : twCaptionActive),
        clBtnText);
}

TColor GetEditColor(TscsCtrlState state, const TControl* control)
{
    if (!UsesCustomStyle(control))
        return clWindow;
    return Services(control)->GetStyleColor(state == scsNormal ? scEdit : scEditDisabled);
}

TColor GetEditFontColor(TscsCtrlState state, const TControl* control)
{
    if (!UsesCustomStyle(control))
        return state == scsDisabled ? clGrayText : clWindowText;
    return Services(control)->GetStyleFontColor(state == scsNormal ? sfEditBoxTextNormal : sfEditBoxTextDisabled);
}

TColor GetSelectionTextColor(const TControl* control)
{
    const bool custom = UsesCustomStyle(control);
    // The same condition under which DrawItemSelection fills with clHighlight itself, so the text
    // has to be the matching highlight text. If one test changes, the other must follow.
    if (!Themed(control) || (IsWindowsXP() && !custom))
        return clHighlightText;
    // With the system theme on Windows 11, selected text keeps the ordinary window text colour.
    // Custom styles are excluded and take their colour from the selected cell below.
    if (IsWindows11() && !custom)
        return clWindowText;
    return ElementTextColor(control, TCustomStyleServices::GetElementDetails(tgCellSelected), clHighlightText);
}
