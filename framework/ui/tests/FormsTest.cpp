// Forms from form resources (layout, errors), modal results, release, right-to-left windows,
// the default exception handler and pictures in images.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "ComCtrls.h"
#include "ComponentLink.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Menus.h"
#include "Monitors.h"
#include "PlatformFacts.h"
#include "StdCtrls.h"
#include "WideText.h"
#include "support/GuardHeap.h"
#include "support/GuiTestSupport.h"
#include "support/WrittenFormText.h"

static void PrintTo(const TRect& r, std::ostream* os)
{
    *os << "(" << r.Left << "," << r.Top << ")-(" << r.Right << "," << r.Bottom << ")";
}

namespace {

class TLayoutForm : public TForm {
    TAVIN_CLASS(TLayoutForm, TForm)
public:
    using TForm::TForm;
};

class TBrokenForm : public TForm {
    TAVIN_CLASS(TBrokenForm, TForm)
public:
    using TForm::TForm;
};

const char* const LayoutText = R"(object LayoutForm: TLayoutForm
  BorderStyle = bsNone
  ClientWidth = 400
  ClientHeight = 300
  object Title: TPanel
    Align = alTop
    Height = 30
  end
  object Side: TPanel
    Align = alRight
    Width = 100
  end
  object Body: TPanel
    Left = 3
    Top = 33
    Width = 294
    Height = 264
    Align = alClient
    AlignWithMargins = True
    object Corner: TButton
      Left = 200
      Top = 230
      Width = 60
      Height = 25
      Anchors = [akRight, akBottom]
    end
  end
end
)";

TRect BoundsOf(TComponent* root, const char16_t* name)
{
    return static_cast<TControl*>(root->FindComponent(name))->BoundsRect();
}

TEST(FormResources, AlignmentWithMarginsAndAnchorsLayTheFormOut)
{
    SetFormTexts({{u"TLayoutForm", LayoutText}});
    std::unique_ptr<TLayoutForm> form(CreateForm<TLayoutForm>(nullptr));
    EXPECT_EQ(form->ClientRect(), Rect(0, 0, 400, 300));
    EXPECT_EQ(BoundsOf(form.get(), u"Title"), Rect(0, 0, 400, 30));
    EXPECT_EQ(BoundsOf(form.get(), u"Side"), Rect(300, 30, 400, 300));
    EXPECT_EQ(BoundsOf(form.get(), u"Body"), Rect(3, 33, 297, 297));
    EXPECT_EQ(BoundsOf(form.get(), u"Corner"), Bounds(200, 230, 60, 25));

    form->Show();
    form->SetClientWidth(500);
    form->SetClientHeight(350);
    PumpFor(20);
    EXPECT_EQ(BoundsOf(form.get(), u"Side"), Rect(400, 30, 500, 350));
    EXPECT_EQ(BoundsOf(form.get(), u"Body"), Rect(3, 33, 397, 347));
    EXPECT_EQ(BoundsOf(form.get(), u"Corner"), Bounds(300, 280, 60, 25)); // kept its distance to the corner
}

// A top-level window of the styles it is given.
class TStyledWindow : public TWinControl {
    TAVIN_CLASS(TStyledWindow, TWinControl)
public:
    TStyledWindow(DWORD style, DWORD exStyle) : TWinControl(nullptr), FStyle(style), FExStyle(exStyle) {}

protected:
    void CreateParams(TCreateParams& params) override
    {
        TWinControl::CreateParams(params);
        params.Style = FStyle;
        params.ExStyle = FExStyle;
    }

private:
    DWORD FStyle, FExStyle;
};

// Layout runs before the windows exist: the client area worked out from the styles must be the one
// the window gets.
TEST(FormResources, TheClientAreaBeforeTheWindowIsTheWindows)
{
    const struct {
        DWORD style, exStyle;
    } cases[] = {
        {WS_POPUP, 0},
        {WS_POPUP, WS_EX_TOOLWINDOW | WS_EX_LAYOUTRTL},
        {WS_POPUP | WS_BORDER, 0},
        {WS_POPUP | WS_DLGFRAME, 0},
        {WS_POPUP | WS_THICKFRAME, 0},
        {WS_OVERLAPPEDWINDOW, 0},
        {WS_POPUP | WS_CAPTION, WS_EX_TOOLWINDOW},
        {WS_POPUP, WS_EX_CLIENTEDGE},
        {WS_POPUP, WS_EX_STATICEDGE},
        {WS_POPUP, WS_EX_DLGMODALFRAME},
        {WS_POPUP, WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.style << " " << c.exStyle);
        TStyledWindow window(c.style, c.exStyle);
        window.SetBounds(10, 10, 300, 200);
        const TRect before = window.ClientRect();
        window.HandleNeeded();
        EXPECT_EQ(before, window.ClientRect());
    }
}

// The frames worked out before follow a change of the system's border width, which the system
// announces to every top-level window.
TEST(FormResources, TheClientAreaBeforeTheWindowFollowsTheSystemsBorders)
{
    UINT border = 0;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETBORDER, 0, &border, 0));
    const auto setBorder = [](UINT width) {
        SystemParametersInfoW(SPI_SETBORDER, width, nullptr, 0);
        SendMessageW(Application->Handle(), WM_SETTINGCHANGE, SPI_SETBORDER, 0);
    };
    TStyledWindow first(WS_POPUP | WS_THICKFRAME, 0);
    first.SetBounds(10, 10, 300, 200);
    const TRect before = first.ClientRect();
    struct TRestore {
        std::function<void(UINT)> Set;
        UINT Border;
        ~TRestore() { Set(Border); }
    } restore{setBorder, border};
    setBorder(border + 4);
    TStyledWindow window(WS_POPUP | WS_THICKFRAME, 0);
    window.SetBounds(10, 10, 300, 200);
    const TRect after = window.ClientRect();
    window.HandleNeeded();
    EXPECT_NE(after, before);
    EXPECT_EQ(after, window.ClientRect());
}

TEST(FormResources, UnknownClassesAndPropertiesAreNamedInTheError)
{
    struct TCase {
        const char* Text;
        const char16_t* Named;
    } cases[] = {
        {"object F: TBrokenForm\n object X: TNoSuchControl\n end\nend\n", u"TNoSuchControl"},
        {"object F: TBrokenForm\n Colour = 5\nend\n", u"Colour"},
    };
    for (const TCase& c : cases) {
        SetFormTexts({{u"TBrokenForm", c.Text}});
        try {
            delete CreateForm<TBrokenForm>(nullptr);
            ADD_FAILURE() << c.Text;
        } catch (const EReadError& e) {
            EXPECT_NE(e.Message().find(c.Named), String::npos) << e.what();
        }
    }
    SetFormTexts({});
    EXPECT_THROW(delete CreateForm<TBrokenForm>(nullptr), EResNotFound);
}

TEST(Forms, ShowModalEndsWithTheButtonsModalResultAndEnablesTheOtherFormsAgain)
{
    TForm main(nullptr);
    main.Show();
    TForm dialog(nullptr);
    dialog.SetBounds(80, 80, 200, 100);
    auto* ok = new TButton(&dialog);
    ok->SetParent(&dialog);
    ok->SetModalResult(mrOk);
    bool mainDisabledMeanwhile = false;
    ok->SetOnClick([&](TObject*) { mainDisabledMeanwhile = !IsWindowEnabled(main.Handle()); });
    PostMessageW(ok->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    PostMessageW(ok->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    EXPECT_TRUE(mainDisabledMeanwhile);
    EXPECT_TRUE(IsWindowEnabled(main.Handle()));
    EXPECT_FALSE(dialog.Visible());
}

TEST(Forms, ReleaseFreesTheFormOnceTheLoopRuns)
{
    auto* form = new TForm(Application);
    bool destroyed = false;
    form->SetOnDestroy([&](TObject*) { destroyed = true; });
    form->Show();
    form->Release();
    EXPECT_FALSE(destroyed);
    EXPECT_TRUE(PumpUntil([&] { return destroyed; }));
}

// A shown form whose window is made again (a new border) shows again as it stood, maximized or
// not, without being shown anew; a hidden one stays hidden.
TEST(Forms, AShownFormMadeAgainShowsAgainAsItStood)
{
    TForm form(nullptr);
    form.SetBounds(60, 60, 300, 200);
    int shows = 0;
    form.SetOnShow([&](TObject*) { ++shows; });
    ASSERT_TRUE(ShowActive(&form));
    struct Case {
        TWindowState State;
        TFormBorderStyle Border;
    };
    for (const Case& c : {Case{wsNormal, bsSingle}, Case{wsMaximized, bsSizeable}}) {
        form.SetWindowState(c.State);
        form.SetBorderStyle(c.Border);
        EXPECT_TRUE(IsWindowVisible(form.Handle())) << int(c.State);
        EXPECT_EQ(IsZoomed(form.Handle()) != FALSE, c.State == wsMaximized);
    }
    EXPECT_EQ(shows, 1);
    form.SetWindowState(wsNormal);
    form.Hide();
    form.SetBorderStyle(bsSingle);
    EXPECT_FALSE(IsWindowVisible(form.Handle()));
}

class TPlacedForm : public TForm {
    TAVIN_CLASS(TPlacedForm, TForm)
public:
    using TForm::TForm;
};

// A shown form at fixed bounds with a panel filling its client area.
struct TPlacedFormFixture {
    static constexpr TRect Placed = Bounds(60, 70, 320, 220);
    std::unique_ptr<TPlacedForm> Form{new TPlacedForm(nullptr)};
    TPanel* Body = new TPanel(Form.get());

    TPlacedFormFixture()
    {
        Form->SetPosition(poDesigned);
        // Read back, the form keeps its size at any resolution of the screen.
        Form->SetScaled(false);
        Form->SetBoundsRect(Placed);
        Body->SetName(u"Body");
        Body->SetAlign(alClient);
        Body->SetParent(Form.get());
        EXPECT_TRUE(ShowActive(Form.get()));
    }
    bool BodyFillsTheClientArea() const { return Body->BoundsRect() == Form->ClientRect(); }
};

TRect WindowBounds(HWND window)
{
    RECT r{};
    GetWindowRect(window, &r);
    return FromWinRect(r);
}

// The ways a form comes to be maximized, minimized or restored: in code, by the system's command
// (the window menu, a caption button), by ShowWindow, by a double click on the caption.
struct TStateWay {
    const char* Name;
    void (*Put)(TForm& form, TWindowState state);
    bool Minimizes;
};

void PutInCode(TForm& form, TWindowState state) { form.SetWindowState(state); }

void PutBySystemCommand(TForm& form, TWindowState state)
{
    const WPARAM command = state == wsMaximized ? SC_MAXIMIZE : state == wsMinimized ? SC_MINIMIZE : SC_RESTORE;
    SendMessageW(form.Handle(), WM_SYSCOMMAND, command, 0);
}

void PutByShowWindow(TForm& form, TWindowState state)
{
    ShowWindow(form.Handle(), state == wsMaximized ? SW_MAXIMIZE : state == wsMinimized ? SW_MINIMIZE : SW_RESTORE);
}

void PutByCaptionDoubleClick(TForm& form, TWindowState)
{
    const TRect r = WindowBounds(form.Handle());
    const LPARAM at = MAKELPARAM(r.Left + 40, r.Top + GetSystemMetrics(SM_CYFRAME) + 4);
    SendMessageW(form.Handle(), WM_NCLBUTTONDBLCLK, HTCAPTION, at);
}

constexpr TStateWay StateWays[] = {
    {"in code", PutInCode, true},
    {"by the system command", PutBySystemCommand, true},
    {"by ShowWindow", PutByShowWindow, true},
    {"by a double click on the caption", PutByCaptionDoubleClick, false},
};

// However a form is maximized or minimized, its WindowState says so, and its bounds stay those it
// is restored to; restored, it says so again, stands there, and its children fill the client area
// it has at each step.
TEST(FormWindowState, FollowsTheWindowAndKeepsTheRestoredBounds)
{
    TPlacedFormFixture f;
    for (const TStateWay& way : StateWays) {
        for (TWindowState state : {wsMaximized, wsMinimized}) {
            if (state == wsMinimized && !way.Minimizes)
                continue;
            SCOPED_TRACE(std::string(way.Name) + (state == wsMaximized ? ", maximized" : ", minimized"));
            way.Put(*f.Form, state);
            ASSERT_TRUE(PumpUntil([&] { return f.Form->WindowState() == state; }));
            EXPECT_EQ(f.Form->BoundsRect(), f.Placed);
            EXPECT_EQ(f.Form->Width(), f.Placed.Width());
            if (state == wsMaximized) {
                EXPECT_GT(f.Form->ClientRect().Width(), f.Placed.Width());
                EXPECT_TRUE(f.BodyFillsTheClientArea());
            }
            way.Put(*f.Form, wsNormal);
            ASSERT_TRUE(PumpUntil([&] { return f.Form->WindowState() == wsNormal; }));
            EXPECT_EQ(WindowBounds(f.Form->Handle()), f.Placed);
            EXPECT_EQ(f.Form->BoundsRect(), f.Placed);
            EXPECT_TRUE(f.BodyFillsTheClientArea());
        }
    }
}

// A form written maximized or minimized writes its state and the bounds it is restored to: read
// back, it stands in that state and is restored there.
TEST(FormWindowState, IsWrittenWithTheRestoredBoundsAndReadBack)
{
    TPlacedFormFixture f;
    for (TWindowState state : {wsMaximized, wsMinimized}) {
        SCOPED_TRACE(state == wsMaximized ? "maximized" : "minimized");
        f.Form->SetWindowState(state);
        SetFormTexts({{u"TPlacedForm", WrittenFormText(f.Form.get())}});
        std::unique_ptr<TPlacedForm> read(CreateForm<TPlacedForm>(nullptr));
        SetFormTexts({});
        EXPECT_EQ(read->WindowState(), state);
        EXPECT_EQ(read->BoundsRect(), f.Placed);
        read->SetWindowState(wsNormal);
        EXPECT_EQ(WindowBounds(read->Handle()), f.Placed);
        EXPECT_TRUE(static_cast<TControl*>(read->FindComponent(u"Body"))->BoundsRect() == read->ClientRect());
        f.Form->SetWindowState(wsNormal);
    }
}

// Bounds set while the form is maximized or minimized are those it is restored to.
TEST(FormWindowState, BoundsSetMeanwhileAreWhereTheFormIsRestored)
{
    TPlacedFormFixture f;
    const TRect moved = Bounds(90, 100, 360, 260);
    for (TWindowState state : {wsMaximized, wsMinimized}) {
        SCOPED_TRACE(state == wsMaximized ? "maximized" : "minimized");
        f.Form->SetWindowState(state);
        f.Form->SetBoundsRect(moved);
        EXPECT_EQ(f.Form->BoundsRect(), moved);
        EXPECT_EQ(f.Form->WindowState(), state);
        f.Form->SetWindowState(wsNormal);
        EXPECT_EQ(WindowBounds(f.Form->Handle()), moved);
        EXPECT_TRUE(f.BodyFillsTheClientArea());
        f.Form->SetBoundsRect(f.Placed);
    }
}

// Scaled while maximized or minimized, a form scales the client area it is restored to, not the
// one the window has meanwhile.
TEST(FormWindowState, ScaledMeanwhileItIsRestoredToItsScaledClientArea)
{
    TPlacedFormFixture f;
    const TSize client{f.Form->ClientWidth(), f.Form->ClientHeight()};
    for (TWindowState state : {wsMaximized, wsMinimized}) {
        SCOPED_TRACE(state == wsMaximized ? "maximized" : "minimized");
        const int ppi = f.Form->CurrentPPI();
        f.Form->SetWindowState(state);
        f.Form->ScaleForPPI(ppi * 3 / 2);
        f.Form->SetWindowState(wsNormal);
        EXPECT_EQ(f.Form->ClientWidth(), MulDiv(client.cx, 3, 2));
        EXPECT_EQ(f.Form->ClientHeight(), MulDiv(client.cy, 3, 2));
        EXPECT_TRUE(f.BodyFillsTheClientArea());
        f.Form->ScaleForPPI(ppi);
        EXPECT_EQ(f.Form->ClientWidth(), client.cx);
        EXPECT_EQ(f.Form->ClientHeight(), client.cy);
    }
}

// A form whose window takes no activation, as a floating tool window beside the form the user works in.
class TToolForm : public TForm {
    TAVIN_CLASS(TToolForm, TForm)
public:
    using TForm::TForm;

protected:
    void CreateParams(TCreateParams& params) override
    {
        TForm::CreateParams(params);
        params.ExStyle |= WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE;
    }
};

// Shown, such a form leaves the activation and the focus where they were: its edit is not entered.
TEST(Forms, AFormThatTakesNoActivationShowsWithoutIt)
{
    TForm form(nullptr);
    form.SetBounds(60, 60, 300, 200);
    auto* typing = new TEdit(&form);
    typing->SetParent(&form);
    ASSERT_TRUE(ShowActive(&form));
    typing->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return FocusedControl() == typing; }));
    TToolForm tool(nullptr);
    tool.SetBorderStyle(bsNone);
    tool.SetBounds(400, 60, 200, 100);
    auto* edit = new TEdit(&tool);
    edit->SetParent(&tool);
    int entered = 0;
    edit->SetOnEnter([&](TObject*) { ++entered; });
    int shows = 0;
    tool.SetOnShow([&](TObject*) { ++shows; });
    tool.Show();
    PumpFor(100);
    EXPECT_TRUE(IsWindowVisible(tool.Handle()));
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(GetActiveWindow(), form.Handle());
    EXPECT_EQ(FocusedControl(), typing);
    EXPECT_EQ(entered, 0);
}

TEST(Forms, TheDefaultHandlerShowsAnExceptionFromAClickAndKeepsRunning)
{
    TForm form(nullptr);
    form.SetBounds(60, 60, 200, 120);
    auto* button = new TButton(&form);
    button->SetParent(&form);
    int throws = 0;
    button->SetOnClick([&](TObject*) {
        ++throws;
        throw Exception(u"Library not found: ckd32.dll");
    });
    ASSERT_TRUE(ShowActive(&form));
    TMessageBoxAnswerer boxes;
    ClickAt(button);
    ASSERT_TRUE(PumpUntil([&] { return boxes.Count() == 1; }));
    EXPECT_EQ(boxes.LastText(), u"Library not found: ckd32.dll.");
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_TRUE(IsWindowEnabled(form.Handle()));

    button->SetOnClick([&](TObject*) {
        ++throws;
        throw EAbort(u"silent");
    });
    ClickAt(button);
    EXPECT_TRUE(PumpUntil([&] { return throws == 2; }));
    EXPECT_EQ(boxes.Count(), 1);
}

TEST(RightToLeft, WindowsGetTheReadingOrderAlignmentAndScrollBarFlagsOfTheirMode)
{
    TForm form(nullptr);
    form.SetBiDiMode(bdRightToLeft);
    form.SetBounds(0, 0, 300, 200);
    auto* rtl = new TEdit(&form);
    rtl->SetParent(&form);
    auto* ltr = new TEdit(&form);
    ltr->SetParent(&form);
    ltr->SetBiDiMode(bdLeftToRight);
    auto* side = new TPanel(&form);
    side->SetParent(&form);
    side->SetAlign(alRight);
    side->SetWidth(50);
    form.HandleNeeded();

    LONG rtlEx = GetWindowLongW(rtl->Handle(), GWL_EXSTYLE);
    EXPECT_EQ(rtl->BiDiMode(), bdRightToLeft);
    EXPECT_TRUE(rtlEx & WS_EX_RTLREADING);
    EXPECT_TRUE(rtlEx & WS_EX_LEFTSCROLLBAR);
    EXPECT_TRUE(GetWindowLongW(rtl->Handle(), GWL_STYLE) & ES_RIGHT);
    EXPECT_FALSE(GetWindowLongW(ltr->Handle(), GWL_EXSTYLE) & (WS_EX_RTLREADING | WS_EX_LEFTSCROLLBAR));
    EXPECT_FALSE(GetWindowLongW(ltr->Handle(), GWL_STYLE) & ES_RIGHT);
    EXPECT_EQ(side->Left(), form.ClientWidth() - 50); // alRight keeps its meaning
}

TEST(RightToLeft, AnAutoSizedLabelKeepsItsRightEdge)
{
    TForm form(nullptr);
    form.SetBiDiMode(bdRightToLeft);
    auto* label = new TLabel(&form);
    label->SetParent(&form);
    label->SetBounds(100, 10, 50, 17);
    label->SetCaption(u"\u0646\u0627\u0645 \u0639\u0645\u0648\u0645\u06CC \u0628\u0627\u06CC\u062F");
    EXPECT_EQ(label->Left() + label->Width(), 150);
    EXPECT_GT(label->Width(), 20);
}

TEST(Images, APictureIsDrawnCentredInTheImage)
{
    TForm form(nullptr);
    form.SetBorderStyle(bsNone);
    form.SetBounds(0, 0, 100, 100);
    form.SetColor(clWhite);
    auto* image = new TImage(&form);
    image->SetParent(&form);
    image->SetBounds(0, 0, 60, 60);
    image->SetCenter(true);
    TBitmap red;
    red.SetSize(10, 10);
    red.Canvas()->Brush()->SetColor(clRed);
    red.Canvas()->FillRect(Rect(0, 0, 10, 10));
    image->Picture()->SetGraphic(&red);
    form.HandleNeeded();

    TOffscreenImage shot(&form);
    EXPECT_EQ(shot.Pixel(30, 30), RGB(255, 0, 0));
    EXPECT_EQ(shot.Pixel(26, 26), RGB(255, 0, 0));
    EXPECT_EQ(shot.Pixel(24, 24), RGB(255, 255, 255));
    EXPECT_EQ(shot.Pixel(80, 80), RGB(255, 255, 255));
}

} // namespace

namespace {

TEST(Hints, TheHintOfAControlUnderTheRestingMouseShowsAfterThePause)
{
    TForm form(nullptr);
    form.SetBounds(40, 40, 200, 100);
    auto* label = new TLabel(&form);
    label->SetParent(&form);
    label->SetBounds(10, 10, 80, 20);
    label->SetCaption(u"hover");
    label->SetHint(u"\u0631\u0627\u0647\u0646\u0645\u0627");
    label->SetShowHint(true);
    form.Show();
    Application->SetHintPause(50);
    PostMessageW(form.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(20, 20));
    auto hintText = [] {
        HWND hint = FindWindowW(L"Tavin.THintWindow", nullptr);
        if (!hint || !IsWindowVisible(hint))
            return String();
        wchar_t text[64] = {};
        GetWindowTextW(hint, text, 64);
        return FromWidePtr(text);
    };
    EXPECT_TRUE(PumpUntil([&] { return hintText() == u"\u0631\u0627\u0647\u0646\u0645\u0627"; }));
    PostMessageW(form.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(150, 80));
    EXPECT_TRUE(PumpUntil([&] { return hintText().empty(); }));

    // A control that empties the text it is asked about shows no hint at all.
    int asked = 0;
    const TWndMethod own = label->WindowProc();
    label->SetWindowProc([&](TMessage& m) {
        own(m);
        if (m.Msg == CM_HINTSHOW) {
            ++asked;
            TCMHintShow(m).HintInfo->HintStr.clear();
        }
    });
    PostMessageW(form.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(20, 20));
    EXPECT_TRUE(PumpUntil([&] { return asked > 0; }));
    PumpFor(50);
    HWND hint = FindWindowW(L"Tavin.THintWindow", nullptr);
    EXPECT_FALSE(hint && IsWindowVisible(hint));
    label->SetWindowProc(own);
}

// The real pointer and the hint pause as they were come back; meanwhile hints come at once.
struct TQuickHints {
    TQuickHints() { Application->SetHintPause(10); }
    ~TQuickHints() { Application->SetHintPause(Pause); }
    TQuickHints(const TQuickHints&) = delete;
    TQuickHints& operator=(const TQuickHints&) = delete;
    const TPointerBack PointerBack;
    const int Pause = Application->HintPause();
};

// A control whose hint handler frees it (a tree view's OnHint) shows no hint, and nothing of it is
// touched afterwards.
TEST(Hints, AControlFreedByItsHintHandlerShowsNoHint)
{
    const TQuickHints quick;
    TForm form(nullptr);
    form.SetBounds(40, 40, 300, 200);
    auto* tree = new TTreeView(&form);
    tree->SetParent(&form);
    tree->SetBounds(0, 0, 200, 150);
    tree->SetHint(u"tree");
    tree->SetShowHint(true);
    tree->Items()->Add(nullptr, u"\u06AF\u0631\u0647");
    ASSERT_TRUE(ShowActive(&form));
    TGuardHeap guard;
    bool asked = false;
    tree->SetOnHint([&](TObject*, TTreeNode*, String&) {
        asked = true;
        delete tree;
    });
    const TRect node = tree->Items()->Item(0)->DisplayRect(true);
    const TPoint at = tree->ClientToScreen(Point(node.Left + 2, (node.Top + node.Bottom) / 2));
    SetCursorPos(at.X, at.Y);
    MouseAt(&form, WM_MOUSEMOVE, form.ScreenToClient(at));
    ASSERT_TRUE(PumpUntil([&] { return asked; }));
    PumpFor(50);
    HWND hint = FindWindowW(L"Tavin.THintWindow", nullptr);
    EXPECT_FALSE(hint && IsWindowVisible(hint));
}

// A hint stays on its pointer's monitor: below the pointer where there is room, above it where the
// pointer rests 10 pixels above the bottom of the work area.
TEST(Hints, AHintNearTheScreensBottomStandsAboveThePointer)
{
    const TQuickHints quick;
    const TRect work = MonitorAreaAt(Point(0, 0)).Work;
    TForm form(nullptr);
    form.SetBounds(work.Left + 40, work.Bottom - 150, 300, 150);
    auto* label = new TLabel(&form);
    label->SetParent(&form);
    label->SetAutoSize(false);
    label->SetBounds(0, 0, form.ClientWidth(), form.ClientHeight());
    label->SetCaption(u"hover");
    label->SetHint(u"\u0631\u0627\u0647\u0646\u0645\u0627 of some length");
    label->SetShowHint(true);
    ASSERT_TRUE(ShowActive(&form));
    const auto shownHint = [] {
        HWND hint = FindWindowW(L"Tavin.THintWindow", nullptr);
        return hint && IsWindowVisible(hint) ? hint : nullptr;
    };
    const TPoint origin = form.ClientToScreen(Point(0, 0));
    const struct {
        const char* What;
        int PointerY; // on the screen
        bool Above;
    } cases[] = {
        {"room below", origin.Y + 10, false},
        {"10 pixels above the bottom", work.Bottom - 10, true},
    };
    for (const auto& c : cases) {
        MouseAt(&form, WM_MOUSEMOVE, Point(20, c.PointerY - origin.Y));
        ASSERT_TRUE(PumpUntil([&] { return shownHint() != nullptr; })) << c.What;
        RECT hint;
        GetWindowRect(shownHint(), &hint);
        EXPECT_GE(hint.top, work.Top) << c.What;
        EXPECT_LE(hint.bottom, work.Bottom) << c.What;
        if (c.Above)
            EXPECT_LE(hint.bottom, c.PointerY) << c.What;
        else
            EXPECT_GT(hint.top, c.PointerY) << c.What;
        Application->CancelHint();
    }
}

} // namespace

namespace {

class TScaledForm : public TForm {
    TAVIN_CLASS(TScaledForm, TForm)
public:
    using TForm::TForm;
};

TEST(Scaling, AFormDesignedAtAnotherResolutionScalesToTheMonitors)
{
    SetFormTexts({{u"TScaledForm", "object F: TScaledForm\n BorderStyle = bsNone\n ClientWidth = 400\n"
                                   " ClientHeight = 200\n PixelsPerInch = 192\n"
                                   " object P: TPanel\n  Left = 20\n  Top = 40\n  Width = 200\n  Height = 100\n"
                                   "  AlignWithMargins = True\n  Font.Height = -24\n  ParentFont = False\n end\nend\n"}});
    std::unique_ptr<TScaledForm> form(CreateForm<TScaledForm>(nullptr));
    int ppi = Screen->PixelsPerInch();
    auto* panel = static_cast<TPanel*>(form->FindComponent(u"P"));
    EXPECT_EQ(form->PixelsPerInch(), ppi);
    EXPECT_EQ(form->ClientWidth(), MulDiv(400, ppi, 192));
    EXPECT_EQ(panel->BoundsRect(), Rect(MulDiv(20, ppi, 192), MulDiv(40, ppi, 192), MulDiv(220, ppi, 192), MulDiv(140, ppi, 192)));
    EXPECT_EQ(panel->Font()->Height(), MulDiv(-24, ppi, 192));
    EXPECT_EQ(panel->Margins()->Left(), MulDiv(3, ppi, 192));
}

// A child anchored to the right or bottom of a panel that grows with the scale keeps its corner:
// it is scaled once, not moved on again by the panel's growth.
TEST(Scaling, ChildrenAnchoredRightOrBottomKeepTheirCornerAtEveryResolution)
{
    SetFormTexts({{u"TScaledForm", "object F: TScaledForm\n BorderStyle = bsNone\n ClientWidth = 400\n"
                                   " ClientHeight = 200\n PixelsPerInch = 96\n"
                                   " object Side: TPanel\n  Align = alRight\n  Width = 100\n  Height = 200\n"
                                   "  object Corner: TButton\n   Left = 55\n   Top = 0\n   Width = 45\n"
                                   "   Height = 30\n   Anchors = [akTop, akRight]\n  end\n"
                                   "  object Foot: TButton\n   Left = 10\n   Top = 170\n   Width = 80\n"
                                   "   Height = 30\n   Anchors = [akLeft, akRight, akBottom]\n  end\n"
                                   " end\nend\n"}});
    for (int dpi : {96, 120, 144, 192}) {
        SCOPED_TRACE(dpi);
        TInjectedPlatformFacts facts({.Dpi = dpi});
        std::unique_ptr<TScaledForm> form(CreateForm<TScaledForm>(nullptr));
        const auto scaled = [dpi](int value) { return MulDiv(value, dpi, 96); };
        auto* side = static_cast<TControl*>(form->FindComponent(u"Side"));
        ASSERT_EQ(side->Width(), scaled(100));
        ASSERT_EQ(side->Height(), scaled(200));
        EXPECT_EQ(BoundsOf(form.get(), u"Corner"), Rect(scaled(55), 0, scaled(100), scaled(30)));
        EXPECT_EQ(BoundsOf(form.get(), u"Foot"), Rect(scaled(10), scaled(170), scaled(90), scaled(200)));
    }
}

// A form made in code is sized in the screen's pixels, and its text says so: read back, it is the
// size it was written at, not scaled again from the design's resolution.
TEST(Scaling, AFormMadeInCodeWrittenAndReadBackKeepsItsSizes)
{
    TScaledForm made(nullptr);
    made.SetBorderStyle(bsNone);
    made.SetBounds(0, 0, 451, 301);
    auto* edit = new TEdit(&made);
    edit->SetName(u"E");
    edit->SetParent(&made);
    edit->SetBounds(7, 7, 151, 23);
    edit->Font()->SetHeight(-17);
    SetFormTexts({{u"TScaledForm", WrittenFormText(&made)}});
    std::unique_ptr<TScaledForm> read(CreateForm<TScaledForm>(nullptr));
    EXPECT_EQ(read->PixelsPerInch(), made.PixelsPerInch());
    EXPECT_EQ(read->ClientRect(), made.ClientRect());
    EXPECT_EQ(BoundsOf(read.get(), u"E"), edit->BoundsRect());
    EXPECT_EQ(static_cast<TControl*>(read->FindComponent(u"E"))->Font()->Height(), -17);
}

// A form read with Scaled off shows its text's lengths as the screen's pixels: a control made in
// code, in the screen's pixels, keeps them as it joins the form, its children too.
TEST(Scaling, ControlsMadeInCodeJoiningAFormThatIsNotScaledKeepTheirPixels)
{
    SetFormTexts({{u"TScaledForm", "object F: TScaledForm\n ClientWidth = 400\n ClientHeight = 200\n"
                                   " Scaled = False\n PixelsPerInch = 96\nend\n"}});
    std::unique_ptr<TScaledForm> form(CreateForm<TScaledForm>(nullptr));
    SetFormTexts({});
    auto* button = new TButton(form.get());
    const TRect made = button->BoundsRect();
    auto* panel = new TPanel(form.get());
    panel->SetBounds(10, 40, 200, 100);
    auto* edit = new TEdit(form.get());
    edit->SetParent(panel);
    edit->SetBounds(5, 5, 150, 21);
    edit->Font()->SetHeight(-16);
    button->SetParent(form.get());
    panel->SetParent(form.get());
    EXPECT_EQ(button->BoundsRect(), made);
    EXPECT_EQ(panel->BoundsRect(), Rect(10, 40, 210, 140));
    EXPECT_EQ(edit->BoundsRect(), Rect(5, 5, 155, 26));
    EXPECT_EQ(edit->Font()->Height(), -16);
    EXPECT_EQ(edit->CurrentPPI(), form->CurrentPPI());
}

// Moved to another resolution, a form whose resize handler (or a child's) frees it ends the move
// there; a form inside another takes the resolution it is scaled to.
TEST(Scaling, AMoveToAnotherResolutionEndsWhereAResizeHandlerFreesTheForm)
{
    for (const bool byChild : {false, true}) {
        SCOPED_TRACE(byChild ? "a child's handler" : "the form's handler");
        TGuardHeap guard;
        auto* form = new TForm(nullptr);
        form->SetBounds(40, 40, 300, 200);
        auto* inner = new TForm(form);
        inner->SetParent(form);
        inner->SetAlign(alClient);
        ASSERT_TRUE(ShowActive(form));
        const int away = form->CurrentPPI() * 3 / 2;
        RECT suggested{40, 40, 490, 340};
        form->Perform(WM_DPICHANGED, MAKEWPARAM(away, away), LParamOf(&suggested));
        EXPECT_EQ(inner->PixelsPerInch(), away);
        TComponentLink<TForm> link(form);
        (byChild ? static_cast<TControl*>(inner) : form)->SetOnResize([&link](TObject*) { delete link.Get(); });
        const int back = away * 2 / 3;
        SendMessageW(form->Handle(), WM_DPICHANGED, MAKEWPARAM(back, back), LParamOf(&suggested));
        EXPECT_FALSE(link);
        delete link.Get();
    }
}

} // namespace

namespace {

// A mouse message the system made up from a touch or a pen carries its source in the message's
// extra information; the shift state shows it.
TEST(Mouse, TouchAndPenPressesShowTheirSourceInTheShiftState)
{
    const struct {
        ULONG_PTR ExtraInfo;
        TShiftState Expected;
    } cases[] = {
        {0, {}},
        {0xFF515700, {ssPen}},
        {0xFF51577F, {ssPen}},
        {0xFF515780, {ssTouch}},
        {0xFF5157FF, {ssTouch}},
        {0xFF525780, {}}, // another signature
        {0x00000080, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShiftStateOfInputSource(static_cast<LPARAM>(c.ExtraInfo)), c.Expected) << std::hex << c.ExtraInfo;

    // A real press sent with the touch signature reaches OnMouseDown as one.
    TForm form(nullptr);
    form.SetBounds(60, 60, 200, 120);
    auto* panel = new TPanel(&form);
    panel->SetParent(&form);
    panel->SetBounds(20, 20, 100, 50);
    std::vector<TShiftState> presses;
    panel->SetOnMouseDown([&](TObject*, TMouseButton, TShiftState shift, int, int) { presses.push_back(shift); });
    ASSERT_TRUE(ShowActive(&form));
    PointAt(panel, {40, 30});
    TPointerBack pointerBack;
    auto press = [](ULONG_PTR extraInfo) {
        INPUT inputs[2]{};
        inputs[0].type = inputs[1].type = INPUT_MOUSE;
        inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
        inputs[0].mi.dwExtraInfo = inputs[1].mi.dwExtraInfo = extraInfo;
        SendInput(2, inputs, sizeof(INPUT));
    };
    press(0xFF515780);
    ASSERT_TRUE(PumpUntil([&] { return presses.size() == 1; }));
    EXPECT_TRUE(presses[0].Contains(ssTouch));
    EXPECT_TRUE(presses[0].Contains(ssLeft));
    press(0);
    ASSERT_TRUE(PumpUntil([&] { return presses.size() == 2; }));
    EXPECT_FALSE(presses[1].Contains(ssTouch));
    EXPECT_FALSE(presses[1].Contains(ssPen));
}

class TMarginForm : public TForm {
    TAVIN_CLASS(TMarginForm, TForm)
public:
    using TForm::TForm;
};

TEST(FormResources, TheBorderWidthMarginIsReadWrittenAndTakenFromTheClientArea)
{
    SetFormTexts({{u"TMarginForm", "object MarginForm: TMarginForm\n BorderWidth = 7\n Left = 40\n Top = 40\n"
                                   " Width = 300\n Height = 200\nend\n"}});
    std::unique_ptr<TMarginForm> form(CreateForm<TMarginForm>(nullptr));
    EXPECT_EQ(form->BorderWidth(), 7);
    RECT inset, plain;
    GetClientRect(form->Handle(), &inset);
    form->SetBorderWidth(0);
    GetClientRect(form->Handle(), &plain);
    EXPECT_EQ(inset.right, plain.right - 14);
    EXPECT_EQ(inset.bottom, plain.bottom - 14);
    form->SetBorderWidth(-3);
    EXPECT_EQ(form->BorderWidth(), 0);

    // Written only when set, and read back.
    EXPECT_EQ(WrittenFormText(form.get()).find("BorderWidth"), std::string::npos);
    form->SetBorderWidth(12);
    SetFormTexts({{u"TMarginForm", WrittenFormText(form.get())}});
    std::unique_ptr<TMarginForm> read(CreateForm<TMarginForm>(nullptr));
    EXPECT_EQ(read->BorderWidth(), 12);
    SetFormTexts({});
}

} // namespace

// Sized by the program, shown or hidden, a form runs its resize handler once, and one that raises
// raises to the program: the window's own placing does not run it again inside the system's call.
TEST(FormWindowState, SizedByTheProgramItRunsItsResizeHandlerOnceAndRaisesToTheCaller)
{
    TPlacedFormFixture f;
    int handled = 0;
    Application->SetOnException([&handled](TObject*, const Exception&) { ++handled; });
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "shown" : "hidden");
        f.Form->SetVisible(shown);
        int resizes = 0;
        f.Form->SetOnResize([&resizes](TObject*) { ++resizes; });
        f.Form->SetBounds(f.Placed.Left, f.Placed.Top, f.Placed.Width() + 40, f.Placed.Height() + 30);
        EXPECT_EQ(resizes, 1);
        f.Form->SetOnResize([](TObject*) { throw Exception(u"No room"); });
        EXPECT_THROW(f.Form->SetBoundsRect(f.Placed), Exception);
        f.Form->SetOnResize(nullptr);
    }
    Application->SetOnException(nullptr);
    EXPECT_EQ(handled, 0);
}

// Moved to a monitor of another resolution while maximized, a form is restored where it stood, at
// its size scaled to that resolution; moved back, it is restored to the very bounds it had.
TEST(FormWindowState, MovedToAnotherResolutionWhileMaximizedItIsRestoredWhereItStood)
{
    TPlacedFormFixture f;
    f.Form->SetScaled(true);
    const int ppi = f.Form->CurrentPPI(), other = ppi * 3 / 2;
    const TSize client{f.Form->ClientWidth(), f.Form->ClientHeight()};
    f.Form->SetWindowState(wsMaximized);
    const auto moveTo = [&f](int to) {
        RECT suggested{0, 0, 800, 600};
        f.Form->Perform(WM_DPICHANGED, MAKEWPARAM(to, to), LParamOf(&suggested));
    };
    moveTo(other);
    EXPECT_EQ(f.Form->WindowState(), wsMaximized);
    EXPECT_EQ(f.Form->Left(), f.Placed.Left);
    EXPECT_EQ(f.Form->Top(), f.Placed.Top);
    moveTo(ppi);
    f.Form->SetWindowState(wsNormal);
    EXPECT_EQ(f.Form->BoundsRect(), f.Placed);
    EXPECT_EQ(f.Form->ClientWidth(), client.cx);
    EXPECT_TRUE(f.BodyFillsTheClientArea());
}

// A maximized form with a menu bar whose window is made again (its border icons changed) keeps the
// client area it is restored to: set while maximized, and written and read back.
TEST(FormWindowState, AMenuFormMadeAgainWhileMaximizedKeepsTheClientAreaItIsRestoredTo)
{
    for (const bool written : {false, true}) {
        SCOPED_TRACE(written ? "written and read back" : "set while maximized");
        TPlacedFormFixture f;
        auto* menu = new TMainMenu(f.Form.get());
        auto* item = new TMenuItem(f.Form.get());
        item->SetCaption(u"File");
        menu->Items()->Add(item);
        f.Form->SetMenu(menu);
        const TSize client{f.Form->ClientWidth(), f.Form->ClientHeight()};
        f.Form->SetWindowState(wsMaximized);
        TBorderIcons icons = f.Form->BorderIcons();
        icons.Exclude(biMinimize);
        f.Form->SetBorderIcons(icons);
        std::unique_ptr<TPlacedForm> read;
        TPlacedForm* restored = f.Form.get();
        if (written) {
            SetFormTexts({{u"TPlacedForm", WrittenFormText(f.Form.get())}});
            read.reset(CreateForm<TPlacedForm>(nullptr));
            SetFormTexts({});
            restored = read.get();
        } else {
            f.Form->SetClientHeight(client.cy);
        }
        restored->SetWindowState(wsNormal);
        EXPECT_EQ(restored->ClientWidth(), client.cx);
        EXPECT_EQ(restored->ClientHeight(), client.cy);
    }
}

// Asked for its normal state, a form minimized from maximized is restored to its bounds, not
// maximized again.
TEST(FormWindowState, NormalAskedOfAFormMinimizedFromMaximizedRestoresItsBounds)
{
    TPlacedFormFixture f;
    f.Form->SetWindowState(wsMaximized);
    f.Form->SetWindowState(wsMinimized);
    f.Form->SetWindowState(wsNormal);
    ASSERT_TRUE(PumpUntil([&] { return !IsIconic(f.Form->Handle()); }));
    EXPECT_FALSE(IsZoomed(f.Form->Handle()));
    EXPECT_EQ(f.Form->WindowState(), wsNormal);
    EXPECT_EQ(WindowBounds(f.Form->Handle()), f.Placed);
}
