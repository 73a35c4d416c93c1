// The pager on a glass frame: the shaded tab background set by the styler's style link, the
// maximized Windows 7 case, the tab row left to the glass with its fading strip, the tab-group
// headers' places and looks on the glass caption, and the caption layer carrying the caption.
// Wine has no desktop composition: glass mode is put in by hand and what the composited theme
// draws is not seen here.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "Forms.h"
#include "GuardHeap.h"
#include "GuiTestSupport.h"
#include "PagerTestSupport.h"
#include "RurQuickAccessToolBar.h"
#include "RurRibbonPager.h"
#include "RurToolBarFormCaptionLayer.h"
#include "RurToolBarStylers.h"
#include "ToolBarTestSupport.h"

namespace {

int Red(TColor c) { return int(c & 0xFF); }

// A glass pager on a form, its unit-wide glass and scenic switches given back afterwards.
class PagerGlassPaintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SavedGlass = RurGDIP::GetGlassEnabled();
        SavedScenic = RurGDIP::GetScenicRibbon();
        Form = std::make_unique<TForm>(nullptr);
        Form->SetBounds(40, 40, 640, 220);
        Pager = new TRurToolBarPager(Form.get());
        Pager->SetParent(Form.get());
        Pager->Update();
        Pager->AddRurPage(u"Home");
        Pager->SetActivePageIndex(0);
        Pager->SetAeroVista(true);
        Styler = new TRurToolBarOfficeStyler(Form.get());
    }
    void TearDown() override
    {
        Form.reset();
        RurGDIP::SetGlassEnabled(SavedGlass);
        RurGDIP::SetScenicRibbon(SavedScenic);
    }
    // The pager painted over black, so what it leaves unfilled stays black.
    std::unique_ptr<TBitmap> PaintedOverBlack()
    {
        auto bitmap = Bitmap32(Pager->ClientWidth(), Pager->ClientHeight(), clBlack);
        Pager->PaintHandler(bitmap->Canvas()->Handle());
        return bitmap;
    }
    bool SavedGlass = false, SavedScenic = false;
    std::unique_ptr<TForm> Form;
    TRurToolBarPager* Pager = nullptr;
    TRurToolBarOfficeStyler* Styler = nullptr;
};

TEST_F(PagerGlassPaintTest, TheStyleLinkShadesTheTabBackgroundOnlyForGlassStylesInGlassMode)
{
    Pager->SetToolBarStyler(Styler);
    struct TCase {
        TRujStyle Style;
        bool AeroVista, Shaded;
    } cases[] = {{tsOffice2010Blue, true, true},   {tsOffice2010Black, true, true}, {tsWindows7, true, false},
                 {tsOffice2007Luna, true, false}, {tsOffice2010Blue, false, false}};
    for (const TCase& c : cases) {
        Pager->SetAeroVista(c.AeroVista);
        Styler->SetComponentStyle(c.Style);
        EXPECT_EQ(Pager->TabBackGroundShaded(), c.Shaded) << int(c.Style) << (c.AeroVista ? " glass" : " no glass");
    }
    // Tab glass turned on in glass mode shades it too, and turning it off leaves it so.
    Pager->SetAeroVista(true);
    Styler->SetComponentStyle(tsWindows7);
    ASSERT_FALSE(Pager->TabBackGroundShaded());
    Pager->TabSettings()->SetGlass(true);
    EXPECT_TRUE(Pager->TabBackGroundShaded());
    Pager->TabSettings()->SetGlass(false);
    EXPECT_TRUE(Pager->TabBackGroundShaded());
}

TEST_F(PagerGlassPaintTest, AMaximizedShadedGlassFormIsTheWindows7CaseAndStaysGlassActive)
{
    Pager->SetToolBarStyler(Styler);
    Styler->SetComponentStyle(tsOffice2010Blue);
    ASSERT_TRUE(Pager->TabBackGroundShaded());
    EXPECT_FALSE(Pager->IsWin7MaximizedGlass()) << "not maximized";
    EXPECT_TRUE(Pager->IsGlassActive(true));
    Form->SetWindowState(wsMaximized);
    EXPECT_EQ(Pager->IsWin7MaximizedGlass(), RibbonOnWindows7OrLater());
    EXPECT_EQ(Pager->IsGlassActive(true), RibbonOnWindows7OrLater()) << "the maximized Windows 7 frame keeps its glass";
    EXPECT_TRUE(Pager->IsGlassActive());

    // Tab glass linked while out of glass mode: not shaded, so a maximized form is no glass frame.
    Pager->SetAeroVista(false);
    Styler->SetComponentStyle(tsOffice2010Silver);
    Pager->SetAeroVista(true);
    ASSERT_FALSE(Pager->TabBackGroundShaded());
    EXPECT_FALSE(Pager->IsWin7MaximizedGlass());
    EXPECT_FALSE(Pager->IsGlassActive(true));
    EXPECT_TRUE(Pager->IsGlassActive());
    Form->SetWindowState(wsNormal);

    // The caption's glowing text goes 5 lower in that case.
    EXPECT_EQ(GlassCaptionTextRect(Rect(100, 0, 500, 26), 30, false, 6, 1, true), Rect(108, 11, 433, 37));
}

TEST(PagerGlassMaximizedTest, OnAMaximizedWindows7GlassFrameTheSystemsButtonsSitLower)
{
    const bool savedGlass = RurGDIP::GetGlassEnabled(), savedScenic = RurGDIP::GetScenicRibbon();
    {
        // A caption tall enough that the buttons' height is not cut to the caption's.
        auto form = std::make_unique<TForm>(nullptr);
        form->SetBounds(40, 40, 640, 220);
        auto* pager = new TRurToolBarPager(form.get());
        pager->SetParent(form.get());
        pager->Caption()->SetHeight(40);
        pager->Update();
        pager->AddRurPage(u"Home");
        form->HandleNeeded();
        pager->SetAeroVista(true);
        auto* styler = new TRurToolBarOfficeStyler(form.get());
        pager->SetToolBarStyler(styler);
        styler->SetComponentStyle(tsOffice2010Blue);
        ASSERT_TRUE(pager->HandleAllocated());
        for (const TWindowState state : {wsNormal, wsMaximized}) {
            form->SetWindowState(state);
            pager->UpdateGlassRegion();
            const int lower = state == wsMaximized && RibbonOnWindows7OrLater() ? 25 : 22;
            EXPECT_EQ(pager->GetCaptionButtonsRect().Bottom, lower);
            // The pager's window leaves the buttons' corner out down to the same depth.
            HRGN region = CreateRectRgn(0, 0, 0, 0);
            ASSERT_NE(GetWindowRgn(pager->Handle(), region), ERROR);
            EXPECT_FALSE(PtInRegion(region, pager->Width() - 5, lower - 1));
            EXPECT_TRUE(PtInRegion(region, pager->Width() - 5, lower));
            DeleteObject(region);
        }
        form->SetWindowState(wsNormal);
        // Out of glass mode the window takes no region.
        pager->SetAeroVista(false);
        HRGN region = CreateRectRgn(0, 0, 0, 0);
        EXPECT_EQ(GetWindowRgn(pager->Handle(), region), ERROR);
        DeleteObject(region);
    }
    RurGDIP::SetGlassEnabled(savedGlass);
    RurGDIP::SetScenicRibbon(savedScenic);
}

TEST_F(PagerGlassPaintTest, OnShadedScenicGlassTheTabRowIsLeftToTheGlassBehindAFadingStrip)
{
    Pager->SetToolBarStyler(Styler);
    const TRect tabs = Pager->GetTabsArea();
    const int height = Pager->TabSettings()->Height();
    const TRect home = Pager->GetTabRect(0);
    const int x = home.Right + 40;  // in the tab row, clear of the tab and the strip's fading end
    const TPoint inTab = Point((home.Left + home.Right) / 2, home.Bottom - 2);

    for (const TRujStyle style : {tsOffice2010Blue, tsOffice2010Black}) {
        SCOPED_TRACE(int(style));
        // Without glass the row is filled with the tab background: no black left in it.
        Pager->SetAeroVista(false);
        Styler->SetComponentStyle(style);
        auto filled = PaintedOverBlack();
        EXPECT_NE(PixelOf(filled.get(), x, tabs.Top + height - 3), clBlack);

        Pager->SetAeroVista(true);
        Styler->SetComponentStyle(style);
        ASSERT_TRUE(Pager->TabBackGroundShaded());
        ASSERT_TRUE(Pager->IsGlassActive(true));
        auto glass = PaintedOverBlack();
        const TColor strip = TabFadeStripColor(style);
        // At the strip's top the colour lies over the glass at alpha 180; it fades to nothing at
        // its bottom, where the unfilled glass shows.
        EXPECT_NEAR(Red(PixelOf(glass.get(), x, tabs.Top)), Red(strip) * 180 / 255, 12);
        EXPECT_LE(Red(PixelOf(glass.get(), x, tabs.Top + height - 3)), 20);
        // Nor is anything filled below it: the page covers that.
        EXPECT_EQ(PixelOf(glass.get(), x, tabs.Top + height + 4), clBlack);
        // The selected tab, drawn off screen on the glass and copied back, lands where it was.
        EXPECT_EQ(PixelOf(glass.get(), inTab.X, inTab.Y), PixelOf(filled.get(), inTab.X, inTab.Y));
    }
    EXPECT_EQ(TabFadeStripRect(Rect(-1, 30, 641, 200), 23), Rect(0, 8, 641, 29));
}

// The black look's dark tab text would melt into dark glass: there it glows in the tab's mirror-to
// colour; other looks, and the black look off glass, draw it plain.
TEST_F(PagerGlassPaintTest, OnGlassTheBlackLooksTabTextGlowsInTheMirrorToColour)
{
    Pager->AddRurPage(u"Insert");
    Pager->SetToolBarStyler(Styler);
    const TRect insert = Pager->GetTabRect(1);
    const auto glowPixels = [&](TRujStyle style, bool glass) {
        Pager->SetAeroVista(glass);
        Styler->SetComponentStyle(style);
        Styler->TabAppearance()->SetColorMirrorTo(TColor(0x0000FF));
        auto painted = PaintedOverBlack();
        int count = 0;
        for (int y = insert.Top; y < insert.Bottom; ++y)
            for (int x = insert.Left; x < insert.Right; ++x) {
                const TColor c = PixelOf(painted.get(), x, y);
                count += Red(c) > 150 && ((c >> 8) & 0xFF) < 80 && ((c >> 16) & 0xFF) < 80;
            }
        return count;
    };
    EXPECT_GT(glowPixels(tsOffice2010Black, true), 20);
    EXPECT_EQ(glowPixels(tsOffice2010Blue, true), 0);
    EXPECT_EQ(glowPixels(tsOffice2010Black, false), 0);
}

TEST(PagerGlassHeaderTest, AHeaderStandsFromBelowTheBandsTopToTheTabsClearOfTheSystemsButtons)
{
    struct TCase {
        bool Win7, GlassActive;
        TRect Header, Expected;
    } cases[] = {
        {true, false, Rect(200, 0, 300, 49), Rect(200, 5, 300, 26)},
        {true, true, Rect(200, 0, 300, 49), Rect(200, 3, 300, 26)},  // an active glass frame: 2 higher
        {true, false, Rect(200, 0, 560, 49), Rect(200, 5, 490, 26)},  // kept 110 short of the right end
        {false, false, Rect(200, 0, 560, 49), Rect(200, 5, 498, 26)},  // before Windows 7: 102
    };
    for (const TCase& c : cases)
        EXPECT_EQ(GlassTabGroupHeaderRect(c.Header, 26, 600, c.Win7, c.GlassActive), c.Expected)
            << c.Win7 << c.GlassActive << c.Header.Right;
}

TEST(PagerGlassHeaderTest, EachLookPaintsTheHeaderInTheGroupsColours)
{
    TGroupAppearance group;
    group.SetColor(0x00A000);
    group.SetColorMirrorTo(0xC00000);
    group.SetBorderColor(0x0000C0);
    const TRect h = Rect(10, 8, 70, 30);

    auto glass = Bitmap32(80, 40);
    DrawGlassTabGroupHeader(glass->Canvas()->Handle(), h, TGlassHeaderLook::Glass, &group);
    EXPECT_EQ(PixelOf(glass.get(), 40, 2), TColor(0xC00000)) << "the opaque strip along the top";
    EXPECT_EQ(PixelOf(glass.get(), h.Left + 1, 20), TColor(0x0000C0)) << "the inner edge";
    EXPECT_EQ(PixelOf(glass.get(), h.Right - 1, 20), TColor(0x0000C0));
    EXPECT_EQ(PixelOf(glass.get(), h.Left, 20), BlendColor(0xC00000, clWhite, 20)) << "the outer edge";
    EXPECT_EQ(PixelOf(glass.get(), h.Right, 20), BlendColor(0xC00000, clWhite, 20));
    // The fill thickens downwards, alpha 80 to 200 over white (no red in the group's colour).
    EXPECT_NEAR(255 - Red(PixelOf(glass.get(), 40, h.Top)), 80, 10);
    EXPECT_NEAR(255 - Red(PixelOf(glass.get(), 40, h.Bottom - 1)), 200, 12);

    auto scenic = Bitmap32(80, 40);
    DrawGlassTabGroupHeader(scenic->Canvas()->Handle(), h, TGlassHeaderLook::Scenic, &group);
    EXPECT_EQ(PixelOf(scenic.get(), 40, h.Top - 4), TColor(0x0000C0)) << "the box raised by 3, outlined";
    EXPECT_EQ(PixelOf(scenic.get(), 40, h.Bottom - 1), clWhite) << "nothing at the header's own bottom";
    const TColor fill = PixelOf(scenic.get(), 40, 15);
    EXPECT_EQ(fill & 0xFF, (fill >> 16) & 0xFF) << "the group's green over white";
    EXPECT_GT((fill >> 8) & 0xFF, fill & 0xFF);

    auto faded = Bitmap32(80, 40);
    DrawGlassTabGroupHeader(faded->Canvas()->Handle(), h, TGlassHeaderLook::Faded, &group);
    const int top = 255 - Red(PixelOf(faded.get(), 40, h.Top)), bottom = 255 - Red(PixelOf(faded.get(), 40, h.Bottom - 1));
    EXPECT_LE(top, 8) << "the wash starts almost clear";
    EXPECT_NEAR(bottom, 130, 10) << "and ends at alpha 130 of the group's colour";
}

TEST_F(PagerGlassPaintTest, TheCaptionLayerLiesOverTheBandInGlassModeAndHandsTheMouseBack)
{
    Pager->Caption()->SetCaption(u"Document");
    TCaptionLayer* layer = Pager->CaptionLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->Parent(), Pager);
    EXPECT_EQ(layer->BoundsRect(), Pager->GetCaptionRect());
    EXPECT_EQ(layer->Text(), u"Document");
    EXPECT_TRUE(layer->Visible());

    // Out of glass mode, and in the flat look of tones, it hides.
    Pager->SetAeroVista(false);
    EXPECT_FALSE(layer->Visible());
    Pager->SetAeroVista(true);
    EXPECT_TRUE(layer->Visible());
    Pager->SetColorTones(MakeTones(0x202020));
    EXPECT_FALSE(layer->Visible());
    EXPECT_FALSE(Pager->UseCaptionLayer());
    Pager->RevertMetro();
    EXPECT_TRUE(layer->Visible());

    // A click on a tab-group header (in the layer) selects the group's first page.
    Pager->AddRurPage(u"Design");
    Pager->AddRurPage(u"Layout");
    TTabGroupItem* group = Pager->TabGroups()->Add();
    group->SetCaption(u"Table");
    group->SetTabIndexStart(1);
    group->SetTabIndexEnd(2);
    int clicked = -1;
    Pager->SetOnTabGroupClick(TTabGroupClickEvent([&](TObject*, int g) { clicked = g; }));
    ASSERT_TRUE(ShowActive(Form.get()));
    Pager->Update();
    TMoveCommandCatcher moves(Form.get());
    const TRect header = Pager->GetTabGroupRect(0);
    ASSERT_GE(header.Left, 0);
    const TPoint inLayer = Point((header.Left + header.Right) / 2 - layer->Left(), layer->Height() - 4);
    MouseAt(layer, WM_LBUTTONDOWN, inLayer, MK_LBUTTON);
    MouseAt(layer, WM_LBUTTONUP, inLayer);
    EXPECT_EQ(clicked, 0);
    EXPECT_EQ(Pager->ActivePageIndex(), 1);
    EXPECT_EQ(moves.Count(), 0) << "a header is no place to move the form from";

    // The headers on the layer follow their groups and the tabs under them: it paints again.
    const std::function<void()> changes[] = {[&] { group->SetCaption(u"Chart"); },
                                             [&] { Pager->RurPages(2)->SetCaption(u"Format"); }};
    for (const auto& change : changes) {
        PumpFor(30);
        ValidateRect(layer->Handle(), nullptr);
        change();
        EXPECT_TRUE(GetUpdateRect(layer->Handle(), nullptr, FALSE));
    }

    // So does the caption beside a quick-access toolbar laid out in the band.
    auto* bar = new TRurQuickAccessToolBar(Form.get());
    bar->SetParent(Pager);
    PumpFor(30);
    ValidateRect(layer->Handle(), nullptr);
    bar->UpdateSize();
    EXPECT_TRUE(GetUpdateRect(layer->Handle(), nullptr, FALSE));

    // A press on the bare band moves the form; a double click maximizes it, another restores it.
    const TPoint band = Point(layer->Width() / 2, layer->Height() / 2);
    ASSERT_LT(Pager->PtOnTabGroup(band.X + layer->Left(), band.Y + layer->Top()), 0);
    MouseAt(layer, WM_LBUTTONDOWN, band, MK_LBUTTON);
    MouseAt(layer, WM_LBUTTONUP, band);
    EXPECT_EQ(moves.Count(), 1);
    MouseAt(layer, WM_LBUTTONDBLCLK, band, MK_LBUTTON);
    MouseAt(layer, WM_LBUTTONUP, band);
    EXPECT_TRUE(PumpUntil([&] { return IsZoomed(Form->Handle()) != FALSE; }));
    MouseAt(layer, WM_LBUTTONDBLCLK, band, MK_LBUTTON);
    MouseAt(layer, WM_LBUTTONUP, band);
    EXPECT_TRUE(PumpUntil([&] { return IsZoomed(Form->Handle()) == FALSE; }));
}

TEST_F(PagerGlassPaintTest, OnActiveGlassTheBareTabRowMovesTheFormToo)
{
    Pager->SetToolBarStyler(Styler);
    ASSERT_TRUE(ShowActive(Form.get()));
    TMoveCommandCatcher moves(Form.get());
    const TRect home = Pager->GetTabRect(0);
    const TPoint bare = Point(home.Right + 60, home.Top + 6);
    struct TCase {
        bool AeroVista;
        TPoint At;
        int Moves;
    } cases[] = {{true, bare, 1}, {true, Point(home.Left + 6, home.Top + 6), 0}, {false, bare, 0}};
    for (const TCase& c : cases) {
        Pager->SetAeroVista(c.AeroVista);
        Styler->SetComponentStyle(tsOffice2010Blue);
        const int before = moves.Count();
        MouseAt(Pager, WM_LBUTTONDOWN, c.At, MK_LBUTTON);
        MouseAt(Pager, WM_LBUTTONUP, c.At);
        EXPECT_EQ(moves.Count() - before, c.Moves) << c.AeroVista << " " << c.At.X;
    }
}

// A press or a double click on the caption band hands the form to the system's move loop or
// changes its state; a handler run inside may free the ribbon or its form, and the ribbon then
// touches nothing of itself.
TEST_F(PagerGlassPaintTest, AHandlerOrTheMoveLoopThatFreesTheRibbonEndsItsCaptionWork)
{
    delete Pager;
    ASSERT_TRUE(ShowActive(Form.get()));
    TGuardHeap guard;
    const auto freeRibbon = [this] { delete std::exchange(Pager, nullptr); };
    std::function<void()> inLoop;
    const TMoveCommandCatcher moves(Form.get(), [&] {
        if (inLoop)
            inLoop();
    });
    const auto freeOnResize = [&] { Form->SetOnResize(TNotifyEvent([&](TObject*) { freeRibbon(); })); };
    // Sent straight to the window: the ribbon's or its caption layer's.
    const auto send = [](TWinControl* target, UINT message, TPoint at) {
        const HWND window = target->Handle();
        SendMessageW(window, message, MK_LBUTTON, MAKELPARAM(at.X, at.Y));
        SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(at.X, at.Y));
    };
    const struct {
        const char* name;
        std::function<void()> arm;
        bool onLayer;
        UINT message;
    } cases[] = {
        {"move loop from the ribbon", [&] { inLoop = freeRibbon; }, false, WM_LBUTTONDOWN},
        {"move loop from the layer", [&] { inLoop = freeRibbon; }, true, WM_LBUTTONDOWN},
        {"maximized by the ribbon", freeOnResize, false, WM_LBUTTONDBLCLK},
        {"maximized by the layer", freeOnResize, true, WM_LBUTTONDBLCLK},
        {"the ribbon's press handler",
         [&] { Pager->SetOnMouseDown(TMouseEvent([&](TObject*, TMouseButton, TShiftState, int, int) { freeRibbon(); })); },
         false, WM_LBUTTONDOWN},
        {"form freed in the move loop",
         [&] {
             inLoop = [&] {
                 Form.reset();
                 Pager = nullptr;
             };
         },
         true, WM_LBUTTONDOWN},
    };
    for (const auto& c : cases) {
        Pager = new TRurToolBarPager(Form.get());
        Pager->SetParent(Form.get());
        Pager->AddRurPage(u"Home");
        Pager->SetAeroVista(true);
        Pager->Update();
        TCaptionLayer* layer = Pager->CaptionLayer();
        ASSERT_NE(layer, nullptr);
        const TPoint inLayer{layer->Width() / 2, layer->Height() / 2};
        c.arm();
        if (c.onLayer)
            send(layer, c.message, inLayer);
        else
            send(Pager, c.message, Point(inLayer.X + layer->Left(), inLayer.Y + layer->Top()));
        EXPECT_EQ(Pager, nullptr) << c.name;
        inLoop = nullptr;
        if (Form) {
            Form->SetOnResize(TNotifyEvent());
            Form->SetWindowState(wsNormal);
        }
    }
}

// Counts the menu loops a window enters.
class TMenuLoopCounter {
public:
    explicit TMenuLoopCounter(HWND window) : FWindow(window) { SetWindowSubclass(window, Proc, 2, DWORD_PTR(this)); }
    ~TMenuLoopCounter() { RemoveWindowSubclass(FWindow, Proc, 2); }
    int Count = 0;

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR self)
    {
        if (message == WM_ENTERMENULOOP)
            ++reinterpret_cast<TMenuLoopCounter*>(self)->Count;
        return DefSubclassProc(window, message, wParam, lParam);
    }
    HWND FWindow;
};

TEST_F(PagerGlassPaintTest, ARightClickOnTheCaptionBandOpensTheFormsSystemMenu)
{
    ASSERT_TRUE(ShowActive(Form.get()));
    TMenuLoopCounter loops(Form->Handle());
    TMenuWatchdog watchdog;
    const TPoint band = Point(Pager->Width() / 2, Pager->GetCaptionRect().Height() / 2);
    // On glass the layer takes the click and hands it back; off glass the pager has it itself.
    for (const bool glass : {true, false}) {
        Pager->SetAeroVista(glass);
        TWinControl* target = glass ? static_cast<TWinControl*>(Pager->CaptionLayer()) : Pager;
        ASSERT_TRUE(target->Visible());
        const int before = loops.Count;
        QueueKeys({VK_ESCAPE});
        MouseAt(target, WM_RBUTTONDOWN, band, MK_RBUTTON);
        MouseAt(target, WM_RBUTTONUP, band);
        EXPECT_EQ(loops.Count, before + 1) << (glass ? "layer" : "pager");
    }
    // Below the band (the tab row without the scenic look) it does not open.
    const TRect tabs = Pager->GetTabsArea();
    const int before = loops.Count;
    MouseAt(Pager, WM_RBUTTONDOWN, Point(tabs.Right - 30, tabs.Top + 4), MK_RBUTTON);
    MouseAt(Pager, WM_RBUTTONUP, Point(tabs.Right - 30, tabs.Top + 4));
    EXPECT_EQ(loops.Count, before);
}

TEST(PagerCaptionLayerTest, ALayerFreedElsewhereIsForgottenAndMadeAgainOnGlass)
{
    const auto yes = [] { return true; };
    SetRibbonGlassProbes({yes, yes, yes, yes});
    auto pager = std::make_unique<TRurToolBarPager>(nullptr);
    ResetRibbonGlassProbes();
    ASSERT_NE(pager->CaptionLayer(), nullptr);
    delete pager->CaptionLayer();
    EXPECT_EQ(pager->CaptionLayer(), nullptr);
    pager->Caption()->SetCaption(u"Document");  // repaints and re-places the layer it no longer has
    pager->SetAeroVista(false);
    pager->SetAeroVista(true);
    EXPECT_NE(pager->CaptionLayer(), nullptr);
}

TEST(PagerCaptionLayerTest, APagerOutOfGlassModeHasNoLayer)
{
    SetRibbonGlassProbes({nullptr, nullptr, nullptr, [] { return false; }});
    auto pager = std::make_unique<TRurToolBarPager>(nullptr);
    ResetRibbonGlassProbes();
    ASSERT_FALSE(pager->IsAeroVista());
    EXPECT_EQ(pager->CaptionLayer(), nullptr);
}

} // namespace
