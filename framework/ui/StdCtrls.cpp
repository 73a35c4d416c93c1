// The standard controls over the system's EDIT, BUTTON, COMBOBOX, LISTBOX and SCROLLBAR classes,
// and the label drawn by its parent.
#include "StdCtrls.h"

#include <optional>

#include "Forms.h"
#include "WideText.h"

TAVIN_PUBLISHED(TLabel)
{
    TAVIN_PROPERTY(String, Caption).Stored(&ThisClass::IsCaptionStored);
    TAVIN_PROPERTY(bool, AutoSize).Default(true);
    TAVIN_PROPERTY(TAlignment, Alignment).Default(taLeftJustify);
    TAVIN_PROPERTY(TTextLayout, Layout).Default(tlTop);
    TAVIN_PROPERTY(bool, WordWrap).Default(false);
    TAVIN_PROPERTY(bool, Transparent).Default(false);
    TAVIN_PROPERTY(TWinControl*, FocusControl);
}

TLabel::TLabel(TComponent* owner) : TGraphicControl(owner)
{
    FControlStyle.Include(csReplicatable);
    SetBounds(0, 0, 65, 17);
}

namespace {

// Auto-sized labels measure on one memory DC, kept until the unit shuts down: a form with many
// labels would otherwise take and give back a screen DC for each (the measure is the same).
HDC GLabelMeasureDC = nullptr;

// Made on first use and shared by the labels from then on, so a caller puts back the font it
// selected. Nothing guards it, so labels have to be measured on one thread.
HDC LabelMeasureDC()
{
    if (!GLabelMeasureDC)
        GLabelMeasureDC = CreateCompatibleDC(nullptr);
    return GLabelMeasureDC;
}

} // namespace

// DrawText honours DT_VCENTER and DT_BOTTOM only together with DT_SINGLELINE, so a centred or
// bottom label is drawn as one line, and a wrapped label stays at the top whatever its Layout
// says. The alignment is mirrored first, so the flag follows the reading direction rather than the
// property alone.
UINT TLabel::TextFlags() const
{
    UINT flags = DT_EXPANDTABS;
    TAlignment a = MirroredAlignment(FAlignment);
    flags |= a == taRightJustify ? DT_RIGHT : a == taCenter ? DT_CENTER : DT_LEFT;
    if (FWordWrap)
        flags |= DT_WORDBREAK;
    else if (FLayout != tlTop)
        flags |= DT_SINGLELINE | (FLayout == tlCenter ? DT_VCENTER : DT_BOTTOM);
    if (UseRightToLeftReading())
        flags |= DT_RTLREADING;
    return flags;
}

void TLabel::Paint()
{
    HDC dc = Canvas()->Handle();
    if (!FTransparent) {
        RECT all{0, 0, Width(), Height()};
        HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(Color())));
        FillRect(dc, &all, brush);
        DeleteObject(brush);
    }
    // The background is already filled, or meant to show through, so the text must not paint boxes
    // of its own behind its letters.
    SetBkMode(dc, TRANSPARENT);
    SelectObject(dc, Font()->Handle());
    SetTextColor(dc, static_cast<COLORREF>(ColorToRGB(Enabled() ? Font()->Color() : clGrayText)));
    RECT r{0, 0, Width(), Height()};
    String text = Caption();
    DrawShapedText(dc, text, r, TextFlags());
}

// Sizes the label to its caption by letting DrawText compute the rectangle without drawing. A
// wrapped label keeps its width as the measure and grows downwards; any other starts from width 0
// and takes the width the text needs.
void TLabel::AdjustBounds()
{
    // While loading, the caption, font and bounds are still arriving, so measuring waits for
    // Loaded.
    if (!FAutoSize || ComponentState().Contains(csLoading))
        return;
    HDC dc = LabelMeasureDC();
    HGDIOBJ old = SelectObject(dc, Font()->Handle());
    RECT r{0, 0, FWordWrap ? Width() : 0, 0};
    // An empty caption is measured as one space, so that the label keeps the height of a line
    // instead of collapsing to nothing.
    String text = Caption().empty() ? String(u" ") : Caption();
    DrawShapedText(dc, text, r, (TextFlags() & ~static_cast<UINT>(DT_SINGLELINE)) | DT_CALCRECT);
    SelectObject(dc, old);
    int left = Left();
    // A right-to-left (or right-aligned) label grows to the left: its right edge stays.
    if (MirroredAlignment(FAlignment) == taRightJustify)
        left = Left() + Width() - r.right;
    SetBounds(left, Top(), r.right, r.bottom);
}

void TLabel::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED:
        Invalidate();
        AdjustBounds();
        break;
    case CM_HITTEST:
        // The label takes the mouse over its whole rectangle, also where a transparent one shows
        // only its parent.
        message.Result = 1;
        return;
    case CM_DIALOGCHAR:
        // A label cannot take the focus itself, so its accelerator moves the focus to
        // FocusControl. Result stays as it was when the key is not taken, which tells the sender
        // that nobody has used it yet.
        if (FFocusControl && Enabled() && IsAccel(static_cast<Char>(message.WParam), Caption()) &&
            FFocusControl->CanFocus()) {
            FFocusControl->SetFocus();
            message.Result = 1;
        }
        return;
    default:
        break;
    }
    TGraphicControl::WndProc(message);
    // Measured after the inherited handling, since that is where the label gets the chance to take
    // over its parent's font; before it, the old font would be measured.
    if (message.Msg == CM_PARENTFONTCHANGED)
        AdjustBounds();
}

void TLabel::SetAutoSize(bool value) { FAutoSize = value; AdjustBounds(); }
void TLabel::SetAlignment(TAlignment value) { FAlignment = value; Invalidate(); }
void TLabel::SetLayout(TTextLayout value) { FLayout = value; Invalidate(); }
void TLabel::SetWordWrap(bool value) { FWordWrap = value; AdjustBounds(); Invalidate(); }
void TLabel::SetTransparent(bool value) { FTransparent = value; Invalidate(); }

void TLabel::Loaded()
{
    TGraphicControl::Loaded();
    AdjustBounds();
}

void TLabel::Notification(TComponent* component, TOperation operation)
{
    TGraphicControl::Notification(component, operation);
    // A component being removed must not stay behind as the focus target, or the next accelerator
    // would call into a freed control.
    if (operation == opRemove && component == FFocusControl)
        FFocusControl = nullptr;
}

// ---------------------------------------------------------------------------------------------

TCustomEdit::TCustomEdit(TComponent* owner) : TWinControl(owner)
{
    SetBounds(0, 0, 121, 23);
    SetTabStop(true);
    SetParentColor(false);
    SetColor(clWindow);
    SetFocusBeforeClick(true);
}

// Turns the properties into window styles. The system reads the alignment and border styles as the
// window is made, so their setters recreate the window, while read-only and the length limit can
// be changed by message.
void TCustomEdit::CreateParams(TCreateParams& params)
{
    TWinControl::CreateParams(params);
    params.SystemClassName = u"EDIT";
    params.Style |= ES_AUTOHSCROLL;
    if (FReadOnly)
        params.Style |= ES_READONLY;
    TAlignment a = MirroredAlignment(FAlignment);
    params.Style |= a == taRightJustify ? ES_RIGHT : a == taCenter ? ES_CENTER : ES_LEFT;
    params.ExStyle &= ~static_cast<DWORD>(WS_EX_RIGHT); // alignment is the edit's own style
    AddBorderStyle(params, FBorderStyle);
}

void TCustomEdit::WndProc(TMessage& message)
{
    // The edit sends its notifications to its parent, and they come back here as CN_COMMAND.
    // EN_CHANGE is the one turned into an event.
    if (message.Msg == CN_COMMAND && HIWORD(message.WParam) == EN_CHANGE) {
        Change();
        return;
    }
    TWinControl::WndProc(message);
    // The limit is sent once the inherited handler has run. A new window starts with the system's
    // own limit, so at creation only a limit above zero needs sending; after a text is set it is
    // sent again whatever its value, where 0 stands for the system's maximum.
    if (message.Msg == WM_SETTEXT || (message.Msg == WM_CREATE && FMaxLength > 0))
        SendMessageW(FHandle, EM_LIMITTEXT, static_cast<WPARAM>(FMaxLength), 0);
}

void TCustomEdit::SetReadOnly(bool value)
{
    FReadOnly = value;
    if (FHandle)
        SendMessageW(FHandle, EM_SETREADONLY, value, 0);
}

void TCustomEdit::SetMaxLength(int value)
{
    FMaxLength = value;
    // Text already longer than the new limit is not cut: the limit holds for what is typed
    // afterwards.
    if (FHandle)
        SendMessageW(FHandle, EM_LIMITTEXT, static_cast<WPARAM>(value), 0);
}

void TCustomEdit::SetAlignment(TAlignment value)
{
    if (FAlignment == value)
        return;
    FAlignment = value;
    RecreateWnd();
}

void TCustomEdit::SetBorderStyle(TBorderStyle value)
{
    if (FBorderStyle == value)
        return;
    FBorderStyle = value;
    RecreateWnd();
}

void TCustomEdit::SelectAll()
{
    // From 0 to -1 means the whole text. Without a window there is nothing to select and the call
    // does nothing.
    if (FHandle)
        SendMessageW(FHandle, EM_SETSEL, 0, -1);
}

int TCustomEdit::SelStart() const
{
    DWORD start = 0;
    // The position comes through the pointer because the message's own result packs start and end
    // into 16 bits each, too few for a long text. The end is not wanted, and the message accepts
    // null for it.
    if (FHandle)
        SendMessageW(FHandle, EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
    return static_cast<int>(start);
}

int TCustomEdit::SelLength() const
{
    DWORD start = 0, end = 0;
    if (FHandle)
        SendMessageW(FHandle, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    // The system reports the lower position first, so the length is not negative: a selection from
    // 2 to 5 has length 3. With no window both stay 0.
    return static_cast<int>(end - start);
}

TAVIN_PUBLISHED(TEdit)
{
    TAVIN_PROPERTY(String, Text);
    TAVIN_PROPERTY(bool, ReadOnly).Default(false);
    TAVIN_PROPERTY(int, MaxLength).Default(0);
    TAVIN_PROPERTY(Char, PasswordChar).Default(0);
    TAVIN_PROPERTY(TAlignment, Alignment).Default(taLeftJustify);
    TAVIN_PROPERTY(TBorderStyle, BorderStyle).Default(bsSingle);
    TAVIN_PROPERTY(TNotifyEvent, OnChange);
}

TEdit::TEdit(TComponent* owner) : TCustomEdit(owner) {}

void TEdit::CreateParams(TCreateParams& params)
{
    TCustomEdit::CreateParams(params);
    if (FPasswordChar)
        params.Style |= ES_PASSWORD;
}

void TEdit::SetPasswordChar(Char value)
{
    // Zero turns the masking off and shows the text as it is.
    FPasswordChar = value;
    if (FHandle) {
        SendMessageW(FHandle, EM_SETPASSWORDCHAR, value, 0);
        Invalidate();
    }
}

// The memo's lines are the window's text, split and joined at line breaks.
class TMemo::TMemoStrings : public TStrings {
public:
    explicit TMemoStrings(TMemo* memo) : FMemo(memo) {}
    // Nothing is cached: each call splits the window's text anew, so lines typed by the user are
    // seen at once. A loop over Count and Strings therefore splits the whole text at every step;
    // for long memos take the text once instead.
    int Count() const override { return static_cast<int>(Lines().size()); }
    String Strings(int index) const override
    {
        auto lines = Lines();
        // The code relies on IndexError not returning, as the line after it would read outside the
        // vector.
        if (index < 0 || index >= static_cast<int>(lines.size()))
            IndexError(index);
        return lines[static_cast<size_t>(index)];
    }
    // The index is checked before the line is touched, so a bad one leaves the memo's text alone.
    void SetStrings(int index, const String& s) override { Edit([&](auto& l) { Check(l, index); l[static_cast<size_t>(index)] = s; }); }
    void Insert(int index, const String& s) override
    {
        Edit([&](auto& l) {
            // An index equal to the number of lines is allowed and appends.
            if (index < 0 || index > static_cast<int>(l.size()))
                IndexError(index);
            l.insert(l.begin() + index, s);
        });
    }
    void Delete(int index) override { Edit([&](auto& l) { Check(l, index); l.erase(l.begin() + index); }); }
    void Clear() override { FMemo->SetText(String()); }
    void SetText(const String& text) override { FMemo->SetText(text); }

private:
    // The window's text split at its line breaks; an empty text has no lines.
    std::vector<String> Lines() const
    {
        // Only the pair CR LF parts two lines; a lone LF stays inside its line. A text ending in a
        // break has an empty last line: "a\r\nb\r\n" gives "a", "b" and "".
        String text = FMemo->Text();
        std::vector<String> lines;
        if (text.empty())
            return lines;
        size_t start = 0;
        for (size_t at; (at = text.find(u"\r\n", start)) != String::npos; start = at + 2)
            lines.push_back(text.substr(start, at - start));
        lines.push_back(text.substr(start));
        return lines;
    }
    void Check(const std::vector<String>& l, int index) const
    {
        if (index < 0 || index >= static_cast<int>(l.size()))
            IndexError(index);
    }
    // Changes a copy of the lines and writes the whole text back, so the window sees one new text
    // however small the change. The break goes before each line but the first, so that no extra
    // empty line grows at the end: "a", "b" becomes "a\r\nb".
    template <class F>
    void Edit(F change)
    {
        auto lines = Lines();
        change(lines);
        String text;
        for (size_t i = 0; i < lines.size(); ++i)
            text += (i ? u"\r\n" : u"") + lines[i];
        FMemo->SetText(text);
    }
    // Not owned: the memo owns this object through FLines, so the pointer holds for as long as the
    // list does.
    TMemo* FMemo;
};

TAVIN_PUBLISHED(TMemo)
{
    TAVIN_PROPERTY(TStrings*, Lines);
    TAVIN_PROPERTY(bool, ReadOnly).Default(false);
    TAVIN_PROPERTY(int, MaxLength).Default(0);
    TAVIN_PROPERTY(TAlignment, Alignment).Default(taLeftJustify);
    TAVIN_PROPERTY(TBorderStyle, BorderStyle).Default(bsSingle);
    TAVIN_PROPERTY(TScrollStyle, ScrollBars).Default(ssNone);
    TAVIN_PROPERTY(bool, WordWrap).Default(true);
    TAVIN_PROPERTY(bool, WantReturns).Default(true);
    TAVIN_PROPERTY(bool, WantTabs).Default(false);
    TAVIN_PROPERTY(TNotifyEvent, OnChange);
}

TMemo::TMemo(TComponent* owner) : TCustomEdit(owner), FLines(std::make_unique<TMemoStrings>(this))
{
    SetBounds(0, 0, 185, 89);
}

// Defined here, where TMemoStrings is a complete type, as the unique_ptr has to delete it.
TMemo::~TMemo() = default;

void TMemo::SetWantReturns(bool value)
{
    if (FWantReturns == value)
        return;
    FWantReturns = value;
    if (FHandle)
        RecreateWnd();
}

// The inherited call comes first because it fills in the edit's own answer, whose bits are then
// adjusted. A multi-line edit claims all keys, which would keep Enter from the form even when
// WantReturns is off; Tab is claimed or given up by WantTabs in the same way.
void TMemo::WndProc(TMessage& message)
{
    TCustomEdit::WndProc(message);
    if (message.Msg != WM_GETDLGCODE)
        return;
    if (!FWantReturns)
        message.Result &= ~static_cast<LRESULT>(DLGC_WANTALLKEYS);
    if (FWantTabs)
        message.Result |= DLGC_WANTTAB;
    else
        message.Result &= ~static_cast<LRESULT>(DLGC_WANTTAB);
}

void TMemo::CreateParams(TCreateParams& params)
{
    TCustomEdit::CreateParams(params);
    // Scrolled as the caret goes below the last line shown: else a full memo takes no more typing.
    params.Style |= ES_MULTILINE | ES_AUTOVSCROLL;
    if (FWantReturns)
        params.Style |= ES_WANTRETURN;
    // A multi-line edit wraps its lines only without ES_AUTOHSCROLL, and TCustomEdit::CreateParams
    // has already set that style, so wrapping has to take it out again.
    if (FWordWrap)
        params.Style &= ~static_cast<DWORD>(ES_AUTOHSCROLL);
    else
        params.Style |= ES_AUTOHSCROLL;
    if (FScrollBars == ssVertical || FScrollBars == ssBoth)
        params.Style |= WS_VSCROLL;
    if (FScrollBars == ssHorizontal || FScrollBars == ssBoth)
        params.Style |= WS_HSCROLL;
}

void TMemo::SetScrollBars(TScrollStyle value)
{
    if (FScrollBars == value)
        return;
    FScrollBars = value;
    RecreateWnd();
}

void TMemo::SetWordWrap(bool value)
{
    if (FWordWrap == value)
        return;
    FWordWrap = value;
    RecreateWnd();
}

// ---------------------------------------------------------------------------------------------

TButtonControl::TButtonControl(TComponent* owner) : TWinControl(owner)
{
    // The set is replaced as a whole and leaves out csClickEvents: a click comes from the system's
    // BN_CLICKED, and raising one from the mouse messages as well would count it twice.
    FControlStyle = TControlStyle{csSetCaption, csDoubleClicks};
    SetTabStop(true);
    SetFocusBeforeClick(true);
}

void TButtonControl::WndProc(TMessage& message)
{
    // Buttons are painted by the system on the parent's colour.
    if (message.Msg == CN_CTLCOLORBTN || message.Msg == CN_CTLCOLORSTATIC) {
        // The caption is drawn over the parent's colour instead of in a box of its own. The
        // inherited handler still runs, as the answer to the message comes from there.
        SetBkMode(TWMCtlColor(message).ChildDC, TRANSPARENT);
        TWinControl::WndProc(message);
        return;
    }
    TWinControl::WndProc(message);
}

TAVIN_PUBLISHED(TButton)
{
    TAVIN_PROPERTY(String, Caption).Stored(&ThisClass::IsCaptionStored);
    TAVIN_PROPERTY(bool, Default).Default(false);
    TAVIN_PROPERTY(bool, Cancel).Default(false);
    TAVIN_PROPERTY(int, ModalResult).Default(0);
}

TButton::TButton(TComponent* owner) : TButtonControl(owner)
{
    SetBounds(0, 0, 75, 25);
}

void TButton::CreateParams(TCreateParams& params)
{
    TButtonControl::CreateParams(params);
    params.SystemClassName = u"BUTTON";
    // Taken from FActive and not FDefault, so a window made anew keeps the look the button had at
    // that moment.
    params.Style |= FActive ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    params.ExStyle &= ~static_cast<DWORD>(WS_EX_RIGHT | WS_EX_LEFTSCROLLBAR);
}

// FDefault is the lasting choice for the form; FActive tells whether Enter presses this button
// right now. The two part as the focus moves: CM_FOCUSCHANGED works out FActive again from
// FDefault and the control that has the focus.
void TButton::SetDefault(bool value)
{
    FDefault = value;
    SetActive(value);
}

void TButton::SetActive(bool value)
{
    FActive = value;
    const LONG_PTR style = value ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    // The style sent again unchanged would still redraw the button, at every move of the focus.
    if (FHandle && (GetWindowLongPtrW(FHandle, GWL_STYLE) & BS_TYPEMASK) != style)
        SendMessageW(FHandle, BM_SETSTYLE, static_cast<WPARAM>(style), TRUE);
}

void TButton::Click()
{
    // The form's result is set before the inherited Click, so code run by the click already sees
    // it and can still change it. A ModalResult of 0 leaves the form's result alone.
    if (FModalResult != 0)
        if (TCustomForm* form = GetParentForm())
            form->SetModalResult(FModalResult);
    TButtonControl::Click();
}

void TButton::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case CN_COMMAND:
        // Every notification ends here, but only BN_CLICKED is a click.
        if (HIWORD(message.WParam) == BN_CLICKED)
            Click();
        return;
    case CM_FOCUSCHANGED:
        // Enter presses the focused button of any kit; focus on anything else gives it back to the
        // default.
        SetActive(TCMFocusChanged(message).EnterClicks(this, FDefault));
        return;
    case CM_DIALOGKEY:
        // Enter goes by FActive, so it presses whichever button has it now, while Escape goes by
        // the fixed Cancel property. A hidden or disabled button leaves the key untaken, for
        // another control to use.
        if (((message.WParam == VK_RETURN && FActive) || (message.WParam == VK_ESCAPE && FCancel)) && Showing() &&
            Enabled()) {
            Click();
            message.Result = 1;
        }
        return;
    case CM_DIALOGCHAR:
        // The button is clicked without being given the focus, yet it has to be able to take it,
        // which keeps the accelerator of an unreachable button from working.
        if (IsAccel(static_cast<Char>(message.WParam), Caption()) && CanFocus()) {
            Click();
            message.Result = 1;
        }
        return;
    default:
        break;
    }
    TButtonControl::WndProc(message);
}

TAVIN_PUBLISHED(TCheckBox)
{
    TAVIN_PROPERTY(String, Caption).Stored(&ThisClass::IsCaptionStored);
    TAVIN_PROPERTY(bool, Checked).Default(false);
    TAVIN_PROPERTY(TCheckBoxState, State).Default(cbUnchecked);
}

TCheckBox::TCheckBox(TComponent* owner) : TButtonControl(owner)
{
    SetBounds(0, 0, 97, 17);
}

void TCheckBox::CreateParams(TCreateParams& params)
{
    TButtonControl::CreateParams(params);
    params.SystemClassName = u"BUTTON";
    // BS_3STATE leaves the mark to the program, unlike the automatic styles: the system reports
    // the click and SetState sets the mark, so FState and the window cannot come apart.
    params.Style |= BS_3STATE;
    if (UseRightToLeftAlignment())
        params.Style |= BS_LEFTTEXT | BS_RIGHT;
    params.ExStyle &= ~static_cast<DWORD>(WS_EX_RIGHT);
}

void TCheckBox::CreateHandleState()
{
    // The enumerators are sent as they are, so their values have to match the system's: 0
    // unchecked, 1 checked, 2 indeterminate. Putting the state back into a new window raises no
    // click.
    SendMessageW(FHandle, BM_SETCHECK, static_cast<WPARAM>(FState), 0);
}

void TCheckBox::SetState(TCheckBoxState value)
{
    // Setting the state from code ends in Click just as a user's click does; an unchanged state
    // stops here, so a handler that sets the same state again does not loop.
    if (FState == value)
        return;
    FState = value;
    if (FHandle)
        SendMessageW(FHandle, BM_SETCHECK, static_cast<WPARAM>(value), 0);
    Click();
}

void TCheckBox::WndProc(TMessage& message)
{
    if (message.Msg == CN_COMMAND) {
        // A click goes between two states: unchecked becomes checked, and checked or grayed
        // becomes unchecked. Grayed is reached from code only.
        if (HIWORD(message.WParam) == BN_CLICKED)
            SetState(FState == cbUnchecked ? cbChecked : cbUnchecked);
        return;
    }
    TButtonControl::WndProc(message);
}

TAVIN_PUBLISHED(TRadioButton)
{
    TAVIN_PROPERTY(String, Caption).Stored(&ThisClass::IsCaptionStored);
    TAVIN_PROPERTY(bool, Checked).Default(false);
}

TRadioButton::TRadioButton(TComponent* owner) : TButtonControl(owner)
{
    SetBounds(0, 0, 113, 17);
}

void TRadioButton::CreateParams(TCreateParams& params)
{
    TButtonControl::CreateParams(params);
    params.SystemClassName = u"BUTTON";
    // Not the automatic style, so the system does not clear the other buttons itself; SetChecked
    // does that.
    params.Style |= BS_RADIOBUTTON;
    if (UseRightToLeftAlignment())
        params.Style |= BS_LEFTTEXT | BS_RIGHT;
    params.ExStyle &= ~static_cast<DWORD>(WS_EX_RIGHT);
}

void TRadioButton::CreateHandleState()
{
    SendMessageW(FHandle, BM_SETCHECK, FChecked, 0);
}

// Checks this button and unchecks the other radio buttons directly on the same parent, so a parent
// makes one group. With A checked, checking B first marks B, then calls A's SetChecked(false),
// which returns before this loop and before Click: just B raises a click. A button that is already
// checked raises none.
void TRadioButton::SetChecked(bool value)
{
    if (FChecked == value)
        return;
    // Set before the others are cleared, so a handler reached from here finds this button already
    // checked.
    FChecked = value;
    if (FHandle)
        SendMessageW(FHandle, BM_SETCHECK, value, 0);
    if (!value)
        return;
    if (Parent())
        for (int i = 0; i < Parent()->ControlCount(); ++i)
            if (auto* other = dynamic_cast<TRadioButton*>(Parent()->Controls(i)); other && other != this)
                other->SetChecked(false);
    Click();
}

void TRadioButton::WndProc(TMessage& message)
{
    if (message.Msg == CN_COMMAND) {
        // BN_CLICKED only ever checks: a second click on a checked button changes nothing, and it
        // is cleared by checking another one.
        if (HIWORD(message.WParam) == BN_CLICKED)
            SetChecked(true);
        return;
    }
    TButtonControl::WndProc(message);
}

// ---------------------------------------------------------------------------------------------

// Items of a combo or list box: in a string list until the window exists, in the window after.
class TCustomListControl::TListStrings : public TStringList {
public:
    explicit TListStrings(TCustomListControl* control) : FControl(control) {}
    void Insert(int index, const String& s) override
    {
        // The string list keeps every item while the window exists too: it is what fills the next
        // window when this one is recreated. It changes first, the control's own bookkeeping
        // follows, and the window comes last.
        TStringList::Insert(index, s);
        FControl->ItemInserted(index);
        Send(FControl->ListMessages().Insert, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(WidePtr(s)));
    }
    int AddObject(const String& s, TObject* object) override
    {
        int index = Count();
        // Find leaves in index the place where the text belongs, and its result is not looked at,
        // so equal texts are kept. The order is made here and not by a sort style of the window,
        // which would let the window's indexes differ from the list's.
        if (FControl->FSorted)
            Find(s, index);
        TStringList::InsertObject(index, s, object);
        return index;
    }
    void Delete(int index) override
    {
        // The list goes first, as it checks the index before the control or the window acts on it.
        TStringList::Delete(index);
        FControl->ItemDeleted(index);
        Send(FControl->ListMessages().Delete, static_cast<WPARAM>(index), 0);
    }
    void Clear() override
    {
        TStringList::Clear();
        FControl->FSavedIndex = -1; // as the window's reset leaves no selection
        FControl->ItemsCleared();
        Send(FControl->ListMessages().Reset, 0, 0);
    }
    void SetStrings(int index, const String& s) override
    {
        TStringList::SetStrings(index, s);
        // Without a window there is no line to replace, and the list already has the new text.
        if (!FControl->HandleAllocated())
            return;
        // The window's line is replaced; the selection stays where it was.
        const int selected = FControl->ItemIndex();
        Send(FControl->ListMessages().Delete, static_cast<WPARAM>(index), 0);
        Send(FControl->ListMessages().Insert, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(WidePtr(s)));
        FControl->SetItemIndex(selected);
    }
    // Through Delete and Insert, so the window's lines move too.
    void Move(int curIndex, int newIndex) override { TStrings::Move(curIndex, newIndex); }

private:
    void Send(UINT msg, WPARAM wp, LPARAM lp)
    {
        // Before the window exists the message is dropped; CreateHandleState sends the items
        // later.
        if (FControl->HandleAllocated())
            SendMessageW(FControl->HandleIfAllocated(), msg, wp, lp);
    }
    TCustomListControl* FControl;
};

TCustomListControl::TCustomListControl(TComponent* owner)
    : TWinControl(owner), FItems(std::make_unique<TListStrings>(this)), FCanvas(std::make_unique<TCanvas>())
{
    FControlStyle.Exclude(csClickEvents); // the selection notifications are the clicks
    SetTabStop(true);
    SetParentColor(false);
    SetColor(clWindow);
    SetFocusBeforeClick(true);
}

TCustomListControl::~TCustomListControl() = default;

// The answer comes from one of three places: an index still kept for later, the saved one while
// there is no window, or the window itself, since the user's choices are not copied into
// FSavedIndex as they happen.
int TCustomListControl::ItemIndex() const
{
    if (FReadIndex.Kept())
        return *FReadIndex.Kept();
    if (!FHandle)
        return FSavedIndex;
    return static_cast<int>(SendMessageW(FHandle, ListMessages().GetCurSel, 0, 0));
}

void TCustomListControl::SetItemIndex(int value)
{
    // An index read before its items are there could not be selected. When Keep holds it back,
    // nothing else happens now; Loaded sends it through this method again, and ItemIndex reports
    // it in between.
    if (FReadIndex.Keep(*this, value))
        return;
    FSavedIndex = value;
    if (FHandle)
        SendMessageW(FHandle, ListMessages().SetCurSel, static_cast<WPARAM>(value), 0);
}

void TCustomListControl::SetSorted(bool value)
{
    if (FSorted == value)
        return;
    // Set before the items are added back, because AddObject looks at it to find each place.
    // Turning it off keeps the present order.
    FSorted = value;
    if (!value || FItems->Count() < 2)
        return;
    // Copied out first, as Clear empties the list they come from. Adding "b" and then "a" puts "b"
    // at 0 and "a" before it. Clear also resets the selection, so none is left after sorting.
    std::vector<std::pair<String, TObject*>> items;
    for (int i = 0; i < FItems->Count(); ++i)
        items.emplace_back(FItems->Strings(i), FItems->Objects(i));
    FItems->BeginUpdate();
    FItems->Clear();
    for (const auto& [text, object] : items)
        FItems->AddObject(text, object);
    FItems->EndUpdate();
}

// Fills a new window from the list in its own order. The selection goes in last, as its index
// means nothing until the items are there; -1 selects none.
void TCustomListControl::CreateHandleState()
{
    const TMessages& m = ListMessages();
    for (int i = 0; i < FItems->Count(); ++i)
        SendMessageW(FHandle, m.Add, 0, reinterpret_cast<LPARAM>(WidePtr(FItems->Strings(i))));
    SendMessageW(FHandle, m.SetCurSel, static_cast<WPARAM>(FSavedIndex), 0);
}

void TCustomListControl::SaveHandleState()
{
    // Has to run while the window is still alive, as ItemIndex asks it; CreateHandleState puts the
    // index back into the next window.
    FSavedIndex = ItemIndex();
}

void TCustomListControl::Loaded()
{
    TWinControl::Loaded();
    FReadIndex.Apply([this](int index) { SetItemIndex(index); });
}

// Draws one row, by the handler if there is one and else as plain text in the system's list
// colours.
void TCustomListControl::DrawItem(const DRAWITEMSTRUCT& item)
{
    if (FOnDrawItem) {
        // The handler paints on Canvas, made ready with the selection's colours.
        const bool selected = item.itemState & ODS_SELECTED;
        FCanvas->SetHandle(item.hDC);
        FCanvas->Font()->Assign(Font());
        FCanvas->Font()->SetColor(selected ? clHighlightText : Font()->Color());
        FCanvas->Brush()->SetColor(selected ? clHighlight : Color());
        FCanvas->Brush()->SetStyle(bsSolid);
        FOnDrawItem(this, static_cast<int>(item.itemID), FromWinRect(item.rcItem), item.itemState);
        // The DC is lent for this message only, so the canvas must let go of it before returning.
        FCanvas->SetHandle(nullptr);
        return;
    }
    // The system sends the item number -1 for an empty list or field. As an unsigned number it is
    // larger than any count, so the row is drawn with empty text instead of reading outside the
    // list.
    String text = item.itemID < static_cast<UINT>(FItems->Count()) ? FItems->Strings(static_cast<int>(item.itemID)) : String();
    bool selected = item.itemState & ODS_SELECTED;
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    RECT r = item.rcItem;
    DrawTextW(item.hDC, WidePtr(text), -1, &r, DrawTextBiDiModeFlags(DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX));
}

void TCustomListControl::WndProc(TMessage& message)
{
    TWinControl::WndProc(message);
    // A height that was given stays; otherwise the rows follow the new font.
    if (message.Msg == CM_FONTCHANGED && !FItemHeightGiven)
        ApplyRowHeight();
}

int TCustomListControl::OwnerDrawnRowHeight() const
{
    if (FItemHeightGiven)
        return FItemHeight;
    // The default row of 16 is a 13-pixel line of the default font with 3 pixels to spare.
    return std::max(FItemHeight, FontLineHeight(*Font()) + 3);
}

// Returns whether the rows have to be set again. Giving 16 to a new control counts as a change
// although the number is the same, because from then on it no longer grows with the font.
bool TCustomListControl::GiveRowHeight(int value)
{
    if (value <= 0 || (value == FItemHeight && FItemHeightGiven))
        return false;
    // Given, the height holds even where the default grew with the font.
    FItemHeightGiven = true;
    FItemHeight = value;
    return true;
}

void TCustomListControl::ChangeScale(int m, int d, bool isDpiChange)
{
    // Worked out before the inherited scaling, whose handlers might set another height. From 96 to
    // 144 dots an inch, 16 becomes 24. MulDiv answers -1 when it fails, as for a d of 0, and the
    // check for height <= 0 then keeps the old one. FItemHeightGiven is left alone, so a default
    // stays a default.
    const int height = MulDiv(FItemHeight, m, d);
    // A resize handler the scaling runs may free the list.
    if (!Survives([&] { TWinControl::ChangeScale(m, d, isDpiChange); }) || height <= 0 || height == FItemHeight)
        return;
    FItemHeight = height;
    ApplyRowHeight();
}

TAVIN_PUBLISHED(TComboBox)
{
    TAVIN_PROPERTY(String, Text);
    TAVIN_PROPERTY(TComboBoxStyle, Style).Default(csDropDown);
    TAVIN_PROPERTY(TStrings*, Items);
    TAVIN_PROPERTY(int, ItemIndex).Default(-1);
    TAVIN_PROPERTY(bool, Sorted).Default(false);
    TAVIN_PROPERTY(int, ItemHeight).Default(16);
    TAVIN_PROPERTY(int, DropDownCount).Default(8);
    TAVIN_PROPERTY(bool, AutoComplete).Default(true);
    TAVIN_PROPERTY(TNotifyEvent, OnChange);
    TAVIN_PROPERTY(TNotifyEvent, OnSelect);
    TAVIN_PROPERTY(TNotifyEvent, OnDropDown);
    TAVIN_PROPERTY(TNotifyEvent, OnCloseUp);
    TAVIN_PROPERTY(TDrawItemEvent, OnDrawItem);
    TAVIN_PROPERTY(TMeasureItemEvent, OnMeasureItem);
}

// Measured on a screen DC, so it works before the control has a window. The old font is selected
// back before the DC is released.
int FontLineHeight(const TFont& font)
{
    const HDC dc = GetDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, font.Handle());
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return metrics.tmHeight;
}

// The window of a drop-down box includes the list it drops: an edit of 23 with 8 rows of 16 asks
// for 23 + 8 * (16 + 5) = 191.
int ComboWindowHeight(int editHeight, int count, int rowHeight)
{
    // Some pixels to spare for each row: the edit may stand taller than the control's height
    // says, and the list has its frame.
    return editHeight + count * (rowHeight + 5);
}

// Turns the system's notification codes into the events. A choice from the list raises OnSelect
// and then OnChange, while typing raises OnChange alone; codes not listed raise nothing.
void FireComboNotification(TObject* sender, WORD code, const TNotifyEvent& onChange, const TNotifyEvent& onSelect,
                           const TNotifyEvent& onDropDown, const TNotifyEvent& onCloseUp)
{
    switch (code) {
    case CBN_SELCHANGE: {
        // OnSelect's handler may free the box, and onChange with it.
        std::optional<TLifeWatch> watch;
        if (auto* box = dynamic_cast<TComponent*>(sender))
            watch.emplace(box->LifeMark());
        onSelect(sender);
        // A sender that is no component cannot be watched, so its OnChange runs without the check.
        if (!watch || !watch->Gone())
            onChange(sender);
        break;
    }
    case CBN_EDITCHANGE:
        onChange(sender);
        break;
    case CBN_DROPDOWN:
        onDropDown(sender);
        break;
    case CBN_CLOSEUP:
        onCloseUp(sender);
        break;
    default:
        break;
    }
}

// While the list is open, Enter and Escape are for closing it and must not reach the form's
// default or cancel button. With no window, or with the list closed, the keys go their usual way.
bool OpenListTakesKey(HWND box, WPARAM key)
{
    return (key == VK_RETURN || key == VK_ESCAPE) && box && SendMessageW(box, CB_GETDROPPEDSTATE, 0, 0) != 0;
}

TCustomComboBox::TCustomComboBox(TComponent* owner) : TCustomListControl(owner)
{
    SetBounds(0, 0, 145, 23);
}

const TCustomListControl::TMessages& TCustomComboBox::ListMessages() const
{
    // The order is that of the fields of TMessages, which the shared list code uses by name; it
    // differs from the list box's table in the messages, not in their places.
    static const TMessages m{CB_ADDSTRING, CB_INSERTSTRING, CB_DELETESTRING, CB_RESETCONTENT,
                             CB_GETCURSEL, CB_SETCURSEL, CB_SETITEMDATA};
    return m;
}

void TCustomComboBox::CreateParams(TCreateParams& params)
{
    TCustomListControl::CreateParams(params);
    params.SystemClassName = u"COMBOBOX";
    params.Style |= WS_VSCROLL | CBS_AUTOHSCROLL;
    switch (FStyle) {
    case csDropDown: params.Style |= CBS_DROPDOWN; break;
    case csSimple: params.Style |= CBS_SIMPLE; break;
    case csDropDownList: params.Style |= CBS_DROPDOWNLIST; break;
    // CBS_HASSTRINGS makes the box copy the text of each item. Without it an owner-drawn box would
    // store the bare pointer it is sent, and that pointer is only meant for the length of the
    // call.
    case csOwnerDrawFixed: params.Style |= CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS; break;
    case csOwnerDrawVariable: params.Style |= CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS; break;
    }
}

int TCustomComboBox::WindowHeight() const
{
    // A simple box shows its list within the control: only the drop-down styles keep room below
    // the edit for the list they drop.
    if (FStyle == csSimple)
        return FHeight;
    const bool ownerDrawn = FStyle == csOwnerDrawFixed || FStyle == csOwnerDrawVariable;
    // Standard rows are lines of the font, owner-drawn ones are as high as OwnerDrawnRowHeight
    // says. With a height of 23, 8 items and a 13-pixel font, a standard box asks for 23 + 8 * 18
    // = 167.
    return ComboWindowHeight(FHeight, FDropDownCount, ownerDrawn ? OwnerDrawnRowHeight() : FontLineHeight(*Font()));
}

int TCustomComboBox::HeightOfWindow(int windowHeight) const
{
    // The system sizes a standard drop-down box's window to the closed box; an owner-drawn one's
    // may keep the list's room below it: then the box stands as high as given. A window no taller
    // than the field and its frame is the closed box itself (taller rows). Either way the height
    // keeps within the constraints, as a height given or read does, so the box writes what it
    // was given and a copy read before its window is made reads the same.
    int width = FWidth, height = windowHeight;
    const bool ownerDrawn = FStyle == csOwnerDrawFixed || FStyle == csOwnerDrawVariable;
    if (ownerDrawn && windowHeight > FHeight && HandleAllocated()) {
        // Asked for row -1, the system gives the height of the closed box's field. With a field of
        // 17 and edges of 2, the limit is 17 + 8 = 25: a window of 191 includes the list's room,
        // so the height stays FHeight, while one of 25 or less is taken as the closed box.
        const int field = static_cast<int>(SendMessageW(HandleIfAllocated(), CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
        if (windowHeight > field + 4 * GetSystemMetrics(SM_CYEDGE))
            height = FHeight;
    }
    // The width goes along only because the constraints take both; just the height is returned.
    Constraints()->Apply(width, height);
    return height;
}

void TCustomComboBox::SetDropDownCount(int value)
{
    FDropDownCount = value;
    // The number of rows is part of the window's height, so the window has to be sized again.
    BoundsChanged();
}

void TCustomComboBox::SetStyle(TComboBoxStyle value)
{
    if (FStyle == value)
        return;
    FStyle = value;
    RecreateWnd();
}

int TCustomComboBox::ItemHeight() const
{
    // Asks the live window's own style, so the answer fits the window that exists. A standard box
    // is measured by the system, and without any window the stored height is all there is.
    if (FHandle && (GetWindowLongW(FHandle, GWL_STYLE) & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)))
        return OwnerDrawnRowHeight();
    if (FHandle)
        return static_cast<int>(SendMessageW(FHandle, CB_GETITEMHEIGHT, 0, 0));
    return FItemHeight;
}

void TCustomComboBox::SetItemHeight(int value)
{
    if (GiveRowHeight(value))
        ApplyRowHeight();
}

void TCustomComboBox::ApplyRowHeight()
{
    // The system measures a standard box's rows by its font, unless a height was given.
    const bool ownerDrawn = FStyle == csOwnerDrawFixed;
    // Boxes with variable rows are left out, since each row is asked for by CN_MEASUREITEM. A
    // fixed owner-drawn box gets its height in either case.
    if (!FHandle || FStyle == csOwnerDrawVariable || (!ownerDrawn && !FItemHeightGiven))
        return;
    SendMessageW(FHandle, CB_SETITEMHEIGHT, 0, ownerDrawn ? OwnerDrawnRowHeight() : FItemHeight);
    // The window the system sizes anew runs the resize handler, which may free the box.
    if (Survives([this] { BoundsChanged(); }))
        Invalidate();
}

bool TCustomComboBox::DroppedDown() const
{
    return FHandle && SendMessageW(FHandle, CB_GETDROPPEDSTATE, 0, 0) != 0;
}

void TCustomComboBox::SetDroppedDown(bool value)
{
    if (FHandle)
        SendMessageW(FHandle, CB_SHOWDROPDOWN, value, 0);
}

void TCustomComboBox::MeasureItem(int index, int& height)
{
    // The height comes in holding the default, so a handler that does not touch it, or no handler
    // at all, leaves the default row.
    if (FOnMeasureItem)
        FOnMeasureItem(this, index, height);
}

void TCustomComboBox::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case CN_COMMAND:
        FireComboNotification(this, HIWORD(message.WParam), FOnChange, FOnSelect, FOnDropDown, FOnCloseUp);
        return;
    case CN_DRAWITEM:
        DrawItem(*TWMDrawItem(message).DrawItemStruct);
        message.Result = 1;
        return;
    case CN_MEASUREITEM: {
        MEASUREITEMSTRUCT* item = TWMMeasureItem(message).MeasureItemStruct;
        int height = OwnerDrawnRowHeight();
        MeasureItem(static_cast<int>(item->itemID), height);
        item->itemHeight = static_cast<UINT>(height);
        message.Result = 1;
        return;
    }
    case CM_FONTCHANGED:
        // The list's rows are lines of the font: the room below the edit follows it.
        TCustomListControl::WndProc(message);
        BoundsChanged();
        return;
    case CM_WANTSPECIALKEY:
        // Result 1 claims the key for the open list; otherwise the inherited handling decides.
        if (OpenListTakesKey(FHandle, message.WParam)) {
            message.Result = 1;
            return;
        }
        break;
    default:
        break;
    }
    TCustomListControl::WndProc(message);
}

TAVIN_PUBLISHED(TListBox)
{
    TAVIN_PROPERTY(TStrings*, Items);
    TAVIN_PROPERTY(int, ItemIndex).Default(-1);
    TAVIN_PROPERTY(bool, Sorted).Default(false);
    TAVIN_PROPERTY(TListBoxStyle, Style).Default(lbStandard);
    TAVIN_PROPERTY(int, ItemHeight).Default(16);
    TAVIN_PROPERTY(bool, MultiSelect).Default(false);
    TAVIN_PROPERTY(int, Columns).Default(0);
    TAVIN_LIST_BOX_PROPERTIES
    TAVIN_PROPERTY(TDrawItemEvent, OnDrawItem);
}

TCustomListBox::TCustomListBox(TComponent* owner) : TCustomListControl(owner)
{
    SetBounds(0, 0, 121, 97);
}

// In a list box with extended selection several rows may be selected, and LB_SETCURSEL works with
// single selection only. There the row with the caret stands for ItemIndex. The choice follows
// FMultiSelect at each call, and the window is recreated when that changes.
const TCustomListControl::TMessages& TCustomListBox::ListMessages() const
{
    static const TMessages m{LB_ADDSTRING, LB_INSERTSTRING, LB_DELETESTRING, LB_RESETCONTENT,
                             LB_GETCURSEL, LB_SETCURSEL, LB_SETITEMDATA};
    static const TMessages multi{LB_ADDSTRING, LB_INSERTSTRING, LB_DELETESTRING, LB_RESETCONTENT,
                                 LB_GETCARETINDEX, LB_SETCARETINDEX, LB_SETITEMDATA};
    return FMultiSelect ? multi : m;
}

void TCustomListBox::CreateParams(TCreateParams& params)
{
    TCustomListControl::CreateParams(params);
    params.SystemClassName = u"LISTBOX";
    // Without LBS_NOTIFY the box would not report its selection changes, and so raise no clicks.
    // LBS_NOINTEGRALHEIGHT keeps the system from shrinking the box to whole rows, which would
    // change the height it was given.
    params.Style |= LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL;
    if (FStyle == lbOwnerDrawFixed)
        params.Style |= LBS_OWNERDRAWFIXED | LBS_HASSTRINGS;
    else if (FStyle == lbOwnerDrawVariable)
        params.Style |= LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS;
    if (FMultiSelect)
        params.Style |= LBS_EXTENDEDSEL;
    if (FColumns > 0)
        params.Style |= LBS_MULTICOLUMN | WS_HSCROLL;
    AddBorderStyle(params, FBorderStyle);
}

void TCustomListBox::CreateHandleState()
{
    TCustomListControl::CreateHandleState();
    ApplyRowHeight();
    // The width is shared out among the columns in whole pixels: 121 for 2 columns gives 60 each.
    // At least 1 is sent, for when there are more columns than pixels.
    if (FColumns > 0)
        SendMessageW(FHandle, LB_SETCOLUMNWIDTH, static_cast<WPARAM>(std::max(1, Width() / FColumns)), 0);
}

void TCustomListBox::SetStyle(TListBoxStyle value)
{
    if (FStyle == value)
        return;
    FStyle = value;
    RecreateWnd();
}

int TCustomListBox::ItemHeight() const
{
    // Only a standard box with a window is measured by the system; the owner-drawn styles go by
    // OwnerDrawnRowHeight with or without a window.
    if (FHandle && FStyle == lbStandard)
        return static_cast<int>(SendMessageW(FHandle, LB_GETITEMHEIGHT, 0, 0));
    return FStyle == lbStandard ? FItemHeight : OwnerDrawnRowHeight();
}

void TCustomListBox::SetItemHeight(int value)
{
    if (GiveRowHeight(value))
        ApplyRowHeight();
}

void TCustomListBox::ApplyRowHeight()
{
    // Rows of a standard box follow the system, and variable ones are measured as they are added,
    // so a single height for all fits the fixed owner-drawn style alone.
    if (!FHandle || FStyle != lbOwnerDrawFixed)
        return;
    SendMessageW(FHandle, LB_SETITEMHEIGHT, 0, OwnerDrawnRowHeight());
    Invalidate();
}

void TCustomListBox::SetMultiSelect(bool value)
{
    if (FMultiSelect == value)
        return;
    FMultiSelect = value;
    RecreateWnd();
}

void TCustomListBox::SetColumns(int value)
{
    // A negative count is taken as 0, which means one list scrolled vertically.
    value = std::max(0, value);
    if (FColumns == value)
        return;
    FColumns = value;
    RecreateWnd();
}

int TCustomListBox::TopIndex() const
{
    return FHandle ? static_cast<int>(SendMessageW(FHandle, LB_GETTOPINDEX, 0, 0)) : 0;
}

void TCustomListBox::SetTopIndex(int value)
{
    if (FHandle)
        SendMessageW(FHandle, LB_SETTOPINDEX, static_cast<WPARAM>(value), 0);
}

bool TCustomListBox::Selected(int index) const
{
    if (!FHandle)
        return false;
    if (!FMultiSelect)
        return index >= 0 && index == ItemIndex();
    // An index out of range answers LB_ERR, which is negative, so the test is for more than 0 and
    // not just for any result but 0.
    return SendMessageW(FHandle, LB_GETSEL, static_cast<WPARAM>(index), 0) > 0;
}

void TCustomListBox::SetSelected(int index, bool value)
{
    if (!FHandle)
        return;
    if (FMultiSelect)
        SendMessageW(FHandle, LB_SETSEL, value, static_cast<LPARAM>(index));
    else
        SetItemIndex(value ? index : -1);
}

TRect TCustomListBox::ItemRect(int index) const
{
    RECT r{};
    // An index the box does not know gives an empty rectangle.
    if (FHandle && SendMessageW(FHandle, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r)) != LB_ERR)
        return FromWinRect(r);
    return TRect();
}

int TCustomListBox::ItemAtPos(TPoint pos, bool existing) const
{
    if (!FHandle)
        return -1;
    // The low word is the item nearest to the point, and the high word is not 0 when the point
    // lies outside the client area. With existing off, such a point still gives its nearest item.
    const LRESULT hit = SendMessageW(FHandle, LB_ITEMFROMPOINT, 0, MAKELPARAM(pos.X, pos.Y));
    const int index = LOWORD(hit);
    if (HIWORD(hit) != 0 && existing)
        return -1;
    // An empty list has no item to give, and the comparison with Count turns its answer into -1.
    return index < Count() ? index : -1;
}

void TCustomListBox::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case CN_COMMAND:
        // The system sends this for the user's choices and not for SetItemIndex, so a selection
        // made from code raises no click.
        if (HIWORD(message.WParam) == LBN_SELCHANGE)
            Click();
        return;
    case CN_DRAWITEM:
        DrawItem(*TWMDrawItem(message).DrawItemStruct);
        message.Result = 1;
        return;
    case CN_MEASUREITEM:
        // All rows get the same height here; unlike the combo box, no handler is asked row by row.
        TWMMeasureItem(message).MeasureItemStruct->itemHeight = static_cast<UINT>(OwnerDrawnRowHeight());
        message.Result = 1;
        return;
    default:
        break;
    }
    TCustomListControl::WndProc(message);
}

// ---------------------------------------------------------------------------------------------

TAVIN_PUBLISHED(TScrollBar)
{
    TAVIN_PROPERTY(TScrollBarKind, Kind).Default(sbHorizontal);
    TAVIN_PROPERTY(int, Min).Default(0);
    TAVIN_PROPERTY(int, Max).Default(100);
    TAVIN_PROPERTY(int, Position).Default(0);
    TAVIN_PROPERTY(int, LargeChange).Default(1);
    TAVIN_PROPERTY(int, SmallChange).Default(1);
    TAVIN_PROPERTY(TNotifyEvent, OnChange);
}

TScrollBar::TScrollBar(TComponent* owner) : TWinControl(owner)
{
    SetBounds(0, 0, 121, GetSystemMetrics(SM_CYHSCROLL));
    SetTabStop(true);
}

void TScrollBar::CreateParams(TCreateParams& params)
{
    TWinControl::CreateParams(params);
    params.SystemClassName = u"SCROLLBAR";
    params.Style |= FKind == sbHorizontal ? SBS_HORZ : SBS_VERT;
    params.ExStyle &= ~static_cast<DWORD>(WS_EX_RIGHT);
}

void TScrollBar::CreateHandleState()
{
    // The range goes first and without a redraw: the system limits the position to the range in
    // force, so a position sent ahead of it could be cut to the old one. The second call then
    // draws the bar once.
    SetScrollRange(FHandle, SB_CTL, FMin, FMax, FALSE);
    SetScrollPos(FHandle, SB_CTL, FPosition, TRUE);
}

void TScrollBar::SetKind(TScrollBarKind value)
{
    if (FKind == value)
        return;
    FKind = value;
    // Width and height change places, so a bar of 121 by 17 becomes one of 17 by 121.
    SetBounds(Left(), Top(), Height(), Width());
    RecreateWnd();
}

// Changes range and position together, keeping min <= position <= max. A range the wrong way round
// raises before anything is stored.
void TScrollBar::SetParams(int position, int min, int max)
{
    // While loading, the values arrive one at a time and may not fit together yet: a Position of
    // 150 read before a Max of 200 would be cut to the default 100. They are stored as they come,
    // and Loaded passes them all through here again.
    if (ComponentState().Contains(csLoading)) {
        FPosition = position;
        FMin = min;
        FMax = max;
        return;
    }
    if (max < min)
        throw EInvalidOperation(u"Scroll bar property out of range");
    position = std::clamp(position, min, max);
    // Compared before FPosition is overwritten, and with the clamped value: 120 on a bar already
    // at its maximum of 100 is no change. The handler runs last, so it finds the new range and
    // position in place.
    bool changed = position != FPosition;
    FMin = min;
    FMax = max;
    FPosition = position;
    if (FHandle)
        CreateHandleState();
    if (changed)
        FOnChange(this);
}

void TScrollBar::Loaded()
{
    TWinControl::Loaded();
    // A position read within its range comes out unchanged and raises no OnChange; one outside is
    // clamped and does.
    SetParams(FPosition, FMin, FMax);
}

void TScrollBar::WndProc(TMessage& message)
{
    if (message.Msg == CN_HSCROLL || message.Msg == CN_VSCROLL) {
        // Each step is worked out from the control's own position. The system's bar does not move
        // its thumb by itself, so the new position has to be sent back to it, which SetParams
        // does.
        int pos = FPosition;
        switch (LOWORD(message.WParam)) {
        case SB_LINEUP: pos -= FSmallChange; break;
        case SB_LINEDOWN: pos += FSmallChange; break;
        case SB_PAGEUP: pos -= FLargeChange; break;
        case SB_PAGEDOWN: pos += FLargeChange; break;
        // The position is in the high word, and the cast to short keeps its sign: 0xFFF6 is -10 on
        // a bar whose range starts below zero.
        case SB_THUMBPOSITION: case SB_THUMBTRACK: pos = static_cast<short>(HIWORD(message.WParam)); break;
        case SB_TOP: pos = FMin; break;
        case SB_BOTTOM: pos = FMax; break;
        // Other codes, such as the end of scrolling, leave the position as it was.
        default: break;
        }
        SetPosition(pos);
        return;
    }
    switch (message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // The system's bar takes the focus as its press begins only as a tab stop.
        SetFocusBeforeClick(TabStop());
        break;
    case WM_CAPTURECHANGED:
        // Another window took the capture from a press on the bar (a box of OnChange): the
        // system's bar repeats its step until its release, which will not come here now.
        if (TWMCaptureChanged(message).Wnd != FHandle && GetKeyState(VK_LBUTTON) < 0)
            EndSystemPress();
        break;
    default:
        break;
    }
    TWinControl::WndProc(message);
}

void TScrollBar::EndSystemPress()
{
    POINT at;
    GetCursorPos(&at);
    ::ScreenToClient(FHandle, &at);
    // The release is made up at the cursor's place in the bar's own coordinates. It goes straight
    // to the default handler, past WndProc, so the system's bar ends its press without the control
    // handling a mouse-up that did not happen.
    TMessage release{WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y), 0};
    DefaultHandler(release);
}

void StdCtrlsUnitInitialize()
{
    RegisterClasses({TLabel::StaticClass(), TEdit::StaticClass(), TMemo::StaticClass(), TButton::StaticClass(),
                     TCheckBox::StaticClass(), TRadioButton::StaticClass(), TComboBox::StaticClass(),
                     TListBox::StaticClass(), TScrollBar::StaticClass(), TGroupBox::StaticClass()});
}

void StdCtrlsUnitFinalize()
{
    if (GLabelMeasureDC)
        DeleteDC(GLabelMeasureDC);
    // Cleared so that a label measured later would make a new DC and not use the deleted one.
    GLabelMeasureDC = nullptr;
}
