/*
 * Paints the items of a colour list box and a colour combo box through one shared routine, so
 * swatch, frame and name look alike in both. Each WndProc answers CN_DRAWITEM by handing the draw
 * request to a painting helper with a callback to DrawItemContent, which looks up the colour and
 * name. The combo box has a second path: when its style kind is not scscbDefault, WM_PAINT draws
 * the closed face with the same content routine. CN_COMMAND stores the index which that face shows
 * while the list is down.
 */
#include "scColorBoxes.h"

#include "scComboFace.h"

void PaintColorItemContent(TCanvas* canvas, const TRect& rect, int index, TColor color, const String& name,
                           bool shrinkSwatch)
{
    // For a rectangle from (0, 0) to (100, 20) the swatch spans 2 to 18 both ways, a square of the
    // height less 4. Shrunk, it spans 3 to 17.
    TRect text(rect.Left + 2, rect.Top + 1, rect.Right - 2, rect.Bottom - 2);
    TRect swatch(rect.Left + 2, rect.Top + 2, rect.Left + 2 + (rect.Height() - 4), rect.Bottom - 2);
    if (shrinkSwatch)
        swatch = InsetRect(swatch, 1, 1);
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(color);
    canvas->FillRect(swatch);
    // The frame takes the text colour, so it follows the selection.
    canvas->Brush()->SetColor(canvas->Font()->Color());
    const RECT frame = ToWinRect(swatch);
    // FrameRect paints with a brush, not a pen, which is why the text colour was put into the
    // brush.
    FrameRect(canvas->Handle(), &frame, canvas->Brush()->Handle());
    swatch = InsetRect(swatch, 1, 1);
    // The text starts 5 pixels after the inside of the frame: with the swatch ending at 18, the
    // inset edge is 17 and the text begins at 22.
    text.Left = swatch.Right + 5;
    // Without an item the framed swatch is still painted, but no name.
    if (index < 0)
        return;
    // A clear brush keeps the text from filling its background over the selection.
    canvas->Brush()->SetStyle(bsClear);
    DrawSingleLineText(canvas, name, text, true, false);
}

TAVIN_PUBLISHED(TscColorListBox)
{
    TSC_SELECTION_LOOK_PROPERTIES
}

TscColorListBox::TscColorListBox(TComponent* owner) : TscSelectionLookOf(owner) {}

void TscColorListBox::DrawItemContent(TCanvas* canvas, TRect rect, int index, TOwnerDrawState)
{
    PaintColorItemContent(canvas, rect, index, Colors(index), ColorNames(index), false);
}

void TscColorListBox::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case CN_DRAWITEM: {
        // A plain list item: no separator lines, no check box width and no check box painter.
        const TscListItemPaint paint{this, FLook, false, clNone, 0, nullptr,
                                     [this](TCanvas* canvas, TRect r, int index, TOwnerDrawState state) {
                                         DrawItemContent(canvas, r, index, state);
                                     }};
        PaintListBoxItem(*TWMDrawItem(message).DrawItemStruct, paint);
        message.Result = 1;
        return;
    }
    case WM_ERASEBKGND:
        if (EraseBelowListItems(this, TWMEraseBkgnd(message).DC, false)) {
            message.Result = 1;
            return;
        }
        break;
    case WM_SIZE:
        TColorListBox::WndProc(message);
        Repaint();
        return;
    case CM_ENABLEDCHANGED:
        TColorListBox::WndProc(message);
        Invalidate();
        return;
    default:
        break;
    }
    TColorListBox::WndProc(message);
}

TAVIN_PUBLISHED(TscColorBox)
{
    TSC_SELECTION_LOOK_PROPERTIES
    TAVIN_PROPERTY(TscComboStyleKind, StyleKind).Default(scscbDefault);
}

TscColorBox::TscColorBox(TComponent* owner) : TscSelectionLookOf(owner) {}

void TscColorBox::DrawItemContent(TCanvas* canvas, TRect rect, int index, TOwnerDrawState, bool faceItem)
{
    PaintColorItemContent(canvas, rect, index, Colors(index), ColorNames(index),
                          faceItem && FStyleKind != scscbDefault);
}

void TscColorBox::WndProc(TMessage& message)
{
    auto inherited = [this](TMessage& m) { TColorBox::WndProc(m); };
    switch (message.Msg) {
    case CN_DRAWITEM:
        PaintComboListItem(this, FLook, *TWMDrawItem(message).DrawItemStruct,
                           [this](TCanvas* canvas, TRect r, int index, TOwnerDrawState state) {
                               DrawItemContent(canvas, r, index, state, false);
                           });
        message.Result = 1;
        return;
    case CN_COMMAND: {
        const UINT code = HIWORD(message.WParam);
        if (code == CBN_SELCHANGE || code == CBN_DROPDOWN) {
            // While the list is down the face shows this stored index instead of the live one, so
            // it is updated before the redraw below.
            FTempItemIndex = ItemIndex();
            if (HandleAllocated())
                RedrawWindow(FHandle, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        }
        break;
    }
    case WM_PAINT:
        if (IsCustomFaceDrawn()) {
            PaintKitComboFaceMessage(this, message, [this](TCanvas* canvas) {
                const TscComboFace face{true, 2, DroppedDown() ? FTempItemIndex : ItemIndex(),
                                        [this](TCanvas* c, TRect r, int index, TOwnerDrawState state) {
                                            DrawItemContent(c, r, index, state, true);
                                        }};
                DrawKitComboFace(this, FLook, canvas, face);
            });
            return;
        }
        break;
    case CM_ENABLEDCHANGED:
        TColorBox::WndProc(message);
        Invalidate();
        return;
    default:
        // A true result means the message has already been dealt with; passing it on again would
        // run the inherited handler twice.
        if (IsCustomFaceDrawn() && RunWithFaceRedrawOff(this, message, inherited))
            return;
        break;
    }
    TColorBox::WndProc(message);
}
