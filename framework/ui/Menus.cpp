// TMenuItem and the menus: the item tree and its system menus, the menu bar and its merging,
// the pop-up menu.
#include "Menus.h"

#include <algorithm>
#include <utility>

#include "EndOnRaise.h"
#include "Forms.h"
#include "UpdateBracket.h"
#include "WideText.h"

namespace {

// WM_COMMAND carries 16 bits; the top of the range is left to the MDI client's window list.
constexpr UINT LastCommand = 0xFEFF;
std::vector<TMenuItem*> GCommands; // index + 1 is the command
// The commands of freed items, handed out again before new ones: a menu filled anew takes its
// numbers without looking through every item's.
std::vector<UINT> GFreeCommands;

UINT AllocateCommand(TMenuItem* item)
{
    // The number freed last is reused first. Its slot in GCommands is empty, so the table does not
    // grow.
    if (!GFreeCommands.empty()) {
        const UINT command = GFreeCommands.back();
        GFreeCommands.pop_back();
        GCommands[command - 1] = item;
        return command;
    }
    // The table never shrinks, so its size is also the highest number handed out so far. The limit
    // counts only when no freed number is left.
    if (GCommands.size() >= LastCommand)
        throw EMenuError(u"Too many menu items");
    GCommands.push_back(item);
    // The first item lands at index 0 and gets command 1, which leaves 0 free to mean no command.
    return static_cast<UINT>(GCommands.size());
}

void ReleaseCommand(UINT command)
{
    // A number already released has an empty slot and is ignored; entering it in the free list
    // twice would give two items the same command.
    if (command == 0 || command > GCommands.size() || !GCommands[command - 1])
        return;
    GCommands[command - 1] = nullptr;
    GFreeCommands.push_back(command);
}

// How many entries at the menu's start are items' (their data is their command): an MDI frame's
// list of children after them, or a maximized child's buttons before or after, are the system's.
int LeadingItemEntries(HMENU menu)
{
    // GetMenuItemCount gives -1 on failure; the loop is then skipped and the result is 0.
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        MENUITEMINFOW mii{};
        mii.cbSize = sizeof(mii);
        mii.fMask = MIIM_ID | MIIM_DATA;
        // PutEntry sets an entry's data and ID to the same nonzero command. With two such entries
        // followed by one whose data is 0, the result is 2.
        if (!GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &mii) || !mii.dwItemData || mii.dwItemData != mii.wID)
            return i;
    }
    return std::max(count, 0);
}

} // namespace

String StripHotkey(const String& caption)
{
    String result;
    for (size_t i = 0; i < caption.size(); ++i) {
        // The character after an ampersand is taken as it is, so "&File" gives "File" and "Save &&
        // Exit" gives "Save & Exit". An ampersand at the very end is dropped.
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        else if (caption[i] == u'&')
            continue;
        result += caption[i];
    }
    return result;
}

TMenuItem* FindMenuItemByCommand(UINT command)
{
    // A released command has an empty slot, so a late message for a freed item finds null.
    return command > 0 && command <= GCommands.size() ? GCommands[command - 1] : nullptr;
}

TMenuItem* FindMenuItemByHandle(HMENU menu)
{
    auto it = std::find_if(GCommands.begin(), GCommands.end(),
                           [&](TMenuItem* item) { return item && item->FHandle == menu; });
    return it == GCommands.end() ? nullptr : *it;
}

// ---------------------------------------------------------------------------------------------

TAVIN_PUBLISHED(TMenuItem)
{
    TAVIN_PROPERTY(TBasicAction*, Action);
    TAVIN_PROPERTY(bool, AutoCheck).Default(false).Stored(&ThisClass::IsAutoCheckStored);
    TAVIN_PROPERTY(TMenuAutoFlag, AutoLineReduction).Default(maParent);
    TAVIN_PROPERTY(TBitmap*, Bitmap).Stored(&TMenuItem::IsBitmapStored);
    TAVIN_PROPERTY(TMenuBreak, Break).Default(mbNone);
    TAVIN_PROPERTY(String, Caption).Stored(&ThisClass::IsCaptionStored);
    TAVIN_PROPERTY(bool, Checked).Default(false).Stored(&ThisClass::IsCheckedStored);
    TAVIN_PROPERTY(bool, Default).Default(false);
    TAVIN_PROPERTY(bool, Enabled).Default(true).Stored(&ThisClass::IsEnabledStored);
    TAVIN_PROPERTY(Byte, GroupIndex).Default(0).Stored(&ThisClass::IsGroupIndexStored);
    TAVIN_PROPERTY(int, HelpContext).Default(0).Stored(&ThisClass::IsHelpContextStored);
    TAVIN_PROPERTY(String, Hint).Stored(&ThisClass::IsHintStored);
    // -1 stands for no image: IsOwnerDraw counts an index only from 0 up.
    TAVIN_PROPERTY(int, ImageIndex).Default(-1).Stored(&ThisClass::IsImageIndexStored);
    TAVIN_PROPERTY(bool, RadioItem).Default(false);
    TAVIN_PROPERTY(TShortCut, ShortCut).Default(0).Stored(&ThisClass::IsShortCutStored);
    TAVIN_PROPERTY(bool, Visible).Default(true).Stored(&ThisClass::IsVisibleStored);
    TAVIN_PROPERTY(TNotifyEvent, OnClick).Stored(&ThisClass::IsOnClickStored);
    TAVIN_PROPERTY(TMenuMeasureItemEvent, OnMeasureItem);
    TAVIN_PROPERTY(TMenuDrawItemEvent, OnDrawItem);
    TAVIN_PROPERTY(TAdvancedMenuDrawItemEvent, OnAdvancedDrawItem);
}

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner)
{
    // Its action, the only component an item refers to, unhooks the item itself when it goes.
    HearOnlyOfWatchedSiblings();
    // The item keeps this number until its destructor, whichever menu it is moved to.
    FCommand = AllocateCommand(this);
}

TMenuItem::~TMenuItem()
{
    Destroying();
    // Each sub-item's destructor calls Remove on this item, which shortens FItems and so ends the
    // loop. Meanwhile RebuildHandle does nothing, as this item is being destroyed.
    while (!FItems.empty())
        delete FItems.back();
    if (FParent)
        FParent->Remove(this);
    if (FHandle)
        DestroyMenu(FHandle);
    // From here on the next new item may receive this number.
    ReleaseCommand(FCommand);
}

void TMenuItem::SetCaption(const String& value)
{
    if (FCaption == value)
        return;
    FCaption = value;
    MenuChanged(true);
}

void TMenuItem::SetShortCut(TShortCut value)
{
    if (FShortCut == value)
        return;
    FShortCut = value;
    MenuChanged(true);
}

// Checking a radio item clears the others of its group. Unchecking one checks no other, so a group
// may have none checked.
void TMenuItem::SetChecked(bool value)
{
    if (FChecked == value)
        return;
    FChecked = value;
    // FChecked is set already, and TurnSiblingsOff leaves this item out, so the new mark survives.
    if (value && FRadioItem)
        TurnSiblingsOff();
    MenuChanged(false);
}

void TMenuItem::SetRadioItem(bool value)
{
    if (FRadioItem == value)
        return;
    FRadioItem = value;
    if (FChecked && value)
        TurnSiblingsOff();
    MenuChanged(false);
}

void TMenuItem::SetGroupIndex(Byte value)
{
    if (FGroupIndex == value)
        return;
    FGroupIndex = value;
    // A checked radio item that joins a group takes the mark over from the item checked there.
    if (FChecked && FRadioItem)
        TurnSiblingsOff();
    MenuChanged(true);
}

void TMenuItem::TurnSiblingsOff()
{
    if (!FParent)
        return;
    // With A and B in group 1 and C in group 2, all radio items and all checked, a call on B
    // clears A alone.
    for (TMenuItem* sibling : FParent->FItems)
        if (sibling != this && sibling->FRadioItem && sibling->FGroupIndex == FGroupIndex && sibling->FChecked) {
            // The field is written directly: the setter would do nothing more for an item being
            // switched off, and the parent's menu is told in the next line.
            sibling->FChecked = false;
            sibling->MenuChanged(false);
        }
}

void TMenuItem::SetEnabled(bool value)
{
    if (FEnabled == value)
        return;
    FEnabled = value;
    MenuChanged(false);
}

void TMenuItem::SetVisible(bool value)
{
    if (FVisible == value)
        return;
    FVisible = value;
    MenuChanged(true);
}

void TMenuItem::SetDefault(bool value)
{
    if (FDefault == value)
        return;
    // At most one item among siblings is the default, so the former one gives way first. An item
    // without a parent has none to clear.
    if (value && FParent)
        for (TMenuItem* sibling : FParent->FItems)
            if (sibling != this && sibling->FDefault) {
                sibling->FDefault = false;
                sibling->MenuChanged(false);
            }
    FDefault = value;
    MenuChanged(false);
}

void TMenuItem::SetBreak(TMenuBreak value)
{
    if (FBreak == value)
        return;
    FBreak = value;
    MenuChanged(true);
}

void TMenuItem::SetRightJustify(bool value)
{
    if (FRightJustify == value)
        return;
    FRightJustify = value;
    MenuChanged(true);
}

void TMenuItem::SetImageIndex(int value)
{
    if (FImageIndex == value)
        return;
    FImageIndex = value;
    MenuChanged(true);
}

// The bitmap is created on the first request, so the result is not null and the item owns it.
// IsOwnerDraw looks at FBitmap itself to avoid creating one for each item.
TBitmap* TMenuItem::Bitmap() const
{
    if (!FBitmap)
        FBitmap = std::make_unique<TBitmap>();
    return FBitmap.get();
}

void TMenuItem::SetBitmap(TBitmap* value)
{
    // The picture is copied into the item's own bitmap; the pointer passed in is not kept.
    Bitmap()->Assign(value);
    MenuChanged(true);
}

void TMenuItem::SetOnMeasureItem(TMenuMeasureItemEvent value)
{
    FOnMeasureItem = value;
    MenuChanged(true);
}

void TMenuItem::SetOnDrawItem(TMenuDrawItemEvent value)
{
    FOnDrawItem = value;
    MenuChanged(true);
}

void TMenuItem::SetOnAdvancedDrawItem(TAdvancedMenuDrawItemEvent value)
{
    FOnAdvancedDrawItem = value;
    MenuChanged(true);
}

void TMenuItem::Insert(int index, TMenuItem* item)
{
    // Every check comes before the first change, so an insertion that raises leaves both items as
    // they were.
    if (!item || item == this)
        throw EMenuError(u"Cannot insert this menu item");
    if (item->FParent)
        throw EMenuError(u"Menu item '" + item->Name() + u"' is already inserted");
    // Climbs from this item to the root. Putting File into its own sub-menu Recent meets File at
    // the second step and raises; a loop in the tree would make GetParentMenu run forever.
    for (const TMenuItem* p = this; p; p = p->FParent)
        if (p == item)
            throw EMenuError(u"A menu item cannot hold itself");
    // An index equal to Count is allowed and appends.
    if (index < 0 || index > Count())
        throw EMenuError(u"Menu index out of range");
    FItems.insert(FItems.begin() + index, item);
    item->FParent = this;
    bool first = FItems.size() == 1;
    RebuildHandle();
    // A first sub-item turns the item into a sub-menu: its entry in the parent changes too.
    if (first)
        MenuChanged(true);
    else
        TellMenu(this, true);
}

void TMenuItem::Delete(int index)
{
    if (index < 0 || index >= Count())
        throw EMenuError(u"Menu index out of range");
    // The item's destructor takes it out of FItems through Remove, so erasing it here too would
    // hit a neighbour.
    delete FItems[static_cast<size_t>(index)];
}

// Detaches the item without freeing it; SetMenuIndex and SetParentComponent rely on this to move
// an item elsewhere.
void TMenuItem::Remove(TMenuItem* item)
{
    // From the back: a menu cleared or refilled drops its items last first.
    const auto it = std::find(FItems.rbegin(), FItems.rend(), item);
    if (it == FItems.rend())
        throw EMenuError(u"Menu item not found");
    // A reverse iterator's base lies one element further on, hence the step: for the last of 3
    // items, next(it).base() points to index 2, the item itself.
    FItems.erase(std::next(it).base());
    item->FParent = nullptr;
    RebuildHandle();
    // With its last sub-item gone, the item stops being a sub-menu, so its entry in the parent's
    // menu must be made again too.
    if (FItems.empty())
        MenuChanged(true);
    else
        TellMenu(this, true);
}

void TMenuItem::Clear()
{
    const auto clear = [this] {
        while (!FItems.empty())
            delete FItems.back();
    };
    // The system menu is built again once, not once for each item.
    if (TMenu* menu = GetParentMenu())
        FillInUpdateBracket(*menu, menu->LifeMark(), clear);
    else
        clear();
}

int TMenuItem::IndexOf(const TMenuItem* item) const
{
    auto it = std::find(FItems.begin(), FItems.end(), item);
    return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

// Looks among the direct sub-items only. Ampersands are stripped on both sides and case is
// ignored, so "open" finds "&Open".
TMenuItem* TMenuItem::Find(const String& caption) const
{
    String wanted = StripHotkey(caption);
    for (TMenuItem* item : FItems)
        if (SameText(StripHotkey(item->FCaption), wanted))
            return item;
    return nullptr;
}

void TMenuItem::SetMenuIndex(int value)
{
    if (!FParent)
        return;
    // Remove clears FParent, so the parent is remembered for the insertion.
    TMenuItem* parent = FParent;
    // With 3 items, 9 becomes 2. After the removal 2 items remain and Insert accepts 0 to 2, so
    // the clamped index is valid.
    value = std::clamp(value, 0, parent->Count() - 1);
    if (value == MenuIndex())
        return;
    parent->Remove(this);
    parent->Insert(value, this);
}

TMenu* TMenuItem::GetParentMenu() const
{
    // Only the root item made by a TMenu has FMenu set, so the search climbs to the root. An item
    // outside any menu gives null.
    const TMenuItem* item = this;
    while (item->FParent)
        item = item->FParent;
    return item->FMenu;
}

TComponent* TMenuItem::GetParentComponent() const
{
    // The root item is internal to the menu, so its sub-items name the menu itself as their
    // parent.
    if (FParent && FParent->FMenu)
        return FParent->FMenu;
    return FParent;
}

void TMenuItem::SetParentComponent(TComponent* parent)
{
    // Insert refuses an item that still has a parent, so the old one must let go first. A new
    // parent that is neither menu nor item leaves this one detached.
    if (FParent)
        FParent->Remove(this);
    if (auto* menu = dynamic_cast<TMenu*>(parent))
        menu->Items()->Add(this);
    else if (auto* item = dynamic_cast<TMenuItem*>(parent))
        item->Add(this);
}

void TMenuItem::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root)
{
    // Goes through a copy of the list, so that proc may move items. Those with another owner are
    // left out.
    for (TMenuItem* item : std::vector<TMenuItem*>(FItems))
        if (item->Owner() == root)
            proc(item);
}

HMENU TMenuItem::Handle()
{
    // The system menu is made on first request; until then RebuildHandle has nothing to do. The
    // root of a menu bar needs CreateMenu, everything else is a pop-up.
    if (!FHandle) {
        FHandle = (FMenu && FMenu->IsMenuBar()) ? CreateMenu() : CreatePopupMenu();
        if (!FHandle)
            throw EMenuError(u"Cannot create a menu");
        // FHandle is set before the filling, which works on it. PutEntry asks for the handles of
        // sub-items, so the whole shown tree gets built.
        BuildHandle();
    }
    return FHandle;
}

std::vector<TMenuItem*> TMenuItem::MenuBarItems() const
{
    // Merging only affects what is listed: the other menu's items stay in their own tree.
    if (FMerged)
        return MergeMenuItems(FItems, FMerged->FItems);
    return FItems;
}

void TMenuItem::SetAutoLineReduction(TMenuAutoFlag value)
{
    if (FAutoLineReduction == value)
        return;
    FAutoLineReduction = value;
    // The item's own line and every sub-menu below it follow.
    RebuildTree();
    MenuChanged(true);
}

bool TMenuItem::LineReduced() const
{
    // The nearest setting other than maParent decides, starting with the item's own. If none is
    // found the menu decides, and an item without a menu is reduced.
    for (const TMenuItem* item = this; item; item = item->FParent)
        if (item->FAutoLineReduction != maParent)
            return item->FAutoLineReduction == maAutomatic;
    const TMenu* menu = GetParentMenu();
    return !menu || menu->AutoLineReduction() != maManual;
}

std::vector<TMenuItem*> TMenuItem::ShownItems() const
{
    std::vector<TMenuItem*> shown;
    for (TMenuItem* item : MenuBarItems()) {
        // Hidden items are dropped before the separators are looked at, so two lines around a
        // hidden item count as neighbours. Line, Open, line, hidden Print, line, Exit, line comes
        // out as Open, line, Exit.
        if (!item->FVisible)
            continue;
        // A separator first, or right after another, stands for nothing.
        if (item->IsLine() && item->LineReduced() && (shown.empty() || shown.back()->IsLine()))
            continue;
        shown.push_back(item);
    }
    // Whether a line is the last one shows only after the loop, so trailing lines are taken off
    // here.
    while (!shown.empty() && shown.back()->IsLine() && shown.back()->LineReduced())
        shown.pop_back();
    return shown;
}

void TMenuItem::RebuildTree()
{
    // Sub-menus are rebuilt before the menu that shows them.
    for (TMenuItem* child : FItems)
        child->RebuildTree();
    RebuildHandle();
}

void TMenuItem::RebuildHandle()
{
    if (!FHandle || ComponentState().Contains(csDestroying))
        return;
    if (TMenu* menu = GetParentMenu(); menu && menu->Updating()) {
        // Only the fact is noted. CloseUpdate rebuilds the whole tree, so it need not know which
        // item asked.
        menu->FBuildHeld = true;
        return;
    }
    BuildHandle();
}

namespace {

// Makes the entry at place (over the one there, or appended at the end) the item's.
void PutEntry(TMenuItem* item, HMENU menu, UINT place, bool menuBar)
{
    TMenu* parentMenu = item->GetParentMenu();
    MENUITEMINFOW mii{};
    mii.cbSize = sizeof(mii);
    // Every part of the entry is given, so that one used again holds nothing of what it showed
    // (a sub-menu, a bitmap, or a text where the item is drawn or a line).
    mii.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_DATA | MIIM_STRING | MIIM_SUBMENU | MIIM_BITMAP |
                MIIM_CHECKMARKS;
    // A line in a menu bar is given as an ordinary entry, not as a separator.
    mii.fType = item->IsLine() && !menuBar ? MFT_SEPARATOR : 0;
    if (item->RadioItem())
        mii.fType |= MFT_RADIOCHECK;
    if (item->Break() == mbBreak)
        mii.fType |= MFT_MENUBREAK;
    else if (item->Break() == mbBarBreak)
        mii.fType |= MFT_MENUBARBREAK;
    // A right-to-left pop-up menu opens mirrored, which lays its items, marks and sub-menus out
    // right to left; only a menu bar's items, and those of drop-downs the system opens unmirrored
    // from it, are put in right order.
    if (parentMenu && parentMenu->IsRightToLeft() && !dynamic_cast<TPopupMenu*>(parentMenu) &&
        (menuBar || !parentMenu->DropDownsMirrored()))
        mii.fType |= MFT_RIGHTORDER;
    if (item->RightJustify() && menuBar)
        mii.fType |= MFT_RIGHTJUSTIFY;
    const String& caption = item->Caption();
    std::wstring text(WidePtr(caption), caption.size());
    if (item->IsOwnerDraw()) {
        mii.fType |= MFT_OWNERDRAW;
    } else if (!(mii.fType & MFT_SEPARATOR)) {
        // The system sets the part after a tab in a column of its own, as in "Save", tab,
        // "Ctrl+S". A menu bar has no such column.
        if (item->ShortCut() != scNone && !menuBar) {
            String keys = ShortCutToText(item->ShortCut());
            text += L'\t';
            text.append(WidePtr(keys), keys.size());
        }
        // Points into the local text, which lives until the entry has been handed over below.
        mii.dwTypeData = text.data();
    }
    if (item->Checked())
        mii.fState |= MFS_CHECKED;
    if (!item->Enabled())
        mii.fState |= MFS_DISABLED;
    if (item->Default())
        mii.fState |= MFS_DEFAULT;
    mii.wID = item->Command();
    // The same value as the ID: by this match LeadingItemEntries tells the items' entries from the
    // system's.
    mii.dwItemData = item->Command();
    if (item->Count() > 0)
        mii.hSubMenu = item->Handle();
    // A place below the count overwrites that entry; otherwise one is appended.
    if (place < static_cast<UINT>(GetMenuItemCount(menu)))
        SetMenuItemInfoW(menu, place, TRUE, &mii);
    else
        InsertMenuItemW(menu, place, TRUE, &mii);
}


} // namespace

void TMenuItem::BuildHandle()
{
    // The items' entries there are given the shown items in place: a menu refilled with as many
    // items costs the system no insertion (each moves every later entry). Those left over, and
    // what the system added, go from the last; RemoveMenu keeps the sub-menus, which belong to the
    // sub-items or to the system.
    const std::vector<TMenuItem*> shown = ShownItems();
    // With 5 item entries and 3 shown items, 3 are kept and overwritten. With 2 entries and 4
    // shown items, 2 are overwritten and 2 added.
    const int kept = std::min(LeadingItemEntries(FHandle), static_cast<int>(shown.size()));
    // For 5 entries with 3 kept, i runs 4, 3. Going backwards keeps the positions still to be
    // removed valid.
    for (int i = GetMenuItemCount(FHandle); i-- > kept;)
        RemoveMenu(FHandle, static_cast<UINT>(i), MF_BYPOSITION);
    bool menuBar = FMenu && FMenu->IsMenuBar();
    for (size_t i = 0; i < shown.size(); ++i)
        PutEntry(shown[i], FHandle, static_cast<UINT>(i), menuBar);
    if (FMenu && FMenu->WindowHandle() && menuBar)
        DrawMenuBar(FMenu->WindowHandle());
    // The window may have added entries of its own (an MDI frame's list of children).
    if (TMenu* menu = GetParentMenu(); menu && menu->WindowHandle())
        SendMessageW(menu->WindowHandle(), CM_MENUCHANGED, 0, 0);
}

bool TMenuItem::IsOwnerDraw() const
{
    // Outside a menu nothing decides the drawing, so the item counts as system-drawn.
    TMenu* menu = GetParentMenu();
    if (!menu)
        return false;
    return menu->OwnerDraw() || IsMenuStyled() || (GetImageList() && FImageIndex >= 0) ||
           (FBitmap && !FBitmap->Empty());
}

TCustomImageList* TMenuItem::GetImageList() const
{
    TMenu* menu = GetParentMenu();
    // The menu's own list comes first; without one, the list of the item's action is used, if the
    // action belongs to an action list.
    if (menu && menu->Images())
        return menu->Images();
    auto* action = dynamic_cast<TContainedAction*>(Action());
    auto* list = action ? dynamic_cast<TCustomActionList*>(action->ActionList()) : nullptr;
    return list ? list->Images() : nullptr;
}

// An item's look is held by its entry in the parent's system menu, so the parent is rebuilt rather
// than the item itself. The flag does not affect this; it is passed on to the menu's change event.
void TMenuItem::MenuChanged(bool rebuild)
{
    if (FParent)
        FParent->RebuildHandle();
    TellMenu(this, rebuild);
}

void TMenuItem::TellMenu(TMenuItem* source, bool rebuild) const
{
    TMenu* menu = GetParentMenu();
    if (!menu)
        return;
    // While updates are held, the source and flag are dropped; EndUpdate later reports one change
    // with no source.
    if (menu->Updating())
        menu->FChangeHeld = true;
    else
        menu->MenuChanged(menu, source, rebuild);
}

// ---------------------------------------------------------------------------------------------

std::vector<TMenuItem*> MergeMenuItems(const std::vector<TMenuItem*>& frame, const std::vector<TMenuItem*>& child)
{
    // The child's items are the base, and a frame item is dropped when the child has its group.
    // Frame File 0, Tools 3, Help 9 with child File 0, Edit 1, Window 9 gives the child's File and
    // Edit, the frame's Tools, then the child's Window.
    std::vector<TMenuItem*> result = child;
    for (TMenuItem* item : frame) {
        bool replaced = std::any_of(child.begin(), child.end(),
                                    [&](TMenuItem* c) { return c->GroupIndex() == item->GroupIndex(); });
        if (replaced)
            continue;
        // In the frame's order: before the first child item of a higher group, else at the end.
        auto before = std::find_if(result.begin(), result.end(), [&](TMenuItem* c) {
            // Frame items already inserted are not counted. So groups 3 and 4, both placed before
            // a child item of group 9, stay in that order.
            return std::find(child.begin(), child.end(), c) != child.end() && c->GroupIndex() > item->GroupIndex();
        });
        result.insert(before, item);
    }
    return result;
}

// ---------------------------------------------------------------------------------------------

TAVIN_PUBLISHED(TMenu)
{
    TAVIN_PROPERTY(TCustomImageList*, Images);
    TAVIN_PROPERTY(bool, OwnerDraw).Default(false);
    TAVIN_PROPERTY(TBiDiMode, BiDiMode).Default(bdLeftToRight);
    TAVIN_PROPERTY(TMenuAutoFlag, AutoHotkeys).Default(maAutomatic);
    TAVIN_PROPERTY(TMenuAutoFlag, AutoLineReduction).Default(maAutomatic);
}

TMenu::TMenu(TComponent* owner)
    : TComponent(owner), FItems(std::make_unique<TMenuItem>(nullptr)), FImageChangeLink(std::make_unique<TChangeLink>())
{
    // This link marks the root item; it is what GetParentMenu finds at the top of the tree.
    FItems->FMenu = this;
    FImageChangeLink->SetOnChange([this](TObject*) { UpdateItems(); });
}

TMenu::~TMenu()
{
    Destroying();
    // The window gives the menu up while its handle still exists, before the items destroy it.
    SetWindowHandle(nullptr);
    if (FImages)
        FImages->UnRegisterChanges(FImageChangeLink.get());
    // The items go while the menu is still whole, because their destructors climb to it through
    // GetParentMenu. MenuChanged raises no event for a menu being destroyed.
    FItems.reset();
}

void TMenu::SetImages(TCustomImageList* value)
{
    if (FImages == value)
        return;
    // The change link and the free notification are always set and dropped as a pair, so a former
    // list no longer reaches this menu.
    if (FImages) {
        FImages->UnRegisterChanges(FImageChangeLink.get());
        FImages->RemoveFreeNotification(this);
    }
    FImages = value;
    if (FImages) {
        FImages->RegisterChanges(FImageChangeLink.get());
        FImages->FreeNotification(this);
    }
    UpdateItems();
}

void TMenu::SetOwnerDraw(bool value)
{
    if (FOwnerDraw == value)
        return;
    FOwnerDraw = value;
    UpdateItems();
}

void TMenu::SetBiDiMode(TBiDiMode value)
{
    if (FBiDiMode == value)
        return;
    FBiDiMode = value;
    UpdateItems();
}

void TMenu::SetDropDownsMirrored(bool value)
{
    if (FDropDownsMirrored == value)
        return;
    FDropDownsMirrored = value;
    UpdateItems();
}

void TMenu::SetWindowHandle(HWND value)
{
    // The menu is detached only if the old window still exists and still shows it; a different
    // menu set there meanwhile is left alone.
    if (FWindowHandle && FWindowHandle != value && IsWindow(FWindowHandle) && GetMenu(FWindowHandle) == FItems->FHandle)
        ::SetMenu(FWindowHandle, nullptr);
    FWindowHandle = value;
    if (!value)
        return;
    ::SetMenu(value, Handle());
    WindowTookMenu();
}

void TMenu::SetAutoLineReduction(TMenuAutoFlag value)
{
    if (FAutoLineReduction == value)
        return;
    FAutoLineReduction = value;
    UpdateItems();
}

void TMenu::UpdateItems()
{
    // These settings touch entries at any depth, so the whole tree is rebuilt. Within an update
    // this merely notes that a build is due.
    if (!ComponentState().Contains(csDestroying))
        FItems->RebuildTree();
}

void TMenu::EndUpdate()
{
    // A call without a matching start is ignored, so the count cannot go below zero.
    if (FUpdateCount == 0)
        return;
    // Only the outermost end reports, and once for all the changes held. The flag is cleared
    // before the handlers run.
    if (FUpdateCount == 1 && std::exchange(FChangeHeld, false) && !ComponentState().Contains(csDestroying)) {
        // Told while the bracket still holds the rebuilds: what a handler changes in turn (a kit
        // menu hooks its drawing to new items) is built with the rest.
        TLifeWatch watch(FLifeMark);
        // If a handler raises, the update is closed all the same, or the menu would hold back its
        // rebuilds from then on.
        CallEndingOnRaise(watch, [this] { MenuChanged(this, nullptr, true); }, [this] { CloseUpdate(); });
        // A handler may have freed the menu, and then no member may be touched, the count
        // included.
        if (watch.Gone())
            return;
    }
    CloseUpdate();
}

void TMenu::CloseUpdate()
{
    if (--FUpdateCount > 0)
        return;
    // What a handler of the change changed in turn is built below, and told no more.
    FChangeHeld = false;
    // The count is 0 by now, so RebuildHandle builds instead of holding the request again.
    if (std::exchange(FBuildHeld, false))
        UpdateItems();
}

TMenuItem* TMenu::FindItem(UINT_PTR value, TFindItemKind kind) const
{
    std::function<TMenuItem*(TMenuItem*)> find = [&](TMenuItem* item) -> TMenuItem* {
        // Searches depth first, each item ahead of its own sub-items. For handles and shortcuts 0
        // matches nothing, because items lacking one hold that value.
        for (TMenuItem* child : item->FItems) {
            bool match = kind == fkCommand    ? child->FCommand == value
                         : kind == fkHandle   ? reinterpret_cast<UINT_PTR>(child->FHandle) == value && value
                                              : child->FShortCut == value && value;
            if (match)
                return child;
            if (TMenuItem* found = find(child))
                return found;
        }
        return nullptr;
    };
    return find(FItems.get());
}

bool TMenu::IsShortCut(const TMessage& message)
{
    // The message carries only the key; the modifiers come from the keyboard's present state.
    TShortCut shortCut = ShortCut(static_cast<Word>(message.WParam), KeyboardShiftState());
    if (shortCut == scNone)
        return false;
    // A hidden or disabled item, or one under a hidden or disabled parent, takes no key.
    std::function<TMenuItem*(TMenuItem*)> find = [&](TMenuItem* item) -> TMenuItem* {
        for (TMenuItem* child : item->FItems) {
            // Skipping the item also skips everything under it. Of several items with the same
            // key, the first in menu order is taken.
            if (!child->FVisible || !child->FEnabled)
                continue;
            if (child->FShortCut == shortCut)
                return child;
            if (TMenuItem* found = find(child))
                return found;
        }
        return nullptr;
    };
    TMenuItem* item = find(FItems.get());
    if (!item)
        return false;
    item->Click();
    return true;
}

bool TMenu::DispatchCommand(UINT command)
{
    // Command numbers are shared by all menus, so the item found may belong to another one. That
    // menu must handle it, hence the false.
    TMenuItem* item = FindMenuItemByCommand(command);
    if (!item || item->GetParentMenu() != this)
        return false;
    item->Click();
    return true;
}

void TMenu::MenuChanged(TObject*, TMenuItem* source, bool rebuild)
{
    if (ComponentState().Contains(csDestroying))
        return;
    FOnChange(this, source, rebuild);
}

void TMenu::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root)
{
    FItems->GetChildren(proc, root);
}

void TMenu::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    // SetImages also rebuilds the items, which must not look for images in a list that is going
    // away.
    if (operation == opRemove && component == FImages)
        SetImages(nullptr);
}

// ---------------------------------------------------------------------------------------------

TAVIN_PUBLISHED(TMainMenu)
{
    TAVIN_PROPERTY(bool, AutoMerge).Default(false);
}

TMainMenu::~TMainMenu()
{
    // Drops the free notification this menu had placed on the other one.
    if (FMergedMenu)
        Unmerge(FMergedMenu);
}

void TMainMenu::Merge(TMainMenu* menu)
{
    if (menu == this)
        return;
    if (FMergedMenu)
        FMergedMenu->RemoveFreeNotification(this);
    FMergedMenu = menu;
    // The roots are linked, not the items moved, so Unmerge has nothing to put back. MenuBarItems
    // works the merged list out each time.
    Items()->FMerged = menu ? menu->Items() : nullptr;
    if (menu)
        menu->FreeNotification(this);
    Items()->RebuildHandle();
}

void TMainMenu::Unmerge(TMainMenu* menu)
{
    // Only the menu merged at present can be taken out; another one, or null, changes nothing.
    if (menu && menu == FMergedMenu)
        Merge(nullptr);
}

std::vector<TMenuItem*> TMainMenu::MenuBarItems() const
{
    return Items()->MenuBarItems();
}

void TMainMenu::Notification(TComponent* component, TOperation operation)
{
    TMenu::Notification(component, operation);
    if (operation == opRemove && component == FMergedMenu) {
        // Both links are cleared before the rebuild, which would otherwise list items of the menu
        // being freed.
        FMergedMenu = nullptr;
        Items()->FMerged = nullptr;
        Items()->RebuildHandle();
    }
}

// ---------------------------------------------------------------------------------------------

TAVIN_PUBLISHED(TPopupMenu)
{
    TAVIN_PROPERTY(TPopupAlignment, Alignment).Default(paLeft);
    TAVIN_PROPERTY(bool, AutoPopup).Default(true);
    TAVIN_PROPERTY(int, HelpContext).Default(0);
    TAVIN_PROPERTY(TTrackButton, TrackButton).Default(tbRightButton);
    TAVIN_PROPERTY(TNotifyEvent, OnPopup);
    TAVIN_PROPERTY(TNotifyEvent, OnClose);
}

TPopupMenu::TPopupMenu(TComponent* owner) : TMenu(owner) {}
TPopupMenu::~TPopupMenu() = default;

void TPopupMenu::SetPopupComponent(TComponent* value)
{
    if (FPopupComponent == value)
        return;
    // The former component gets its notification dropped, the new one gets its own, so
    // Notification can clear the pointer if the component is freed first.
    if (FPopupComponent)
        FPopupComponent->RemoveFreeNotification(this);
    FPopupComponent = value;
    if (value)
        value->FreeNotification(this);
}

void TPopupMenu::DoPopup(TObject* sender)
{
    FOnPopup(sender);
}

void TPopupMenu::DoClose()
{
    FOnClose(this);
}

void TPopupMenu::Popup(int x, int y)
{
    FPopupPoint = Point(x, y);
    // OnPopup, the menu loop, the chosen item's handler and OnClose may each free the menu. The
    // items OnPopup adds or takes away build the system menu once, as it closes.
    if (!Survives([&] { FillInUpdateBracket(*this, FLifeMark, [&] { DoPopup(this); }); }))
        return;
    Items()->InitiateActions();
    // The style may have changed since the items were built: owner drawing follows it.
    UpdateItems();
    // Indexed by the alignment, so the order here must match the values of its enumeration.
    static constexpr UINT Align[] = {TPM_LEFTALIGN, TPM_RIGHTALIGN, TPM_CENTERALIGN};
    // TPM_RETURNCMD makes the call return the chosen command instead of posting it, which lets the
    // item run further down.
    UINT flags = Align[FAlignment] | (FTrackButton == tbRightButton ? TPM_RIGHTBUTTON : TPM_LEFTBUTTON) |
                 TPM_RETURNCMD | TPM_NONOTIFY;
    // The system mirrors the alignment of a right-to-left layout too: such a menu, left-aligned,
    // opens towards the left from the point.
    if (IsRightToLeft())
        flags |= TPM_LAYOUTRTL;
    // 0 means the menu was closed without a choice; no item has that command.
    UINT command = 0;
    if (!Survives([&] {
            command = static_cast<UINT>(TrackPopupMenuEx(Handle(), flags, x, y, PopupListWindow(), nullptr));
        }))
        return;
    if (!Survives([&] { FOnLoopEnd(this, command != 0); }))
        return;
    // The chosen item runs once the menu has closed; OnClose follows whatever the item did.
    TLifeWatch watch(LifeMark());
    // If the item's handler raises, DoClose runs as the ending step. Otherwise it runs below,
    // unless the handler freed the menu.
    CallEndingOnRaise(
        watch,
        [&] {
            if (command)
                DispatchCommand(command);
        },
        [this] { DoClose(); });
    if (!watch.Gone())
        DoClose();
}

void TPopupMenu::Notification(TComponent* component, TOperation operation)
{
    TMenu::Notification(component, operation);
    if (operation == opRemove && component == FPopupComponent)
        FPopupComponent = nullptr;
}

bool PopupContextMenu(TControl* control, TPoint screenPoint)
{
    if (!control)
        return false;
    // Windows reports a context menu asked for by keyboard at (-1, -1). The control's handler gets
    // that pair unchanged, and any other point in client coordinates.
    const bool fromKeyboard = screenPoint == Point(-1, -1);
    if (control->ContextPopupHandled(fromKeyboard ? screenPoint : control->ScreenToClient(screenPoint)))
        return true;
    auto* menu = dynamic_cast<TPopupMenu*>(control->PopupMenu());
    // False tells the caller that nothing was shown. True means either that the handler dealt with
    // it or that the menu ran.
    if (!menu || !menu->AutoPopup())
        return false;
    // A request from the keyboard has no mouse point, so the menu opens at the control's top left
    // corner.
    if (screenPoint == Point(-1, -1))
        screenPoint = control->ClientToScreen(Point(0, 0));
    // Set before the menu opens, so an OnPopup handler can already see which control it is for.
    menu->SetPopupComponent(control);
    menu->Popup(screenPoint);
    return true;
}

void MenusUnitInitialize()
{
    RegisterClasses({TMenuItem::StaticClass(), TMainMenu::StaticClass(), TPopupMenu::StaticClass()});
}
