// What the styled list wrappers share: item colours, the FluentUIOpaque option, item images, the
// item content painter and the off-screen painting of a list box item.
#include "scListControls.h"

#include "Themes.h"
#include "WideText.h"

// Bits outside the table are dropped, so ODS_SELECTED | ODS_FOCUS gives {odSelected, odFocused}
// and 0 gives an empty set.
TOwnerDrawState OwnerDrawStateOf(UINT itemState)
{
    static constexpr std::pair<UINT, TOwnerDrawStateItem> Bits[] = {
        {ODS_SELECTED, odSelected}, {ODS_GRAYED, odGrayed},     {ODS_DISABLED, odDisabled},
        {ODS_CHECKED, odChecked},   {ODS_FOCUS, odFocused},     {ODS_DEFAULT, odDefault},
        {ODS_HOTLIGHT, odHotLight}, {ODS_INACTIVE, odInactive}, {ODS_NOACCEL, odNoAccel},
        {ODS_NOFOCUSRECT, odNoFocusRect}};
    TOwnerDrawState state;
    for (const auto& [bit, item] : Bits)
        if (itemState & bit)
            state.Include(item);
    return state;
}

// Answers the text colour first and the background second. A selected item in a look other than
// scstColor gets the unselected colours here; PaintListBoxItem then puts the selection and its
// text colour over them.
TscItemColors ListItemColors(const TControl* control, bool selected, const TscSelectionLook& look)
{
    if (selected && look.Style == scstColor) {
        // Without an own selection colour the system's highlight pair is used as a whole, so
        // look.TextColor is ignored too.
        if (look.Color == clNone)
            return {GetStyleSystemColor(clHighlightText, control), GetStyleSystemColor(clHighlight, control)};
        return {look.TextColor, look.Color};
    }
    const TStyleElements elements = control->StyleElements();
    const bool custom = UsesCustomStyle(control);
    if (elements.Contains(seClient) && custom) {
        TColor text = elements.Contains(seFont) ? GetEditFontColor(scsNormal, control) : control->Font()->Color();
        // Being disabled overrides the text colour chosen above, even when seFont is off and the
        // control's own font colour was taken.
        if (!control->Enabled())
            text = GetEditFontColor(scsDisabled, control);
        return {text, GetEditColor(scsNormal, control)};
    }
    TColor text = control->Font()->Color();
    if (!control->Enabled())
        text = custom ? GetEditFontColor(scsDisabled, control) : clGrayText;
    return {text, control->Color()};
}

// testBuild adds the check of the build number; with false, Windows 10 or later is enough.
bool IsFluentUIOpaqueActiveFor(const TComponent* component, bool option, bool testBuild)
{
    return option && !component->ComponentState().Contains(csDesigning) && IsWindows10OrLater() &&
           (!testBuild || GetWindowsBuildNumber() >= 17134);
}

void ApplyFluentUIOpaque(TWinControl* control, bool active)
{
    if (!active)
        return;
    // A layered window stays invisible until its attributes are set, so this must follow the
    // creation of a window with WS_EX_LAYERED. Alpha 255 leaves it fully opaque.
    SetLayeredWindowAttributes(control->Handle(), 0, 255, LWA_ALPHA);
    if (control->Visible())
        SetTimer(control->Handle(), FluentOpaqueRedrawTimer, 10, nullptr);
}

// Answers whether the timer was dealt with. The timer is killed before the redraw because a timer
// made by SetTimer keeps firing until then; one repaint is wanted.
bool RepaintFluentUIOpaque(TWinControl* control, bool active)
{
    if (!active)
        return false;
    const HWND wnd = control->HandleIfAllocated();
    KillTimer(wnd, FluentOpaqueRedrawTimer);
    RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    return true;
}

void ChangeFluentUIOpaque(TWinControl* control, bool& field, bool value, bool skipWhileLoading)
{
    if (field == value)
        return;
    // The field is stored before the window is recreated, since CreateParams reads it to choose
    // the extended style. Where no recreation follows, the value waits for the next window.
    field = value;
    const TComponentState state = control->ComponentState();
    if (!state.Contains(csDesigning) && !(skipWhileLoading && state.Contains(csLoading)) &&
        !state.Contains(csDestroying) && IsWindows10OrLater() && GetWindowsBuildNumber() >= 17134)
        control->Perform(CM_RECREATEWND);
}

bool KitPaintsView(const TControl* control, bool defaultDraw) { return UsesCustomStyle(control) || !defaultDraw; }

TColor UpdateViewBrush(TWinControl* control)
{
    const TColor color = GetStyleSystemColor(control->Color(), control);
    control->Brush()->SetColor(color);
    return color;
}

void FullRedrawWindow(TWinControl* control)
{
    // RedrawWindow takes a null window for the desktop, so a control without a handle is left
    // alone.
    if (control->HandleAllocated())
        RedrawWindow(control->HandleIfAllocated(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
}

// Narrows textRect by the image's width plus a gap of 5, even when the index is invalid, so that
// texts with and without an image line up. With a 16 pixel list a text starting at 2 moves to 23;
// right to left, the right edge moves in instead.
void DrawListItemImage(TCanvas* canvas, TRect& textRect, TCustomImageList* images, int index, bool enabled,
                       bool rightToLeft)
{
    if (!images)
        return;
    const int y = textRect.Top + textRect.Height() / 2 - images->Height() / 2;
    const int x = rightToLeft ? textRect.Right - images->Width() : textRect.Left;
    if (IsImageIndexValid(images, index))
        DrawImageListImage(canvas, x, y, images, index, enabled, scdifListItem);
    if (rightToLeft)
        textRect.Right -= images->Width() + 5;
    else
        textRect.Left += images->Width() + 5;
}

void AddMRUItem(TStrings* items, const String& value)
{
    if (value.empty())
        return;
    const int at = items->IndexOf(value);
    if (at == 0)
        return;
    // The old entry goes before the new one is inserted, so a value already in the list moves to
    // the front and is not doubled. The list is not shortened here.
    if (at > 0)
        items->Delete(at);
    items->Insert(0, value);
}

// Splits at the first divider: "A|B|C" with "|" gives the title "A" and the body "B|C". Without a
// divider the whole text is the body; with one at the very start the title is empty and the body
// follows it.
String ItemBodyText(const String& text, const String& divider, String& title)
{
    title.clear();
    if (divider.empty())
        return text;
    const size_t at = text.find(divider);
    if (at == String::npos)
        return text;
    title = text.substr(0, at);
    return text.substr(at + divider.size());
}

namespace {

// DT_VCENTER works for single lines alone, so wrapped text is measured first and then centred by
// hand. In a rectangle 60 high, text 32 high starts at 30 - 16 = 14. Text higher than the
// rectangle starts above it and overhangs at both ends.
void DrawWrappedBody(TCanvas* canvas, const String& body, const TRect& rect, bool rightToLeft, TscItemFlavour flavour)
{
    // Both calls need the same prefix flag, or the measured text would differ from the drawn one.
    // In a ListBox an ampersand is shown as it is.
    const UINT noPrefix = flavour == TscItemFlavour::ListBox ? DT_NOPREFIX : 0;
    RECT measured{rect.Left, rect.Top, rect.Right, rect.Top};
    DrawTextW(canvas->Handle(), WidePtr(body), static_cast<int>(body.size()), &measured,
              BiDiDrawTextFlags(noPrefix | DT_CALCRECT | DT_WORDBREAK | DT_VCENTER, rightToLeft));
    const int height = measured.bottom - measured.top;
    RECT r{rect.Left, rect.Top + rect.Height() / 2 - height / 2, rect.Right, 0};
    r.bottom = r.top + height;
    const UINT noClip = flavour == TscItemFlavour::CheckListBox ? 0 : DT_NOCLIP;
    DrawTextW(canvas->Handle(), WidePtr(body), static_cast<int>(body.size()), &r,
              BiDiDrawTextFlags(noPrefix | noClip | DT_WORDBREAK | DT_VCENTER, rightToLeft));
}

} // namespace

void PaintItemContent(TCanvas* canvas, TRect rect, int index, TOwnerDrawState state, const TscItemContent& content)
{
    TCustomImageList* images = content.Images;
    int imageIndex = -1;
    // The handler runs before anything is measured or drawn, so a font it sets on the canvas
    // counts for the title's height and for the text.
    if (content.OnGetDrawItemParams)
        content.OnGetDrawItemParams(index, state, canvas, images, imageIndex);
    const bool rightToLeft = content.Control->BiDiMode() == bdRightToLeft;
    TRect r = rect;
    r.Left += 2;
    r.Right -= 2;
    if (content.Flavour != TscItemFlavour::ComboBox)
        r.Bottom -= 1;
    if (images) {
        // -1 means no image chosen yet. The handler's index comes first, then content.ImageIndex,
        // then the item's own index, so item 3 with neither shows image 3.
        if (imageIndex == -1)
            imageIndex = content.ImageIndex;
        if (imageIndex == -1)
            imageIndex = index;
        // A check list box keeps its images in the enabled look even when the control is disabled.
        const bool enabled = content.Flavour == TscItemFlavour::CheckListBox || content.Control->Enabled();
        DrawListItemImage(canvas, r, images, imageIndex, enabled, rightToLeft);
    }
    String title;
    const String body = ItemBodyText(content.Text, content.TitleDivider, title);
    if (!title.empty()) {
        // The height comes from a fixed sample, not from the title, so the body starts equally low
        // under every title in the same font. With r.Top 0 and a text height of 13 the title takes
        // 2 to 15 and the body begins at 15.
        const TRect titleRect(r.Left, r.Top + 2, r.Right, r.Top + 2 + canvas->TextHeight(u"Wq"));
        const TFontStyles style = canvas->Font()->Style();
        canvas->Font()->SetStyle(style + TFontStyles{fsBold});
        DrawSingleLineText(canvas, title, titleRect, true, rightToLeft);
        canvas->Font()->SetStyle(style);
        r.Top = titleRect.Bottom;
        r.Left += 2;
    }
    // Tab stops win over word wrapping, and a ComboBox ignores them.
    if (content.Flavour != TscItemFlavour::ComboBox && content.TabWidths && content.TabWidths->Count() > 0)
        DrawTabbedText(body, content.TabWidths, canvas, 0, r);
    else if (content.WordBreak)
        DrawWrappedBody(canvas, body, r, rightToLeft, content.Flavour);
    else
        DrawSingleLineText(canvas, body, r, true, rightToLeft);
}

// Composes the item in a bitmap whose origin is the item's top left corner and copies it to the DC
// in one step, which avoids flicker. The order is check band, background, line, selection, focus
// rectangle, content. With a negative index, as an empty list box sends for its focus, the check
// mark and the content are left out.
void PaintListBoxItem(const DRAWITEMSTRUCT& item, const TscListItemPaint& paint)
{
    TCustomListBox* control = paint.Control;
    const TRect itemRect = FromWinRect(item.rcItem);
    if (itemRect.Width() <= 0 || itemRect.Height() <= 0)
        return;
    const int index = static_cast<int>(item.itemID);
    TOwnerDrawState state = OwnerDrawStateOf(item.itemState);
    // During a paint copy the selection is also read from the control. With MultiSelect, ItemIndex
    // does not tell what is selected, so the item itself is asked once its index is known to be in
    // range.
    if (control->ControlState().Contains(csPaintCopy) && index >= 0 &&
        (control->MultiSelect() ? index < control->Count() && control->Selected(index) : index == control->ItemIndex()))
        state.Include(odSelected);
    const bool selected = state.Contains(odSelected);
    const bool focused = control->Focused();

    auto bitmap = MakeBitmap32(itemRect.Width(), itemRect.Height());
    TCanvas* canvas = bitmap->Canvas();
    canvas->Font()->Assign(control->Font());
    const TRect whole(0, 0, itemRect.Width(), itemRect.Height());
    TRect r = whole;
    const bool rightToLeft = control->BiDiMode() == bdRightToLeft;
    // The check band keeps the unselected background, and r shrinks so that the selection stays
    // beside it. With CheckWidth 13 the box spans 2 to 17 and r starts at 19; right to left in a
    // width of 100, the box spans 83 to 98 and r ends at 81.
    if (paint.CheckWidth > 0) {
        const bool styledClient = control->StyleElements().Contains(seClient) && UsesCustomStyle(control);
        canvas->Brush()->SetColor(styledClient ? GetEditColor(scsNormal, control) : control->Color());
        canvas->FillRect(whole);
        TRect box = rightToLeft ? TRect(whole.Right - paint.CheckWidth - 4, 0, whole.Right - 2, whole.Bottom)
                                : TRect(2, 0, paint.CheckWidth + 4, whole.Bottom);
        if (index >= 0 && index < control->Count())
            paint.DrawCheck(canvas, box, index);
        if (rightToLeft)
            r.Right = whole.Right - paint.CheckWidth - 6;
        else
            r.Left = paint.CheckWidth + 6;
    }

    const TscItemColors colors = ListItemColors(control, selected, paint.Look);
    canvas->Font()->SetColor(colors.Text);
    canvas->Brush()->SetStyle(bsSolid);
    // The selection of an unfocused list is blended in at 200, so the control's own colour has to
    // lie under it first.
    if (selected && paint.Look.Style == scstColor && !focused && !paint.Look.ShowFocusRect) {
        canvas->Brush()->SetColor(control->Color());
        canvas->FillRect(r);
        canvas->Brush()->SetColor(colors.Background);
        FillRectAlpha(canvas, r, 200);
    } else {
        canvas->Brush()->SetColor(colors.Background);
        canvas->FillRect(r);
    }
    if (paint.ShowLines && !selected) {
        canvas->Pen()->SetColor(GetStyleSystemColor(paint.LineColor, control));
        canvas->MoveTo(0, whole.Bottom - 1);
        canvas->LineTo(whole.Right, whole.Bottom - 1);
    }
    if (selected && paint.Look.Style == scstStyled) {
        canvas->Font()->SetColor(GetSelectionTextColor(control));
        DrawItemSelection(canvas, r, focused && state.Contains(odFocused), control, paint.Look.ShowFocusRect);
    }
    // With an index below 0 there is no item to show the focus, so the rectangle is drawn even
    // when ShowFocusRect is off.
    if (focused && state.Contains(odFocused) && (paint.Look.ShowFocusRect || index < 0)) {
        TRect focus = r;
        if (StyleServices(control)->Enabled() && !IsWindowsXP() && !UsesCustomStyle(control) &&
            paint.Look.Style == scstStyled)
            focus = InsetRect(focus, 1, 1);
        DrawScaledFocusRect(canvas, focus, control->ScaleFactor());
    }
    // A clear brush keeps the text from painting a background over the selection.
    canvas->Brush()->SetStyle(bsClear);
    if (control->ScaleFactor() >= 1.5) {
        const int inset = paint.CheckWidth > 0 ? 2 : 1;
        r.Left += inset;
        r.Right -= inset;
    } else if (paint.CheckWidth > 0) {
        r.Left += 1;
        r.Right -= 1;
    }
    if (index >= 0)
        paint.Content(canvas, r, index, state);
    BitBlt(item.hDC, itemRect.Left, itemRect.Top, itemRect.Width(), itemRect.Height(), canvas->Handle(), 0, 0, SRCCOPY);
}

// The row colour is laid down first because the selection above it may let it show through.
// mapColors applies to the look's own colours; the system highlight pair, used when look.Color is
// clNone, is mapped in either case.
void PaintRowSelection(TCanvas* canvas, const TRect& rect, const TWinControl* control, const TscSelectionLook& look,
                       TColor rowColor, bool styledFocused, bool mapColors)
{
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(rowColor);
    canvas->FillRect(rect);
    if (look.Style == scstStyled) {
        canvas->Font()->SetColor(GetSelectionTextColor(control));
        DrawItemSelection(canvas, rect, styledFocused, control, look.ShowFocusRect);
        return;
    }
    const bool own = look.Color != clNone;
    const auto mapped = [&](TColor c) { return mapColors ? GetStyleSystemColor(c, control) : c; };
    const TColor back = own ? mapped(look.Color) : GetStyleSystemColor(clHighlight, control);
    canvas->Font()->SetColor(own ? mapped(look.TextColor) : GetStyleSystemColor(clHighlightText, control));
    canvas->Brush()->SetColor(back);
    if (control->Focused() || look.ShowFocusRect)
        canvas->FillRect(rect);
    else
        FillRectAlpha(canvas, rect, 200);
}

// Answers true when the background has been dealt with. Filling just the part below the last item
// keeps the items from flashing. With 6 items 20 high, TopIndex 4 and a client height of 90, two
// items are visible and 40 to 90 is filled; with 10 items nothing is left to fill. Several columns
// do not form one stack, so they are refused when columnsMatter is set.
bool EraseBelowListItems(TCustomListBox* control, HDC dc, bool columnsMatter)
{
    if (UsesCustomStyle(control) || (columnsMatter && control->Columns() != 0))
        return false;
    const int itemHeight = control->ItemHeight();
    const TRect client = control->ClientRect();
    int visible = 0;
    if (control->Count() > 0 && itemHeight > 0) {
        const int top = control->TopIndex();
        visible = std::max(0, std::min(top + client.Height() / itemHeight, control->Count() - 1) - top + 1);
    }
    RECT below{client.Left, visible * itemHeight, client.Right, client.Bottom};
    if (below.top < below.bottom)
        FillRect(dc, &below, control->Brush()->Handle());
    return true;
}
