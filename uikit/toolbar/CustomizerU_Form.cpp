// The customizer dialog, and the customizer showing it.
#include "CustomizerU_Form.h"

#include <algorithm>

#include "ComponentLink.h"
#include "CustomizerBtnU.h"
#include "Dialogs.h"
#include "ImgList.h"
#include "RurGlowButton.h"
#include "RurToolBar_Button.h"
#include "RurToolBar_Container.h"
#include "RurToolBar_ToolBar.h"
#include "SysUtils.h"

namespace {

// The reset button's modal result, which the customizer answers with ResetLayout.
constexpr int ResetModalResult = 13;

// ShowDialog shows or hides these four together by the ReOrder option. The strings are component
// names looked up at run time, so they must match the form's.
const char16_t* const ReorderButtons[] = {u"TopButton", u"BottomButton", u"UpButton", u"DownButton"};
// The buttons stacked under the move group, in order.
const char16_t* const StackedButtons[] = {u"AddButton",    u"AddGlowButton", u"SeparatorButton",
                                          u"DeleteButton", u"ClearButton",   u"BtnEdit"};

// The record of a placed toolbar button or glow button: the values the dialog edits.
template <class TPlacedButton>
TATBItemProp* RecordOfButton(TPlacedButton* button)
{
    // The new record passes to the list line that AddItemLine creates. IsATBButton and
    // IsGlowButton stay false here, since IsButton recognises a placed item by the class of
    // ATBItem.
    auto* prop = new TATBItemProp;
    prop->ATBItem = button;
    prop->CommandID = button->CommandID();
    prop->CustomizerCreated = button->CustomizerCreated();
    prop->Caption = button->Caption();
    prop->Hint = button->Hint();
    prop->Visible = button->Visible();
    prop->ImageIndex = button->ImageIndex();
    prop->ShowCaption = button->ShowCaption();
    return prop;
}

int TextHeightOf(TCanvas* canvas, const String& text) { return canvas->TextHeight(text); }

} // namespace

// Scales a length laid out at 96 pixels per inch and rounds to the nearest pixel: 193 at 120
// pixels per inch gives 241.
int DesignToForm(const TCustomForm* form, int pixels) { return MulDiv(pixels, form->PixelsPerInch(), 96); }

int ImageLineHeight(const TControl* control, const TCustomImageList* images)
{
    // Measured on a bitmap: the control may have no window yet.
    TBitmap measure;
    // Without the control's font the bitmap would measure in its own default one.
    measure.Canvas()->Font()->Assign(control->Font());
    // The draw handlers put an image 2 pixels below the line's top, so 3 extra pixels leave one
    // free under it: 16-pixel images give 19. A taller font wins over that.
    return std::max(images->Height() + 3, TextHeightOf(measure.Canvas(), u"Wg"));
}

TAVIN_PUBLISHED(TCustomizerForm)
{
    TAVIN_METHOD(FormCreate);
    TAVIN_METHOD(FormDestroy);
    TAVIN_METHOD(TopButtonClick);
    TAVIN_METHOD(UpButtonClick);
    TAVIN_METHOD(DownButtonClick);
    TAVIN_METHOD(BottomButtonClick);
    TAVIN_METHOD(AddButtonClick);
    TAVIN_METHOD(AddGlowButtonClick);
    TAVIN_METHOD(SeparatorButtonClick);
    TAVIN_METHOD(DeleteButtonClick);
    TAVIN_METHOD(ClearButtonClick);
    TAVIN_METHOD(BtnEditClick);
    TAVIN_METHOD(OkBitBtnClick);
    TAVIN_METHOD(LstBxCommandClick);
    TAVIN_METHOD(LstBxToolBarItemsClick);
    TAVIN_METHOD(LstBxToolBarItemsDblClick);
    TAVIN_METHOD(LstBxToolBarItemsMouseUp);
    TAVIN_METHOD(LstBxToolBarItemsDragOver);
    TAVIN_METHOD(LstBxToolBarItemsDragDrop);
    TAVIN_METHOD(LstBxToolBarItemsDrawItem);
    TAVIN_METHOD(CmBxIconDrawItem);
    TAVIN_METHOD(CmBxGlphPosChange);
    TAVIN_METHOD(EdtCaptionChange);
    TAVIN_METHOD(ChkLargeIconClick);
}

TRurToolBar* TCustomizerForm::ToolBar() const { return FToolBarCustomizer ? FToolBarCustomizer->RurToolBar() : nullptr; }

TATBItemProp* TCustomizerForm::LineRecord(int index) const
{
    // An index of -1, which the list gives for no selection, yields null, so callers pass
    // ItemIndex() unchecked. Lines added without a record yield null as well.
    TStrings* items = LstBxToolBarItems()->Items();
    return index >= 0 && index < items->Count() ? static_cast<TATBItemProp*>(items->Objects(index)) : nullptr;
}

// Filling the editors fires the same change handlers as typing does. While this flag is set
// SetModified ignores them; LoadComponents clears it as its last step.
void TCustomizerForm::FormCreate(TObject*) { FLoading = true; }

void TCustomizerForm::FormDestroy(TObject*) { ClearLines(); }

void TCustomizerForm::ShowCaptionEditor(bool value)
{
    EdtCaption()->SetVisible(value);
    Child<TLabel>(u"LblCaption")->SetVisible(value);
}

void TCustomizerForm::ShowGlyphPositionEditor(bool value)
{
    CmBxGlphPos()->SetVisible(value);
    Child<TLabel>(u"LblGlphPos")->SetVisible(value);
}

void TCustomizerForm::LoadComponents()
{
    TRurToolBar* toolBar = ToolBar();
    if (!toolBar)
        return;
    TCustomImageList* images = toolBar->Images();
    TListBox* items = LstBxToolBarItems();
    if (images)
        items->SetItemHeight(ImageLineHeight(items, images));
    // Lines are added in toolbar order. Each kind of control gets a record suited to it, and that
    // record is what the edit, paint and save code later reads through LineRecord.
    for (int i = 0; i < toolBar->ToolBarControlCount(); ++i) {
        TControl* control = toolBar->ToolBarControls(i);
        if (auto* button = dynamic_cast<TRurToolBarButton*>(control)) {
            TATBItemProp* prop = RecordOfButton(button);
            prop->ForceImageIndex = button->ForceImageIndex();
            AddItemLine(button->Caption(), prop);
        } else if (dynamic_cast<TRurToolBarSeparator*>(control)) {
            auto* prop = new TATBItemProp;
            prop->ATBItem = control;
            AddItemLine(u"Separator", prop);
        } else if (auto* glow = dynamic_cast<TRurCustomGlowButton*>(control)) {
            AddItemLine(glow->Caption(), RecordOfButton(glow));
        } else if (dynamic_cast<TRurToolBarContainer*>(control)) {
            auto* prop = new TATBItemProp;
            prop->ATBItem = control;
            prop->Visible = control->Visible();
            // A container without a caption is listed under its component name, so its line is not
            // blank.
            AddItemLine(control->Caption().empty() ? control->Name() : control->Caption(), prop);
        } else {
            // Other controls get a line without a record: they can be moved and deleted, but
            // BtnEdit stays disabled for them.
            items->Items()->Add(control->Name());
        }
    }
    // Commands are listed in collection order, because the list index is used as the command's
    // index by LstBxCommandClick and as CommandID by AddCommand.
    TATBCommands* commands = FToolBarCustomizer->Commands();
    for (int i = 0; i < commands->Count(); ++i)
        LstBxCommand()->Items()->Add(commands->Items(i)->Caption());

    TComboBox* icons = CmBxIcon();
    const TDialogSettings* settings = FToolBarCustomizer->DialogSettings();
    if (images) {
        icons->SetItemHeight(ImageLineHeight(icons, images));
        for (int i = 0; i < images->Count(); ++i)
            icons->Items()->Add(IntToStr(i));
    }
    icons->Items()->Add(settings->GlyphEditNoneIconCaption());
    icons->SetVisible(images && images->Count() > 0 && settings->EditGlyphVisible());
    // The command list takes the chooser's place when it is hidden.
    LstBxCommand()->SetHeight(DesignToForm(this, icons->Visible() ? 193 : 219));

    EdtCaption()->SetText(toolBar->Caption());
    CmBxGlphPos()->SetItemIndex(0);
    for (int i = 0; i < toolBar->ToolBarControlCount(); ++i)
        if (auto* button = dynamic_cast<TRurToolBarButton*>(toolBar->ToolBarControls(i))) {
            CmBxGlphPos()->SetItemIndex(static_cast<int>(button->GlyphPosition()));
            break;
        }
    // The first test keeps the box unchecked when neither the customizer's large list nor the
    // toolbar's list is set, as two null pointers would compare equal.
    ChkLargeIcon()->SetChecked(FToolBarCustomizer->LargeImages() &&
                               FToolBarCustomizer->LargeImages() == toolBar->Images());
    if (LstBxCommand()->Count() > 0) {
        LstBxCommand()->SetItemIndex(0);
        // Selecting a line in code raises no click, so the handler is called by hand to bring the
        // icon chooser in step with the first command.
        LstBxCommandClick(LstBxCommand());
    }
    if (items->Count() > 0)
        items->SetItemIndex(0);
    // Has to be set before UpdateButtons below, which reads it to enable the edit button.
    FCanEditBtn = FToolBarCustomizer->ButtonProperties()->Any();
    ArrangeOptionControls();
    UpdateButtons();
    FLoading = false;
}

void TCustomizerForm::ArrangeOptionControls()
{
    // Runs after the captions are set and the editors shown or hidden, since it places controls by
    // the labels' widths and by which editors are visible.
    auto* lblCaption = Child<TLabel>(u"LblCaption");
    auto* lblGlyph = Child<TLabel>(u"LblGlphPos");
    TEdit* caption = EdtCaption();
    TComboBox* position = CmBxGlphPos();
    TCheckBox* large = ChkLargeIcon();
    lblCaption->SetVisible(caption->Visible());
    lblGlyph->SetVisible(position->Visible());
    const bool both = caption->Visible() && position->Visible();
    const bool one = caption->Visible() != position->Visible();
    // Only the chooser: it moves to the front of the group.
    const int gap = DesignToForm(this, 5);
    // With a label 70 wide and a gap of 5 at 96 pixels per inch, the label goes to 6 and the
    // chooser to 81. The general step further down then computes 81 - 5 - 70 = 6 and leaves the
    // label there.
    if (one && position->Visible()) {
        lblGlyph->SetLeft(DesignToForm(this, 6));
        position->SetLeft(lblGlyph->Left() + lblGlyph->Width() + gap);
    }
    if (large->Visible()) {
        // Three places for the check box: on a second row under both editors, to the right of a
        // single one, or at the front of the group when it is alone.
        const TPoint at = both ? TPoint{50, 43} : one ? TPoint{200, 19} : TPoint{7, 16};
        large->SetBounds(DesignToForm(this, at.X), DesignToForm(this, at.Y), large->Width(), large->Height());
    }
    caption->SetLeft(lblCaption->Left() + lblCaption->Width() + gap);
    lblGlyph->SetLeft(position->Left() - gap - lblGlyph->Width());

    auto* group = Child<TGroupBox>(u"GroupBox2");
    const bool groupShown = caption->Visible() || position->Visible() || large->Visible();
    // Going on only when the group's visibility changes keeps a repeated call from shrinking the
    // dialog a second time.
    if (groupShown == group->Visible())
        return;
    group->SetVisible(groupShown);
    if (groupShown)
        return;
    // The dialog loses the group's height; OK and Cancel move up, Reset takes OK's top.
    const int h = group->Height();
    // For a group 60 high, a client height of 400 becomes 340 and an OK button at 360 goes to 300.
    SetClientHeight(ClientHeight() - h);
    auto* ok = Child<TButton>(u"BtnOk");
    auto* cancel = Child<TButton>(u"BtnCancel");
    ok->SetTop(ok->Top() - h);
    cancel->SetTop(cancel->Top() - h);
    Child<TButton>(u"BtnReset")->SetTop(ok->Top());
}

void TCustomizerForm::UpdateButtons()
{
    TListBox* items = LstBxToolBarItems();
    const int selected = items->ItemIndex(), count = items->Count();
    const bool reorder = FToolBarCustomizer && FToolBarCustomizer->Options()->ReOrder();
    // Null when nothing is selected, which disables the edit button in the next line.
    const TATBItemProp* prop = LineRecord(selected);
    SpeedButton(u"BtnEdit")->SetEnabled(FCanEditBtn && prop && prop->IsButton());
    SpeedButton(u"TopButton")->SetEnabled(selected > 0 && reorder);
    SpeedButton(u"UpButton")->SetEnabled(selected > 0 && reorder);
    // The test for selected >= 0 matters here: -1 is also less than count - 1 as soon as the list
    // has a line. Of three lines, the last one can go up but not down.
    SpeedButton(u"DownButton")->SetEnabled(selected >= 0 && selected < count - 1 && reorder);
    SpeedButton(u"BottomButton")->SetEnabled(selected >= 0 && selected < count - 1 && reorder);
    SpeedButton(u"AddButton")->SetEnabled(LstBxCommand()->ItemIndex() >= 0);
    SpeedButton(u"DeleteButton")->SetEnabled(selected >= 0);
    SpeedButton(u"ClearButton")->SetEnabled(count > 0);
}

void TCustomizerForm::SetModified()
{
    // ShowDialog reloads the layout after OK only when this mark is set.
    if (!FLoading)
        FModified = true;
}

void TCustomizerForm::CmBxGlphPosChange(TObject*) { SetModified(); }
void TCustomizerForm::EdtCaptionChange(TObject*) { SetModified(); }
void TCustomizerForm::ChkLargeIconClick(TObject*) { SetModified(); }
void TCustomizerForm::LstBxToolBarItemsClick(TObject*) { UpdateButtons(); }
void TCustomizerForm::LstBxToolBarItemsMouseUp(TObject*, TMouseButton, TShiftState, int, int) { UpdateButtons(); }

void TCustomizerForm::LstBxToolBarItemsDragOver(TObject*, TObject* source, int, int, TDragState, bool& accept)
{
    accept = source == LstBxToolBarItems() || source == LstBxCommand();
}

void TCustomizerForm::LstBxToolBarItemsDragDrop(TObject*, TObject* source, int x, int y)
{
    TListBox* items = LstBxToolBarItems();
    if (source == items) {
        // The selected line moves to the line under the pointer.
        const int under = items->ItemAtPos(Point(x, y), true);
        // A drop below the last line gives -1 for the line under the pointer and changes nothing.
        if (items->ItemIndex() >= 0 && under >= 0)
            MoveSelected(under);
    } else if (source == LstBxCommand()) {
        // Inserted after the selected line, as the add button does, not at the pointer.
        AddButtonClick(source);
    }
}

void TCustomizerForm::LstBxToolBarItemsDblClick(TObject*)
{
    TSpeedButton* edit = SpeedButton(u"BtnEdit");
    // Both states count: UpdateButtons sets Enabled from the selection, while ShowDialog hides the
    // button when the EditButton option is off.
    if (edit->Enabled() && edit->Visible())
        BtnEditClick(edit);
}

void TCustomizerForm::LstBxCommandClick(TObject*)
{
    const int command = LstBxCommand()->ItemIndex();
    if (command >= 0 && FToolBarCustomizer) {
        const int icon = FToolBarCustomizer->Commands()->Items(command)->ItemIndex();
        TComboBox* icons = CmBxIcon();
        const int line = icon >= 0 ? icon : icons->Items()->Count() - 1;
        if (line < icons->Items()->Count())
            icons->SetItemIndex(line);
    }
    UpdateButtons();
}

// ---- List edits ----------------------------------------------------------------------------

void TCustomizerForm::DeleteLine(int index)
{
    TStrings* items = LstBxToolBarItems()->Items();
    // The line owns its record and the list does not free it, so it goes before the line that
    // points to it. Deleting the null of a line without a record does nothing.
    delete static_cast<TATBItemProp*>(items->Objects(index));
    items->Delete(index);
}

void TCustomizerForm::AddItemLine(const String& text, TATBItemProp* prop)
{
    LstBxToolBarItems()->Items()->AddObject(text, prop);
    // Asks to be told when the toolbar item is freed, so that Notification can drop the line.
    // ATBItem must therefore be a live component here; lines made in the dialog have none and go
    // through InsertLine.
    static_cast<TComponent*>(prop->ATBItem)->FreeNotification(this);
}

void TCustomizerForm::Notification(TComponent* component, TOperation operation)
{
    TForm::Notification(component, operation);
    // While the form itself is being destroyed its list may be going too, so the lines are left
    // alone.
    if (operation == opRemove && !ComponentState().Contains(csDestroying))
        DropLinesOf(component);
}

void TCustomizerForm::DropLinesOf(TComponent* item)
{
    TListBox* list = LstBxToolBarItems();
    if (!list)
        return;
    TStrings* items = list->Items();
    const int selected = list->ItemIndex();
    bool dropped = false;
    // Runs backwards because deleting a line shifts those after it down by one.
    for (int i = items->Count() - 1; i >= 0; --i)
        if (TATBItemProp* prop = LineRecord(i); prop && prop->ATBItem == item) {
            // The record is handed to FDroppedRecords rather than deleted here, so code that still
            // holds a pointer to it while the item is freed can go on using it.
            FDroppedRecords.emplace_back(prop);
            items->Delete(i);
            dropped = true;
        }
    if (!dropped)
        return;
    // The line now at the selected place stays selected, or the last when the list got shorter.
    list->SetItemIndex(selected < 0 ? -1 : std::min(selected, items->Count() - 1));
    UpdateButtons();
}

void TCustomizerForm::ClearLines()
{
    TListBox* list = LstBxToolBarItems();
    if (!list)
        return;
    // The records go first, as Clear would lose the pointers to them. The toolbar items they refer
    // to are not owned by them and stay.
    for (int i = 0; i < list->Items()->Count(); ++i)
        delete static_cast<TATBItemProp*>(list->Items()->Objects(i));
    list->Items()->Clear();
}

void TCustomizerForm::MoveSelected(int to)
{
    TListBox* items = LstBxToolBarItems();
    const int selected = items->ItemIndex();
    if (selected < 0)
        return;
    // The lines between shift by one and the record travels with its text: moving the first of A B
    // C D to position 2 gives B C A D. The selection then follows the moved line.
    items->Items()->Move(selected, to);
    items->SetItemIndex(to);
    SetModified();
    UpdateButtons();
}

void TCustomizerForm::ExchangeAndSelect(int a, int b)
{
    TListBox* items = LstBxToolBarItems();
    items->Items()->Exchange(a, b);
    // Callers pass the selected line as a, so after the exchange it sits at b and stays selected.
    items->SetItemIndex(b);
    SetModified();
    UpdateButtons();
}

void TCustomizerForm::TopButtonClick(TObject*) { MoveSelected(0); }

void TCustomizerForm::BottomButtonClick(TObject*) { MoveSelected(LstBxToolBarItems()->Count() - 1); }

void TCustomizerForm::UpButtonClick(TObject*)
{
    TListBox* items = LstBxToolBarItems();
    const int selected = items->ItemIndex(), last = items->Count() - 1;
    if (last < 0)
        return;
    // Without a selection the first press just selects the last line; no line moves and the dialog
    // is not marked as modified.
    if (selected < 0) {
        items->SetItemIndex(last);
        UpdateButtons();
    } else {
        ExchangeAndSelect(selected, selected == 0 ? last : selected - 1);
    }
}

void TCustomizerForm::DownButtonClick(TObject*)
{
    TListBox* items = LstBxToolBarItems();
    const int selected = items->ItemIndex(), last = items->Count() - 1;
    if (last < 0)
        return;
    if (selected < 0) {
        items->SetItemIndex(0);
        UpdateButtons();
    } else {
        ExchangeAndSelect(selected, selected == last ? 0 : selected + 1);
    }
}

void TCustomizerForm::InsertLine(const String& text, TATBItemProp* prop)
{
    TListBox* items = LstBxToolBarItems();
    const int selected = items->ItemIndex();
    int at = items->Count();
    if (selected >= 0 && selected < items->Count() - 1)
        at = selected + 1;
    items->Items()->InsertObject(at, text, prop);
    items->SetItemIndex(at);
    SetModified();
    UpdateButtons();
}

void TCustomizerForm::AddCommand(bool glow)
{
    const int command = LstBxCommand()->ItemIndex();
    if (command < 0)
        return;
    auto* prop = new TATBItemProp;
    // ATBItem stays null until a layout builds a real control, so these flags are what tells
    // IsButton and the painting what the line stands for.
    prop->IsATBButton = !glow;
    prop->IsGlowButton = glow;
    prop->CustomizerCreated = true;
    prop->ImageIndex = CmBxIcon()->ItemIndex();
    prop->ForceImageIndex = true;
    // Takes the command's caption as listed, with its underscores; the hint starts out as the same
    // text.
    prop->Caption = prop->Hint = LstBxCommand()->Items()->Strings(command);
    prop->Visible = true;
    prop->CommandID = command;
    InsertLine(prop->Caption, prop);
}

void TCustomizerForm::AddButtonClick(TObject*) { AddCommand(false); }
void TCustomizerForm::AddGlowButtonClick(TObject*) { AddCommand(true); }

void TCustomizerForm::SeparatorButtonClick(TObject*)
{
    if (!ToolBar())
        return;
    auto* prop = new TATBItemProp;
    prop->IsSeparator = true;
    prop->CustomizerCreated = true;
    // With RurToolBarSeparator1 on the toolbar, the first insertion gets number 2 and the next
    // gets 3. The name stays in FSeparatorNames even if the line is deleted again. The line itself
    // shows "Separator".
    prop->Caption = UniqueSeparatorName(ToolBar(), FSeparatorNames);
    InsertLine(u"Separator", prop);
}

void TCustomizerForm::DeleteButtonClick(TObject*)
{
    TListBox* items = LstBxToolBarItems();
    const int selected = items->ItemIndex();
    if (selected >= 0) {
        DeleteLine(selected);
        // The next line takes the deleted one's place and is selected. After deleting the last of
        // three, min(2, 1) picks the new last; an emptied list gives -1.
        items->SetItemIndex(std::min(selected, items->Count() - 1));
    } else {
        items->SetItemIndex(items->Count() - 1);
    }
    SetModified();
    UpdateButtons();
}

void TCustomizerForm::ClearButtonClick(TObject*)
{
    if (MessageDlg(u"Are you sure that you want to clear ToolBar?", mtConfirmation, {mbYes, mbNo}, 0) == mrNo)
        return;
    // Only the dialog's lines go. The toolbar keeps its items until OK has saved the layout and
    // ShowDialog loads it.
    ClearLines();
    SetModified();
    UpdateButtons();
}

void TCustomizerForm::OkBitBtnClick(TObject*)
{
    // Saving comes before the modal result: if it throws, mrOk is not set and the dialog is not
    // closed as if the layout had been stored.
    SaveLayout();
    SetModalResult(mrOk);
}

void TCustomizerForm::SaveLayout()
{
    if (!FToolBarCustomizer)
        return;
    TCustomizedLayout layout;
    // Visibility decides which head values count: an editor the application has hidden hands over
    // its value marked as absent.
    layout.HasCaption = EdtCaption()->Visible();
    layout.Caption = EdtCaption()->Text();
    layout.HasGlyphPosition = CmBxGlphPos()->Visible();
    layout.GlyphPosition = CmBxGlphPos()->ItemIndex();
    layout.HasLargeIcon = ChkLargeIcon()->Visible();
    layout.LargeIcon = ChkLargeIcon()->Checked();
    TStrings* items = LstBxToolBarItems()->Items();
    for (int i = 0; i < items->Count(); ++i)
        layout.Lines.push_back({items->Strings(i), LineRecord(i)});
    // The layout borrows the records for the length of this call; the lines go on owning them.
    SaveCustomizedLayout(FToolBarCustomizer, layout);
}

// ---- Painting ------------------------------------------------------------------------------

void TCustomizerForm::LstBxToolBarItemsDrawItem(TWinControl*, int index, TRect rect, UINT)
{
    TListBox* list = LstBxToolBarItems();
    TCanvas* canvas = list->Canvas();
    canvas->FillRect(rect);
    TRurToolBar* toolBar = ToolBar();
    TCustomImageList* images = toolBar ? toolBar->Images() : nullptr;
    // Collects the text's left offset. A 16-pixel list image gives 2 + 16 + 8 and the closing 8,
    // so 34; a separator gives 18.
    int x = 2;
    auto drawImage = [&](TCustomImageList* from, int image) {
        from->Draw(canvas, rect.Left + 2, rect.Top + 2, image);
        x += from->Width() + 8;
    };
    if (const TATBItemProp* prop = LineRecord(index)) {
        if (auto* button = dynamic_cast<TRurToolBarButton*>(prop->ATBItem)) {
            if (!button->Glyph()->Empty()) {
                canvas->Draw(rect.Left + 2, rect.Top + 2, button->Glyph());
                x += button->Glyph()->Width();
            } else if (button->ImageIndex() >= 0 && images) {
                // Draws the record's index rather than the button's, so an icon changed in the
                // dialog shows before the toolbar has it.
                drawImage(images, prop->ImageIndex);
            } else if (images) {
                // Leaves the room an image would take, which keeps the captions of buttons with
                // and without icons in one column.
                x += images->Width() + 8;
            }
        } else if (dynamic_cast<TRurToolBarSeparator*>(prop->ATBItem) || prop->IsSeparator) {
            x += 8;
        } else if (auto* glow = dynamic_cast<TRurCustomGlowButton*>(prop->ATBItem)) {
            TGDIPPicture* picture = glow->Picture();
            if (!picture->Empty()) {
                picture->GetImageSizes();
                canvas->Draw(rect.Left + 2, rect.Top + 2, picture);
                x += picture->Width();
            } else if (glow->ImageIndex() >= 0 && glow->Images()) {
                // A glow button brings its own image list, which need not be the toolbar's.
                drawImage(glow->Images(), prop->ImageIndex);
            }
        } else if ((prop->IsATBButton || prop->IsGlowButton) && images && prop->ImageIndex >= 0) {
            // Reached for lines inserted in the dialog, which have no control to ask and take
            // their icon from the toolbar's list.
            drawImage(images, prop->ImageIndex);
        }
    }
    x += 8;
    // Set after FillRect, which needs the solid brush; the text is then drawn without a background
    // box of its own.
    canvas->Brush()->SetStyle(bsClear);
    const String text = list->Items()->Strings(index);
    // The height of "Wg" rather than of the text itself puts all lines at the same level: an item
    // height of 19 and a text height of 13 start it 3 pixels down.
    canvas->TextOut(rect.Left + x, rect.Top + (list->ItemHeight() - TextHeightOf(canvas, u"Wg")) / 2, text);
}

void TCustomizerForm::CmBxIconDrawItem(TWinControl*, int index, TRect rect, UINT)
{
    TComboBox* icons = CmBxIcon();
    TCanvas* canvas = icons->Canvas();
    canvas->FillRect(rect);
    TCustomImageList* images = ToolBar() ? ToolBar()->Images() : nullptr;
    const int count = images ? images->Count() : 0;
    if (images && index < count) {
        images->Draw(canvas, rect.Left + 2, rect.Top + 2, index);
        return;
    }
    if (index == count) {
        canvas->Brush()->SetStyle(bsClear);
        canvas->TextOut(rect.Left + 4, rect.Top + (icons->ItemHeight() - TextHeightOf(canvas, u"Wg")) / 2,
                        icons->Items()->Strings(index));
    }
}

// ---- The customizer's side -----------------------------------------------------------------

void TRurToolBarCustomizer::ShowDialog()
{
    if (!FRurToolBar)
        return;
    // The dialog is the customizer's: a handler or the modal loop that frees the customizer frees
    // the dialog with it, and the link then lets it be.
    TComponentLink<TCustomizerForm> dialog(CreateForm<TCustomizerForm>(this));
    struct TFreeDialog {
        const TComponentLink<TCustomizerForm>& Dialog;
        // Runs on every way out of ShowDialog, exceptions included. Being declared after the link,
        // the guard is destroyed before it and can still ask whether the form exists.
        ~TFreeDialog()
        {
            // Its OnDestroy frees the records of its lines, while the whole dialog lives.
            if (TCustomizerForm* shown = Dialog.Get())
                shown->Free();
        }
    } freeDialog{dialog};
    // Needed before LoadComponents, which finds the toolbar through this pointer and returns at
    // once without it.
    dialog->SetToolBarCustomizer(this);
    const TDialogSettings* d = FDialogSettings.get();
    const std::pair<const char16_t*, String> hints[] = {
        {u"UpButton", d->UpHint()},           {u"TopButton", d->TopHint()},
        {u"DeleteButton", d->DeleteHint()},   {u"BtnEdit", d->EditHint()},
        {u"AddButton", d->AddHint()},         {u"SeparatorButton", d->AddSeparatorHint()},
        {u"ClearButton", d->DeleteAllHint()}, {u"BottomButton", d->BottomHint()},
        {u"DownButton", d->DownHint()},       {u"AddGlowButton", d->AddGlowButtonHint()}};
    for (const auto& [name, hint] : hints)
        dialog->SpeedButton(name)->SetHint(hint);
    const std::pair<const char16_t*, String> captions[] = {{u"LblToolbarItems", d->ToolBarLabel()},
                                                           {u"LblCaption", d->CaptionLabel()},
                                                           {u"LblGlphPos", d->GlyphPosLabel()},
                                                           {u"LblCommands", d->CommandLabel()},
                                                           {u"ChkLargeIcon", d->LargeIconCheck()}};
    // Done before LoadComponents, because ArrangeOptionControls places the editors by the width of
    // these labels.
    for (const auto& [name, caption] : captions)
        dialog->Child<TControl>(name)->SetCaption(caption);
    dialog->SetCaption(d->Caption());
    const std::tuple<const char16_t*, String, String> buttons[] = {
        {u"BtnOk", d->OKButtonCaption(), d->OKButtonHint()},
        {u"BtnCancel", d->CancelButtonCaption(), d->CancelButtonHint()},
        {u"BtnReset", d->ResetButtonCaption(), d->ResetButtonHint()}};
    for (const auto& [name, caption, hint] : buttons) {
        dialog->Child<TControl>(name)->SetCaption(caption);
        dialog->Child<TControl>(name)->SetHint(hint);
    }
    TStrings* positions = dialog->CmBxGlphPos()->Items();
    // The lines are refilled as Left, Top, Right, Bottom before LoadComponents selects one by
    // number; the saved glyph position is the number of the line.
    positions->Clear();
    for (const String& line : {d->GlyphPositionLeftCaption(), d->GlyphPositionTopCaption(),
                               d->GlyphPositionRightCaption(), d->GlyphPositionBottomCaption()})
        positions->Add(line);

    // These visibilities must be settled before LoadComponents, whose arranging step reads them to
    // place the editors and to decide whether the group is shown.
    dialog->ShowCaptionEditor(d->EditCaption());
    dialog->ShowGlyphPositionEditor(d->EditGlyphPosition());
    dialog->ChkLargeIcon()->SetVisible(d->LargeIcon() && FLargeImages);
    dialog->LoadComponents();
    dialog->CmBxIcon()->SetEnabled(d->EditGlyph());

    const TCustomizedOptions* o = FOptions.get();
    for (const char16_t* name : ReorderButtons)
        dialog->SpeedButton(name)->SetVisible(o->ReOrder());
    dialog->SpeedButton(u"DeleteButton")->SetVisible(o->Delete());
    dialog->SpeedButton(u"ClearButton")->SetVisible(o->DeleteAll());
    // The command count is known only after LoadComponents has filled the list, so this option
    // step has to follow it.
    dialog->SpeedButton(u"AddButton")->SetVisible(o->AddButton() && dialog->LstBxCommand()->Count() > 0);
    dialog->SpeedButton(u"SeparatorButton")->SetVisible(o->AddSeparator());
    dialog->SpeedButton(u"AddGlowButton")->SetVisible(o->AddGlowButton());
    dialog->SpeedButton(u"BtnEdit")->SetVisible(o->EditButton());
    // Lines are dragged into a new order only when reordering is offered.
    dialog->LstBxToolBarItems()->SetDragMode(o->ReOrder() ? dmAutomatic : dmManual);
    // The buttons under the move group close ranks.
    TSpeedButton* top = dialog->SpeedButton(u"TopButton");
    TSpeedButton* bottom = dialog->SpeedButton(u"BottomButton");
    // When the move group is hidden, the stack starts at its top instead of below it. If it starts
    // at 124, with buttons 26 high and AddButton hidden, AddGlowButton goes to 124 and
    // SeparatorButton to 150.
    int y = top->Visible() ? bottom->Top() + bottom->Height() : top->Top();
    for (const char16_t* name : StackedButtons)
        if (TSpeedButton* button = dialog->SpeedButton(name); button->Visible()) {
            button->SetTop(y);
            y += button->Height();
        }

    // Just below the toolbar, 12 pixels in from its right end, kept inside the work area.
    TWinControl* parent = FRurToolBar->Parent();
    // In the coordinates of the toolbar's parent: a toolbar at 100, 0 that is 300 wide and 30 high
    // gives 388, 31. Without a parent these count as screen coordinates.
    const TPoint below{FRurToolBar->Left() + FRurToolBar->Width() - 12, FRurToolBar->Top() + FRurToolBar->Height() + 1};
    TPoint at = parent ? parent->ClientToScreen(below) : below;
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // With a work area ending at 1040 and a dialog 400 high, a top of 700 would reach 1102, so the
    // dialog moves up to 638.
    if (at.Y + dialog->Height() + 2 > work.bottom)
        at.Y = work.bottom - dialog->Height() - 2;
    if (at.X + dialog->Width() > work.right) {
        // Beside a toolbar docked at the right the dialog goes to its left, so as not to cover it;
        // otherwise it ends at the edge of the work area.
        if (FRurToolBar->Position() == daRight && parent)
            at.X = parent->ClientToScreen(TPoint{FRurToolBar->Left(), 0}).X - dialog->Width();
        else
            at.X = work.right - dialog->Width();
    }
    // The handlers and the modal loop may free the customizer.
    TLifeWatch watch(FLifeMark);
    bool canShow = true;
    // The handler gets the position and the flag by reference, so it can move the dialog or keep
    // it from showing.
    FOnCanShow(this, at.X, at.Y, canShow);
    // Gone() is asked first and no member is touched after it says yes, since this object no
    // longer exists then. The link and the watch are locals and can still be read. The same test
    // follows each later call that runs application code before members are used again.
    if (watch.Gone() || !canShow || !dialog)
        return;
    // Placed after OnCanShow so that the handler's changes to the position take effect; they are
    // not fitted to the work area again.
    dialog->SetBounds(at.X, at.Y, dialog->Width(), dialog->Height());
    FOnBeforeDisplay(this);
    if (watch.Gone() || !dialog)
        return;
    const int result = dialog->ShowModal();
    if (watch.Gone() || !dialog)
        return;
    if (result == mrOk) {
        // OkBitBtnClick has already written the file, and LoadLayout reads it back into the
        // toolbar. An unchanged dialog skips both the rebuild and OnAfterPost.
        if (dialog->Modified()) {
            LoadLayout();
            FOnAfterPost(this);
        }
    } else if (result == ResetModalResult) {
        // Edits made in the list before Reset are dropped, as only OK saves them.
        ResetLayout();
    }
}

void CustomizerUnitInitialize()
{
    // Registration makes the classes known by name, as component streaming needs when it creates a
    // form's parts, so it has to happen before the dialogs are first created.
    RegisterClasses({TCustomizerForm::StaticClass(), TCusBtnForm::StaticClass(), TSpeedButton::StaticClass()});
}
