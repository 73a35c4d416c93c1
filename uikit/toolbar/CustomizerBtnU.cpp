// The button-properties dialog, and the customizer dialog's edit command that runs it.
#include "CustomizerBtnU.h"

#include <algorithm>

#include "CustomizerU_Form.h"
#include "ImgList.h"
#include "Monitors.h"
#include "RurGlowButton.h"
#include "RurToolBar_ToolBar.h"

TAVIN_PUBLISHED(TCusBtnForm)
{
    TAVIN_METHOD(OkBitBtnClick);
    TAVIN_METHOD(CmBxGlyphDrawItem);
}

// Only ends the modal loop. The values stay in the controls until BtnEditClick sees mrOk and calls
// Apply.
void TCusBtnForm::OkBitBtnClick(TObject*) { SetModalResult(mrOk); }

// Needs the customizer to be set already. With a null record the texts and visibility are still
// set, but no values are loaded. Arrange comes last because it measures the labels with their new
// captions and looks at which editors are visible.
void TCusBtnForm::Prepare(const TATBItemProp* prop)
{
    const TDialogSettings* d = FToolBarCustomizer->DialogSettings();
    const TButtonProperties* p = FToolBarCustomizer->ButtonProperties();
    const std::pair<const char16_t*, String> texts[] = {{u"LblBtnCaption", d->ButtonEditCaptionLabel()},
                                                        {u"LblGlyph", d->ButtonEditIconLabel()},
                                                        {u"ChkBtnVis", d->ButtonEditVisibleCheck()},
                                                        {u"ChkBtnShowCap", d->ButtonEditCaptionCheck()},
                                                        {u"LblBtnHint", d->ButtonEditHintLabel()},
                                                        {u"BtnOk", d->OKButtonCaption()},
                                                        {u"BtnCancel", d->CancelButtonCaption()}};
    for (const auto& [name, text] : texts)
        Child<TControl>(name)->SetCaption(text);
    SetCaption(d->ButtonEditCaption());
    Child<TControl>(u"BtnOk")->SetHint(d->OKButtonHint());
    Child<TControl>(u"BtnCancel")->SetHint(d->CancelButtonHint());

    auto* glyphs = Child<TComboBox>(u"CmBxGlyph");
    TRurToolBar* toolBar = FToolBarCustomizer->RurToolBar();
    TCustomImageList* images = toolBar ? toolBar->Images() : nullptr;
    if (p->Glyph() && images) {
        glyphs->SetItemHeight(ImageLineHeight(glyphs, images));
        for (int i = 0; i < images->Count(); ++i)
            glyphs->Items()->Add(IntToStr(i));
        glyphs->Items()->Add(d->GlyphEditNoneIconCaption());
    }
    if (prop) {
        Child<TEdit>(u"EdtBtnCaption")->SetText(prop->Caption);
        Child<TEdit>(u"EdtBtnHint")->SetText(prop->Hint);
        Child<TCheckBox>(u"ChkBtnShowCap")->SetChecked(prop->ShowCaption);
        Child<TCheckBox>(u"ChkBtnVis")->SetChecked(prop->Visible);
        // A glow button the customizer did not make keeps its own icon.
        auto* glow = dynamic_cast<TRurCustomGlowButton*>(prop->ATBItem);
        // The cast also gives null for an item of another class, which leaves the chooser enabled.
        // Apply reads the disabled state as the sign to leave the icon alone.
        glyphs->SetEnabled(!glow || glow->CustomizerCreated());
        // An ImageIndex of -1 selects no line, not the None line. An index past the list is not
        // selected at all: with five images and None, 7 fails the test against 6.
        if (!glyphs->Enabled())
            glyphs->SetItemIndex(-1);
        else if (prop->ImageIndex < glyphs->Items()->Count())
            glyphs->SetItemIndex(prop->ImageIndex);
    }
    Child<TEdit>(u"EdtBtnCaption")->SetEnabled(p->Caption());
    // Hidden controls keep the values loaded above, and Apply reads them back, so hiding a field
    // does not lose the record's value.
    Child<TControl>(u"EdtBtnHint")->SetVisible(p->Hint());
    Child<TControl>(u"LblBtnHint")->SetVisible(p->Hint());
    glyphs->SetVisible(p->Glyph());
    Child<TControl>(u"LblGlyph")->SetVisible(p->Glyph());
    Child<TControl>(u"ChkBtnShowCap")->SetVisible(p->ShowCaption());
    Child<TControl>(u"ChkBtnVis")->SetVisible(p->Visible());
    Arrange();
}

void TCusBtnForm::Arrange()
{
    auto* showCaption = Child<TCheckBox>(u"ChkBtnShowCap");
    auto* visible = Child<TCheckBox>(u"ChkBtnVis");
    // Without the caption check the visible check takes its place in the top row. If the rows are
    // laid out below, its left is set once more and only the new top remains.
    if (!showCaption->Visible() && visible->Visible())
        visible->SetBounds(DesignToForm(this, 139), DesignToForm(this, 11), visible->Width(), visible->Height());
    const std::pair<const char16_t*, const char16_t*> rows[] = {
        {u"LblBtnCaption", u"EdtBtnCaption"}, {u"LblBtnHint", u"EdtBtnHint"}, {u"LblGlyph", u"CmBxGlyph"}};
    // Only rows with a visible editor count, so a long label of a hidden row does not push the
    // editors to the right.
    int w = 0;
    for (const auto& [label, editor] : rows)
        if (Child<TControl>(editor)->Visible())
            w = std::max(w, Child<TControl>(label)->Width());
    if (w <= 0)
        return;
    // Labels right-aligned before a common editor column; the checks follow the editors.
    for (const auto& [label, editor] : rows) {
        // With no scaling and a widest label of 60, editors start at 72 and labels end at 67; a
        // label 40 wide therefore starts at 27.
        Child<TControl>(editor)->SetLeft(w + DesignToForm(this, 12));
        auto* l = Child<TControl>(label);
        l->SetLeft(w + DesignToForm(this, 7) - l->Width());
    }
    const int editWidth = Child<TControl>(u"EdtBtnCaption")->Width();
    // The checks move only to the right, to 4 design units past the caption editor's right edge
    // (12 + 4 = 16), and stay put if they are already further out.
    const int left = std::max(showCaption->Left(), w + DesignToForm(this, 16) + editWidth);
    showCaption->SetLeft(left);
    visible->SetLeft(left);
    auto* group = Child<TGroupBox>(u"GroupBox1");
    // The editor's width serves as the room a check needs. The box and then the form only grow
    // here, they do not shrink.
    if (left + editWidth >= group->Width()) {
        group->SetWidth(left + editWidth + DesignToForm(this, 3));
        const int edge = group->Left() + group->Width();
        if (edge >= ClientWidth())
            SetClientWidth(edge + DesignToForm(this, 6));
    }
    auto* ok = Child<TButton>(u"BtnOk");
    auto* cancel = Child<TButton>(u"BtnCancel");
    // The two buttons meet at the form's middle, so this must follow any change of the client
    // width: at 400 wide, an OK button of 75 starts at 125 and Cancel at 200.
    ok->SetLeft(ClientWidth() / 2 - ok->Width());
    cancel->SetLeft(ok->Left() + ok->Width());
}

void TCusBtnForm::Apply(TATBItemProp& prop) const
{
    prop.Caption = Child<TEdit>(u"EdtBtnCaption")->Text();
    prop.Hint = Child<TEdit>(u"EdtBtnHint")->Text();
    prop.Visible = Child<TCheckBox>(u"ChkBtnVis")->Checked();
    prop.ShowCaption = Child<TCheckBox>(u"ChkBtnShowCap")->Checked();
    auto* glyphs = Child<TComboBox>(u"CmBxGlyph");
    // Returns with both ImageIndex and ForceImageIndex as they were.
    if (!FToolBarCustomizer->ButtonProperties()->Glyph() || !glyphs->Enabled())
        return;
    const int selected = glyphs->ItemIndex();
    // Compared before ImageIndex is overwritten below. The flag is only raised here, not cleared.
    if (selected != prop.ImageIndex)
        prop.ForceImageIndex = true;
    // The None line (the last), or an empty chooser, means no icon.
    prop.ImageIndex = selected < glyphs->Items()->Count() - 1 ? selected : -1;
}

void TCusBtnForm::CmBxGlyphDrawItem(TWinControl*, int index, TRect rect, UINT)
{
    auto* glyphs = Child<TComboBox>(u"CmBxGlyph");
    TCanvas* canvas = glyphs->Canvas();
    canvas->FillRect(rect);
    TRurToolBar* toolBar = FToolBarCustomizer ? FToolBarCustomizer->RurToolBar() : nullptr;
    TCustomImageList* images = toolBar ? toolBar->Images() : nullptr;
    if (!images)
        return;
    if (index < images->Count()) {
        images->Draw(canvas, rect.Left + 2, rect.Top + 2, index);
    } else if (index == images->Count()) {
        // The clear brush keeps the text from painting a background of its own over the line just
        // filled. The text is centred by height: a line of 20 and text of 13 put it 3 pixels down.
        canvas->Brush()->SetStyle(bsClear);
        canvas->TextOut(rect.Left + 4, rect.Top + (glyphs->ItemHeight() - canvas->TextHeight(u"X")) / 2,
                        glyphs->Items()->Strings(index));
    }
}

void TCustomizerForm::BtnEditClick(TObject*)
{
    std::unique_ptr<TCusBtnForm, TFreeComponent> dialog(CreateForm<TCusBtnForm>(this));
    // Must come before Prepare, which reads its settings from the customizer.
    dialog->SetToolBarCustomizer(FToolBarCustomizer);
    const int selected = LstBxToolBarItems()->ItemIndex();
    TATBItemProp* prop = LineRecord(selected);
    dialog->Prepare(prop);
    // Below the list, kept inside the monitor the point lies on.
    const TPoint at = ClientToScreen(TPoint{DesignToForm(this, 75), DesignToForm(this, 120)});
    // Placed after Prepare, since Arrange may have widened the dialog and the fit is worked out
    // from its final size.
    dialog->SetBoundsRect(KeptInside(MonitorAreaAt(at).Work, Bounds(at.X, at.Y, dialog->Width(), dialog->Height())));
    // The dialog is the form's: a form freed meanwhile took it along.
    TLifeWatch watch(FLifeMark);
    const int result = dialog->ShowModal();
    // Releasing the pointer keeps it from freeing the dialog a second time. The return must follow
    // at once, as this form's members no longer exist.
    if (watch.Gone()) {
        (void)dialog.release();
        return;
    }
    // The line may have gone with its item meanwhile, or moved up.
    const int line = prop ? LstBxToolBarItems()->Items()->IndexOfObject(prop) : -1;
    // The record is looked up by address alone, and the order of the tests matters: prop is read
    // only once the list is known to still hold it.
    if (result != mrOk || line < 0 || !prop->IsButton())
        return;
    dialog->Apply(*prop);
    // Uses the line found after the dialog closed, not the one selected before it opened.
    LstBxToolBarItems()->Items()->SetStrings(line, prop->Caption);
    SetModified();
}
