// The font boxes: the filter, the listing of installed faces (and of one added meanwhile), selection
// by name (also from a form resource), the rebuild keeping the face, the size list and its key
// filter, and the TrueType mark.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "ExtCtrls.h"
#include "Forms.h"
#include "GuardHeap.h"
#include "GuiTestSupport.h"
#include "KitTestSupport.h"
#include "Streaming.h"
#include "WideText.h"
#include "scFontBoxes.h"

namespace {

// Checks the font boxes against the faces really installed on the machine, so most expected names
// are read from a box or list first and then compared after a change. The filter and the size list
// are plain functions tested without a window. The fixture's tests share one shown form: Make puts
// a box on it, which gives the box its window and its list, and a test must take its box away
// again because later ones use the same form. Clicks are counted throughout, since a box reports a
// change of selection through OnClick, and some tests free the box from inside that very call.
LOGFONTW Face(BYTE charSet, BYTE pitch = VARIABLE_PITCH)
{
    // Value-initialisation zeroes the remaining fields, so a filter case differs from another only
    // in charset and pitch.
    LOGFONTW font{};
    font.lfCharSet = charSet;
    // The low bits of this field hold the pitch and the high ones the family; a bare pitch
    // constant therefore leaves the family at "don't care".
    font.lfPitchAndFamily = pitch;
    return font;
}

// Gives the tests the protected painter and key filter.
class TOpenFontListBox : public TscFontListBox {
public:
    using TscFontListBox::TscFontListBox;
    using TscFontListBox::DrawItemContent;
};

class TOpenSizeBox : public TscFontSizeComboBox {
public:
    using TscFontSizeComboBox::TscFontSizeComboBox;
    using TscFontSizeComboBox::KeyPress;
};

// Frees a box from its click handler (a method: a bound lambda would go with the box it runs in).
struct TFontBoxFreer : TObject {
    explicit TFontBoxFreer(TControl* box) : Box(box) {}
    TControl* Box;
    bool Freed = false;
    // Freed lives in this object and not in the box, so it can still be written after the delete.
    // The freer must outlive the box, which the test ensures by keeping it on its own stack.
    void Free(TObject*)
    {
        delete Box;
        Freed = true;
    }
};

// A list that counts the searches made in it.
class TSearchCountingList : public TStringList {
public:
    // Counts searches made through a base pointer too, as the method is virtual. A lookup that
    // does not go through IndexOf is not counted.
    int IndexOf(const String& s) const override
    {
        ++Searches;
        return TStringList::IndexOf(s);
    }
    // Mutable because IndexOf is const and still has to count.
    mutable int Searches = 0;
};

class FontBoxesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Form = new TForm(Application);
        Form->SetBounds(60, 60, 420, 340);
        ASSERT_TRUE(ShowActive(Form));
    }
    static void TearDownTestSuite()
    {
        delete Form;
        Form = nullptr;
    }
    // The parent is set last: joining the shown form creates the window, and a font box fills its
    // list with it, so tests can read Items as soon as this returns. The form is also the owner,
    // which frees a box that a failed assertion left behind.
    template <class Box>
    Box* Make()
    {
        auto* box = new Box(Form);
        box->SetBounds(10, 10, 200, 150);
        box->SetParent(Form);
        return box;
    }
    static TForm* Form;
};

TForm* FontBoxesTest::Form = nullptr;

// Copies the strings out, so that a list can be compared with its own earlier state after the box
// has refilled it.
std::vector<String> Entries(TStrings* items)
{
    std::vector<String> entries;
    for (int i = 0; i < items->Count(); ++i)
        entries.push_back(items->Strings(i));
    return entries;
}

} // namespace

TEST(FontFilterTest, EachOptionAddsItsCondition)
{
    // Options combine as "and": a TrueType symbol face meets foTrueTypeOnly but fails
    // foNoSymbolFonts, so the pair refuses it. Scalable is wider than TrueType: a device font
    // passes foScalableOnly although it lacks the TrueType bit, and a raster font does not. With
    // no options even a raster symbol face passes.
    const struct {
        const char* Name;
        LOGFONTW Font;
        DWORD Type;
        TscFontListOptions Options;
        bool Passes;
    } cases[] = {
        {"no options", Face(SYMBOL_CHARSET), RASTER_FONTTYPE, {}, true},
        {"ANSI only", Face(ANSI_CHARSET), 0, {foAnsiOnly}, true},
        {"ANSI only, other set", Face(ARABIC_CHARSET), 0, {foAnsiOnly}, false},
        {"TrueType only", Face(ANSI_CHARSET), TRUETYPE_FONTTYPE, {foTrueTypeOnly}, true},
        {"TrueType only, raster", Face(ANSI_CHARSET), RASTER_FONTTYPE, {foTrueTypeOnly}, false},
        {"fixed pitch only", Face(ANSI_CHARSET, FIXED_PITCH), 0, {foFixedPitchOnly}, true},
        {"fixed pitch only, variable", Face(ANSI_CHARSET), 0, {foFixedPitchOnly}, false},
        {"OEM only", Face(OEM_CHARSET), 0, {foOEMFontsOnly}, true},
        {"no OEM", Face(OEM_CHARSET), 0, {foNoOEMFonts}, false},
        {"no symbol", Face(SYMBOL_CHARSET), TRUETYPE_FONTTYPE, {foTrueTypeOnly, foNoSymbolFonts}, false},
        {"TrueType, not symbol", Face(ANSI_CHARSET), TRUETYPE_FONTTYPE, {foTrueTypeOnly, foNoSymbolFonts}, true},
        {"scalable only, raster", Face(ANSI_CHARSET), RASTER_FONTTYPE, {foScalableOnly}, false},
        {"scalable only, device", Face(ANSI_CHARSET), DEVICE_FONTTYPE, {foScalableOnly}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(FontFacePasses(c.Font, c.Type, c.Options), c.Passes);
    }
}

// The list goes 12; 8, 12; 8, 10, 12; the second 8 and 12 add nothing; then 9 lands between 8 and
// 10. The order is by number: as text, "10" would come before "8".
TEST(FontSizeListTest, SizesStayInAscendingOrderWithoutDuplicates)
{
    TStringList sizes;
    for (int size : {12, 8, 10, 8, 12, 9})
        InsertFontSize(&sizes, size);
    EXPECT_EQ(Entries(&sizes), (std::vector<String>{u"8", u"9", u"10", u"12"}));
}

TEST_F(FontBoxesTest, ListsEachInstalledFaceOnceSortedAndFiltered)
{
    auto* box = Make<TscFontListBox>();
    const std::vector<String> all = Entries(box->Items());
    ASSERT_GT(all.size(), 3u);
    // This check lets equal neighbours through, so the next one looks for duplicates; comparing
    // neighbours is enough there because sorting brings equal names together.
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end(), [](const String& a, const String& b) { return CompareText(a, b) < 0; }));
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());

    box->SetOptions({foTrueTypeOnly, foNoSymbolFonts});
    EXPECT_TRUE(box->TrueTypeOnly());
    // An empty list would let the loop below pass without checking anything.
    ASSERT_GT(box->Items()->Count(), 0);
    EXPECT_LE(box->Items()->Count(), static_cast<int>(all.size()));
    for (int i = 0; i < box->Items()->Count(); ++i) {
        // The object slot of an entry holds flag bits, not a pointer to an object, so it must
        // never be dereferenced or deleted.
        const auto flags = reinterpret_cast<UINT_PTR>(box->Items()->Objects(i));
        EXPECT_TRUE(flags & TRUETYPE_FONTTYPE) << ToUtf8(box->Items()->Strings(i));
        EXPECT_TRUE(flags & FontEntryNotSymbol) << ToUtf8(box->Items()->Strings(i));
    }

    // Without a printer its list is empty, and no error; both devices list each face of either
    // once, in order.
    const std::vector<String> screen = Entries(box->Items());
    EXPECT_NO_THROW(box->SetDevice(fdPrinter));
    const std::vector<String> printer = Entries(box->Items());
    // Builds the expected union by hand. The options set above stay in force for both devices, so
    // the two lists are filtered alike. With Arial and Courier on the screen and arial and Bodoni
    // on the printer, the result is Arial, Bodoni, Courier: names match without regard to case and
    // the screen's spelling is kept.
    std::vector<String> either = screen;
    for (const String& face : printer)
        if (std::none_of(screen.begin(), screen.end(), [&](const String& s) { return CompareText(s, face) == 0; }))
            either.push_back(face);
    // Faces found only on the printer were appended at the end and have to be moved to their
    // places before the exact comparison.
    std::sort(either.begin(), either.end(), [](const String& a, const String& b) { return CompareText(a, b) < 0; });
    box->SetDevice(fdBoth);
    EXPECT_EQ(Entries(box->Items()), either);
    delete box;
}

// A face met again (another charset, the other device) is known without a search through the list,
// which would make the listing grow with the square of the faces.
TEST_F(FontBoxesTest, ListingTheFacesSearchesNoListAndListsEachFaceOnce)
{
    // A bare list is handed over in place of a box's Items, so the count covers the listing
    // function alone.
    TSearchCountingList faces;
    ListFontFaces(&faces, fdBoth, {});
    ASSERT_GT(faces.Count(), 3);
    EXPECT_EQ(faces.Searches, 0);
    std::vector<String> names = Entries(&faces);
    // The order ListFontFaces leaves is not checked here; sorting just brings names that differ
    // only in case next to each other for the search below.
    std::sort(names.begin(), names.end(), [](const String& a, const String& b) { return CompareText(a, b) < 0; });
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end(),
                                 [](const String& a, const String& b) { return CompareText(a, b) == 0; }),
              names.end());
}

TEST_F(FontBoxesTest, NamingAFaceSelectsItAndARebuildKeepsIt)
{
    auto* box = Make<TscFontComboBox>();
    int clicks = 0;
    box->SetOnClick([&](TObject*) { ++clicks; });
    // The second entry, not the first: a rebuild that fell back to the top of the list would be
    // noticed.
    const String face = box->Items()->Strings(1);
    // Upper case shows that the lookup ignores case and that FontName answers with the list's own
    // spelling.
    box->SetFontName(AnsiUpperCase(face));
    EXPECT_EQ(box->FontName(), face);
    EXPECT_EQ(clicks, 1);
    // An unknown name does not clear the selection, yet the assignment still raises a click, hence
    // two in all.
    box->SetFontName(u"No Such Face");
    EXPECT_EQ(box->FontName(), face); // unchanged, still reported
    EXPECT_EQ(clicks, 2);

    clicks = 0;
    // A rebuild that finds the face again is silent; a click here would tell the program of a
    // change that did not happen.
    box->Reset();
    EXPECT_EQ(box->FontName(), face);
    EXPECT_EQ(clicks, 0);

    // A filter no face passes (OEM and ANSI at once): the rebuild reports the loss once.
    box->SetOptions({foOEMFontsOnly, foAnsiOnly});
    EXPECT_EQ(box->Items()->Count(), 0);
    EXPECT_EQ(box->FontName(), String());
    EXPECT_EQ(clicks, 1);
    delete box;
}

// A filter that drops the selected face but keeps others: the face's old number now stands for
// another face, which must not be taken for the selection.
TEST_F(FontBoxesTest, AFaceTheFilterDropsIsNoLongerSelectedThoughOthersRemain)
{
    auto* box = Make<TscFontListBox>();
    const std::vector<String> all = Entries(box->Items());
    String face;
    TscFontListOptions dropping;
    // Looks for a filter that drops a face whose old index is still valid in the shorter list. If
    // A, B, C, D becomes A, C, D, then B at index 1 qualifies, because index 1 now means C. Losing
    // only D would not do, as index 3 no longer exists.
    for (TscFontListOption option : {foNoSymbolFonts, foFixedPitchOnly, foAnsiOnly, foNoOEMFonts}) {
        box->SetOptions({option});
        const std::vector<String> kept = Entries(box->Items());
        // Brings back the full list, both for the next option tried and for SetFontName below,
        // which must find the face before the filter removes it.
        box->SetOptions({});
        for (size_t i = 0; i < kept.size() && face.empty(); ++i)
            if (std::find(kept.begin(), kept.end(), all[i]) == kept.end()) {
                face = all[i];
                dropping = {option};
            }
        if (!face.empty())
            break;
    }
    ASSERT_FALSE(face.empty()) << "no filter drops a face before the end of what it keeps";
    box->SetFontName(face);
    int clicks = 0;
    // Attached after the face was selected, so the single click expected below is the one for its
    // loss.
    box->SetOnClick([&](TObject*) { ++clicks; });
    box->SetOptions(dropping);
    EXPECT_EQ(box->ItemIndex(), -1);
    EXPECT_EQ(box->FontName(), String());
    EXPECT_EQ(clicks, 1);
    delete box;
}

TEST_F(FontBoxesTest, AFaceNamedInTheFormResourceIsSelectedOnceTheListExists)
{
    // A throwaway box supplies the name of a face that is certainly installed, which the resource
    // text can then use.
    auto* probe = Make<TscFontListBox>();
    const String face = probe->Items()->Strings(probe->Items()->Count() / 2);
    delete probe;
    const std::string text = "object Holder: TForm\n"
                             "  object Fonts: TscFontListBox\n"
                             "    Left = 10\n"
                             "    Top = 10\n"
                             "    Width = 200\n"
                             "    Height = 150\n"
                             "    FontName = '" + ToUtf8(face) + "'\n"
                             "  end\n"
                             "end\n";
    TForm holder(nullptr);
    ReadComponentResource(TBytes(text.begin(), text.end()), &holder);
    auto* box = dynamic_cast<TscFontListBox*>(holder.FindComponent(u"Fonts"));
    ASSERT_NE(box, nullptr);
    // Before there is a list to search, the box answers with the name it was given.
    EXPECT_EQ(box->FontName(), face) << "while the list waits for its window";
    // The form is never shown, so both windows are asked for explicitly; the box's list comes with
    // its window, and the remembered name has to be found in it.
    holder.HandleNeeded();
    box->HandleNeeded();
    EXPECT_EQ(box->FontName(), face);
}

TEST_F(FontBoxesTest, SizeBoxListsTheStandardSizesOfATrueTypeFaceAndFiltersKeys)
{
    // The standard sizes are expected for a scalable face, so the name is taken from a list
    // filtered to TrueType.
    auto* fonts = Make<TscFontListBox>();
    fonts->SetOptions({foTrueTypeOnly});
    ASSERT_GT(fonts->Items()->Count(), 0);
    const String face = fonts->Items()->Strings(0);
    delete fonts;

    auto* box = Make<TOpenSizeBox>();
    int clicks = 0;
    box->SetOnClick([&](TObject*) { ++clicks; });
    box->SetFontName(face);
    EXPECT_EQ(Entries(box->Items()), (std::vector<String>{u"8", u"9", u"10", u"11", u"12", u"14", u"16", u"18", u"20",
                                                          u"22", u"24", u"26", u"28", u"36", u"48", u"72"}));
    EXPECT_EQ(clicks, 1);
    box->SetFontName(face); // the same name lists again
    EXPECT_EQ(clicks, 2);

    // KeyPress takes the key by reference and swallows it by setting it to zero. A 0 is refused in
    // an empty box, where it would lead the number, but accepted after "1" to make 10. Control
    // characters pass, so editing and the dialog's default and cancel keys go on working.
    const struct {
        const char* Name;
        const char16_t* Text;
        Char Key;
        bool Passes;
    } keys[] = {
        {"a zero first", u"", u'0', false},
        {"a zero later", u"1", u'0', true},
        {"a digit", u"", u'7', true},
        {"a letter", u"", u'a', false},
        {"a minus", u"", u'-', false},
        {"Backspace", u"1", u'\b', true},
        {"Enter reaches the dialog", u"12", u'\r', true},
        {"Escape", u"12", u'\x1b', true},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(k.Name);
        box->SetText(k.Text);
        Char key = k.Key;
        box->KeyPress(key);
        EXPECT_EQ(key, k.Passes ? k.Key : Char(0));
    }

    // The whole text must be a number: "1a" and "1-2" give 0, not 1. 99999999999 is beyond the
    // 32-bit maximum of 2147483647 and gives 0 too. "-3" is read as -3 when set from code,
    // although the key filter refuses a typed minus.
    const struct {
        const char16_t* Text;
        int Value;
    } values[] = {{u"12", 12}, {u"", 0}, {u"-", 0}, {u"-3", -3}, {u"1-2", 0}, {u"1a", 0}, {u"99999999999", 0}};
    for (const auto& v : values) {
        SCOPED_TRACE(ToUtf8(v.Text));
        box->SetText(v.Text);
        EXPECT_EQ(box->SizeValue(), v.Value);
    }
    delete box;
}

// Another typeface lists its sizes anew: the size already chosen stays, selected when listed.
TEST_F(FontBoxesTest, TheChosenSizeStaysWhenTheTypefaceChanges)
{
    auto* fonts = Make<TscFontListBox>();
    fonts->SetOptions({foTrueTypeOnly});
    ASSERT_GT(fonts->Items()->Count(), 0);
    const String face = fonts->Items()->Strings(0);
    delete fonts;
    auto* box = Make<TscFontSizeComboBox>();
    // In the standard list 8, 9, 10, 11, 12 the size 12 has index 4. 13 is not listed, so nothing
    // is selected, yet the text and the value must remain.
    const struct {
        const char16_t* Text;
        int Index;
    } cases[] = {{u"12", 4}, {u"13", -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(ToUtf8(c.Text));
        box->SetText(c.Text);
        box->SetFontName(face);
        EXPECT_EQ(box->Text(), String(c.Text));
        EXPECT_EQ(box->ItemIndex(), c.Index);
        EXPECT_EQ(box->SizeValue(), StrToInt(c.Text));
    }
    delete box;
}

TEST_F(FontBoxesTest, ASizeBoxFreedByItsClickHandlerIsNotTouchedAfterTheListing)
{
    auto* fonts = Make<TscFontListBox>();
    ASSERT_GT(fonts->Items()->Count(), 0);
    const String face = fonts->Items()->Strings(0);
    delete fonts;
    // Taken before the box exists; the same count at the end shows that the freed box also left
    // its parent.
    const int controls = Form->ControlCount();
    // Set up before the box is made and gone after it, so the box's whole life falls within the
    // guard's.
    TGuardHeap guard;
    auto* box = Make<TscFontSizeComboBox>();
    box->SetOnClick([box](TObject*) { delete box; });
    // The listing raises the click that deletes the box, so the pointer is dead once this returns
    // and the test has no delete of its own.
    box->SetFontName(face);
    EXPECT_EQ(Form->ControlCount(), controls);
}

// A face named before there is a window, and not installed: the list made with the window loses it
// and the box tells so while its window is being made.
TEST_F(FontBoxesTest, ABoxFreedByTheClickOfItsFirstListingIsNotTouchedAfterwards)
{
    // Different routes to the box's first window. In each, the call that creates the window comes
    // last, because the box no longer exists when that call returns. The lambdas capture nothing,
    // so they convert to plain function pointers, and they reach the form through the fixture's
    // static member.
    const struct {
        const char* Name;
        void (*MakeWindow)(TscFontListBox* box, TPanel* holder);
    } cases[] = {
        {"it joins a shown form", [](TscFontListBox* box, TPanel*) { box->SetParent(Form); }},
        {"its parent's window is made",
         [](TscFontListBox* box, TPanel* holder) {
             // The panel has no parent yet, so the box gets no window here; it comes when the
             // panel joins the shown form and its children are created with it.
             box->SetParent(holder);
             holder->SetParent(Form);
         }},
        {"it is shown",
         [](TscFontListBox* box, TPanel*) {
             // Hidden first, so that joining the form does not yet create the window and the later
             // call is the one that does.
             box->SetVisible(false);
             box->SetParent(Form);
             box->SetVisible(true);
         }},
        {"its window is asked for",
         [](TscFontListBox* box, TPanel*) {
             box->SetVisible(false);
             box->SetParent(Form);
             box->HandleNeeded();
         }},
    };
    const int controls = Form->ControlCount();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TGuardHeap guard;
        auto* holder = new TPanel(Form);
        holder->SetBounds(10, 10, 220, 170);
        auto* box = new TscFontListBox(Form);
        box->SetBounds(5, 5, 200, 150);
        // Options, name and handler are all set while the box has no parent, so the loss of the
        // name can be reported only during the window's creation.
        box->SetOptions({foOEMFontsOnly, foAnsiOnly}); // no face passes: a short listing
        box->SetFontName(u"No Such Face");
        TFontBoxFreer freer(box);
        box->SetOnClick(MakeHandler<&TFontBoxFreer::Free>(&freer));
        c.MakeWindow(box, holder);
        EXPECT_TRUE(freer.Freed);
        // The box is already gone, so the panel has no child left to free; in the routes that
        // never use it, it was never on the form.
        delete holder;
        EXPECT_EQ(Form->ControlCount(), controls);
    }
}

TEST_F(FontBoxesTest, TheTrueTypeMarkStandsAtTheReadingStart)
{
    auto* box = Make<TOpenFontListBox>();
    box->SetOptions({foTrueTypeOnly});
    ASSERT_GT(box->Items()->Count(), 0);
    for (bool rtl : {false, true}) {
        // The painter is called directly on a bitmap 200 wide. Left to right, the mark starts at 2
        // and its stem is sampled at x = 9; right to left it starts at 185 and the stem is at 192.
        // The far side is then checked for the mark's colour, so a mark drawn at both ends would
        // fail.
        SCOPED_TRACE(rtl);
        box->SetBiDiMode(rtl ? bdRightToLeft : bdLeftToRight);
        auto bitmap = Canvas32(200, 20);
        bitmap->Canvas()->Font()->SetColor(clWhite); // the name disappears: only the mark shows
        bitmap->Canvas()->Brush()->SetStyle(bsClear);
        box->DrawItemContent(bitmap->Canvas(), Rect(0, 0, 200, 20), 0, TOwnerDrawState());
        // The dark stem of the second letter: x + 4 + 3 from the mark's start.
        const int start = rtl ? 200 - 15 : 2;
        EXPECT_EQ(PixelAt(bitmap.get(), start + 4 + 3, 10), ColorToRGB(clWindowText));
        EXPECT_EQ(CountColor(bitmap.get(), rtl ? Rect(0, 0, 150, 20) : Rect(30, 0, 200, 20), ColorToRGB(clWindowText)), 0);
    }
    delete box;
}

TEST_F(FontBoxesTest, AnAmpersandInAFaceNameIsDrawnAsItIs)
{
    auto* box = Make<TOpenFontListBox>();
    // Makes the name the list's single entry, draws it and measures the drawn width. Pixels far
    // from black, such as faint smoothed edges, do not count as ink.
    const auto inkWidth = [&](const String& name) {
        box->Items()->Clear();
        box->Items()->Add(name);
        auto bitmap = Canvas32(200, 20);
        bitmap->Canvas()->Font()->SetColor(clBlack);
        bitmap->Canvas()->Brush()->SetStyle(bsClear);
        box->DrawItemContent(bitmap->Canvas(), Rect(0, 0, 200, 20), 0, TOwnerDrawState());
        return InkBounds(bitmap.get(), [](TColor c) { return ChannelDifference(c, clBlack) < 100; }).Width();
    };
    // Taken as a prefix, the ampersand would vanish and "A&B" would be as wide as "AB".
    EXPECT_GE(inkWidth(u"A&B"), inkWidth(u"AB") + 4);
    delete box;
}

namespace {

// A copy of a font the prefix has, its family renamed (same length, so its tables stay whole):
// a face no list knows until it is added.
String RenamedFontFile()
{
    wchar_t folder[MAX_PATH] = {};
    GetWindowsDirectoryW(folder, MAX_PATH);
    TMemoryStream font;
    font.LoadFromFile(FromWidePtr(folder) + u"\\Fonts\\DejaVuSans.ttf");
    std::string bytes(static_cast<const char*>(font.Memory()), static_cast<size_t>(font.Size()));
    // Continues after the replacement, so text just written is not searched again. Both strings
    // must have the same length, since the font's tables are found by their offsets in the file.
    auto replaceAll = [&](const std::string& from, const std::string& to) {
        for (size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + to.size()))
            bytes.replace(at, from.size(), to);
    };
    // Puts a zero byte before each character, which is big-endian UTF-16 for ASCII text and the
    // form in which a font's name table keeps its Windows names: "T" becomes 00 54.
    auto wide = [](const std::string& text) {
        std::string big;
        for (char c : text)
            big += std::string{'\0', c};
        return big;
    };
    // The spaced pair has 11 characters on each side and the joined pair 10. Both spellings are
    // replaced, in single-byte and in wide form.
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"DejaVu Sans", "Tavin Probe"},
                                   {"DejaVuSans", "TavinProbe"}}) {
        replaceAll(from, to);
        replaceAll(wide(from), wide(to));
    }
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    // A fixed name in the temporary folder; the caller deletes the file.
    const String path = FromWidePtr(temp) + u"TavinProbe.ttf";
    TMemoryStream renamed;
    renamed.Write(bytes.data(), static_cast<Int64>(bytes.size()));
    renamed.SaveToFile(path);
    return path;
}

bool Lists(TStrings* items, const String& face) { return items->IndexOf(face) >= 0; }

// Tells every top-level window that fonts came or went, as a program that installs one does.
void AnnounceFontChange()
{
    // The broadcast also reaches windows of other programs, so the wait is limited to two seconds
    // for a window and hung ones are passed over.
    SendMessageTimeoutW(HWND_BROADCAST, WM_FONTCHANGE, 0, 0, SMTO_ABORTIFHUNG, 2000, nullptr);
    PumpFor(50);
}

} // namespace

TEST_F(FontBoxesTest, AFontAddedWhileTheProgramRunsIsListedOnceTheSystemAnnouncesIt)
{
    auto* box = Make<TscFontComboBox>();
    const String face = u"Tavin Probe", file = RenamedFontFile();
    // Without these two checks, a face that was there already would make the later expectations
    // pass for nothing.
    ASSERT_FALSE(Lists(box->Items(), face));
    ASSERT_FALSE(Lists(Screen->Fonts(), face));
    // FR_PRIVATE keeps the font to this process. The call returns the number of fonts added, so
    // zero means the file was not accepted.
    ASSERT_GT(AddFontResourceExW(WidePtr(file), FR_PRIVATE, nullptr), 0);
    AnnounceFontChange();
    EXPECT_TRUE(Lists(box->Items(), face));
    EXPECT_TRUE(Lists(Screen->Fonts(), face));
    // Removal must name the same file and flags as the adding call, and comes before the file is
    // deleted because a loaded font can keep its file in use.
    RemoveFontResourceExW(WidePtr(file), FR_PRIVATE, nullptr);
    AnnounceFontChange();
    EXPECT_FALSE(Lists(box->Items(), face));
    DeleteFileW(WidePtr(file));
    delete box;
}

// A box with an edit keeps the text typed there, a face's name or none, however its list of faces
// is made anew.
TEST_F(FontBoxesTest, TheTextOfTheEditStaysWhenTheFacesAreListedAnew)
{
    auto* box = Make<TscFontComboBox>();
    box->SetStyle(csDropDown);
    const String listed = box->Items()->Strings(1);
    // The filter entry switches between no options and foNoOEMFonts, so each of its two runs
    // really changes the options and forces a new listing.
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"rebuilt", [&] { box->Reset(); }},
        {"fonts installed or removed", [&] { box->Perform(WM_FONTCHANGE); }},
        {"a filter", [&] { box->SetOptions(box->Options().Empty() ? TscFontListOptions{foNoOEMFonts} : TscFontListOptions{}); }},
        {"its window made anew", [&] { box->RecreateWnd(); }},
    };
    for (const auto& [name, refill] : ways)
        for (const String& text : {String(u"\u0628\u06CC Face"), listed}) {
            SCOPED_TRACE(std::string(name) + ", " + ToUtf8(text));
            box->SetText(text);
            refill();
            EXPECT_EQ(box->Text(), text);
        }
    delete box;
}
