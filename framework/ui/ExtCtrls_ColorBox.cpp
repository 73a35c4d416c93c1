// The colour pickers: a combo box and a list box whose items are named colours.
#include "ExtCtrls.h"

#include "Forms.h"

#include <commdlg.h>

#include <algorithm>
#include <utility>

namespace {

// Lists named colours as the items of a combo box or a list box, draws them and handles the user's
// picks. ColorBoxColors builds the list from the style, and TColorPickerItems keeps the colours in
// a vector parallel to the control's items, so an index means the same in both. Each control's
// window procedure sees a message before its base class does: it draws the items and holds back a
// pick of "Custom..." until the colour dialog has answered. The settled selection, updated by
// picks that stand and by the program's own changes, is what a cancelled pick returns to. Event
// handlers and the dialog may free the control, so such calls run through Survives and nothing of
// the control is touched once it fails.
struct TColorName {
    TColor Color;
    const char16_t* Ident;
    const char16_t* Pretty;
};

// The order here is the order in the list, and where two entries share a colour the earlier one is
// found by IndexOf.
constexpr TColorName StandardColors[] = {
    {clBlack, u"clBlack", u"Black"},   {clMaroon, u"clMaroon", u"Maroon"},    {clGreen, u"clGreen", u"Green"},
    {clOlive, u"clOlive", u"Olive"},   {clNavy, u"clNavy", u"Navy"},          {clPurple, u"clPurple", u"Purple"},
    {clTeal, u"clTeal", u"Teal"},      {clGray, u"clGray", u"Gray"},          {clSilver, u"clSilver", u"Silver"},
    {clRed, u"clRed", u"Red"},         {clLime, u"clLime", u"Lime"},          {clYellow, u"clYellow", u"Yellow"},
    {clBlue, u"clBlue", u"Blue"},      {clFuchsia, u"clFuchsia", u"Fuchsia"}, {clAqua, u"clAqua", u"Aqua"},
    {clWhite, u"clWhite", u"White"},
};

constexpr TColorName ExtendedColors[] = {
    {clMoneyGreen, u"clMoneyGreen", u"Money Green"},
    {clSkyBlue, u"clSkyBlue", u"Sky Blue"},
    {clCream, u"clCream", u"Cream"},
    {clMedGray, u"clMedGray", u"Medium Gray"},
};

constexpr TColorName SystemColors[] = {
    {clScrollBar, u"clScrollBar", u"Scroll Bar"},
    {clBackground, u"clBackground", u"Background"},
    {clActiveCaption, u"clActiveCaption", u"Active Caption"},
    {clInactiveCaption, u"clInactiveCaption", u"Inactive Caption"},
    {clMenu, u"clMenu", u"Menu"},
    {clWindow, u"clWindow", u"Window"},
    {clWindowFrame, u"clWindowFrame", u"Window Frame"},
    {clMenuText, u"clMenuText", u"Menu Text"},
    {clWindowText, u"clWindowText", u"Window Text"},
    {clCaptionText, u"clCaptionText", u"Caption Text"},
    {clActiveBorder, u"clActiveBorder", u"Active Border"},
    {clInactiveBorder, u"clInactiveBorder", u"Inactive Border"},
    {clAppWorkSpace, u"clAppWorkSpace", u"Application Workspace"},
    {clHighlight, u"clHighlight", u"Highlight"},
    {clHighlightText, u"clHighlightText", u"Highlight Text"},
    {clBtnFace, u"clBtnFace", u"Button Face"},
    {clBtnShadow, u"clBtnShadow", u"Button Shadow"},
    {clGrayText, u"clGrayText", u"Gray Text"},
    {clBtnText, u"clBtnText", u"Button Text"},
    {clInactiveCaptionText, u"clInactiveCaptionText", u"Inactive Caption Text"},
    {clBtnHighlight, u"clBtnHighlight", u"Button Highlight"},
    {cl3DDkShadow, u"cl3DDkShadow", u"3D Dark Shadow"},
    {cl3DLight, u"cl3DLight", u"3D Light"},
    {clInfoText, u"clInfoText", u"Info Text"},
    {clInfoBk, u"clInfoBk", u"Info Background"},
    {clHotLight, u"clHotLight", u"Hot Light"},
    {clGradientActiveCaption, u"clGradientActiveCaption", u"Gradient Active Caption"},
    {clGradientInactiveCaption, u"clGradientInactiveCaption", u"Gradient Inactive Caption"},
    {clMenuHighlight, u"clMenuHighlight", u"Menu Highlight"},
    {clMenuBar, u"clMenuBar", u"Menu Bar"},
};

// The framework's own look of a colour item: a framed swatch and the name.
void DrawColorItem(TWinControl* control, const DRAWITEMSTRUCT& item, TColor color, const String& name)
{
    const bool selected = item.itemState & ODS_SELECTED;
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    // The swatch is a square with 2 pixels free above and below: an item 16 high gives a side of
    // 12, from left + 2 to left + 14, and the text starts at left + 18.
    const int side = item.rcItem.bottom - item.rcItem.top - 4;
    RECT swatch{item.rcItem.left + 2, item.rcItem.top + 2, item.rcItem.left + 2 + side, item.rcItem.bottom - 2};
    // System colours are resolved to plain RGB first, as a brush takes no framework colour. The
    // brush is made for each item, so it must be deleted here; the system's own brushes must not
    // be.
    const HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(color)));
    FillRect(item.hDC, &swatch, brush);
    DeleteObject(brush);
    FrameRect(item.hDC, &swatch, GetSysColorBrush(COLOR_WINDOWTEXT));
    RECT text = item.rcItem;
    text.left = swatch.right + 4;
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    DrawTextW(item.hDC, reinterpret_cast<LPCWSTR>(name.c_str()), static_cast<int>(name.size()), &text,
              control->DrawTextBiDiModeFlags(DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX));
}

// Lists a picker's colours, asking the program for its own first; stops where its handler freed the
// picker.
template <class Picker, class Event>
void ListPickerColors(Picker* picker, TColorPickerItems& items, TColorBoxStyle style, Event onGetColors,
                      TColor defaultColor, TColor noneColor)
{
    std::vector<TNamedColor> own;
    // The items and the colours are members of the picker, so after a handler has freed it not
    // even Populate may run. Without cbCustomColors the handler is not asked and own stays empty.
    if (style.Contains(cbCustomColors) && onGetColors && !picker->Survives([&] { onGetColors(picker, own); }))
        return;
    items.Populate(picker, ColorBoxColors(style, items.CustomColor(), defaultColor, noneColor, own));
}

// The colours the user keeps in the colour dialog's own row, for the program's run.
COLORREF ColorPickerDialogCustomColors[16] = {};

// The user picked an item. "Custom..." asks for its colour in the system's colour dialog: on OK the
// entry takes it, on Cancel the settled selection comes back. Answers whether the pick stands: false
// too when the picker was freed while the dialog was open.
bool ColorPickerPickStands(TCustomListControl* picker, TColorPickerItems& items, TColorBoxStyle style)
{
    // ColorBoxColors puts "Custom..." first whenever the style has cbCustomColor, so index 0
    // identifies it; without that style index 0 is an ordinary colour.
    if (!style.Contains(cbCustomColor) || picker->ItemIndex() != 0)
        return true;
    CHOOSECOLORW dialog{};
    dialog.lStructSize = sizeof dialog;
    TCustomForm* form = picker->GetParentForm();
    dialog.hwndOwner = form ? form->Handle() : picker->Handle();
    // CC_RGBINIT makes the dialog open on this colour, the entry's present one.
    dialog.rgbResult = static_cast<COLORREF>(ColorToRGB(items.Color(0)));
    dialog.lpCustColors = ColorPickerDialogCustomColors;
    dialog.Flags = CC_FULLOPEN | CC_RGBINIT;
    BOOL chosen = FALSE;
    TOtherFormsDisabled held(dialog.hwndOwner);
    // The dialog runs its own message loop, in which the program may free the picker. Both picker
    // and items are then gone, hence the return before either is used.
    if (!picker->Survives([&] { chosen = ChooseColorW(&dialog); }))
        return false;
    if (chosen)
        items.SetCustomColor(picker, static_cast<TColor>(dialog.rgbResult));
    else
        picker->SetItemIndex(items.Settled());
    return chosen;
}

// Before the picker's window handles a message: a user's pick that does not stand fires none of the
// picker's events, one that stands is settled. Answers whether the message is done with.
bool ColorPickerMessageDone(TCustomListControl* picker, TColorPickerItems& items, TColorBoxStyle style,
                            const TMessage& message, WORD selChange)
{
    // Combo boxes and list boxes have different codes for a changed selection, so the caller
    // passes its own; other messages go on to the base class.
    if (message.Msg != CN_COMMAND || HIWORD(message.WParam) != selChange)
        return false;
    // True makes the window procedure return at once, which also covers a picker freed during the
    // dialog.
    if (!ColorPickerPickStands(picker, items, style))
        return true;
    // Settled before the base class sees the message, because the events fired there may read the
    // selection or free the picker.
    items.Settle(picker);
    return false;
}

} // namespace

std::vector<TNamedColor> ColorBoxColors(TColorBoxStyle style, TColor customColor, TColor defaultColor,
                                        TColor noneColor, const std::vector<TNamedColor>& ownColors)
{
    std::vector<TNamedColor> colors;
    const bool pretty = style.Contains(cbPrettyNames);
    // This must stay the first entry: ColorPickerPickStands looks for it at index 0 and
    // SetCustomColor writes to the front.
    if (style.Contains(cbCustomColor))
        colors.push_back({u"Custom...", customColor});
    if (style.Contains(cbIncludeDefault))
        colors.push_back({pretty ? u"Default" : u"clDefault", defaultColor});
    if (style.Contains(cbIncludeNone))
        colors.push_back({pretty ? u"None" : u"clNone", noneColor});
    // The lambda is generic because the tables are arrays of different lengths.
    auto add = [&](const auto& table) {
        for (const TColorName& c : table)
            colors.push_back({pretty ? c.Pretty : c.Ident, c.Color});
    };
    if (style.Contains(cbStandardColors))
        add(StandardColors);
    if (style.Contains(cbExtendedColors))
        add(ExtendedColors);
    if (style.Contains(cbSystemColors))
        add(SystemColors);
    // The program's own colours keep the names it gave them, whatever cbPrettyNames says.
    if (style.Contains(cbCustomColors))
        colors.insert(colors.end(), ownColors.begin(), ownColors.end());
    return colors;
}

void TColorPickerItems::Populate(TCustomListControl* control, const std::vector<TNamedColor>& colors)
{
    // Read before the items are cleared, since it needs the old index and colours. It yields a
    // selection still waiting from loading, if there is one.
    const TColor selected = Selected(control);
    // By its name too: "Custom..." may have the colour of a named entry, and each keeps its selection.
    const int was = FSelectedOnceListed ? -1 : control->ItemIndex();
    const String selectedName = was >= 0 ? control->Items()->Strings(was) : String();
    // The waiting colour has been read into selected; left set, it would go on hiding the
    // control's real selection from Selected.
    FSelectedOnceListed.reset();
    TStrings* items = control->Items();
    items->Clear();
    FColors.clear();
    for (const TNamedColor& c : colors) {
        // Both lists grow in step, which keeps Color(i) the colour of item i.
        items->Add(c.Name);
        FColors.push_back(c.Color);
    }
    // With red as the last custom pick, "Custom..." and "Red" share a colour; the name keeps "Red"
    // selected where the colour alone would find index 0.
    const auto same = std::find_if(colors.begin(), colors.end(), [&](const TNamedColor& c) {
        return c.Color == selected && c.Name == selectedName;
    });
    // Without an exact match the first item of the colour is taken, or -1 for none. On the first
    // listing nothing is selected and selected reads clBlack, so black gets selected if it is
    // listed.
    control->SetItemIndex(same != colors.end() ? static_cast<int>(same - colors.begin()) : IndexOf(selected));
}

// The caller must have "Custom..." listed, as the front entry is overwritten unchecked. The colour
// is also kept in FCustomColor, from which the next listing takes it. The item's text stays the
// same, so a repaint is enough.
void TColorPickerItems::SetCustomColor(TCustomListControl* control, TColor color)
{
    FCustomColor = color;
    if (!FColors.empty())
        FColors.front() = color;
    control->Invalidate();
}

void TColorPickerItems::Select(TCustomListControl* control, TColor color)
{
    // While loading, the style and the own colours may not be read yet, so an index found now
    // could be wrong. The colour waits until Populate looks it up.
    if (control->ComponentState().Contains(csLoading))
        FSelectedOnceListed = color;
    else
        control->SetItemIndex(IndexOf(color));
}

TColor TColorPickerItems::Selected(const TCustomListControl* control) const
{
    // A colour waiting to be listed wins over the control's index, so a program reading Selected
    // during loading gets back what was set.
    return FSelectedOnceListed.value_or(Color(control->ItemIndex()));
}

TColor TColorPickerItems::Color(int index) const
{
    // The check also covers the index -1 of a control without a selection.
    return index >= 0 && index < Count() ? FColors[static_cast<size_t>(index)] : clBlack;
}

int TColorPickerItems::IndexOf(TColor color) const
{
    const auto at = std::find(FColors.begin(), FColors.end(), color);
    return at == FColors.end() ? -1 : static_cast<int>(at - FColors.begin());
}

TAVIN_PUBLISHED(TColorBox)
{
    TAVIN_PROPERTY(TColorBoxStyle, Style).Default(TColorBoxStyle{cbStandardColors, cbExtendedColors, cbSystemColors});
    TAVIN_PROPERTY(TColor, Selected).Default(clBlack);
    TAVIN_PROPERTY(TColor, DefaultColorColor).Default(clBlack);
    TAVIN_PROPERTY(TColor, NoneColorColor).Default(clBlack);
    TAVIN_PROPERTY(int, DropDownCount).Default(8);
    TAVIN_PROPERTY(TNotifyEvent, OnChange);
    TAVIN_PROPERTY(TNotifyEvent, OnSelect);
    TAVIN_PROPERTY(TGetColorsEvent, OnGetColors);
}

TCustomColorBox::TCustomColorBox(TComponent* owner) : TCustomComboBox(owner)
{
    // The argument's type picks the base class's SetStyle here, not the one for the colour style.
    SetStyle(csOwnerDrawFixed);
    ListColors();
}

void TCustomColorBox::Loaded()
{
    TCustomComboBox::Loaded();
    // Calls ListColors directly, so the listing does not depend on csLoading as PopulateList does;
    // it also applies a selection that was waiting.
    ListColors();
}

void TCustomColorBox::PopulateList()
{
    if (!ComponentState().Contains(csLoading))
        ListColors();
}

void TCustomColorBox::ListColors()
{
    ListPickerColors(this, FColors, FStyle, FOnGetColors, FDefaultColorColor, FNoneColorColor);
}

void TCustomColorBox::WndProc(TMessage& message)
{
    // With an OnDrawItem handler the message goes on to the base class instead.
    if (message.Msg == CN_DRAWITEM && !OnDrawItem()) {
        const auto& item = *TWMDrawItem(message).DrawItemStruct;
        const int index = static_cast<int>(item.itemID);
        // The platform sends an itemID of -1 for an empty control; the cast makes it negative and
        // nothing is drawn.
        if (index >= 0 && index < Items()->Count())
            DrawColorItem(this, item, Colors(index), ColorNames(index));
        message.Result = 1;
        return;
    }
    // The open list's rules come first: they hold back a selection that ColorPickerMessageDone
    // would otherwise ask about at once. After either answers true the picker may be gone, so only
    // a return may follow.
    if (message.Msg == CN_COMMAND && DropDownPickDone(message))
        return;
    if (ColorPickerMessageDone(this, FColors, FStyle, message, CBN_SELCHANGE))
        return;
    TCustomComboBox::WndProc(message);
    // Settled after the base class has handled the message, when ItemIndex already gives the new
    // selection.
    if (message.Msg == CB_SETCURSEL) // the program set it: nothing the base does frees the picker
        FColors.Settle(this);
}

// Going onto "Custom..." in the open list asks nothing yet (the user may be passing by): it is asked
// for once the list has closed on it by click or Enter, and a list closed otherwise goes back to the
// settled selection. The closed list asks at once. Answers whether the message is done with.
bool TCustomColorBox::DropDownPickDone(TMessage& message)
{
    const bool onCustom = FStyle.Contains(cbCustomColor) && ItemIndex() == 0;
    switch (HIWORD(message.WParam)) {
    case CBN_SELCHANGE: {
        // Taking the step clears it, so AskedOnCloseUp can swallow no more than one notice.
        const TCustomPickStep step = std::exchange(FCustomPick, TCustomPickStep::None);
        // This notice belongs to the pick already dealt with at close-up; letting it through would
        // ask for the colour or tell the change again.
        if (step == TCustomPickStep::AskedOnCloseUp && ItemIndex() == FColors.Settled())
            return true;
        // Another colour, or "Custom..." in a closed list, is left to ColorPickerMessageDone,
        // which asks if need be and settles the pick.
        if (!onCustom || !DroppedDown())
            return false;
        // A pick already confirmed by CBN_SELENDOK has to survive until the close-up, so the step
        // goes back; mere passing by leaves None.
        FCustomPick = step;
        return true;
    }
    case CBN_SELENDOK:
        // Only notes the pick. The question waits for CBN_CLOSEUP so that the dialog does not open
        // over a dropped list.
        if (onCustom && DroppedDown())
            FCustomPick = TCustomPickStep::PickedInList;
        return false;
    case CBN_SELENDCANCEL: // also sent as the focus leaves a closed list
        // A settled index of 0 means "Custom..." was selected before the list opened, so there is
        // nothing to go back to.
        if (onCustom && DroppedDown() && FColors.Settled() != 0)
            SetItemIndex(FColors.Settled());
        return false;
    case CBN_CLOSEUP:
        if (FCustomPick == TCustomPickStep::PickedInList && onCustom) {
            AskCustomPickOnCloseUp(message);
            return true;
        }
        // A list closed in another way forgets the pick, so that it cannot ask at a later
        // close-up.
        FCustomPick = TCustomPickStep::None;
        return false;
    default:
        return false;
    }
}

// The close-up is told first; then the colour is asked for, and a colour given is told as the change.
void TCustomColorBox::AskCustomPickOnCloseUp(TMessage& closeUp)
{
    // Cleared first, because the handlers and the dialog below can bring further messages to this
    // control.
    FCustomPick = TCustomPickStep::None;
    bool stands = false;
    // The || stops at the first failure: if the close-up's handler freed the picker, the dialog is
    // not opened.
    if (!Survives([&] { TCustomComboBox::WndProc(closeUp); }) ||
        !Survives([&] { stands = ColorPickerPickStands(this, FColors, FStyle); }))
        return;
    if (stands) {
        FColors.Settle(this);
        // A selection change built from the close-up's LParam. It goes straight to the base class;
        // through this class's WndProc it would ask for the colour again.
        TMessage change{CN_COMMAND, MAKEWPARAM(0, CBN_SELCHANGE), closeUp.LParam, 0};
        if (!Survives([&] { TCustomComboBox::WndProc(change); }))
            return;
    }
    // Set last, as messages during the calls above may have changed the step, and set after a
    // cancel too: the settled index is back by then, so a late notice still matches it.
    FCustomPick = TCustomPickStep::AskedOnCloseUp;
}

void TCustomColorBox::SetStyle(TColorBoxStyle value)
{
    if (FStyle == value)
        return;
    // Stored before the listing, which reads FStyle; while loading, PopulateList does nothing and
    // Loaded lists with the final value.
    FStyle = value;
    PopulateList();
}

void TCustomColorBox::SetOnGetColors(TGetColorsEvent value)
{
    FOnGetColors = value;
    // Without cbCustomColors the handler adds nothing to the list, so a new one needs no listing.
    if (FStyle.Contains(cbCustomColors))
        PopulateList();
}

void TCustomColorBox::SetDefaultColorColor(TColor value)
{
    FDefaultColorColor = value;
    PopulateList();
}

void TCustomColorBox::SetNoneColorColor(TColor value)
{
    FNoneColorColor = value;
    PopulateList();
}

TAVIN_PUBLISHED(TColorListBox)
{
    TAVIN_PROPERTY(TColorBoxStyle, Style).Default(TColorBoxStyle{cbStandardColors, cbExtendedColors, cbSystemColors});
    TAVIN_PROPERTY(TColor, Selected).Default(clBlack);
    TAVIN_PROPERTY(int, ItemHeight).Default(16);
    TAVIN_PROPERTY(TNotifyEvent, OnClick);
    TAVIN_PROPERTY(TLBGetColorsEvent, OnGetColors);
}

TCustomColorListBox::TCustomColorListBox(TComponent* owner) : TCustomListBox(owner)
{
    SetStyle(lbOwnerDrawFixed);
    // Lists the default style at once, so a list box made in code has its colours without Loaded.
    ListColors();
}

void TCustomColorListBox::Loaded()
{
    TCustomListBox::Loaded();
    ListColors();
}

void TCustomColorListBox::PopulateList()
{
    if (!ComponentState().Contains(csLoading))
        ListColors();
}

void TCustomColorListBox::ListColors()
{
    // This class has no colours to set for "Default" and "None", so both entries stand for clBlack
    // where the style lists them.
    ListPickerColors(this, FColors, FStyle, FOnGetColors, clBlack, clBlack);
}

void TCustomColorListBox::SetStyle(TColorBoxStyle value)
{
    if (FStyle == value)
        return;
    FStyle = value;
    PopulateList();
}

void TCustomColorListBox::SetOnGetColors(TLBGetColorsEvent value)
{
    FOnGetColors = value;
    // As in the combo box, the handler matters to the list only while its colours are part of the
    // style.
    if (FStyle.Contains(cbCustomColors))
        PopulateList();
}

void TCustomColorListBox::WndProc(TMessage& message)
{
    if (message.Msg == CN_DRAWITEM && !OnDrawItem()) {
        const auto& item = *TWMDrawItem(message).DrawItemStruct;
        const int index = static_cast<int>(item.itemID);
        if (index >= 0 && index < Items()->Count())
            DrawColorItem(this, item, Colors(index), ColorNames(index));
        message.Result = 1;
        return;
    }
    // A list box has no drop-down, so a user's move onto "Custom..." opens the dialog at once. On
    // true the base class never sees the message and OnClick does not fire for a pick that was
    // cancelled.
    if (ColorPickerMessageDone(this, FColors, FStyle, message, LBN_SELCHANGE))
        return;
    TCustomListBox::WndProc(message);
    // A selection set by the program becomes the one a cancelled custom pick returns to.
    if (message.Msg == LB_SETCURSEL) // the program set it: nothing the base does frees the picker
        FColors.Settle(this);
}
