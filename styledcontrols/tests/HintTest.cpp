/*
 * Exercises the kit's hint component through the real window it puts on the screen. Each test
 * reads back what came out: the window's rectangle, its text, its layered alpha or its pixels
 * drawn into an offscreen image. Most tests create their own hint, show it at a point, measure it
 * and hide it again. Delayed hints and fades run on timed messages, so those tests pump the
 * message loop until a state is reached or a time has passed. The hint font, the Application's
 * pauses, HintWindowClass and the cursor are shared by the whole process, so tests that change
 * them put them back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <vector>

#include "GuiTestSupport.h"
#include "StdCtrls.h"
#include "TestStyle.h"
#include "Themes.h"
#include "WideText.h"
#include "GuardHeap.h"
#include "KitTestSupport.h"
#include "scHint.h"

namespace {

// The main form of the application-wide test. Its name is both the key and the class in the form
// text handed to SetFormTexts, so a rename has to be made there too.
class THintMainForm : public TForm {
    TAVIN_CLASS(THintMainForm, TForm)
public:
    using TForm::TForm;
};

// The outer rectangle in screen coordinates, frame included, which is why the tests can compare it
// directly with the points and rectangles they pass in.
TRect WindowRect(TscHintWindow* window)
{
    RECT r;
    GetWindowRect(window->Handle(), &r);
    return FromWinRect(r);
}

// The pixels of the hint's painting that are red (the test's picture) and those that are dark
// (its text).
struct THintInk {
    int Red = 0, Dark = 0;
};

// Paints the window once into an image and sorts each client pixel. Red must match exactly, so a
// blended edge of the picture does not count. Dark means the channels add up to less than 192:
// black (0) counts, RGB(64, 64, 64) with exactly 192 does not, and neither does pure red with 255.
THintInk InkOf(TscHintWindow* window)
{
    const TOffscreenImage image(window);
    THintInk ink;
    for (int y = 0; y < window->ClientHeight(); ++y)
        for (int x = 0; x < window->ClientWidth(); ++x) {
            const COLORREF c = image.Pixel(x, y);
            if (c == RGB(255, 0, 0))
                ++ink.Red;
            else if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 64)
                ++ink.Dark;
        }
    return ink;
}

} // namespace

TEST(HintTest, SeparatorBreaksLinesWithoutEmptyLinesBetween)
{
    TscHint hint(nullptr);
    hint.ActivateHint(Point(100, 100), u"one");
    ASSERT_TRUE(hint.IsVisible());
    const int oneLine = WindowRect(hint.HintWindow()).Height();
    hint.ActivateHint(Point(100, 100), u"one@@two@@three");
    EXPECT_EQ(hint.HintWindow()->Caption(), u"one\r\ntwo\r\nthree");
    // The window is 4 pixels higher than its text. With a one-line hint of 17 pixels a line is 13,
    // so three lines must give 43; an empty line between them would add another 13.
    const int lineHeight = oneLine - 4;
    EXPECT_EQ(WindowRect(hint.HintWindow()).Height(), 3 * lineHeight + 4);
    // Lines also break where DrawText breaks them: at a lone LF or CR.
    for (const char16_t* text : {u"one\ntwo", u"one\rtwo", u"one\r\ntwo"}) {
        // The fourth character is the first one of the break, and a failure prints it as a number:
        // 10 for the lone LF, 13 for both the lone CR and the CR LF pair.
        hint.ActivateHint(Point(100, 100), text);
        EXPECT_EQ(WindowRect(hint.HintWindow()).Height(), 2 * lineHeight + 4) << static_cast<int>(text[3]);
    }
    hint.HideHint();
    EXPECT_FALSE(hint.IsVisible());
    hint.HideHint(); // hidden already: nothing more happens
    EXPECT_FALSE(hint.IsVisible());
}

TEST(HintTest, TitleAndImageWidenTheHint)
{
    TscHint hint(nullptr);
    hint.ActivateHint(Point(100, 100), u"text");
    const TRect plain = WindowRect(hint.HintWindow());
    TImageList images(nullptr);
    images.SetWidth(16);
    images.SetHeight(16);
    auto picture = Canvas32(16, 16, clRed);
    images.Add(picture.get(), nullptr);
    // The title is empty and the text unchanged, so any growth in width is due to the picture
    // alone.
    hint.ActivateHintEx(Point(100, 100), u"", u"text", 0, &images);
    // The image and 10 pixels beside it come on top of the plain size.
    EXPECT_EQ(WindowRect(hint.HintWindow()).Width(), plain.Width() + 16 + 10);
    // Index -1 and no list mean a hint without a picture; the larger size has to come from the
    // title.
    hint.ActivateHintEx(Point(100, 100), u"a much longer title", u"text", -1, nullptr);
    const TRect titled = WindowRect(hint.HintWindow());
    EXPECT_GT(titled.Width(), plain.Width() * 2);
    // Title and text take at least a line each, with more than 10 pixels on top. For a plain
    // height of 17 the titled hint must be higher than 2 * 13 + 10 = 36.
    EXPECT_GT(titled.Height(), 2 * (plain.Height() - 4) + 10);
    hint.HideHint();
}

TEST(HintTest, AShownHintForgetsItsImageListWhenTheProgramFreesIt)
{
    // Declared first, so it is in place before the hint and the list are allocated and goes away
    // after the hint.
    TGuardHeap guard;
    TscHint hint(nullptr);
    // On the heap rather than on the stack, because the test deletes the list while the hint still
    // shows it.
    auto* images = new TImageList(nullptr);
    images->SetWidth(16);
    images->SetHeight(16);
    auto picture = Canvas32(16, 16, clRed);
    images->Add(picture.get(), nullptr);
    hint.ActivateHintEx(Point(100, 100), u"title", u"text", 0, images);
    ASSERT_TRUE(hint.IsVisible());
    const THintInk before = InkOf(hint.HintWindow());
    EXPECT_GT(before.Red, 0);
    delete images;
    // Still on screen: the next paint draws the title and text, and no picture of the freed list.
    const THintInk after = InkOf(hint.HintWindow());
    EXPECT_EQ(after.Red, 0);
    EXPECT_GT(after.Dark, 0);
    // The picture is pure red and adds nothing to the dark count, so equal counts mean that the
    // text was drawn with the same amount of ink with and without the list.
    EXPECT_EQ(after.Dark, before.Dark);
    hint.HideHint();
}

TEST(HintTest, BoldTitleAndTextInTheStyleColourOnTheHintBackground)
{
    TActiveTestStyle style;
    TFont* hintFont = Screen->HintFont();
    // The hint font belongs to Screen and outlives this test, so its quality is kept here for
    // restoring.
    const TFontQuality quality = hintFont->Quality();
    hintFont->SetQuality(fqNonAntialiased); // ink pixels in the text colour exactly
    const auto details = TCustomStyleServices::GetElementDetails(thHintNormal);
    TColor textColor = clNone;
    style->GetElementColor(details, ecTextColor, textColor);
    TscHint hint(nullptr);
    // Title and text are the same words, so a difference in width between them can come only from
    // the font. The tall letters W and d also leave no blank row inside a line, which would split
    // its band in two.
    const String words = u"Wide words";
    hint.ActivateHintEx(Point(100, 100), words, words, -1, nullptr);
    TscHintWindow* window = hint.HintWindow();
    TOffscreenImage image(window);
    // The rows with ink make two bands, the title's and the text's; each is measured.
    struct TBand {
        int Top = -1, Bottom = -1, Left = INT_MAX, Right = -1;
    };
    std::vector<TBand> bands;
    int foreign = 0;
    // Starts at 1 and stops one short, in both directions, to leave out the one-pixel border.
    for (int y = 1; y < window->ClientHeight() - 1; ++y) {
        bool inked = false;
        for (int x = 1; x < window->ClientWidth() - 1; ++x) {
            const COLORREF pixel = image.Pixel(x, y);
            // Text and background share the element's red and green; nothing else shows.
            foreign += GetRValue(pixel) != GetRValue(textColor) || GetGValue(pixel) != GetGValue(textColor);
            if (pixel != COLORREF(textColor))
                continue;
            // A row opens a new band at its first ink pixel unless the last band ended on the row
            // just above. Ink in rows 5 to 14 and 20 to 29 gives two bands: row 6 finds Bottom ==
            // 5 and extends the first, row 20 finds Bottom == 14 and starts the second. Once inked
            // is set, the rest of the row goes to the same band.
            if (!inked && (bands.empty() || bands.back().Bottom != y - 1))
                bands.push_back({y, y});
            inked = true;
            bands.back().Bottom = y;
            bands.back().Left = std::min(bands.back().Left, x);
            bands.back().Right = std::max(bands.back().Right, x);
        }
    }
    // Hiding and restoring come before the checks, since a failing ASSERT leaves the test at once
    // and would skip them.
    hint.HideHint();
    hintFont->SetQuality(quality);
    EXPECT_EQ(foreign, 0) << "no opaque text background, no other colour";
    ASSERT_EQ(bands.size(), 2u) << "title and text in the style's text colour";
    EXPECT_GT(bands[0].Right - bands[0].Left, bands[1].Right - bands[1].Left) << "the title is bold";
    EXPECT_NEAR(bands[0].Left, bands[1].Left, 1) << "both start at the same margin";
}

TEST(HintTest, PlacedAboveARectOrPulledBackIntoTheWorkArea)
{
    TscHint hint(nullptr);
    hint.HintWindow()->ActivateHintFromRect(Rect(100, 300, 200, 320), u"above", true);
    TRect r = WindowRect(hint.HintWindow());
    EXPECT_EQ(r.Bottom, 300);
    // Centred over the rectangle, whose middle is (100 + 200) / 2 = 150. A hint 60 pixels wide
    // starts at 120.
    EXPECT_EQ(r.Left, 150 - r.Width() / 2);
    hint.HintWindow()->ActivateHintFromRect(Rect(100, 300, 200, 320), u"below", false);
    // With the flag false the hint hangs from the rectangle's bottom edge, 320, instead of
    // standing on its top edge, 300.
    EXPECT_EQ(WindowRect(hint.HintWindow()).Top, 320);

    RECT area;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    hint.ActivateHint(Point(area.right - 5, 100), u"near the right edge");
    r = WindowRect(hint.HintWindow());
    // Five pixels from the edge there is no room to the right, so the hint flips to the left of
    // the point and ends 2 pixels before it. With a right edge of 1920 and a width of 120 it
    // starts at 1915 - 120 - 2 = 1793.
    EXPECT_EQ(r.Left, area.right - 5 - r.Width() - 2);
    hint.HideHint();
}

TEST(HintTest, FadesInByASeventhOfTheAlpha)
{
    // 200 / 7 is 28 in whole numbers. 6 / 7 is 0, which would never get the fade anywhere, so the
    // step is at least 1. Seven steps of 28 reach 196 and an eighth would overshoot to 224, so the
    // fade has to stop exactly at the value for the wait below to end.
    for (const auto& [value, step] : {std::pair{200, 28}, std::pair{6, 1}}) {
        TscHint hint(nullptr);
        hint.SetAlphaBlend(true);
        hint.SetAlphaBlendAnimation(true);
        hint.SetAlphaBlendValue(Byte(value));
        hint.ActivateHint(Point(100, 100), u"fading");
        EXPECT_EQ(hint.HintWindow()->AnimationStep(), step);
        ASSERT_TRUE(PumpUntil([&] { return hint.HintWindow()->AnimationAlpha() == value; }, 2000));
        BYTE alpha = 0;
        DWORD flags = 0;
        // Asks Windows for the alpha in force on the window, not just the hint's own count of it.
        GetLayeredWindowAttributes(hint.HintWindow()->Handle(), nullptr, &alpha, &flags);
        EXPECT_EQ(alpha, value);
        hint.HideHint();
    }
}

TEST(HintTest, DelayedHintShowsAfterThePauseAndHidesAgain)
{
    const int pause = Application->HintPause(), hidePause = Application->HintHidePause();
    Application->SetHintPause(50);
    Application->SetHintHidePause(300);
    TscHint hint(nullptr);
    // Without a point the hint is delayed. No message has been handled when the next line runs, so
    // it cannot be visible yet.
    hint.ActivateHint(u"later");
    EXPECT_FALSE(hint.IsVisible());
    EXPECT_TRUE(PumpUntil([&] { return hint.IsVisible(); }, 2000));
    EXPECT_TRUE(PumpUntil([&] { return !hint.IsVisible(); }, 2000));
    Application->SetHintPause(pause);
    Application->SetHintHidePause(hidePause);
}

// A hint shown at once at a point stays there with its text until it is hidden: a delayed hint
// asked for before it neither replaces it nor hides it.
TEST(HintTest, AHintShownAtAPointOutlastsADelayedHintAskedForBefore)
{
    const int pause = Application->HintPause(), hidePause = Application->HintHidePause();
    Application->SetHintPause(20);
    Application->SetHintHidePause(60);
    // Both calls that show a hint at a point must cancel the delayed one, so each is run through
    // the same steps.
    const std::function<void(TscHint&)> showAtOnce[] = {
        [](TscHint& h) { h.ActivateHint(Point(300, 300), u"now"); },
        [](TscHint& h) { h.ActivateHintEx(Point(300, 300), u"Title", u"now", -1, nullptr); },
    };
    for (const auto& show : showAtOnce) {
        SCOPED_TRACE(&show - showAtOnce);
        TscHint hint(nullptr);
        hint.ActivateHint(u"later");
        show(hint);
        // Well past 20 + 60 = 80 ms, so a delayed hint still pending would have shown and expired
        // by now.
        PumpFor(300);
        ASSERT_TRUE(hint.IsVisible());
        EXPECT_EQ(WindowRect(hint.HintWindow()).TopLeft(), Point(300, 300));
        wchar_t text[16] = {};
        GetWindowTextW(hint.HintWindow()->Handle(), text, 16);
        EXPECT_EQ(FromWidePtr(text), u"now");
        hint.HideHint();
    }
    Application->SetHintPause(pause);
    Application->SetHintHidePause(hidePause);
}

// The offset reaches from the hot spot down to the last row of the cursor's picture: its AND mask
// where that shows anything, else (a monochrome cursor all of whose AND mask is clear) its XOR mask.
TEST(HintTest, TheCursorOffsetReachesTheLastRowOfTheCursorsPicture)
{
    // In the first case rows 0 to 9 of the AND mask show, and from hot spot 2 to row 9 is 7. In
    // the second the AND mask shows nothing and rows 0 to 5 of the XOR mask count, so from hot
    // spot 0 the offset is 5.
    const struct {
        int AndInkRows, XorInkRows, HotY, Offset;
    } cases[] = {{10, 0, 2, 7}, {0, 6, 0, 5}};
    const int width = 32, height = 32, bytesPerLine = width / 8;
    const HCURSOR previous = GetCursor();
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        // One bit per pixel, 4 bytes a row. AND bits set with XOR bits clear leave the screen as
        // it is, so both masks start out fully transparent.
        std::vector<BYTE> andMask(bytesPerLine * height, 0xFF), xorMask(bytesPerLine * height, 0x00);
        std::fill_n(andMask.begin(), c.AndInkRows * bytesPerLine, BYTE(0x00));
        std::fill_n(xorMask.begin(), c.XorInkRows * bytesPerLine, BYTE(0xFF));
        const HCURSOR cursor =
            CreateCursor(GetModuleHandleW(nullptr), 0, c.HotY, width, height, andMask.data(), xorMask.data());
        ASSERT_NE(cursor, nullptr);
        SetCursor(cursor);
        EXPECT_EQ(GetCursorHintOffset(), c.Offset);
        // The old cursor goes back first, because a cursor must not be destroyed while it is in
        // use.
        SetCursor(previous);
        DestroyCursor(cursor);
    }
}

TEST(HintTest, ActiveForApplicationShowsEveryControlHintInTheKitsWindow)
{
    const int pause = Application->HintPause();
    Application->SetHintPause(50);
    SetFormTexts({{u"THintMainForm", "object HintMainForm: THintMainForm\nend\n"}});
    THintMainForm* form = nullptr;
    Application->CreateForm(form);
    ASSERT_EQ(Application->MainForm(), form);
    form->SetBounds(40, 40, 200, 100);
    auto* label = new TLabel(form);
    label->SetParent(form);
    label->SetBounds(10, 10, 80, 20);
    label->SetHint(u"first@@second");
    label->SetShowHint(true);
    auto* hint = new TscHint(form);
    hint->SetActiveForApplication(true);
    // Activating the hint for the application swaps the global class from which hint windows are
    // made.
    EXPECT_EQ(HintWindowClass, TscHintWindow::StaticClass());
    form->Show();
    // Looks the window up by its class name, since the application makes it and the test holds no
    // pointer to it. The buffer starts zeroed, so a missing or hidden window reads as an empty
    // text.
    auto shownText = [] {
        HWND window = FindWindowW(L"Tavin.TscHintWindow", nullptr);
        wchar_t text[64] = {};
        if (window && IsWindowVisible(window))
            GetWindowTextW(window, text, 64);
        return FromWidePtr(text);
    };
    // Moves to a bare spot of the form first and then onto the label, which covers 10 to 90 by 10
    // to 30. The second round thus enters the label anew instead of moving about inside it.
    auto hover = [&] {
        PostMessageW(form->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(150, 80));
        PumpFor(30);
        PostMessageW(form->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(20, 20));
    };
    hover();
    // The application's window found the form's hint and speaks its line separator.
    EXPECT_TRUE(PumpUntil([&] { return shownText() == u"first\r\nsecond"; }));

    // Once that hint is gone the window has no hint to serve and shows nothing.
    delete hint;
    hover();
    PumpFor(300);
    EXPECT_EQ(shownText(), u"");

    delete form;
    // The class is global, so the standard one is put back for the tests that follow.
    HintWindowClass = THintWindow::StaticClass();
    Application->SetHintPause(pause);
}

// Right to left the text reads from the right but keeps its place, where it was measured.
TEST(HintTest, APersianHintIsAsWideAsTheTextItDraws)
{
    TFont* hintFont = Screen->HintFont();
    const TFontQuality quality = hintFont->Quality();
    hintFont->SetQuality(fqNonAntialiased);
    TscHint hint(nullptr);
    TscHintWindow* window = hint.HintWindow();
    std::vector<std::pair<int, int>> spans;
    for (const TBiDiMode bidi : {bdLeftToRight, bdRightToLeft}) {
        // Set before the hint is activated, so that measuring and drawing both happen in this
        // direction.
        window->SetBiDiMode(bidi);
        hint.ActivateHint(Point(100, 100), u"\u06af\u0631\u0648\u0647 \u0646\u0631\u0645 \u0627\u0641\u0632\u0627\u0631\u06cc \u0645\u0627\u0644\u06cc\u0627\u062a\u06cc");
        TOffscreenImage image(window);
        // The ink's edges: the text starts 2 pixels in and the window adds 6 to its measure.
        const COLORREF background = image.Pixel(window->ClientWidth() / 2, 1);
        int left = INT_MAX, right = -1;
        for (int y = 2; y < window->ClientHeight() - 2; ++y)
            for (int x = 1; x < window->ClientWidth() - 1; ++x)
                if (image.Pixel(x, y) != background) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        hint.HideHint();
        ASSERT_GT(right, 0);
        EXPECT_GE(right, window->ClientWidth() - 10) << "measured as wide as it is drawn";
        spans.emplace_back(left, right);
    }
    hintFont->SetQuality(quality);
    // Left to right ran first, right to left second. Equal spans mean that the reading direction
    // moved neither edge of the ink.
    EXPECT_EQ(spans[1], spans[0]);
}
