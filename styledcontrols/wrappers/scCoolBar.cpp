/*
 * Gives a cool bar plain defaults and paints it under a custom style. The hook swallows background
 * erasing, since Paint fills the whole client area before it goes through the bands. PaintBand
 * draws one band from two rectangles asked of the rebar window: BandRect for its place and
 * BandBorders for the room its caption has. PaintNC adds the frame around the client area. Without
 * a custom style the control's own WndProc only forces a full redraw after a size change.
 */
#include "scCoolBar.h"

#include <algorithm>

#include "scDrawUtils.h"

// Made without band borders and edges: those are the values a text leaves out.
TAVIN_PUBLISHED(TscCoolBar)
{
    TAVIN_PROPERTY(TBevelEdges, BevelEdges).Default(TBevelEdges{});
    TAVIN_PROPERTY(TBorderStyle, BandBorderStyle).Default(bsNone);
    TAVIN_PROPERTY(TEdgeBorders, EdgeBorders).Default(TEdgeBorders{});
    TAVIN_PROPERTY(TEdgeStyle, EdgeInner).Default(esNone);
    TAVIN_PROPERTY(TEdgeStyle, EdgeOuter).Default(esNone);
}

TscCoolBar::TscCoolBar(TComponent* owner) : TCoolBar(owner)
{
    // These values must equal the defaults published above. A value equal to its default is left
    // out of the text, so a different start value here would come back in its place on loading.
    SetBevelEdges({});
    SetBandBorderStyle(bsNone);
    SetEdgeBorders({});
    SetEdgeInner(esNone);
    SetEdgeOuter(esNone);
}

void TscCoolBar::WndProc(TMessage& message)
{
    // The inherited handler goes first, so that the redraw below shows the bar at its new size.
    TCoolBar::WndProc(message);
    // The system's rebar leaves stale band edges behind when it grows.
    if (message.Msg == WM_SIZE && !UsesCustomStyle(this) && FHandle)
        RedrawWindow(FHandle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

// ---------------------------------------------------------------------------------------------

namespace {

// Clears the horizontal gripper, which PaintBand draws from 2 to 6 pixels inside the band.
constexpr int CaptionIndent = 10;

TRect RebarRect(HWND wnd, UINT msg, int index)
{
    // Zeroed first, so a message that fills in nothing yields an empty rectangle.
    RECT r{};
    SendMessageW(wnd, msg, static_cast<WPARAM>(index), LParamOf(&r));
    return Rect(r.left, r.top, r.right, r.bottom);
}

} // namespace

TscCoolBarStyleHook::TscCoolBarStyleHook(TWinControl* control) : TStyleHook(control)
{
    FOverridePaint = true;
    FOverridePaintNC = true;
}

void TscCoolBarStyleHook::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case WM_ERASEBKGND:
        message.Result = 1;
        FHandled = true;
        return;
    case WM_SIZE:
        // The rebar handles the new size first; the repaint then asks for band rectangles that
        // already fit it. The message is marked handled because its default processing has run
        // here.
        if (!CallDefaultProc(message))
            return;
        Invalidate();
        FHandled = true;
        return;
    default:
        TStyleHook::WndProc(message);
    }
}

void TscCoolBarStyleHook::PaintNC(TCanvas* canvas)
{
    TCustomStyleServices* style = StyleServices();
    auto* bar = dynamic_cast<TCoolBar*>(FControl);
    // A cool bar without edge borders has no frame to paint. A control of another class passes
    // this test and gets the frame.
    if (!style || !style->Available() || (bar && bar->EdgeBorders().Empty()))
        return;
    const TRect whole(0, 0, FControl->Width(), FControl->Height());
    HDC dc = canvas->Handle();
    // Only the 2-pixel frame shows: the window inside it is the client's.
    ExcludeClipRect(dc, 2, 2, whole.Right - 2, whole.Bottom - 2);
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(ColorToRGB(style->GetSystemColor(clBtnFace)));
    canvas->FillRect(whole);
    style->DrawElement(dc, TCustomStyleServices::GetElementDetails(teToolBar, 0, 0), whole);
}

TRect TscCoolBarStyleHook::BandBorders(int index) const { return RebarRect(Handle(), RB_GETBANDBORDERS, index); }

TRect TscCoolBarStyleHook::BandRect(int index) const
{
    auto* bar = dynamic_cast<const TCoolBar*>(FControl);
    TRect r = RebarRect(Handle(), RB_GETRECT, index);
    // The band number comes from the window, so it is checked against the Bands collection before
    // it is used there.
    if (bar && bar->Vertical() && index < bar->Bands()->Count()) {
        // A vertical band is painted over its control; a band without one keeps the window's rectangle.
        if (const TWinControl* control = bar->Bands()->Items(index)->Control()) {
            r = Bounds(control->Left(), control->Top(), control->Width(), control->Height());
            // The rectangle is stretched upwards to hold the caption. With the control at 30 and a
            // top border of 20, the top becomes 14, sixteen pixels above the control.
            r.Top += 4 - BandBorders(index).Top;
        }
    }
    const TRect client = FControl->ClientRect();
    // Grows the band by one pixel on each side but never past the client area: a left edge of 0
    // stays 0, and a right edge of 199 in a client width of 200 becomes 200.
    r = TRect(std::max(r.Left - 1, 0), std::max(r.Top - 1, 0), std::min(r.Right + 1, client.Right),
              std::min(r.Bottom + 1, client.Bottom));
    return r;
}

void TscCoolBarStyleHook::PaintBand(TCanvas* canvas, int index) const
{
    TCustomStyleServices* style = StyleServices();
    auto* bar = dynamic_cast<TCoolBar*>(FControl);
    const bool vertical = bar && bar->Vertical();
    const TRect r = BandRect(index);
    const TRect b = BandBorders(index);
    // The caption fills the border area before the band's control: above it when vertical, beside
    // it otherwise. With r.Left at 0 and a left border of 60 it runs from 10 to 60.
    TRect caption = vertical ? TRect(r.Left, r.Top, r.Right, r.Top + b.Top)
                             : TRect(r.Left + CaptionIndent, r.Top, r.Left + b.Left, r.Bottom);
    TCoolBand* band = bar && index < bar->Bands()->Count() ? bar->Bands()->Items(index) : nullptr;
    TCustomImageList* images = bar ? bar->Images() : nullptr;
    // A band without a picture, or with an index outside the image list, keeps the whole caption
    // area for its text.
    if (band && images && band->ImageIndex() >= 0 && band->ImageIndex() < images->Count()) {
        int x, y;
        if (vertical) {
            x = (caption.Left + caption.Right) / 2 - images->Width() / 2;
            y = caption.Top + 10;
            caption.Top += images->Height() + 5;
        } else {
            x = caption.Left;
            y = (caption.Top + caption.Bottom) / 2 - images->Height() / 2;
            // The text moves past the picture: with a caption starting at 10 and images 16 wide,
            // it starts at 29.
            caption.Left += images->Width() + 3;
        }
        ImageList_Draw(images->Handle(), band->ImageIndex(), canvas->Handle(), x, y, ILD_TRANSPARENT);
    }
    const String text = band ? band->Text() : String();
    if (!text.empty()) {
        canvas->Font()->Assign(FControl->Font());
        canvas->Font()->SetColor(ColorToRGB(GetStyleSystemColor(clBtnText, nullptr)));
        canvas->Brush()->SetStyle(bsClear);
        DrawSingleLineText(canvas, text, caption, true, false);
    }
    if (vertical) {
        // Band borders push the vertical gripper down by 3 pixels; its height stays 4 either way.
        const bool borders = (GetWindowLongW(Handle(), GWL_STYLE) & RBS_BANDBORDERS) != 0;
        const TRect grip = borders ? TRect(r.Left, r.Top + 3, r.Right, r.Top + 7) : TRect(r.Left, r.Top, r.Right, r.Top + 4);
        style->DrawElement(canvas->Handle(), TCustomStyleServices::GetElementDetails(trGripperVert), grip);
    } else {
        style->DrawElement(canvas->Handle(), TCustomStyleServices::GetElementDetails(trGripper),
                           TRect(r.Left + 2, r.Top + 2, r.Left + 6, r.Bottom - 2));
    }
}

void TscCoolBarStyleHook::Paint(TCanvas* canvas)
{
    TCustomStyleServices* style = StyleServices();
    if (!style || !style->Available() || !Handle())
        return;
    const TRect client = FControl->ClientRect();
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(GetStyleSystemColor(clBtnFace, nullptr));
    canvas->FillRect(TRect(client.Left - 2, client.Top - 2, client.Right + 2, client.Bottom + 2));
    // The count is the rebar window's own, not that of the Bands collection, which is why
    // PaintBand copes with a band that has no TCoolBand.
    const int count = static_cast<int>(SendMessageW(Handle(), RB_GETBANDCOUNT, 0, 0));
    for (int i = 0; i < count; ++i)
        PaintBand(canvas, i);
}
