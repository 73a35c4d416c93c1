// Saving and restoring the layout of a dock panel's rows: which toolbar sits in which row, where,
// how large and whether it shows, in the INI file or registry key its Persistence names.
#include <algorithm>
#include <deque>
#include <functional>
#include <vector>

#include "Forms.h"
#include "IniFiles.h"
#include "RurToolBar_DockPanel.h"
#include "RurToolBar_ToolBar.h"
#include "SysUtils.h"

namespace {

bool PanelHolds(const TRurDockPanel& panel, const TRurCustomToolBar* toolBar)
{
    for (int i = 0; i < panel.RurToolBarCount(); ++i)
        if (panel.RurToolBars(i) == toolBar)
            return true;
    return false;
}

// The entry numbers from 1 to count that name a toolbar in the section, in order: a damaged or
// hostile count costs no more than the entries really stored.
std::vector<int> StoredEntries(TCustomIniFile& store, const String& section, int count)
{
    const String prefix = u"Name";
    TStringList keys;
    store.ReadSection(section, keys);
    std::vector<int> entries;
    for (int i = 0; i < keys.Count(); ++i) {
        const String key = keys.Strings(i);
        int n = 0;
        if (key.size() > prefix.size() && TryStrToInt(key.substr(prefix.size()), n) && n >= 1 && n <= count &&
            SameText(key, prefix + IntToStr(n)))
            entries.push_back(n);
    }
    std::sort(entries.begin(), entries.end());
    entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
    return entries;
}

// The toolbar of that name on the list (ignoring case), taken off it; null when none. Only toolbars
// still on the panel's own list are looked at: a handler may have freed one since the list was made.
TRurCustomToolBar* TakeByName(TDbgList& list, const String& name, const TRurDockPanel& panel)
{
    for (int i = 0; i < list.Count(); ++i) {
        auto* toolBar = list.Item<TRurCustomToolBar>(i);
        if (!PanelHolds(panel, toolBar))
            continue;
        if (SameText(toolBar->Name(), name)) {
            list.Delete(i);
            return toolBar;
        }
    }
    return nullptr;
}

void CollectDockPanels(TWinControl* control, const TRurDockPanel* except, std::vector<TRurDockPanel*>& panels)
{
    for (int i = 0; i < control->ControlCount(); ++i) {
        auto* child = dynamic_cast<TWinControl*>(control->Controls(i));
        if (!child || child == except)
            continue;
        if (auto* panel = dynamic_cast<TRurDockPanel*>(child))
            panels.push_back(panel);
        CollectDockPanels(child, except, panels);
    }
}

} // namespace

void TRurDockPanel::SaveToolBarsPosition()
{
    std::unique_ptr<TCustomIniFile> store = OpenPersistenceStore(*FPersistence, ComponentState().Contains(csDesigning));
    if (!store)
        return;
    const String& section = FPersistence->Section();
    int inRows = 0;
    for (int r = 0; r < FRows->Count(); ++r)
        inRows += FRows->Items(r)->ToolBarCount();
    store->WriteInteger(section, u"ToolBarCount", inRows + FHiddenToolBars.Count());
    store->WriteInteger(section, u"RowCount", FRows->Count());
    int c = 1;
    auto write = [&](const TRurCustomToolBar* toolBar) {
        const String n = toolBar->Name();
        store->WriteString(section, u"Name" + IntToStr(c++), n);
        store->WriteInteger(section, n + u".Row", toolBar->Row());
        store->WriteInteger(section, n + u".Left", toolBar->Left());
        store->WriteInteger(section, n + u".Top", toolBar->Top());
        store->WriteInteger(section, n + u".Width", toolBar->Width());
        store->WriteInteger(section, n + u".Height", toolBar->Height());
        store->WriteInteger(section, n + u".Visible", toolBar->Visible() ? 1 : 0);
    };
    for (int r = 0; r < FRows->Count(); ++r)
        for (int i = 0; i < FRows->Items(r)->ToolBarCount(); ++i)
            write(FRows->Items(r)->ToolBar(i));
    for (int i = 0; i < FHiddenToolBars.Count(); ++i)
        write(FHiddenToolBars.Item<TRurCustomToolBar>(i));
    // Written now, so a store that cannot be written reports it to the caller.
    store->UpdateFile();
}

bool TRurDockPanel::LoadToolBarsOwnPositions()
{
    // A toolbar may float away here, and its handlers may free it, another toolbar or the panel.
    TLifeWatch panelWatch(FLifeMark);
    std::vector<TRurCustomToolBar*> docked;
    std::deque<TLifeWatch> watches;
    for (int r = 0; r < FRows->Count(); ++r)
        for (int i = 0; i < FRows->Items(r)->ToolBarCount(); ++i) {
            docked.push_back(FRows->Items(r)->ToolBar(i));
            watches.emplace_back(docked.back()->LifeMark());
        }
    for (size_t i = 0; i < docked.size(); ++i) {
        if (!watches[i].Gone() && !docked[i]->PersistSettingLoaded())
            docked[i]->LoadPosition();
        if (panelWatch.Gone())
            return false;
    }
    return true;
}

TRurCustomToolBar* TRurDockPanel::TakeStoredFromOtherPanels(const String& name)
{
    std::vector<TRurDockPanel*> others;
    if (TCustomForm* form = GetParentForm())
        CollectDockPanels(form, this, others);
    for (TRurDockPanel* other : others) {
        TDbgList theirs;
        for (int i = 0; i < other->RurToolBarCount(); ++i)
            theirs.Add(other->RurToolBars(i));
        TRurCustomToolBar* toolBar = TakeByName(theirs, name, *other);
        if (!toolBar)
            continue;
        // Docked here as usual (its handlers may free it), then out of the row that docking gave
        // it: the store says where it goes.
        TLifeWatch watch(toolBar->LifeMark());
        toolBar->SetParent(this);
        if (watch.Gone() || toolBar->CurrentDock() != this)
            return nullptr;
        if (const int r = FRows->IsToolBarAlreadyAdded(toolBar); r >= 0)
            FRows->Items(r)->RemoveToolBar(toolBar, true);
        return toolBar;
    }
    return nullptr;
}

void TRurDockPanel::PlaceStoredToolBar(TCustomIniFile& store, const String& section, const String& name,
                                       TRurCustomToolBar* toolBar)
{
    // The keys carry the stored name (a toolbar found on another panel may differ in case).
    const int row = store.ReadInteger(section, name + u".Row", toolBar->Row());
    const int left = store.ReadInteger(section, name + u".Left", toolBar->Left());
    const int top = store.ReadInteger(section, name + u".Top", toolBar->Top());
    const int width = store.ReadInteger(section, name + u".Width", toolBar->Width());
    const int height = store.ReadInteger(section, name + u".Height", toolBar->Height());
    const bool visible = store.ReadInteger(section, name + u".Visible", toolBar->Visible() ? 1 : 0) != 0;
    // A hidden toolbar keeps its row index only, so it comes back there once shown.
    toolBar->SetRow(row);
    if (visible && row >= 0 && row < FRows->Count())
        FRows->Items(row)->FToolBarList.Add(toolBar);
    const bool old = toolBar->AllowBoundChange();
    toolBar->SetAllowBoundChange(true);
    if (toolBar->Width() != width)
        toolBar->SetWidth(width);
    if (toolBar->Left() != left)
        toolBar->SetLeft(left);
    if (toolBar->Top() != top)
        toolBar->SetTop(top);
    if (toolBar->Height() != height)
        toolBar->SetHeight(height);
    toolBar->SetAllowBoundChange(old);
    if (toolBar->Visible() != visible)
        toolBar->SetVisible(visible);
}

void TRurDockPanel::LoadToolBarsPosition()
{
    std::unique_ptr<TCustomIniFile> store = OpenPersistenceStore(*FPersistence, ComponentState().Contains(csDesigning));
    if (!store)
        return;
    const String section = FPersistence->Section();
    // Each toolbar's own settings first.
    if (!LoadToolBarsOwnPositions())
        return;
    TDbgList available;
    for (int r = 0; r < FRows->Count(); ++r)
        for (int i = 0; i < FRows->Items(r)->ToolBarCount(); ++i)
            available.Add(FRows->Items(r)->ToolBar(i));
    // Hidden toolbars are in no row, yet the store names them too.
    for (int i = 0; i < FHiddenToolBars.Count(); ++i)
        if (available.IndexOf(FHiddenToolBars.GetItemsEx(i)) < 0)
            available.Add(FHiddenToolBars.GetItemsEx(i));
    const int count = store->ReadInteger(section, u"ToolBarCount", 0);
    if (count <= 0)
        return;
    const std::vector<int> entries = StoredEntries(*store, section, count);
    // A damaged count must not make thousands of rows: no layout has more rows than toolbars.
    const int rowCount = std::clamp(store->ReadInteger(section, u"RowCount", FRows->Count()), 0,
                                    std::max(static_cast<int>(entries.size()), FRows->Count()));
    FRows->Clear();
    for (int r = 0; r < rowCount; ++r)
        FRows->Add();
    TLifeWatch watch(FLifeMark);
    for (const int n : entries) {
        const String name = store->ReadString(section, u"Name" + IntToStr(n), Name());
        TRurCustomToolBar* toolBar = TakeByName(available, name, *this);
        if (!toolBar)
            toolBar = TakeStoredFromOtherPanels(name);
        if (watch.Gone())
            return;
        if (toolBar)
            PlaceStoredToolBar(*store, section, name, toolBar);
    }
    for (int r = FRows->Count() - 1; r >= 0; --r)
        FRows->DeleteRowIfEmpty(FRows->Items(r));
    // Toolbars the store does not name, and shown ones whose stored row is gone, get a row of
    // their own at the end rather than none.
    for (int i = 0; i < FToolBars.Count(); ++i)
        if (TRurCustomToolBar* toolBar = RurToolBars(i); toolBar->Visible() && FRows->IsToolBarAlreadyAdded(toolBar) < 0)
            FRows->Add()->AddToolBar(toolBar);
    FRows->ArrangeRows();
    for (int i = 0; i < FToolBars.Count(); ++i)
        if (TRurCustomToolBar* toolBar = RurToolBars(i); toolBar->Visible()) {
            toolBar->ArrangeControls(true);
            toolBar->UpdateHiddenControls();
        }
}
