// The up-down and rich-edit wrappers under the test style: the up-down's halves as arrow buttons
// following hover and press and drawn off screen, and the rich edit's colours: the style's under a
// style, its own without one.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <richedit.h>

#include "CaptureLosses.h"
#include "Forms.h"
#include "GuardHeap.h"
#include "GuiTestSupport.h"
#include "KitTestSupport.h"
#include "SystemSettingsKept.h"
#include "TestStyle.h"
#include "scRichEdit.h"
#include "scUpDownStyleHook.h"

namespace {

class UpDownRichEditTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Form = new TForm(Application);
        Form->SetBounds(60, 60, 360, 300);
        ASSERT_TRUE(ShowActive(Form));
    }
    static void TearDownTestSuite()
    {
        delete Form;
        Form = nullptr;
    }
    // A vertical up-down on the form.
    static TscUpDown* PlaceUpDown()
    {
        auto* upDown = new TscUpDown(Form);
        upDown->SetBounds(20, 20, 20, 40);
        upDown->SetParent(Form);
        return upDown;
    }
    // The same, with the kit's hook.
    static TscUpDown* AddUpDown()
    {
        TscUpDown* upDown = PlaceUpDown();
        EXPECT_NE(dynamic_cast<TscUpDownStyleHook*>(upDown->StyleHook()), nullptr);
        return upDown;
    }
    static TForm* Form;
};

TForm* UpDownRichEditTest::Form = nullptr;


// A test style that notes the kind of device context each element is drawn on.
class TContextNotingStyle : public TTestStyleServices {
public:
    using TTestStyleServices::TTestStyleServices;
    using TTestStyleServices::DrawElement;
    bool DrawElement(HDC dc, const TThemedElementDetails& details, const TRect& r, const TRect* clip = nullptr,
                     int dpi = 0) const override
    {
        Kinds.push_back(GetObjectType(dc));
        return TTestStyleServices::DrawElement(dc, details, r, clip, dpi);
    }
    mutable std::vector<DWORD> Kinds;
};

// That style, registered and active while the object lives.
struct TActiveNotingStyle {
    TActiveNotingStyle()
    {
        auto style = std::make_unique<TContextNotingStyle>(u"Noting");
        Style = style.get();
        TStyleManager::RegisterStyle(std::move(style));
        TStyleManager::SetStyle(u"Noting");
    }
    ~TActiveNotingStyle()
    {
        TStyleManager::SetStyle(u"Windows");
        TStyleManager::UnRegisterStyle(u"Noting");
    }
    TActiveNotingStyle(const TActiveNotingStyle&) = delete;
    TActiveNotingStyle& operator=(const TActiveNotingStyle&) = delete;
    TContextNotingStyle* Style;
};

bool HasUpdate(HWND wnd) { return GetUpdateRect(wnd, nullptr, FALSE) != FALSE; }

// The colour of the character at.
COLORREF TextColourOf(HWND edit, int at = 0)
{
    CHARFORMAT2W format{};
    format.cbSize = sizeof(format);
    format.dwMask = CFM_COLOR;
    SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(at), at + 1);
    SendMessageW(edit, EM_GETCHARFORMAT, SCF_SELECTION, LParamOf(&format));
    return format.crTextColor;
}

// The colour of text still to come.
COLORREF DefaultTextColourOf(HWND edit)
{
    CHARFORMAT2W format{};
    format.cbSize = sizeof(format);
    SendMessageW(edit, EM_GETCHARFORMAT, SCF_DEFAULT, LParamOf(&format));
    return format.crTextColor;
}

// The background the edit shows on screen, below its text.
COLORREF ShownBackgroundOf(TWinControl* edit)
{
    const HWND wnd = edit->Handle();
    RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    HDC dc = GetDC(wnd);
    const COLORREF pixel = GetPixel(dc, edit->ClientWidth() - 4, edit->ClientHeight() - 4);
    ReleaseDC(wnd, dc);
    return pixel;
}

} // namespace

TEST_F(UpDownRichEditTest, UpDownHalvesAreArrowButtonsThatFollowTheMouse)
{
    TActiveTestStyle style;
    for (TUDOrientation orientation : {udVertical, udHorizontal}) {
        SCOPED_TRACE(orientation);
        auto* upDown = new TscUpDown(Form);
        upDown->SetOrientation(orientation);
        upDown->SetBounds(20, 20, orientation == udVertical ? 20 : 40, orientation == udVertical ? 40 : 20);
        upDown->SetParent(Form);
        auto* hook = dynamic_cast<TscUpDownStyleHook*>(upDown->StyleHook());
        ASSERT_NE(hook, nullptr);
        EXPECT_EQ(hook->IsVerticalUpDown(), orientation == udVertical);
        auto bitmap = Canvas32(upDown->Width(), upDown->Height(), clFuchsia);
        SendMessageW(upDown->Handle(), WM_ERASEBKGND, WParamOf(bitmap->Canvas()->Handle()), 0);
        TThemedElementDetails drawn;
        const TPoint first = CentreOf(hook->FirstHalf());
        ASSERT_TRUE(style->ElementAt(static_cast<COLORREF>(PixelAt(bitmap.get(), first.X, first.Y)), drawn));
        EXPECT_EQ(drawn, TCustomStyleServices::GetElementDetails(orientation == udVertical ? tsArrowBtnUpNormal : tsArrowBtnLeftNormal));
        const TPoint second = CentreOf(hook->SecondHalf());
        ASSERT_TRUE(style->ElementAt(static_cast<COLORREF>(PixelAt(bitmap.get(), second.X, second.Y)), drawn));
        EXPECT_EQ(drawn, TCustomStyleServices::GetElementDetails(orientation == udVertical ? tsArrowBtnDownNormal : tsArrowBtnRightNormal));
        delete upDown;
    }

    auto* upDown = new TscUpDown(Form);
    upDown->SetBounds(20, 20, 20, 40);
    upDown->SetMax(10);
    upDown->SetParent(Form);
    auto* hook = dynamic_cast<TscUpDownStyleHook*>(upDown->StyleHook());
    ASSERT_NE(hook, nullptr);
    const HWND wnd = upDown->Handle();
    const auto move = [&](TPoint p) {
        ValidateRect(wnd, nullptr);
        SendMessageW(wnd, WM_MOUSEMOVE, 0, MAKELPARAM(p.X, p.Y));
    };
    // Coming from outside onto one half repaints it hot.
    move(CentreOf(hook->FirstHalf()));
    EXPECT_TRUE(hook->MouseOnLeft());
    EXPECT_TRUE(HasUpdate(wnd));
    move(Point(CentreOf(hook->FirstHalf()).X, 2));
    EXPECT_FALSE(HasUpdate(wnd)); // still the same half
    move(CentreOf(hook->SecondHalf()));
    EXPECT_TRUE(hook->MouseOnRight());
    EXPECT_TRUE(HasUpdate(wnd));

    // A press on the upper half steps the position up and shows it pressed until released.
    const TPoint up = CentreOf(hook->FirstHalf());
    SendMessageW(wnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(up.X, up.Y));
    EXPECT_TRUE(hook->LeftPressed());
    EXPECT_FALSE(hook->RightPressed());
    SendMessageW(wnd, WM_LBUTTONUP, 0, MAKELPARAM(up.X, up.Y));
    EXPECT_FALSE(hook->LeftPressed());
    EXPECT_EQ(upDown->Position(), 1);
    // Pressed again, it is released when another window takes the mouse from the press (a dialog,
    // a pop-up, a switch to another program), whose release does not come here.
    SendMessageW(wnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(up.X, up.Y));
    ASSERT_TRUE(hook->LeftPressed());
    SetCapture(Form->Handle());
    ReleaseCapture();
    EXPECT_FALSE(hook->LeftPressed());
    delete upDown;
}

// A repaint draws the arrows on a bitmap, which reaches the window whole: the window never shows
// the face half drawn.
TEST_F(UpDownRichEditTest, AnUpDownRepaintDrawsItsArrowsOffScreen)
{
    TActiveNotingStyle noting;
    auto* upDown = AddUpDown();
    const HWND wnd = upDown->Handle();
    UpdateWindow(wnd);
    noting.Style->Kinds.clear();
    InvalidateRect(wnd, nullptr, FALSE);
    UpdateWindow(wnd);
    const std::vector<DWORD>& kinds = noting.Style->Kinds;
    EXPECT_FALSE(kinds.empty());
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), DWORD(OBJ_MEMDC)), std::ssize(kinds));
    delete upDown;
}

// A press or a release whose handler frees the up-down ends there: the hook touches nothing of it.
TEST_F(UpDownRichEditTest, AnUpDownPressThatLosesTheCaptureShowsNoHalfPressed)
{
    TActiveTestStyle style;
    auto* upDown = AddUpDown();
    auto* hook = dynamic_cast<TscUpDownStyleHook*>(upDown->StyleHook());
    ASSERT_NE(hook, nullptr);
    const TPoint up = CentreOf(hook->FirstHalf());
    for (const TCaptureLoss& loss : CaptureLosses()) {
        // A box from OnMouseDown comes before the system's control sees the press at all: the
        // control takes the capture after it.
        if (loss.FromPressHandler)
            continue;
        SCOPED_TRACE(loss.Way);
        PressAndLoseCapture(loss, *upDown, [&] { MouseButton(upDown, WM_LBUTTONDOWN, up); });
        EXPECT_FALSE(hook->LeftPressed());
        ReleaseCapture();
    }
    delete upDown;
}

TEST_F(UpDownRichEditTest, AnUpDownFreedByItsPressOrReleaseHandlerIsTouchedNoMore)
{
    TActiveTestStyle style;
    for (const UINT button : {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONUP}) {
        SCOPED_TRACE(button);
        TGuardHeap guard;
        auto* upDown = AddUpDown();
        const HWND wnd = upDown->Handle();
        const TMouseEvent freeIt = [upDown](TObject*, TMouseButton, TShiftState, int, int) { delete upDown; };
        if (button == WM_LBUTTONUP)
            upDown->SetOnMouseUp(freeIt);
        else
            upDown->SetOnMouseDown(freeIt);
        SendMessageW(wnd, button, button == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(10, 10));
        EXPECT_FALSE(IsWindow(wnd));
        ReleaseCapture();
    }
}

TEST_F(UpDownRichEditTest, RichEditTakesTheStylesEditColours)
{
    TActiveTestStyle style;
    auto* edit = new TscRichEdit(Form);
    edit->SetBounds(60, 20, 200, 120);
    edit->SetParent(Form);
    edit->Lines()->SetText(u"Rich text");
    ASSERT_NE(dynamic_cast<TscRichEditStyleHook*>(edit->StyleHook()), nullptr);
    const HWND wnd = edit->Handle();
    // Whatever colour the program asks for, the style's.
    CHARFORMAT2W format{};
    format.cbSize = sizeof(format);
    format.dwMask = CFM_COLOR;
    format.crTextColor = RGB(255, 0, 0);
    SendMessageW(wnd, EM_SETCHARFORMAT, SCF_ALL, LParamOf(&format));
    EXPECT_EQ(TextColourOf(wnd), static_cast<COLORREF>(ColorToRGB(style->GetStyleFontColor(sfEditBoxTextNormal))));

    // Without StyleColors the program's colour stays.
    edit->SetStyleColors(false);
    format.crTextColor = RGB(255, 0, 0); // the hook wrote the style's colour into the record
    SendMessageW(wnd, EM_SETCHARFORMAT, SCF_ALL, LParamOf(&format));
    EXPECT_EQ(TextColourOf(wnd), RGB(255, 0, 0));
    delete edit;
}

// The edit shows its own Color and Font.Color without a style and the style's edit colours under
// one, whether it was made before the style came or under it.
TEST_F(UpDownRichEditTest, RichEditShowsItsOwnColoursOrTheStylesAsTheStyleComesAndGoes)
{
    const auto make = [] {
        auto* edit = new TscRichEdit(Form);
        edit->SetBounds(60, 20, 200, 120);
        edit->SetColor(clYellow);
        edit->Font()->SetColor(clRed);
        edit->SetParent(Form);
        edit->Lines()->SetText(u"Rich text");
        return edit;
    };
    const auto expectColours = [](TscRichEdit* edit, TColor background, TColor text) {
        const COLORREF back = COLORREF(ColorToRGB(background)), ink = COLORREF(ColorToRGB(text));
        EXPECT_EQ(ShownBackgroundOf(edit), back);
        EXPECT_EQ(TextColourOf(edit->Handle()), ink);
        EXPECT_EQ(DefaultTextColourOf(edit->Handle()), ink);
    };
    TscRichEdit* before = make();
    {
        SCOPED_TRACE("no style");
        expectColours(before, clYellow, clRed);
    }
    {
        TActiveTestStyle style;
        const TColor edit = style->GetStyleColor(scEdit), text = style->GetStyleFontColor(sfEditBoxTextNormal);
        TscRichEdit* under = make();
        for (TscRichEdit* e : {before, under}) {
            SCOPED_TRACE(e == before ? "made before the style" : "made under the style");
            expectColours(e, edit, text);
        }
        delete under;
    }
    {
        SCOPED_TRACE("the style gone");
        expectColours(before, clYellow, clRed);
    }
    // Its own colours changed at run time show at once.
    before->SetColor(clAqua);
    before->Font()->SetColor(clBlue);
    EXPECT_EQ(ShownBackgroundOf(before), COLORREF(ColorToRGB(clAqua)));
    EXPECT_EQ(DefaultTextColourOf(before->Handle()), COLORREF(ColorToRGB(clBlue)));
    delete before;
}

namespace {

// Where a character of the edit begins, in its client area.
POINT PlaceOf(HWND edit, int at)
{
    const auto packed = static_cast<DWORD>(SendMessageW(edit, EM_POSFROMCHAR, static_cast<WPARAM>(at), 0));
    return {static_cast<short>(LOWORD(packed)), static_cast<short>(HIWORD(packed))};
}

// Whether the edit shows a pixel of a colour in the box of the characters [from, to) of one line.
bool ShowsColourIn(HWND edit, int from, int to, COLORREF colour)
{
    RedrawWindow(edit, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const POINT start = PlaceOf(edit, from), end = PlaceOf(edit, to);
    HDC dc = GetDC(edit);
    bool found = false;
    for (int y = start.y; y < start.y + 12 && !found; ++y)
        for (int x = start.x; x < end.x && !found; ++x)
            found = GetPixel(dc, x, y) == colour;
    ReleaseDC(edit, dc);
    return found;
}

const COLORREF Red = RGB(255, 0, 0);

// A thousand words in the font colour, every other one red; starts has where each begins.
TscRichEdit* WordsEveryOtherRed(TForm* form, TColor font, std::vector<int>& starts)
{
    auto* edit = new TscRichEdit(form);
    edit->SetBounds(20, 20, 240, 160);
    edit->Font()->SetColor(font);
    edit->SetScrollBars(ssVertical);
    edit->SetParent(form);
    // Ten words a line: each colouring lays out one short paragraph again, not the whole text.
    String text; // the edit counts a line's end as one character
    for (int i = 0; i < 1000; ++i) {
        starts.push_back(static_cast<int>(text.size()) - i / 10);
        text += u"word" + IntToStr(i % 10) + (i % 10 == 9 ? u"\r\n" : u" ");
    }
    edit->Lines()->SetText(text);
    const HWND wnd = edit->Handle();
    wchar_t tenth[6]{};
    TEXTRANGEW range{{starts[10], starts[10] + 5}, tenth};
    SendMessageW(wnd, EM_GETTEXTRANGE, 0, LParamOf(&range));
    EXPECT_STREQ(tenth, L"word0");
    CHARFORMAT2W format{};
    format.cbSize = sizeof(format);
    format.dwMask = CFM_COLOR;
    format.crTextColor = Red;
    for (size_t i = 1; i < starts.size(); i += 2) {
        SendMessageW(wnd, EM_SETSEL, static_cast<WPARAM>(starts[i]), starts[i] + 5);
        SendMessageW(wnd, EM_SETCHARFORMAT, SCF_SELECTION, LParamOf(&format));
    }
    return edit;
}

// Those words, the view scrolled, after the font's system colour changes.
void RichEditWordsKeepTheirColours(TForm* form, TColor font, int index)
{
    std::vector<int> starts;
    TscRichEdit* edit = WordsEveryOtherRed(form, font, starts);
    const HWND wnd = edit->Handle();
    SendMessageW(wnd, EM_SETSEL, 1, 3);
    SendMessageW(wnd, EM_EMPTYUNDOBUFFER, 0, 0);
    SendMessageW(wnd, EM_SETMODIFY, FALSE, 0);
    POINT scrolled{0, 200};
    SendMessageW(wnd, EM_SETSCROLLPOS, 0, LParamOf(&scrolled));
    SendMessageW(wnd, EM_GETSCROLLPOS, 0, LParamOf(&scrolled));
    EXPECT_GT(scrolled.y, 0);

    const COLORREF old = GetSysColor(index), blue = RGB(0, 0, 255);
    SetSystemColors({{index, blue}});
    DWORD from = 0, to = 0;
    SendMessageW(wnd, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    EXPECT_EQ(std::make_pair(from, to), std::make_pair(DWORD(1), DWORD(3))) << "the selection";
    POINT now{};
    SendMessageW(wnd, EM_GETSCROLLPOS, 0, LParamOf(&now));
    EXPECT_EQ(now.y, scrolled.y) << "the view";
    EXPECT_FALSE(SendMessageW(wnd, EM_CANUNDO, 0, 0)) << "an undo step";
    EXPECT_FALSE(SendMessageW(wnd, EM_GETMODIFY, 0, 0)) << "told modified";
    // A default word and a red one in the middle of the view, each on one line.
    POINTL centre{60, 60};
    const LRESULT middle = SendMessageW(wnd, EM_CHARFROMPOS, 0, LParamOf(&centre));
    const auto onOneLine = [&](size_t i) { return PlaceOf(wnd, starts[i]).y == PlaceOf(wnd, starts[i] + 5).y; };
    for (const bool coloured : {false, true}) {
        SCOPED_TRACE(coloured ? "a red word" : "a default word");
        auto i = static_cast<size_t>(std::upper_bound(starts.begin(), starts.end(), middle) - starts.begin());
        while (i % 2 != (coloured ? 1u : 0u) || !onOneLine(i))
            ++i;
        EXPECT_TRUE(ShowsColourIn(wnd, starts[i], starts[i] + 5, coloured ? Red : blue));
        EXPECT_FALSE(ShowsColourIn(wnd, starts[i], starts[i] + 5, coloured ? blue : old));
    }
    delete edit;
}

} // namespace

// A system colour change moves the text shown in the font's system colour, the window text colour
// or another, and no word the program coloured, however many there are, and leaves the view, the
// selection and the undo steps alone.
TEST_F(UpDownRichEditTest, RichEditWordsKeepTheirColoursWhenTheSystemsChange)
{
    TSystemSettingsKept kept;
    for (const auto& [font, index] : {std::pair{clWindowText, COLOR_WINDOWTEXT}, std::pair{clGrayText, COLOR_GRAYTEXT}}) {
        SCOPED_TRACE(index == COLOR_WINDOWTEXT ? "window text colour" : "grey text colour");
        RichEditWordsKeepTheirColours(Form, font, index);
    }
}

namespace {

// A grey-text edit with the focus, holding text.
TscRichEdit* FocusedGreyEdit(TForm* form, const String& text)
{
    auto* edit = new TscRichEdit(form);
    edit->SetBounds(20, 20, 240, 160);
    edit->Font()->SetColor(clGrayText);
    edit->SetParent(form);
    edit->Lines()->SetText(text);
    edit->SetFocus();
    PumpFor(50);
    return edit;
}

} // namespace

// Text typed after the change, into an empty edit or on its empty last line, takes the new value:
// the edit's final mark, which holds the colour of what is typed there, goes over too.
TEST_F(UpDownRichEditTest, RichEditTextTypedAfterTheSystemsChangeTakesTheNewColour)
{
    TSystemSettingsKept kept;
    for (const auto& [text, colour] : {std::pair{String(), RGB(0, 0, 255)}, std::pair{String(u"ab\r\n"), RGB(0, 128, 0)}}) {
        SCOPED_TRACE(text.empty() ? "empty" : "an empty last line");
        TscRichEdit* edit = FocusedGreyEdit(Form, text);
        const HWND wnd = edit->Handle();
        SendMessageW(wnd, EM_SETSEL, WPARAM(-1), -1);
        CHARRANGE caret{};
        SendMessageW(wnd, EM_EXGETSEL, 0, LParamOf(&caret));
        const int end = caret.cpMin;
        ASSERT_EQ(end, text.empty() ? 0 : 3);
        SetSystemColors({{COLOR_GRAYTEXT, colour}});
        RealTypeText(u"cd");
        EXPECT_EQ(TextColourOf(wnd, end), colour);
        delete edit;
    }
}

TEST_F(UpDownRichEditTest, RichEditBarsFollowAScrollTheEditMadeItself)
{
    TActiveTestStyle style;
    auto* edit = new TscRichEdit(Form);
    edit->SetBounds(60, 20, 200, 120);
    edit->SetScrollBars(ssVertical);
    edit->SetParent(Form);
    String text;
    for (int i = 0; i < 60; ++i)
        text += u"line " + IntToStr(i) + u"\r\n";
    edit->Lines()->SetText(text);
    auto* hook = dynamic_cast<TscRichEditStyleHook*>(edit->StyleHook());
    ASSERT_NE(hook, nullptr);
    PumpUntil([&] { return hook->VertScrollWindow() && hook->VertScrollWindow()->HandleAllocated(); }, 2000);
    TscScrollWindow* bar = hook->VertScrollWindow();
    ASSERT_NE(bar, nullptr);
    int paints = 0;
    bar->OnPaintBar = [&paints, paint = bar->OnPaintBar](HDC dc, bool ownWindow) {
        ++paints;
        paint(dc, ownWindow);
    };
    Application->ProcessMessages();
    paints = 0;
    // Moving the caret to the end scrolls the edit by itself, with no scroll message to the hook.
    const int end = GetWindowTextLengthW(edit->Handle());
    SendMessageW(edit->Handle(), EM_SETSEL, static_cast<WPARAM>(end), end);
    EXPECT_GT(paints, 0);
    delete edit;
}

// A press whose own handler brings up a box, released while the box is up, is over when the handler
// returns: the system's control must not start it afterwards and step on with no button held, and
// under a style no half shows pressed.
TEST_F(UpDownRichEditTest, AnUpDownPressReleasedWhileItsHandlersBoxIsUpDoesNotRepeat)
{
    for (const bool styled : {false, true}) {
        SCOPED_TRACE(styled ? "styled" : "plain");
        std::unique_ptr<TActiveTestStyle> style(styled ? new TActiveTestStyle : nullptr);
        TscUpDown* upDown = PlaceUpDown();
        upDown->SetPosition(50);
        upDown->SetOnMouseDown(TMouseEvent([](TObject*, TMouseButton, TShiftState, int, int) {
            TMessageBoxAnswerer answerer;
            RealLeftButton(false);
            MessageBoxW(Form->Handle(), L"Pressed", L"Box", MB_OK);
        }));
        RealMoveTo(upDown->ClientToScreen(Point(10, 8)));
        RealLeftButton(true);
        PumpFor(700);
        EXPECT_EQ(upDown->Position(), 50);
        EXPECT_NE(GetCapture(), upDown->Handle());
        if (auto* hook = dynamic_cast<TscUpDownStyleHook*>(upDown->StyleHook())) {
            EXPECT_FALSE(hook->LeftPressed()); // nor is its half drawn pressed
        }
        ReleaseCapture();
        delete upDown;
    }
}

// One real click on an up-down steps once and runs OnClick once, plain and styled, also when
// OnClick brings up a box that the button is let go in: afterwards nothing holds the mouse, no half
// shows pressed, and nothing repeats while the pointer stays on the control.
TEST_F(UpDownRichEditTest, ARealClickStepsAnUpDownOnce)
{
    TMessageBoxAnswerer answerer;
    TReleaseInBox release;
    for (const bool styled : {false, true}) {
        std::unique_ptr<TActiveTestStyle> style(styled ? new TActiveTestStyle : nullptr);
        for (const bool boxFromClick : {false, true}) {
            SCOPED_TRACE(std::string(styled ? "styled" : "plain") + (boxFromClick ? ", a box from OnClick" : ""));
            TscUpDown* upDown = PlaceUpDown();
            upDown->SetPosition(50);
            int clicks = 0;
            upDown->SetOnClick([&](TObject*) {
                ++clicks;
                if (boxFromClick)
                    MessageBoxW(Form->Handle(), L"Stepped", L"Box", MB_OK);
            });
            RealPointTo(upDown, Point(10, 8));
            RealLeftButton(true);
            RealReleaseIfHeld();
            PumpFor(700);
            EXPECT_EQ(upDown->Position(), 51);
            EXPECT_EQ(clicks, 1);
            EXPECT_EQ(GetCapture(), nullptr);
            if (auto* hook = dynamic_cast<TscUpDownStyleHook*>(upDown->StyleHook())) {
                EXPECT_FALSE(hook->LeftPressed());
            }
            delete upDown;
        }
    }
    SetCursorPos(0, 0);
}
