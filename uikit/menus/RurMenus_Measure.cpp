// Measuring the kit's menu items, the item predicates that measuring and painting share, and the
// short-cut text.
#include <cwctype>

#include "Controls.h"
#include "DesignFont.h"
#include "Math.h"
#include "RurMenus_Engine.h"
#include "RurMenus_Startup.h"

namespace {

constexpr TShortCut WindowsKeyFlag = 0x200;
const String WinKeyText = u"Win+";

TMenuItem* ParentItem(const TMenuItem* item)
{
    return item->Parent();
}

// Looks for a break among the siblings the system shows; a hidden item's break starts no column.
// Looking before, the range ends at the item itself, because its own break already moves it to a
// new column: with a break on item 2 of items 0 to 4, items 2 to 4 answer true, 0 and 1 false.
bool HasVisibleBreak(const TMenuItem* item, bool before)
{
    const TMenuItem* parent = item->Parent();
    if (!parent)
        return false;
    const int index = parent->IndexOf(item);
    const int from = before ? 0 : index, to = before ? index : parent->Count() - 1;
    for (int i = from; i <= to; ++i) {
        const TMenuItem* sibling = parent->Items(i);
        if (sibling->Visible() && sibling->Break() != mbNone)
            return true;
    }
    return false;
}

// The canvas font of the item's text, its height at the item's scale: a styler's font is held in
// design pixels, the screen's menu font the canvas arrives with is at the screen's scale, as the
// painter takes them.
void SelectItemFont(TMenuItem* item, TCustomRurMenuStyler* styler, TCanvas* canvas, float scale)
{
    // A top-level item answers to the root item's font alone and does not fall back to the
    // styler's. For other items the styler's own font wins over the selected item's. When each
    // font consulted is set to the system's, null is left and the canvas keeps its font, resized.
    TFont* own = nullptr;
    if (IsTopLevelOfMenu(item)) {
        if (!styler->RootItem()->UseSystemFont())
            own = styler->RootItem()->Font();
    } else if (!styler->UseSystemFont()) {
        own = styler->Font();
    } else if (!styler->SelectedItem()->UseSystemFont()) {
        own = styler->SelectedItem()->Font();
    }
    if (own)
        AssignScaledFont(*canvas->Font(), *own, scale);
    else
        canvas->Font()->SetHeight(ScreenFontScaled(canvas->Font()->Height(), scale));
}

SIZE SingleLineExtent(TCanvas* canvas, String text)
{
    // tfCalcRect makes the call write the text's size into r and draw nothing.
    TRect r{};
    canvas->TextRect(r, text, {tfCalcRect, tfSingleLine});
    return {r.Width(), r.Height()};
}

String KeyName(UINT key)
{
    // GetKeyNameText expects the scan code from bit 16 up, in the layout of a keyboard message's
    // lParam.
    LONG code = static_cast<LONG>(MapVirtualKeyW(key, 0) << 16);
    // Bit 24 marks an extended key, which tells the arrow and editing keys from the number pad
    // keys sharing their scan codes. Backspace, Enter, Shift, Ctrl and Alt go without it; set, it
    // would name the number pad's Enter or the right-hand Ctrl and Alt.
    if (key != 8 && key != 13 && key != 16 && key != 17 && key != 18)
        code |= 0x1000000;
    wchar_t buffer[256] = {};
    // The length is 0 when the key has no name, and the result is then an empty string.
    const int length = GetKeyNameTextW(code, buffer, 255);
    String name(reinterpret_cast<const Char*>(buffer), static_cast<size_t>(std::max(length, 0)));
    for (size_t i = 1; i < name.size(); ++i)
        name[i] = static_cast<Char>(std::towlower(name[i]));
    // The loop above also lowered the letter after a bracket; it is raised again, so "ABC (DEF)"
    // ends as "Abc (Def)".
    if (const size_t bracket = name.find(u'('); bracket != String::npos && bracket + 1 < name.size())
        name[bracket + 1] = static_cast<Char>(std::towupper(name[bracket + 1]));
    return name;
}

} // namespace

// ---- Predicates --------------------------------------------------------------------------------

bool IsMainMenuRootItem(const TMenuItem* item)
{
    return dynamic_cast<TMainMenu*>(item->GetParentComponent()) != nullptr;
}

bool IsTopLevelOfMenu(const TMenuItem* item)
{
    TComponent* parent = item->GetParentComponent();
    return dynamic_cast<TMenu*>(parent) && !dynamic_cast<TRurPopupMenu*>(parent);
}

bool IsFirstVisibleDropDownItem(const TMenuItem* item)
{
    auto* menu = dynamic_cast<TMainMenu*>(item->GetParentMenu());
    if (!menu)
        return IsTopLevelOfMenu(item);
    // Compares the parent, so the root item itself does not qualify, nor do items of deeper
    // sub-menus.
    TMenuItem* parent = ParentItem(item);
    return parent && parent == FirstVisibleChild(menu->Items());
}

bool IsFirstLevelItem(const TMenuItem* item)
{
    TComponent* parent = item->GetParentComponent();
    if (dynamic_cast<TPopupMenu*>(parent))
        return true;
    // Not directly in a pop-up menu: the item qualifies when its parent item sits on a menu bar,
    // one level up.
    auto* parentItem = dynamic_cast<TMenuItem*>(parent);
    return parentItem && dynamic_cast<TMainMenu*>(parentItem->GetParentComponent());
}

// Without a kit menu, a styler or a visible side bar the answer is false; otherwise the side bar's
// VisibleIn picks the predicate that decides.
bool SideBarShownFor(const TMenuItem* item)
{
    IRurMenu* intf = GetItemRurMenuIntf(item);
    TCustomRurMenuStyler* styler = intf ? intf->GetCurrentMenuStyler() : nullptr;
    if (!styler || !styler->SideBar()->Visible())
        return false;
    switch (styler->SideBar()->VisibleIn()) {
    case viFirstVisible:
        return IsFirstVisibleDropDownItem(item);
    case viFirstLevel:
        return IsFirstLevelItem(item);
    case viAnyLevel:
        return !IsMainMenuRootItem(item);
    }
    return false;
}

bool HasBreakBefore(const TMenuItem* item)
{
    return HasVisibleBreak(item, true);
}

bool HasBreakAfter(const TMenuItem* item)
{
    return HasVisibleBreak(item, false);
}

TMenuItem* FirstVisibleChild(const TMenuItem* item)
{
    const std::vector<TMenuItem*> shown = item->ShownItems();
    return shown.empty() ? nullptr : shown.front();
}

bool IsFirstVisibleItem(const TMenuItem* item)
{
    return item->Parent() && FirstVisibleChild(item->Parent()) == item;
}

int ItemDepth(const TMenuItem* item)
{
    // Starts at -1 because the menu's Items is itself a parent in the chain. An item of a menu-bar
    // drop-down has two parents, its root item and Items, giving 1. An item without a parent would
    // give -1 and is raised to 0.
    int depth = -1;
    for (const TMenuItem* p = item->Parent(); p; p = p->Parent())
        ++depth;
    return std::max(depth, 0);
}

int ScreenFontScaled(int height, float scale)
{
    // Takes the screen's scale out and puts the owner's in: height -18 on a screen at 1.5 becomes
    // -24 for an owner at 2. Applying it twice to one font would scale it twice.
    return static_cast<int>(Round(scale * height / GetMenuDPIScale()));
}

float ItemScale(const TMenuItem* item)
{
    TMenu* menu = GetItemMenu(item);
    auto* owner = menu ? dynamic_cast<TControl*>(menu->Owner()) : nullptr;
    return owner ? GetControlDPIScale(owner, nullptr) : 1.0f;
}

String ShortCutText(TShortCut shortCut, bool Intl)
{
    if (!Intl) {
        String text = ShortCutToText(shortCut);
        return shortCut & WindowsKeyFlag ? WinKeyText + text : text;
    }
    const UINT key = shortCut & 0xFF;
    // The low byte is the virtual key. 0x70 to 0x87 are F1 to F24 and are spelled out here, 0x7B
    // giving F12; the rest get the layout's name.
    String text = key >= 0x70 && key <= 0x87 ? u"F" + IntToStr(static_cast<int>(key - 0x6F)) : KeyName(key);
    // Modifiers are put in front one after another, so the last one tested stands first: Alt,
    // Ctrl, Shift, then the key.
    if (shortCut & scShift)
        text = KeyName(VK_SHIFT) + u"+" + text;
    if (shortCut & scCtrl)
        text = KeyName(VK_CONTROL) + u"+" + text;
    if (shortCut & scAlt)
        text = KeyName(VK_MENU) + u"+" + text;
    return text;
}

// ---- Measuring ---------------------------------------------------------------------------------

namespace {

struct TNotesExtent {
    int Widest = 0;
    int Height = 0;
};

// The parts of a caption with notes in the notes font at the scale: the widest part (the first,
// the caption's own, counted too), and the height the note lines add under the caption.
TNotesExtent MeasureNotes(TCanvas* canvas, TFont* notesFont, String rest, float scale)
{
    AssignScaledFont(*canvas->Font(), *notesFont, scale);
    const int gh = canvas->TextHeight(u"gh");
    TNotesExtent extent;
    // Each separator found closes one part and stands for one note line below it, so the caption's
    // own line adds no height. With gh at 15, "A\nB\nC" has two separators and adds 2 * (15 + 5) =
    // 40.
    for (size_t at = rest.find(NoteSeparator); at != String::npos; at = rest.find(NoteSeparator)) {
        extent.Widest = std::max(extent.Widest, static_cast<int>(SingleLineExtent(canvas, rest.substr(0, at)).cx));
        extent.Height += gh + gh / 3;
        rest.erase(0, at + NoteSeparator.size());
    }
    // What follows the last separator is still unmeasured; its height was counted with that
    // separator.
    extent.Widest = std::max(extent.Widest, static_cast<int>(SingleLineExtent(canvas, rest).cx));
    return extent;
}

} // namespace

// Builds the width from picture column, text and side bar band, and the height as the larger of
// picture and text. Hidden items get zero size; without a styler the framework's measure stays
// untouched.
void MeasureMenuItem(TMenuItem* Item, TCanvas* ACanvas, int& Width, bool ShowSideBar, int& Height)
{
    if (!Item->Visible()) {
        Width = 0;
        Height = 0;
        return;
    }
    IRurMenu* intf = GetItemRurMenuIntf(Item);
    TCustomRurMenuStyler* styler = intf ? intf->GetCurrentMenuStyler() : nullptr;
    if (!styler)
        return;
    const float scale = ItemScale(Item);
    const bool root = IsMainMenuRootItem(Item);
    if (root) {
        NONCLIENTMETRICSW metrics{};
        // The system checks cbSize against the structure sizes it knows, so a different layout
        // would make the call fail. Height then keeps the framework's value.
        static_assert(sizeof(metrics) == 504);
        metrics.cbSize = sizeof(metrics);
        if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
            Height = metrics.iMenuHeight;
    }
    if (Item->IsLine()) {
        // Handed back in unscaled units: the system scales separators itself.
        Height = std::max(static_cast<int>(Round((styler->Separator()->Width() + 2) / scale)), 0);
        Width = -2;
        return;
    }
    TIconBar* iconBar = styler->IconBar();
    TCustomImageList* images = Item->GetImageList();
    // Drop-down items start from the icon column, replacing the framework's width; menu-bar items
    // have no such column and take their width from the picture below.
    if (!root)
        Width = Scaled(iconBar->Size(), scale);
    // A drop-down item takes the image list's height even without an image of its own; a menu-bar
    // item without an image index goes on to the bitmap test.
    if (images && (Item->ImageIndex() >= 0 || !root)) {
        if (root)
            Width = images->Width();
        else
            Height = std::max(Height, images->Height());
        // The size stored is the image width plus a scaled margin: images 32 wide at scale 1.5
        // give 6 + 32 = 38.
        if (images->Width() > iconBar->Size()) {
            // Rebuilding now would measure every item again inside this measure request.
            iconBar->StoreSize(Scaled(4, scale) + images->Width());
            DeferMenuRebuild(GetItemMenu(Item));
        }
    } else if (!Item->Bitmap()->Empty()) {
        if (root)
            Width = Item->Bitmap()->Width();
        else
            Height = std::max(Height, Item->Bitmap()->Height());
    } else if (root) {
        // Cancels the 7 added to the text width further down, so a menu-bar item without a picture
        // is exactly as wide as its text.
        Width = -7;
    } else {
        Height -= 3;
    }
    if (!root) {
        Width += Scaled(15, scale);
        Height += 2;
    }
    const bool notes = intf->GetShowNotes() && Item->Caption().find(NoteSeparator) != String::npos;
    String text = notes ? Item->Caption().substr(0, Item->Caption().find(NoteSeparator)) : Item->Caption();
    if (Item->ShortCut() != scNone)
        text += ShortCutText(Item->ShortCut(), intf->GetIntlKeybShortCuts());
    SelectItemFont(Item, styler, ACanvas, scale);
    const SIZE extent = SingleLineExtent(ACanvas, text);
    Width += extent.cx + 7;
    int textHeight = extent.cy + 6;
    if (!root) {
        if (Item->ShortCut() & WindowsKeyFlag)
            Width += ACanvas->TextWidth(WinKeyText);
        // The band lies beside the first column, so items after a break must not reserve room for
        // it.
        const int band = ShowSideBar && !HasBreakBefore(Item)
                             ? Scaled(styler->SideBar()->Size(), scale) + styler->SideBar()->SplitterWidth()
                             : 0;
        Width += band;
        // Rounds up to an even height: 21 becomes 22, and 22 stays.
        Height = (Height + 1) / 2 * 2;
        Width += MenuExtraWidth;
        if (notes) {
            // This leaves the notes font on the canvas, so it has to follow the measuring done in
            // the caption's font.
            const TNotesExtent lines = MeasureNotes(ACanvas, styler->NotesFont(), Item->Caption(), scale);
            textHeight += lines.Height;
            // The lines stand where the painter puts the caption: after the band and the image column.
            if (lines.Widest > 0)
                Width = std::max(Width, band + Scaled(iconBar->Size(), scale) + 8 + lines.Widest + MenuExtraWidth);
        }
    }
    Height = std::max(Height, textHeight);
}
