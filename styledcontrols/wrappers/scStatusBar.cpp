/*
 * Gives the kit a status bar that can hold child controls and scales its panels, and a hook that
 * paints such a bar under a custom style. A paint request enters the hook's WndProc, is turned
 * into an off-screen canvas and reaches Paint, which draws the root, then the panes, with the grip
 * laid over the last pane before that pane's text. Pane rectangles are asked from the window
 * during painting and nothing is cached. Texts and alignments come from the Panels collection when
 * the control is a TCustomStatusBar, and from window messages otherwise.
 */
#include "scStatusBar.h"

#include "Forms.h"
#include "scHookBuffer.h"

// Made with its own font: the system's is written when chosen.
TAVIN_PUBLISHED(TscStatusBar)
{
    // The default declared here has to agree with the value the constructor sets; change both
    // together.
    TAVIN_PROPERTY(bool, UseSystemFont).Default(false);
}

TscStatusBar::TscStatusBar(TComponent* owner) : TStatusBar(owner)
{
    FControlStyle.Include(csAcceptsControls);
    FControlStyle.Include(csOpaque);
    SetUseSystemFont(false);
}

void TscStatusBar::WndProc(TMessage& message)
{
    TStatusBar::WndProc(message);
    // The inherited handling runs first, so the children are aligned to the new size. Without
    // children there is nothing to align.
    if (message.Msg == WM_SIZE && ControlCount() > 0)
        Realign();
}

void TscStatusBar::ChangeScale(int m, int d, bool isDpiChange)
{
    // The first panel with a width above zero is the probe: comparing its width before and after
    // the inherited scaling tells whether the panels were scaled there. A panel of zero width
    // could not tell, as it stays zero either way.
    int first = -1, firstWidth = 0;
    for (int i = 0; i < Panels()->Count() && first < 0; ++i)
        if (Panels()->Items(i)->Width() > 0) {
            first = i;
            firstWidth = Panels()->Items(i)->Width();
        }
    const int fontHeight = Font()->Height();
    // A resize handler the scaling runs may free the control.
    if (!Survives([&] { TStatusBar::ChangeScale(m, d, isDpiChange); }))
        return;
    // An unchanged probe means the panels still have their old widths, so they are scaled here;
    // without the test they could be scaled twice. With m = 144 and d = 96 a panel of 100 becomes
    // 150.
    if (Panels()->Count() > 0 && (first < 0 || Panels()->Items(first)->Width() == firstWidth)) {
        Panels()->BeginUpdate();
        for (int i = 0; i < Panels()->Count(); ++i)
            Panels()->Items(i)->SetWidth(MulDiv(Panels()->Items(i)->Width(), m, d));
        Panels()->EndUpdate();
    }
    // The same before-and-after test for the font. A hint font height of -12 on a 96 dpi screen
    // becomes -18 for a bar at 144.
    if (UseSystemFont() && Font()->Height() == fontHeight)
        Font()->SetHeight(MulDiv(Screen->HintFont()->Height(), CurrentPPI(), Screen->PixelsPerInch()));
}

// ---------------------------------------------------------------------------------------------

namespace {

TTextFormat AlignmentFormat(TAlignment alignment)
{
    // Indexed by the alignment's numeric value, so the entries must keep the order of TAlignment.
    static constexpr TTextFormats Formats[] = {tfLeft, tfRight, tfCenter};
    return {Formats[alignment]};
}

// Left and right swapped, and right-to-left reading, for a control that reads from the right.
TTextFormat BiDiFormat(TTextFormat format, const TControl* control)
{
    if (!control->UseRightToLeftAlignment())
        return format;
    if (format.Contains(tfLeft))
        format.Exclude(tfLeft).Include(tfRight);
    else if (format.Contains(tfRight))
        format.Exclude(tfRight).Include(tfLeft);
    // A format with neither left nor right, such as centred text, keeps its place and gains the
    // reading order alone.
    return format.Include(tfRtlReading);
}

TRect WindowRect(HWND wnd, UINT msg, WPARAM index)
{
    RECT r{};
    SendMessageW(wnd, msg, index, LParamOf(&r));
    return Rect(r.left, r.top, r.right, r.bottom);
}

} // namespace

TscStatusBarStyleHook::TscStatusBarStyleHook(TWinControl* control) : TStyleHook(control) { FOverridePaint = true; }

void TscStatusBarStyleHook::WndProc(TMessage& message)
{
    // Painted off screen, so the root never shows without its panes. Handled is set after the
    // painting: the window messages it sends pass this hook and reset it.
    if (HandleBufferedPaint(message, FControl, FFromWMPaint, [this](TCanvas* canvas) { Paint(canvas); })) {
        FHandled = true;
        return;
    }
    TStyleHook::WndProc(message);
}

TRect TscStatusBarStyleHook::GripRect() const
{
    TRect r = FControl->ClientRect();
    // 17 pixels at the standard 96 dots per inch.
    const int k = MulDiv(17, FControl->CurrentPPI(), 96);
    r.Left = r.Right - k;
    r.Top = r.Bottom - k;
    return r;
}

// The bar must sit directly on a form whose window exists and is not maximised; a bar inside
// another container gets no grip.
bool TscStatusBarStyleHook::ShowsGrip() const
{
    auto* bar = dynamic_cast<const TCustomStatusBar*>(FControl);
    auto* form = bar ? dynamic_cast<TCustomForm*>(bar->Parent()) : nullptr;
    return form && form->HandleAllocated() && !IsZoomed(form->HandleIfAllocated()) && bar->SizeGrip();
}

void TscStatusBarStyleHook::PaintGrip(TCanvas* canvas) const
{
    if (ShowsGrip())
        StyleServices()->DrawElement(canvas->Handle(), TCustomStyleServices::GetElementDetails(tsGripper), GripRect(),
                                     nullptr, FControl->CurrentPPI());
}

String TscStatusBarStyleHook::PartText(int index, bool& ownerDrawn) const
{
    // The low word is the length in characters and the high word the drawing type, so the low word
    // alone sizes the buffer.
    const LRESULT length = SendMessageW(Handle(), SB_GETTEXTLENGTHW, static_cast<WPARAM>(index), 0);
    String text(LOWORD(length), u'\0');
    const LRESULT result =
        SendMessageW(Handle(), SB_GETTEXTW, static_cast<WPARAM>(index), LParamOf(text.data()));
    ownerDrawn = (HIWORD(result) & SBT_OWNERDRAW) != 0;
    return text;
}

void TscStatusBarStyleHook::Paint(TCanvas* canvas)
{
    TCustomStyleServices* style = StyleServices();
    if (!style || !style->Available() || !Handle())
        return;
    const int dpi = FControl->CurrentPPI();
    HDC dc = canvas->Handle();
    const TRect client = FControl->ClientRect();
    style->DrawElement(dc, TCustomStyleServices::GetElementDetails(tsStatusRoot),
                       TRect(0, 0, FControl->Width(), FControl->Height()), nullptr, dpi);
    const auto pane = TCustomStyleServices::GetElementDetails(tsPane);
    canvas->Font()->Assign(FControl->Font());
    auto* bar = dynamic_cast<TCustomStatusBar*>(FControl);

    if (SendMessageW(Handle(), SB_ISSIMPLE, 0, 0) != 0) {
        // Filled in this order: the horizontal border, the vertical border and the gap between
        // panes.
        int borders[3] = {};
        SendMessageW(Handle(), SB_GETBORDERS, 0, LParamOf(borders));
        const int h = borders[0], v = borders[1], gap = borders[2];
        TRect r(h + gap, v, client.Right - gap, client.Bottom - v);
        // The pane is drawn 5 pixels past the client width, which puts its right edge out of
        // sight, while the text keeps to r.
        style->DrawElement(dc, pane, TRect(r.Left, r.Top, client.Width() + 5, r.Bottom), nullptr, dpi);
        PaintGrip(canvas);
        bool ownerDrawn = false;
        const String text = bar ? bar->SimpleText() : PartText(0, ownerDrawn);
        style->DrawControlText(canvas, pane, text, r, BiDiFormat({tfVerticalCenter}, FControl));
        return;
    }

    const int count = bar ? bar->Panels()->Count() : static_cast<int>(SendMessageW(Handle(), SB_GETPARTS, 0, 0));
    for (int i = 0; i < count; ++i) {
        TRect r = WindowRect(Handle(), SB_GETRECT, static_cast<WPARAM>(i));
        if (r.IsEmpty())
            continue;
        // The last pane reaches past the bar's right edge, whatever its width.
        TRect p = r;
        const bool last = i == count - 1;
        if (last)
            p.Right = client.Width() + 5;
        style->DrawElement(dc, pane, p, nullptr, dpi);
        if (last)
            PaintGrip(canvas);
        // Shrunk after the pane is drawn, so the text stays one pixel inside its edge.
        r = TRect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
        if (bar) {
            TStatusPanel* panel = bar->Panels()->Items(i);
            const TTextFormat format = BiDiFormat(AlignmentFormat(panel->Alignment()).Include(tfVerticalCenter), FControl);
            // A panel without text also goes to DrawPanel, whatever its style.
            if (panel->Style() != psOwnerDraw && !panel->Text().empty())
                style->DrawControlText(canvas, pane, panel->Text(), r, format);
            else if (!SurvivesCallOut(bar->LifeMark(), [&] { bar->DrawPanel(dc, panel, r); }))
                return; // the painter freed the bar
            continue;
        }
        bool ownerDrawn = false;
        const String text = PartText(i, ownerDrawn);
        if (!text.empty() && !ownerDrawn)
            style->DrawControlText(canvas, pane, text, r, BiDiFormat({tfVerticalCenter}, FControl));
    }
}
