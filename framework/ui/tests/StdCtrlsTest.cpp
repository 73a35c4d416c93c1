// Standard controls: what they keep across their window's life and what they report.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "CheckLst.h"
#include "ComCtrls.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Mask.h"
#include "StdCtrls.h"
#include "WideText.h"
#include "support/GuiTestSupport.h"

namespace {

BOOL CALLBACK CollectWindow(HWND wnd, LPARAM data)
{
    reinterpret_cast<std::vector<HWND>*>(data)->push_back(wnd);
    return TRUE;
}

class StandardControls : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form.SetBounds(30, 30, 300, 200);
        Form.HandleNeeded();
    }
    template <class T>
    T* Add()
    {
        auto* c = new T(&Form);
        c->SetParent(&Form);
        return c;
    }
    TForm Form{nullptr};
};

TEST_F(StandardControls, ComboItemsWithObjectsAndTheSelectionSurviveANewWindow)
{
    auto* combo = Add<TComboBox>();
    TObject first, second;
    combo->Items()->AddObject(u"\u0627\u0644\u0641", &first);
    combo->Items()->AddObject(u"b", &second);
    combo->SetItemIndex(1);
    int selects = 0, changes = 0;
    combo->SetOnSelect([&](TObject*) { ++selects; });
    combo->SetOnChange([&](TObject*) { ++changes; });

    combo->SetStyle(csDropDownList); // a new window
    EXPECT_EQ(SendMessageW(combo->Handle(), CB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(combo->Items()->Objects(1), &second);
    EXPECT_EQ(combo->Text(), u"b");

    SendMessageW(combo->Handle(), CB_SETCURSEL, 0, 0);
    SendMessageW(Form.Handle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo->Handle()), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(combo->Handle()));
    EXPECT_EQ(selects, 1);
    EXPECT_EQ(changes, 1);
    combo->Items()->Delete(0);
    EXPECT_EQ(SendMessageW(combo->Handle(), CB_GETCOUNT, 0, 0), 1);
}

// How many whole rows the open drop-down list of a combo box window shows.
int WholeRowsShown(HWND combo)
{
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    if (!GetComboBoxInfo(combo, &info))
        return 0;
    RECT client;
    GetClientRect(info.hwndList, &client);
    const auto row = static_cast<int>(SendMessageW(info.hwndList, LB_GETITEMHEIGHT, 0, 0));
    return row > 0 ? client.bottom / row : 0;
}

// An open list shows the DropDownCount items it was asked for, also where the screen's resolution
// makes its rows taller than at 96 DPI, and keeps them when the box is moved, sized or scaled after
// its window exists; the control's height stays the edit's (a combo box's, the one the system keeps).
TEST_F(StandardControls, AnOpenListShowsItsDropDownCountOfItemsAtAnyResolution)
{
    ASSERT_TRUE(ShowActive(&Form));
    auto* combo = Add<TComboBox>();
    auto* comboEx = Add<TComboBoxEx>();
    comboEx->SetTop(40);
    for (int i = 0; i < 30; ++i) {
        combo->Items()->Add(u"Item " + IntToStr(i));
        comboEx->ItemsEx()->AddItem(u"Item " + IntToStr(i));
    }
    const struct {
        const char* Name;
        TControl* Box;
        std::function<void(bool)> Drop;
        std::function<HWND()> Window;
        // Height answers the window the system keeps, else the height given.
        bool HeightIsTheWindows;
    } boxes[] = {
        {"combo box", combo, [&](bool down) { combo->SetDroppedDown(down); }, [&] { return combo->Handle(); }, true},
        {"extended combo box", comboEx, [&](bool down) { comboEx->SetDroppedDown(down); },
         [&] { return comboEx->ComboHandle(); }, false},
    };
    const auto resize = [&](int taller) {
        for (const auto& b : boxes) {
            const int height = b.Box->Height() + taller;
            b.Box->SetBounds(b.Box->Left() + 10, b.Box->Top(), b.Box->Width(), height);
            RECT window;
            GetWindowRect(b.Window(), &window);
            EXPECT_EQ(b.Box->Height(), b.HeightIsTheWindows ? static_cast<int>(window.bottom - window.top) : height);
        }
    };
    // Twice the resolution the form is at.
    const int twice = 2 * Form.PixelsPerInch();
    const struct {
        const char* Name;
        std::function<void()> Change;
        int Rows;
    } changes[] = {
        {"as made", [] {}, 8},
        {"moved", [&] { resize(0); }, 8},
        {"4 pixels taller", [&] { resize(4); }, 8},
        {"asked for 4 rows", [&] { combo->SetDropDownCount(4); comboEx->SetDropDownCount(4); }, 4},
        {"moved to a monitor at twice the DPI",
         [&] {
             RECT suggested{30, 30, 30 + 600, 30 + 400};
             Form.Perform(WM_DPICHANGED, MAKEWPARAM(twice, twice), LParamOf(&suggested));
         },
         4},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.Name);
        c.Change();
        for (const auto& b : boxes) {
            SCOPED_TRACE(b.Name);
            b.Drop(true);
            const int shown = WholeRowsShown(b.Window());
            EXPECT_GE(shown, c.Rows);
            EXPECT_LE(shown, c.Rows * 3 / 2);
            b.Drop(false);
        }
    }
}

TEST_F(StandardControls, MaskedEditsTypeThroughTheirMask)
{
    auto* edit = Add<TMaskEdit>();
    edit->SetText(u"4155551212");
    std::vector<Char> pressed;
    edit->SetOnKeyPress([&](TObject*, Char& key) { pressed.push_back(key); });
    edit->SetEditMask(u"!\\(999\\)000-0000;0;_"); // the value stays, shown through the mask
    EXPECT_EQ(edit->EditText(), u"(415)555-1212");
    EXPECT_EQ(edit->MaxLength(), 13);
    const auto type = [&](const String& keys) {
        for (Char c : keys)
            SendMessageW(edit->Handle(), WM_CHAR, c, 1);
    };
    const auto caret = [&](int start, int length = 0) {
        SendMessageW(edit->Handle(), EM_SETSEL, static_cast<WPARAM>(start), start + length);
    };
    struct {
        int Start, Length;
        std::function<void()> Act;
        const char16_t* Shown;
    } cases[] = {
        {0, 13, [&] { SendMessageW(edit->Handle(), WM_CLEAR, 0, 0); }, u"(___)___-____"},
        {0, 0, [&] { type(u"41x5"); }, u"(415)___-____"}, // the literal is stepped over, "x" refused
        {5, 0, [&] { type(u"\b"); }, u"(41_)___-____"},   // Backspace goes back over the literal
        {1, 0, [&] { SendMessageW(edit->Handle(), WM_KEYDOWN, VK_DELETE, 1); }, u"(_1_)___-____"},
        {9, 0, [&] { type(u"99999"); }, u"(_1_)___-9999"}, // the fifth has no place left
    };
    for (const auto& c : cases) {
        caret(c.Start, c.Length);
        c.Act();
        EXPECT_EQ(edit->EditText(), c.Shown);
    }
    EXPECT_EQ(edit->Text(), u"19999");
    EXPECT_EQ(pressed.size(), 10u); // OnKeyPress saw every key first

    edit->SetReadOnly(true);
    caret(0);
    type(u"7");
    EXPECT_EQ(edit->Text(), u"19999");
    edit->SetReadOnly(false);
    edit->SetEditMask(String()); // a plain edit again, with the value
    EXPECT_EQ(edit->EditText(), u"19999");
}

TEST_F(StandardControls, EditsReportChangesAndKeepTheirLimits)
{
    auto* edit = Add<TEdit>();
    int changes = 0;
    edit->SetOnChange([&](TObject*) { ++changes; });
    edit->SetMaxLength(3);
    edit->SetText(u"ab");
    EXPECT_EQ(changes, 1);
    SendMessageW(edit->Handle(), EM_SETSEL, 2, 2);
    for (wchar_t c : {L'c', L'd', L'e'})
        SendMessageW(edit->Handle(), WM_CHAR, c, 1);
    EXPECT_EQ(edit->Text(), u"abc");
    edit->SetReadOnly(true);
    EXPECT_TRUE(GetWindowLongW(edit->Handle(), GWL_STYLE) & ES_READONLY);
    edit->Clear();
    EXPECT_EQ(edit->Text(), u"");
}

TEST_F(StandardControls, MemoLinesAreTheWindowsTextLineByLine)
{
    auto* memo = Add<TMemo>();
    memo->Lines()->Add(u"one");
    memo->Lines()->Add(u"");
    memo->Lines()->Add(u"three");
    EXPECT_EQ(memo->Text(), u"one\r\n\r\nthree");
    memo->Lines()->Delete(0);
    EXPECT_EQ(memo->Lines()->Count(), 2);
    EXPECT_EQ(memo->Lines()->Strings(1), u"three");
}

TEST_F(StandardControls, ButtonsClickedByTheSystemUpdateTheirState)
{
    auto* check = Add<TCheckBox>();
    auto* radio1 = Add<TRadioButton>();
    auto* radio2 = Add<TRadioButton>();
    int clicks = 0;
    check->SetOnClick([&](TObject*) { ++clicks; });
    SendMessageW(check->Handle(), BM_CLICK, 0, 0);
    EXPECT_TRUE(check->Checked());
    EXPECT_EQ(SendMessageW(check->Handle(), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(clicks, 1);

    radio1->SetChecked(true);
    SendMessageW(radio2->Handle(), BM_CLICK, 0, 0);
    EXPECT_TRUE(radio2->Checked());
    EXPECT_FALSE(radio1->Checked());
}

TEST_F(StandardControls, ScrollBarPositionsStayInRange)
{
    auto* bar = Add<TScrollBar>();
    int changes = 0;
    bar->SetOnChange([&](TObject*) { ++changes; });
    bar->SetParams(150, 0, 100);
    EXPECT_EQ(bar->Position(), 100);
    EXPECT_EQ(GetScrollPos(bar->Handle(), SB_CTL), 100);
    EXPECT_EQ(changes, 1);
    EXPECT_THROW(bar->SetParams(0, 10, 5), EInvalidOperation);
}

TEST_F(StandardControls, PanelsAndLabelsPaintTheirColours)
{
    Form.SetBorderStyle(bsNone);
    Form.SetColor(clWhite);
    auto* panel = Add<TPanel>();
    panel->SetBounds(0, 0, 100, 50);
    panel->SetBevelOuter(bvNone);
    panel->SetColor(clRed);
    auto* label = new TLabel(&Form);
    label->SetParent(panel);
    label->SetAutoSize(false);
    label->SetBounds(10, 10, 20, 20);
    label->SetColor(clBlue);

    TOffscreenImage shot(panel);
    EXPECT_EQ(shot.Pixel(50, 40), RGB(255, 0, 0));
    EXPECT_EQ(shot.Pixel(12, 12), RGB(0, 0, 255));
    label->SetTransparent(true);
    TOffscreenImage transparent(panel);
    EXPECT_EQ(transparent.Pixel(12, 12), RGB(255, 0, 0));
}

namespace {

// The inked columns, first to last, of a picture of `width` pixels: a pixel is ink when its red is
// below mid-grey. {width, -1} when nothing is inked.
template <class Picture>
std::pair<int, int> InkedColumns(const Picture& picture, int width, int height)
{
    int leftmost = width, rightmost = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (GetRValue(picture.Pixel(x, y)) < 128) {
                leftmost = std::min(leftmost, x);
                rightmost = std::max(rightmost, x);
            }
    return {leftmost, rightmost};
}

// The text drawn by the system on its own, right to left and unclipped, black on white.
class TFreeDrawing {
public:
    TFreeDrawing(HFONT font, const String& text)
    {
        FDC = CreateCompatibleDC(nullptr);
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), Width, -Height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        FBitmap = CreateDIBSection(FDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        FOld = SelectObject(FDC, FBitmap);
        RECT all{0, 0, Width, Height};
        FillRect(FDC, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        SelectObject(FDC, font);
        SetBkMode(FDC, TRANSPARENT);
        RECT r{10, 5, Width - 10, Height};
        DrawTextW(FDC, WidePtr(text), static_cast<int>(text.size()), &r, DT_SINGLELINE | DT_NOPREFIX | DT_RTLREADING);
    }
    ~TFreeDrawing()
    {
        SelectObject(FDC, FOld);
        DeleteObject(FBitmap);
        DeleteDC(FDC);
    }
    TFreeDrawing(const TFreeDrawing&) = delete;
    TFreeDrawing& operator=(const TFreeDrawing&) = delete;
    COLORREF Pixel(int x, int y) const { return GetPixel(FDC, x, y); }

    static constexpr int Width = 600, Height = 40;

private:
    HDC FDC;
    HBITMAP FBitmap;
    HGDIOBJ FOld;
};

} // namespace

TEST_F(StandardControls, RightToLeftLabelKeepsItsRightEdgeAndItsTextReachesIt)
{
    // Joined Persian letters are narrower than the letters measured one by one, and a zero-width
    // non-joiner may be drawn wider than the shaping engine places it; the label must size and
    // align by what is drawn, so its whole text ends at the designed right edge.
    Form.SetBorderStyle(bsNone);
    Form.SetColor(clWhite);
    auto* panel = Add<TPanel>();
    panel->SetBounds(0, 0, 300, 40);
    panel->SetBevelOuter(bvNone);
    panel->SetColor(clWhite);
    auto* label = new TLabel(&Form);
    label->SetParent(panel);
    label->SetBiDiMode(bdRightToLeft);
    label->Font()->SetColor(clBlack);
    const String captions[] = {
        u"\u0639\u0646\u0648\u0627\u0646 \u0634\u0631\u06A9\u062A: (\u0645\u0637\u0627\u0628\u0642 \u0628\u0627 \u0622\u06AF\u0647\u06CC)",
        u"\u0646\u0645\u06CC\u200C\u062A\u0648\u0627\u0646\u062F \u0646\u0648\u06CC\u0633\u0647\u200C\u0647\u0627\u06CC \u0645\u06CC\u200C\u0634\u0648\u062F",
    };
    for (const String& caption : captions) {
        SCOPED_TRACE(ToUtf8(caption));
        label->SetBounds(20, 10, 260, 17);
        label->SetCaption(caption);
        EXPECT_EQ(label->Left() + label->Width(), 280);

        const auto [leftmost, rightmost] = InkedColumns(TOffscreenImage(panel), 300, 40);
        EXPECT_GE(rightmost, 275);
        EXPECT_LE(rightmost, 280);
        EXPECT_GE(leftmost, label->Left());
        const auto [freeLeft, freeRight] =
            InkedColumns(TFreeDrawing(label->Font()->Handle(), caption), TFreeDrawing::Width, TFreeDrawing::Height);
        EXPECT_EQ(rightmost - leftmost, freeRight - freeLeft) << "the whole text is drawn";
    }
}

TEST_F(StandardControls, AutoSizedLabelsMeasureInTheirOwnFonts)
{
    // Labels sized one after another, each in a font of its own: every one takes the extent of its
    // text in its font, as the screen measures it, whatever the label before it used.
    struct TCase {
        int Height;
        TFontStyles Style;
    } const cases[] = {{-12, {}}, {-24, {fsBold}}, {-12, {fsBold}}, {-9, {}}, {-24, {}}};
    const HDC screen = GetDC(nullptr);
    for (const TCase& c : cases) {
        auto* label = Add<TLabel>();
        label->Font()->SetName(u"Tahoma");
        label->Font()->SetHeight(c.Height);
        label->Font()->SetStyle(c.Style);
        label->SetCaption(u"Measured text");
        const HGDIOBJ old = SelectObject(screen, label->Font()->Handle());
        RECT extent{};
        String text = label->Caption();
        DrawShapedText(screen, text, extent, DT_EXPANDTABS | DT_CALCRECT);
        SelectObject(screen, old);
        EXPECT_EQ(label->Width(), extent.right) << c.Height;
        EXPECT_EQ(label->Height(), extent.bottom) << c.Height;
    }
    ReleaseDC(nullptr, screen);
}

// A press and release over a windowless control reach that control, on a form and on a panel.
TEST_F(StandardControls, LabelsAndImagesTakeClicksOfTheirParentsWindow)
{
    auto* panel = Add<TPanel>();
    panel->SetBounds(150, 0, 100, 100);
    auto* onForm = Add<TLabel>();
    onForm->SetBounds(10, 10, 60, 20);
    auto* image = new TImage(&Form);
    image->SetParent(panel);
    image->SetBounds(10, 10, 40, 40);
    Form.Show();
    int clicks = 0;
    onForm->SetOnClick([&](TObject*) { clicks += 1; });
    image->SetOnClick([&](TObject*) { clicks += 10; });
    ClickAt(onForm);
    ClickAt(image);
    EXPECT_EQ(clicks, 11);
    Form.Hide();
}

} // namespace

// A child asking for its window first makes its parent's, which makes the children's: the child
// must not make a second window of its own (the first, left behind, kept asking to be painted).
TEST(WindowCreation, AChildWhoseParentHasNoWindowYetGetsExactlyOneWindow)
{
    TForm form(nullptr);
    form.SetBounds(30, 30, 300, 200);
    auto* panel = new TPanel(&form);
    panel->SetParent(&form);
    auto* edit = new TEdit(&form);
    edit->SetParent(panel);
    edit->HandleNeeded();

    std::vector<HWND> windows;
    EnumChildWindows(form.Handle(), CollectWindow, reinterpret_cast<LPARAM>(&windows));
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_NE(std::find(windows.begin(), windows.end(), panel->Handle()), windows.end());
    EXPECT_NE(std::find(windows.begin(), windows.end(), edit->Handle()), windows.end());
    EXPECT_EQ(GetParent(edit->Handle()), panel->Handle());
}

namespace {

class TListRowsForm : public TForm {
    TAVIN_CLASS(TListRowsForm, TForm)
public:
    using TForm::TForm;
};

// A form designed at 96 DPI in an 8-point Tahoma holding the given objects, read on this screen.
std::unique_ptr<TForm> ReadListRowsForm(const std::string& objects)
{
    RegisterClasses({TListRowsForm::StaticClass()});
    SetFormTexts({{u"TListRowsForm", "object ListRowsForm: TListRowsForm\n"
                                     "  Left = 30\n  Top = 30\n  Width = 500\n  Height = 300\n"
                                     "  PixelsPerInch = 96\n  Font.Height = -11\n  Font.Name = 'Tahoma'\n" +
                                         objects + "end\n"}});
    std::unique_ptr<TForm> form(CreateForm<TListRowsForm>(nullptr));
    form->HandleNeeded();
    return form;
}

} // namespace

// A list's rows hold a line of its font at any scale of the screen: a standard list's rows are its
// font's line, whatever height a form designed at 96 DPI stored; an owner-drawn list's default
// row grows with its font, a height a form stored takes the screen's scale, and one a program
// gives is pixels.
TEST(ListBoxRows, HoldALineOfTheirFontAtEveryScale)
{
    std::unique_ptr<TForm> form = ReadListRowsForm(
        "  object Standard: TListBox\n    Left = 8\n    Top = 8\n    Width = 100\n"
        "    Height = 100\n    ItemHeight = 13\n  end\n"
        "  object Drawn: TListBox\n    Left = 120\n    Top = 8\n    Width = 100\n"
        "    Height = 100\n    Style = lbOwnerDrawFixed\n    ItemHeight = 20\n  end\n");
    const auto made = [&](TListBoxStyle style) {
        auto* list = new TListBox(form.get());
        list->SetParent(form.get());
        list->SetStyle(style);
        return list;
    };
    TListBox* given = made(lbOwnerDrawFixed);
    given->SetItemHeight(10);
    // The default's own value given: it holds, however large the font.
    TListBox* givenDefault = made(lbOwnerDrawFixed);
    givenDefault->Font()->SetSize(givenDefault->Font()->Size() * 3);
    givenDefault->SetItemHeight(16);
    const int ppi = Screen->PixelsPerInch();
    const struct {
        const char* Name;
        TCustomListBox* List;
        int Expected; // 0: at least a line of the font
    } cases[] = {
        {"standard, from a form", static_cast<TListBox*>(form->FindComponent(u"Standard")), 0},
        {"standard, made in code", made(lbStandard), 0},
        {"owner-drawn, default", made(lbOwnerDrawFixed), 0},
        {"check list, default", new TCheckListBox(form.get()), 0},
        {"owner-drawn, from a form", static_cast<TListBox*>(form->FindComponent(u"Drawn")), MulDiv(20, ppi, 96)},
        {"owner-drawn, given by the program", given, 10},
        {"owner-drawn, given the default", givenDefault, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        c.List->SetParent(form.get());
        c.List->Items()->Add(u"Wg");
        const int row = c.List->ItemRect(0).Height();
        EXPECT_EQ(row, c.List->ItemHeight());
        if (c.Expected)
            EXPECT_EQ(row, c.Expected);
        else
            EXPECT_GE(row, FontLineHeight(c.List->Font()));
    }
    // A standard list's rows follow its font.
    TCustomListBox* standard = cases[1].List;
    standard->Font()->SetSize(standard->Font()->Size() * 2);
    EXPECT_EQ(standard->ItemRect(0).Height(), FontLineHeight(standard->Font()));
}

// An owner-drawn combo box's rows follow the list box's rule at any scale of the screen: the
// default grows with its font, a height a form designed at 96 DPI stored takes the screen's scale,
// one a program gives is pixels, and a move to a monitor of another DPI scales a given height once.
TEST(ComboBoxRows, HoldALineOfTheirFontAtEveryScale)
{
    std::unique_ptr<TForm> form = ReadListRowsForm(
        "  object Standard: TComboBox\n    Left = 8\n    Top = 8\n    Width = 100\n"
        "    Height = 21\n  end\n"
        "  object Drawn: TComboBox\n    Left = 120\n    Top = 8\n    Width = 100\n"
        "    Height = 26\n    Style = csOwnerDrawFixed\n    ItemHeight = 20\n  end\n");
    const auto drawn = [&] {
        auto* combo = new TComboBox(form.get());
        combo->SetParent(form.get());
        combo->SetStyle(csOwnerDrawFixed);
        return combo;
    };
    TComboBox* given = drawn();
    given->SetItemHeight(10);
    TComboBox* grown = drawn();
    grown->HandleNeeded();
    grown->Font()->SetSize(grown->Font()->Size() * 2);
    const int ppi = Screen->PixelsPerInch();
    const struct {
        const char* Name;
        TCustomComboBox* Combo;
        int Expected; // 0: at least a line of the font
    } cases[] = {
        {"standard, from a form", static_cast<TComboBox*>(form->FindComponent(u"Standard")), 0},
        {"owner-drawn, made in code", drawn(), 0},
        {"owner-drawn, its font grown after its window was made", grown, 0},
        {"colour box", new TColorBox(form.get()), 0},
        {"owner-drawn, from a form", static_cast<TComboBox*>(form->FindComponent(u"Drawn")), MulDiv(20, ppi, 96)},
        {"owner-drawn, given by the program", given, 10},
    };
    for (const auto& c : cases) {
        c.Combo->SetParent(form.get());
        c.Combo->Items()->Add(u"Wg");
    }
    const auto check = [&](int scale) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.Name);
            const auto row = static_cast<int>(SendMessageW(c.Combo->Handle(), CB_GETITEMHEIGHT, 0, 0));
            EXPECT_EQ(row, c.Combo->ItemHeight());
            if (c.Expected)
                EXPECT_EQ(row, c.Expected * scale);
            else
                EXPECT_GE(row, FontLineHeight(c.Combo->Font()));
        }
    };
    check(1);
    SCOPED_TRACE("moved to a monitor at twice the DPI");
    const int twice = 2 * form->PixelsPerInch();
    RECT suggested{30, 30, 30 + 1000, 30 + 600};
    form->Perform(WM_DPICHANGED, MAKEWPARAM(twice, twice), LParamOf(&suggested));
    check(2);
}
