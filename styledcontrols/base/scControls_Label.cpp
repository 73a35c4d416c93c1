// The kit's label: transparent text with auto size, vertical alignment, end ellipsis, an
// accelerator for another control, a glow behind the text, and dragging its form.
#include <algorithm>

#include "WideText.h"
#include "scControls.h"

TAVIN_PUBLISHED(TscLabel)
{
    TAVIN_PROPERTY(bool, DragForm);
    TAVIN_PROPERTY(bool, DragTopForm);
    TAVIN_PROPERTY(TscGlowEffect*, GlowEffect);
    TAVIN_PROPERTY(bool, AutoSize);
    TAVIN_PROPERTY(TTextLayout, Layout).Default(tlTop);
    TAVIN_PROPERTY(TAlignment, Alignment).Default(taLeftJustify);
    TAVIN_PROPERTY(TscVertAlignment, VertAlignment).Default(scvtaTop);
    TAVIN_PROPERTY(TWinControl*, FocusControl);
    TAVIN_PROPERTY(bool, ShowAccelChar).Default(true);
    TAVIN_PROPERTY(bool, WordWrap).Default(false);
    TAVIN_PROPERTY(bool, ShowEllipsis).Default(false);
    TAVIN_PROPERTY(bool, UseFontColorToStyleColor);
    TAVIN_PROPERTY(String, Caption);
}

TscLabel::TscLabel(TComponent* owner) : TscCustomControl(owner), FGlowEffect(std::make_unique<TscGlowEffect>())
{
    FGlowEffect->FControl = this;
    // The colour is set before the change handler is attached, so it does not call GlowChanged on
    // a half-built label.
    FGlowEffect->SetColor(clBtnShadow);
    FGlowEffect->SetOwnerOnChange(MakeHandler<&TscLabel::GlowChanged>(this));
    SetBounds(Left(), Top(), 65, 17);
}

TscLabel::~TscLabel() = default;

void TscLabel::GlowChanged(TObject*)
{
    // While the form is loading nothing is done per property; Loaded sizes the label once at the
    // end.
    if (ComponentState().Contains(csLoading))
        return;
    FGlow.Invalidate();
    RePaintControl();
    // The glow's size and offset are part of the automatic size, so the bounds follow them.
    AdjustBounds();
}

void TscLabel::SetFocusControl(TWinControl* value)
{
    ReplaceComponentReference(this, FFocusControl, value);
}

void TscLabel::Notification(TComponent* component, TOperation operation)
{
    TscCustomControl::Notification(component, operation);
    // Without this, the accelerator in WndProc would give the focus to a control that has been
    // freed.
    if (operation == opRemove && component == FFocusControl)
        FFocusControl = nullptr;
}

void TscLabel::SetAutoSize(bool value)
{
    if (FAutoSize == value)
        return;
    FAutoSize = value;
    AdjustBoundsAndRepaint();
}

void TscLabel::SetWordWrap(bool value)
{
    if (FWordWrap == value)
        return;
    FWordWrap = value;
    AdjustBoundsAndRepaint();
}

void TscLabel::AdjustBoundsAndRepaint()
{
    // A resize handler the new bounds run may free the label.
    if (Survives([this] { AdjustBounds(); }))
        RePaintControl();
}

void TscLabel::Loaded()
{
    TscCustomControl::Loaded();
    // AdjustBounds does nothing in the loading state, which the inherited call ends, so it has to
    // come second.
    AdjustBounds();
}

void TscLabel::ChangeScale(int m, int d, bool isDpiChange)
{
    // A resize handler the scaling runs may free the control.
    if (!Survives([&] { TscCustomControl::ChangeScale(m, d, isDpiChange); }))
        return;
    // The inherited call changes the font with the scale, so the text is measured again.
    AdjustBounds();
}

void TscLabel::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case CM_DIALOGCHAR:
        // The accelerator works only while the label is enabled, shows accelerators and has a
        // control that can take the focus. Result 1 marks the key as used, so the search for its
        // owner stops.
        if (FFocusControl && Enabled() && FShowAccelChar && IsAccel(static_cast<Char>(message.WParam), Caption()) &&
            FFocusControl->CanFocus()) {
            FFocusControl->SetFocus();
            message.Result = 1;
            return;
        }
        break; // not this label's key: the controls inside it may take it
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED:
        // The base goes first, so the measuring sees the new text or font. The return keeps it
        // from running twice.
        TscCustomControl::WndProc(message);
        AdjustBoundsAndRepaint();
        return;
    default: break;
    }
    TscCustomControl::WndProc(message);
}

void TscLabel::DoDrawText(TCanvas* canvas, TRect& rect, UINT flags)
{
    // Serves both measuring and drawing: with DT_CALCRECT nothing is painted, and in both cases
    // the rectangle is handed back to the caller.
    String text = GetLabelText();
    // An empty text, or a lone accelerator mark, would measure without height. The added space
    // keeps an automatic label one line high.
    if ((flags & DT_CALCRECT) && (text.empty() || (FShowAccelChar && text == u"&")))
        text += u' ';
    if (!FShowAccelChar)
        flags |= DT_NOPREFIX;
    RECT r = ToWinRect(rect);
    DrawShapedText(canvas->Handle(), text, r, flags);
    rect = Rect(r.left, r.top, r.right, r.bottom);
}

void TscLabel::AdjustBounds()
{
    // Besides the loading states, the labels left alone are those aligned to the top, the bottom
    // or the whole client area, whose width the parent sets.
    const TComponentState state = ComponentState();
    if (state.Contains(csReading) || state.Contains(csLoading) || !FAutoSize || Align() == alTop ||
        Align() == alBottom || Align() == alClient)
        return;
    // Measures on a one-pixel bitmap, so the label needs no window of its own for it.
    auto scratch = MakeBitmap32(1, 1);
    TCanvas* canvas = scratch->Canvas();
    canvas->SetFont(Font());
    // The present width is the limit at which a wrapped text breaks its lines; the height is
    // replaced by the measured one.
    TRect r = Rect(0, 0, Width(), Height());
    DoDrawText(canvas, r, DT_CALCRECT | DT_EXPANDTABS | (FWordWrap ? DT_WORDBREAK : 0));
    int width = r.Width(), height = r.Height();
    if (GlowOn()) {
        // A glow of size 5 and offset 1 makes the label 11 pixels wider and higher.
        const int grow = 2 * FGlowEffect->GlowSize() + FGlowEffect->Offset();
        width += grow;
        height += grow;
    }
    TAlignment alignment = FAlignment;
    if (IsBiDiRightToLeft() && alignment != taCenter)
        alignment = alignment == taLeftJustify ? taRightJustify : taLeftJustify;
    // Right-aligned text keeps its right edge: a label at 100, 65 wide, that shrinks to 40 moves
    // to 125. The other alignments keep the left edge.
    const int left = alignment == taRightJustify ? Left() + Width() - width : Left();
    SetBounds(left, Top(), width, height);
}

void TscLabel::Draw(TCanvas* canvas, TscsCtrlState state)
{
    canvas->SetFont(Font());
    // In the normal state the label's own colour can be mapped through the style. Any other state,
    // or the option being off, takes the check box text colour.
    if (IsStyledFont(this))
        canvas->Font()->SetColor(state != scsNormal || !FUseFontColorToStyleColor
                                     ? GetCheckBoxTextColor(state, this)
                                     : GetStyleSystemColor(Font()->Color(), this));
    canvas->Brush()->SetStyle(bsClear);
    const String text = GetLabelText();
    const int w = Width(), h = Height();
    const int g = GlowOn() ? FGlowEffect->GlowSize() : 0, o = GlowOn() ? FGlowEffect->Offset() : 0;
    // Leaves room for the glow around the text: with size 5 and offset 1 a 100 by 20 label draws
    // in (4, 4) to (94, 14). An offset larger than the size would give a negative start, which is
    // cut to 0 below.
    TRect r = GlowOn() ? Rect(g - o, g - o, w - g - o, h - g - o) : ClientRect();
    r.Left = std::max(r.Left, 0);
    r.Top = std::max(r.Top, 0);
    UINT flags = DT_EXPANDTABS | (FWordWrap ? DT_WORDBREAK : 0);
    flags |= FAlignment == taLeftJustify ? DT_LEFT : FAlignment == taRightJustify ? DT_RIGHT : DT_CENTER;
    if (!FShowAccelChar)
        flags |= DT_NOPREFIX;
    // An automatic label is as wide as its text, so the ellipsis is for fixed sizes only.
    if (!FAutoSize && FShowEllipsis)
        flags |= DT_END_ELLIPSIS;
    if (FVertAlignment != scvtaTop) {
        // The text is measured with the flags it is drawn with, so wrapping counts. In a label 40
        // high, text of 16 is centred from 12 to 28; at the bottom the glow's room is kept free
        // below it.
        TRect measured = r;
        DoDrawText(canvas, measured, DrawTextBiDiModeFlags(flags) | DT_CALCRECT);
        const int th = measured.Height();
        r.Top = FVertAlignment == scvtaCenter ? (h - th) / 2 : h - th - (GlowOn() ? g + o : 0);
        r.Bottom = r.Top + th;
    }
    if (!GlowOn()) {
        DoDrawText(canvas, r, DrawTextBiDiModeFlags(flags));
        return;
    }
    TscGlowKey key = TscGlowKey::Of(text, Font(), FGlowEffect.get(), FWordWrap);
    // The label's size, alignment and text options join the shared part of the key, so that a
    // change in one of them rebuilds the cached glow.
    key.Width = w;
    key.Height = h;
    key.Alignment = FAlignment;
    key.Layout = FLayout;
    key.ShowAccelChar = FShowAccelChar;
    key.ShowEllipsis = FShowEllipsis;
    key.RightToLeft = IsBiDiRightToLeft();
    const bool rebuild = FGlow.NeedsRebuild(key);
    // The glow painter applies the reading order itself.
    DrawGlowText(FGlow.Buffer, rebuild, canvas, !FShowAccelChar, IsBiDiRightToLeft(), FGlowEffect->GetAlphaValue(),
                 FGlowEffect->Intensive(), g, FGlowEffect->GetColor(), o, flags, text, r);
}

void TscLabel::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    // The second press of a double click does not start a drag.
    if (button == mbLeft && !shift.Contains(ssDouble) && FDragForm)
        FDrag.Press(this, FDragTopForm, ::Point(x, y));
    TscCustomControl::MouseDown(button, shift, x, y);
}

void TscLabel::MouseMove(TShiftState shift, int x, int y)
{
    // Does nothing until a press has started a drag.
    FDrag.Move(this, ::Point(x, y));
    TscCustomControl::MouseMove(shift, x, y);
}

void TscLabel::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    // Ends the drag whichever button goes up.
    FDrag.Release();
    TscCustomControl::MouseUp(button, shift, x, y);
}
