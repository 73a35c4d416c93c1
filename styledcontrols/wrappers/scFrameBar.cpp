/*
 * Stacks a column of buttons and lets a frame slide open under each, animating the slide by
 * clipping the frame's window. Clicks and the open and close methods only mark an item's
 * FrameState as an action; AdjustControls then walks the items top to bottom and LayOutItem turns
 * each action into opened or closed, creating frames through PlaceFrame and releasing them through
 * DestroyFrame. FAdjusting shuts out nested layouts. User handlers run in the middle of this, so
 * life watches, Survives and HoldsItem are consulted after such a call before the bar or the item
 * is touched again.
 */
#include "scFrameBar.h"

#include "EndOnRaise.h"
#include "Math.h"

TAVIN_PUBLISHED(TscFrameBarItem)
{
    TAVIN_PROPERTY(bool, Enabled).Default(true);
    TAVIN_PROPERTY(String, Caption);
    TAVIN_PROPERTY(int, ImageIndex).Default(-1);
    TAVIN_PROPERTY(bool, Visible).Default(true);
    TAVIN_PROPERTY(bool, FreezeState).Default(false);
    TAVIN_PROPERTY(TscCreateFrameEvent, OnFrameCreate);
    TAVIN_PROPERTY(TNotifyEvent, OnClick);
    TAVIN_PROPERTY(TscFrameDestroyEvent, OnFrameDestroy);
    TAVIN_PROPERTY(TNotifyEvent, OnFrameShow);
    TAVIN_PROPERTY(TNotifyEvent, OnFrameClose);
}

TAVIN_PUBLISHED(TscFrameBar)
{
    TAVIN_PROPERTY(TAlign, Align).Default(alNone);
    TAVIN_PROPERTY(bool, AutoScroll).Default(false);
    TAVIN_PROPERTY(int, ActiveFrameIndex).Default(-1);
    TAVIN_PROPERTY(bool, Animation).Default(true);
    TAVIN_PROPERTY(TFont*, ButtonFont);
    TAVIN_PROPERTY(TCustomImageList*, ButtonImages);
    TAVIN_PROPERTY(int, ButtonSpacing).Default(5);
    TAVIN_PROPERTY(int, ButtonMargin).Default(10);
    TAVIN_PROPERTY(int, ButonHeight).Default(25);
    TAVIN_PROPERTY(TscbbButtonStyle, ButtonStyle).Default(scbbPushButton);
    TAVIN_PROPERTY(bool, ButtonTransparentBackground).Default(false);
    TAVIN_PROPERTY(bool, ButtonAnimation).Default(false);
    TAVIN_PROPERTY(TscFrameBarItems*, Items);
    TAVIN_PROPERTY(bool, CanCloseAll).Default(true);
    TAVIN_PROPERTY(bool, CanOpenAll).Default(true);
    TAVIN_PROPERTY(TscOnFrameChangeEvent, OnFrameChange);
    TAVIN_PROPERTY(TscOnFrameChangeEvent, OnFrameChanging);
}

namespace {

// Waits for the next tick of the system clock: the pace of one sliding step.
void WaitForTick(DWORD start)
{
    // This spins without handling messages. The system clock usually advances in jumps of 10 to 16
    // ms, so a step lasts until the next jump rather than exactly one millisecond.
    while (GetTickCount() < start + 1) {
    }
}

// Switches a window's drawing off for a layout step unless the window is hidden: switching it on
// again would show the window. Answers whether it did.
bool LockRedrawWhileShown(HWND wnd)
{
    if (!wnd || !(GetWindowLongW(wnd, GWL_STYLE) & WS_VISIBLE))
        return false;
    SendMessageW(wnd, WM_SETREDRAW, FALSE, 0);
    return true;
}

} // namespace

// ---------------------------------------------------------------------------------------------

TscFrameBarItemButton::TscFrameBarItemButton(TscFrameBar* frameBar) : TscButton(frameBar), FrameBar(frameBar)
{
    // The button takes over the bar's current look here, so one added late matches those that the
    // bar's setters have already updated.
    frameBar->ApplyButtonLook(this);
    SetCanFocused(false);
}

TscFrameBarItemButton::~TscFrameBarItemButton()
{
    // The item's pointer is cleared only if it still names this button; an item that is itself
    // being destroyed has cut the link beforehand.
    if (FrameItem && FrameItem->FrameButton == this)
        FrameItem->FrameButton = nullptr;
    // FrameBar is null when the bar's own destructor has already run, since that sets it to null
    // in the buttons of its items. Otherwise the button leaves its parent first, and the layout
    // then closes the gap.
    if (FrameBar && !FrameBar->BeingDestroyed()) {
        SetParent(nullptr);
        FrameBar->AdjustControls(false);
    }
}

// ---------------------------------------------------------------------------------------------

TscFrameAdapter::TscFrameAdapter(TComponent* owner) : TComponent(owner), FFrame(dynamic_cast<TFrame*>(owner))
{
    // An owner that is not a TFrame leaves FFrame null, and in the designer the frame keeps its
    // own window procedure. In both cases OldWindowProc stays empty, which the destructor tests
    // before restoring it.
    if (FFrame && !ComponentState().Contains(csDesigning)) {
        OldWindowProc = FFrame->WindowProc();
        FFrame->SetWindowProc([this](TMessage& message) { FrameWndProc(message); });
    }
}

TscFrameAdapter::~TscFrameAdapter()
{
    // A frame on its way out (which frees its adapter last) keeps what it has.
    if (FFrame && OldWindowProc && !FFrame->ComponentState().Contains(csDestroying))
        FFrame->SetWindowProc(OldWindowProc);
}

void TscFrameAdapter::FrameWndProc(TMessage& message)
{
    // With visual styles off, the frame's background is painted from its parent, and the result of
    // 1 tells Windows that erasing is done. Other messages go on to the procedure that was
    // replaced.
    if (message.Msg == WM_ERASEBKGND && !StyleServices(FFrame)->Enabled()) {
        TCanvas canvas;
        canvas.SetHandle(TWMEraseBkgnd(message).DC);
        PaintParentBackground(FFrame, &canvas);
        // The device context belongs to the message, so the canvas lets go of it before it is
        // destroyed.
        canvas.SetHandle(nullptr);
        message.Result = 1;
        return;
    }
    OldWindowProc(message);
}

// ---------------------------------------------------------------------------------------------

TscFrameBarItem::TscFrameBarItem(TCollection* collection) : TCollectionItem(collection)
{
    // An item whose collection is not a TscFrameBarItems has no bar and gets no button; the
    // setters and the layout therefore test FrameButton for null.
    TscFrameBar* bar = Bar();
    if (!bar)
        return;
    FrameButton = new TscFrameBarItemButton(bar);
    FrameButton->FrameItem = this;
    FrameButton->SetOnClick([this](TObject*) { FrameButtonClick(); });
    FrameButton->SetParent(bar);
    bar->AdjustControls(false);
}

// The bar is looked up first because Bar() finds nothing once the item has left its collection.
// When the bar itself is going, button and frame are left alone.
TscFrameBarItem::~TscFrameBarItem()
{
    TscFrameBar* bar = Bar();
    const bool barGoing = !bar || bar->BeingDestroyed();
    if (!barGoing) {
        if (TscFrameBarItemButton* button = FrameButton) {
            // Both links are cut before the delete: the button's destructor starts a layout while
            // this item is still in the collection, and the layout skips an item without a button.
            FrameButton = nullptr;
            button->FrameItem = nullptr;
            button->SetVisible(false);
            delete button;
        }
        delete Frame;
        Frame = nullptr;
    }
    // Leaving the collection comes before the last layout, so that the pass no longer counts this
    // item.
    SetCollection(nullptr);
    if (!barGoing)
        bar->AdjustControls(false);
}

TscFrameBar* TscFrameBarItem::Bar() const
{
    auto* items = dynamic_cast<TscFrameBarItems*>(Collection());
    return items ? items->FrameBar() : nullptr;
}

void TscFrameBarItem::SetCaption(const String& value)
{
    FCaption = value;
    if (FrameButton)
        FrameButton->SetCaption(value);
}

void TscFrameBarItem::SetImageIndex(int value)
{
    FImageIndex = value;
    if (FrameButton)
        FrameButton->SetImageIndex(value);
}

void TscFrameBarItem::SetEnabled(bool value)
{
    FEnabled = value;
    if (FrameButton)
        FrameButton->SetEnabled(value);
}

void TscFrameBarItem::SetVisible(bool value)
{
    if (FVisible == value)
        return;
    FVisible = value;
    TscFrameBar* bar = Bar();
    // A hidden item's button loses its parent but is not freed, so showing the item again only has
    // to attach it and lay out anew.
    if (FrameButton)
        FrameButton->SetParent(value ? bar : nullptr);
    // The layout passes over a hidden item: its frame must not stay over the others.
    if (!value && Frame)
        Frame->SetVisible(false);
    if (bar)
        bar->AdjustControls(true);
}

void TscFrameBarItem::SetIndex(int index)
{
    TCollectionItem::SetIndex(index);
    if (TscFrameBar* bar = Bar())
        bar->AdjustControls(true);
}

void TscFrameBarItem::Assign(const TPersistent* source)
{
    // Only the caption, image index and visibility are copied, through the setters so that the
    // button follows. The frame, its state and the event handlers stay with this item. A source of
    // another type is left to the base class.
    auto* item = dynamic_cast<const TscFrameBarItem*>(source);
    if (!item) {
        TCollectionItem::Assign(source);
        return;
    }
    SetCaption(item->FCaption);
    SetImageIndex(item->FImageIndex);
    SetVisible(item->FVisible);
}

// Runs the click handler, marks the state changes, lets the layout carry them out and only then
// raises the show and close events. The order matters, because those events are meant for frames
// that have finished moving.
void TscFrameBarItem::FrameButtonClick()
{
    TscFrameBar* bar = Bar();
    if (!bar || bar->ComponentState().Contains(csDesigning))
        return;
    // The click handler may free the bar, or this item with its button: nothing of either is
    // touched then.
    if (FOnClick && !(bar->Survives([this] { FOnClick(FrameButton); }) && bar->HoldsItem(this)))
        return;
    // The flag is read after OnClick, so the click handler can still freeze the item for this very
    // click.
    if (FFreezeState)
        return;
    // The layout will overwrite FrameState, so the earlier state is remembered to tell a newly
    // opened frame from one that merely stayed open.
    const bool wasOpened = FrameState == scfsFrameOpened;
    // Items to be told are collected now, because after the layout their state no longer shows
    // that it was this click that closed them.
    std::vector<TscFrameBarItem*> closed;
    const auto close = [&closed](TscFrameBarItem* item) {
        item->FrameState = scfsFrameCloseAction;
        if (item->FOnFrameClose)
            closed.push_back(item);
    };
    // The changing handler may free the bar, or this item.
    const auto changing = [bar, this] {
        return !bar->FOnFrameChanging ||
               (bar->Survives([bar, this] { bar->FOnFrameChanging(bar, this); }) && bar->HoldsItem(this));
    };
    // On opening, the state is already the open action when OnFrameChanging runs; on closing, it
    // is still opened. The item being opened is thus not matched by the loop that closes the
    // opened ones.
    if (FrameState == scfsFrameClosed) {
        FrameState = scfsFrameOpenAction;
        if (!changing())
            return;
        if (!bar->FCanOpenAll)
            for (int i = 0; i < bar->FItems->Count(); ++i)
                if (TscFrameBarItem* other = bar->FItems->Items(i); other->FrameState == scfsFrameOpened)
                    close(other);
    } else if (FrameState == scfsFrameOpened) {
        if (!changing())
            return;
        if (bar->FCanCloseAll)
            close(this);
    }
    // The frame handlers of the layout may free the bar or this item.
    if (!bar->Survives([bar] { bar->AdjustControls(true); }) || !bar->HoldsItem(this))
        return;
    // A frame that stayed open (CanCloseAll off) is not shown anew.
    if (FrameState == scfsFrameOpened && !wasOpened && FOnFrameShow &&
        !bar->Survives([this] { FOnFrameShow(this); }))
        return;
    bar->NotifyClosed(closed);
}

// ---------------------------------------------------------------------------------------------

TscFrameBarItems::TscFrameBarItems(TscFrameBar* frameBar) : TCollection(TscFrameBarItem::StaticClass()), FFrameBar(frameBar) {}

TscFrameBarItems::~TscFrameBarItems()
{
    // The items are freed while this object is still a TscFrameBarItems. Left to the base
    // destructor, the dynamic_cast in Bar() would fail and the items would find no bar.
    Clear();
    FFrameBar = nullptr;
}

TPersistent* TscFrameBarItems::GetOwner() const { return FFrameBar; }

void TscFrameBarItems::SetItems(int index, TscFrameBarItem* value)
{
    Items(index)->Assign(value);
    FFrameBar->AdjustControls(false);
}

void TscFrameBarItems::Update(TCollectionItem* item)
{
    TCollection::Update(item);
    // During a batch of changes nothing is laid out. AdjustControls makes the same test for calls
    // that come from elsewhere.
    if (UpdateCount() == 0 && FFrameBar)
        FFrameBar->AdjustControls(false);
}

// ---------------------------------------------------------------------------------------------

TscFrameBar::TscFrameBar(TComponent* owner)
    : TscScrollBox(owner), FItems(std::make_unique<TscFrameBarItems>(this)), FButtonFont(NewFormScaledFont())
{
    // Automatic scrolling starts off because AdjustControls works out the vertical range itself,
    // and does so only while AutoScroll is off.
    SetAutoScroll(false);
    HorzScrollBar()->SetVisible(false);
    HorzScrollBar()->KeepAsMade();
    FIgnoreAutoScroll = true;
    // The button font is the design's, scaled with the bar (ChangeScale) as the button height is.
    FButtonFont->SetOnChange([this](TObject*) {
        ForEachButton([this](TscFrameBarItemButton* button) { button->Font()->Assign(FButtonFont.get()); });
    });
}

TscFrameBar::~TscFrameBar()
{
    // Marking the bar as being destroyed comes first: the item destructors and AdjustControls
    // check for it and then leave buttons, frames and layout alone.
    Destroying();
    // The buttons are freed with the bar's owned components, after the bar's own part is gone.
    ForEachButton([](TscFrameBarItemButton* b) {
        b->FrameBar = nullptr;
        b->FrameItem = nullptr;
    });
    // Emptying the pointer precedes destroying the collection, so FItems is null while the items
    // go. Code reached in that time has to test the destroying state or FItems before using it.
    FItems.reset();
}

void TscFrameBar::ForEachButton(const std::function<void(TscFrameBarItemButton*)>& apply) const
{
    for (int i = 0; i < FItems->Count(); ++i)
        if (TscFrameBarItemButton* button = FItems->Items(i)->FrameButton)
            apply(button);
}

void TscFrameBar::ApplyButtonLook(TscFrameBarItemButton* button) const
{
    button->SetTransparentBackground(FButtonTransparentBackground);
    button->Font()->Assign(FButtonFont.get());
    button->SetSpacing(FButtonSpacing);
    button->SetMargin(FButtonMargin);
    button->SetImages(FButtonImages);
    button->SetAnimation(FButtonAnimation);
    // Any style other than the header section gives a push button; SetButtonStyle applies the same
    // mapping to existing buttons.
    button->SetStyleKind(FButtonStyle == scbbHeaderSection ? scbsHeaderSection : scbsPushButton);
}

void TscFrameBar::SetButtonStyle(TscbbButtonStyle value)
{
    if (FButtonStyle == value)
        return;
    FButtonStyle = value;
    ForEachButton([value](TscFrameBarItemButton* b) { b->SetStyleKind(value == scbbHeaderSection ? scbsHeaderSection : scbsPushButton); });
}

void TscFrameBar::SetButonHeight(int value)
{
    if (FButtonHeight == value)
        return;
    FButtonHeight = value;
    // While the form is loading no layout is needed, since Loaded runs one at the end.
    if (!ComponentState().Contains(csLoading))
        AdjustControls(false);
}

void TscFrameBar::SetButtonImages(TCustomImageList* value)
{
    if (ReplaceComponentReference(this, FButtonImages, value))
        ForEachButton([value](TscFrameBarItemButton* b) { b->SetImages(value); });
}

void TscFrameBar::SetButtonSpacing(int value)
{
    if (FButtonSpacing == value)
        return;
    FButtonSpacing = value;
    ForEachButton([value](TscFrameBarItemButton* b) {
        if (b->Visible())
            b->SetSpacing(value);
    });
}

void TscFrameBar::SetButtonMargin(int value)
{
    if (FButtonMargin == value)
        return;
    FButtonMargin = value;
    ForEachButton([value](TscFrameBarItemButton* b) {
        if (b->Visible())
            b->SetMargin(value);
    });
}

void TscFrameBar::SetButtonAnimation(bool value)
{
    if (FButtonAnimation == value)
        return;
    FButtonAnimation = value;
    ForEachButton([value](TscFrameBarItemButton* b) { b->SetAnimation(value); });
}

void TscFrameBar::SetButtonTransparentBackground(bool value)
{
    if (FButtonTransparentBackground == value)
        return;
    FButtonTransparentBackground = value;
    ForEachButton([value](TscFrameBarItemButton* b) { b->SetTransparentBackground(value); });
}

void TscFrameBar::SetActiveFrameIndex(int value)
{
    // An index that Keep holds back is applied by Loaded, when the items it refers to have been
    // read.
    if (FReadActiveFrameIndex.Keep(*this, value))
        return;
    // An index outside the list, such as -1, only resets the stored number; frames that are open
    // stay open.
    if (value >= 0 && value < FItems->Count())
        OpenFrame(value);
    else
        FActiveFrameIndex = -1;
}

void TscFrameBar::Notification(TComponent* component, TOperation operation)
{
    TscScrollBox::Notification(component, operation);
    if (operation != opRemove)
        return;
    if (component == FButtonImages) {
        FButtonImages = nullptr;
        ForEachButton([](TscFrameBarItemButton* b) { b->SetImages(nullptr); });
    }
    // A frame freed by its owner is forgotten: the bar neither lays it out nor frees it again.
    for (int i = 0; FItems && i < FItems->Count(); ++i)
        if (TscFrameBarItem* item = FItems->Items(i); item->Frame == component) {
            item->Frame = nullptr;
            item->FrameAdapter = nullptr;
            item->FrameHeight = 0;
        }
}

void TscFrameBar::Loaded()
{
    TscScrollBox::Loaded();
    AdjustControls(true);
    FReadActiveFrameIndex.Apply([this](int index) { SetActiveFrameIndex(index); });
}

void TscFrameBar::ChangeScale(int m, int d, bool isDpiChange)
{
    // A resize handler the scaling runs may free the control.
    if (!Survives([&] { TscScrollBox::ChangeScale(m, d, isDpiChange); }))
        return;
    FScalePercent = MulDiv(FScalePercent, m, d);
    // Changing the font's height fires its OnChange, which hands the font on to the buttons, so
    // they need no scaling of their own font here.
    FButtonFont->SetHeight(MulDiv(FButtonFont->Height(), m, d));
    // MulDiv rounds to the nearest whole number: going from 96 to 144 dpi, a height of 25 becomes
    // 37.5 and is stored as 38.
    FButtonHeight = MulDiv(FButtonHeight, m, d);
}

bool TscFrameBar::HoldsItem(const TscFrameBarItem* item) const
{
    // Only addresses are compared and the item is never dereferenced, so the question may be asked
    // about an item that has already been freed.
    for (int i = 0; i < FItems->Count(); ++i)
        if (FItems->Items(i) == item)
            return true;
    return false;
}

void TscFrameBar::NotifyClosed(const std::vector<TscFrameBarItem*>& closed)
{
    // Each handler may free the bar, or items still to be told.
    for (TscFrameBarItem* item : closed)
        if (HoldsItem(item) && item->FOnFrameClose && !Survives([item] { item->FOnFrameClose(item); }))
            return;
}

// Opens an item from code. OnClick, OnFrameChanging and FreezeState play no part here, but
// CanOpenAll does: when it is off, the other opened items are marked to close in the same pass.
void TscFrameBar::OpenFrame(int index)
{
    if (index < 0 || index >= FItems->Count())
        return;
    FActiveFrameIndex = index;
    TscFrameBarItem* item = FItems->Items(index);
    item->FrameState = scfsFrameOpenAction;
    std::vector<TscFrameBarItem*> closed;
    if (!FCanOpenAll) {
        for (int i = 0; i < FItems->Count(); ++i)
            if (TscFrameBarItem* other = FItems->Items(i); other->FrameState == scfsFrameOpened) {
                other->FrameState = scfsFrameCloseAction;
                if (other->FOnFrameClose)
                    closed.push_back(other);
            }
        // It shows at full height at once while the others slide shut.
        item->FrameState = scfsFrameOpened;
    }
    if (!Survives([this] { AdjustControls(true); }) || !HoldsItem(item))
        return;
    if (item->FOnFrameShow && !Survives([item] { item->FOnFrameShow(item); }))
        return;
    NotifyClosed(closed);
}

// CanCloseAll restrains clicks only, so this closes the item even when that is off. OnFrameClose
// follows the layout, by which time the frame has been released or hidden.
void TscFrameBar::CloseFrame(int index)
{
    TscFrameBarItem* item = FItems->Items(index);
    item->FrameState = scfsFrameCloseAction;
    if (!Survives([this] { AdjustControls(true); }) || !HoldsItem(item))
        return;
    if (item->FOnFrameClose)
        item->FOnFrameClose(item);
}

// CanOpenAll is not consulted and OnFrameShow is not raised. Items already open are marked as well
// and so go through the opening again.
void TscFrameBar::OpenAllFrames()
{
    for (int i = 0; i < FItems->Count(); ++i)
        FItems->Items(i)->FrameState = scfsFrameOpenAction;
    AdjustControls(true);
}

void TscFrameBar::CloseAllFrames()
{
    for (int i = 0; i < FItems->Count(); ++i)
        FItems->Items(i)->FrameState = scfsFrameCloseAction;
    AdjustControls(true);
}

TRect TscFrameBar::ClientArea() const
{
    const TRect r = ClientRect();
    // The margin of 2 on each side matches the starting y of 2 in AdjustControls: a client width
    // of 200 leaves 196 for buttons and frames.
    return {r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 2};
}

int TscFrameBar::VertScrollPos() const
{
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_POS;
    // The position is read from the window itself, and a bar without a window counts as unscrolled
    // instead of having one created just for the question.
    const HWND wnd = HandleIfAllocated();
    return wnd && GetScrollInfo(wnd, SB_VERT, &info) ? info.nPos : 0;
}

// Releases the frame of a closed item. OnFrameDestroy may swap the frame or clear canDestroy; a
// frame that is kept is placed at height 0, which hides it, and is reused at the next opening
// without OnFrameCreate.
void TscFrameBar::DestroyFrame(TscFrameBarItem* item, int index, int top, int width)
{
    TFrame* const given = item->Frame;
    TFrame* frame = given;
    bool canDestroy = true;
    if (item->FOnFrameDestroy) {
        // The handler may free the bar, the item or the frame: what went is touched no more.
        TLifeWatch frameWatch(given->LifeMark());
        if (!Survives([&] { item->FOnFrameDestroy(item, frame, canDestroy); }) || !HoldsItem(item))
            return;
        if (frameWatch.Gone() && frame == given)
            frame = nullptr;
        item->Frame = frame;
    }
    if (canDestroy) {
        // The adapter goes with its owner, the frame.
        item->Frame = nullptr;
        item->FrameAdapter = nullptr;
        // The item's pointers were cleared first, so the removal notice sent by this delete finds
        // no item that still refers to the frame.
        delete frame;
    } else if (frame) {
        PlaceFrame(index, top, width, 0, false);
    }
}

bool TscFrameBar::CreateFrame(TscFrameBarItem* item)
{
    TFrame* frame = nullptr;
    // The handler may free the bar or the item.
    if (!Survives([&] { item->FOnFrameCreate(item, frame); }) || !HoldsItem(item) || !frame)
        return false;
    item->Frame = frame;
    if (!item->FrameAdapter)
        item->FrameAdapter = new TscFrameAdapter(frame);
    // This makes a frame freed by someone else reach Notification, which clears the item's
    // pointers to it.
    frame->FreeNotification(this);
    // AdjustControls sets FCanChange once per pass and the first frame created uses it up, so
    // several frames created in one pass raise a single OnFrameChange.
    const bool tell = FCanChange && FOnFrameChange;
    FCanChange = false;
    // The change handler may free the bar, the item or its frame.
    return !tell || (Survives([this, item] { FOnFrameChange(this, item); }) && HoldsItem(item));
}

// Creates the frame if need be and shows its lowest visibleHeight pixels from top downwards;
// fullHeight replaces that figure with the item's remembered height. False means that there is no
// frame to show or that something was freed on the way, so the caller must check which before
// going on.
bool TscFrameBar::PlaceFrame(int index, int top, int width, int visibleHeight, bool fullHeight)
{
    if (index >= FItems->Count())
        return false;
    TscFrameBarItem* item = FItems->Items(index);
    if (!item->Frame && !ComponentState().Contains(csDesigning) && item->FOnFrameCreate && !CreateFrame(item))
        return false;
    TFrame* frame = item->Frame;
    if (!frame)
        return false;
    // Zero stands for a height not yet known. The first placing records the frame's own height,
    // which later steps of the slide are measured against.
    if (item->FrameHeight == 0)
        item->FrameHeight = frame->Height();
    // The frame's own handlers run as it is sized, joins the bar, gets its window and shows: they
    // may free the frame, its item or the bar, and the placing ends there.
    TLifeWatch bar(LifeMark()), placed(frame->LifeMark());
    const auto survives = [&](const auto& step) {
        step();
        return !bar.Gone() && !placed.Gone() && HoldsItem(item);
    };
    if (fullHeight) {
        visibleHeight = item->FrameHeight;
        if (!survives([&] { frame->SetHeight(item->FrameHeight); }))
            return false;
    }
    if (!frame->Parent() && !survives([&] { frame->SetParent(this); }))
        return false;
    // The height is read after sizing and parenting, so the clipping and the position below use
    // what the frame really has.
    const int h = frame->Height();
    HWND wnd = nullptr;
    if (!survives([&] { wnd = frame->Handle(); }))
        return false;
    // Only the frame's bottom part shows, right under its button.
    const HRGN region = visibleHeight == 0   ? CreateRectRgn(0, 0, 0, 0)
                        : visibleHeight == h ? nullptr
                                             : CreateRectRgn(0, h - visibleHeight, width, h);
    // Windows owns the region from here on, so it is not deleted. A null region lifts the clipping
    // and shows the whole frame.
    SetWindowRgn(wnd, region, FALSE);
    if (!survives([&] { frame->SetVisible(visibleHeight != 0); }))
        return false;
    const int left = item->FrameButton ? item->FrameButton->Left() : 0;
    // The frame is moved up by its hidden part. With h 120 and visibleHeight 40, the region keeps
    // rows 80 to 120 and the frame sits at top - 80, so those rows appear from top to top + 40.
    return survives([&] { frame->SetBounds(left, top + visibleHeight - h, width, h); });
}

// Lays out the whole bar, once or as a series of animation steps, and is the single place where
// action states are carried through. A call that comes in while a pass is running is turned away
// by FAdjusting.
void TscFrameBar::AdjustControls(bool canAnimate)
{
    const TComponentState state = ComponentState();
    // The destroying state is tested first because FItems may already be null by then. A pass
    // refused here also leaves the bar without an active index.
    if (state.Contains(csDestroying) || state.Contains(csReading) || FItems->Count() == 0 || !Visible() || FAdjusting) {
        FActiveFrameIndex = -1;
        return;
    }
    if (FItems->UpdateCount() > 0)
        return;
    // Six steps mean seven rounds, 0 to 6: round 0 is the starting position and round 6 the final
    // one. Without animation the single round 0 is also the last.
    const int steps = !state.Contains(csDesigning) && !state.Contains(csLoading) && FAnimation && canAnimate ? 6 : 0;
    // The frame handlers the pass calls may free the bar (nothing more is done) or items (the
    // pass ends and the rest is laid out anew).
    TLifeWatch watch(LifeMark());
    FAdjusting = true;
    FCanChange = true;
    int y = 2;
    bool itemsChanged = false;
    bool redrawLocked = false;
    // A bar that a frame handler hid meanwhile stays hidden: showing it switches its drawing on.
    const auto unlockRedraw = [this, &redrawLocked] {
        if (redrawLocked && HandleAllocated() && Visible())
            SendMessageW(Handle(), WM_SETREDRAW, TRUE, 0);
    };
    // A frame handler that failed leaves the bar drawing and open to the next pass.
    const auto reopen = [this, &unlockRedraw] {
        unlockRedraw();
        FCanChange = false;
        FAdjusting = false;
        FullRedraw();
    };
    for (int step = 0; step <= steps && !itemsChanged; ++step) {
        redrawLocked = LockRedrawWhileShown(HandleIfAllocated());
        y = 2;
        const bool stayed = CallEndingOnRaise(watch, [&] {
            for (int i = 0; i < FItems->Count() && !itemsChanged; ++i) {
                TscFrameBarItem* item = FItems->Items(i);
                if (!item->FVisible || !item->FrameButton)
                    continue;
                const int f = LayOutItem(i, y, step, steps);
                // With the bar gone, no member may be touched, not even FAdjusting; false carries
                // this out of the lambda and ends the method.
                if (watch.Gone())
                    return false;
                // Once an item has vanished, the indexes have shifted, so this round and the
                // remaining steps are abandoned.
                itemsChanged = !HoldsItem(item);
                // y runs in content coordinates, without the scroll position. With buttons of 25
                // and a first frame of 100 showing, the second button starts at 2 + 25 + 100 =
                // 127.
                y += FButtonHeight + f;
            }
            return true;
        }, reopen);
        if (!stayed)
            return;
        unlockRedraw();
        FullRedraw();
    }
    FCanChange = false;
    // The extra 2 is the bottom margin: if y ends at 152, the range is 154.
    if (!itemsChanged && !AutoScroll() && VertScrollBar()->Range() != y + 2)
        VertScrollBar()->SetRange(y + 2);
    // The flag must be down before the repeated call below, which would otherwise be refused as
    // nested.
    FAdjusting = false;
    if (itemsChanged) {
        AdjustControls(false);
        return;
    }
    UpdateWidths();
    if (Showing())
        FullRedraw();
}

// Positions one button and moves its frame to the given step, returning the height the frame takes
// up below the button. It also returns 0 when the bar or the item was freed, so the caller checks
// for that before using the result.
int TscFrameBar::LayOutItem(int index, int y, int step, int steps)
{
    TscFrameBarItem* item = FItems->Items(index);
    const TRect area = ClientArea();
    const int w = area.Width();
    item->FrameButton->SetBounds(area.Left, y - VertScrollPos(), w, FButtonHeight);
    if (item->FrameButton->Parent() != this)
        item->FrameButton->SetParent(this);
    // The height is taken afresh only at step 0, so a size changed since the last pass is
    // respected while the slide itself keeps one fixed measure.
    if (step == 0 && item->Frame)
        item->FrameHeight = item->Frame->Height();
    int f = item->FrameHeight;
    // Without animation an item whose height is still unknown skips the opening steps and goes
    // straight to the opened case, which creates its frame and shows it in full.
    if (f == 0 && item->FrameState == scfsFrameOpenAction && !FAnimation)
        item->FrameState = scfsFrameOpened;
    const int top = y + FButtonHeight - VertScrollPos();
    // Each call below may free the bar or the item; the caller then looks again itself.
    TLifeWatch watch(LifeMark());
    const auto survived = [this, item, &watch] { return !watch.Gone() && HoldsItem(item); };
    switch (item->FrameState) {
    case scfsFrameClosed:
        if (FActiveFrameIndex == index)
            FActiveFrameIndex = -1;
        if (item->Frame) {
            DestroyFrame(item, index, top, w);
            if (!survived())
                return 0;
            item->FrameHeight = 0;
            f = 0;
        }
        break;
    case scfsFrameOpened:
        FActiveFrameIndex = index;
        PlaceFrame(index, top, w, 0, true);
        if (!survived())
            return 0;
        // f was read before PlaceFrame, so for a frame created just now it is still 0 and the real
        // height is fetched here; otherwise the next button would cover the frame.
        if (f == 0 && item->Frame)
            f = item->Frame->Height();
        break;
    case scfsFrameCloseAction: {
        const DWORD start = GetTickCount();
        // With a height of 120 and 6 steps, steps 0 to 5 show 120, 100, 80, 60, 40 and 20. Without
        // steps the division is avoided and the frame is released at once.
        f = steps == 0 ? 0 : RoundToInt(static_cast<double>(item->FrameHeight) / steps * (steps - step));
        if (step < steps) {
            PlaceFrame(index, top, w, f, false);
            if (!survived())
                return 0;
            if (steps > 0)
                WaitForTick(start);
            break;
        }
        if (item->Frame) {
            DestroyFrame(item, index, top, w);
            if (!survived())
                return 0;
        }
        item->FrameHeight = 0;
        item->FrameState = scfsFrameClosed;
        return 0;
    }
    case scfsFrameOpenAction: {
        // The height grows the other way: a frame of 120 shows 0, 20, 40 and so on up to 100, and
        // the last step takes the frame's actual height instead of a rounded share.
        if (step == steps) {
            if (item->Frame)
                f = item->Frame->Height();
        } else if (steps > 0) {
            f = RoundToInt(static_cast<double>(item->FrameHeight) / steps * step);
        }
        const DWORD start = GetTickCount();
        const bool placed = PlaceFrame(index, top, w, f, false);
        if (!survived())
            return 0;
        // An item without a frame opens all the same, so that its button can close it again.
        if (step == steps)
            item->FrameState = scfsFrameOpened;
        // An item with no frame to slide does not hold up the others by waiting.
        if (placed && steps > 0)
            WaitForTick(start);
        break;
    }
    }
    if (!item->Frame || item->FrameState == scfsFrameClosed)
        return 0;
    if (!item->Frame->Parent())
        item->Frame->SetParent(this);
    // An opened frame sheds any region left from the slide, so a later change of its size is not
    // clipped to the old outline.
    if (item->FrameState == scfsFrameOpened && item->Frame->HandleAllocated())
        SetWindowRgn(item->Frame->Handle(), nullptr, FALSE);
    return f;
}

void TscFrameBar::UpdateWidths()
{
    if (FItems->UpdateCount() > 0)
        return;
    // Resizing a frame can run handlers that ask for a layout; the flag turns those requests away
    // while the widths are being set.
    FAdjusting = true;
    const int w = ClientArea().Width();
    for (int i = 0; i < FItems->Count(); ++i) {
        TscFrameBarItem* item = FItems->Items(i);
        TscFrameBarItemButton* button = item->FrameButton;
        if (!item->FVisible || !button || !button->Visible())
            continue;
        button->SetWidth(w);
        if (item->Frame)
            item->Frame->SetWidth(w);
    }
    FAdjusting = false;
}

void TscFrameBar::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case WM_MOUSEWHEEL:
        if (MouseWheelSupport()) {
            // The upper word is unsigned as extracted, so the cast restores the sign: 0xFF88
            // becomes -120, a turn towards the user. Only the direction counts, and each message
            // scrolls by one button height.
            const short delta = static_cast<short>(HIWORD(message.WParam));
            VertScrollBar()->SetPosition(VertScrollBar()->Position() + (delta > 0 ? -FButtonHeight : FButtonHeight));
        }
        message.Result = 0;
        return;
    case CM_ENABLEDCHANGED:
        TscScrollBox::WndProc(message);
        for (int i = 0; i < FItems->Count(); ++i) {
            TscFrameBarItem* item = FItems->Items(i);
            // A button is enabled only if both the bar and its item are, so enabling the bar again
            // does not revive an item that was disabled by itself.
            if (item->FrameButton)
                item->FrameButton->SetEnabled(Enabled() && item->FEnabled);
            if (item->Frame)
                item->Frame->SetEnabled(Enabled());
        }
        return;
    case CM_VISIBLECHANGED:
        TscScrollBox::WndProc(message);
        // Layouts asked for while the bar was hidden were refused, so they are made up for here
        // when it shows.
        if (Showing())
            AdjustControls(false);
        return;
    case WM_SIZE:
        TscScrollBox::WndProc(message);
        // A new size affects only the widths; the vertical positions do not depend on it, so no
        // full layout is run.
        UpdateWidths();
        return;
    default:
        TscScrollBox::WndProc(message);
    }
}
