/*
 * Drives the main form: the selected person type decides which fields are enabled, and only
 * enabled fields are checked and sent on. The generate button runs a fixed sequence of blank
 * check, field rules, folder choice, question about existing files and generation, and any stage
 * can end it. Combo entries point at tuples owned by FPersonTypes, so the list and that vector
 * must be rebuilt together. Messages and the folder question go through replaceable functions.
 */
#include "Main_Form.h"

#include <algorithm>

#include "Balloon.h"
#include "CsrService_Unit.h"
#include "FieldChecks.h"
#include "FolderPicker.h"
#include "GenerationErrorText.h"
#include "MainFormPrompts.h"
#include "ShellLauncher.h"

namespace {

constexpr Byte KindError = 3;
constexpr Byte KindQuestion = 4;
constexpr Byte ButtonsNoYes = 3;
constexpr int DefaultPersonTypeIndex = 5;
constexpr const char16_t* MakerWebAddress = u"https://www.example.com/";

// Indexed by the numeric value of TInputField, so the names must stand in the enumeration's order.
constexpr const char16_t* FieldEditNames[InputFieldCount] = {
    u"edt_commonName", u"edt_serialNumber", u"edt_email", u"edt_subjectRole", u"edt_orgUnit",
    u"edt_province",   u"edt_city",         u"edt_lastName", u"edt_firstName",
};

constexpr TInputField FieldsInTabOrder[InputFieldCount] = {
    TInputField::CommonName, TInputField::SerialNumber, TInputField::Email,
    TInputField::SubjectRole, TInputField::OrgUnit, TInputField::Province,
    TInputField::City, TInputField::LastName, TInputField::FirstName,
};

// The height of a line of text in the font, as an edit lays its lines out.
int TextLineHeight(TFont* font)
{
    // A null window gives the screen's device context; the earlier font must be selected back
    // before the context is released.
    HDC dc = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, font->Handle());
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    return metrics.tmHeight;
}

} // namespace

void InitializeMainFormUnit()
{
    RegisterClasses({TMainForm::StaticClass(), TBalloonControl::StaticClass()});
}

TAVIN_PUBLISHED(TMainForm)
{
    TAVIN_METHOD(FormShow);
    TAVIN_METHOD(cmb_personTypeChange);
    TAVIN_METHOD(control_validation);
    TAVIN_METHOD(btn_generateClick);
    TAVIN_METHOD(btn_resetClick);
    TAVIN_METHOD(btn_closeClick);
    TAVIN_METHOD(btn_CloseButtonClick);
    TAVIN_METHOD(LinkLabel1Click);
}

TEdit* TMainForm::FieldEdit(TInputField field) const { return Child<TEdit>(FieldEditNames[static_cast<int>(field)]); }

// Needs a selected item: the index goes straight to the list, and the attached object is
// dereferenced without a test. FormShow sets that up.
const TPersonTypeTuple& TMainForm::SelectedEntry() const
{
    auto* combo = Child<TComboBox>(u"cmb_personType");
    return *static_cast<TPersonTypeTuple*>(combo->Items()->Objects(combo->ItemIndex()));
}

int TMainForm::SelectedType() const { return SelectedEntry().Item1(); }

void TMainForm::Loaded()
{
    TForm::Loaded();
    HoldNotesLines();
}

// Scaling can change both the font and the control's height, so the notes are measured again
// afterwards.
void TMainForm::ChangeScale(int m, int d, bool isDpiChange)
{
    TForm::ChangeScale(m, d, isDpiChange);
    HoldNotesLines();
}

void TMainForm::HoldNotesLines()
{
    auto* notes = Child<TMemo>(u"Memo1");
    const int linesHeight = notes->Lines()->Count() * TextLineHeight(notes->Font());
    const int frame = notes->Height() - notes->ClientHeight();
    // The height only ever grows. With 6 lines of 16 pixels and a frame of 4, a memo 90 high
    // becomes 100, while one 120 high stays.
    notes->SetHeight(std::max(notes->Height(), linesHeight + frame));
}

void TMainForm::FormShow(TObject*)
{
    auto* combo = Child<TComboBox>(u"cmb_personType");
    // Shown again after a close, the list is built afresh rather than doubled.
    combo->Items()->Clear();
    // Cleared after the combo's items, which hold bare pointers to these tuples.
    FPersonTypes.clear();
    for (const TPersonTypeEntry& entry : PersonTypeEntries) {
        // Each tuple is allocated on its own, so its address stays valid for the combo when the
        // vector grows.
        FPersonTypes.push_back(std::make_unique<TPersonTypeTuple>(entry.Type, String(entry.Affiliation)));
        combo->Items()->AddObject(entry.Text, FPersonTypes.back().get());
    }
    combo->SetItemIndex(DefaultPersonTypeIndex);
    // Called directly so that the organisation text and the enabled fields match the selection
    // just set in code.
    cmb_personTypeChange(combo);
}

void TMainForm::cmb_personTypeChange(TObject*)
{
    const TPersonTypeTuple& entry = SelectedEntry();
    Child<TEdit>(u"edt_org")->SetText(entry.Item2());
    for (TInputField field : FieldsInTabOrder)
        FieldEdit(field)->SetEnabled(IsFieldEnabled(field, entry.Item1()));
}

// Does not return: Abort raises a silent exception, which also stops whatever called this,
// including the generate click. The focus is set first for that reason.
void TMainForm::RejectField(TEdit* edit, const String& warning)
{
    MainFormPrompts().WarnField(u"اخطار", warning, edit);
    edit->SetFocus();
    Abort();
}

void TMainForm::control_validation(TObject* sender)
{
    auto* edit = static_cast<TEdit*>(sender);
    // A disabled field doesn't apply to the selected type, so leftover text in it must not hold
    // the person up.
    if (!edit->Enabled())
        return;
    if (IsBlankFieldText(edit->Text())) {
        MainFormPrompts().AskField(u"مقدار فیلد", edit, KindError);
        edit->SetFocus();
        Abort();
    }
    // A tag of 0 marks a field with no rule beyond not being blank.
    if (edit->Tag() != 0) {
        String warning = FieldRuleWarning(static_cast<int>(edit->Tag()), SelectedType(), edit->Text());
        if (!warning.empty())
            RejectField(edit, warning);
    }
}

// Walks the panel's direct child controls instead of FieldsInTabOrder, so any enabled edit placed
// on Panel2 is required as well. Edits nested in a further container are not visited.
bool TMainForm::IsFormValid()
{
    auto* inputPanel = Child<TWinControl>(u"Panel2");
    for (int i = 0; i < inputPanel->ControlCount(); ++i) {
        auto* edit = dynamic_cast<TCustomEdit*>(inputPanel->Controls(i));
        if (edit && edit->Enabled() && IsBlankFieldText(edit->Text()))
            return false;
    }
    return true;
}

// Repeats the rules for all enabled fields, because a change of person type can invalidate text
// accepted earlier: a 10-digit code passes for type 3 but not for type 4. The first broken rule
// ends the click through RejectField.
void TMainForm::CheckFieldRules()
{
    const int personType = SelectedType();
    for (TInputField field : FieldsInTabOrder) {
        TEdit* edit = FieldEdit(field);
        if (!edit->Enabled())
            continue;
        String warning = FieldRuleWarning(static_cast<int>(edit->Tag()), personType, edit->Text());
        if (!warning.empty())
            RejectField(edit, warning);
    }
}

// Looks up the files under the same normalised serial number that Generate uses, so the question
// concerns the very names about to be written.
bool TMainForm::MayReplaceExistingFiles(const String& folder)
{
    if (TCSRService::ExistingOutputFiles(folder, FieldText(EnabledFieldTexts(), TInputField::SerialNumber)).empty())
        return true;
    int answer = MainFormPrompts().ShowMessageBox(
        Caption(), u"فایل‌ها از قبل وجود دارند",
        u"فایل‌های کلید و درخواست این شناسه در پوشهٔ انتخاب‌شده وجود دارند. جایگزین شوند؟", String(), KindQuestion,
        ButtonsNoYes);
    // Any answer other than yes, such as a closed box, counts as no.
    return answer == mrYes;
}

TFieldTexts TMainForm::EnabledFieldTexts() const
{
    // A disabled field keeps its text on screen, but that text belongs to another person type.
    TFieldTexts texts;
    for (TInputField field : FieldsInTabOrder) {
        TEdit* edit = FieldEdit(field);
        if (edit->Enabled())
            FieldText(texts, field) = edit->Text();
    }
    // The national code as typed on a Persian keyboard names the files and the request in ASCII.
    String& serialNumber = FieldText(texts, TInputField::SerialNumber);
    // For example, U+06F1 U+06F2 becomes "12".
    serialNumber = NationalCodeDigits(serialNumber);
    return texts;
}

void TMainForm::ShowWaitingPanel(bool waiting)
{
    Child<TControl>(u"Panel2")->SetVisible(!waiting);
    Child<TControl>(u"pnl_loading")->SetVisible(waiting);
    // Generation blocks the loop: paint the waiting panel now or it is never seen.
    Repaint();
}

void TMainForm::Generate(const String& folder)
{
    // The message is kept until the waiting panel is gone, so the error box appears over the
    // normal form.
    std::optional<String> failure;
    ShowWaitingPanel(true);
    try {
        TCsrModel model;
        const TPersonTypeTuple& entry = SelectedEntry();
        FillCsrModel(model, entry.Item1(), entry.Item2(), EnabledFieldTexts());
        TCSRService service;
        service.GenerateCsr(model, folder);
    } catch (const ECsrGenerationError& error) {
        failure = GenerationErrorDetails(error);
    } catch (...) {
        // Other exceptions travel on, but the input panel must come back first or the form would
        // stay on the waiting view.
        ShowWaitingPanel(false);
        throw;
    }
    ShowWaitingPanel(false);
    if (failure)
        MainFormPrompts().ShowErrorMessage(u"خطا", u"تولید کلید یا درخواست ناموفق بود", *failure, KindError);
}

void TMainForm::btn_generateClick(TObject*)
{
    if (!IsFormValid()) {
        MainFormPrompts().ShowErrorMessage(u"خطا", u"داده های وارد شده صحیح نیست", u"داده ای وارد نشده است یا صحیح نیست.",
                                           KindError);
        Abort();
    }
    // Comes after the blank check, since the common-name rule alone would accept an empty text.
    CheckFieldRules();
    std::optional<String> folder = PickFolder({this, u"انتخاب مسیر ذخیره سازی", u"تایید"});
    // A cancelled dialog or a refused replacement ends quietly with the typed fields kept.
    if (!folder || !MayReplaceExistingFiles(*folder))
        return;
    Generate(*folder);
}

void TMainForm::btn_resetClick(TObject*)
{
    // Disabled fields are cleared too, otherwise their old text would reappear when another type
    // enables them.
    for (TInputField field : FieldsInTabOrder)
        FieldEdit(field)->Clear();
    auto* combo = Child<TComboBox>(u"cmb_personType");
    combo->SetItemIndex(DefaultPersonTypeIndex);
    cmb_personTypeChange(combo);
}

// Ends the whole process with exit code 0, unlike btn_CloseButtonClick, which goes through the
// form's normal closing.
void TMainForm::btn_closeClick(TObject*) { Halt(0); }

void TMainForm::btn_CloseButtonClick(TObject*) { Close(); }

void TMainForm::LinkLabel1Click(TObject*)
{
    LaunchShell({Handle(), u"open", MakerWebAddress, String(), String(), SW_SHOWNORMAL});
}

