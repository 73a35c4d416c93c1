// The styled extended combo box and its hook. Wine's ComboBoxEx asks its own window (the inner
// combo box's parent) to draw the items, so both paint them there.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "ExtCtrls.h"
#include "Forms.h"
#include "GuardHeap.h"
#include "GuiTestSupport.h"
#include "KitTestSupport.h"
#include "PlatformFacts.h"
#include "TestStyle.h"
#include "StdCtrls.h"
#include "WideText.h"
#include "scComboBoxExStyleHook.h"

namespace {

class ComboBoxExTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Form = new TForm(Application);
        Form->SetBounds(60, 60, 400, 300);
        Images = new TCustomImageList(Form);
        Images->SetSize(12, 12);
        // Two images of one solid colour each.
        for (TColor color : {clRed, clLime}) {
            auto bitmap = Canvas32(12, 12, color);
            Images->Add(bitmap.get(), nullptr);
        }
        ASSERT_TRUE(ShowActive(Form));
    }
    static void TearDownTestSuite()
    {
        delete Form;
        Form = nullptr;
    }
    void SetUp() override
    {
        Combo = new TscComboBoxEx(Form);
        Combo->SetBounds(20, 20, 200, 24);
        Combo->SetStyle(csExDropDownList);
        Combo->SetImages(Images);
        Combo->ItemsEx()->AddItem(u"Plain", 0);
        Combo->ItemsEx()->AddItem(u"Indented", 1, -1, -1, 2);
        Combo->SetItemIndex(0);
        Combo->SetParent(Form);
    }
    void TearDown() override { delete Combo; }

    static TForm* Form;
    static TCustomImageList* Images;
    TscComboBoxEx* Combo = nullptr;
};

TForm* ComboBoxExTest::Form = nullptr;
TCustomImageList* ComboBoxExTest::Images = nullptr;

// The first column of the row at which the colour stands.
int FirstColumnOf(TBitmap* bitmap, int y, TColor color)
{
    for (int x = 0; x < bitmap->Width(); ++x)
        if (PixelAt(bitmap, x, y) == ColorToRGB(color))
            return x;
    return -1;
}

// Stands right above the system's own procedure of every inner combo box made while it lives
// (it takes each window as it is made, before anything else can): it counts the last messages
// that reach that procedure.
class TInnerComboProbe {
public:
    TInnerComboProbe() : FHook(SetWindowsHookExW(WH_CBT, &Cbt, nullptr, GetCurrentThreadId())) { Current = this; }
    ~TInnerComboProbe()
    {
        UnhookWindowsHookEx(FHook);
        Current = nullptr;
    }
    TInnerComboProbe(const TInnerComboProbe&) = delete;
    TInnerComboProbe& operator=(const TInnerComboProbe&) = delete;

    // The newest inner combo box.
    HWND Window = nullptr;
    int NcDestroys = 0;

private:
    static String ClassOf(HWND wnd)
    {
        wchar_t buffer[64] = {};
        GetClassNameW(wnd, buffer, 64);
        return UpperCase(FromWidePtr(buffer));
    }
    static LRESULT CALLBACK Cbt(int code, WPARAM wParam, LPARAM lParam)
    {
        const auto wnd = reinterpret_cast<HWND>(wParam);
        if (code == HCBT_CREATEWND && Current) {
            const HWND parent = reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs->hwndParent;
            // The control's window is of a class of its own made from the system's.
            if (parent && ClassOf(wnd) == u"COMBOBOX" && Pos(u"COMBOBOXEX", ClassOf(parent)) > 0) {
                Current->Window = wnd;
                Native = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
            }
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static LRESULT CALLBACK Proc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
    {
        if (msg == WM_NCDESTROY && Current)
            ++Current->NcDestroys;
        return CallWindowProcW(Native, wnd, msg, wParam, lParam);
    }

    static inline TInnerComboProbe* Current = nullptr;
    static inline WNDPROC Native = nullptr;
    HHOOK FHook;
};

std::unique_ptr<TBitmap> PaintedByInnerCombo(TscComboBoxEx* combo)
{
    auto bitmap = Canvas32(combo->Width(), combo->Height(), clFuchsia);
    SendMessageW(combo->ComboHandle(), WM_PAINT, WParamOf(bitmap->Canvas()->Handle()), 0);
    return bitmap;
}

// The inner combo box shows the style's border: the hook paints it.
testing::AssertionResult HookPaints(TscComboBoxEx* combo, TTestStyleServices* style)
{
    auto* hook = dynamic_cast<TscComboBoxExStyleHook*>(combo->StyleHook());
    if (!hook || hook->InnerCombo() != combo->ComboHandle())
        return testing::AssertionFailure() << "the hook does not hold the inner combo box";
    auto painted = PaintedByInnerCombo(combo);
    TThemedElementDetails drawn;
    if (!style->ElementAt(static_cast<COLORREF>(PixelAt(painted.get(), 0, combo->Height() / 2)), drawn) ||
        drawn.Part != TCustomStyleServices::GetElementDetails(tcBorderNormal).Part)
        return testing::AssertionFailure() << "no styled border";
    return testing::AssertionSuccess();
}

// The inner combo box shows the control's own face.
testing::AssertionResult ControlPaints(TscComboBoxEx* combo)
{
    if (combo->SubclassedCombo() != combo->ComboHandle())
        return testing::AssertionFailure() << "the control does not hold the inner combo box";
    auto painted = PaintedByInnerCombo(combo);
    auto face = Canvas32(combo->Width(), combo->Height(), clFuchsia);
    combo->DrawComboBoxToDC(face->Canvas()->Handle());
    for (int y = 0; y < combo->Height(); ++y)
        for (int x = 0; x < combo->Width(); ++x)
            if (PixelAt(painted.get(), x, y) != PixelAt(face.get(), x, y))
                return testing::AssertionFailure() << "not the control's face at " << x << ", " << y;
    return testing::AssertionSuccess();
}

} // namespace

TEST_F(ComboBoxExTest, ControlAndHookShareTheInnerComboInEitherOrderAndLeaveItWithItsLastMessage)
{
    for (bool hookFirst : {false, true}) {
        SCOPED_TRACE(hookFirst ? "hook first" : "control first");
        TInnerComboProbe probe;
        std::optional<TActiveTestStyle> style;
        if (hookFirst)
            style.emplace();
        auto* combo = new TscComboBoxEx(Form);
        combo->SetBounds(20, 60, 200, 24);
        combo->SetStyle(csExDropDownList);
        combo->SetStyleKind(scscbPushButton);    // the control's own face
        combo->SetDrawSelectionWithStyles(true); // the hook's styled face
        combo->SetParent(Form);
        ASSERT_EQ(probe.Window, combo->ComboHandle());
        // The style switched on and off: each time the one whose turn it is paints.
        for (int round = 0; round < 3; ++round) {
            SCOPED_TRACE(round);
            if (!style)
                style.emplace();
            EXPECT_TRUE(HookPaints(combo, style->Style()));
            style.reset();
            EXPECT_TRUE(ControlPaints(combo));
        }
        // The control's window made again: the old inner combo box gets its last message and
        // both let it go, so both take the new one.
        style.emplace();
        const HWND old = combo->ComboHandle();
        combo->RecreateWnd();
        ASSERT_TRUE(PumpUntil([&] { return combo->ComboHandle() != old && probe.Window == combo->ComboHandle(); }));
        EXPECT_EQ(probe.NcDestroys, 1);
        combo->Repaint();
        EXPECT_TRUE(HookPaints(combo, style->Style()));
        style.reset();
        EXPECT_TRUE(ControlPaints(combo));
        style.emplace();
        delete combo;
        EXPECT_EQ(probe.NcDestroys, 2);
    }
}

TEST_F(ComboBoxExTest, AComboFreedWhenItsListClosesAsTheFocusLeavesIsNotTouchedAgain)
{
    // The inner combo box closes its open list when it loses the focus; the close-up handler
    // frees the control while the control's hold on the inner combo box is still handling that.
    TGuardHeap guard;
    auto* combo = new TscComboBoxEx(Form);
    combo->SetBounds(20, 100, 200, 24);
    combo->SetStyle(csExDropDownList);
    combo->SetBiDiMode(bdRightToLeft);
    for (const char16_t* caption : {u"One", u"Two", u"Three"})
        combo->ItemsEx()->AddItem(caption);
    combo->SetParent(Form);
    combo->SetOnCloseUp([&](TObject*) { delete std::exchange(combo, nullptr); });
    combo->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return GetFocus() == combo->ComboHandle(); }));
    combo->SetDroppedDown(true);
    ASSERT_TRUE(PumpUntil([&] { return combo->DroppedDown(); }));
    SetFocus(Form->Handle());
    PumpFor(50);
    EXPECT_EQ(combo, nullptr);
    delete combo;
}

TEST_F(ComboBoxExTest, TheKitFaceNeedsADropDownListOnAThemedSystemOrAsked)
{
    const struct {
        TComboBoxExStyle Style;
        TscComboStyleKind Kind;
        TWindowsVersion Version;
        bool Themes;
        bool Face;
        bool OwnItems;
    } cases[] = {
        {csExDropDown, scscbPushButton, Windows10, true, false, true},
        {csExDropDownList, scscbDefault, Windows10, true, true, true},
        {csExDropDownList, scscbDefault, Windows10, false, false, false},
        {csExDropDownList, scscbPushButton, Windows10, false, true, true},
        {csExDropDownList, scscbDefault, WindowsXP, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(&c - cases));
        TInjectedPlatformFacts facts({.Version = c.Version, .ThemesActive = c.Themes});
        Combo->SetStyle(c.Style);
        Combo->SetStyleKind(c.Kind);
        EXPECT_EQ(Combo->IsCustomFaceDrawn(), c.Face);
        EXPECT_EQ(Combo->DrawsOwnItems(), c.OwnItems);
        EXPECT_EQ(SendMessageW(Combo->Handle(), CM_SCCANPAINTTODC, 0, 0), c.Face ? ScCanPaintToDCAnswer : 0);
    }
    // The control took over the inner combo box of each new window.
    EXPECT_EQ(Combo->SubclassedCombo(), Combo->ComboHandle());
}

TEST_F(ComboBoxExTest, ItemsStartAfterTheirIndentWithTheImageAtTheReadingStart)
{
    const TscComboExItemPaint paint{&Combo->Look(), nullptr};
    for (TBiDiMode mode : {bdLeftToRight, bdRightToLeft}) {
        SCOPED_TRACE(static_cast<int>(mode));
        Combo->SetBiDiMode(mode);
        auto bitmap = Canvas32(180, 20, clFuchsia);
        PaintComboExItem(bitmap->Canvas()->Handle(), TRect(0, 0, 180, 20), false, 1, Combo, paint);
        // Indent 2 is 25 pixels from the reading start.
        const int left = FirstColumnOf(bitmap.get(), 10, clLime);
        EXPECT_EQ(left, mode == bdLeftToRight ? 25 : 180 - 25 - 12);
        // Out of range draws nothing.
        auto untouched = Canvas32(20, 20, clFuchsia);
        PaintComboExItem(untouched->Canvas()->Handle(), TRect(0, 0, 20, 20), false, 2, Combo, paint);
        EXPECT_EQ(PixelAt(untouched.get(), 10, 10), ColorToRGB(clFuchsia));
    }
}

TEST_F(ComboBoxExTest, TheFaceShowsTheItemsImageBesideTheButton)
{
    TInjectedPlatformFacts facts({.Version = Windows10, .ThemesActive = false});
    Combo->SetStyleKind(scscbPushButton);
    for (TBiDiMode mode : {bdLeftToRight, bdRightToLeft}) {
        SCOPED_TRACE(static_cast<int>(mode));
        Combo->SetBiDiMode(mode);
        auto bitmap = Canvas32(Combo->Width(), Combo->Height(), clFuchsia);
        Combo->DrawComboBoxToDC(bitmap->Canvas()->Handle());
        // Left to right at x 5; right to left at the end of the item area, 4 from the edge.
        const int image = FirstColumnOf(bitmap.get(), Combo->Height() / 2, clRed);
        EXPECT_EQ(image, mode == bdLeftToRight ? 5 : Combo->Width() - 4 - 12);
    }
}

TEST_F(ComboBoxExTest, UnderACustomStyleTheHookPaintsTheInnerComboAndLetsItGo)
{
    const HWND inner = Combo->ComboHandle();
    {
        TActiveTestStyle style;
        auto* hook = dynamic_cast<TscComboBoxExStyleHook*>(Combo->StyleHook());
        ASSERT_NE(hook, nullptr);
        EXPECT_EQ(hook->InnerCombo(), inner);
        EXPECT_EQ(SendMessageW(Combo->Handle(), CM_SCCANPAINTTODC, 0, 0), ScCanPaintToDCAnswer);

        // With styled selection: the style's border and drop-down button around the item.
        Combo->SetDrawSelectionWithStyles(true);
        auto styled = Canvas32(Combo->Width(), Combo->Height(), clFuchsia);
        SendMessageW(inner, WM_PAINT, WParamOf(styled->Canvas()->Handle()), 0);
        TThemedElementDetails drawn;
        ASSERT_TRUE(style->ElementAt(static_cast<COLORREF>(PixelAt(styled.get(), 0, Combo->Height() / 2)), drawn));
        EXPECT_EQ(drawn.Part, TCustomStyleServices::GetElementDetails(tcBorderNormal).Part);
        ASSERT_TRUE(style->ElementAt(static_cast<COLORREF>(PixelAt(styled.get(), Combo->Width() - 6, Combo->Height() / 2)),
                                     drawn));
        EXPECT_EQ(drawn, TCustomStyleServices::GetElementDetails(tcDropDownButtonNormal));

        // Without: the push-button face, in the focused look when no focus rectangle is asked for.
        TInjectedPlatformFacts facts({.Version = Windows10, .ThemesActive = true});
        Combo->SetDrawSelectionWithStyles(false);
        Combo->SetShowFocusRect(false);
        Combo->SetFocus();
        ASSERT_TRUE(PumpUntil([&] { return GetFocus() == inner; }));
        auto pushed = Canvas32(Combo->Width(), Combo->Height(), clFuchsia);
        SendMessageW(inner, WM_PAINT, WParamOf(pushed->Canvas()->Handle()), 0);
        ASSERT_TRUE(style->ElementAt(static_cast<COLORREF>(PixelAt(pushed.get(), 1, 1)), drawn));
        EXPECT_EQ(drawn, TCustomStyleServices::GetElementDetails(tbPushButtonDefaulted));
    }
    EXPECT_EQ(Combo->StyleHook(), nullptr);
    EXPECT_EQ(Combo->SubclassedCombo(), inner) << "the control keeps its own hold";
}

TEST_F(ComboBoxExTest, TheFacesArrowGrowsWithTheControlsScale)
{
    TInjectedPlatformFacts facts({.Version = Windows10, .ThemesActive = false});
    Combo->SetStyleKind(scscbPushButton);
    // The arrow's ink, in the text colour, right of the item area.
    const auto arrowSize = [&] {
        auto bitmap = Canvas32(Combo->Width(), Combo->Height(), clFuchsia);
        Combo->DrawComboBoxToDC(bitmap->Canvas()->Handle());
        const TColor text = ColorToRGB(clBtnText);
        const int buttonLeft = Combo->Width() - 2 - GetSystemMetrics(SM_CXVSCROLL);
        TRect ink(Combo->Width(), Combo->Height(), -1, -1);
        for (int y = 0; y < Combo->Height(); ++y)
            for (int x = buttonLeft; x < Combo->Width(); ++x)
                if (PixelAt(bitmap.get(), x, y) == text)
                    ink = TRect(std::min(ink.Left, x), std::min(ink.Top, y), std::max(ink.Right, x + 1),
                                std::max(ink.Bottom, y + 1));
        return TSize{ink.Width(), ink.Height()};
    };
    const TSize plain = arrowSize();
    Combo->ScaleBy(3, 2);
    ASSERT_DOUBLE_EQ(Combo->ScaleFactor(), 1.5);
    const TSize scaled = arrowSize();
    EXPECT_GT(scaled.cx, plain.cx);
    EXPECT_GT(scaled.cy, plain.cy);
}

// Persian typed into the editable box, its selection and modified flag stay whenever the window
// is made anew: by the control, its reading order, or a new parent.
TEST_F(ComboBoxExTest, TextTypedIntoTheEditStaysWheneverTheWindowIsMadeAnew)
{
    Combo->SetStyle(csExDropDown);
    Combo->SetItemIndex(-1);
    auto* panel = new TPanel(Form);
    panel->SetBounds(10, 100, 300, 60);
    panel->SetParent(Form);
    // Where the focus goes once the user is done: a box the focus enters selects its text.
    auto* elsewhere = new TButton(Form);
    elsewhere->SetBounds(10, 170, 80, 25);
    elsewhere->SetParent(Form);
    const String typed = u"\u0633\u0644\u0627\u0645\u200C\u06CC\u06F1\u06F2";
    const auto state = [this] {
        DWORD start = 0, end = 0;
        SendMessageW(Combo->EditHandle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return ToUtf8(Combo->Text()) + ", selected " + std::to_string(start) + "-" + std::to_string(end) +
               (SendMessageW(Combo->EditHandle(), EM_GETMODIFY, 0, 0) ? ", modified" : "") + ", item " +
               std::to_string(Combo->ItemIndex());
    };
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"the control itself", [this] { Combo->RecreateWnd(); }},
        {"right to left", [this] { Combo->SetBiDiMode(bdRightToLeft); }},
        {"a new parent", [&] { Combo->SetParent(panel); }},
    };
    for (const auto& [name, way] : ways) {
        SCOPED_TRACE(name);
        Combo->SetText(String());
        Combo->SetFocus();
        ASSERT_TRUE(PumpUntil([&] { return GetFocus() && GetFocus() == Combo->EditHandle(); }));
        RealTypeText(typed);
        ASSERT_TRUE(PumpUntil([&] { return Combo->Text() == typed; })) << ToUtf8(Combo->Text());
        SendMessageW(Combo->EditHandle(), EM_SETSEL, 1, static_cast<LPARAM>(typed.size() - 1));
        elsewhere->SetFocus();
        ASSERT_TRUE(PumpUntil([&] { return FocusedControl() == elsewhere; }));
        const std::string before = state();
        way();
        EXPECT_EQ(state(), before);
    }
    Combo->SetParent(Form);
    delete panel;
    delete elsewhere;
}
