// The customizer's layout file: the designed toolbar, the user's layout, and rebuilding the
// toolbar from either.
#include <algorithm>

#include "CustomizerU.h"
#include "IniFiles.h"
#include "RurGlowButton.h"
#include "RurToolBar_Button.h"
#include "RurToolBar_ToolBar.h"
#include "SysUtils.h"
#include "TypInfo.h"

namespace {

// Entries are numbered from 0: index 3 gives "Name3", which holds the item's name, and its
// properties hang off that key as "Name3.Caption", "Name3.Visible" and so on.
String EntryKey(int index) { return u"Name" + IntToStr(index); }

// The tag stored here is what CreateItem compares when it has to build the item again. For an item
// that is found by name, LoadLayout checks just that the tag is not empty.
String ClassTagOf(const TObject* item)
{
    if (dynamic_cast<const TRurToolBarButton*>(item))
        return ButtonClassTag;
    if (dynamic_cast<const TRurToolBarSeparator*>(item))
        return SeparatorClassTag;
    if (dynamic_cast<const TRurCustomGlowButton*>(item))
        return GlowButtonClassTag;
    return OtherClassTag;
}

// The entries a section's count announces, no more than the section can hold: each entry has keys
// of its own, and a count edited by hand or damaged would otherwise be walked to its end.
int EntryCount(TCustomIniFile& file, const String& section, int absent)
{
    // The caller chooses what a missing count means: LoadLayout passes -1 to tell "no layout
    // saved" from a saved but empty one, ResetLayout passes 0.
    const int count = file.ReadInteger(section, u"ToolBarItemCount", absent);
    if (count <= 0)
        return count;
    // The bound is loose, since the head keys and each entry's property keys count too: a count of
    // 1000 in a section of 12 keys becomes 12. Indexes past the last real entry read an empty
    // class name, and the loaders skip them.
    TStringList keys;
    file.ReadSection(section, keys);
    return std::min(count, keys.Count());
}

// True for the two families that carry button properties. ImageIndexOf and ShowCaptionOf rely on
// this having been checked.
bool IsButtonItem(const TObject* item)
{
    return dynamic_cast<const TRurToolBarButton*>(item) || dynamic_cast<const TRurCustomGlowButton*>(item);
}

// The item must be a toolbar button or a glow button: whatever fails the first cast is taken for a
// glow button without a check.
int ImageIndexOf(const TControl* item)
{
    if (auto* button = dynamic_cast<const TRurToolBarButton*>(item))
        return button->ImageIndex();
    return static_cast<const TRurCustomGlowButton*>(item)->ImageIndex();
}

bool ShowCaptionOf(const TControl* item)
{
    if (auto* button = dynamic_cast<const TRurToolBarButton*>(item))
        return button->ShowCaption();
    return static_cast<const TRurCustomGlowButton*>(item)->ShowCaption();
}

// Which property keys a button entry carries.
struct TPropertyKeys {
    // ForceImageIndex has a flag of its own because the designed layout is saved without that key,
    // so ResetLayout switches it off while still restoring the image index.
    bool Glyph = true, ForceImageIndex = true, Visible = true, ShowCaption = true, Caption = true, Hint = true;
};

// The values are positional and must follow the field order of TPropertyKeys. The one Glyph option
// governs both the image index and its force flag.
TPropertyKeys AllowedKeys(const TButtonProperties& p)
{
    return {p.Glyph(), p.Glyph(), p.Visible(), p.ShowCaption(), p.Caption(), p.Hint()};
}

// Reads the entry's property keys into a placed button, each defaulting to the current value.
void ApplyButtonKeys(TControl* control, TCustomIniFile& file, const String& section, const String& key,
                     TPropertyKeys keys)
{
    // At most one of the two pointers is used below, the toolbar button first. Separators and
    // foreign controls have neither and are left untouched.
    auto* button = dynamic_cast<TRurToolBarButton*>(control);
    auto* glow = dynamic_cast<TRurCustomGlowButton*>(control);
    if (!button && !glow)
        return;
    if (keys.Glyph) {
        const int index = file.ReadInteger(section, key + u".ImageIndex", ImageIndexOf(control));
        if (button) {
            button->SetImageIndex(index);
            if (keys.ForceImageIndex)
                button->SetForceImageIndex(
                    file.ReadInteger(section, key + u".ForceImageIndex", button->ForceImageIndex()) != 0);
        } else if (glow->CustomizerCreated()) {
            // A designed glow button keeps its own icon.
            glow->SetImageIndex(index);
        }
    }
    // The flags are stored as 0 or 1 and read back as integers. Here every nonzero value shows the
    // button, whereas ShowCaption below takes exactly 1 as true.
    if (keys.Visible)
        control->SetVisible(file.ReadInteger(section, key + u".Visible", control->Visible()) != 0);
    if (keys.ShowCaption) {
        const bool show = file.ReadInteger(section, key + u".ShowCaption", ShowCaptionOf(control)) == 1;
        if (button)
            button->SetShowCaption(show);
        else
            glow->SetShowCaption(show);
    }
    if (keys.Caption)
        control->SetCaption(file.ReadString(section, key + u".Caption", control->Caption()));
    if (keys.Hint)
        control->SetHint(file.ReadString(section, key + u".Hint", control->Hint()));
}

// A value the dialog did not offer gets no key. On loading, a missing caption keeps the toolbar's
// current one, while a missing glyph position or icon size reads as 0.
void WriteHead(TCustomIniFile& file, const String& section, const TCustomizedLayout& head)
{
    if (head.HasCaption)
        file.WriteString(section, u"ATBCaption", head.Caption);
    if (head.HasGlyphPosition)
        file.WriteInteger(section, u"GlyphPosition", head.GlyphPosition);
    if (head.HasLargeIcon)
        file.WriteInteger(section, u"LargeIcon", head.LargeIcon ? 1 : 0);
}

// Checks both the components the toolbar owns and the names promised to lines in this run, which
// do not exist as components yet.
bool NameTaken(const TRurToolBar* toolBar, const String& name, const std::set<String>& namesInUse)
{
    return toolBar->FindComponent(name) || namesInUse.count(NameKey(name)) > 0;
}

} // namespace

// Makes names comparable without regard to case, so "Save1" and "SAVE1" collide. Insertions into a
// set of used names and lookups in it must both go through this, or duplicates slip by.
String NameKey(const String& name) { return UpperCase(name); }

// Counts up from 1 to the first free number: with base1 and base2 taken the result is base3. The
// name is reserved in namesInUse at once, so the next call in the same run gets another one.
String UniqueButtonName(const TRurToolBar* toolBar, const String& base, std::set<String>& namesInUse)
{
    for (int n = 1;; ++n) {
        String candidate = base + IntToStr(n);
        if (!NameTaken(toolBar, candidate, namesInUse)) {
            namesInUse.insert(NameKey(candidate));
            return candidate;
        }
    }
}

String UniqueSeparatorName(const TRurToolBar* toolBar, std::set<String>& namesInUse)
{
    // Looks at the controls standing on the toolbar whoever owns them. FindComponent in NameTaken
    // sees just the components the toolbar owns, so a separator owned by another component would
    // be missed there.
    auto onToolBar = [&](const String& name) {
        for (int i = 0; i < toolBar->ControlCount(); ++i)
            if (SameText(toolBar->Controls(i)->Name(), name))
                return true;
        return false;
    };
    for (int n = 1;; ++n) {
        String candidate = u"RurToolBarSeparator" + IntToStr(n);
        // Also clear of separators inserted earlier in the same run and of taken-off items the
        // toolbar still owns, so the name can become a component name.
        if (!onToolBar(candidate) && !NameTaken(toolBar, candidate, namesInUse)) {
            namesInUse.insert(NameKey(candidate));
            return candidate;
        }
    }
}

// ---------------------------------------------------------------------------------------------

void TRurToolBarCustomizer::SaveDesignedLayout()
{
    if (!CanPersist())
        return;
    TMemIniFile file(FFileName);
    const String section = DesignedLayoutSection();
    TRurToolBar* toolBar = FRurToolBar;
    // The toolbar has no single glyph position to read, so the first toolbar button speaks for all
    // of them. Without such a button 0 is stored; glow buttons are not asked.
    int glyphPosition = 0;
    for (int i = 0; i < toolBar->ToolBarControlCount(); ++i)
        if (auto* button = dynamic_cast<TRurToolBarButton*>(toolBar->ToolBarControls(i))) {
            glyphPosition = static_cast<int>(button->GlyphPosition());
            break;
        }
    file.WriteString(section, u"ATBCaption", toolBar->Caption());
    file.WriteInteger(section, u"GlyphPosition", glyphPosition);
    // The icon size is not kept as a flag: it is told from which image list the toolbar is showing
    // at the moment.
    file.WriteInteger(section, u"LargeIcon", toolBar->Images() == FLargeImages ? 1 : 0);
    file.WriteInteger(section, u"ToolBarItemCount", toolBar->ToolBarControlCount());
    for (int i = 0; i < toolBar->ToolBarControlCount(); ++i) {
        TControl* item = toolBar->ToolBarControls(i);
        const String key = EntryKey(i);
        file.WriteString(section, key, item->Name());
        file.WriteString(section, key + u".ClassName", ClassTagOf(item));
        // Separators and other controls are described by name and tag alone.
        if (!IsButtonItem(item))
            continue;
        file.WriteInteger(section, key + u".ImageIndex", ImageIndexOf(item));
        file.WriteBool(section, key + u".Visible", item->Visible());
        file.WriteBool(section, key + u".ShowCaption", ShowCaptionOf(item));
        file.WriteString(section, key + u".Caption", item->Caption());
        file.WriteString(section, key + u".Hint", item->Hint());
    }
    file.UpdateFile();
}

// Changes the file and leaves the toolbar as it is; the new arrangement shows once LoadLayout
// reads it. Does nothing when persistence is off or no file name is set.
void SaveCustomizedLayout(TRurToolBarCustomizer* customizer, const TCustomizedLayout& layout)
{
    if (!customizer->EnablePersistence() || customizer->FileName().empty())
        return;
    TRurToolBar* toolBar = customizer->RurToolBar();
    // Names of existing items are collected before any line is written. Otherwise a new button
    // near the top of the list could be given the name of an item further down, and two entries
    // would then mean the same control.
    std::set<String> namesInUse;
    for (const auto& line : layout.Lines)
        if (line.Prop && line.Prop->ATBItem)
            if (auto* item = dynamic_cast<TComponent*>(line.Prop->ATBItem))
                namesInUse.insert(NameKey(item->Name()));

    // The whole section is made in memory and the file written once at the end.
    TMemIniFile file(customizer->FileName());
    const String section = customizer->LayoutSection();
    // Keys of an earlier, longer layout would otherwise stay behind: going from ten items to four
    // would leave Name4 to Name9 in the section.
    file.EraseSection(section);
    WriteHead(file, section, layout);
    file.WriteInteger(section, u"ToolBarItemCount", static_cast<int>(layout.Lines.size()));
    // A property the customizer does not let the user edit is not written, so loading keeps the
    // button's own value for it.
    const TPropertyKeys keys = AllowedKeys(*customizer->ButtonProperties());
    for (size_t i = 0; i < layout.Lines.size(); ++i) {
        const auto& line = layout.Lines[i];
        const TATBItemProp* prop = line.Prop;
        const String key = EntryKey(static_cast<int>(i));
        String name, tag;
        bool properties = false, commandID = false;
        // A line without a record has just its text to go by; it is saved as the name, with no
        // properties.
        if (!prop) {
            name = line.Text;
            tag = OtherClassTag;
        } else if (prop->ATBItem) {
            auto* item = dynamic_cast<TComponent*>(prop->ATBItem);
            name = item ? item->Name() : String();
            tag = ClassTagOf(prop->ATBItem);
            properties = IsButtonItem(prop->ATBItem);
            // The command is needed just for items the customizer made, since CreateItem may have
            // to build them anew on the next load and bind them again.
            commandID = properties && prop->CustomizerCreated;
        } else if (prop->IsATBButton) {
            // A record without an item is a button added in the dialog. It has no component name
            // yet, so one is made from the class tag and a number.
            name = toolBar ? UniqueButtonName(toolBar, ButtonClassTag, namesInUse) : String();
            tag = ButtonClassTag;
            properties = commandID = true;
        } else if (prop->IsGlowButton) {
            // The line's text when it can serve as a new component name, else a free one.
            name = line.Text;
            // A text such as "Save All" contains a space and is no identifier, so the entry gets a
            // numbered name instead. CreateItem would refuse to build an item under the original
            // text.
            if (toolBar && (!IsValidIdent(name) || NameTaken(toolBar, name, namesInUse)))
                name = UniqueButtonName(toolBar, GlowButtonClassTag, namesInUse);
            namesInUse.insert(NameKey(name));
            tag = GlowButtonClassTag;
            properties = commandID = true;
        } else {
            // For a separator that is not on the toolbar yet, the record's Caption holds the
            // component name.
            name = prop->Caption;
            tag = SeparatorClassTag;
        }
        file.WriteString(section, key, name);
        file.WriteString(section, key + u".ClassName", tag);
        if (commandID)
            file.WriteInteger(section, key + u".CommandID", prop->CommandID);
        if (!properties)
            continue;
        if (keys.Glyph) {
            // Properties come from the record, not from the live item, so edits made in the dialog
            // are what gets saved.
            file.WriteInteger(section, key + u".ImageIndex", prop->ImageIndex);
            file.WriteBool(section, key + u".ForceImageIndex", prop->ForceImageIndex);
        }
        if (keys.Visible)
            file.WriteBool(section, key + u".Visible", prop->Visible);
        if (keys.ShowCaption)
            file.WriteBool(section, key + u".ShowCaption", prop->ShowCaption);
        if (keys.Caption)
            file.WriteString(section, key + u".Caption", prop->Caption);
        if (keys.Hint)
            file.WriteString(section, key + u".Hint", prop->Hint);
    }
    file.UpdateFile();
}

// ---------------------------------------------------------------------------------------------

void TRurToolBarCustomizer::BindCommand(TControl* control, int commandID)
{
    // An ID is a position in the command list. The -1 that CreateItem passes for a missing key, or
    // an ID beyond a list that has become shorter, leaves the control unbound. Saved layouts store
    // these positions, so reordering the commands changes what their buttons do.
    if (commandID < 0 || commandID >= FCommands->Count())
        return;
    TATBCommand* command = FCommands->Items(commandID);
    control->SetOnClick(command->OnExecute());
    control->SetAction(command->Action());
    if (auto* button = dynamic_cast<TRurToolBarButton*>(control))
        button->SetCommandID(commandID);
    else if (auto* glow = dynamic_cast<TRurCustomGlowButton*>(control))
        glow->SetCommandID(commandID);
}

// Builds an item the layout names but the toolbar lacks, owned by the toolbar and placed on it.
// Returns null for an unknown tag or unusable name, and the caller then skips the entry.
TControl* TRurToolBarCustomizer::CreateItem(const String& name, const String& tag, TCustomIniFile& file,
                                            const String& section, const String& key)
{
    const bool button = SameText(tag, ButtonClassTag), separator = SameText(tag, SeparatorClassTag),
               glow = SameText(tag, GlowButtonClassTag);
    if (!button && !separator && !glow)
        return nullptr;
    // A name the file holds becomes a component name: one that cannot (not an identifier, or
    // already owned by the toolbar) places nothing rather than failing half-way through.
    if (!IsValidIdent(name) || FRurToolBar->FindComponent(name))
        return nullptr;
    TControl* control;
    if (button) {
        auto* b = new TRurToolBarButton(FRurToolBar);
        b->SetCustomizerCreated(true);
        control = b;
    } else if (separator) {
        control = new TRurToolBarSeparator(FRurToolBar);
    } else {
        auto* g = new TRurGlowButton(FRurToolBar);
        // The mark makes SaveCustomizedLayout-style entries readable back: ApplyButtonKeys sets
        // the image index of a glow button just when it carries this mark.
        g->SetCustomizerCreated(true);
        if (auto* images = dynamic_cast<TImageList*>(FRurToolBar->Images()))
            g->SetImages(images);
        g->SetBounds(g->Left(), g->Top(), 23, 22);
        g->SetAutoSize(true);
        control = g;
    }
    control->SetName(name);
    control->SetParent(FRurToolBar);
    if (!separator)
        BindCommand(control, file.ReadInteger(section, key + u".CommandID", -1));
    return control;
}

// Brings placed[k] to toolbar position k, working upwards so that finished positions stay put.
// With A B C on the toolbar and C A placed, the toolbar ends as C A B, and TakeOffItems from 2
// then removes B. The list must hold no duplicates, which both callers see to.
void TRurToolBarCustomizer::PlaceControls(const std::vector<TControl*>& placed, int glyphPosition, bool glowLayouts)
{
    // Callers pass -1 when the glyph position is not editable, which leaves the buttons' positions
    // alone.
    const bool validPosition = glyphPosition >= 0 && glyphPosition <= 3;
    for (size_t k = 0; k < placed.size() && static_cast<int>(k) < FRurToolBar->ToolBarControlCount(); ++k) {
        TControl* control = placed[k];
        if (validPosition) {
            if (auto* button = dynamic_cast<TRurToolBarButton*>(control))
                button->SetGlyphPosition(static_cast<TGlyphPosition>(glyphPosition));
            else if (auto* glow = dynamic_cast<TRurCustomGlowButton*>(control); glow && glowLayouts)
                glow->SetLayout(static_cast<RurGlowButton::TButtonLayout>(glyphPosition));
        }
        const int index = FRurToolBar->IndexOfToolBarControl(control);
        if (index >= 0 && index != static_cast<int>(k))
            FRurToolBar->MoveToolBarControl(index, static_cast<int>(k));
    }
}

// Each removal moves the next item into the same slot, so the index stays at from. With five items
// and from 2, three rounds take the count from 5 to 2. On reset, items the customizer created are
// deleted and the others are detached.
void TRurToolBarCustomizer::TakeOffItems(int from, bool reset)
{
    for (int count = FRurToolBar->ToolBarControlCount(); count > from;) {
        TControl* item = FRurToolBar->ToolBarControls(from);
        if (reset && FCreatedItems.IndexOf(item) >= 0) {
            delete item;
        } else {
            // Taken off, never freed: the item stays with its owner, so the application's
            // references to it stay good. A layout remembers it to give it back on reset.
            item->SetParent(nullptr);
            if (!reset && FDeleteItems.IndexOf(item) < 0) {
                FDeleteItems.Add(item);
                // The owner may free the item while it is off the toolbar; the notification lets
                // the customizer hear of it instead of holding a dangling pointer.
                item->FreeNotification(this);
            }
        }
        const int left = FRurToolBar->ToolBarControlCount();
        if (left == count)
            break; // the toolbar kept it: nothing more can be taken off
        count = left;
    }
}

// Large images need both the value 1 and a large list; every other case falls back to the small
// list. With no list to fall back to, the toolbar keeps its current images.
void TRurToolBarCustomizer::ApplyImages(int largeIcon)
{
    if (largeIcon == 1 && FLargeImages)
        FRurToolBar->SetImages(FLargeImages);
    else if (FSmallImages)
        FRurToolBar->SetImages(FSmallImages);
}

void TRurToolBarCustomizer::LoadLayout()
{
    if (!CanPersist())
        return;
    TMemIniFile file(FFileName);
    const String section = LayoutSection();
    if (FDialogSettings->EditCaption())
        FRurToolBar->SetCaption(file.ReadString(section, u"ATBCaption", FRurToolBar->Caption()));
    const int glyphPosition =
        FDialogSettings->EditGlyphPosition() ? file.ReadInteger(section, u"GlyphPosition", 0) : 0;
    const int largeIcon =
        FDialogSettings->LargeIcon() && FLargeImages ? file.ReadInteger(section, u"LargeIcon", 0) : 0;
    // Three outcomes: a positive count rebuilds the toolbar, 0 takes every item off, and -1
    // (nothing saved yet) leaves the items as they are.
    const int count = EntryCount(file, section, -1);
    if (count > 0) {
        std::vector<TControl*> placed;
        const TPropertyKeys keys = AllowedKeys(*FButtonProperties);
        for (int i = 0; i < count; ++i) {
            const String key = EntryKey(i);
            const String name = file.ReadString(section, key, u"");
            const String tag = file.ReadString(section, key + u".ClassName", u"");
            if (tag.empty())
                continue;
            // An item that already exists is reused, which keeps the application's references to
            // it. Creation is the fallback, and FCreatedItems records it so that a reset can
            // delete the item again.
            TControl* control = FindToolBarControl(name);
            if (!control) {
                control = CreateItem(name, tag, file, section, key);
                if (control) {
                    FCreatedItems.Add(control);
                    control->FreeNotification(this);
                }
            }
            // An item named twice keeps its first place.
            if (!control || std::find(placed.begin(), placed.end(), control) != placed.end())
                continue;
            ApplyButtonKeys(control, file, section, key, keys);
            placed.push_back(control);
        }
        PlaceControls(placed, FDialogSettings->EditGlyphPosition() ? glyphPosition : -1, true);
        // After PlaceControls the named items fill the front, so whatever stands from
        // placed.size() onwards is not part of the layout.
        TakeOffItems(static_cast<int>(placed.size()), false);
    } else if (count == 0) {
        TakeOffItems(0, false);
    }
    ApplyImages(largeIcon);
}

void TRurToolBarCustomizer::ResetLayout()
{
    if (!CanPersist())
        return;
    TMemIniFile file(FFileName);
    const String section = DesignedLayoutSection();
    FRurToolBar->SetCaption(file.ReadString(section, u"ATBCaption", FRurToolBar->Caption()));
    const int glyphPosition = file.ReadInteger(section, u"GlyphPosition", 0);
    const int largeIcon = file.ReadInteger(section, u"LargeIcon", 0);
    // Without a designed section the items stay as they are, though the images are still applied
    // and the user's layout is still erased.
    const int count = EntryCount(file, section, 0);
    if (count > 0) {
        // Items taken off earlier must be back on the toolbar before the lookup and ordering
        // below, because PlaceControls can move just those the toolbar lists. The list is then
        // emptied, as nothing in it is off any more.
        for (int i = 0; i < FDeleteItems.Count(); ++i)
            FDeleteItems.Item<TControl>(i)->SetParent(FRurToolBar);
        FDeleteItems.Clear();
        std::vector<TControl*> placed;
        for (int i = 0; i < count; ++i) {
            const String key = EntryKey(i);
            if (file.ReadString(section, key + u".ClassName", u"").empty())
                continue;
            // Nothing is created here: a designed item that no longer exists is passed over.
            TControl* control = FindToolBarControl(file.ReadString(section, key, u""));
            if (!control || std::find(placed.begin(), placed.end(), control) != placed.end())
                continue;
            // Designed properties go back to toolbar buttons whatever the customizer lets the user
            // edit. Glow buttons get back their place but not their properties.
            if (dynamic_cast<TRurToolBarButton*>(control))
                ApplyButtonKeys(control, file, section, key,
                                {true, false, true, true, true, true});
            placed.push_back(control);
        }
        PlaceControls(placed, FDialogSettings->EditGlyphPosition() ? glyphPosition : -1, false);
        TakeOffItems(static_cast<int>(placed.size()), true);
    }
    ApplyImages(largeIcon);
    // With the user's section gone, the next LoadLayout reads a count of -1 and leaves the
    // designed items in place.
    file.EraseSection(LayoutSection());
    file.UpdateFile();
}
