/*
 * Paints list view items anew over the system's own drawing. DrawListItem gathers colours and
 * rectangles in a TItemPaint, then paints background, selection and caption, followed by the
 * image, sub-items, check box and grid lines. A selected item is composed in a bitmap and copied
 * over, while an unselected one goes straight to the list's canvas. Event handlers run between
 * these steps and may free the list or the item, so a failed check after one ends the paint at
 * once. Creating the window and changing the style refresh the brush and the choice of painter.
 */
#include "scListView.h"

#include "Math.h"
#include "Themes.h"
#include "WideText.h"

namespace {

TRect Moved(const TRect& r, int dx, int dy) { return {r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy}; }

} // namespace

bool IsDigitText(const String& text)
{
    // all_of is true for an empty text, hence the separate test. Texts such as "-5", " 7" and
    // "4.5" fail.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](Char c) { return c >= u'0' && c <= u'9'; });
}

TscColumnKind ColumnKindOf(NativeInt tag)
{
    switch (tag) {
    case 1: return TscColumnKind::ProgressBar;
    case 2: return TscColumnKind::CheckBox;
    default: return TscColumnKind::Text;
    }
}

int ProgressCellPosition(const String& text)
{
    if (!IsDigitText(text))
        return 0;
    // Only the first digits count once the value is past the bar's end.
    int value = 0;
    for (Char c : text) {
        value = value * 10 + (c - u'0');
        // Leaving here also keeps a long number from overflowing: value is at most 99 before the
        // next digit, so it cannot pass 999. "1234" stops at 123 and gives 100; "007" gives 7.
        if (value >= 100)
            return 100;
    }
    return value;
}

// What one item's painting shares between its steps.
struct TscCustomListView::TItemPaint {
    TListItem* Item;
    // Where the item stood as its paint began.
    int Place;
    TCustomDrawState State;
    bool Selected;
    // Side of a check box in pixels, 13 at a scale of 1 and 26 at 2.
    int CheckSide;
    TColor Background;
    // Background of the rows with an odd index under AlternateRow.
    TColor Alternate;
    TColor Grid;
    TCustomImageList* Images;
    // Bounds and Label are in the list's client coordinates, also while the item is composed in a
    // bitmap; whoever draws there shifts them first.
    TRect Bounds;
    TRect Label;
    // The selection covers the whole bounds, image included (themed icon view).
    bool SelectionCoversBounds;
};

TAVIN_PUBLISHED(TscCustomListView)
{
    TAVIN_PROPERTY(bool, FluentUIOpaque).Default(false);
}

TAVIN_PUBLISHED(TscListView)
{
    TAVIN_PROPERTY(bool, ExtendedColumnDraw).Default(false);
    TAVIN_PROPERTY(TscSelectionStyle, SelectionStyle).Default(scstStyled);
    TAVIN_PROPERTY(bool, ShowFocusRect).Default(true);
    TAVIN_PROPERTY(bool, AlternateRow).Default(false);
    TAVIN_PROPERTY(bool, GridLines).Default(false);
    TAVIN_PROPERTY(bool, DefaultDraw).Default(false);
    TAVIN_PROPERTY(TColor, SelectionColor).Default(clNone);
    TAVIN_PROPERTY(TColor, SelectionTextColor).Default(clHighlightText);
    TAVIN_PROPERTY(TscDrawSubItemEvent, OnDrawSubItem);
    TAVIN_PROPERTY(TscDrawItemImageEvent, OnDrawItemImage);
    TAVIN_LIST_VIEW_PROPERTIES
}

TscCustomListView::TscCustomListView(TComponent* owner) : TscCustomDrawnViewOf(owner) {}

bool TscCustomListView::IsFluentUIOpaqueActive() const { return IsFluentUIOpaqueActiveFor(this, FFluentUIOpaque); }

void TscCustomListView::SetFluentUIOpaque(bool value)
{
    ChangeFluentUIOpaque(this, FFluentUIOpaque, value);
}

void TscCustomListView::FullRedraw() { FullRedrawWindow(this); }

void TscCustomListView::Loaded()
{
    TCustomListView::Loaded();
    // The system list view of that version flickers when buffered twice.
    if (IsWindowsXP() && DoubleBuffered())
        SetDoubleBuffered(false);
}

void TscCustomListView::InstallPainter(bool kitPaints)
{
    // This takes the control's own event, so a handler set there before is replaced. Setting null
    // leaves the painting to the system.
    if (kitPaints)
        SetOnAdvancedCustomDrawItem(MakeHandler<&TscCustomListView::DrawListItem>(this));
    else
        SetOnAdvancedCustomDrawItem(nullptr);
}

void TscCustomListView::SendBackgroundColor(TColor color)
{
    // The message wants a plain RGB value, so system colours such as clWindow are resolved first.
    SendMessageW(FHandle, LVM_SETBKCOLOR, 0, static_cast<LPARAM>(ColorToRGB(color)));
}

void TscCustomListView::CreateParams(TCreateParams& params)
{
    TCustomListView::CreateParams(params);
    // The condition is the same as in CreateWnd, where ApplyFluentUIOpaque gives the layered
    // window the alpha it needs to appear.
    if (IsFluentUIOpaqueActive())
        params.ExStyle |= WS_EX_LAYERED;
}

void TscCustomListView::CreateWnd()
{
    TCustomListView::CreateWnd();
    if (StyleElements().Contains(seClient))
        UpdateBrush();
    UpdatePainter();
    ApplyFluentUIOpaque(this, IsFluentUIOpaqueActive());
}

void TscCustomListView::WndProc(TMessage& message)
{
    // The base goes first, so that the brush and colour set below replace what it has sent.
    TCustomListView::WndProc(message);
    switch (message.Msg) {
    case CM_COLORCHANGED:
    case CM_SYSCOLORCHANGE: // the base sent the control's own colour again
        if (StyleElements().Contains(seClient)) {
            UpdateBrush();
            Invalidate();
        }
        break;
    case CM_STYLECHANGED:
        // While the properties are still being read the change is skipped; CreateWnd calls
        // UpdatePainter itself when the window is made.
        if (ComponentState().Contains(csLoading))
            break;
        UpdateBrush();
        UpdatePainter();
        if (ViewStyle() == vsReport)
            UpdateColumns();
        break;
    default:
        HandleFluentUIOpaqueTimer(this, message);
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// Painting.

void TscCustomListView::FetchThirdImages()
{
    // Asks the native control for an image list given to it by message, without the control's
    // image properties. The handle is borrowed and must not be destroyed here.
    FThirdImages = reinterpret_cast<HIMAGELIST>(
        SendMessageW(FHandle, LVM_GETIMAGELIST, ViewStyle() == vsIcon ? LVSIL_NORMAL : LVSIL_SMALL, 0));
    // The sizes are cleared first, so a list without images does not keep those of an earlier
    // fetch.
    FThirdImageWidth = FThirdImageHeight = FThirdImagesCount = 0;
    if (!FThirdImages)
        return;
    ImageList_GetIconSize(FThirdImages, &FThirdImageWidth, &FThirdImageHeight);
    FThirdImagesCount = ImageList_GetImageCount(FThirdImages);
}

TscColumnKind TscCustomListView::KindOfColumn(int column) const
{
    // Column 0 is the caption and sub-item i is column i + 1. A column out of range counts as
    // text, which also covers a list without columns.
    if (!FExtendedColumnDraw || column < 0 || column >= Columns()->Count())
        return TscColumnKind::Text;
    return ColumnKindOf(Columns()->Items(column)->Tag());
}

void TscCustomListView::DrawColumnKindCell(TCanvas* canvas, TRect cell, TscColumnKind kind, const String& text,
                                           bool captionOfSelected, bool subItemOfSelected)
{
    // A lone dash leaves the cell blank, with neither bar nor box.
    if (text == u"-")
        return;
    if (kind == TscColumnKind::CheckBox) {
        // Texts other than "1", the empty one included, show an unchecked box.
        DrawCheckBoxCentered(canvas, cell, scsNormal, this, ScaleFactor(), text == u"1" ? 1 : 0);
        return;
    }
    cell = InsetRect(cell, 2, 2);
    if (!captionOfSelected)
        cell.Left += 1;
    // The bitmap is already one pixel shorter for the grid line, and DrawSubItems took off another
    // one, so one is given back here.
    if (subItemOfSelected && FGridLines)
        cell.Bottom += 1;
    DrawItemProgressBar(canvas, cell, 0, this, ProgressCellPosition(text), 100);
}

void TscCustomListView::DrawItemText(TCanvas* canvas, const TItemPaint& paint, TRect label, bool selected)
{
    const String& caption = paint.Item->Caption();
    // Report view and wrapped icon captions are finished inside the switch. The other cases fall
    // out of it to the single line drawing below.
    switch (ViewStyle()) {
    case vsIcon:
        if (IconOptions()->WrapText()) {
            label.Right -= 4;
            DrawWrappedTextWithEllipsis(canvas, caption, label, selected);
            return;
        }
        break;
    case vsReport:
        if (KindOfColumn(0) != TscColumnKind::Text) {
            DrawColumnKindCell(canvas, label, KindOfColumn(0), caption, selected, false);
        } else {
            label.Left += 3;
            if (FGridLines)
                label.Bottom -= 1;
            DrawTextFitting(canvas, caption, label);
        }
        return;
    default:
        break;
    }
    String text = caption;
    // The 2 taken off is the indent added on the next line. In vsList, DrawListItem has sized the
    // label as the measured caption plus 2, so the full width is allowed and the caption is not
    // cut.
    CutTextToWidth(canvas, text, ViewStyle() == vsList ? label.Width() : label.Width() - 2);
    label.Left += 2;
    DrawSingleLineText(canvas, text, label, true, BiDiMode() == bdRightToLeft);
}

bool TscCustomListView::SurvivesDrawing(const TItemPaint& paint, const std::function<void()>& draw)
{
    // The order matters: if the list itself is gone, Items() must not be reached. The item is
    // looked up in the list and not asked directly, since the handler may have freed it; Place
    // tells where to look first.
    return Survives(draw) && Items()->IndexOf(paint.Item, paint.Place) >= 0;
}

// row.Left is where column 0 begins, which can be negative in a bitmap that starts at the label.
// With row.Left 0 and columns of 100, 60 and 80, the sub-items fill 100 to 160 and 160 to 240.
// Texts without a column, and columns without a text, are passed over.
bool TscCustomListView::DrawSubItems(TCanvas* canvas, const TItemPaint& paint, TRect row, bool inBitmap)
{
    const HWND wnd = FHandle;
    const auto width = [wnd](int column) {
        return static_cast<int>(SendMessageW(wnd, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0));
    };
    TStrings* texts = paint.Item->SubItems();
    int x = width(0);
    for (int i = 0; i < texts->Count() && i + 1 < Columns()->Count(); ++i) {
        const int w = width(i + 1);
        TRect cell(row.Left + x, row.Top, row.Left + x + w, row.Bottom);
        x += w;
        // The whole column is filled before the margins are taken off. On the list's canvas this
        // lays down the row colour; in the bitmap the brush is clear, so the selection stays.
        canvas->FillRect(cell);
        cell.Left += 3;
        cell.Right -= 3;
        if (FGridLines)
            cell.Bottom -= 1;
        const String& text = texts->Strings(i);
        if (FOnDrawSubItem) {
            if (!SurvivesDrawing(paint, [&] { FOnDrawSubItem(this, paint.Item, i, paint.State, canvas, cell); }))
                return false;
            // A handler replaces the kit's drawing of the cell entirely, including progress bar,
            // check box and image.
            continue;
        }
        if (KindOfColumn(i + 1) != TscColumnKind::Text) {
            DrawColumnKindCell(canvas, cell, KindOfColumn(i + 1), text, false, inBitmap);
            continue;
        }
        // The image the system shows, which OnGetSubItemImage may give.
        int image = paint.Item->SubItemImages(i);
        if (OnGetSubItemImage() &&
            !SurvivesDrawing(paint, [&] { OnGetSubItemImage()(this, paint.Item, i, image); }))
            return false;
        if (SmallImages() && IsImageIndexValid(SmallImages(), image)) {
            SmallImages()->Draw(canvas, cell.Left, cell.Top, image, true);
            cell.Left += SmallImages()->Width() + 3;
        }
        String fitted = text;
        CutTextToWidth(canvas, fitted, cell.Width());
        SetBkMode(canvas->Handle(), TRANSPARENT);
        DrawAlignedText(canvas, fitted, cell, false, BiDiMode() == bdRightToLeft, Columns()->Items(i + 1)->Alignment());
    }
    return true;
}

// Chooses between the handler, the native control's image list and the assigned one, in that
// order. icon comes back shifted to make room for a check box, and imageX is the left edge of the
// image drawn here, or -1 when there was none or a handler drew it. DrawItemCheckBox needs both.
bool TscCustomListView::DrawItemImage(TCanvas* canvas, const TItemPaint& paint, TRect& icon, int& imageX)
{
    const TViewStyle view = ViewStyle();
    imageX = -1;
    if (Checkboxes() && !IsWindowsXP()) {
        // With a side of 13, a small icon moves right by 16, the whole width of the box and its
        // gap. A large icon moves by 7, about half of it, so box and image stay centred together.
        if (view == vsSmallIcon)
            icon = Moved(icon, paint.CheckSide + 3, 0);
        else if (view == vsIcon)
            icon = Moved(icon, paint.CheckSide / 2 + 1, 0);
    }
    const int index = paint.Item->ImageIndex();
    if (FOnDrawItemImage) {
        if (!SurvivesDrawing(paint, [&] { FOnDrawItemImage(paint.Item, canvas, icon); }))
            return false;
    } else if (FThirdImages) {
        const bool iconView = view == vsIcon;
        const int x = iconView ? icon.Left + icon.Width() / 2 - FThirdImageWidth / 2 : icon.Left;
        const int y = iconView ? icon.Top + 2 : icon.Top;
        // Where the selection covers the whole bounds, this fill would cut a hole in it behind the
        // image.
        if (!iconView || !paint.SelectionCoversBounds)
            canvas->FillRect(TRect(x, y, x + FThirdImageWidth, y + FThirdImageHeight));
        // The native list is used by its raw handle, so the index is checked here against the
        // count FetchThirdImages stored.
        if (index >= 0 && index < FThirdImagesCount) {
            ImageList_DrawEx(FThirdImages, index, canvas->Handle(), x, y, FThirdImageWidth, FThirdImageHeight, CLR_NONE,
                             CLR_NONE, ILD_NORMAL);
            imageX = x;
        }
    } else if (paint.Images && IsImageIndexValid(paint.Images, index)) {
        const bool iconView = view == vsIcon;
        const int x = iconView ? icon.Left + icon.Width() / 2 - paint.Images->Width() / 2 : icon.Left;
        const int y = iconView ? icon.Top + 2 : icon.Top + icon.Height() / 2 - paint.Images->Height() / 2;
        paint.Images->Draw(canvas, x, y, index, true);
        imageX = x;
    }
    if (view == vsIcon && Checkboxes() && imageX >= 0)
        icon.Left = imageX;
    return true;
}

void TscCustomListView::DrawItemCheckBox(TCanvas* canvas, const TItemPaint& paint, const TRect& icon, int imageX)
{
    const int cb = paint.CheckSide;
    const double scale = ScaleFactor();
    const int checked = paint.Item->Checked() ? 1 : 0;
    switch (ViewStyle()) {
    case vsReport: {
        TRect box(icon.Left - cb - 2, paint.Bounds.Top, icon.Left - 1, paint.Bounds.Bottom);
        box = Moved(box, -2, 0);
        // With icon.Left 16 and a side of 13 the box is 1 to 15, moves to -1 to 13 and is then
        // held at 0 to 13.
        box.Left = std::max(0, box.Left);
        DrawCheckBoxCentered(canvas, box, scsNormal, this, scale, checked);
        return;
    }
    case vsSmallIcon:
    case vsList:
        DrawCheckBoxAtLeft(canvas, TRect(icon.Left - cb - 2, paint.Bounds.Top, icon.Left - 1, paint.Bounds.Bottom),
                           scsNormal, this, scale, checked);
        return;
    case vsIcon:
        // The box goes to the left of the image: with imageX 50 and a side of 13 it spans 34 to
        // 47. Without a known image position it is centred in the space above the label.
        if (imageX >= 0) {
            const int top = IsWindowsXP() ? icon.Bottom - cb - 3 : icon.Top;
            DrawCheckBoxAtLeft(canvas, TRect(imageX - cb - 3, top, imageX - 3, icon.Bottom), scsNormal, this, scale, checked);
        } else {
            const int left = paint.Bounds.Left + paint.Bounds.Width() / 2 - cb - 2;
            DrawCheckBoxAtLeft(canvas, TRect(left, paint.Bounds.Top, left + cb + 3, paint.Label.Top), scsNormal, this,
                               scale, checked);
        }
        return;
    }
}

void TscCustomListView::DrawGridLines(TCanvas* canvas, const TItemPaint& paint)
{
    const TRect& b = paint.Bounds;
    canvas->Pen()->SetColor(paint.Grid);
    int x = b.Left;
    for (int i = 0; i < Columns()->Count(); ++i) {
        x += static_cast<int>(SendMessageW(FHandle, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(i), 0));
        // The line lies on the last pixel of its column, so widths of 100 and 60 from 0 give lines
        // at 99 and 159.
        canvas->MoveTo(x - 1, b.Top);
        canvas->LineTo(x - 1, b.Bottom);
    }
    canvas->MoveTo(b.Left, b.Bottom - 1);
    canvas->LineTo(ClientWidth(), b.Bottom - 1);
    // The other rows have the bottom line of the row before them above; the first has none, so it
    // draws its own.
    if (paint.Item->Index() == 0) {
        canvas->MoveTo(b.Left, b.Top - 1);
        canvas->LineTo(ClientWidth(), b.Top - 1);
    }
}

void TscCustomListView::DrawListItem(TCustomListView*, TListItem* item, TCustomDrawState state, TCustomDrawStage stage,
                                     bool& defaultDraw)
{
    // At the earlier stages the system has yet to draw, and its drawing would cover this one.
    if (stage != cdPostPaint)
        return;
    defaultDraw = false;
    const bool custom = UsesCustomStyle(this);
    const double scale = ScaleFactor();
    const TViewStyle view = ViewStyle();
    const bool report = view == vsReport;
    TCanvas* canvas = Canvas();
    canvas->Font()->Assign(Font());

    TItemPaint paint{};
    paint.Item = item;
    paint.Place = item->Index();
    paint.State = state;
    paint.Selected = item->Selected();
    paint.CheckSide = RoundToInt(13 * scale);
    TColor text = StyleElements().Contains(seFont) && custom ? GetEditFontColor(scsNormal, this) : Font()->Color();
    if (!Enabled())
        text = custom ? GetEditFontColor(scsDisabled, this) : clGrayText;
    paint.Background = StyleElements().Contains(seClient) && custom ? GetStyleSystemColor(Color(), this) : Color();
    paint.Alternate = GetContrastShadeColor(paint.Background);
    // Mixing in the background three times makes the grid lines much fainter than the text.
    paint.Grid = MixColors(MixColors(MixColors(text, paint.Background), paint.Background), paint.Background);
    canvas->Font()->SetColor(text);
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(paint.Background);
    // The native list counts when neither image property is set. Otherwise the handle is cleared,
    // because DrawItemImage prefers it to the assigned images.
    if (!SmallImages() && !LargeImages())
        FetchThirdImages();
    else
        FThirdImages = nullptr;

    paint.Label = item->DisplayRect(drLabel);
    // The label is cut to the caption's own width, so the selection hugs the text. A caption 80
    // wide at 20 gives a label of 20 to 102.
    if (view == vsList) {
        RECT measured{0, 0, 0, 0};
        DrawTextW(canvas->Handle(), WidePtr(item->Caption()), -1, &measured,
                  DT_NOPREFIX | DT_CALCRECT);
        paint.Label.Right = paint.Label.Left + measured.right + 2;
    }
    TRect icon = item->DisplayRect(drIcon);
    paint.Images = view == vsIcon ? LargeImages() : SmallImages();
    if (view == vsIcon)
        paint.Label = Moved(paint.Label, 2, 0);
    paint.Bounds = item->DisplayRect(drBounds);
    // Wipes out what the system has drawn for the item.
    canvas->FillRect(paint.Bounds);

    TRect selection = paint.Label;
    switch (view) {
    case vsSmallIcon:
    case vsReport:
        selection = item->DisplayRect(drSelectBounds);
        // Starting at the label keeps the icon and the check box out of the selection.
        selection.Left = paint.Label.Left;
        break;
    case vsList:
        // An empty caption would leave a selection just 2 wide, so it gets 20 more and stays
        // visible.
        selection.Right += item->Caption().empty() ? 20 : 4;
        break;
    case vsIcon:
        if (!custom && StyleServices(this)->Enabled() && !IsWindowsXP() && FLook.Style == scstStyled) {
            selection = paint.Bounds;
            paint.SelectionCoversBounds = true;
        }
        break;
    }

    const bool odd = item->Index() % 2 == 1;
    if (paint.Selected && selection.Width() > 0) {
        // Leaves the last pixel column and row of the selection free for the grid lines.
        const int trim = report && FGridLines ? 1 : 0;
        auto bitmap = MakeBitmap32(selection.Width() - trim, selection.Height() - trim);
        TCanvas* b = bitmap->Canvas();
        b->Font()->Assign(Font());
        b->Font()->SetColor(text);
        const TRect r(0, 0, bitmap->Width(), bitmap->Height());
        // With MultiSelect several rows can be selected, so the focused look goes to the one with
        // cdsFocused; otherwise the focus of the list is enough.
        PaintRowSelection(b, r, this, FLook, paint.Background, Focused() && (!MultiSelect() || state.Contains(cdsFocused)),
                          true);
        if (Focused() && (state.Contains(cdsFocused) || !MultiSelect()) && FLook.ShowFocusRect) {
            const bool inset =
                StyleServices(this)->Enabled() && !IsWindowsXP() && !custom && FLook.Style == scstStyled;
            DrawScaledFocusRect(b, inset ? InsetRect(r, 1, 1) : r, scale);
        }
        b->Brush()->SetStyle(bsClear);
        TRect label = Moved(paint.Label, -selection.Left, -selection.Top);
        if (trim)
            label.Bottom -= 1;
        DrawItemText(b, paint, label, true);
        // With RowSelect the selection runs under the sub-items, so they are drawn into the bitmap
        // before it is copied. On false the list may be gone, so nothing more is touched, not even
        // for the copy.
        if (report && RowSelect() && item->SubItems()->Count() > 0 &&
            !DrawSubItems(b, paint, TRect(paint.Bounds.Left - selection.Left, 0, 0, r.Bottom), true))
            return;
        // The row is filled before the bitmap is copied, or the selection would be lost. The brush
        // keeps the row colour for the sub-items drawn later when RowSelect is off.
        if (FAlternateRow && report) {
            canvas->Brush()->SetColor(odd ? paint.Alternate : paint.Background);
            canvas->FillRect(TRect(paint.Bounds.Left, paint.Bounds.Top, ClientWidth(), paint.Bounds.Bottom));
        }
        BitBlt(canvas->Handle(), selection.Left, selection.Top, r.Width(), r.Height(), b->Handle(), 0, 0, SRCCOPY);
    } else {
        // The system's DC goes back as it was: it draws the next items with it.
        const HDC dc = canvas->Handle();
        const int saved = SaveDC(dc);
        TRect fill = paint.Bounds;
        // The last pixel row is left to the grid line. Alternating rows without grid lines take
        // the full height, so that no gap shows between the stripes.
        fill.Bottom -= 1;
        if (report && FAlternateRow) {
            fill.Right = ClientWidth();
            if (!FGridLines)
                fill.Bottom = paint.Bounds.Bottom;
            if (odd)
                canvas->Brush()->SetColor(paint.Alternate);
        }
        canvas->FillRect(fill);
        SetBkMode(dc, TRANSPARENT);
        DrawItemText(canvas, paint, paint.Label, false);
        // The canvas lets go of its objects first, so the DC's own come back with its state.
        canvas->Refresh();
        RestoreDC(dc, saved);
    }

    int imageX = -1;
    // The image comes before the check box because it moves icon and sets imageX, which place the
    // box.
    if (!DrawItemImage(canvas, paint, icon, imageX))
        return;
    // Sub-items of a selected row under RowSelect are already in the copied bitmap and would lose
    // the selection if drawn again.
    if (report && item->SubItems()->Count() > 0 && (!paint.Selected || !RowSelect()) &&
        !DrawSubItems(canvas, paint, paint.Bounds, false))
        return;
    if (Checkboxes())
        DrawItemCheckBox(canvas, paint, icon, imageX);
    // The grid comes last, since the sub-items fill their cells over the pixels it uses.
    if (report && Columns()->Count() > 0 && FGridLines)
        DrawGridLines(canvas, paint);
}
