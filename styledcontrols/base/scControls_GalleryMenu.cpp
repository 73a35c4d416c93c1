// The gallery menu: its items, selection, pop-up operations and the events of a close.
#include "scControls.h"

#include "DesignFont.h"
#include "Forms.h"
#include "PlatformFacts.h"
#include "scHint.h"

TAVIN_PUBLISHED(TscGalleryMenuItem)
{
    TAVIN_PROPERTY(bool, Button).Default(false);
    TAVIN_PROPERTY(bool, Enabled).Default(true);
    TAVIN_PROPERTY(bool, Header).Default(false);
    TAVIN_PROPERTY(String, Caption);
    TAVIN_PROPERTY(String, Hint);
    TAVIN_PROPERTY(int, ImageIndex).Default(-1);
    TAVIN_PROPERTY(TNotifyEvent, OnClick);
}

TAVIN_PUBLISHED(TscGalleryMenu)
{
    TAVIN_PROPERTY(TCustomImageList*, Images);
    TAVIN_PROPERTY(TscGalleryMenuItems*, Items);
    TAVIN_PROPERTY(TscMenuHeaderStyle, HeaderStyle).Default(scmhsDefault);
    TAVIN_PROPERTY(int, HeaderHeight).Default(25);
    TAVIN_PROPERTY(int, ItemIndex).Default(-1);
    TAVIN_PROPERTY(TscHint*, HintComponent);
    TAVIN_PROPERTY(TscGalleryMenuBGStyle, BackgroundStyle).Default(scgmPanel);
    TAVIN_PROPERTY(TFont*, ItemFont);
    TAVIN_PROPERTY(TFont*, HeaderFont);
    TAVIN_PROPERTY(int, ColumnsCount).Default(1);
    TAVIN_PROPERTY(bool, ShowSelectedItem).Default(true);
    TAVIN_PROPERTY(bool, ShowHints).Default(true);
    TAVIN_PROPERTY(bool, ButtonLeftAlignment).Default(false);
    TAVIN_PROPERTY(bool, ButtonGlyphLeftAlignment).Default(false);
    TAVIN_PROPERTY(TNotifyEvent, OnItemClick);
    TAVIN_PROPERTY(TNotifyEvent, OnChange);
    TAVIN_PROPERTY(TNotifyEvent, OnMenuPopup);
    TAVIN_PROPERTY(TNotifyEvent, OnMenuClose);
}

void TscGalleryMenuItem::Assign(const TPersistent* source)
{
    if (auto* item = dynamic_cast<const TscGalleryMenuItem*>(source)) {
        SetImageIndex(item->FImageIndex);
        SetCaption(item->FCaption);
        FButton = item->FButton;
        FHeader = item->FHeader;
        FHint = item->FHint;
        return;
    }
    // Reached by a source of another class and by null, since the cast gives null for both.
    TCollectionItem::Assign(source);
}

TscGalleryMenuItems::TscGalleryMenuItems(TscGalleryMenu* galleryMenu)
    : TCollection(TscGalleryMenuItem::StaticClass()), GalleryMenu(galleryMenu)
{
}

TPersistent* TscGalleryMenuItems::GetOwner() const { return GalleryMenu; }

// Starts at the wanted side of the rectangle and then corrects for the work area; without
// extended, fromTop and fromRight are ignored. For a rectangle (100, 200, 180, 225), a size of 150
// by 300 and a work area of 1000 by 500, y starts at 225 and would end at 525. Above there is no
// room either (-100), so the result is (100, 200).
TPoint GalleryPopupPosition(const TRect& popupRect, TSize size, const TRect& workArea, bool extended, bool fromTop,
                            bool fromRight)
{
    int x = popupRect.Left, y = popupRect.Bottom;
    const int above = popupRect.Top - size.cy;
    if (extended && fromTop)
        y = above < workArea.Top ? popupRect.Bottom : above;
    if (extended && fromRight) {
        x = popupRect.Right - size.cx;
        if (x < workArea.Left)
            x = popupRect.Left;
    }
    // Past the bottom: above the rectangle instead, or as far up as the work area lets it be.
    if (y + size.cy > workArea.Bottom)
        y = above >= workArea.Top ? above : workArea.Bottom - size.cy;
    if (x + size.cx > workArea.Right)
        x = workArea.Right - size.cx;
    // The left and top limits are checked last, so a pop-up larger than the work area still shows
    // its upper left corner.
    if (x < workArea.Left)
        x = workArea.Left;
    if (y < workArea.Top)
        y = workArea.Top;
    return Point(x, y);
}

TscGalleryMenu::TscGalleryMenu(TComponent* owner)
    : TComponent(owner), FItems(std::make_unique<TscGalleryMenuItems>(this)), FItemFont(NewDesignFont(-11)),
      FHeaderFont(NewDesignFont(-11))
{
}

TscGalleryMenu::~TscGalleryMenu()
{
    // An open pop-up goes with the menu, without its close events; its destructor gives the
    // application's message hook and the mouse capture back.
    delete FPopupWindow;
    FPopupWindow = nullptr;
}

bool TscGalleryMenu::IsPopupVisible() const { return FPopupWindow != nullptr; }

void TscGalleryMenu::SetImages(TCustomImageList* value) { ReplaceComponentReference(this, FImages, value); }

void TscGalleryMenu::SetHintComponent(TscHint* value) { ReplaceComponentReference(this, FHintComponent, value); }

void TscGalleryMenu::SetColumnsCount(int value)
{
    // A count out of range is ignored rather than limited: the previous one stays.
    if (value >= 1 && value <= 50)
        FColumnsCount = value;
}

TscGalleryMenuItem* TscGalleryMenu::SelectedItem() const
{
    // The index is checked again here because items may have been removed since it was set.
    // Callers have to expect null.
    return FItemIndex >= 0 && FItemIndex < FItems->Count() ? FItems->Items(FItemIndex) : nullptr;
}

void TscGalleryMenu::SetItemIndex(int value)
{
    // When Keep holds the value back, Loaded selects it later. An index that is read before its
    // items would fail the range check in Select and be lost.
    if (!FReadIndex.Keep(*this, value))
        Select(value);
}

void TscGalleryMenu::Loaded()
{
    // Comes before the inherited call, while csLoading is still set, so that Select stores the
    // index without raising change events.
    FReadIndex.Apply([this](int index) { Select(index); });
    TComponent::Loaded();
}

void TscGalleryMenu::Select(int value)
{
    // Any negative value means no selection.
    value = value < 0 ? -1 : value;
    // An index past the end or on a header leaves the selection as it was, and selecting the same
    // item again raises nothing. With five items, -1 and 0 to 4 can pass.
    if (value == FItemIndex || value > FItems->Count() - 1 || (value >= 0 && FItems->Items(value)->Header()))
        return;
    FItemIndex = value;
    if (ComponentState().Contains(csLoading))
        return;
    if (Raise(FOnInternalChange))
        Raise(FOnChange);
}

// Returns false when the handler has freed the menu; the caller must then return without touching
// a member. The event is taken by value, so it does not vanish along with the menu during the
// call.
bool TscGalleryMenu::Raise(TNotifyEvent event)
{
    TLifeWatch watch(FLifeMark);
    event(this);
    return !watch.Gone();
}

void TscGalleryMenu::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation != opRemove)
        return;
    // The image list or the hint component may be freed before the menu, and the pointers must not
    // outlive them.
    if (component == FImages)
        FImages = nullptr;
    if (component == FHintComponent)
        FHintComponent = nullptr;
}

void TscGalleryMenu::DoPopup(const TRect& rect, bool extended, bool fromTop, bool fromRight)
{
    // Hiding the earlier pop-up can run close handlers, and one of them may free the menu.
    TLifeWatch watch(FLifeMark);
    if (FPopupWindow)
        FPopupWindow->Hide(false);
    // OnMenuPopup is raised before the images are checked, so its handler can still supply them.
    // With no images nothing is shown, although the event has been raised.
    if (watch.Gone() || !Raise(FOnMenuPopup) || !FImages || FImages->Count() == 0)
        return;
    // Kept for PopupClosed, which compares it to see whether the selection has changed.
    FOldItemIndex = FItemIndex;
    FPopupWindow = new TscGalleryMenuPopupWindow(this);
    if (auto* windowed = dynamic_cast<TWinControl*>(FControl))
        FPopupWindow->SetParentWindow(windowed->Handle());
    // It reads as the control it drops from does: its headers right to left under a Persian button.
    if (FControl)
        FPopupWindow->SetBiDiMode(FControl->BiDiMode());
    // Drawn at the scale of the screen it shows on, whoever drops it: its fonts are held in the
    // design's pixels.
    const TMonitor* monitor = Screen ? Screen->MonitorFromPoint(rect.TopLeft()) : nullptr;
    // A monitor with 144 pixels per inch gives a scale of 1.5. If none is found, the screen's own
    // resolution is used.
    FScaleFactor = (monitor ? monitor->PixelsPerInch() : PlatformScreenDpi()) / 96.0;
    FPopupWindow->SetScaleFactor(FScaleFactor);
    if (extended)
        FPopupWindow->ShowExt(rect, fromTop, fromRight);
    else
        FPopupWindow->Show(rect);
}

void TscGalleryMenu::Popup(int x, int y) { DoPopup(Rect(x, y, x, y), false, false, false); }

void TscGalleryMenu::PopupExt(int x, int y, bool fromTop, bool fromRight)
{
    DoPopup(Rect(x, y, x, y), true, fromTop, fromRight);
}

void TscGalleryMenu::PopupFromRect(const TRect& rect) { DoPopup(rect, false, false, false); }

void TscGalleryMenu::PopupFromRectExt(const TRect& rect, bool fromTop, bool fromRight)
{
    DoPopup(rect, true, fromTop, fromRight);
}

void TscGalleryMenu::Hide()
{
    // Cleared first: the close's handlers may free the menu.
    FControl = nullptr;
    if (FPopupWindow)
        FPopupWindow->Hide(false);
}

// Finishes a close in a fixed order: selection, close events, clicks. A pick of -1 means that
// nothing was chosen. Without processEvents the pick is still selected and the close events are
// raised, but no click follows.
void TscGalleryMenu::PopupClosed(bool processEvents, int pick)
{
    if (!FPopupWindow)
        return;
    // Cleared before any handler runs, so that IsPopupVisible already answers false to them and a
    // repeated call for the same close does nothing.
    FPopupWindow = nullptr;
    TLifeWatch watch(FLifeMark);
    if (pick != -1)
        SetItemIndex(pick);
    if (watch.Gone() || !Raise(FOnInternalMenuClose) || !Raise(FOnMenuClose) || !processEvents)
        return;
    // Looked up only after the close events, whose handlers may have changed the selection or the
    // items. The item is not used again after its own click, which may remove it.
    TscGalleryMenuItem* item = SelectedItem();
    if (!item || !Raise(item->OnClick()) || !Raise(FOnItemClick))
        return;
    // A pick of another item is reported once more after the clicks, for what they did with it.
    if (FItemIndex != FOldItemIndex && Raise(FOnInternalChange))
        Raise(FOnChange);
}
