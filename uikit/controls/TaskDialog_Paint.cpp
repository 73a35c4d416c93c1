// The dialog form's painting: the grey band below the white area, the content and expanded texts,
// the expander's caption and the footer with its icon.
#include "PlatformFacts.h"
#include "RurStyleIF.h"
#include "TaskDialog_Form.h"

namespace {

// Draws the canvas's current pen colour as a horizontal line.
void HorizontalLine(TCanvas& canvas, int left, int right, int y, TColor color)
{
    // The pen is left in this colour, so whatever is stroked next must set its own.
    canvas.Pen()->SetColor(color);
    canvas.MoveTo(left, y);
    canvas.LineTo(right, y);
}

} // namespace

// Runs the OnPaint handler first and then paints over it: the grey band, the texts, the expander's
// caption and the footer. Later parts rely on the band being there already, since they draw with a
// clear brush.
void TRurMessageForm::PaintWindow(HDC dc)
{
    // In a mirrored form the pictures keep their own orientation.
    if (GetLayout(dc) & LAYOUT_RTL)
        SetLayout(dc, LAYOUT_RTL | LAYOUT_BITMAPORIENTATIONPRESERVED);
    Canvas()->SetHandle(dc);
    // The device context belongs to the caller, so the canvas lets go of it on every way out,
    // including the early return without a task dialog and an exception from OnPaint.
    struct TDetach {
        TCanvas& Canvas;
        ~TDetach() { Canvas.SetHandle(nullptr); }
    } detach{*Canvas()};
    TCanvas& canvas = *Canvas();
    if (OnPaint())
        OnPaint()(this);
    if (!FTaskDialog)
        return;
    const TRect client = ClientRect();
    if (FWhiteWindowHeight > 0) {
        // The band starts half a spacing above the end of the white area: a height of 200 and a
        // spacing of 10 put it at 195.
        const int top = FWhiteWindowHeight - FVertSpacing / 2;
        canvas.Brush()->SetStyle(bsSolid);
        canvas.Brush()->SetColor(FFooterColor);
        canvas.FillRect(Rect(0, top, client.Right, client.Bottom));
        HorizontalLine(canvas, 0, client.Right, top, FFooterLineColor);
        if (!IsVistaOrLater()) {
            canvas.Brush()->SetStyle(bsClear);
            canvas.Pen()->SetColor(0x808080);
            canvas.Rectangle(1, 1, client.Right - 1, client.Bottom - 1);
        }
    }
    canvas.Brush()->SetStyle(bsClear);
    UseTextFont();
    // The body texts use the dialog's own font colour; the form's colour is put back before the
    // footer, which saves and restores it again for itself.
    const TColor savedColor = canvas.Font()->Color();
    canvas.Font()->SetColor(FTaskDialog->NormalFontColor());
    if (!FTaskDialog->Content().empty())
        DrawBodyText(canvas, FTaskDialog->Content(), ContentRect());
    if (FExpanded && !FTaskDialog->ExpandedText().empty())
        DrawBodyText(canvas, FTaskDialog->ExpandedText(), ExpandedTextRect());
    if (FExpandButton) {
        const String& text = FExpanded ? FTaskDialog->ExpandControlText() : FTaskDialog->CollapsControlText();
        // The caption starts FHorzSpacing - 5 pixels after the button and is centred on the
        // button's height: a button at 10 with width 20 and a spacing of 8 put the text at 33.
        RECT r{FExpandButton->Left() + FExpandButton->Width() + FHorzSpacing - 5, FExpandButton->Top(), client.Right,
               FExpandButton->Top() + FExpandButton->Height()};
        DrawShapedText(canvas.Handle(), text, r, DT_SINGLELINE | DT_VCENTER | ReadingFlags());
    }
    canvas.Font()->SetColor(savedColor);
    if (!FTaskDialog->Footer().empty())
        PaintFooter(canvas);
}

// With hyperlinks enabled the text goes through the HTML drawing; otherwise it is plain wrapped
// text, in which DT_NOPREFIX keeps an ampersand visible instead of underlining the next letter.
void TRurMessageForm::DrawBodyText(TCanvas& canvas, const String& text, const TRect& rect)
{
    if (FTaskDialog->Options().Contains(doHyperlinks)) {
        THTMLDrawResult result;
        HTMLDraw(canvas, DialogHTMLText(text), rect, DialogHTMLOptions(false, false, BiDiMode()), result);
        return;
    }
    const String shown = HasEscapedNewLine(text) ? EscapedNewLinesAsReturns(text) : text;
    RECT r{rect.Left, rect.Top, rect.Right, rect.Bottom};
    DrawTextW(canvas.Handle(), WidePtr(shown), static_cast<int>(shown.size()), &r,
              DT_NOPREFIX | DT_EXPANDTABS | DT_WORDBREAK | DT_VCENTER | ReadingFlags());
}

void TRurMessageForm::PaintFooter(TCanvas& canvas)
{
    const TRect footer = FooterRect();
    // A dark line with a white one right below it looks engraved. With the footer at 300 and a
    // spacing of 10 they lie at 296 and 297.
    const int lineY = footer.Top - FVertSpacing + 6;
    HorizontalLine(canvas, 2, ClientWidth() - 3, lineY, FFooterLineColor);
    HorizontalLine(canvas, 2, ClientWidth() - 3, lineY + 1, clWhite);
    if (FFooterIconID != 0) {
        const int size = S(FooterIconSize);
        TBitmap picture;
        // The icon is composed at 32 by 32 and then scaled to the footer's size. The copy is
        // opaque, so the bitmap must first be filled with the footer colour or the icon's
        // transparent parts would show as a box.
        picture.SetSize(32, 32);
        picture.Canvas()->Brush()->SetColor(FFooterColor);
        picture.Canvas()->FillRect(Rect(0, 0, 32, 32));
        if (FTaskDialog->FooterIcon() == tfiShield) {
            TBitmap shield;
            LoadDialogBitmap(shield, u"TD_SHIELD");
            picture.Canvas()->Draw(0, 0, &shield);
        } else {
            // A shared system icon is owned by the system and must not be destroyed here.
            auto icon = static_cast<HICON>(
                LoadImageW(nullptr, MAKEINTRESOURCEW(FFooterIconID), IMAGE_ICON, 32, 32, LR_SHARED));
            DrawIconEx(picture.Canvas()->Handle(), 0, 0, icon, 32, 32, 0, nullptr, DI_NORMAL);
        }
        // Halftone averages pixels when the icon shrinks; the old mode is put back because the
        // device context is the caller's.
        const int oldMode = SetStretchBltMode(canvas.Handle(), HALFTONE);
        StretchBlt(canvas.Handle(), footer.Left, footer.Top, size, size, picture.Canvas()->Handle(), 0, 0, 32, 32,
                   SRCCOPY);
        SetStretchBltMode(canvas.Handle(), oldMode);
    }
    const TColor savedColor = canvas.Font()->Color();
    canvas.Font()->SetColor(FFooterTextColor);
    canvas.Brush()->SetStyle(bsClear);
    THTMLDrawResult result;
    HTMLDraw(canvas, DialogHTMLText(FTaskDialog->Footer()), FooterTextRect(), DialogHTMLOptions(false, false, BiDiMode()), result);
    canvas.Font()->SetColor(savedColor);
}
