#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Forms.h"
#include "GuardHeap.h"
#include "GuiTestSupport.h"
#include "KitTestSupport.h"
#include "PlatformFacts.h"
#include "TestStyle.h"
#include "scColorBoxes.h"
#include "scFontBoxes.h"
#include "scListControls.h"

namespace {

struct TListForm {
    TListForm()
    {
        Form = new TForm(Application);
        Form->SetBounds(100, 100, 360, 260);
    }
    ~TListForm() { delete Form; }
    TListForm(const TListForm&) = delete;
    TListForm& operator=(const TListForm&) = delete;
    template <class T>
    T* Add(int left, int top, int width, int height)
    {
        auto* control = new T(Form);
        control->SetParent(Form);
        control->SetBounds(left, top, width, height);
        return control;
    }
    TForm* Form;
};

// Paints one owner-drawn item of the control into a fresh bitmap through the owner-draw message.
std::unique_ptr<TBitmap> DrawItem(TWinControl* control, int index, UINT itemState, int width = 120, int height = 20)
{
    auto bitmap = Canvas32(width, height, clFuchsia);
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_LISTBOX;
    item.itemID = static_cast<UINT>(index);
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = itemState;
    item.hwndItem = control->Handle();
    item.hDC = bitmap->Canvas()->Handle();
    item.rcItem = RECT{0, 0, width, height};
    control->Perform(CN_DRAWITEM, 0, LParamOf(&item));
    return bitmap;
}

TColor Rgb(TColor c) { return ColorToRGB(c); }

} // namespace

TEST(ListItemTextTest, TheBodyStartsAfterTheWholeDivider)
{
    struct TCase {
        const char16_t* Text;
        const char16_t* Divider;
        const char16_t* Title;
        const char16_t* Body;
    } cases[] = {
        {u"Name::Value", u"::", u"Name", u"Value"},
        {u"Name|Value|More", u"|", u"Name", u"Value|More"},
        {u"No divider", u"::", u"", u"No divider"},
        {u"::Body", u"::", u"", u"Body"},
        {u"Text", u"", u"", u"Text"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(&c - cases));
        String title;
        EXPECT_EQ(ItemBodyText(c.Text, c.Divider, title), String(c.Body));
        EXPECT_EQ(title, String(c.Title));
    }
}

TEST(ListItemTextTest, MostRecentlyUsedItemsGoFirstWithoutDuplicates)
{
    TListForm f;
    auto* list = f.Add<TscListBox>(10, 10, 100, 100);
    auto* combo = f.Add<TscComboBox>(120, 10, 100, 24);
    for (TStrings* items : {list->Items(), combo->Items()})
        for (const char16_t* s : {u"a", u"b", u"c"})
            items->Add(s);
    list->AddMRUItem(u"c");
    list->AddMRUItem(u"d");
    list->AddMRUItem(u"");
    combo->AddMRUItem(u"b");
    EXPECT_EQ(list->Items()->Text(), String(u"d\r\nc\r\na\r\nb\r\n"));
    EXPECT_EQ(combo->Items()->Text(), String(u"b\r\na\r\nc\r\n"));
}

TEST(StyledListBoxTest, ItemBackgroundFollowsStyleAndSelectionLook)
{
    TListForm f;
    auto* list = f.Add<TscListBox>(10, 10, 150, 100);
    list->Items()->Add(u"Item");
    list->HandleNeeded();
    list->SetSelectionColor(clRed);
    struct TCase {
        const char* Name;
        bool TestStyle;
        TscSelectionStyle Look;
        TColor SelectionColor;
        UINT State;
    } cases[] = {
        {"plain item, system style", false, scstStyled, clNone, 0},
        {"plain item, test style", true, scstStyled, clNone, 0},
        {"own selection colour", false, scstColor, clRed, ODS_SELECTED | ODS_FOCUS},
        {"style's highlight", true, scstColor, clNone, ODS_SELECTED | ODS_FOCUS},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::optional<TActiveTestStyle> style;
        if (c.TestStyle)
            style.emplace();
        list->SetSelectionStyle(c.Look);
        list->SetSelectionColor(c.SelectionColor);
        auto bitmap = DrawItem(list, 0, c.State);
        TColor expected = c.TestStyle ? GetEditColor(scsNormal, list) : Rgb(list->Color());
        if (c.State & ODS_SELECTED)
            expected = c.SelectionColor == clNone ? Rgb(GetStyleSystemColor(clHighlight, list)) : clRed;
        EXPECT_EQ(PixelAt(bitmap.get(), 115, 5), Rgb(expected));
    }
}

TEST(StyledListBoxTest, ASelectedItemShowsItsSelectionUnderTheSystemStyle)
{
    // Without themes the system's selection is the highlight colour: full with the focus
    // rectangle shown, laid lighter over the item's background without it while the list has no focus.
    TInjectedPlatformFacts facts({.ThemesActive = false});
    TListForm f;
    auto* list = f.Add<TscListBox>(10, 10, 150, 100);
    list->Items()->Add(u"Item");
    const COLORREF highlight = static_cast<COLORREF>(Rgb(clHighlight));
    const COLORREF background = static_cast<COLORREF>(Rgb(list->Color()));
    list->SetShowFocusRect(true);
    EXPECT_EQ(static_cast<COLORREF>(PixelAt(DrawItem(list, 0, ODS_SELECTED).get(), 115, 5)), highlight);
    list->SetShowFocusRect(false);
    const COLORREF lighter = static_cast<COLORREF>(PixelAt(DrawItem(list, 0, ODS_SELECTED).get(), 115, 5));
    EXPECT_NE(lighter, highlight);
    for (int shift : {0, 8, 16}) {
        const int a = (highlight >> shift) & 0xFF, b = (background >> shift) & 0xFF, c = (lighter >> shift) & 0xFF;
        EXPECT_TRUE(c >= std::min(a, b) && c <= std::max(a, b)) << std::hex << lighter;
    }
}

TEST(StyledListBoxTest, ItemTextTakesTheSelectionTextColour)
{
    TListForm f;
    auto* list = f.Add<TscListBox>(10, 10, 150, 100);
    list->Items()->Add(u"WWWWWW");
    list->SetSelectionStyle(scstColor);
    list->SetSelectionColor(clRed);
    list->SetSelectionTextColor(clYellow);
    auto bitmap = DrawItem(list, 0, ODS_SELECTED | ODS_FOCUS);
    int yellowish = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 80; ++x) {
            const TColor c = PixelAt(bitmap.get(), x, y);
            yellowish += ((c >> 8) & 0xFF) > 128 && ((c >> 16) & 0xFF) < 100;
        }
    EXPECT_GT(yellowish, 10);
}

TEST(StyledListBoxTest, SeparatorLinesOnlyUnderUnselectedItems)
{
    TListForm f;
    auto* list = f.Add<TscListBox>(10, 10, 150, 100);
    list->Items()->Add(u"One");
    list->SetShowLines(true);
    list->SetLineColor(clLime);
    list->SetSelectionStyle(scstColor);
    list->SetSelectionColor(clNavy);
    EXPECT_EQ(PixelAt(DrawItem(list, 0, 0).get(), 60, 19), clLime);
    EXPECT_EQ(PixelAt(DrawItem(list, 0, ODS_SELECTED | ODS_FOCUS).get(), 60, 19), clNavy);
}

TEST(StyledListBoxTest, ContentLosesAPixelEachSideFromOneAndAHalfScale)
{
    TListForm f;
    auto* list = f.Add<TscListBox>(10, 10, 150, 100);
    list->Items()->Add(u"One");
    TRect drawn;
    list->SetOnDrawItem([&](int, TOwnerDrawState, TCanvas*, TRect r) { drawn = r; });
    DrawItem(list, 0, 0);
    EXPECT_EQ(drawn, Rect(0, 0, 120, 20));
    list->ScaleBy(3, 2);
    DrawItem(list, 0, 0);
    EXPECT_EQ(drawn, Rect(1, 0, 119, 20));
}

// A styled list made in code has rows that hold a line of its font at any scale of the screen,
// the check list's as well.
TEST(StyledListBoxTest, RowsMadeInCodeHoldALineOfTheFont)
{
    TListForm f;
    f.Form->HandleNeeded();
    TCustomListBox* lists[] = {f.Add<TscListBox>(10, 10, 150, 100), f.Add<TscCheckListBox>(170, 10, 150, 100)};
    for (TCustomListBox* list : lists) {
        SCOPED_TRACE(ToUtf8(list->ClassName()));
        list->Items()->Add(u"Wg");
        EXPECT_GE(list->ItemRect(0).Height(), FontLineHeight(list->Font()));
        EXPECT_EQ(list->ItemRect(0).Height(), list->ItemHeight());
    }
}

// Styled combo boxes made in code have rows that hold a line of their font at any scale of the
// screen, the drop-down box's (whose rows are its font's line already) beside them; a height the
// program gives is kept.
TEST(StyledComboBoxTest, RowsMadeInCodeHoldALineOfTheFont)
{
    TListForm f;
    f.Form->HandleNeeded();
    const auto list = [&](int top) {
        auto* combo = f.Add<TscComboBox>(10, top, 150, 24);
        combo->SetStyle(csDropDownList);
        return combo;
    };
    TscComboBox* given = list(130);
    given->SetItemHeight(10);
    const struct {
        TCustomComboBox* Combo;
        int Expected; // 0: at least a line of the font
    } cases[] = {
        {f.Add<TscComboBox>(10, 10, 150, 24), 0},
        {list(40), 0},
        {f.Add<TscColorBox>(10, 70, 150, 24), 0},
        {f.Add<TscFontComboBox>(10, 100, 150, 24), 0},
        {given, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToUtf8(c.Combo->ClassName()) + " " + std::to_string(static_cast<int>(c.Combo->Style())));
        c.Combo->Items()->Add(u"Wg");
        const auto row = static_cast<int>(SendMessageW(c.Combo->Handle(), CB_GETITEMHEIGHT, 0, 0));
        EXPECT_EQ(row, c.Combo->ItemHeight());
        if (c.Expected)
            EXPECT_EQ(row, c.Expected);
        else
            EXPECT_GE(row, FontLineHeight(c.Combo->Font()));
    }
}

// A combo box's window is as high as the control says: a simple box shows its list within the
// control, also after a later SetBounds, and the drop-down styles' window is the edit the system
// draws, whose height Height answers, so a control placed below it stays clear. Both the
// framework's box and the styled one, at any scale of the screen.
TEST(ComboBoxWindowTest, TheWindowIsAsHighAsTheControlSays)
{
    const int screen = Screen->PixelsPerInch();
    const auto scaled = [screen](int pixels) { return MulDiv(pixels, screen, 96); };
    for (const bool styled : {false, true})
        for (const TComboBoxStyle style : {csSimple, csDropDown, csDropDownList}) {
            SCOPED_TRACE(std::string(styled ? "styled " : "") + std::to_string(static_cast<int>(style)));
            TListForm f;
            f.Form->SetBounds(100, 100, scaled(360), scaled(300));
            TCustomComboBox* combo = styled ? static_cast<TCustomComboBox*>(f.Add<TscComboBox>(10, 10, 150, scaled(100)))
                                            : f.Add<TComboBox>(10, 10, 150, scaled(100));
            combo->SetStyle(style);
            for (int i = 0; i < 20; ++i)
                combo->Items()->Add(u"Wg");
            ASSERT_TRUE(ShowActive(f.Form));
            const auto windowHeight = [combo] {
                RECT r;
                GetWindowRect(combo->Handle(), &r);
                return static_cast<int>(r.bottom - r.top);
            };
            EXPECT_EQ(windowHeight(), combo->Height());
            if (style == csSimple) {
                EXPECT_EQ(combo->Height(), scaled(100));
            } else {
                EXPECT_GE(combo->Height(), FontLineHeight(combo->Font()));
            }
            combo->SetBounds(20, 10, 150, scaled(120));
            EXPECT_EQ(windowHeight(), combo->Height());
            if (style == csSimple) {
                EXPECT_EQ(combo->Height(), scaled(120));
            }
            auto* below = f.Add<TEdit>(20, combo->Top() + combo->Height() + 8, 150, scaled(21));
            RECT comboRect, belowRect;
            GetWindowRect(combo->Handle(), &comboRect);
            GetWindowRect(below->Handle(), &belowRect);
            EXPECT_EQ(belowRect.top - comboRect.bottom, 8);
        }
}

// A box read from a form designed at 96 DPI whose height limit was the height it had there keeps
// the limit at the screen's scale, as its height: it stands as high as the window the system
// gives it, not cut to the unscaled limit.
TEST(ComboBoxWindowTest, AHeightLimitReadFromAFormScalesWithTheBox)
{
    std::string objects;
    for (const char* cls : {"TComboBox", "TscComboBox"})
        for (const char* style : {"csSimple", "csDropDown", "csDropDownList"})
            objects += std::string("  object ") + cls + style + ": " + cls + "\n    Left = 10\n    Top = 10\n"
                       "    Width = 150\n    Height = 21\n    Style = " + style + "\n    Constraints.MaxHeight = 21\n  end\n";
    const std::string text = "object Holder: TForm\n  Left = 100\n  Top = 100\n  Width = 300\n  Height = 200\n"
                             "  PixelsPerInch = 96\n  Font.Height = -11\n  Font.Name = 'Tahoma'\n" + objects + "end\n";
    TForm holder(nullptr);
    ReadComponentResource(TBytes(text.begin(), text.end()), &holder);
    ASSERT_TRUE(ShowActive(&holder));
    for (int i = 0; i < holder.ComponentCount(); ++i) {
        auto* combo = static_cast<TCustomComboBox*>(holder.Components(i));
        SCOPED_TRACE(ToUtf8(combo->Name()));
        EXPECT_EQ(combo->Constraints()->MaxHeight(), MulDiv(21, Screen->PixelsPerInch(), 96));
        RECT r;
        GetWindowRect(combo->Handle(), &r);
        EXPECT_EQ(combo->Height(), r.bottom - r.top);
    }
}

// An owner-drawn box whose rows are taller than its given height grows with them, as the other
// styles do, so a control placed below it stays clear.
TEST(ComboBoxWindowTest, TallerRowsMakeEveryStyleOfBoxHigher)
{
    for (const TComboBoxStyle style : {csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable}) {
        SCOPED_TRACE(static_cast<int>(style));
        TListForm f;
        auto* combo = f.Add<TComboBox>(10, 10, 150, 23);
        combo->SetStyle(style);
        combo->Font()->SetHeight(-40);
        combo->Items()->Add(u"Wg");
        ASSERT_TRUE(ShowActive(f.Form));
        const int field = static_cast<int>(SendMessageW(combo->Handle(), CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
        EXPECT_GT(combo->Height(), field);
    }
}

TEST(StyledListBoxTest, AnImageListRemovedFromTheFormIsForgotten)
{
    TListForm f;
    auto* list = f.Add<TscListBox>(10, 10, 150, 100);
    auto* combo = f.Add<TscComboBox>(10, 120, 150, 24);
    auto* checks = f.Add<TscCheckListBox>(170, 10, 150, 100);
    auto* images = new TCustomImageList(f.Form);
    list->SetImages(images);
    combo->SetImages(images);
    checks->SetImages(images);
    delete images;
    EXPECT_EQ(list->Images(), nullptr);
    EXPECT_EQ(combo->Images(), nullptr);
    EXPECT_EQ(checks->Images(), nullptr);
}

TEST(StyledCheckListBoxTest, CheckBoxShowsEachOfTheThreeStates)
{
    TListForm f;
    TActiveTestStyle style;
    auto* list = f.Add<TscCheckListBox>(10, 10, 150, 100);
    list->SetAllowGrayed(true);
    for (const char16_t* s : {u"off", u"on", u"grayed"})
        list->Items()->Add(s);
    list->SetState(1, cbChecked);
    list->SetState(2, cbGrayed);
    const TThemedButton expected[] = {tbCheckBoxUncheckedNormal, tbCheckBoxCheckedNormal, tbCheckBoxMixedNormal};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        auto bitmap = DrawItem(list, i, 0);
        const int centre = (list->CheckBoxWidth() + 6) / 2;
        TThemedElementDetails drawn;
        ASSERT_TRUE(style->ElementAt(static_cast<COLORREF>(PixelAt(bitmap.get(), centre, 10)), drawn));
        EXPECT_EQ(drawn, TCustomStyleServices::GetElementDetails(expected[i]));
    }
}

TEST(StyledCheckListBoxTest, PressOnAWideCheckBoxTogglesTheItem)
{
    TListForm f;
    TActiveTestStyle style;
    auto* list = f.Add<TscCheckListBox>(10, 10, 150, 120);
    list->Items()->Add(u"first");
    list->ScaleBy(3, 2);
    ASSERT_TRUE(ShowActive(f.Form));
    DrawItem(list, 0, 0); // measures the check box as drawn
    ASSERT_GT(list->CheckBoxWidth(), 13);
    const int x = list->CheckBoxWidth() + 2; // beyond the framework's own check strip
    const LPARAM at = MAKELPARAM(x, 5);
    PostMessageW(list->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(list->Handle(), WM_LBUTTONUP, 0, at);
    EXPECT_TRUE(PumpUntil([&] { return list->Checked(0); }, 2000));
}

// On Windows XP the list repaints the item a press or the space bar toggled: a check handler that
// frees the list leaves nothing to repaint.
TEST(StyledCheckListBoxTest, AListFreedByItsCheckHandlerIsTouchedNoMore)
{
    TInjectedPlatformFacts xp({.Version = TWindowsVersion{5, 1, 2600}});
    const struct {
        const char* Name;
        UINT Msg;
        WPARAM WParam;
    } cases[] = {{"space", WM_CHAR, u' '}, {"press", WM_LBUTTONDOWN, MK_LBUTTON}};
    TListForm f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TGuardHeap guard;
        auto* list = f.Add<TscCheckListBox>(10, 10, 150, 100);
        list->Items()->Add(u"first");
        list->SetItemIndex(0);
        const HWND wnd = list->Handle();
        list->SetOnClickCheck([list](TObject*) { delete list; });
        SendMessageW(wnd, c.Msg, c.WParam, MAKELPARAM(5, 5));
        EXPECT_FALSE(IsWindow(wnd));
        ReleaseCapture();
    }
}

TEST(StyledComboBoxTest, KitFaceOnlyForDropDownListsOnThemedSystemsOrOnRequest)
{
    TListForm f;
    auto* combo = f.Add<TscComboBox>(10, 10, 150, 24);
    struct TCase {
        const char* Name;
        TComboBoxStyle Style;
        TscComboStyleKind Kind;
        bool Themes;
        bool Expected;
    } cases[] = {
        {"drop-down list, themed", csDropDownList, scscbDefault, true, true},
        {"drop-down list, classic", csDropDownList, scscbDefault, false, false},
        {"drop-down list, classic, push button", csDropDownList, scscbPushButton, false, true},
        {"editable ignores push button", csDropDown, scscbPushButton, true, false},
        {"simple ignores push button", csSimple, scscbPushButton, true, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TInjectedPlatformFacts facts({.ThemesActive = c.Themes});
        combo->SetStyle(c.Style);
        combo->SetStyleKind(c.Kind);
        EXPECT_EQ(combo->IsCustomFaceDrawn(), c.Expected);
    }
}

TEST(StyledComboBoxTest, EditableComboItemHeightFollowsTheFont)
{
    TListForm f;
    auto* combo = f.Add<TscComboBox>(10, 10, 150, 24);
    combo->SetStyle(csDropDownList);
    combo->Font()->SetSize(20);
    combo->SetStyle(csDropDown);
    const HDC dc = GetDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, combo->Font()->Handle());
    SIZE size{};
    GetTextExtentPoint32W(dc, L"Wq", 2, &size);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    EXPECT_EQ(combo->ItemHeight(), size.cy + 2);
}

TEST(StyledComboBoxTest, FaceShowsTheItemTakenAtDropDownAndAnswersPaintCopyQuestion)
{
    TListForm f;
    TActiveTestStyle style;
    auto* combo = f.Add<TscComboBox>(10, 10, 150, 24);
    combo->SetStyle(csDropDownList);
    combo->SetStyleKind(scscbPushButton);
    for (const char16_t* s : {u"zero", u"one", u"two"})
        combo->Items()->Add(s);
    combo->SetItemIndex(1);
    int shown = -2;
    combo->SetOnDrawItem([&](int index, TOwnerDrawState, TCanvas*, TRect) { shown = index; });
    ASSERT_TRUE(ShowActive(f.Form));
    combo->Perform(CN_COMMAND, MAKEWPARAM(0, CBN_DROPDOWN), 0);
    EXPECT_EQ(combo->TempItemIndex(), 1);

    auto face = Canvas32(combo->Width(), combo->Height());
    shown = -2;
    combo->PaintToDC(face->Canvas()->Handle(), 0, 0);
    EXPECT_EQ(shown, 1);
    TThemedElementDetails drawn;
    ASSERT_TRUE(style->ElementAt(static_cast<COLORREF>(PixelAt(face.get(), 4, combo->Height() / 2)), drawn));
    EXPECT_EQ(drawn.Element, teButton);
    EXPECT_EQ(combo->Perform(CM_SCCANPAINTTODC), ScCanPaintToDCAnswer);
}

// A face that the pointer entered or left repaints, unless the handler of that freed the combo box.
TEST(StyledComboBoxTest, AComboFreedByItsPointerEnterOrLeaveHandlerIsNotRepainted)
{
    TListForm f;
    for (const UINT msg : {static_cast<UINT>(CM_MOUSEENTER), static_cast<UINT>(CM_MOUSELEAVE)}) {
        SCOPED_TRACE(msg);
        TGuardHeap guard;
        auto* combo = f.Add<TscComboBox>(10, 10, 150, 24);
        combo->SetStyle(csDropDownList);
        combo->SetStyleKind(scscbPushButton);
        const TNotifyEvent freeIt = [combo](TObject*) { delete combo; };
        combo->SetOnMouseEnter(freeIt);
        combo->SetOnMouseLeave(freeIt);
        combo->Perform(msg, 0, 0);
    }
}

// The system keeps a drop-down list's window to the height its font needs, lower than the
// height the program gave, and the control's height follows it: the kit's face, and the border
// the style hook draws, close at the window's bottom row, at any scale.
TEST(StyledComboBoxTest, TheFaceIsFramedAtTheBottomOfTheWindowTheSystemKept)
{
    for (const int ppi : {96, 144}) {
        SCOPED_TRACE(ppi);
        TListForm f;
        auto* combo = f.Add<TscComboBox>(10, 10, 150, 24);
        combo->SetStyle(csDropDownList);
        combo->SetStyleKind(scscbPushButton);
        auto* colors = f.Add<TscColorBox>(10, 90, 150, 24);
        colors->SetStyleKind(scscbPushButton);
        auto* editable = f.Add<TscComboBox>(10, 130, 150, 24);
        f.Form->ScaleForPPI(ppi);
        ASSERT_TRUE(ShowActive(f.Form));
        for (TWinControl* face : std::initializer_list<TWinControl*>{combo, colors}) {
            SCOPED_TRACE(std::string(face->ClassName().begin(), face->ClassName().end()));
            const TRect window = face->ClientRect();
            ASSERT_LT(window.Height(), MulDiv(24, ppi, 96));
            EXPECT_EQ(window.Height(), face->Height());
            auto picture = Canvas32(window.Width(), window.Height(), clFuchsia);
            face->Perform(WM_PAINT, WParamOf(picture->Canvas()->Handle()), 0);
            const int x = window.Width() / 2;
            EXPECT_EQ(PixelAt(picture.get(), x, window.Height() - 1), PixelAt(picture.get(), x, 0));
        }

        TActiveTestStyle style;
        style->ClearDrawCalls();
        style->SetRecording(true);
        auto picture = Canvas32(editable->Width(), editable->Height());
        editable->Perform(WM_PAINT, WParamOf(picture->Canvas()->Handle()), 0);
        style->SetRecording(false);
        const auto& calls = style->DrawCalls();
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.front().Details.Element, teComboBox);
        EXPECT_EQ(calls.front().Rect, editable->ClientRect());
    }
}

namespace {

// The item index of a colour in a colour picker's list.
template <class Picker>
int IndexOfColor(Picker* picker, TColor color)
{
    for (int i = 0; i < picker->Items()->Count(); ++i)
        if (picker->Colors(i) == color)
            return i;
    return -1;
}

} // namespace

TEST(StyledColorPickersTest, ASwatchIsFramedInTheTextColourAndTheNameFollowsFourPixelsOn)
{
    TListForm f;
    auto* list = f.Add<TscColorListBox>(10, 10, 150, 120);
    list->SetItemHeight(16);
    const int red = IndexOfColor(list, clRed);
    ASSERT_GE(red, 0);
    const struct {
        const char* Name;
        UINT State;
        TColor Frame;
    } cases[] = {
        {"unselected", 0, list->Font()->Color()},
        {"selected", ODS_SELECTED, GetSelectionTextColor(list)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto bitmap = DrawItem(list, red, c.State, 120, 16);
        // The 12 x 12 swatch at (2, 2): its outer ring in the text colour, red inside.
        for (const TPoint p : {TPoint(2, 2), TPoint(13, 2), TPoint(2, 13), TPoint(13, 13)})
            EXPECT_EQ(PixelAt(bitmap.get(), p.X, p.Y), Rgb(c.Frame));
        EXPECT_EQ(CountColor(bitmap.get(), TRect(3, 3, 13, 13), clRed), 100);
        EXPECT_NE(PixelAt(bitmap.get(), 14, 8), Rgb(clRed));
        // Nothing between the swatch and the name, which starts 4 pixels on.
        const TColor background = PixelAt(bitmap.get(), 16, 1);
        EXPECT_EQ(CountColor(bitmap.get(), TRect(14, 0, 18, 16), background), 4 * 16);
        EXPECT_LT(CountColor(bitmap.get(), TRect(18, 0, 40, 16), background), 22 * 16);
    }
}

TEST(StyledColorPickersTest, ThePushButtonFaceShowsASmallerSwatchAndKeepsItAtTheLeftRightToLeft)
{
    TListForm f;
    auto* box = f.Add<TscColorBox>(10, 10, 150, 24);
    box->SetStyleKind(scscbPushButton);
    box->SetSelected(clRed);
    ASSERT_TRUE(ShowActive(f.Form));
    const int cx = GetControlSystemMetrics(box, SM_CXVSCROLL);
    for (TBiDiMode mode : {bdLeftToRight, bdRightToLeft}) {
        SCOPED_TRACE(static_cast<int>(mode));
        box->SetBiDiMode(mode);
        const TRect window = box->ClientRect();
        auto face = Canvas32(window.Width(), window.Height(), clFuchsia);
        box->Perform(WM_PAINT, WParamOf(face->Canvas()->Handle()), 0);
        // The item area starts 4 in (after the drop-down part right to left) and 2 below the
        // window's top and above its bottom; its swatch is 4 less than the item's height, less a
        // pixel on every side, framed: the red inside is 8 less than the item's height square.
        const int left = (mode == bdLeftToRight ? 4 : 4 + cx) + 2 + 1;
        const int side = window.Height() - 4 - 8;
        EXPECT_EQ(CountColor(face.get(), TRect(left + 1, 6, left + 1 + side, 6 + side), clRed), side * side);
        EXPECT_NE(PixelAt(face.get(), left + 1 + side, 6 + side / 2), Rgb(clRed));
        EXPECT_NE(PixelAt(face.get(), left, 6 + side / 2), Rgb(clRed));
    }
}
