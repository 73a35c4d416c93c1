// Painting the kit's menu items: each item paints its slice of the pop-up's image column,
// background and side bar, then its highlight, image or check mark, caption, short cut and
// sub-menu arrow; menu-bar items paint their slice of the bar or their hover and open looks.
#include <vector>

#include "ActnList.h"
#include "ActnMan.h"

#include "DesignFont.h"
#include "Forms.h"
#include "Math.h"
#include "RurMenuUtil.h"
#include "RurMenus_Engine.h"
#include "RurMenus_SmoothText.h"
#include "RurMenus_Startup.h"
#include "Themes.h"

namespace {

// What the drawing helpers share for one item. DrawMenuItem builds it once per request, after it
// has made sure there is a styler, so helpers use Styler and Intf without testing them. The
// pointers are borrowed and nothing here frees them.
struct TItemPaint {
    TMenuItem* Item;
    TCanvas* Canvas;
    IRurMenu* Intf;
    TCustomRurMenuStyler* Styler;
    TOwnerDrawState State;
    float Scale;
    bool Root;
};

// Both conditions count: with notes switched off, a caption that holds separators is drawn through
// the ordinary path of DrawItemText, separators included.
bool HasNotes(const TItemPaint& p)
{
    return p.Intf->GetShowNotes() && p.Item->Caption().find(NoteSeparator) != String::npos;
}

// Puts the item's font and colour on the canvas. DrawItemText calls this before it reads the font
// colour or measures a line, so whatever an earlier helper left in the canvas font doesn't matter
// there.
void SelectTextFont(const TItemPaint& p)
{
    TCanvas* canvas = p.Canvas;
    const bool selected = p.State.Contains(odSelected);
    if (IsTopLevelOfMenu(p.Item)) {
        TRootItem* root = p.Styler->RootItem();
        if (root->UseSystemFont()) {
            AssignScreenMenuFont(*canvas->Font(), p.Scale);
        } else {
            AssignScaledFont(*canvas->Font(), *root->Font(), p.Scale);
        }
        // clNone means "keep the font's own colour". A selected item without a selected colour
        // still falls through to the hover test, so it takes the hover colour if it is hot as
        // well.
        if (selected && root->SelectedTextColor() != clNone)
            canvas->Font()->SetColor(root->SelectedTextColor());
        else if (p.State.Contains(odHotLight) && root->HoverTextColor() != clNone)
            canvas->Font()->SetColor(root->HoverTextColor());
    } else if (!selected) {
        // Selected and unselected pop-up items have separate fonts and separate system-font
        // switches, so the font itself can change with the highlight, not just its colour.
        if (p.Styler->UseSystemFont()) {
            AssignScreenMenuFont(*canvas->Font(), p.Scale);
        } else {
            AssignScaledFont(*canvas->Font(), *p.Styler->Font(), p.Scale);
        }
    } else if (p.Styler->SelectedItem()->UseSystemFont()) {
        AssignScreenMenuFont(*canvas->Font(), p.Scale);
    } else {
        AssignScaledFont(*canvas->Font(), *p.Styler->SelectedItem()->Font(), p.Scale);
    }
    // Comes after the assignments above, which would replace the style; adding to the set keeps an
    // italic or underline the font already has.
    if (p.Item->Default())
        canvas->Font()->SetStyle(canvas->Font()->Style() + TFontStyles{fsBold});
}

// The canvas's own text call, so that its font and colour are the ones in the device context.
void DrawTextIn(TCanvas* canvas, String text, TRect& r, TTextFormat format)
{
    // text is a copy, while r is the caller's own rectangle: with tfCalcRect the measured size
    // goes back through it.
    canvas->TextRect(r, text, format);
}

// The note lines of a caption: what follows each separator after the first line.
std::vector<String> NoteLines(const String& text)
{
    // With "|" standing for the separator, "Open|first|second" gives "first" and "second". A
    // separator at the very end gives one empty line, which still takes up a line's height when
    // drawn; a caption without any gives an empty list.
    std::vector<String> lines;
    size_t at = text.find(NoteSeparator);
    while (at != String::npos) {
        const size_t from = at + NoteSeparator.size();
        at = text.find(NoteSeparator, from);
        lines.push_back(text.substr(from, at == String::npos ? String::npos : at - from));
    }
    return lines;
}

bool KeyboardCuesHidden()
{
    // True only if the system answers, says the cues are off and Alt is up (GetKeyState is
    // negative while a key is down). If the query fails, the underlines stay visible.
    BOOL cues = TRUE;
    return SystemParametersInfoW(SPI_GETKEYBOARDCUES, 0, &cues, 0) && !cues && GetKeyState(VK_MENU) >= 0;
}

// Measures when format holds tfCalcRect, otherwise paints. There are three ways to paint: caption
// with note lines, GDI+ text, and the system text call, which also splits at a tab. r belongs to
// the caller and can come back changed, so PaintMenuItem sets its edges again between calls.
void DrawItemText(const TItemPaint& p, String text, TTextFormat format, TRect& r)
{
    TMenu* menu = GetItemMenu(p.Item);
    int available = r.Width();
    if (auto* form = menu ? dynamic_cast<TCustomForm*>(menu->Owner()) : nullptr; form && form->HandleAllocated()) {
        RECT itemRect{};
        if (GetMenuItemRect(form->Handle(), menu->Handle(), static_cast<UINT>(std::max(p.Item->MenuIndex(), 0)),
                            &itemRect))
            available = itemRect.right - itemRect.left;
    }
    // GDI+ writes the caption from the item's reading start and the short cut at its far end, as
    // asked. The alignment added right to left is the system text call's, for a rectangle it
    // measured to the caption first; GDI+ keeps the full width and would put the caption under the
    // short cut.
    const bool farAligned = format.Contains(tfRight);
    if (menu && menu->IsRightToLeft())
        format = format + TTextFormat{tfRight, tfRtlReading};
    if (KeyboardCuesHidden())
        format.Include(tfHidePrefix);
    const bool measuring = format.Contains(tfCalcRect);
    // An empty caption, or a lone ampersand that is only a prefix mark, has nothing to measure;
    // the added blank gives the rectangle a line's height.
    if (measuring && (text.empty() || text == u"&"))
        text += u" ";
    TCanvas* canvas = p.Canvas;
    // Text must not fill its background, or it would wipe out the gradient or picture already
    // painted under it.
    canvas->Brush()->SetStyle(bsClear);
    SelectTextFont(p);
    const bool disabled = !p.Item->Enabled() || p.State.Contains(odDisabled);
    // Read after SelectTextFont, because an enabled item's colour is the one that call has just
    // chosen. Each path below is handed this colour or sets the disabled one itself.
    const TColor textColor = disabled ? DisabledMenuTextColor() : canvas->Font()->Color();
    const bool smooth = p.Styler->AntiAlias() != RurGDIP::aaNone && SmoothTextAvailable();
    const bool clearType = p.Styler->AntiAlias() == RurGDIP::aaClearType;
    if (HasNotes(p) && !measuring) {
        const size_t firstBreak = text.find(NoteSeparator);
        // At the item's scale, as measured and as the caption's font is, for either renderer.
        TFont notes;
        AssignScaledFont(notes,
                         p.State.Contains(odSelected) ? *p.Styler->SelectedItem()->NotesFont() : *p.Styler->NotesFont(),
                         p.Scale);
        if (smooth) {
            TSmoothText gdip(canvas, clearType);
            gdip.Draw(text.substr(0, firstBreak), canvas->Font(), false, textColor, r, TSmoothText::Near, false);
            const TColor notesColor = disabled ? DisabledMenuTextColor() : notes.Color();
            const int step = gdip.LineHeight(&notes);
            // The first note line stands one caption line down, as large as the caption is drawn.
            int top = r.Top + gdip.LineHeight(canvas->Font());
            // Each line gets a rectangle one step high. With r.Top 10, a caption line of 18 and a
            // step of 14, the notes start at 28 and 42. The count of lines isn't checked against
            // r.Bottom, so the item must have been measured tall enough.
            for (const String& line : NoteLines(text)) {
                gdip.Draw(line, &notes, false, notesColor, Rect(r.Left, top, r.Right, top + step), TSmoothText::Near,
                          false);
                top += step;
            }
            return;
        }
        canvas->Font()->SetColor(textColor);
        // The caption's line height has to be taken before the notes font replaces the caption
        // font on the canvas; noteLine is taken after that for the same reason.
        const int captionLine = canvas->TextHeight(u"gh");
        TRect line = r;
        DrawTextIn(canvas, text.substr(0, firstBreak), line, {tfSingleLine});
        canvas->Font()->Assign(&notes);
        // Assigning the notes font brought its own colour along, so the disabled colour has to be
        // set again.
        if (disabled)
            canvas->Font()->SetColor(DisabledMenuTextColor());
        const int noteLine = canvas->TextHeight(u"gh");
        int top = r.Top + captionLine;
        for (const String& note : NoteLines(text)) {
            TRect noteRect = Rect(r.Left, top, r.Right, top + noteLine);
            DrawTextIn(canvas, note, noteRect, {tfSingleLine});
            top += noteLine;
        }
        return;
    }
    if (smooth) {
        // Only painting: a measuring request leaves the rectangle as it is.
        if (!measuring) {
            // Top-level items are centred in their slot, text asked for with tfRight (the short
            // cut) goes to the far end, and the rest starts at the near edge.
            const TSmoothText::TAlign align = IsTopLevelOfMenu(p.Item) ? TSmoothText::Centre
                                          : farAligned               ? TSmoothText::Far
                                                                     : TSmoothText::Near;
            TSmoothText(canvas, clearType)
                .Draw(text, canvas->Font(), p.Item->Default(), textColor, r, align, true);
        }
        return;
    }
    if (disabled)
        canvas->Font()->SetColor(DisabledMenuTextColor());
    // When measuring, the text stays whole, tab included, so that the rectangle covers both parts.
    const size_t tab = text.find(u'\t');
    if (tab == String::npos || measuring) {
        DrawTextIn(canvas, text, r, format);
        return;
    }
    // The part after a tab stands right-aligned, clear of the sub-menu arrow.
    if (menu && menu->BiDiMode() == bdRightToLeft)
        r.Right = available - 20;
    else
        r.Right -= p.Item->Count() > 0 ? 40 : 30;
    // Both parts are drawn in the same narrowed rectangle, each on its own copy. Left to right
    // with r.Right at 200, "Save", a tab and "Ctrl+S" share a rectangle ending at 170, or at 160
    // when the item has sub-items.
    TRect head = r;
    DrawTextIn(canvas, text.substr(0, tab), head, format);
    canvas->Brush()->SetStyle(bsClear);
    TRect tail = r;
    DrawTextIn(canvas, text.substr(tab + 1), tail, format + TTextFormat{tfRight, tfSingleLine, tfVerticalCenter});
}

void DrawCheckGlyph(const TItemPaint& p, const TRect& iconCell, TRect glyphRect, const TRect& itemRect)
{
    const bool selected = p.State.Contains(odSelected);
    const TMarkColors& marks = selected ? p.Styler->SelectedItem()->Marks() : p.Styler->IconBar()->Marks();
    const bool radio = p.Item->RadioItem();
    // The kit's gradient calls take the end colour before the start colour, here and throughout
    // this unit; swapping the two turns the gradient round.
    DrawGradientBox(p.Canvas, iconCell, !p.State.Contains(odDisabled), radio ? marks.RadioBorder : marks.CheckBorder,
                    radio ? marks.RadioGradientDirection : marks.CheckGradientDirection,
                    radio ? marks.RadioColorTo : marks.CheckColorTo, radio ? marks.RadioColor : marks.CheckColor);
    if (selected)
        DrawGradientBox(p.Canvas, itemRect, false, p.Styler->SelectedItem()->BorderColor(), RurMenus::gdVertical,
                        clNone, clNone);
    TBitmap* glyph = radio ? p.Styler->Glyphs()->Radio() : p.Styler->Glyphs()->Check();
    if (!glyph || glyph->Empty())
        return;
    const TColor oldColor = p.Canvas->Font()->Color();
    p.Canvas->Font()->SetColor(clBtnText);
    // GDI paints the 0 bits of a monochrome bitmap in the device context's text colour, so the
    // colour is set there directly as well as on the font. Afterwards the font gets its old colour
    // back.
    SetTextColor(p.Canvas->Handle(), static_cast<COLORREF>(ColorToRGB(clBtnText)));
    p.Canvas->Draw(glyphRect.Left, glyphRect.Top, glyph);
    p.Canvas->Font()->SetColor(oldColor);
}

// Draws the arrow at the item's right edge, either from the styler's glyph or as a ">" character.
// An item with a break after it gets none, nor does a right-to-left menu on a system with Middle
// East support enabled.
void DrawSubMenuArrow(const TItemPaint& p, const TRect& r)
{
    TMenu* menu = GetItemMenu(p.Item);
    if ((menu && menu->BiDiMode() == bdRightToLeft && GetSystemMetrics(SM_MIDEASTENABLED)) || HasBreakAfter(p.Item))
        return;
    TCanvas* canvas = p.Canvas;
    const TColor oldColor = canvas->Font()->Color();
    canvas->Font()->SetColor(clBtnText);
    // The test asks for the assigned styler, but the glyph comes from the one in use. A menu for
    // which GetMenuStyler returns null therefore shows the text arrow even though p.Styler has
    // glyphs.
    if (p.Intf->GetMenuStyler()) {
        TBitmap* arrow = p.Styler->Glyphs()->SubMenu();
        if (arrow && !arrow->Empty()) {
            // A strip 3 pixels wide whose middle lies 6.5 pixels left of the item's right edge;
            // the glyph is then centred on it at its own size.
            TRect place = Rect(r.Right - 8, r.Top, r.Right - 5, r.Bottom);
            RurMenuUtil::CenterRect(place, arrow->Width(), arrow->Height());
            canvas->Draw(place.Left, place.Top, arrow);
        }
    } else {
        canvas->Brush()->SetStyle(bsClear);
        TRect place = r;
        // The width includes the trailing blank, so the ">" stands one blank clear of the edge.
        place.Left = r.Right - canvas->TextWidth(u"> ");
        DrawTextIn(canvas, u">", place, {tfSingleLine, tfVerticalCenter});
    }
    canvas->Font()->SetColor(oldColor);
}

// Paints the item's part of a gradient that is laid out over the whole bar, so that neighbouring
// items join without a step. Two rectangles do this: full fixes where the gradient starts and
// ends, slice is the part painted.
void PaintMenuBarSlice(const TItemPaint& p, const TRect& r)
{
    TMenu* menu = GetItemMenu(p.Item);
    HWND bar = MenuBarWindow(menu);
    if (!bar || !IsWindow(bar))
        return;
    RECT barRect{}, clientRect{};
    GetWindowRect(bar, &barRect);
    GetClientRect(bar, &clientRect);
    POINT origin{0, 0};
    ClientToScreen(bar, &origin);
    // The bar's client area in coordinates of the bar window, across only; top and bottom are the
    // item's. With the window's left at 100 on screen, its client origin at 108 and a client width
    // of 800, this runs from 8 to 808.
    TRect client = Rect(origin.x - barRect.left, r.Top, origin.x - barRect.left + clientRect.right, r.Bottom);
    TRect slice = r;
    TRect full = client;
    TRootItem* root = p.Styler->RootItem();
    // No item follows the last one, so it also paints the empty rest of the bar, up to the
    // client's right edge.
    if (IsLastMenuBarItem(p.Item)) {
        slice.Right = client.Right;
        auto* form = menu ? dynamic_cast<TCustomForm*>(menu->Owner()) : nullptr;
        TCustomForm* child = form && form->FormStyle() == fsMDIForm ? form->ActiveMDIChild()
                             : form && form->FormStyle() == fsMDIChild ? form
                                                                       : nullptr;
        // A maximized MDI child puts its window buttons at the end of the frame's menu bar; the
        // slice stops short of them. With three border icons and a button width of 19, it ends 57
        // pixels earlier.
        if (child && child->HandleAllocated() && IsZoomed(child->Handle())) {
            int icons = 0;
            for (TBorderIcon icon : {biSystemMenu, biMinimize, biMaximize})
                icons += child->BorderIcons().Contains(icon) ? 1 : 0;
            slice.Right -= GetSystemMetrics(SM_CXMENUSIZE) * icons;
        }
        // WindowFromDC returns null for a memory canvas, which is treated like the bar itself. The
        // 100 added then matches the branch for the other items, so the last slice continues their
        // gradient.
        HWND canvasWindow = WindowFromDC(p.Canvas->Handle());
        if (canvasWindow == bar || !canvasWindow) {
            full.Right += 100;
        } else {
            RECT w{};
            GetClientRect(canvasWindow, &w);
            // Keeps the slice's distance from the right edge while moving to the other window's
            // width. With full at 8 to 808, slice.Right 751 and a width of 900, it becomes 851,
            // still 57 short of 908. It needs full.Right as it was, so it must come before the
            // next line, which widens it to 958.
            slice.Right = w.right + slice.Right + full.Left - full.Right;
            full.Right = std::max(full.Right, static_cast<int>(w.right) + full.Left + 50);
        }
    } else {
        full.Right += 100;
    }
    DrawGradientSection(p.Canvas, full, slice, root->GradientDirection(), root->ColorTo(), root->Color());
}

// The face of the item: state background, image or check mark, caption, short cut, arrow.
// Where an item linked to an action takes its image from: the action list's images, or with
// large action images an action manager's large ones (none from another list).
struct TActionImages {
    // Null means that the item has no usable action image; PaintMenuItem tests this pointer alone.
    TCustomImageList* Images = nullptr;
    // An action manager's own list for disabled actions at that size.
    TCustomImageList* Disabled = nullptr;
};

// Looks up lists by the type of the action's list: a plain action list has no list for disabled
// actions, an action manager has one for each size. An empty result makes PaintMenuItem fall back
// on the item's own image, bitmap or check mark.
TActionImages ActionImagesOf(const TItemPaint& p, int imageIndex)
{
    auto* action = dynamic_cast<TCustomAction*>(p.Item->Action());
    auto* list = action ? dynamic_cast<TCustomActionList*>(action->ActionList()) : nullptr;
    if (!list || imageIndex == -1)
        return {};
    auto* manager = dynamic_cast<TActionManager*>(list);
    TActionImages images;
    if (p.Intf->GetActionImages() == aiLarge) {
        if (!manager)
            return {};
        images = {manager->LargeImages(), manager->LargeDisabledImages()};
    } else
        images = {list->Images(), manager ? manager->DisabledImages() : nullptr};
    // The index must lie inside the list: 5 in a list of 5 images counts as no image. The disabled
    // list may be shorter and is tested just before drawing.
    if (!images.Images || images.Images->Count() <= imageIndex)
        return {};
    return images;
}

// r is a working copy whose left edge moves right past the icon column or image as the parts are
// drawn. The state background and the arrow therefore need r before that move, and the caption and
// short cut need it after.
void PaintMenuItem(const TItemPaint& p, TRect r)
{
    TMenu* menu = GetItemMenu(p.Item);
    if (dynamic_cast<TRurMainMenu*>(menu) && menu->ComponentState().Contains(csDestroying))
        return;
    TCanvas* canvas = p.Canvas;
    TCustomRurMenuStyler* styler = p.Styler;
    styler->Glyphs()->UpdateResources(GetMenuDPIScale());
    // Taken before r.Left moves, as the caption's rectangle is later widened back to this.
    const int itemWidth = r.Width();
    TCustomImageList* imageList = p.Item->GetImageList();
    TCustomImageList* disabledList = p.Intf->GetDisabledImages();
    const bool selected = p.State.Contains(odSelected);
    TRootItem* root = styler->RootItem();
    // Selected wins over hot, and hot over plain. An unselected pop-up item paints nothing here,
    // because DrawMenuItem has already laid its background.
    if (p.Root && selected) {
        if (root->SelectedColorMirror() == clNone)
            DrawGradientBox(canvas, r, true, root->SelectedBorderColor(), root->SelectedGradientDirection(),
                            root->SelectedColorTo(), root->SelectedColor());
        else
            DrawMirrorGradientBox(canvas, r, true, root->SelectedBorderColor(), root->SelectedGradientDirection(),
                                  root->SelectedColorMirrorTo(), root->SelectedColorMirror(), root->SelectedColorTo(),
                                  root->SelectedColor());
        if (p.Item->Count() > 0) {
            // The open drop-down joins the item: no border along its bottom.
            canvas->Pen()->SetColor(styler->Background()->Color());
            // LineTo leaves out its end point: for an item from 10 to 60 the line covers 10 to 58,
            // so the right border's pixel at 59 stays.
            canvas->MoveTo(r.Left, r.Bottom - 1);
            canvas->LineTo(r.Right - 1, r.Bottom - 1);
        }
    } else if (p.Root && p.State.Contains(odHotLight)) {
        if (root->HoverColorMirror() == clNone)
            DrawGradientBox(canvas, r, true, root->HoverBorderColor(), root->HoverGradientDirection(),
                            root->HoverColorTo(), root->HoverColor());
        else
            DrawMirrorGradientBox(canvas, r, true, root->HoverBorderColor(), root->HoverGradientDirection(),
                                  root->HoverColorMirrorTo(), root->HoverColorMirror(), root->HoverColorTo(),
                                  root->HoverColor());
    } else if (p.Root) {
        if (root->Color() != clNone)
            PaintMenuBarSlice(p, r);
    } else if (selected) {
        TSelectedItem* item = styler->SelectedItem();
        DrawMirrorGradientBox(canvas, r, true, item->BorderColor(), item->GradientDirection(), item->ColorMirrorTo(),
                              item->ColorMirror(), item->ColorTo(), item->Color());
    }

    // Makes a square cell centred in the icon column. A column of 24 at scale 1.5 gives 36, less
    // 1, so 35 wide; an item 30 high gives 28, so the cell is 28 by 28.
    TRect iconCell = Rect(r.Left, r.Top + 1, r.Left + Scaled(styler->IconBar()->Size(), p.Scale) - 1, r.Bottom - 1);
    const int side = std::min(iconCell.Width(), iconCell.Height());
    RurMenuUtil::CenterRect(iconCell, side, side);

    const int imageIndex = p.Item->ImageIndex();
    // The order of preference starts here: an image from the list, then the item's bitmap, then a
    // check or radio glyph. A checked item that has an image shows its state by the box behind the
    // image instead of the glyph.
    const bool hasImage = imageList && imageIndex >= 0 && imageIndex < imageList->Count();
    const TActionImages actionImages = ActionImagesOf(p, imageIndex);
    const bool actionImage = actionImages.Images != nullptr;
    const bool hasBitmap = !hasImage && !p.Item->Bitmap()->Empty();
    const bool checkGlyph = p.Item->Checked() && !p.Root && !hasImage && !hasBitmap;
    TRect glyphRect = iconCell;
    if (hasImage || actionImage || hasBitmap || checkGlyph) {
        const bool enabled = p.Item->Enabled();
        TCustomImageList* list = imageList;
        bool listEnabled = enabled;
        // For a disabled item the action manager's disabled list comes first, then the menu's
        // DisabledImages, and last the normal list. Images from the first two already look
        // disabled, so they are drawn as enabled; only the normal list is asked to draw them
        // disabled.
        if (actionImage && !enabled && actionImages.Disabled) {
            list = actionImages.Disabled;
            listEnabled = true;
        } else if (actionImage) {
            list = enabled || !disabledList ? actionImages.Images : disabledList;
            listEnabled = list == disabledList ? true : enabled;
        } else if (!enabled && disabledList) {
            list = disabledList;
            listEnabled = true;
        }
        if (p.Item->Checked())
            DrawGradientBox(canvas, iconCell, !p.State.Contains(odDisabled),
                            selected ? styler->SelectedItem()->CheckBorder() : styler->IconBar()->CheckBorder(),
                            selected ? styler->SelectedItem()->CheckGradientDirection()
                                     : styler->IconBar()->CheckGradientDirection(),
                            selected ? styler->SelectedItem()->CheckColorTo() : styler->IconBar()->CheckColorTo(),
                            selected ? styler->SelectedItem()->CheckColor() : styler->IconBar()->CheckColor());
        if ((hasImage || actionImage) && list) {
            RurMenuUtil::CenterRect(glyphRect, list->Width(), list->Height());
            // Menu-bar items have no icon column, so the image is moved from the cell to 6 pixels
            // from the item's left edge.
            if (p.Root)
                RurMenuUtil::Offset(glyphRect, r.Left + 6 - glyphRect.Left, 0);
            // A right-to-left pop-up's window is mirrored, and would show its images flipped.
            const TBitmapOrientationKept unflipped(canvas->Handle());
            // Tested again because the list may now be one of the disabled ones, which can hold
            // fewer images; the item then shows none.
            if (imageIndex >= 0 && imageIndex < list->Count())
                list->Draw(canvas, glyphRect.Left, glyphRect.Top, imageIndex, listEnabled);
        } else {
            if (p.Root)
                RurMenuUtil::Offset(glyphRect, r.Left + 6 - glyphRect.Left, 0);
            if (checkGlyph) {
                TBitmap* glyph = p.Item->RadioItem() ? styler->Glyphs()->Radio() : styler->Glyphs()->Check();
                RurMenuUtil::CenterRect(glyphRect, glyph->Width(), glyph->Height());
                DrawCheckGlyph(p, iconCell, glyphRect, r);
            } else if (hasBitmap) {
                TBitmap* bitmap = p.Item->Bitmap();
                RurMenuUtil::CenterRect(glyphRect, bitmap->Width(), bitmap->Height());
                // Set on the item's own bitmap, not on a copy, so it stays set. With tmAuto the
                // bitmap's bottom-left pixel decides which colour is left out.
                bitmap->SetTransparent(true);
                bitmap->SetTransparentMode(tmAuto);
                const TBitmapOrientationKept unflipped(canvas->Handle());
                canvas->Draw(glyphRect.Left, glyphRect.Top, bitmap);
            }
        }
    }
    if (!p.Root && p.Item->Count() > 0)
        DrawSubMenuArrow(p, r);

    // A pop-up caption starts 8 pixels past the icon column: a column of 24 at scale 1.5 puts it
    // 44 from the left. A menu-bar caption, centred in what remains, only makes room for the
    // image.
    if (!p.Root)
        r.Left += Scaled(styler->IconBar()->Size(), p.Scale) + 8;
    else if (hasImage || hasBitmap)
        r.Left += glyphRect.Width();
    const TTextFormat format{p.Root ? tfCenter : tfLeft, tfSingleLine, tfExpandTabs};
    // The area as it was before measuring shrinks r; needed for centring, for a menu-bar item's
    // full width and for the short cut's right edge.
    const TRect kept = r;
    const String& caption = p.Item->Caption();
    // A caption with separators isn't measured or centred, as its lines are laid out downwards
    // from the top of r.
    if (caption.find(NoteSeparator) == String::npos) {
        DrawItemText(p, caption, format + TTextFormat{tfCalcRect, tfNoClip}, r);
        // Centres by hand: text 16 high in an item of 30 moves down 7. With GDI+ text the
        // measuring call left r alone, the heights are equal and nothing moves.
        RurMenuUtil::Offset(r, 0, (kept.Height() - r.Height()) / 2);
        if (p.Root) {
            r.Left = kept.Left;
            r.Right = kept.Right;
        }
    }
    TMenu* owner = GetItemMenu(p.Item);
    if (owner && owner->BiDiMode() == bdLeftToRight)
        r.Right = r.Left + itemWidth;
    DrawItemText(p, caption, format, r);
    if (owner && owner->BiDiMode() == bdLeftToRight)
        r.Right = r.Left + itemWidth;
    if (!p.Root && p.Item->ShortCut() != scNone) {
        // The short cut ends 10 pixels before the item's right edge, whatever width the caption
        // used. It keeps the caption's top, so both stand on the same line.
        r.Right = kept.Right - 10;
        DrawItemText(p, ShortCutText(p.Item->ShortCut(), p.Intf->GetIntlKeybShortCuts()), {tfRight}, r);
    }
}

void DrawSeparatorItem(const TItemPaint& p, TRect r)
{
    TSeparator* separator = p.Styler->Separator();
    // The icon column's width at the item's scale: the line starts where the column ends.
    r.Left += Scaled(p.Styler->IconBar()->Size(), p.Scale);
    const int middle = r.Top + r.Height() / 2;
    // The two halves round differently so that they add up to the full width: around a middle of
    // 12, a width of 1 gives 12 to 13, and a width of 3 gives 11 to 14.
    const TRect line = Rect(r.Left, middle - separator->Width() / 2, r.Right, middle + (separator->Width() + 1) / 2);
    DrawGradientLine(p.Canvas, line, separator->Margin(), separator->GradientWidth(), separator->GradientType(),
                     separator->GradientDirection(), separator->ColorTo(), separator->Color());
}

} // namespace

// The theme's colour for a disabled pop-up item, used for menu-bar items too. Without an active
// style, or when the style has no such colour, the system's shadow colour stands in.
TColor DisabledMenuTextColor()
{
    TCustomStyleServices* style = StyleServices();
    if (style && style->Enabled()) {
        TColor color = clNone;
        if (style->GetElementColor(TCustomStyleServices::GetElementDetails(tmPopupItemDisabled), ecTextColor, color) &&
            color != clNone)
            return color;
    }
    return clBtnShadow;
}

// The entry point for painting one item. It lays the pop-up's side bar, icon column and background
// first, then lets PaintMenuItem or DrawSeparatorItem paint on top. Without a menu of the kit or a
// current styler it draws nothing.
void DrawMenuItem(TMenuItem* Item, TCanvas* ACanvas, TRect ARect, bool ShowSideBar, TOwnerDrawState State)
{
    IRurMenu* intf = GetItemRurMenuIntf(Item);
    TCustomRurMenuStyler* styler = intf ? intf->GetCurrentMenuStyler() : nullptr;
    if (!styler)
        return;
    // Filled by position, so the values must stay in the order of TItemPaint's fields.
    const TItemPaint p{Item, ACanvas, intf, styler, State, ItemScale(Item), IsMainMenuRootItem(Item)};
    // The pop-up's last shown item paints the background down to the pop-up's bottom; items after
    // it (hidden, or lines left out) are not drawn.
    int lastExtra = 0;
    if (auto* owner = dynamic_cast<TPopupMenu*>(Item->Owner())) {
        const std::vector<TMenuItem*> shown = owner->Items()->ShownItems();
        if (!shown.empty() && Item == shown.back())
            lastExtra = ARect.Height();
    }
    if (HasBreakAfter(Item))
        ARect.Right += MenuExtraWidth;
    ShowSideBar = ShowSideBar && !HasBreakBefore(Item);
    TSideBar* sideBar = styler->SideBar();
    TRect textRect = ARect;
    // The same sum gives the width of the side bar's band below; change both together, or items
    // overlap the bar or leave a gap.
    if (ShowSideBar)
        textRect.Left += Scaled(sideBar->Size(), p.Scale) + sideBar->SplitterWidth();
    if (!p.Root) {
        TRect popupRect;
        // If the pop-up's rectangle can't be found, the item's own stands in, and the gradients
        // then run over this item alone.
        if (!PopupItemsRect(Item, WindowFromDC(ACanvas->Handle()), popupRect))
            popupRect = ARect;
        // The side bar is painted once, by the first visible item, at the pop-up's full height;
        // the others just keep clear of it.
        if (ShowSideBar && IsFirstVisibleItem(Item)) {
            TRect band = popupRect;
            sideBar->SetPopupHeight(band.Height());
            band.Right = band.Left + Scaled(sideBar->Size(), p.Scale) + sideBar->SplitterWidth();
            DrawMenuBackground(ACanvas, band, sideBar->Background());
            if (sideBar->Image()->Color() != clNone && sideBar->Image()->HasPicture())
                DrawMenuBackground(ACanvas, band, sideBar->Image());
            DrawSideBarCaption(ACanvas, intf, band);
            DrawSideBarBorder(ACanvas, intf, band);
            DrawSideBarSplitter(ACanvas, intf, band);
        }
        TIconBar* iconBar = styler->IconBar();
        // As high as the whole pop-up, although only the part inside textRect is painted, so a
        // vertical gradient runs on from item to item.
        const TRect iconRect =
            Rect(textRect.Left, popupRect.Top, textRect.Left + Scaled(iconBar->Size(), p.Scale), popupRect.Bottom);
        DrawGradientSection(ACanvas, iconRect, textRect, iconBar->GradientDirection(), iconBar->ColorTo(),
                            iconBar->Color());
        if (iconBar->SeparatorColor() != clNone) {
            ACanvas->Pen()->SetColor(iconBar->SeparatorColor());
            ACanvas->MoveTo(iconRect.Right - 1, iconRect.Top);
            ACanvas->LineTo(iconRect.Right - 1, iconRect.Bottom);
        }
        TBackground* background = styler->Background();
        TRect backRect = Rect(iconRect.Right, popupRect.Top, textRect.Right, popupRect.Bottom);
        TRect itemBack = textRect;
        itemBack.Left = iconRect.Right;
        // The item's area is filled with the plain colour first and then shrunk, so the margins
        // show that colour around the gradient.
        if (background->MarginX() > 0 || background->MarginY() > 0) {
            ACanvas->Brush()->SetStyle(bsSolid);
            ACanvas->Brush()->SetColor(background->Color());
            ACanvas->FillRect(itemBack);
            RurMenuUtil::Inflate(itemBack, -background->MarginX(), -background->MarginY());
        }
        // Both rectangles grow by the same amount: a last item 22 high moves a bottom of 200 to
        // 222. Growing the item's part alone would take it outside the area the gradient is laid
        // out over.
        itemBack.Bottom += lastExtra;
        backRect.Bottom += lastExtra;
        DrawGradientSection(ACanvas, backRect, itemBack, background->GradientDirection(), background->ColorTo(),
                            background->Color());
        if (background->HasPicture()) {
            // The item's part of the whole pop-up's background, picture and all (the last item's
            // gradient reaching below the pop-up keeps it).
            TBitmap* composed = styler->ComposedBackground(popupRect.Width(), popupRect.Height());
            TRect target = itemBack;
            // The composed bitmap is only as high as the pop-up, so the extra height added for the
            // last item is cut off again before copying.
            target.Bottom = std::min(target.Bottom, popupRect.Bottom);
            TRect source = target;
            // From canvas to bitmap coordinates: with the pop-up at 3, 3, a target starting at 30,
            // 50 is read from 27, 47.
            RurMenuUtil::Offset(source, -popupRect.Left, -popupRect.Top);
            ACanvas->SetCopyMode(cmSrcCopy);
            ACanvas->CopyRect(target, *composed->Canvas(), source);
        }
    }
    if (Item->IsLine())
        DrawSeparatorItem(p, textRect);
    else
        PaintMenuItem(p, textRect);
    // Comes last, so that the item's backgrounds don't paint over the frame.
    FramePopupWindow(Item, ACanvas);
}
