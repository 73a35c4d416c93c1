// The ribbon's tab groups: data, change reports and the one-colour look.
#include "RurTabGroups.h"

#include "RurGDIP.h"
#include "RurRibbonPager.h"
#include "RurToolBar_Styler.h"
#include "RurToolBar_TabAppearance.h"

namespace {

// The styler the pager that owns the groups paints with; none without a pager.
TCustomRurToolBarStyler* CurrentStylerOf(TComponent* owner)
{
    // A null owner or one of another class fails the cast, so the caller gets null and must test
    // for it.
    const auto* pager = dynamic_cast<const TRurToolBarPager*>(owner);
    return pager ? pager->CurrentToolBarStyler() : nullptr;
}

} // namespace

// The defaults repeat what the constructor leaves in the fields, -1 for the three indexes, so a
// change to one needs the same change to the other.
TAVIN_PUBLISHED(TTabGroupItem)
{
    TAVIN_PROPERTY(String, Caption);
    TAVIN_PROPERTY(TAlignment, CaptionAlignment).Default(taLeftJustify);
    TAVIN_PROPERTY(bool, DefaultAppearance).Default(true);
    TAVIN_PROPERTY(int, ImageIndex).Default(-1);
    TAVIN_PROPERTY(int, TabIndexStart).Default(-1);
    TAVIN_PROPERTY(int, TabIndexEnd).Default(-1);
    TAVIN_PROPERTY(TGroupAppearance*, GroupAppearance);
    TAVIN_PROPERTY(int, Tag).Default(0);
}

TTabGroupItem::TTabGroupItem(TCollection* collection)
    : TCollectionItem(collection), FGroupAppearance(std::make_unique<TGroupAppearance>())
{
    // An edit inside the appearance object counts as a change of the item and goes on through
    // DoChange to the collection.
    FGroupAppearance->SetOwnerOnChange(MakeHandler<&TTabGroupItem::AppearanceChanged>(this));
    // Through the setters from the unset values, as the pager expects one report per value that
    // differs from them.
    FImageIndex = FTabIndexStart = FTabIndexEnd = 0;
    // Caption and alignment already hold these values, so Change returns early for both. The three
    // indexes go from 0 to -1 and report once each, three reports in all.
    SetCaption(String());
    SetCaptionAlignment(taLeftJustify);
    SetImageIndex(-1);
    SetTabIndexStart(-1);
    SetTabIndexEnd(-1);
}

// Members are destroyed after this body, so a listener called from here can still read the item's
// caption, range and appearance.
TTabGroupItem::~TTabGroupItem() { DoChange(); }

void TTabGroupItem::DoChange()
{
    // The cast fails for an item with no collection or another kind of collection, and also once
    // the TTabGroups part of a collection has been destroyed. The change is then dropped.
    if (auto* groups = dynamic_cast<TTabGroups*>(Collection()))
        groups->DoChange();
}

void TTabGroupItem::AppearanceChanged(TObject*) { DoChange(); }

void TTabGroupItem::Assign(const TPersistent* source)
{
    const auto* item = dynamic_cast<const TTabGroupItem*>(source);
    if (!item) {
        TCollectionItem::Assign(source);
        return;
    }
    // Each setter reports by itself, so a source that differs in all four values causes four
    // reports. Tag and object are stored silently.
    SetCaption(item->FCaption);
    SetImageIndex(item->FImageIndex);
    SetTabIndexStart(item->FTabIndexStart);
    SetTabIndexEnd(item->FTabIndexEnd);
    FTag = item->FTag;
    FObject = item->FObject;
}

void TTabGroupItem::SetCaption(const String& value) { Change(FCaption, value); }
void TTabGroupItem::SetWideCaption(const String& value) { Change(FWideCaption, value); }
void TTabGroupItem::SetCaptionAlignment(TAlignment value) { Change(FCaptionAlignment, value); }
void TTabGroupItem::SetDefaultAppearance(bool value) { Change(FDefaultAppearance, value); }
void TTabGroupItem::SetImageIndex(int value) { Change(FImageIndex, value); }
void TTabGroupItem::SetTabIndexStart(int value) { Change(FTabIndexStart, value); }
void TTabGroupItem::SetTabIndexEnd(int value) { Change(FTabIndexEnd, value); }

void TTabGroupItem::SetCustomColor(TColor value)
{
    // Without this the header would go on taking the styler's colours and ignore the appearance
    // filled in below.
    SetDefaultAppearance(false);
    auto* groups = dynamic_cast<TTabGroups*>(Collection());
    if (TCustomRurToolBarStyler* styler = groups ? CurrentStylerOf(groups->OwnerComponent()) : nullptr)
        FGroupAppearance->Assign(styler->GroupAppearance());
    FGroupAppearance->SetBorderColor(value);
    // Outside the scenic look the body keeps its Color, ColorTo and ColorMirror, and only the end
    // of the mirror takes the new colour.
    if (RurGDIP::GetScenicRibbon()) {
        FGroupAppearance->SetColor(value);
        FGroupAppearance->SetColorTo(value);
        FGroupAppearance->SetColorMirror(value);
    }
    FGroupAppearance->SetColorMirrorTo(value);
    TCustomTabAppearance* tab = FGroupAppearance->TabAppearance();
    tab->SetBorderColorSelectedHot(value);
    tab->SetBorderColorDown(value);
    tab->SetBorderColorSelected(value);
    tab->SetBorderColorHot(value);
}

TTabGroups::TTabGroups(TComponent* owner) : TOwnedCollection(owner, TTabGroupItem::StaticClass()), FOwner(owner) {}

void TTabGroups::DoChange() { FChangeHooks.Notify(this); }
