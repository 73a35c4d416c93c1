#pragma once
// Standard controls: thin wrappers of the system's controls (edit, memo, button, check box, radio
// button, combo box, list box, scroll bar) and the windowless label.
#include "Controls.h"

TAVIN_ENUM(TTextLayout, tlTop, tlCenter, tlBottom)
TAVIN_ENUM(TScrollStyle, ssNone, ssHorizontal, ssVertical, ssBoth)
TAVIN_ENUM(TComboBoxStyle, csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable)
TAVIN_ENUM(TCheckBoxState, cbUnchecked, cbChecked, cbGrayed)
TAVIN_ENUM(TScrollBarKind, sbHorizontal, sbVertical)

class TLabel : public TGraphicControl {
    TAVIN_PUBLISHED_CLASS(TLabel, TGraphicControl)
public:
    explicit TLabel(TComponent* owner);
    void WndProc(TMessage& message) override;
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    TTextLayout Layout() const { return FLayout; }
    void SetLayout(TTextLayout value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);
    TWinControl* FocusControl() const { return FFocusControl; }
    void SetFocusControl(TWinControl* value) { FFocusControl = value; }
    // Resizes to the text when AutoSize is on (the right edge stays for right-to-left labels).
    void AdjustBounds();

protected:
    void Paint() override;
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    UINT TextFlags() const;
    bool FAutoSize = true;
    TAlignment FAlignment = taLeftJustify;
    TTextLayout FLayout = tlTop;
    bool FWordWrap = false;
    bool FTransparent = false;
    TWinControl* FFocusControl = nullptr;
};

// What the user left in an edit window besides its text (the selection, whether the text was
// changed), kept while the window is made anew and given back only to the same text.
class TEditWindowState {
public:
    void Save(HWND edit, const String& text);
    void Restore(HWND edit) const;

private:
    String FText;
    DWORD FSelStart = 0, FSelEnd = 0;
    bool FModified = false;
};

// What the user left in a combo box's edit, with the item chosen at the time. Choosing the saved
// item again (or none) sets the edit's text: the kept text goes back over it, unless the program
// chose another item meanwhile.
class TComboEditState {
public:
    void Save(HWND edit, const String& text, int index);
    // kept: the text the control holds for its window.
    void Restore(HWND box, HWND edit, const String& kept) const;

private:
    TEditWindowState FEdit;
    int FIndex = -2; // none saved yet: below -1
};

// Base of the edit-like controls.
class TCustomEdit : public TWinControl {
    TAVIN_CLASS(TCustomEdit, TWinControl)
public:
    explicit TCustomEdit(TComponent* owner);
    void WndProc(TMessage& message) override;
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value);
    int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle value);
    void Clear() { SetText(String()); }
    void SelectAll();
    int SelStart() const;
    int SelLength() const;
    TNotifyEvent OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent e) { FOnChange = e; }

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateHandleState() override;
    void SaveHandleState() override;
    virtual void Change() { FOnChange(this); }

private:
    TEditWindowState FSavedState;
    bool FReadOnly = false;
    int FMaxLength = 0;
    TAlignment FAlignment = taLeftJustify;
    TBorderStyle FBorderStyle = bsSingle;
    TNotifyEvent FOnChange;
};

class TEdit : public TCustomEdit {
    TAVIN_PUBLISHED_CLASS(TEdit, TCustomEdit)
public:
    explicit TEdit(TComponent* owner);
    Char PasswordChar() const { return FPasswordChar; }
    void SetPasswordChar(Char value);

protected:
    void CreateParams(TCreateParams& params) override;

private:
    Char FPasswordChar = 0;
};

class TMemo : public TCustomEdit {
    TAVIN_PUBLISHED_CLASS(TMemo, TCustomEdit)
public:
    explicit TMemo(TComponent* owner);
    ~TMemo() override;
    TStrings* Lines() const { return FLines.get(); }
    void SetLines(TStrings* value) { FLines->Assign(value); }
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);
    // Enter starts a new line; without it Enter goes to the dialog (its default button).
    bool WantReturns() const { return FWantReturns; }
    void SetWantReturns(bool value);
    // Tab types a tab character; without it Tab moves the focus on.
    bool WantTabs() const { return FWantTabs; }
    void SetWantTabs(bool value) { FWantTabs = value; }
    void WndProc(TMessage& message) override;

protected:
    void CreateParams(TCreateParams& params) override;

private:
    class TMemoStrings;
    std::unique_ptr<TStrings> FLines;
    TScrollStyle FScrollBars = ssNone;
    bool FWordWrap = true;
    bool FWantReturns = true;
    bool FWantTabs = false;
};

// A frame with a caption on its top edge around a group of controls. Painted by the framework, so
// that descendants can draw their own frame and caption.
class TCustomGroupBox : public TCustomControl {
    TAVIN_CLASS(TCustomGroupBox, TCustomControl)
public:
    explicit TCustomGroupBox(TComponent* owner);
    void AlignControls(TControl* control, TRect& rect) override;
    void WndProc(TMessage& message) override;

protected:
    void Paint() override;
    // Height of the caption's line: aligned children start below it.
    int CaptionHeight();
};

class TGroupBox : public TCustomGroupBox {
    TAVIN_PUBLISHED_CLASS(TGroupBox, TCustomGroupBox)
public:
    using TCustomGroupBox::TCustomGroupBox;
};

class TButtonControl : public TWinControl {
    TAVIN_CLASS(TButtonControl, TWinControl)
public:
    explicit TButtonControl(TComponent* owner);
    void WndProc(TMessage& message) override;
};

class TButton : public TButtonControl {
    TAVIN_PUBLISHED_CLASS(TButton, TButtonControl)
public:
    explicit TButton(TComponent* owner);
    void WndProc(TMessage& message) override;
    bool Default() const { return FDefault; }
    void SetDefault(bool value);
    bool Cancel() const { return FCancel; }
    void SetCancel(bool value) { FCancel = value; }
    int ModalResult() const { return FModalResult; }
    void SetModalResult(int value) { FModalResult = value; }
    void Click() override;
    // The button Enter presses: the focused button, else the default one.
    bool Active() const { return FActive; }

protected:
    void CreateParams(TCreateParams& params) override;

private:
    void SetActive(bool value);
    bool FDefault = false;
    bool FActive = false;
    bool FCancel = false;
    int FModalResult = 0;
};

class TCheckBox : public TButtonControl {
    TAVIN_PUBLISHED_CLASS(TCheckBox, TButtonControl)
public:
    explicit TCheckBox(TComponent* owner);
    void WndProc(TMessage& message) override;
    bool Checked() const { return FState == cbChecked; }
    void SetChecked(bool value) { SetState(value ? cbChecked : cbUnchecked); }
    TCheckBoxState State() const { return FState; }
    void SetState(TCheckBoxState value);

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateHandleState() override;

private:
    TCheckBoxState FState = cbUnchecked;
};

class TRadioButton : public TButtonControl {
    TAVIN_PUBLISHED_CLASS(TRadioButton, TButtonControl)
public:
    explicit TRadioButton(TComponent* owner);
    void WndProc(TMessage& message) override;
    bool Checked() const { return FChecked; }
    // Checking one radio button unchecks its siblings.
    void SetChecked(bool value);

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateHandleState() override;

private:
    bool FChecked = false;
};

using TDrawItemEvent = TEvent<TWinControl*, int, TRect, UINT>;

// Combo and list boxes keep their items in the control; these lists write through to the window
// once it exists and keep the items while it does not.
class TCustomListControl : public TWinControl {
    TAVIN_CLASS(TCustomListControl, TWinControl)
public:
    explicit TCustomListControl(TComponent* owner);
    ~TCustomListControl() override;
    void WndProc(TMessage& message) override;
    TStrings* Items() const { return FItems.get(); }
    void SetItems(TStrings* value) { FItems->Assign(value); }
    int ItemIndex() const;
    void SetItemIndex(int value);
    TDrawItemEvent OnDrawItem() const { return FOnDrawItem; }
    void SetOnDrawItem(TDrawItemEvent e) { FOnDrawItem = e; }
    // The item's device context while OnDrawItem runs, with the selection's brush and font.
    TCanvas* Canvas() const { return FCanvas.get(); }
    // Whether added items take their places in alphabetical order (ignoring case). Turning it on
    // sorts the items there are by adding them anew.
    bool Sorted() const { return FSorted; }
    void SetSorted(bool value);

protected:
    struct TMessages {
        UINT Add, Insert, Delete, Reset, GetCurSel, SetCurSel, SetItemData;
    };
    virtual const TMessages& ListMessages() const = 0;
    // The items changed: descendants that keep something per item follow them.
    virtual void ItemInserted(int) {}
    virtual void ItemDeleted(int) {}
    virtual void ItemsCleared() {}
    void CreateHandleState() override;
    void SaveHandleState() override;
    void Loaded() override;
    void DrawItem(const DRAWITEMSTRUCT& item);

    // The owner-drawn rows' height: the height given (in pixels) or, while none is given, the
    // default at least as high as a line of the font and some room.
    int OwnerDrawnRowHeight() const;
    // Takes a height given: false when the rows keep theirs.
    bool GiveRowHeight(int value);
    // Hands the owner-drawn rows' height to the window.
    virtual void ApplyRowHeight() {}
    // A height read from a form designed at another resolution, or one a program gave before the
    // form moved to a monitor of another DPI, takes the new scale.
    void ChangeScale(int m, int d, bool isDpiChange) override;

    int FItemHeight = 16;
    // A program or a form gave the height; until then the default grows with the font.
    bool FItemHeightGiven = false;

private:
    class TListStrings;
    friend class TListStrings;
    std::unique_ptr<TStrings> FItems;
    int FSavedIndex = -1;
    TReadLater<int> FReadIndex;
    bool FSorted = false;
    TDrawItemEvent FOnDrawItem;
    std::unique_ptr<TCanvas> FCanvas;
};

using TMeasureItemEvent = TEvent<TWinControl*, int, int&>;

// The letters typed in quick succession onto a list, which search it: a pause starts a new search.
class TTypedSearch {
public:
    // Takes a typed key: a letter grows the search and Backspace shortens it, and the key is the
    // search's (it becomes 0). Answers the first item of the list window the search begins (asked
    // with its find message, LB_FINDSTRING or CB_FINDSTRING); -1 for none, and for a key that is
    // not the search's (Enter, Escape and the other control keys keep their meaning).
    int Find(HWND list, UINT findMessage, Char& key);

private:
    String FTyped;
    DWORD FLastTypedTime = 0;
};

// The height of a line of the font: its cells, as the system stacks lines of it.
int FontLineHeight(const TFont& font);

// The height a combo box's window is made and sized with: its edit part's and, below, room for a
// drop-down list of `count` rows of `rowHeight` pixels and their frame.
int ComboWindowHeight(int editHeight, int count, int rowHeight);

// The events a combo box's notification (CBN_...) fires.
void FireComboNotification(TObject* sender, WORD code, const TNotifyEvent& onChange, const TNotifyEvent& onSelect,
                           const TNotifyEvent& onDropDown, const TNotifyEvent& onCloseUp);
// Whether the combo box's open list takes the key: Enter and Escape close it, choosing the item or
// leaving it, and are then no key of the form's Default or Cancel button.
bool OpenListTakesKey(HWND box, WPARAM key);

class TCustomComboBox : public TCustomListControl {
    TAVIN_CLASS(TCustomComboBox, TCustomListControl)
public:
    explicit TCustomComboBox(TComponent* owner);
    void WndProc(TMessage& message) override;
    TComboBoxStyle Style() const { return FStyle; }
    virtual void SetStyle(TComboBoxStyle value);
    // The height of the list's items (and of an owner-drawn selection field). An owner-drawn
    // box's rows are a list box's: the height given or a default that holds a line of its font.
    int ItemHeight() const;
    void SetItemHeight(int value);
    int DropDownCount() const { return FDropDownCount; }
    void SetDropDownCount(int value);
    bool DroppedDown() const;
    void SetDroppedDown(bool value);
    TNotifyEvent OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent e) { FOnChange = e; }
    TNotifyEvent OnSelect() const { return FOnSelect; }
    void SetOnSelect(TNotifyEvent e) { FOnSelect = e; }
    TNotifyEvent OnDropDown() const { return FOnDropDown; }
    void SetOnDropDown(TNotifyEvent e) { FOnDropDown = e; }
    TNotifyEvent OnCloseUp() const { return FOnCloseUp; }
    void SetOnCloseUp(TNotifyEvent e) { FOnCloseUp = e; }
    TMeasureItemEvent OnMeasureItem() const { return FOnMeasureItem; }
    void SetOnMeasureItem(TMeasureItemEvent e) { FOnMeasureItem = e; }
    // Letters typed in quick succession select the first item they begin; in a box with an edit,
    // the text typed at its end is completed from the first item it begins.
    bool AutoComplete() const { return FAutoComplete; }
    void SetAutoComplete(bool value) { FAutoComplete = value; }
    // The edit of a box that has one; null otherwise.
    HWND EditHandle() const;

protected:
    void CreateParams(TCreateParams& params) override;
    // The window keeps room for the dropped list below the edit, whatever size the control is given.
    int WindowHeight() const override;
    // A window that keeps the list's room below the box stands as high as the box was given; the
    // closed box's window, within the control's constraints.
    int HeightOfWindow(int windowHeight) const override;
    const TMessages& ListMessages() const override;
    // The height of one owner-drawn item; fires OnMeasureItem.
    virtual void MeasureItem(int index, int& height);
    // Also the keys typed into the edit (which AutoComplete completes afterwards).
    void KeyPress(Char& key) override;
    void ApplyRowHeight() override;
    // A box with an edit keeps its text (one no item has too), selection and modified flag.
    void CreateHandleState() override;
    void SaveHandleState() override;

private:
    TComboEditState FSavedEditState;
    // The text typed at the edit's end completed from the first item it begins (the key is then
    // taken).
    void CompleteTyped(HWND edit, Char& key);

    bool FAutoComplete = true;
    TTypedSearch FSearch;
    TComboBoxStyle FStyle = csDropDown;
    int FDropDownCount = 8;
    TNotifyEvent FOnChange, FOnSelect, FOnDropDown, FOnCloseUp;
    TMeasureItemEvent FOnMeasureItem;
};

class TComboBox : public TCustomComboBox {
    TAVIN_PUBLISHED_CLASS(TComboBox, TCustomComboBox)
public:
    using TCustomComboBox::TCustomComboBox;
};

TAVIN_ENUM(TListBoxStyle, lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable)

class TCustomListBox : public TCustomListControl {
    TAVIN_CLASS(TCustomListBox, TCustomListControl)
public:
    explicit TCustomListBox(TComponent* owner);
    void WndProc(TMessage& message) override;
    TListBoxStyle Style() const { return FStyle; }
    void SetStyle(TListBoxStyle value);
    // The rows' height. A standard list's rows are a line of its font, the system's rule; an
    // owner-drawn list's are the height given (in pixels) or, while none is given, the default at
    // least as high as a line of its font and some room.
    int ItemHeight() const;
    void SetItemHeight(int value);
    bool MultiSelect() const { return FMultiSelect; }
    void SetMultiSelect(bool value);
    // Columns of a multi-column list (0: one column that scrolls vertically).
    int Columns() const { return FColumns; }
    void SetColumns(int value);
    int TopIndex() const;
    void SetTopIndex(int value);
    int Count() const { return Items()->Count(); }
    bool Selected(int index) const;
    void SetSelected(int index, bool value);
    // The item's rectangle in client coordinates (empty without a window).
    TRect ItemRect(int index) const;
    // The item at a client point, -1 when none.
    int ItemAtPos(TPoint pos, bool existing) const;
    // Letters typed in quick succession select the first item they begin (else the system's
    // list looks at the last letter only).
    bool AutoComplete() const { return FAutoComplete; }
    void SetAutoComplete(bool value) { FAutoComplete = value; }
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle value);

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateHandleState() override;
    const TMessages& ListMessages() const override;
    void KeyPress(Char& key) override;
    void ApplyRowHeight() override;

private:
    TListBoxStyle FStyle = lbStandard;
    bool FMultiSelect = false;
    int FColumns = 0;
    bool FAutoComplete = true;
    TBorderStyle FBorderStyle = bsSingle;
    TTypedSearch FSearch;
};

// The list box's published properties of its search and border, written once for each class that
// publishes them (inside its TAVIN_PUBLISHED block).
#define TAVIN_LIST_BOX_PROPERTIES \
    TAVIN_PROPERTY(bool, AutoComplete).Default(true); \
    TAVIN_PROPERTY(TBorderStyle, BorderStyle).Default(bsSingle);

class TListBox : public TCustomListBox {
    TAVIN_PUBLISHED_CLASS(TListBox, TCustomListBox)
public:
    using TCustomListBox::TCustomListBox;
};

class TScrollBar : public TWinControl {
    TAVIN_PUBLISHED_CLASS(TScrollBar, TWinControl)
public:
    explicit TScrollBar(TComponent* owner);
    void WndProc(TMessage& message) override;
    TScrollBarKind Kind() const { return FKind; }
    void SetKind(TScrollBarKind value);
    int Min() const { return FMin; }
    void SetMin(int value) { SetParams(FPosition, value, FMax); }
    int Max() const { return FMax; }
    void SetMax(int value) { SetParams(FPosition, FMin, value); }
    int Position() const { return FPosition; }
    void SetPosition(int value) { SetParams(value, FMin, FMax); }
    int LargeChange() const { return FLargeChange; }
    void SetLargeChange(int value) { FLargeChange = value; }
    int SmallChange() const { return FSmallChange; }
    void SetSmallChange(int value) { FSmallChange = value; }
    // Raises EInvalidOperation when max is below min; the position is kept within them. Values
    // read from a form text are checked so once all are in (Loaded), whatever their order.
    void SetParams(int position, int min, int max);
    TNotifyEvent OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent e) { FOnChange = e; }

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateHandleState() override;
    void Loaded() override;

private:
    // The system's bar ends its press as at its release, there where the pointer is.
    void EndSystemPress();

    TScrollBarKind FKind = sbHorizontal;
    int FMin = 0, FMax = 100, FPosition = 0, FLargeChange = 1, FSmallChange = 1;
    TNotifyEvent FOnChange;
};

void StdCtrlsUnitInitialize();
void StdCtrlsUnitFinalize();
inline constexpr TUnitStep StdCtrlsUnit{"StdCtrls", &StdCtrlsUnitInitialize, &StdCtrlsUnitFinalize};
