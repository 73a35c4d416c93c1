// The Office radio group: one button per item, laid out in columns, one of them checked.
#include "RurOfficeButtons.h"

#include <algorithm>

#include "Forms.h"
#include "LifeWatch.h"
#include "Messages.h"
#include "PictureContainer.h"

// Keeps one radio button for each line of the item list, with FItemIndex recording which one is
// checked. A change to the items leads to UpdateButtons, which matches the buttons' number,
// captions and check to the list, and then to ArrangeButtons, which hands them the group's
// settings and places them in columns. A click travels from the button's WndProc to ButtonClick,
// which moves FItemIndex and raises the group's click, while an index set by the program goes
// through SetItemIndex quietly. FReading holds rebuilding back during streaming, and FUpdating
// mutes ButtonClick while the group checks a button itself.
TAVIN_PUBLISHED(TRurOfficeRadioGroup)
{
    // The defaults given here equal the initial values of the fields in the class, so the two have
    // to change together.
    TAVIN_PROPERTY(int, Columns).Default(1);
    TAVIN_PROPERTY(int, ItemIndex).Default(-1);
    TAVIN_PROPERTY(TStrings*, Items);
    TAVIN_PROPERTY(int, ControlIndent).Default(0);
    TAVIN_PROPERTY(bool, Themed).Default(false);
    TAVIN_PROPERTY(bool, ShowFocus).Default(true);
    TAVIN_PROPERTY(TAlignment, Alignment).Default(taLeftJustify);
    TAVIN_PROPERTY(TTextLayout, ButtonVertAlign).Default(tlCenter);
    TAVIN_PROPERTY(bool, Ellipsis);
    TAVIN_PROPERTY(TPictureContainer*, PictureContainer);
    TAVIN_PROPERTY(TColor, ShadowColor).Default(clSilver);
    TAVIN_PROPERTY(int, ShadowOffset).Default(1);
    TAVIN_PROPERTY(TNotifyEvent, OnRadioButtonClick);
    TAVIN_PROPERTY(TEnabledEvent, OnIsEnabled);
}

// ---- The group's buttons -------------------------------------------------------------------------

TRurGroupButton::TRurGroupButton(TCustomRurOfficeRadioGroup* ARadioGroup) : TRurOfficeRadioButton(ARadioGroup)
{
    // Made by the group, also in a designer, and captioned from its items.
    FDesignTime = false;
    // The button enters itself in the group's list and its destructor takes it out again, so the
    // code that creates or deletes one must not touch the list.
    ARadioGroup->FButtons.push_back(this);
    SetVisible(true);
    SetEnabled(ARadioGroup->Enabled());
    SetParentShowHint(false);
    SetOnClick(MakeHandler<&TCustomRurOfficeRadioGroup::ButtonClick>(ARadioGroup));
    SetOnEnter(MakeHandler<&TCustomRurOfficeRadioGroup::ButtonEnter>(ARadioGroup));
    SetParent(ARadioGroup);
}

// The cast gives null once the owner is no longer a whole group, and then there is no list left to
// leave.
TRurGroupButton::~TRurGroupButton()
{
    if (auto* group = dynamic_cast<TCustomRurOfficeRadioGroup*>(Owner()))
        std::erase(group->FButtons, this);
}

TCustomRurOfficeRadioGroup* TRurGroupButton::Group() const
{
    return static_cast<TCustomRurOfficeRadioGroup*>(Owner());
}

// The button's handlers and then the group's run in turn; either may free the group with this button.
void TRurGroupButton::KeyPress(Char& Key)
{
    if (!Survives([&] { TRurOfficeRadioButton::KeyPress(Key); }) || !Survives([&] { Group()->PushKey(Key); }))
        return;
    // The key is cleared only after both sets of handlers have seen it. The two key codes equal
    // the characters 8 and 32, so comparing them with a character works.
    if ((Key == VK_BACK || Key == VK_SPACE) && !Group()->CanModify())
        Key = 0;
}

void TRurGroupButton::KeyDown(Word& Key, TShiftState Shift)
{
    // Key is passed by reference, so the group sees what the button's handlers left of it.
    if (Survives([&] { TRurOfficeRadioButton::KeyDown(Key, Shift); }))
        Group()->PushKeyDown(Key, Shift);
}

void TRurGroupButton::MouseMove(TShiftState Shift, int X, int Y)
{
    // The button's offset turns its client point into the group's: (5, 3) in a button at (8, 20)
    // becomes (13, 23).
    if (Survives([&] { TRurOfficeRadioButton::MouseMove(Shift, X, Y); }))
        Group()->OnMouseMove()(Group(), Shift, X + Left(), Y + Top());
}

void TRurGroupButton::WndProc(TMessage& AMessage)
{
    const bool command = AMessage.Msg == CN_COMMAND &&
                         (HIWORD(AMessage.WParam) == BN_CLICKED || HIWORD(AMessage.WParam) == BN_DOUBLECLICKED);
    if (!command) {
        TRurOfficeRadioButton::WndProc(AMessage);
        return;
    }
    // A click that arrives while the handlers of an earlier one still run, for instance inside a
    // message box, is dropped. So is one the group does not allow, before the base class can
    // change the check.
    if (FInClick || !Group()->CanModify())
        return;
    FInClick = true;
    try {
        TRurOfficeRadioButton::WndProc(AMessage);
    } catch (...) {
        // The exception ends here so that control reaches the reset of FInClick; if that stayed
        // set, the button would ignore later clicks.
        Application->HandleException(this);
    }
    FInClick = false;
}

// ---- The group -----------------------------------------------------------------------------------

TCustomRurOfficeRadioGroup::TCustomRurOfficeRadioGroup(TComponent* AOwner)
    : TRurGroupBox(AOwner), FItems(std::make_unique<TStringList>())
{
    SetControlStyle(TControlStyle{csSetCaption});
    FItems->SetOnChange(MakeHandler<&TCustomRurOfficeRadioGroup::ItemsChange>(this));
}

TCustomRurOfficeRadioGroup::~TCustomRurOfficeRadioGroup()
{
    // The buttons go while this object is still a whole group, because their destructors cast the
    // owner to it and erase themselves from FButtons.
    SetButtonCount(0);
    FItems->SetOnChange(TNotifyEvent());
}

// Reporting no children keeps the buttons out of the saved form; ReadState makes them again from
// the items.
void TCustomRurOfficeRadioGroup::GetChildren(const std::function<void(TComponent*)>&, TComponent*) {}

TRurOfficeRadioButton* TCustomRurOfficeRadioGroup::GetRadioButton(int AIndex) const
{
    if (AIndex < 0 || AIndex >= ButtonCount())
        throw Exception(u"Invalid radiobutton index");
    return FButtons[size_t(AIndex)];
}

// A null button gives -1, so callers can pass the result of a failed cast.
int TCustomRurOfficeRadioGroup::IndexOfButton(const TRurGroupButton* AButton) const
{
    const auto found = std::find(FButtons.begin(), FButtons.end(), AButton);
    return found == FButtons.end() ? -1 : int(found - FButtons.begin());
}

int TCustomRurOfficeRadioGroup::XYToItem(int X, int Y) const
{
    for (int i = 0; i < ButtonCount(); ++i) {
        const TRurGroupButton* button = FButtons[size_t(i)];
        if (Bounds(button->Left(), button->Top(), button->ClientWidth(), button->ClientHeight()).Contains(Point(X, Y)))
            return i;
    }
    return -1;
}

// Both loops end because the buttons' constructor and destructor change FButtons. Going from five
// to three deletes items 4 and 3, so the indexes of the remaining buttons hold.
void TCustomRurOfficeRadioGroup::SetButtonCount(int ACount)
{
    while (ButtonCount() < ACount)
        new TRurGroupButton(this);
    while (ButtonCount() > ACount)
        delete FButtons.back();
}

void TCustomRurOfficeRadioGroup::UpdateButtons()
{
    SetButtonCount(FItems->Count());
    // Fewer items than before, or an index streamed in past them: the last item (none for none).
    FItemIndex = std::clamp(FItemIndex, -1, ButtonCount() - 1);
    for (int i = 0; i < ButtonCount(); ++i) {
        FButtons[size_t(i)]->SetCaption(FItems->Strings(i));
        // Each button restarts from the group's state, since TakeButtonSettings can only narrow
        // it: one disabled earlier by OnIsEnabled would otherwise stay disabled.
        FButtons[size_t(i)]->SetEnabled(Enabled());
    }
    if (FItemIndex >= 0) {
        // Whatever click this check raises is ignored by ButtonClick, as a rebuild is not a choice
        // by the user.
        FUpdating = true;
        FButtons[size_t(FItemIndex)]->SetChecked(true);
        FUpdating = false;
    }
    ArrangeButtons();
    Invalidate();
}

void TCustomRurOfficeRadioGroup::ItemsChange(TObject*)
{
    if (!FReading)
        UpdateButtons();
}

void TCustomRurOfficeRadioGroup::SetColumns(int value)
{
    // At least one column is kept because ArrangeButtons divides by the number: 0 becomes 1, and
    // 40 becomes 16.
    value = std::clamp(value, 1, 16);
    if (FColumns == value)
        return;
    FColumns = value;
    ArrangeButtons();
    Invalidate();
}

void TCustomRurOfficeRadioGroup::SetItemIndex(int value)
{
    // The index can be read before the items, when there are no buttons to clamp it against. It is
    // kept as it comes, and UpdateButtons clamps it later.
    if (FReading) {
        FItemIndex = value;
        return;
    }
    // With no buttons both bounds are -1, so the result is -1.
    value = std::clamp(value, -1, ButtonCount() - 1);
    if (FItemIndex == value)
        return;
    auto setQuietly = [&](int AIndex, bool AChecked) {
        if (AIndex < 0 || AIndex >= ButtonCount())
            return;
        FButtons[size_t(AIndex)]->SetCheckedWithoutClick(AChecked);
    };
    // The old button is unchecked before the field moves, as the field is what tells which one it
    // was. An index of -1 on either side is skipped.
    setQuietly(FItemIndex, false);
    FItemIndex = value;
    setQuietly(FItemIndex, true);
}

void TCustomRurOfficeRadioGroup::SetControlIndent(int value)
{
    if (FControlIndent != value)
        SetAndArrange(FControlIndent, value);
}

void TCustomRurOfficeRadioGroup::SetThemed(bool value)
{
    if (FThemed != value)
        SetAndArrange(FThemed, value);
}

void TCustomRurOfficeRadioGroup::SetShowFocus(bool value)
{
    if (FShowFocus != value)
        SetAndArrange(FShowFocus, value);
}

// This setter and the four below do not compare values first, so setting the same value again
// still lays the buttons out.
void TCustomRurOfficeRadioGroup::SetAlignment(TAlignment value) { SetAndArrange(FAlignment, value); }
void TCustomRurOfficeRadioGroup::SetButtonVertAlign(TTextLayout value) { SetAndArrange(FBtnVAlign, value); }
void TCustomRurOfficeRadioGroup::SetEllipsis(bool value) { SetAndArrange(FEllipsis, value); }
void TCustomRurOfficeRadioGroup::SetShadowColor(TColor value) { SetAndArrange(FShadowColor, value); }
void TCustomRurOfficeRadioGroup::SetShadowOffset(int value) { SetAndArrange(FShadowOffset, value); }

void TCustomRurOfficeRadioGroup::SetImages(TCustomImageList* value)
{
    TRurGroupBox::SetImages(value);
    // The notification lets the group drop its pointer when the list is freed elsewhere.
    if (value)
        value->FreeNotification(this);
    SetAndArrange(FButtonImages, value);
}

void TCustomRurOfficeRadioGroup::SetPictureContainer(TPictureContainer* value)
{
    if (value)
        value->FreeNotification(this);
    SetAndArrange(FContainer, value);
}

void TCustomRurOfficeRadioGroup::Notification(TComponent* AComponent, TOperation Operation)
{
    TRurGroupBox::Notification(AComponent, Operation);
    if (Operation != opRemove)
        return;
    // Going through the setter, not just clearing the field, lets the next layout pass hand the
    // null on to the buttons.
    if (AComponent == FButtonImages)
        SetImages(nullptr);
    if (AComponent == FContainer)
        SetPictureContainer(nullptr);
}

// ---- Layout ---------------------------------------------------------------------------------------

void TCustomRurOfficeRadioGroup::ArrangeButtons()
{
    // A skipped pass loses nothing, as the settings stay in the group's fields for the next one.
    // The test for no buttons also keeps rows below from being zero, which would divide by zero.
    if (ComponentState().Contains(csLoading) || FReading || !HandleAllocated() || FButtons.empty())
        return;
    HDC screen = GetDC(nullptr);
    HGDIOBJ old = SelectObject(screen, Font()->Handle());
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen, &metrics);
    SIZE gh{};
    GetTextExtentPoint32W(screen, L"gh", 2, &gh);
    // The former font goes back before the context is released, since the selected one still
    // belongs to the group's Font.
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    const int tmh = metrics.tmHeight;
    const int count = ButtonCount();
    // Rounds up: seven items in three columns give (7 + 2) / 3 = 3 rows.
    const int rows = (count + FColumns - 1) / FColumns;
    const int columnWidth = (Width() - 10) / FColumns;
    const int available = Height() - tmh - 5;
    const bool autoHeight = AutoSize() == RurGroupBox::gasVertical || AutoSize() == RurGroupBox::gasBoth;
    // Under vertical auto-size the row comes from the text, not from the group's height. Otherwise
    // the height is shared out: 107 high with a 16 pixel font leaves 86, so three rows get 28
    // each.
    const int rowHeight = autoHeight ? gh.cy + 4 : available / rows;
    // Half of the pixels left over by the division go above the first row: 86 % 3 is 2, so top is
    // 1 + 16 + 1 = 18. Without a caption it moves up by 8 to 10.
    int top = (available % rows) / 2 + tmh + 1;
    if (Caption().empty())
        top -= tmh / 2;
    const int indent = FColumns == 1 ? FControlIndent : 0;
    // The places are only collected in this loop, because a handler called from it may still
    // change the items.
    std::vector<TRect> places;
    for (int i = 0; i < count; ++i) {
        TRurGroupButton* button = FButtons[size_t(i)];
        // After a false answer the button, or the group itself, may be gone, so no member may be
        // touched here.
        if (!TakeButtonSettings(*button, i))
            return;
        // Items fill a column downwards before the next begins: with three rows, item 4 is in
        // column 1, row 1.
        int x = (i / rows) * columnWidth + 8 + indent;
        // Right to left mirrors the column: with a client width of 310 and columns of 100, x = 108
        // becomes 102.
        if (button->UseRightToLeftAlignment())
            x = ClientWidth() - x - columnWidth;
        const int y = (i % rows) * rowHeight + top;
        places.push_back(Rect(x, y, x + columnWidth, y + rowHeight));
    }
    PlaceButtons(places);
}

bool TCustomRurOfficeRadioGroup::TakeButtonSettings(TRurGroupButton& AButton, int AIndex)
{
    AButton.SetBiDiMode(BiDiMode());
    AButton.FDrawBkg = false;
    // A centred group lays its captions out as left justified ones.
    AButton.SetAlignment(FAlignment == taRightJustify ? TLeftRight::taRightJustify : TLeftRight::taLeftJustify);
    AButton.SetButtonVertAlign(FBtnVAlign);
    AButton.SetImages(FButtonImages);
    AButton.SetPictureContainer(FContainer);
    AButton.SetEllipsis(FEllipsis);
    AButton.SetShadowOffset(FShadowOffset);
    AButton.SetShadowColor(FShadowColor);
    AButton.SetShowFocus(FShowFocus);
    AButton.SetDisabledFontColor(DisabledFontColor());
    AButton.SetThemed(FThemed);
    bool enabled = Enabled();
    const int count = ButtonCount();
    TLifeWatch button(AButton.LifeMark());
    // The order of the tests matters: the group must be known to have survived before its button
    // count is read. The count and the watch are taken before the handler runs, to compare with
    // afterwards.
    if (!Survives([&] { DoIsEnabled(AIndex, enabled); }) || button.Gone() || ButtonCount() != count)
        return false;
    // A yes from the handler cannot enable a button that is already disabled; UpdateButtons and
    // CM_ENABLEDCHANGED reset the state first.
    AButton.SetEnabled(enabled && AButton.Enabled());
    return true;
}

void TCustomRurOfficeRadioGroup::PlaceButtons(const std::vector<TRect>& APlaces)
{
    // The buttons' windows move together in one batch, each once; their bounds follow their
    // windows. Buttons without a window, or all of them when the system refuses the batch, are
    // placed one by one.
    HDWP batch = BeginDeferWindowPos(int(APlaces.size()));
    // DeferWindowPos may return a different handle, or null on failure, so its result replaces the
    // batch and a null ends the loop.
    for (size_t i = 0; i < APlaces.size() && batch; ++i) {
        const TRect& r = APlaces[i];
        if (FButtons[i]->HandleAllocated())
            batch = DeferWindowPos(batch, FButtons[i]->Handle(), nullptr, r.Left, r.Top, r.Width(), r.Height(),
                                   SWP_NOZORDER | SWP_NOACTIVATE);
    }
    const bool moved = batch && EndDeferWindowPos(batch);
    for (size_t i = 0; i < APlaces.size(); ++i) {
        TRurGroupButton* button = FButtons[i];
        // Buttons moved by the batch skip SetBoundsRect, so the background taken at the old place
        // is dropped explicitly.
        if (moved && button->HandleAllocated())
            button->ForgetBackground();
        else
            button->SetBoundsRect(APlaces[i]);
    }
}

void TCustomRurOfficeRadioGroup::BeforeAutoSize()
{
    for (TRurGroupButton* button : FButtons)
        button->SetAutoSize(true);
}

// Each update asks OnIsEnabled again for the items, so newly disabled ones take effect here.
void TCustomRurOfficeRadioGroup::Update()
{
    TRurGroupBox::Update();
    ArrangeButtons();
}

// ---- Clicks and focus ------------------------------------------------------------------------------

void TCustomRurOfficeRadioGroup::ButtonClick(TObject* ASender)
{
    if (FUpdating || !CanModify())
        return;
    const int index = IndexOfButton(dynamic_cast<TRurGroupButton*>(ASender));
    if (index < 0 || index == FItemIndex)
        return;
    // The index moves before the handlers run, so they read the new ItemIndex. Click comes last,
    // with no member used after it.
    FItemIndex = index;
    Changed();
    Click();
}

void TCustomRurOfficeRadioGroup::ButtonEnter(TObject* ASender)
{
    FFocusButtonIdx = IndexOfButton(dynamic_cast<TRurGroupButton*>(ASender));
}

// ---- Window, streaming and messages ---------------------------------------------------------------

void TCustomRurOfficeRadioGroup::CreateWnd()
{
    TRurGroupBox::CreateWnd();
    if (AutoSize() != RurGroupBox::gasNone) {
        // Placing needs the window made by the base class, and it comes before the group sizes
        // itself.
        ArrangeButtons();
        DoAutoSize();
    }
}

void TCustomRurOfficeRadioGroup::ReadState(TReader& AReader)
{
    FReading = true;
    TRurGroupBox::ReadState(AReader);
    FReading = false;
    // One rebuild covers all that was read. If the form is still loading, its layout pass is
    // skipped and Loaded makes up for it.
    UpdateButtons();
}

void TCustomRurOfficeRadioGroup::Loaded()
{
    TRurGroupBox::Loaded();
    ArrangeButtons();
}

void TCustomRurOfficeRadioGroup::WndProc(TMessage& AMessage)
{
    switch (AMessage.Msg) {
    case CM_ENABLEDCHANGED:
        TRurGroupBox::WndProc(AMessage);
        // When the caption's check box is shown but unchecked, the buttons keep the enabled state
        // they have.
        if (!CheckBox()->Visible() || CheckBox()->Checked())
            for (TRurGroupButton* button : FButtons) {
                button->SetDisabledFontColor(DisabledFontColor());
                button->SetEnabled(Enabled());
            }
        // The items a handler keeps disabled stay so.
        ArrangeButtons();
        return;
    case CM_FONTCHANGED:
    case WM_SIZE:
        TRurGroupBox::WndProc(AMessage);
        // A resize made by auto-sizing itself does not start another layout. A font change does in
        // either case, because the text height feeds the rows.
        if (AMessage.Msg == CM_FONTCHANGED || !AutoSizing())
            ArrangeButtons();
        return;
    case CM_ENTER:
        TRurGroupBox::WndProc(AMessage);
        // The remembered index may be -1 or lie past the end after items were removed, so it is
        // checked before the last entered button gets the focus back.
        if (FFocusButtonIdx >= 0 && FFocusButtonIdx < ButtonCount() &&
            FButtons[size_t(FFocusButtonIdx)]->HandleAllocated()) {
            FButtons[size_t(FFocusButtonIdx)]->SetFocus();
            Invalidate();
        }
        return;
    default: TRurGroupBox::WndProc(AMessage);
    }
}
