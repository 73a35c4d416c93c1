// Owner-drawn menu items: their size and face through the handlers or the default look, and the
// hidden window that owns pop-up menus while they are open.
#include "Menus.h"

#include <algorithm>

#include "Forms.h"
#include "Themes.h"

namespace {

// Answers the menu messages that Windows sends to an owner window and paints or measures the menu
// items they name. DispatchMenuOwnerDraw is the entry: it finds the TMenuItem by the command kept
// in the item data, sets up a canvas with the menu font, and passes on to MeasureItem or
// AdvancedDrawItem, which ends in DrawDefault when no handler is set. PopupListProc feeds it the
// messages of the hidden window, and MeasuredMenuItem sends through that same window. GPopupList
// is the shared state: PopupListWindow fills it on first use and MenusUnitFinalize clears it.
HWND GPopupList = nullptr;

TOwnerDrawState StateOfDrawItem(UINT itemState)
{
    // Bits outside this table are dropped. An itemState of ODS_SELECTED | ODS_CHECKED gives a set
    // of odSelected and odChecked.
    static constexpr std::pair<UINT, TOwnerDrawStateItem> Flags[] = {
        {ODS_SELECTED, odSelected}, {ODS_GRAYED, odGrayed},     {ODS_DISABLED, odDisabled},
        {ODS_CHECKED, odChecked},   {ODS_FOCUS, odFocused},     {ODS_DEFAULT, odDefault},
        {ODS_HOTLIGHT, odHotLight}, {ODS_INACTIVE, odInactive}, {ODS_NOACCEL, odNoAccel},
    };
    TOwnerDrawState state;
    for (auto [flag, item] : Flags)
        if (itemState & flag)
            state.Include(item);
    return state;
}

bool IsMenuBarItem(const TMenuItem* item)
{
    const TMenuItem* parent = item->Parent();
    TMenu* menu = item->GetParentMenu();
    // Only a direct child of a main menu's root counts; items deeper in that menu, and the root
    // items of a pop-up menu, are measured and drawn as pop-up entries.
    return parent && menu && parent == menu->Items() && dynamic_cast<TMainMenu*>(menu);
}

// The sub-item whose caption's accelerator is key; its index among the system menu's entries.
LRESULT MenuCharResult(HMENU menu, Char key)
{
    int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        MENUITEMINFOW mii{};
        mii.cbSize = sizeof(mii);
        mii.fMask = MIIM_DATA;
        // An entry that can't be read is skipped but still counted in i, because Windows expects
        // the position in its own menu.
        if (!GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &mii))
            continue;
        TMenuItem* item = FindMenuItemByCommand(static_cast<UINT>(mii.dwItemData));
        // The low word is the position, the high word the action: a match at position 2 gives
        // 0x00020002 (MNC_EXECUTE) for a plain item and 0x00030002 (MNC_SELECT) for one with
        // sub-items. Even position 0 gives a non-zero result, so 0 is free to mean "no match". The
        // first enabled match wins when captions share an accelerator.
        if (item && item->Enabled() && IsAccel(key, item->Caption()))
            return MAKELRESULT(i, item->Count() > 0 ? MNC_SELECT : MNC_EXECUTE);
    }
    return 0;
}

LRESULT CALLBACK PopupListProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    TMessage message{msg, wParam, lParam, 0};
    // An exception must not travel out through the Windows code that called this procedure, so
    // whatever a menu handler throws ends here and the message is answered with 0.
    try {
        if (DispatchMenuOwnerDraw(message))
            return message.Result;
    } catch (...) {
        Application->HandleException(nullptr);
        return 0;
    }
    return DefWindowProcW(wnd, msg, wParam, lParam);
}


} // namespace

// Works out the default size first, then hands it by reference to the measure handler, which can
// keep or replace it. DispatchMenuOwnerDraw sets the canvas font beforehand, since the text
// extents depend on it.
void TMenuItem::MeasureItem(TCanvas* canvas, int& width, int& height)
{
    bool topLevel = IsMenuBarItem(this);
    if (IsLine() && !topLevel) {
        width = 0;
        height = GetSystemMetrics(SM_CYMENU) / 2;
    } else {
        TSize text = canvas->TextExtent(StripHotkey(FCaption));
        int imageWidth = GetSystemMetrics(SM_CXMENUCHECK), imageHeight = 0;
        if (TCustomImageList* images = GetImageList(); images && FImageIndex >= 0) {
            imageWidth = std::max(imageWidth, images->Width());
            imageHeight = images->Height();
        } else if (FBitmap && !FBitmap->Empty()) {
            imageWidth = std::max(imageWidth, FBitmap->Width());
            imageHeight = FBitmap->Height();
        }
        height = std::max(text.cy, imageHeight) + 4;
        if (topLevel) {
            width = text.cx + 8;
        } else {
            // Image column, gap, text and right margin: with a 15 pixel check mark, no image and a
            // 60 pixel caption this is 15 + 8 + 60 + 16 = 99. A short cut 40 pixels wide adds 40 +
            // 16, giving 155.
            width = imageWidth + 8 + text.cx + 16;
            if (FShortCut != scNone)
                width += canvas->TextWidth(ShortCutToText(FShortCut)) + 16;
        }
    }
    FOnMeasureItem(this, canvas, width, height);
}

// The first handler found takes over the whole drawing; DrawDefault doesn't run before or after
// it. The advanced handler gets the full state, the simple one just whether the item is selected.
void TMenuItem::AdvancedDrawItem(TCanvas* canvas, TRect rect, TOwnerDrawState state, bool topLevel)
{
    if (FOnAdvancedDrawItem)
        FOnAdvancedDrawItem(this, canvas, rect, state);
    else if (FOnDrawItem)
        FOnDrawItem(this, canvas, rect, state.Contains(odSelected));
    else
        DrawDefault(canvas, rect, state, topLevel);
}

namespace {

// Disabled outranks the other states. On the menu bar pushed comes before hot; in a pop-up pushed
// plays no part, and a disabled item under the pointer has a look of its own.
TThemedMenu StyledItemElement(bool topLevel, bool selected, bool pushed, bool disabled)
{
    if (topLevel)
        return disabled ? tmMenuBarItemDisabled : pushed ? tmMenuBarItemPushed : selected ? tmMenuBarItemHot
                                                                                          : tmMenuBarItemNormal;
    return disabled ? (selected ? tmPopupItemDisabledHot : tmPopupItemDisabled)
                    : selected ? tmPopupItemHot : tmPopupItemNormal;
}

TStyleFont StyledTextFont(bool topLevel, bool selected, bool disabled)
{
    if (topLevel)
        return disabled ? sfMenuItemTextDisabled : selected ? sfMenuItemTextHot : sfMenuItemTextNormal;
    return disabled ? sfPopupMenuItemTextDisabled : selected ? sfPopupMenuItemTextSelected : sfPopupMenuItemTextNormal;
}

} // namespace

bool IsMenuStyled()
{
    return TStyleManager::IsCustomStyleActive();
}

// Centres the image in box, so a 16 pixel image in a 24 pixel box starts 4 pixels in. The image
// list goes first; an index outside it falls back to the item's own bitmap. The result tells
// DrawDefault whether the column is taken, which decides how a checked item is marked.
bool TMenuItem::DrawImageIn(TCanvas* canvas, const TRect& box, bool enabled)
{
    const TBitmapOrientationKept unflipped(canvas->Handle());
    TCustomImageList* images = GetImageList();
    if (images && FImageIndex >= 0 && FImageIndex < images->Count()) {
        images->Draw(canvas, box.Left + (box.Width() - images->Width()) / 2,
                     box.Top + (box.Height() - images->Height()) / 2, FImageIndex, enabled);
        return true;
    }
    if (FBitmap && !FBitmap->Empty()) {
        canvas->Draw(box.Left + (box.Width() - FBitmap->Width()) / 2, box.Top + (box.Height() - FBitmap->Height()) / 2,
                     FBitmap.get());
        return true;
    }
    return false;
}

void TMenuItem::DrawDefault(TCanvas* canvas, TRect rect, TOwnerDrawState state, bool topLevel)
{
    TMenu* menu = GetParentMenu();
    // Hot light counts as selected here, while the pushed look below asks for odSelected alone;
    // that is how a bar item that is merely hovered differs from an opened one.
    bool selected = state.Contains(odSelected) || state.Contains(odHotLight);
    bool disabled = !FEnabled || state.Contains(odDisabled) || state.Contains(odGrayed);
    // Under a custom style the style paints the face, the separator, the check and the text colour.
    TCustomStyleServices* style = IsMenuStyled() ? StyleServices() : nullptr;
    const auto drawStyled = [&](TThemedMenu element, const TRect& r) {
        style->DrawElement(canvas->Handle(), TCustomStyleServices::GetElementDetails(element), r);
    };
    if (style) {
        drawStyled(topLevel ? tmMenuBarBackgroundActive : tmPopupBackground, rect);
        // A pop-up separator gets the background alone, without an item face; its line follows
        // below.
        if (!IsLine() || topLevel)
            drawStyled(StyledItemElement(topLevel, selected, state.Contains(odSelected), disabled), rect);
    } else {
        canvas->Brush()->SetColor(selected && !topLevel ? clHighlight : clMenu);
        canvas->FillRect(rect);
    }
    HDC dc = canvas->Handle();
    if (IsLine() && !topLevel && style) {
        drawStyled(tmPopupSeparator, rect);
        return;
    }
    if (IsLine() && !topLevel) {
        RECT line = ToWinRect(rect);
        // Centres the two pixel etched line: in a row 10 pixels high it starts (10 - 2) / 2 = 4
        // pixels down.
        line.top += (rect.Height() - 2) / 2;
        DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
        return;
    }
    // The two settings cancel out: right-to-left on a plain context starts at the right,
    // right-to-left on a mirrored one at the left, since its x axis is already turned round.
    const bool rtl = menu && menu->IsRightToLeft();
    // The reading start: the right of a plain context for a right-to-left item, the left of a
    // mirrored one (a right-to-left pop-up's window is mirrored), whose x runs from the right.
    const bool startAtRight = rtl != IsMirroredDC(dc);
    canvas->Font()->SetColor(style ? style->GetStyleFontColor(StyledTextFont(topLevel, selected, disabled))
                             : disabled               ? clGrayText
                             : selected && !topLevel  ? clHighlightText
                                                      : clMenuText);
    // The face is already painted, so the text must not fill its own background over it.
    canvas->Brush()->SetStyle(bsClear);
    TTextFormat format{tfSingleLine, tfVerticalCenter, tfExpandTabs};
    if (rtl)
        format.Include(tfRtlReading);
    if (startAtRight)
        format.Include(tfRight);
    if (state.Contains(odNoAccel))
        format.Include(tfHidePrefix);
    TRect textRect = rect;
    if (topLevel) {
        // Bar captions are centred, so the right alignment that startAtRight may have added has to
        // go first.
        format = format - TTextFormat{tfRight} + TTextFormat{tfCenter};
        if (selected && !style) {
            RECT edge = ToWinRect(rect);
            DrawEdge(dc, &edge, state.Contains(odSelected) ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
        }
    } else {
        // The image (or the check mark) sits in a column at the reading start.
        TCustomImageList* images = GetImageList();
        // The column is as wide as the check mark or the image list, whichever is wider, plus 4: a
        // 15 pixel mark with 24 pixel images gives 28. It is reserved for unchecked items too,
        // which keeps the captions of one menu in line.
        int column = GetSystemMetrics(SM_CXMENUCHECK) + 4;
        if (images)
            column = std::max(column, images->Width() + 4);
        TRect box = startAtRight ? Rect(rect.Right - column, rect.Top, rect.Right, rect.Bottom)
                                 : Rect(rect.Left, rect.Top, rect.Left + column, rect.Bottom);
        const bool drewImage = DrawImageIn(canvas, box, !disabled);
        if (FChecked && style && !drewImage) {
            drawStyled(FRadioItem ? (disabled ? tmPopupBulletDisabled : tmPopupBulletNormal)
                                  : (disabled ? tmPopupCheckMarkDisabled : tmPopupCheckMarkNormal),
                       box);
        } else if (FChecked) {
            // With an image in the column there is no room for a mark, so a checked item shows a
            // sunken edge round the image instead, styled or not.
            RECT mark = ToWinRect(box);
            if (drewImage)
                DrawEdge(dc, &mark, BDR_SUNKENOUTER, BF_RECT);
            else
                DrawFrameControl(dc, &mark, DFC_MENU, FRadioItem ? DFCS_MENUBULLET : DFCS_MENUCHECK);
        }
        if (startAtRight)
            textRect.Right = box.Left - 4;
        else
            textRect.Left = box.Right + 4;
        if (FShortCut != scNone) {
            // The short cut goes to the end opposite the caption, 8 pixels in from the edge.
            TRect keysRect = textRect;
            (startAtRight ? keysRect.Left : keysRect.Right) += startAtRight ? 8 : -8;
            String keys = ShortCutToText(FShortCut);
            canvas->TextRect(keysRect, keys, {tfSingleLine, tfVerticalCenter, startAtRight ? tfLeft : tfRight});
        }
    }
    // Set after the short cut is drawn, so that the caption alone turns bold.
    if (FDefault) {
        TFontStyles bold = canvas->Font()->Style();
        bold.Include(fsBold);
        canvas->Font()->SetStyle(bold);
    }
    String text = FCaption;
    canvas->TextRect(textRect, text, format);
}


// ---------------------------------------------------------------------------------------------

HWND PopupListWindow()
{
    // Created on first use and kept. If the creation fails the handle stays null, and the next
    // call tries again.
    if (!GPopupList) {
        WNDCLASSW wc{};
        wc.lpfnWndProc = PopupListProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"TavinPopupList";
        RegisterClassW(&wc);
        GPopupList = CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, wc.hInstance,
                                     nullptr);
    }
    return GPopupList;
}

TSize MeasuredMenuItem(TMenuItem* item)
{
    // The sizes go in as 10 by 10 and stay so if a measure handler throws, because they are
    // written back only after MeasureItem returns. The command goes into itemData as well, since
    // DispatchMenuOwnerDraw looks the item up there and not by itemID.
    MEASUREITEMSTRUCT measure{};
    measure.CtlType = ODT_MENU;
    measure.itemID = item->Command();
    measure.itemData = item->Command();
    measure.itemWidth = 10;
    measure.itemHeight = 10;
    SendMessageW(PopupListWindow(), WM_MEASUREITEM, 0, LParamOf(&measure));
    return TSize{static_cast<int>(measure.itemWidth), static_cast<int>(measure.itemHeight)};
}

// True means the message is answered and Result holds the reply; false sends the caller on to the
// default handling. Menu selection and opening return false even after their work is done, so
// Windows still does its own part.
bool DispatchMenuOwnerDraw(TMessage& message)
{
    if (message.Msg == WM_MEASUREITEM) {
        MEASUREITEMSTRUCT* mis = TWMMeasureItem(message).MeasureItemStruct;
        TMenuItem* item = mis->CtlType == ODT_MENU ? FindMenuItemByCommand(static_cast<UINT>(mis->itemData)) : nullptr;
        if (!item)
            return false;
        // WM_MEASUREITEM brings no device context, so the text is measured on the screen's.
        HDC dc = GetDC(nullptr);
        TCanvas canvas;
        canvas.SetHandle(dc);
        // Declared after the canvas and so destroyed before it: the canvas lets go of the context
        // before the context is released, also when a handler throws.
        struct TRelease {
            TCanvas& Canvas;
            HDC DC;
            ~TRelease()
            {
                Canvas.SetHandle(nullptr);
                ReleaseDC(nullptr, DC);
            }
        } release{canvas, dc};
        canvas.Font()->Assign(Screen->MenuFont());
        int width = static_cast<int>(mis->itemWidth), height = static_cast<int>(mis->itemHeight);
        item->MeasureItem(&canvas, width, height);
        // A handler may leave a negative size, and -1 cast to UINT would become 4294967295.
        mis->itemWidth = static_cast<UINT>(std::max(width, 0));
        mis->itemHeight = static_cast<UINT>(std::max(height, 0));
        message.Result = 1;
        return true;
    }
    if (message.Msg == WM_DRAWITEM) {
        DRAWITEMSTRUCT* dis = TWMDrawItem(message).DrawItemStruct;
        TMenuItem* item = dis->CtlType == ODT_MENU ? FindMenuItemByCommand(static_cast<UINT>(dis->itemData)) : nullptr;
        if (!item)
            return false;
        TCanvas canvas;
        canvas.SetHandle(dis->hDC);
        // The context belongs to the sender, so its state is saved here and put back on every way
        // out, after the canvas is detached.
        int saved = SaveDC(dis->hDC);
        struct TRestore {
            TCanvas& Canvas;
            HDC DC;
            int Saved;
            ~TRestore()
            {
                Canvas.SetHandle(nullptr);
                RestoreDC(DC, Saved);
            }
        } restore{canvas, dis->hDC, saved};
        canvas.Font()->Assign(Screen->MenuFont());
        bool selected = (dis->itemState & ODS_SELECTED) != 0;
        // These colours are the starting point for draw handlers; DrawDefault chooses its own.
        canvas.Brush()->SetColor(selected ? clHighlight : clMenu);
        canvas.Font()->SetColor(selected ? clHighlightText : clMenuText);
        item->AdvancedDrawItem(&canvas, FromWinRect(dis->rcItem), StateOfDrawItem(dis->itemState), IsMenuBarItem(item));
        message.Result = 1;
        return true;
    }
    if (message.Msg == WM_MENUSELECT) {
        // The selected item's hint becomes the application's while the menu is open.
        const TWMMenuSelect select(message);
        TMenuItem* item = nullptr;
        if (select.MenuFlag == 0xFFFF) {
            // The menu closed.
        } else if (select.MenuFlag & MF_POPUP) {
            // For an entry that opens a sub-menu, IDItem is a position and not a command, so the
            // item is found through the sub-menu's handle.
            if (HMENU sub = GetSubMenu(select.Menu, static_cast<int>(select.IDItem)))
                item = FindMenuItemByHandle(sub);
        } else {
            item = FindMenuItemByCommand(select.IDItem);
        }
        if (Application)
            Application->SetHint(item ? item->Hint() : String());
        return false;
    }
    if (message.Msg == WM_INITMENUPOPUP) {
        // The items of a sub-menu about to open update from their actions.
        if (TMenuItem* item = FindMenuItemByHandle(TWMInitMenu(message).Menu))
            item->InitiateActions();
        return false;
    }
    if (message.Msg == WM_MENUCHAR && HIWORD(message.WParam) == MF_POPUP) {
        message.Result = MenuCharResult(reinterpret_cast<HMENU>(message.LParam), static_cast<Char>(LOWORD(message.WParam)));
        // Without a match the key goes on to the default handling.
        return message.Result != 0;
    }
    return false;
}


void MenusUnitFinalize()
{
    if (GPopupList)
        DestroyWindow(GPopupList);
    // With the handle cleared, a later PopupListWindow call creates a new window rather than
    // returning a destroyed one.
    GPopupList = nullptr;
}
