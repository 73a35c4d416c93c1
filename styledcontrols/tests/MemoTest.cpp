/*
 * Drives a styled memo with window messages and checks what it leaves behind: pixels in a bitmap,
 * the scroll position, the text colour and brush it answers with, and whether its window still
 * exists. Four of the tests take form and memo from one fixture; the last builds its own, because
 * its handlers delete the memo. The painting tests start from a fuchsia bitmap and count pixels,
 * so they depend on colours and not on exact glyph shapes. Tests that need the form active or a
 * control focused wait for that first and stop if it does not happen.
 */
#include <gtest/gtest.h>

#include "Forms.h"
#include "GuardHeap.h"
#include "GuiTestSupport.h"
#include "KitTestSupport.h"
#include "TestStyle.h"
#include "scMemo.h"

namespace {

// The form owns the memo, so deleting the form frees both. Copying is disabled because two copies
// would delete the same form.
struct TMemoForm {
    TMemoForm()
    {
        Form = new TForm(Application);
        Form->SetBounds(100, 100, 320, 240);
        Memo = new TscMemo(Form);
        Memo->SetParent(Form);
        Memo->SetBorderStyle(bsNone);
        Memo->SetBounds(10, 10, 200, 120);
    }
    ~TMemoForm() { delete Form; }
    TMemoForm(const TMemoForm&) = delete;
    TMemoForm& operator=(const TMemoForm&) = delete;
    TForm* Form;
    TscMemo* Memo;
};

int LineHeight(TFont* font)
{
    const HDC dc = GetDC(nullptr);
    TCanvas canvas;
    canvas.SetHandle(dc);
    canvas.Font()->Assign(font);
    const int height = canvas.TextHeight(u"Wq");
    // The screen DC is only borrowed: the canvas lets go of it before it is released, so its
    // destructor does not meet a dead handle.
    canvas.SetHandle(nullptr);
    ReleaseDC(nullptr, dc);
    return height;
}

// Pixels of the rectangle that are not the colour (text drawn over a known background).
int CountOther(TBitmap* bitmap, const TRect& rect, TColor background)
{
    return rect.Width() * rect.Height() - CountColor(bitmap, rect, background);
}

// Reddish pixels: red text, smoothed or not, over white; black text never counts.
int CountReddish(TBitmap* bitmap)
{
    int count = 0;
    for (int y = 0; y < bitmap->Height(); ++y)
        for (int x = 0; x < bitmap->Width(); ++x) {
            const TColor c = PixelAt(bitmap, x, y);
            // Red is the low byte of a TColor and green the next. Pure red passes (255 > 0 + 40),
            // as does half-smoothed red over white (255 > 128 + 40); white fails (255 > 295).
            // Fuchsia passes too, so a count of zero on a rendered memo also means that no fuchsia
            // is left showing.
            count += (c & 0xFF) > ((c >> 8) & 0xFF) + 40;
        }
    return count;
}

std::unique_ptr<TBitmap> Rendered(TscMemo* memo)
{
    auto bitmap = Canvas32(memo->Width(), memo->Height(), clFuchsia);
    memo->PaintBuffered(bitmap->Canvas()->Handle());
    return bitmap;
}

} // namespace

TEST(StyledMemoTest, DisabledMemoDrawsEveryLineThatFits)
{
    TMemoForm f;
    const int lh = LineHeight(f.Memo->Font());
    // Room for five lines and one pixel above and below: with a line height of 16 the memo is 82
    // high and the bands checked run from 1 to 81. Seven lines are added, so the text overflows.
    f.Memo->SetHeight(5 * lh + 2);
    for (int i = 0; i < 7; ++i)
        f.Memo->Lines()->Add(u"WWWWWW");
    f.Memo->SetEnabled(false);
    ASSERT_TRUE(ShowActive(f.Form));
    auto bitmap = Canvas32(f.Memo->Width(), f.Memo->Height(), clFuchsia);
    f.Memo->Perform(WM_PAINT, WParamOf(bitmap->Canvas()->Handle()), 0);
    for (int line = 0; line < 5; ++line) {
        SCOPED_TRACE(line);
        const TRect band(4, 1 + line * lh, 100, 1 + (line + 1) * lh);
        EXPECT_GT(CountOther(bitmap.get(), band, clFuchsia), 0);
    }
}

TEST(StyledMemoTest, ScrollingLeavesTheRedrawOnAndTheWheelMovesOneLine)
{
    TMemoForm f;
    f.Memo->SetScrollBars(ssVertical);
    for (int i = 0; i < 40; ++i)
        f.Memo->Lines()->Add(u"line");
    ASSERT_TRUE(ShowActive(f.Form));
    const HWND wnd = f.Memo->Handle();
    auto firstVisible = [&] { return SendMessageW(wnd, EM_GETFIRSTVISIBLELINE, 0, 0); };

    // The delta is the signed high word; the cast to WORD keeps its bits (-360 becomes 0xFE98).
    // Three notches of 120 in one message still advance the view by a single line.
    f.Memo->Perform(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-360)), 0);
    EXPECT_EQ(firstVisible(), 1);
    f.Memo->Perform(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
    EXPECT_EQ(firstVisible(), 0);

    f.Memo->Perform(CN_COMMAND, MAKEWPARAM(0, EN_VSCROLL), LParamOf(wnd));
    // A window whose redraw is off loses its visible style: later invalidations would not paint.
    EXPECT_TRUE(GetWindowLongW(wnd, GWL_STYLE) & WS_VISIBLE);
}

TEST(StyledMemoTest, PromptShowsWhileEmptyAndHidesWhenFocusedIfAsked)
{
    TMemoForm f;
    // A second control is needed to hold the focus while the memo is without it.
    auto* other = new TEdit(f.Form);
    other->SetParent(f.Form);
    other->SetBounds(10, 150, 100, 24);
    f.Memo->SetPromptText(u"Type here");
    f.Memo->SetPromptTextColor(clRed);
    f.Memo->SetHidePromptTextIfFocused(true);
    ASSERT_TRUE(ShowActive(f.Form));
    other->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return other->Focused(); }));
    EXPECT_GT(CountReddish(Rendered(f.Memo).get()), 0);

    f.Memo->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return f.Memo->Focused(); }));
    EXPECT_EQ(CountReddish(Rendered(f.Memo).get()), 0);

    // With the focus away from the memo again, the text is the one remaining reason for the prompt
    // to be hidden.
    other->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return other->Focused(); }));
    f.Memo->SetText(u"x");
    EXPECT_EQ(CountReddish(Rendered(f.Memo).get()), 0);
}

TEST(StyledMemoTest, EditColoursComeFromTheStyleAndNeverFillTheBackground)
{
    TMemoForm f;
    TActiveTestStyle style;
    f.Memo->Font()->SetColor(clRed);
    f.Memo->HandleNeeded();
    auto bitmap = Canvas32(4, 4);
    const HDC dc = bitmap->Canvas()->Handle();
    struct TCase {
        bool UseFontColor;
        TColor Expected;
    } cases[] = {{false, GetStyleSystemColor(clWindowText, f.Memo)}, {true, GetStyleSystemColor(clRed, f.Memo)}};
    for (const TCase& c : cases) {
        f.Memo->SetUseFontColorToStyleColor(c.UseFontColor);
        // The bitmap's DC just receives the text colour and background mode. The returned brush is
        // what the edit control would fill its background with, and the null brush paints nothing.
        const LRESULT brush = f.Memo->Perform(CN_CTLCOLOREDIT, WParamOf(dc), 0);
        EXPECT_EQ(brush, reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH)));
        EXPECT_EQ(GetTextColor(dc), static_cast<COLORREF>(ColorToRGB(c.Expected)));
        EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
    }
}

// A key, character, pointer move or release whose handler frees the memo ends there, and so does
// a change of its text: the memo touches nothing of itself afterwards.
TEST(StyledMemoTest, AMemoFreedByItsKeyOrPointerHandlerIsTouchedNoMore)
{
    const struct {
        const char* Name;
        UINT Msg;
        WPARAM WParam;
        bool ByChange;
    } cases[] = {
        {"key down", WM_KEYDOWN, VK_RIGHT, false},
        {"key up", WM_KEYUP, VK_RIGHT, false},
        {"character", WM_CHAR, u'a', false},
        {"pointer move", WM_MOUSEMOVE, 0, false},
        {"button release", WM_LBUTTONUP, 0, false},
        {"text changed by a character", WM_CHAR, u'a', true},
    };
    auto* form = new TForm(Application);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Set up before the memo is created and destroyed at the end of the pass, so it spans the
        // memo's whole life.
        TGuardHeap guard;
        auto* memo = new TscMemo(form);
        memo->SetParent(form);
        memo->SetBounds(10, 10, 200, 120);
        // Kept apart because the memo cannot be asked for its handle once a handler has deleted
        // it.
        const HWND wnd = memo->Handle();
        // The pointer is captured by value and not read again after the delete, since the closure
        // may be destroyed along with the memo that holds the handler.
        const auto freeIt = [memo] { delete memo; };
        // No key press handler is set here: it would free the memo before the character could
        // change the text.
        if (c.ByChange) {
            memo->SetOnChange([freeIt](TObject*) { freeIt(); });
            SendMessageW(wnd, c.Msg, c.WParam, 0);
            EXPECT_FALSE(IsWindow(wnd));
            continue;
        }
        // All five handlers are set, but the first to run deletes the memo, so the message sent
        // decides which one is tested.
        memo->SetOnKeyDown([freeIt](TObject*, WORD&, TShiftState) { freeIt(); });
        memo->SetOnKeyUp([freeIt](TObject*, WORD&, TShiftState) { freeIt(); });
        memo->SetOnKeyPress([freeIt](TObject*, Char&) { freeIt(); });
        memo->SetOnMouseMove([freeIt](TObject*, TShiftState, int, int) { freeIt(); });
        memo->SetOnMouseUp([freeIt](TObject*, TMouseButton, TShiftState, int, int) { freeIt(); });
        SendMessageW(wnd, c.Msg, c.WParam, MAKELPARAM(20, 20));
        EXPECT_FALSE(IsWindow(wnd));
        // Drops any mouse capture this pass left, so the next one starts without it.
        ReleaseCapture();
    }
    delete form;
}
