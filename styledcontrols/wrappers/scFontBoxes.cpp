/*
 * Fills and draws the font boxes' lists from what GDI enumerates. ListFontFaces runs AddFace over
 * the screen, the default printer or both, and stores each face's type flags in the item's object
 * slot, where DrawFontEntry later finds whether to paint the TrueType mark. ListFontSizes runs
 * AddSize over one typeface. The size box lists again whenever its font name is written, keeps the
 * user's size across that, and turns its text into a number in SizeValue.
 */
#include "scFontBoxes.h"

#include <set>

#include "Math.h"
#include "scDrawUtils.h"

TAVIN_PUBLISHED(TscFontListBox)
{
    TAVIN_PROPERTY(TscFontDevice, Device).Default(fdScreen);
    TAVIN_PROPERTY(String, FontName);
    TAVIN_PROPERTY(TscFontListOptions, Options);
    // Not stored because it is only another view of foTrueTypeOnly in Options, which is stored.
    TAVIN_PROPERTY(bool, TrueTypeOnly).Stored(false);
    TAVIN_PROPERTY(bool, Sorted).Default(true);
    TAVIN_PROPERTY(int, ItemIndex).Default(-1);
    TAVIN_PROPERTY(TColor, LineColor).Default(clBtnFace);
    TAVIN_PROPERTY(bool, ShowLines).Default(false);
    TSC_SELECTION_LOOK_PROPERTIES
    TAVIN_PROPERTY(int, ItemHeight).Default(16);
    TAVIN_LIST_BOX_PROPERTIES
    TAVIN_PROPERTY(TNotifyEvent, OnClick);
}

TAVIN_PUBLISHED(TscFontComboBox)
{
    TAVIN_PROPERTY(TscFontDevice, Device).Default(fdScreen);
    TAVIN_PROPERTY(String, FontName);
    TAVIN_PROPERTY(TscFontListOptions, Options);
    TAVIN_PROPERTY(bool, TrueTypeOnly).Stored(false);
    TAVIN_PROPERTY(bool, Sorted).Default(true);
    TAVIN_PROPERTY(int, ItemIndex).Default(-1);
    TSC_SELECTION_LOOK_PROPERTIES
    TAVIN_PROPERTY(TscComboStyleKind, StyleKind).Default(scscbDefault);
    TAVIN_PROPERTY(int, DropDownCount).Default(8);
    TAVIN_PROPERTY(bool, AutoComplete).Default(true);
    TAVIN_PROPERTY(TNotifyEvent, OnClick);
    TAVIN_PROPERTY(TNotifyEvent, OnChange);
    TAVIN_PROPERTY(TNotifyEvent, OnSelect);
    TAVIN_PROPERTY(TNotifyEvent, OnCloseUp);
}

TAVIN_PUBLISHED(TscFontSizeComboBox)
{
    TAVIN_PROPERTY(TComboBoxStyle, Style).Default(csDropDown);
    TSC_SELECTION_LOOK_PROPERTIES
    TAVIN_PROPERTY(TscComboStyleKind, StyleKind).Default(scscbDefault);
    TAVIN_PROPERTY(int, ItemHeight).Default(16);
    TAVIN_PROPERTY(String, Text);
    TAVIN_PROPERTY(int, DropDownCount).Default(8);
    TAVIN_PROPERTY(bool, AutoComplete).Default(true);
    TAVIN_PROPERTY(TNotifyEvent, OnClick);
    TAVIN_PROPERTY(TNotifyEvent, OnChange);
    TAVIN_PROPERTY(TNotifyEvent, OnSelect);
    TAVIN_PROPERTY(TNotifyEvent, OnCloseUp);
}

namespace {

struct TCaselessLess {
    bool operator()(const String& a, const String& b) const { return CompareUpperCased(a, b) < 0; }
};

struct TFaceListing {
    TStrings* Items;
    TscFontListOptions Options;
    // The names listed, as the list compares them: a face is looked up in log time, not in the list.
    std::set<String, TCaselessLess> Listed;
};

// Called by GDI once for each family; returning 1 keeps the enumeration going.
int CALLBACK AddFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD fontType, LPARAM data)
{
    auto* listing = reinterpret_cast<TFaceListing*>(data);
    const String name(reinterpret_cast<const char16_t*>(font->lfFaceName));
    // Only accepted faces go into Listed, so a name the filter refuses on the screen can still
    // come in from the printer.
    if (!listing->Listed.count(name) && FontFacePasses(*font, fontType, listing->Options)) {
        // The flags travel in the object slot as a plain number and must never be used as a
        // pointer. A TrueType face (4) outside the symbol set is stored as 0x104.
        const UINT_PTR flags = fontType | (font->lfCharSet != SYMBOL_CHARSET ? FontEntryNotSymbol : 0);
        listing->Items->AddObject(name, reinterpret_cast<TObject*>(flags));
        listing->Listed.insert(name);
    }
    return 1;
}

// The default printer's device context; null when there is none.
HDC DefaultPrinterDC()
{
    // The first call only asks for the length, terminating null included; it stays 0 when there is
    // no default printer. The caller must release the returned context with DeleteDC.
    DWORD size = 0;
    GetDefaultPrinterW(nullptr, &size);
    if (size == 0)
        return nullptr;
    std::wstring name(size, L'\0');
    if (!GetDefaultPrinterW(name.data(), &size))
        return nullptr;
    return CreateDCW(L"WINSPOOL", name.c_str(), nullptr, nullptr);
}

// A T of pen lines at (x, y); every line stops short of its end point.
void DrawTrueTypeLetter(TCanvas* canvas, int x, int y, double scale, TColor color)
{
    int w = RoundToInt(7 * scale);
    // An odd w centres the two-pixel stem, because the top bar covers w + 1 columns. At scale 1, w
    // is 7, the bar covers columns 0 to 7 and the stem 3 and 4; at scale 2, 14 becomes 13 and the
    // stem takes 6 and 7 of 0 to 13.
    if (w % 2 == 0)
        --w;
    const int h = RoundToInt(8 * scale);
    canvas->Pen()->SetColor(color);
    const auto line = [canvas](int x1, int y1, int x2, int y2) {
        canvas->MoveTo(x1, y1);
        canvas->LineTo(x2, y2);
    };
    canvas->MoveTo(x, y);
    canvas->LineTo(x + w, y);
    canvas->LineTo(x + w, y + 3);
    line(x, y, x, y + 3);
    line(x + 1, y, x + 1, y + 1);
    line(x + w - 1, y, x + w - 1, y + 1);
    const int s = x + w / 2;
    line(s, y, s, y + h);
    line(s + 1, y, s + 1, y + h);
    // The foot is four pixels wide, one more than the stem on each side.
    line(s - 1, y + h, s + 3, y + h);
}

struct TSizeListing {
    TStrings* Items;
    int PixelsPerInch;
};

int CALLBACK AddSize(const LOGFONTW* font, const TEXTMETRICW* metric, DWORD fontType, LPARAM data)
{
    auto* listing = reinterpret_cast<TSizeListing*>(data);
    if (fontType & TRUETYPE_FONTTYPE) {
        for (const char16_t* size : {u"8", u"9", u"10", u"11", u"12", u"14", u"16", u"18", u"20", u"22", u"24", u"26",
                                     u"28", u"36", u"48", u"72"})
            listing->Items->Add(size);
        // Stops the enumeration: the list is complete, and a further call for another style of the
        // face would add every size again.
        return 0;
    }
    // The height without its internal leading, turned into points. A font 16 pixels high with a
    // leading of 3 gives 13 * 72 / 96 = 9.75 at 96 pixels per inch, listed as 10.
    const int points = (font->lfHeight - metric->tmInternalLeading) * 72;
    InsertFontSize(listing->Items, RoundToInt(static_cast<double>(points) / listing->PixelsPerInch));
    return 1;
}

} // namespace

bool FontFacePasses(const LOGFONTW& font, DWORD fontType, TscFontListOptions options)
{
    // Each option brings in one condition, and all conditions brought in must hold. Contradictory
    // options such as foOEMFontsOnly with foNoOEMFonts therefore let nothing through. A vector
    // font passes foScalableOnly but not foTrueTypeOnly.
    const struct {
        TscFontListOption Option;
        bool Holds;
    } conditions[] = {
        {foAnsiOnly, font.lfCharSet == ANSI_CHARSET},
        {foTrueTypeOnly, (fontType & TRUETYPE_FONTTYPE) != 0},
        {foFixedPitchOnly, (font.lfPitchAndFamily & FIXED_PITCH) != 0},
        {foOEMFontsOnly, font.lfCharSet == OEM_CHARSET},
        {foNoOEMFonts, font.lfCharSet != OEM_CHARSET},
        {foNoSymbolFonts, font.lfCharSet != SYMBOL_CHARSET},
        {foScalableOnly, (fontType & RASTER_FONTTYPE) == 0},
    };
    for (const auto& c : conditions)
        if (options.Contains(c.Option) && !c.Holds)
            return false;
    return true;
}

void ListFontFaces(TStrings* items, TscFontDevice device, TscFontListOptions options)
{
    items->BeginUpdate();
    const HDC screen = GetDC(nullptr);
    // The destructor releases the DC and ends the update on every way out, exceptions included, so
    // the list is never left frozen.
    struct TRestore {
        TStrings* Items;
        HDC Screen;
        ~TRestore()
        {
            ReleaseDC(nullptr, Screen);
            Items->EndUpdate();
        }
    } restore{items, screen};
    items->Clear();
    // One listing serves both devices. With fdBoth a face found on both appears once, with the
    // flags the screen gave it, since the screen is enumerated first.
    TFaceListing listing{items, options, {}};
    if (device == fdScreen || device == fdBoth)
        EnumFontFamiliesW(screen, nullptr, &AddFace, LParamOf(&listing));
    if (device == fdPrinter || device == fdBoth)
        if (const HDC printer = DefaultPrinterDC()) {
            EnumFontFamiliesW(printer, nullptr, &AddFace, LParamOf(&listing));
            DeleteDC(printer);
        }
}

void DrawFontEntry(TCanvas* canvas, TRect rect, const String& name, UINT_PTR fontType, const TControl* control)
{
    const double scale = control->ScaleFactor();
    const bool rtl = control->UseRightToLeftReading();
    // At scale 1 in a rectangle starting at 0, the mark begins at 2 and the name at 17.
    const int mark = RoundToInt(15 * scale);
    if (fontType & TRUETYPE_FONTTYPE) {
        const int x = rtl ? rect.Right - mark : rect.Left + 2;
        const int y = rect.Top + rect.Height() / 2 - RoundToInt(6 * scale);
        const TColor text = GetStyleSystemColor(clWindowText, control);
        // The mark is two overlapping letters: the one behind in a mix of window and text colour,
        // then the front one, shifted by 4 scaled pixels, in the full text colour.
        DrawTrueTypeLetter(canvas, x, y, scale, MixColors(GetStyleSystemColor(clWindow, control), text));
        DrawTrueTypeLetter(canvas, x + RoundToInt(4 * scale), y + RoundToInt(4 * scale), scale, text);
    }
    // Every name keeps the mark's room, TrueType or not.
    if (rtl)
        rect.Right -= mark - 2;
    else
        rect.Left += mark + 2;
    canvas->Font()->SetName(name);
    canvas->Font()->SetStyle(TFontStyles());
    DrawSingleLineText(canvas, name, rect, true, rtl);
}

// Relies on the list being in order already. Putting 11 into 8, 10, 12 stops at 12 and inserts
// before it; putting in 10 changes nothing. An entry that is no number counts as 0.
void InsertFontSize(TStrings* items, int size)
{
    for (int i = 0; i < items->Count(); ++i) {
        const int listed = StrToIntDef(items->Strings(i), 0);
        if (listed == size)
            return;
        if (listed > size) {
            items->Insert(i, IntToStr(size));
            return;
        }
    }
    items->Add(IntToStr(size));
}

// Does not clear the items. The caller must, because AddSize appends the TrueType sizes without
// looking for duplicates.
void ListFontSizes(TStrings* items, const String& faceName, int pixelsPerInch)
{
    const HDC screen = GetDC(nullptr);
    TSizeListing listing{items, pixelsPerInch};
    EnumFontFamiliesW(screen, reinterpret_cast<const wchar_t*>(faceName.c_str()), &AddSize,
                      LParamOf(&listing));
    ReleaseDC(nullptr, screen);
}

// ---------------------------------------------------------------------------------------------

void TscFontListBox::DrawItemContent(TCanvas* canvas, TRect rect, int index, TOwnerDrawState)
{
    // The object slot holds the font type flags that AddFace put there.
    DrawFontEntry(canvas, rect, Items()->Strings(index), reinterpret_cast<UINT_PTR>(Items()->Objects(index)), this);
}

TscFontComboBox::TscFontComboBox(TComponent* owner) : TscFontNameListOf(owner) { SetStyle(csOwnerDrawFixed); }

void TscFontComboBox::DrawItemContent(TCanvas* canvas, TRect rect, int index, TOwnerDrawState, bool)
{
    // The face may be drawn with nothing selected, so an index outside the list draws nothing.
    if (index < 0 || index >= Items()->Count())
        return;
    DrawFontEntry(canvas, rect, Items()->Strings(index), reinterpret_cast<UINT_PTR>(Items()->Objects(index)), this);
}

void TscFontComboBox::WndProc(TMessage& message)
{
    // After the inherited handling a font change rebuilds the list; Reset keeps the selected face
    // by name and raises OnClick if it is gone.
    TscFontNameListOf::WndProc(message);
    // Fonts were installed or removed.
    if (message.Msg == WM_FONTCHANGE)
        Reset();
}

// ---------------------------------------------------------------------------------------------

TscFontSizeComboBox::TscFontSizeComboBox(TComponent* owner) : TscCustomComboBox(owner)
{
    // Keeps the control's name from being taken over as the text of its edit.
    SetControlStyle(TControlStyle(ControlStyle()).Exclude(csSetCaption));
}

void TscFontSizeComboBox::SetFontName(const String& value)
{
    FFontName = value;
    // ListSizes selects with OnClick detached, so this is the one notification for the change. An
    // empty font name only clears the list and raises none.
    if (ListSizes() && OnClick())
        OnClick()(this); // last: the handler may free the box
}

bool TscFontSizeComboBox::ListSizes()
{
    TStrings* items = Items();
    // Clearing the list empties the edit too: the chosen size is taken first.
    const String typed = Text();
    const HDC screen = GetDC(nullptr);
    items->BeginUpdate();
    // Also covers the early return below, which leaves an empty list for an empty font name.
    struct TRestore {
        TStrings* Items;
        HDC Screen;
        ~TRestore()
        {
            Items->EndUpdate();
            ReleaseDC(nullptr, Screen);
        }
    } restore{items, screen};
    items->Clear();
    if (FFontName.empty())
        return false;
    // Must be read before the listing, which converts pixel heights to points with it.
    PixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
    ListFontSizes(items, FFontName, PixelsPerInch);
    // The handler is taken off while the selection is restored, so that it does not run in the
    // middle of the update.
    const TNotifyEvent click = OnClick();
    SetOnClick(nullptr);
    // A typed 12 is selected again if the new face offers it. A 13 that is not listed gives index
    // -1, and in the editable style it goes back into the edit as text.
    SetItemIndex(items->IndexOf(typed));
    if (ItemIndex() < 0 && Style() == csDropDown)
        SetText(typed);
    SetOnClick(click);
    return true;
}

int TscFontSizeComboBox::SizeValue() const
{
    String text;
    if (Style() == csDropDown) {
        text = Text();
        // Digits with at most one leading minus.
        bool valid = !text.empty() && text != u"-";
        // Checked here so that only plain decimals reach StrToIntDef: -12 passes, while 1-2, +12
        // and text with blanks give 0.
        for (int i = 0; valid && i < static_cast<int>(text.size()); ++i) {
            const char16_t c = text[static_cast<size_t>(i)];
            valid = (c >= u'0' && c <= u'9') || (c == u'-' && i == 0);
        }
        if (!valid)
            return 0;
    } else {
        // In the other styles the size is the selected item's, and no selection gives 0.
        const int index = ItemIndex();
        if (index < 0 || index >= Items()->Count())
            return 0;
        text = Items()->Strings(index);
    }
    // A number too large for 32 bits is no size.
    return StrToIntDef(text, 0);
}

void TscFontSizeComboBox::KeyPress(Char& key)
{
    const bool digit = key >= u'0' && key <= u'9';
    // Codes below 32 include Backspace and the clipboard keys. Pasted text does not come through
    // here character by character, so SizeValue has to check the text itself.
    bool passes = digit || key < 32;
    // Refuses a zero only while the edit is empty, so 10 can be typed but 08 cannot be started.
    if (key == u'0' && Text().empty())
        passes = false;
    if (!passes) {
        // A zero key cancels the character; the inherited handler still runs and receives that
        // zero.
        key = 0;
        MessageBeep(0);
    }
    TscCustomComboBox::KeyPress(key);
}
