// The toolbar button's state, its setters, the mouse and the group.
#include "RurToolBar_Button.h"

#include "Forms.h"
#include "Math.h"
#include "RurToolBar_Container.h"
#include "RurToolBar_MenuPoint.h"
#include "RurToolBar_OptionWindow.h"
#include "RurToolBar_Platform.h"
#include "RurToolBar_Styler.h"
#include "RurToolBar_ToolBar.h"
#include "SysUtils.h"

// Turns mouse messages, property writes and action updates into the button's FDown and FState and
// asks for a repaint. A left press in MouseDown either opens a menu or sets FDragging; MouseMove
// then previews the look, and MouseUp settles Down and calls Click. Pressing a grouped button
// makes UpdateExclusive broadcast to its siblings, whose ButtonPressed releases them. While the
// component is loading, SetDown only parks its value in FInitialDown, and Loaded applies it. Event
// handlers may free the button, so the mouse code checks that it is still alive before it touches
// members again.
TAVIN_PUBLISHED(TRurToolBarButton)
{
    // Defaults of properties backed by this class's own fields repeat the field initialisers, such
    // as -1 for ImageIndex and true for DropDownSplit. Change both together.
    TAVIN_PROPERTY(bool, AllowAllUp).Default(false);
    TAVIN_PROPERTY(bool, AutoSize).Default(true);
    TAVIN_PROPERTY(TButtonAppearance*, Appearance);
    TAVIN_PROPERTY(bool, CanRotate).Default(true);
    TAVIN_PROPERTY(TGlyphPosition, GlyphPosition).Default(gpLeft);
    TAVIN_PROPERTY(int, GroupIndex).Default(0);
    TAVIN_PROPERTY(bool, Down).Default(false);
    TAVIN_PROPERTY(bool, DropDownButton).Default(false);
    TAVIN_PROPERTY(TPopupMenu*, DropDownMenu);
    TAVIN_PROPERTY(bool, DropDownSplit).Default(true);
    TAVIN_PROPERTY(String, Caption);
    TAVIN_PROPERTY(bool, Enabled).Default(true);
    TAVIN_PROPERTY(TRurToolBarButtonDrawPosition*, DrawPosition);
    TAVIN_PROPERTY(TFont*, Font);
    TAVIN_PROPERTY(TBitmap*, Glyph);
    TAVIN_PROPERTY(TBitmap*, GlyphHot);
    TAVIN_PROPERTY(TBitmap*, GlyphDown);
    TAVIN_PROPERTY(TBitmap*, GlyphDisabled);
    TAVIN_PROPERTY(TBitmap*, GlyphChecked);
    TAVIN_PROPERTY(int, ImageIndex).Default(-1);
    TAVIN_PROPERTY(TPicture*, Picture);
    TAVIN_PROPERTY(TPicture*, PictureDisabled);
    TAVIN_PROPERTY(bool, ParentFont).Default(true);
    TAVIN_PROPERTY(bool, ParentShowHint).Default(true);
    TAVIN_PROPERTY(bool, ParentBiDiMode).Default(true);
    TAVIN_PROPERTY(TPopupMenu*, PopupMenu);
    TAVIN_PROPERTY(bool, ParentStyler).Default(true);
    TAVIN_PROPERTY(TDockAlign, Position);
    TAVIN_PROPERTY(bool, Shaded).Default(true);
    TAVIN_PROPERTY(bool, ShowCaption).Default(false);
    TAVIN_PROPERTY(bool, ShowHint);
    TAVIN_PROPERTY(TRurHintInfo*, OfficeHint);
    TAVIN_PROPERTY(TRotateDirection, RotateDirection).Default(rdNormal);
    TAVIN_PROPERTY(TRurToolButtonStyle, Style).Default(tasButton);
    TAVIN_PROPERTY(bool, Transparent).Default(true);
    // Worked out from the virtual GetVersionNr when read, and the setter ignores its argument, so
    // there is nothing to store.
    TAVIN_PROPERTY(String, Version).Stored(false);
    TAVIN_PROPERTY(bool, Visible).Default(true);
    TAVIN_PROPERTY(TNotifyEvent, OnClick);
    TAVIN_PROPERTY(TNotifyEvent, OnDblClick);
    TAVIN_PROPERTY(TMouseEvent, OnMouseDown);
    TAVIN_PROPERTY(TMouseMoveEvent, OnMouseMove);
    TAVIN_PROPERTY(TMouseEvent, OnMouseUp);
    TAVIN_PROPERTY(TNotifyEvent, OnMouseEnter);
    TAVIN_PROPERTY(TNotifyEvent, OnMouseLeave);
    TAVIN_PROPERTY(TNotifyEvent, OnDropDown);
}

TRurCustomToolBarButton::TRurCustomToolBarButton(TComponent* owner)
    : TRurCustomToolBarControl(owner), FGlyph(std::make_unique<TBitmap>()), FGlyphDisabled(std::make_unique<TBitmap>()),
      FGlyphHot(std::make_unique<TBitmap>()), FGlyphDown(std::make_unique<TBitmap>()),
      FGlyphChecked(std::make_unique<TBitmap>()), FGlyphShade(std::make_unique<TBitmap>()),
      FAppearance(std::make_unique<TButtonAppearance>()), FPicture(std::make_unique<TPicture>()),
      FPictureDisabled(std::make_unique<TPicture>()), FUnHotTimer(std::make_unique<TTimer>(nullptr)),
      FDrawPosition(std::make_unique<TRurToolBarButtonDrawPosition>()), FOfficeHint(std::make_unique<TRurHintInfo>())
{
    // These handlers make a change inside a bitmap measure the button again. FGlyphShade gets none
    // because it is derived from the button's image and is not an input.
    const TNotifyEvent glyphChanged = MakeHandler<&TRurCustomToolBarButton::GlyphChanged>(this);
    for (TBitmap* glyph : {FGlyph.get(), FGlyphDisabled.get(), FGlyphHot.get(), FGlyphDown.get(), FGlyphChecked.get()})
        glyph->SetOnChange(glyphChanged);
    FPicture->SetOnChange(MakeHandler<&TRurCustomToolBarButton::PictureChanged>(this));
    FPictureDisabled->SetOnChange(MakeHandler<&TRurCustomToolBarButton::PictureChanged>(this));
    FAppearance->SetOwnerOnChange(MakeHandler<&TRurCustomToolBarButton::AppearanceChanged>(this));
    FDrawPosition->SetOwnerOnChange(MakeHandler<&TRurCustomToolBarButton::AppearanceChanged>(this));
    SetBounds(0, 0, 22, 23);
    // With csCaptureMouse the moves and the release still arrive when the pointer leaves during a
    // press, which the FDragging logic in MouseMove and MouseUp relies on.
    SetControlStyle({csCaptureMouse, csDoubleClicks});
    SetParentFont(true);
    FAutoSize = true;
    // Only a button newly placed in the designer gets this font. While the owner is being read,
    // the font is left to what is stored.
    if (ComponentState().Contains(csDesigning) && owner &&
        !owner->ComponentState().Contains(csReading) && !owner->ComponentState().Contains(csLoading))
        Font()->SetName(u"Tahoma");
    // The timer is off at rest: CM_MOUSEENTER starts it and LeaveHot stops it.
    FUnHotTimer->SetEnabled(false);
    FUnHotTimer->SetInterval(1);
    FUnHotTimer->SetOnTimer(MakeHandler<&TRurCustomToolBarButton::UnHotTimerTick>(this));
}

// The bitmaps, pictures, timer and option objects go with their unique_ptrs. The drop-down menu
// and the menu item are plain pointers that the button does not own.
TRurCustomToolBarButton::~TRurCustomToolBarButton() = default;

String TRurCustomToolBarButton::Version() const
{
    return PackedVersionText(GetVersionNr());
}

int TRurCustomToolBarButton::Index() const { return FRurToolBar ? FRurToolBar->IndexOfToolBarControl(
                                                                      const_cast<TRurCustomToolBarButton*>(this))
                                                                : -1; }

TButtonAppearance* TRurCustomToolBarButton::CurrentAppearance() const
{
    const TCustomRurToolBarStyler* styler = FParentStyler ? OwnerStyler() : nullptr;
    return styler ? styler->ButtonAppearance() : FAppearance.get();
}

// ---- Setters -------------------------------------------------------------------------------------

void TRurCustomToolBarButton::SetGlyph(TBitmap* value)
{
    // Assign fires GlyphChanged, which rebuilds the shade and measures the button, so neither is
    // done here.
    FGlyph->Assign(value);
    // A disabled bitmap that is already there is kept.
    if (FGlyphDisabled->Empty() && !FGlyph->Empty()) {
        // A grey copy: ((R + G + B) / 3) / 2 + 96 in every channel.
        TBitmap grey;
        grey.Assign(FGlyph.get());
        // At 32 bits a pixel is one DWORD, so a row can be indexed directly by x.
        grey.SetPixelFormat(pf32bit);
        for (int y = 0; y < grey.Height(); ++y) {
            auto* row = static_cast<DWORD*>(grey.ScanLine(y));
            for (int x = 0; x < grey.Width(); ++x) {
                const DWORD p = row[x];
                // The result stays between 96 and 223, so it fits a byte without clamping: black
                // gives 96, white 255 / 2 + 96 = 223, pure red 85 / 2 + 96 = 138.
                const DWORD g = (((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF)) / 3) / 2 + 96;
                // The top byte is carried over unchanged, so any alpha in the glyph survives.
                row[x] = (p & 0xFF000000u) | g << 16 | g << 8 | g;
            }
        }
        FGlyphDisabled->Assign(&grey);
    }
    Invalidate();
}

void TRurCustomToolBarButton::SetPicture(TPicture* value)
{
    FPicture->Assign(value);
    Invalidate();
}

void TRurCustomToolBarButton::SetPictureDisabled(TPicture* value)
{
    FPictureDisabled->Assign(value);
    Invalidate();
}

void TRurCustomToolBarButton::SetImageIndex(int value)
{
    if (value == FImageIndex)
        return;
    FImageIndex = value;
    if (FShaded)
        GenerateShade();
    // Another index can bring an image where there was none, or take it away, so the size is
    // worked out again before the repaint.
    AdjustSize();
    Invalidate();
}

void TRurCustomToolBarButton::SetForceImageIndex(bool value)
{
    FForceImageIndex = value;
    // While loading, the rebuild is left to Loaded, when the other properties have been read.
    if (FShaded && !ComponentState().Contains(csLoading))
        GenerateShade();
}

void TRurCustomToolBarButton::SetShaded(bool value)
{
    FShaded = value;
    if (value && !ComponentState().Contains(csLoading))
        GenerateShade();
}

void TRurCustomToolBarButton::SetDropDownMenu(TPopupMenu* value)
{
    if (value == FDropDownMenu)
        return;
    FDropDownMenu = value;
    // Lets Notification clear FDropDownMenu when the menu is freed. A late notice from a menu
    // replaced earlier no longer matches and is ignored.
    if (value)
        value->FreeNotification(this);
}

void TRurCustomToolBarButton::SetGroupIndex(int value)
{
    if (value != FGroupIndex) {
        FGroupIndex = value;
        // A button that joins a group while down releases the group's other down buttons. One that
        // joins while up only passes on its AllowAllUp.
        UpdateExclusive();
    }
}

void TRurCustomToolBarButton::SetAllowAllUp(bool value)
{
    if (value != FAllowAllUp) {
        FAllowAllUp = value;
        // The broadcast gives the whole group the same value. ButtonPressed writes the field
        // directly, so the siblings do not broadcast in turn.
        UpdateExclusive();
    }
}

void TRurCustomToolBarButton::SetDown(bool value)
{
    // The style and group index may not have been read yet, and the rules below depend on them, so
    // the value waits for Loaded.
    if (ComponentState().Contains(csLoading)) {
        FInitialDown = value;
        return;
    }
    if (FGroupIndex == 0 && FStyle == tasButton)
        return;
    // A check button is handled before the group rules: it goes up or down whatever AllowAllUp
    // says, and sends no broadcast.
    if (FStyle == tasCheck) {
        FDown = value;
        FState = value ? absDown : absUp;
        Repaint();
        return;
    }
    // With AllowAllUp off, a down button refuses to go up here. It is released by a sibling's
    // press, for which ButtonPressed writes FDown itself.
    if (value == FDown || (FDown && !FAllowAllUp))
        return;
    FDown = value;
    if (value) {
        // Coming from a mouse press, FState is already absDown and MouseUp does the repaint.
        if (FState == absUp)
            Invalidate();
        FState = absExclusive;
        // Siblings read FDown through GroupLatched during this call, so it must be set before.
        UpdateExclusive();
    } else {
        FState = absUp;
        Invalidate();
    }
}

void TRurCustomToolBarButton::SetHot(bool value)
{
    // Hot needs the up state, so a pressed, latched or open button does not turn hot.
    bool hot = value && FState == absUp;
    if (!FRurToolBar && !FRurQuickAccessToolBar)
        hot = false;
    const bool changed = hot != FPropHot;
    FPropHot = hot;
    // The toolbar is told on each call, even when the flag stays the same; only the repaint
    // depends on a change.
    if (FRurToolBar)
        FRurToolBar->HotButtonChanged(this);
    if (changed)
        Invalidate();
}

void TRurCustomToolBarButton::ResetState()
{
    FMouseDownInControl = false;
    FMouseInControl = false;
    FHot = false;
    FPropHot = false;
    // FDown is not touched, so a latched button keeps its Down value.
    FState = absUp;
    Invalidate();
}

// ---- Menu link -----------------------------------------------------------------------------------

void TRurCustomToolBarButton::SetMenuItem(TMenuItem* value)
{
    if (value && value != FMenuItem)
        value->FreeNotification(this);
    if (value) {
        // The action goes first because taking it can set the group, image and Down through
        // ActionChange. The item's own values are written after it.
        SetAction(value->Action());
        SetCaption(value->Caption());
        SetDown(value->Checked());
        SetEnabled(value->Enabled());
        SetHint(value->Hint());
        SetImageIndex(value->ImageIndex());
        SetVisible(value->Visible());
    }
    // Null drops only the link: the caption, image and other copied values stay as they were.
    FMenuItem = value;
}

int TRurCustomToolBarButton::VisibleMenuItemCount() const
{
    // The popup menu wins when both are set. Three items with one hidden count as 2.
    TMenuItem* items = FDropDownMenu ? FDropDownMenu->Items() : FMenuItem;
    if (!items)
        return 0;
    int count = 0;
    for (int i = 0; i < items->Count(); ++i)
        count += items->Items(i)->Visible();
    return count;
}

void TRurCustomToolBarButton::ReleaseMenuPress()
{
    FMouseDownInControl = false;
    FMouseInControl = false;
    SetHot(false);
    FState = absUp;
    Invalidate();
}

void TRurCustomToolBarButton::PressCaptureLost()
{
    // With no press under way there is nothing to cancel, and the look stays.
    if (!FDragging && !FMouseDownInControl)
        return;
    // With FDragging cleared, a later MouseUp stops before it toggles Down or calls Click, so a
    // press that lost its capture has no effect.
    FDragging = false;
    FMouseDownInControl = false;
    FState = FGroupIndex != 0 && FDown ? absExclusive : absUp;
    Invalidate();
}

void TRurCustomToolBarButton::DoDropDown()
{
    if (!IsMenuButton())
        return;
    FState = absDropDown;
    // Repaint draws at once, so the open look is on screen before the menu takes over.
    Repaint();
    CheckMenuDropdown();
}

bool TRurCustomToolBarButton::CheckMenuDropdown()
{
    if (ComponentState().Contains(csDesigning) || !FRurToolBar)
        return false;
    // A popup menu with AutoPopup off does not open from here unless a menu item is bound as well.
    if ((FDropDownMenu && FDropDownMenu->AutoPopup()) || FMenuItem)
        return FRurToolBar->DropDownButtonMenu(this);
    return false;
}

// ---- Messages ------------------------------------------------------------------------------------

void TRurCustomToolBarButton::WndProc(TMessage& message)
{
    const bool designing = ComponentState().Contains(csDesigning);
    switch (message.Msg) {
    case CM_MOUSEENTER:
        if (!designing) {
            FMouseInControl = true;
            if (Enabled() && (FRurToolBar || FRurQuickAccessToolBar)) {
                SetHot(true);
                Invalidate();
            }
            // Started for a disabled button too, so FMouseInControl is cleared even when no leave
            // message comes.
            FUnHotTimer->SetEnabled(true);
            OnMouseEnter()(this);
        }
        return;
    case CM_MOUSELEAVE:
        if (!designing) {
            LeaveHot();
            OnMouseLeave()(this);
        }
        return;
    case CM_BUTTONPRESSED:
        ButtonPressed(TCMButtonPressed(message));
        return;
    case CM_TEXTCHANGED:
        TRurCustomToolBarControl::WndProc(message);
        AdjustSize();
        Invalidate();
        // ShowCaption is off by default, so text typed in the designer would stay unseen. Loading
        // is excluded so that a stored ShowCaption of false is kept.
        if (designing && !ComponentState().Contains(csLoading) && !Caption().empty())
            SetShowCaption(true);
        return;
    case CM_SYSFONTCHANGED:
        // A caption in the screen's menu font takes the system's new one.
        if (CaptionInScreenMenuFont()) {
            AdjustSize();
            Invalidate();
        }
        return;
    case CM_VISIBLECHANGED:
        TRurCustomToolBarControl::WndProc(message);
        if (FRurToolBar && FRurToolBar->AutoSize())
            FRurToolBar->UpdateSize();
        else if (dynamic_cast<IQuickAccessToolBarHost*>(Parent()))
            Parent()->Update();
        return;
    case CM_HINTSHOW:
        TRurCustomToolBarControl::WndProc(message);
        // Cleared after the base class has run, so text it filled in goes too and a disabled
        // button shows no hint.
        if (THintInfo* info = TCMHintShow(message).HintInfo; info && !Enabled())
            info->HintStr.clear();
        return;
    default:
        TRurCustomToolBarControl::WndProc(message);
    }
}

void TRurCustomToolBarButton::ButtonPressed(const TCMButtonPressed& pressed)
{
    // The sender may be a grouped button of another class (a glow button on the same toolbar).
    const IGroupButton* sender = pressed.SenderButton();
    // Messages for other groups, or from a sender that is not a group button, change nothing.
    if (pressed.GroupIndex != FGroupIndex || !sender)
        return;
    // The broadcast also reaches the button that sent it, which must not release itself.
    if (pressed.Sender != this && sender->GroupLatched() && FDown) {
        // Written directly because SetDown would refuse the release while AllowAllUp is off.
        FDown = false;
        FState = absUp;
        // Unchecks the action as well, so that it agrees with the released button.
        if (auto* action = dynamic_cast<TCustomAction*>(Action()))
            action->SetChecked(false);
        Invalidate();
    }
    FAllowAllUp = sender->GroupAllowAllUp();
}

void TRurCustomToolBarButton::UpdateExclusive()
{
    if (FGroupIndex == 0 || !Parent())
        return;
    TMessage message = TCMButtonPressed::Message(FGroupIndex, this);
    Parent()->Broadcast(message);
    // The group spans the toolbar and its option drop-down, wherever the button sits; a button in
    // the quick-access toolbar's overflow drop-down reaches the bar's buttons too.
    if (FRurToolBar) {
        // The parent has already been told above, so this reaches the other window: the toolbar
        // when the button sits elsewhere, the option panel when it sits on the toolbar.
        if (Parent() != FRurToolBar)
            FRurToolBar->Broadcast(message);
        else if (TOptionSelectorPanel* panel = FRurToolBar->OptionWindowPanel())
            panel->Broadcast(message);
    } else if (auto* bar = dynamic_cast<TWinControl*>(FRurQuickAccessToolBar); bar && bar != Parent()) {
        bar->Broadcast(message);
    }
}

void TRurCustomToolBarButton::UnHotTimerTick(TObject*)
{
    TPoint cursor;
    GetCursorPos(reinterpret_cast<POINT*>(&cursor));
    // Polling the real cursor position catches a pointer that left without a CM_MOUSELEAVE.
    const bool inside = Parent() && ClientRect().Contains(ScreenToClient(cursor));
    // A menu-bar button with its menu open loses the hot look even while the pointer is still over
    // it.
    const bool menuOpen = IsMenuButton() && FMenuSel && (FDropDownMenu || FMenuItem);
    if (inside && !menuOpen)
        return;
    LeaveHot();
}

void TRurCustomToolBarButton::LeaveHot()
{
    FUnHotTimer->SetEnabled(false);
    FMouseInControl = false;
    FHot = false;
    // The menu bar keeps its hot item while it is driven by the keyboard.
    if (FRurToolBar ? !FRurToolBar->MenuFocused() : FRurQuickAccessToolBar != nullptr)
        SetHot(false);
    if (Enabled())
        Invalidate();
}

void TRurCustomToolBarButton::UpdateTracking()
{
    if (!FFlat || !Enabled() || !Parent())
        return;
    TPoint cursor;
    GetCursorPos(reinterpret_cast<POINT*>(&cursor));
    // This asks for the control under the cursor, so the button does not count as pointed at when
    // another control covers it.
    const bool under = FindDragTarget(cursor, true) == this;
    // A message is sent only when the flag disagrees with the cursor, so repeated calls do not
    // raise enter or leave twice.
    if (under && !FMouseInControl)
        Perform(CM_MOUSEENTER);
    else if (!under && FMouseInControl)
        Perform(CM_MOUSELEAVE);
}

// ---- Mouse ---------------------------------------------------------------------------------------

int TRurCustomToolBarButton::DropDownWidth() const { return int(Round(FDropDownSectWidth * double(DPIScale))); }

bool TRurCustomToolBarButton::InArrow(int x, int y) const
{
    // At a DPIScale of 1.5 the zone is 21 pixels, so on a button 60 wide a press from x = 40 on
    // hits the arrow. A rotated button has the zone at its bottom end.
    const int arrow = int(Round(14 * double(DPIScale)));
    return IsRotated() ? y > Height() - arrow : x > Width() - arrow;
}

void TRurCustomToolBarButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    // A handler that frees the button, or brings up a window (a box, a menu) that takes the press's
    // capture, ends the press before it begins: nothing of it is recorded then.
    if (!WindowlessPressGoesOn(*this, [&] { TRurCustomToolBarControl::MouseDown(button, shift, x, y); }))
        return;
    if (button != mbLeft || !Enabled() || ComponentState().Contains(csDesigning))
        return;
    FMouseDownInControl = true;
    // A menu-bar button with a menu leaves here without setting FDragging, so its release makes no
    // Click.
    if (IsMenuButton() && !FDropDownButton && (FDropDownMenu || FMenuItem)) {
        MenuButtonPress();
        return;
    }
    // With DropDownSplit on, only the arrow opens the menu, and a press beside it goes on as an
    // ordinary press. With it off, any point on the button does.
    if (FDropDownButton && (InArrow(x, y) || !FDropDownSplit)) {
        // The press is closed before any handler runs. FDragging was not set, so the release that
        // follows neither toggles nor clicks.
        FState = absUp;
        FMouseDownInControl = false;
        FMouseInControl = false;
        Invalidate();
        // The handler and the menu's command may free the button.
        TLifeWatch watch(FLifeMark);
        if (FOnDropDown)
            FOnDropDown(this);
        // Read after the handler, so a menu assigned in OnDropDown opens on the same press.
        if (!watch.Gone() && FDropDownMenu) {
            if (FStyle == tasButton)
                SetDown(false);
            const TPoint at = MenuPointUnder(*FDropDownMenu, *this);
            StyleDropDownMenu(FDropDownMenu, OwnerStyler());
            FMenuSel = IsMenuButton();
            Repaint();
            // The open look goes however the menu ends, also when its command raises.
            struct TMenuClosed {
                TRurCustomToolBarButton* Button;
                const TLifeWatch& Watch;
                ~TMenuClosed()
                {
                    // The guard sits in the inner block, so it is destroyed before the watch it
                    // refers to.
                    if (Watch.Gone())
                        return;
                    Button->FMenuSel = false;
                    Button->Invalidate();
                }
            } closed{this, watch};
            FDropDownMenu->Popup(at.X, at.Y);
        }
        return;
    }
    // A button that is already down keeps its latched look while pressed.
    if (!FDown) {
        FState = absDown;
        Invalidate();
    }
    if (FStyle == tasCheck) {
        FState = absDown;
        Repaint();
    }
    // From here MouseMove and MouseUp treat the press as live, until the release or
    // PressCaptureLost ends it.
    FDragging = true;
}

void TRurCustomToolBarButton::MenuButtonPress()
{
    Invalidate();
    // A mouse press opens the menu only when none is dropped, shown or closing. An internal click
    // opens it regardless.
    if (FRurToolBar && ((!FRurToolBar->MenuDropped() && !FMenuBeingClosed && !FMenuDisplayed) || FInternalClick)) {
        // For a bound item without subitems the flag stays set while DoDropDown runs. In either
        // case it is off afterwards.
        if (!FMenuItem || FMenuItem->Count() > 0)
            FInternalClick = false;
        TLifeWatch watch(FLifeMark);
        DoDropDown();
        if (!watch.Gone())
            FInternalClick = false;
    } else if (FMenuBeingClosed) {
        // A press that finds this mark opens nothing and only clears it, so a menu being closed
        // does not reopen at once.
        FMenuBeingClosed = false;
    }
}

void TRurCustomToolBarButton::MouseMove(TShiftState shift, int x, int y)
{
    // The handler may free the button.
    if (!Survives([&] { TRurCustomToolBarControl::MouseMove(shift, x, y); }))
        return;
    if (FDragging) {
        // Off the button the press looks released, except that a latched button stays latched and
        // a checked check button stays down. Moving back on shows the pressed look again.
        TRurButtonState state = FDown ? absExclusive : absUp;
        if (x >= 0 && x < ClientWidth() && y >= 0 && y <= ClientHeight())
            state = FDown ? absExclusive : absDown;
        if (FStyle == tasCheck && FDown)
            state = absDown;
        if (state != FState) {
            FState = state;
            Invalidate();
        }
    } else if (!FMouseInControl) {
        // The pointer is over the button but no enter was recorded, so the hot state is brought up
        // to date.
        UpdateTracking();
    }
}

void TRurCustomToolBarButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    if (!Survives([&] { TRurCustomToolBarControl::MouseUp(button, shift, x, y); }))
        return;
    if (button != mbLeft)
        return;
    FMenuBeingClosed = false;
    FMenuDisplayed = false;
    if (!ComponentState().Contains(csDesigning)) {
        FMouseDownInControl = false;
        Invalidate();
    }
    // A press that opened a menu, or one already cancelled, ends here without a click.
    if ((IsMenuButton() && (FDropDownMenu || FMenuItem)) || !FDragging)
        return;
    FDragging = false;
    const bool inside = x >= 0 && x < ClientWidth() && y >= 0 && y <= ClientHeight();
    if (FGroupIndex != 0) {
        if (inside) {
            // SetDown may refuse: pressing the down button of a group with AllowAllUp off leaves
            // it down, and Click still follows.
            SetDown(!FDown);
            // During a press FState is not absUp, so SetDown itself asks for no repaint.
            if (FDown)
                Invalidate();
        } else if (FDown) {
            // Released outside, a latched button gets its latched look back and no click follows.
            FState = absExclusive;
            Invalidate();
        }
    } else {
        FState = absUp;
        // Clearing this lets UpdateTracking below send a fresh CM_MOUSEENTER when the pointer is
        // still over the button, which makes it hot again.
        FMouseInControl = false;
        FHot = false;
        if (FStyle == tasCheck && inside) {
            SetDown(!FDown);
            // FDown now holds the check. FState returns to up because SetHot accepts the button
            // only in that state.
            FState = absUp;
        }
        if (inside && FState != absDown && FState != absExclusive)
            Invalidate();
    }
    // Releasing outside cancels the click. UpdateTracking reads members, so it runs only if the
    // handler left the button alive.
    TLifeWatch watch(FLifeMark);
    if (inside)
        Click();
    if (!watch.Gone())
        UpdateTracking();
}

void TRurCustomToolBarButton::Click()
{
    if (FRurToolBar)
        FRurToolBar->HideOptionWindow();
    else if (FRurQuickAccessToolBar)
        FRurQuickAccessToolBar->HideOverflowWindow();
    // The handler may free the button, its toolbar or both.
    TLifeWatch watch(FLifeMark);
    TRurCustomToolBarControl::Click();
    if (watch.Gone())
        return;
    // Read again after the handler, which may have moved the button to another toolbar.
    if (FRurToolBar) {
        FRurToolBar->MarkControlUsed(this);
        FRurToolBar->ArrangeControls(true);
        FRurToolBar->UpdateHiddenControls();
    }
}

// ---- Loading, notifications, actions -----------------------------------------------------------------

void TRurCustomToolBarButton::Loaded()
{
    // The base class ends the loading state; before that, SetDown would only park the value again.
    TRurCustomToolBarControl::Loaded();
    if (FInitialDown != FDown)
        SetDown(FInitialDown);
    if (FShaded)
        GenerateShade();
    AdjustSize();
}

void TRurCustomToolBarButton::SetParent(TWinControl* parent)
{
    TRurCustomToolBarControl::SetParent(parent);
    // Only a toolbar container changes FRurToolBar here. The cast gives null for another kind of
    // parent and for a null one.
    if (auto* container = dynamic_cast<TRurToolBarContainer*>(parent))
        FRurToolBar = container->RurToolBar();
}

void TRurCustomToolBarButton::Notification(TComponent* component, TOperation operation)
{
    TRurCustomToolBarControl::Notification(component, operation);
    // During its own destruction the button does not react to components going away.
    if (operation != opRemove || ComponentState().Contains(csDestroying))
        return;
    if (component == FDropDownMenu)
        FDropDownMenu = nullptr;
    if (component == FMenuItem)
        SetMenuItem(nullptr);
    if (component == FMeasuredImages) {
        // Cleared first because SetImageIndex measures the button again, and the list is on its
        // way out.
        FMeasuredImages = nullptr;
        SetImageIndex(-1);
    }
}

void TRurCustomToolBarButton::ActionChange(TObject* sender, bool checkDefaults)
{
    TRurCustomToolBarControl::ActionChange(sender, checkDefaults);
    if (auto* action = dynamic_cast<TCustomAction*>(sender)) {
        // A button with a group of its own keeps it; an action taken while it is read leaves what
        // the button's own text gave.
        if (FGroupIndex == 0)
            SetGroupIndex(action->GroupIndex());
        // With checkDefaults on, an index the button already has wins: 3 stays 3, and only -1
        // takes the action's.
        if (!checkDefaults || ImageIndex() == -1)
            SetImageIndex(action->ImageIndex());
        // While being read the button's own Down waits for Loaded.
        const bool down = ComponentState().Contains(csLoading) ? FInitialDown : FDown;
        // The group index is taken before this because SetDown ignores a tasButton that has no
        // group.
        if (!checkDefaults || !down)
            SetDown(action->Checked());
    }
}

TControlActionLink* TRurCustomToolBarButton::CreateActionLink() { return new TRurToolBarButtonActionLink(this); }

void TRurCustomToolBarButton::GlyphChanged(TObject* sender)
{
    // The shade is the glyph's silhouette: a new glyph needs a new one (loading builds it once).
    if (sender == FGlyph.get() && FShaded && !ComponentState().Contains(csLoading))
        GenerateShade();
    // Runs for each state's bitmap, while the shade above follows the main glyph alone.
    AdjustSize();
    Invalidate();
}

void TRurCustomToolBarButton::PictureChanged(TObject*)
{
    AdjustSize();
    Invalidate();
}

// Serves both the appearance and the draw position, whose changes only repaint and do not measure
// the button again.
void TRurCustomToolBarButton::AppearanceChanged(TObject*) { Invalidate(); }

// ---- Action link ---------------------------------------------------------------------------------

TRurToolBarButtonActionLink::TRurToolBarButtonActionLink(TObject* client)
    : TControlActionLink(client), FButton(static_cast<TRurCustomToolBarButton*>(client))
{
}

bool TRurToolBarButtonActionLink::IsCheckedLinked() const
{
    auto* action = dynamic_cast<TCustomAction*>(Action());
    // The link holds only while both sides agree. With the action checked and the button up, it
    // counts as broken and SetChecked leaves the button alone.
    return TControlActionLink::IsCheckedLinked() && action && action->Checked() == FButton->Down();
}

bool TRurToolBarButtonActionLink::IsGroupIndexLinked() const
{
    auto* action = dynamic_cast<TCustomAction*>(Action());
    // The same rule for groups: a button that kept a group of its own differs from the action, so
    // SetGroupIndex does not overwrite it.
    return action && action->GroupIndex() == FButton->GroupIndex();
}

void TRurToolBarButtonActionLink::SetChecked(bool value)
{
    if (IsCheckedLinked())
        FButton->SetDown(value);
}

void TRurToolBarButtonActionLink::SetGroupIndex(int value)
{
    if (IsGroupIndexLinked())
        FButton->SetGroupIndex(value);
}

void TRurToolBarButtonActionLink::SetImageIndex(int value)
{
    TControlActionLink::SetImageIndex(value);
    // Repaints whether or not the base class changed the index.
    FButton->Invalidate();
}
