// The toolbar over the system's toolbar window: the buttons are handed to the window anew
// whenever one changes; a button's command number is its index.
#include "ComCtrls.h"
#include "Menus.h"

// Shows a collection of buttons in the system's toolbar window and turns its commands into clicks
// and drop-down menus. A button's setter, such as SetCaption, stores the value and calls Changed,
// which reaches the bar through TToolButtons::Update; UpdateButtons then empties the window and
// fills it again from the collection. WndProc goes the other way and finds the button by the
// command number. Properties that are window styles recreate the window, and CreateHandleState
// then sends the image lists and buttons again.
TAVIN_PUBLISHED(TToolButton)
{
    TAVIN_PROPERTY(String, Caption);
    TAVIN_PROPERTY(int, ImageIndex).Default(-1);
    TAVIN_PROPERTY(TToolButtonStyle, Style).Default(tbsButton);
    TAVIN_PROPERTY(bool, Enabled).Default(true);
    TAVIN_PROPERTY(bool, Down).Default(false);
    TAVIN_PROPERTY(bool, Wrap).Default(false);
    TAVIN_PROPERTY(bool, Visible).Default(true);
    TAVIN_PROPERTY(TPopupMenu*, DropdownMenu);
    TAVIN_PROPERTY(TNotifyEvent, OnClick);
}

TAVIN_PUBLISHED(TToolBar)
{
    TAVIN_TOOL_BAR_PROPERTIES
}

TToolBar* TToolButton::ToolBar() const
{
    return Collection() ? static_cast<TToolBar*>(Collection()->Owner()) : nullptr;
}

void TToolButton::SetCaption(const String& value)
{
    FCaption = value;
    Changed(false);
}

void TToolButton::SetImageIndex(int value)
{
    FImageIndex = value;
    Changed(false);
}

void TToolButton::SetStyle(TToolButtonStyle value)
{
    FStyle = value;
    Changed(false);
}

void TToolButton::SetEnabled(bool value)
{
    FEnabled = value;
    Changed(false);
}

void TToolButton::SetDown(bool value)
{
    FDown = value;
    Changed(false);
}

void TToolButton::SetWrap(bool value)
{
    FWrap = value;
    Changed(false);
}

void TToolButton::SetVisible(bool value)
{
    FVisible = value;
    Changed(false);
}

// The window holds nothing of the menu, so no Changed is needed: DropDown reads it when the arrow
// is pressed.
void TToolButton::SetDropdownMenu(TPopupMenu* value)
{
    FDropdownMenu = value;
    // The bar forgets the menu for every button that shows it when the menu goes.
    if (value && ToolBar())
        value->FreeNotification(ToolBar());
}

void TToolButton::Assign(const TPersistent* source)
{
    if (auto* button = dynamic_cast<const TToolButton*>(source)) {
        FCaption = button->FCaption;
        FImageIndex = button->FImageIndex;
        FStyle = button->FStyle;
        FEnabled = button->FEnabled;
        FDown = button->FDown;
        FWrap = button->FWrap;
        FVisible = button->FVisible;
        // Through the setter, unlike the fields around it, so that this button's bar also asks to
        // be told when the menu goes.
        SetDropdownMenu(button->FDropdownMenu);
        FOnClick = button->FOnClick;
        // One Changed for all the fields, so the window is refilled once and not per field.
        Changed(false);
        return;
    }
    TCollectionItem::Assign(source);
}

TToolButtons::TToolButtons(TToolBar* owner) : TOwnedCollection(owner, TToolButton::StaticClass()) {}

void TToolButtons::Update(TCollectionItem*) { static_cast<TToolBar*>(Owner())->UpdateButtons(); }

TToolBar::TToolBar(TComponent* owner) : TToolWindow(owner), FButtons(std::make_unique<TToolButtons>(this))
{
    SetBounds(0, 0, 150, 29);
    SetAlign(alTop);
}

TToolBar::~TToolBar()
{
    // The buttons go before the window: it must not be told of each.
    Destroying();
    DestroyHandle();
}

void TToolBar::CreateParams(TCreateParams& params)
{
    TToolWindow::CreateParams(params);
    params.SystemClassName = String(u"" TOOLBARCLASSNAMEA);
    params.Style |= CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER | TBSTYLE_TOOLTIPS;
    if (FFlat)
        params.Style |= TBSTYLE_FLAT;
    if (FList)
        params.Style |= TBSTYLE_LIST;
    if (FWrapable)
        params.Style |= TBSTYLE_WRAPABLE;
}

void TToolBar::CreateHandleState()
{
    // The window must know the size of TBBUTTON before it takes a button, so this goes before
    // UpdateButtons.
    SendMessageW(FHandle, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    // Drop-down buttons get a separate arrow, and in list style only buttons marked BTNS_SHOWTEXT
    // show their text beside the image.
    SendMessageW(FHandle, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS | TBSTYLE_EX_MIXEDBUTTONS);
    SendImageLists();
    UpdateButtons();
}

bool TToolBar::ShowsCaption(const TToolButton* button) const
{
    return FShowCaptions || (FAllowTextButtons && button->Style() == tbsTextButton);
}

void TToolBar::UpdateButtons()
{
    // Covers the button collection being freed after ~TToolBar has called Destroying, when no
    // refill is wanted.
    if (!FHandle || ComponentState().Contains(csDestroying))
        return;
    while (SendMessageW(FHandle, TB_BUTTONCOUNT, 0, 0) > 0)
        SendMessageW(FHandle, TB_DELETEBUTTON, 0, 0);
    std::vector<TBBUTTON> buttons(static_cast<size_t>(ButtonCount()));
    for (int i = 0; i < ButtonCount(); ++i) {
        const TToolButton* button = Buttons(i);
        TBBUTTON& b = buttons[static_cast<size_t>(i)];
        // Indexed by the style's numeric value, so the entries must keep the order of
        // TToolButtonStyle; two styles share BTNS_SEP.
        static constexpr BYTE Styles[] = {BTNS_BUTTON, BTNS_CHECK, BTNS_DROPDOWN, BTNS_SEP, BTNS_SEP,
                                          BTNS_BUTTON | BTNS_AUTOSIZE};
        b.fsStyle = Styles[button->Style()];
        const bool separator = b.fsStyle == BTNS_SEP;
        // For a separator the window reads this field as a width, not an image, so the button's
        // ImageIndex must not reach it.
        b.iBitmap = separator ? 0 : button->ImageIndex() >= 0 ? button->ImageIndex() : I_IMAGENONE;
        b.idCommand = i;
        b.fsState = static_cast<BYTE>((button->Enabled() ? TBSTATE_ENABLED : 0) | (button->Down() ? TBSTATE_CHECKED : 0) |
                                      (button->Wrap() ? TBSTATE_WRAP : 0) | (button->Visible() ? 0 : TBSTATE_HIDDEN));
        if (ShowsCaption(button) && !separator) {
            b.fsStyle |= BTNS_SHOWTEXT;
            b.iString = reinterpret_cast<INT_PTR>(button->Caption().c_str());
        } else {
            b.iString = -1;
        }
    }
    if (!buttons.empty())
        SendMessageW(FHandle, TB_ADDBUTTONSW, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
    SendMessageW(FHandle, TB_AUTOSIZE, 0, 0);
    Invalidate();
}

void TToolBar::SendImageLists()
{
    if (!FHandle)
        return;
    // A missing list is sent as null, which takes the earlier one away from the window.
    const auto handle = [](TCustomImageList* list) { return reinterpret_cast<LPARAM>(list ? list->Handle() : nullptr); };
    SendMessageW(FHandle, TB_SETIMAGELIST, 0, handle(FImages));
    SendMessageW(FHandle, TB_SETHOTIMAGELIST, 0, handle(FHotImages));
    SendMessageW(FHandle, TB_SETDISABLEDIMAGELIST, 0, handle(FDisabledImages));
    SendMessageW(FHandle, TB_AUTOSIZE, 0, 0);
    Invalidate();
}

// Takes the field by reference so that one routine serves the three lists; they are sent only when
// ReplaceComponentReference reports a change.
void TToolBar::SetImageList(TCustomImageList*& field, TCustomImageList* value)
{
    if (ReplaceComponentReference(this, field, value))
        SendImageLists();
}

void TToolBar::SetImages(TCustomImageList* value) { SetImageList(FImages, value); }

void TToolBar::SetHotImages(TCustomImageList* value) { SetImageList(FHotImages, value); }

void TToolBar::SetDisabledImages(TCustomImageList* value) { SetImageList(FDisabledImages, value); }

// The styles are read in CreateParams, so a change needs a new window; an equal value returns
// early and spares that.
void TToolBar::SetStyleFlag(bool& field, bool value)
{
    if (field == value)
        return;
    field = value;
    RecreateWnd();
}

void TToolBar::SetFlat(bool value) { SetStyleFlag(FFlat, value); }

void TToolBar::SetWrapable(bool value) { SetStyleFlag(FWrapable, value); }

void TToolBar::SetList(bool value) { SetStyleFlag(FList, value); }

void TToolBar::SetShowCaptions(bool value)
{
    FShowCaptions = value;
    UpdateButtons();
}

void TToolBar::SetAllowTextButtons(bool value)
{
    FAllowTextButtons = value;
    UpdateButtons();
}

void TToolBar::SetDrawingStyle(TTBDrawingStyle value)
{
    FDrawingStyle = value;
    Invalidate();
}

void TToolBar::DropDown(int index)
{
    TPopupMenu* menu = Buttons(index)->DropdownMenu();
    if (!menu)
        return;
    RECT r{};
    SendMessageW(FHandle, TB_GETRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    MapWindowPoints(FHandle, HWND_DESKTOP, reinterpret_cast<POINT*>(&r), 2);
    // Under the button whichever way the bar reads: the menu opens from its point as its own
    // alignment and direction say (a right-to-left one mirrors the alignment), so the point is the
    // button's edge the menu starts from.
    const bool endsAtPoint = menu->IsRightToLeft() != (menu->Alignment() == paRight);
    // For a button from 100 to 140, a left-aligned left-to-right menu takes 100, the same menu
    // right-to-left takes 140, a right-aligned right-to-left one 100 again, and a centred one 120.
    const int x = menu->Alignment() == paCenter ? (r.left + r.right) / 2 : endsAtPoint ? r.right : r.left;
    menu->Popup(x, r.bottom);
}

void TToolBar::WndProc(TMessage& message)
{
    if (message.Msg == CN_COMMAND) {
        // The low word is the command number, which UpdateButtons set to the button's index. The
        // range check drops a number with no button.
        const int index = LOWORD(message.WParam);
        if (index >= 0 && index < ButtonCount()) {
            TToolButton* button = Buttons(index);
            // The window has already toggled the button. FDown takes its state directly, since
            // SetDown would refill the whole window in the middle of a click.
            if (button->Style() == tbsCheck)
                button->FDown = SendMessageW(FHandle, TB_ISBUTTONCHECKED, static_cast<WPARAM>(index), 0) != 0;
            if (button->OnClick())
                button->OnClick()(this);
        }
        message.Result = 0;
        return;
    }
    if (message.Msg == CN_NOTIFY) {
        const auto* header = TWMNotify(message).NMHdr;
        if (header->code == static_cast<UINT>(TBN_DROPDOWN)) {
            const int index = TWMNotify(message).Notification<NMTOOLBARW>()->iItem;
            if (index >= 0 && index < ButtonCount())
                DropDown(index);
            // TBDDRET_DEFAULT says that the drop-down was dealt with, also when the button has no
            // menu.
            message.Result = TBDDRET_DEFAULT;
            return;
        }
    }
    TToolWindow::WndProc(message);
}

void TToolBar::Notification(TComponent* component, TOperation operation)
{
    TToolWindow::Notification(component, operation);
    if (operation != opRemove)
        return;
    if (component == FImages)
        SetImages(nullptr);
    if (component == FHotImages)
        SetHotImages(nullptr);
    if (component == FDisabledImages)
        SetDisabledImages(nullptr);
    // Several buttons may share the menu, so the loop does not stop at the first. The field is
    // written directly: the window shows nothing of it.
    for (int i = 0; i < ButtonCount(); ++i)
        if (static_cast<TComponent*>(Buttons(i)->FDropdownMenu) == component)
            Buttons(i)->FDropdownMenu = nullptr;
}
