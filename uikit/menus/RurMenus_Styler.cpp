// The menu styler: its appearance objects, fonts and the link to the menu it styles.
#include "RurMenus_Styler.h"

#include "RurMenus_Components.h"
#include "RurMenus_Engine.h"

TAVIN_PUBLISHED(TRurMenuStyler)
{
    RUR_PUBLISH_MENU_STYLER_PROPERTIES;
}

TCustomRurMenuStyler::TCustomRurMenuStyler(TComponent* AOwner)
    : TComponent(AOwner), FSeparator(std::make_unique<TSeparator>(nullptr)),
      FBackground(std::make_unique<TBackground>(nullptr)), FFont(NewMenuFont(-12)),
      FIconBar(std::make_unique<TIconBar>(nullptr)), FGlyphs(std::make_unique<TMenuGlyphs>(nullptr)),
      FRootItem(std::make_unique<TRootItem>(nullptr)), FSelectedItem(std::make_unique<TSelectedItem>(nullptr)),
      FSideBar(std::make_unique<TSideBar>()), FBackgroundBitmap(std::make_unique<TBitmap>()),
      FNotesFont(NewNotesFont(0x808080)), FButtonAppearance(std::make_unique<RurMenus::TButtonAppearance>())
{
}

TCustomRurMenuStyler::~TCustomRurMenuStyler() = default;

void TCustomRurMenuStyler::Assign(const TPersistent* source)
{
    // A null source or one of another type fails the cast and changes nothing. The objects are
    // copied by content, so pointers handed out by the getters stay valid, and the menu bound here
    // is not replaced.
    auto* other = dynamic_cast<const TCustomRurMenuStyler*>(source);
    if (!other)
        return;
    FBackground->Assign(other->FBackground.get());
    FIconBar->Assign(other->FIconBar.get());
    FSelectedItem->Assign(other->FSelectedItem.get());
    FRootItem->Assign(other->FRootItem.get());
    FGlyphs->Assign(other->FGlyphs.get());
    FSideBar->Assign(other->FSideBar.get());
    FSeparator->Assign(other->FSeparator.get());
    FFont->Assign(other->FFont.get());
    FNotesFont->Assign(other->FNotesFont.get());
    FUseSystemFont = other->FUseSystemFont;
}

TBitmap* TCustomRurMenuStyler::ComposedBackground(int width, int height)
{
    // The composition is the key of the cached bitmap: when it equals the stored one, the bitmap
    // is returned as it is. The styler owns the bitmap and a later call may repaint it in place,
    // so callers must not free it or count on its content lasting.
    const TBackground::TComposition composition = FBackground->CompositionAt(width, height);
    if (composition != FBackgroundComposition) {
        FBackgroundBitmap->SetSize(width, height);
        // The margins keep the background colour.
        TCanvas* canvas = FBackgroundBitmap->Canvas();
        // This fill must come before DrawMenuBackground, which paints only inside the margins.
        if (FBackground->Color() != clNone) {
            canvas->Brush()->SetStyle(bsSolid);
            canvas->Brush()->SetColor(FBackground->Color());
            canvas->FillRect(Rect(0, 0, width, height));
        }
        DrawMenuBackground(canvas, Rect(0, 0, width, height), FBackground.get());
        FBackgroundComposition = composition;
    }
    return FBackgroundBitmap.get();
}

// Copies value into the styler's own object, so the styler does not take over value, and then
// refreshes the bound menu.
void TCustomRurMenuStyler::AssignRedrawing(TPersistent* target, TPersistent* value)
{
    target->Assign(value);
    RefreshStyledMenu(FMenu, false);
}

void TCustomRurMenuStyler::SetSideBar(TSideBar* value)
{
    FSideBar->Assign(value);
    RefreshStyledMenu(FMenu, true);
}

void TCustomRurMenuStyler::SetFont(TFont* value)
{
    FFont->Assign(value);
    RefreshStyledMenu(FMenu, true);
}

void TCustomRurMenuStyler::SetNotesFont(TFont* value)
{
    FNotesFont->Assign(value);
    RefreshStyledMenu(FMenu, true);
}

void TCustomRurMenuStyler::SetUseSystemFont(bool value)
{
    FUseSystemFont = value;
    RefreshStyledMenu(FMenu, true);
}

void TCustomRurMenuStyler::SetAntiAlias(RurGDIP::TAntiAlias value)
{
    FAntiAlias = value;
    RefreshStyledMenu(FMenu, true);
}

void TCustomRurMenuStyler::SetMenu(TMenu* value)
{
    // The free notice is one link for both sides: a menu that still takes this styler as its own
    // keeps it, or it would not hear of the styler's end.
    IRurMenu* old = FMenu && FMenu != value ? GetRurMenuIntf(FMenu) : nullptr;
    // Binding the same menu again leaves the link alone here; otherwise it is dropped unless the
    // old menu still names this styler.
    if (FMenu && FMenu != value && !(old && old->GetMenuStyler() == this))
        FMenu->RemoveFreeNotification(this);
    FMenu = value;
    if (value)
        value->FreeNotification(this);
    // Null is passed on as well, so after an unbinding none of these is left with the old menu.
    FBackground->SetMenu(value);
    FIconBar->SetMenu(value);
    FSelectedItem->SetMenu(value);
    FRootItem->SetMenu(value);
    FGlyphs->SetMenu(value);
    FSideBar->SetMenu(value);
    FSeparator->SetMenu(value);
    RefreshStyledMenu(FMenu, false);
}

void TCustomRurMenuStyler::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    // Unbinding through SetMenu clears FMenu and the appearance objects together. SetMenu still
    // calls the departing menu on the way, so this notice has to arrive while that menu can
    // answer.
    if (operation == opRemove && component == FMenu)
        SetMenu(nullptr);
}
