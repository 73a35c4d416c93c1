// Real owner-drawn menus under the display: a pop-up with side bar, images, checks and a sub-menu
// opened and navigated by keys, its windows subclassed, cut and framed and given back cleanly; a
// main menu's drop-down; the MDI Window menu built by the menu and the active child's icon on the
// menu bar.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "Forms.h"
#include "GuardHeap.h"
#include "GuiTestSupport.h"
#include "HalvedImage.h"
#include "KeptExceptions.h"
#include "MenuWaits.h"
#include "MenuTestSupport.h"
#include "PngImage.h"
#include "RurMenus_Engine.h"
#include "RurMenuStylers.h"
#include "ToolBarTestSupport.h"
#include "WideText.h"

namespace {

// Steps run one after another from a timer while a menu loop runs; a step that returns false is
// tried again on the next tick.
class TMenuScript {
public:
    explicit TMenuScript(std::vector<std::function<bool()>> steps) : FSteps(std::move(steps))
    {
        Current = this;
        FTimer = SetTimer(nullptr, 0, 120, &Tick);
    }
    ~TMenuScript()
    {
        KillTimer(nullptr, FTimer);
        Current = nullptr;
    }
    bool Finished() const { return FNext == FSteps.size(); }
    size_t StepsDone() const { return FNext; }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        TMenuScript* s = Current;
        if (s && s->FNext < s->FSteps.size() && s->FSteps[s->FNext]())
            ++s->FNext;
    }
    static inline TMenuScript* Current = nullptr;
    std::vector<std::function<bool()>> FSteps;
    size_t FNext = 0;
    UINT_PTR FTimer;
};

// The screen's pixels of a rectangle.
std::unique_ptr<TBitmap> Grab(const RECT& r)
{
    auto bitmap = Bitmap32(r.right - r.left, r.bottom - r.top);
    HDC screen = GetDC(nullptr);
    BitBlt(bitmap->Canvas()->Handle(), 0, 0, r.right - r.left, r.bottom - r.top, screen, r.left, r.top, SRCCOPY);
    ReleaseDC(nullptr, screen);
    return bitmap;
}

void SaveBeside(TBitmap* bitmap, const String& suffix)
{
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    String file = FromWidePtr(path);
    file = file.substr(0, file.find_last_of(u'.')) + suffix;
    TPngImage png;
    png.Assign(bitmap);
    png.SaveToFile(file);
}

bool HasRegion(HWND wnd)
{
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    const int kind = GetWindowRgn(wnd, region);
    DeleteObject(region);
    return kind == SIMPLEREGION || kind == COMPLEXREGION;
}

void Key(WORD key)
{
    QueueKeys({key});
}

class MenuWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        FForm = std::make_unique<TForm>(nullptr);
        FForm->SetBounds(60, 60, 420, 320);
        FForm->SetCaption(u"Menus");
        ASSERT_TRUE(ShowActive(FForm.get()));
    }
    std::unique_ptr<TForm> FForm;
};

} // namespace

TEST_F(MenuWindows, AnOwnerDrawnPopupWithSideBarImagesChecksAndASubMenu)
{
    auto images = SolidImages(16, 16, {TColor(0x2060D0), TColor(0x30A040)});
    TRurMenuStyler styler(FForm.get());
    styler.SideBar()->SetVisible(true);
    styler.SideBar()->SetVisibleIn(viAnyLevel);
    styler.SideBar()->SetCaption(u"Tavin");
    styler.SideBar()->Font()->SetSize(12);
    styler.SideBar()->Background()->SetColor(0x9C6B3A);
    styler.SideBar()->Background()->SetColorTo(0xE0B080);
    styler.SideBar()->Background()->SetGradientDirection(RurMenus::gdVertical);
    styler.Background()->SetColorTo(0xF0E0D8);
    auto* menu = new TRurPopupMenu(FForm.get());
    menu->SetMenuStyler(&styler);
    menu->SetImages(images.get());
    std::vector<String> log;
    auto add = [&](TMenuItem* parent, const String& caption) {
        TMenuItem* item = AddItem(parent, caption);
        item->SetOnClick([&log, item](TObject*) { log.push_back(item->Caption()); });
        return item;
    };
    add(menu->Items(), u"&New")->SetImageIndex(0);
    add(menu->Items(), u"&Open...")->SetShortCut(ShortCut('O', {ssCtrl}));
    add(menu->Items(), u"-");
    TMenuItem* ruler = add(menu->Items(), u"&Ruler");
    ruler->SetChecked(true);
    TMenuItem* grid = add(menu->Items(), u"&Grid");
    grid->SetChecked(true);
    grid->SetImageIndex(1);
    add(menu->Items(), u"Disabled")->SetEnabled(false);
    TMenuItem* recent = add(menu->Items(), u"Re&cent");
    add(recent, u"First.txt");
    add(recent, u"Second.txt");

    std::vector<HWND> seen;
    bool subclassed = false, cut = false, subMenuSubclassed = false;
    TColor frame = clNone, sideBarPixel = clNone, subFrame = clNone;
    TMenuScript script({
        [&] { return !OpenMenuWindows().empty(); },
        [&] {
            HWND popup = OpenMenuWindows().front();
            seen.push_back(popup);
            subclassed = IsPopupWindowSubclassed(popup);
            cut = HasRegion(popup);
            Key(VK_DOWN);
            return true;
        },
        [&] {
            // Down to "Recent" (the disabled item is passed too) and into its sub-menu.
            for (int i = 0; i < 5; ++i)
                Key(VK_DOWN);
            Key(VK_RIGHT);
            return true;
        },
        [&] { return OpenMenuWindows().size() >= 2; },
        [&] {
            // Both windows painted: the picture of the open menu, as the user sees it.
            std::vector<HWND> windows = OpenMenuWindows();
            subMenuSubclassed = IsPopupWindowSubclassed(windows.front());
            seen.push_back(windows.front());
            RECT all{}, r{};
            for (HWND w : windows) {
                GetWindowRect(w, &r);
                UnionRect(&all, &all, &r);
            }
            auto shot = Grab(all);
            SaveBeside(shot.get(), u"-popup.png");
            RECT main{};
            GetWindowRect(windows.back(), &main);
            const int x = main.left - all.left, y = main.top - all.top;
            frame = PixelOf(shot.get(), x + 1, y + 1);
            RECT sub{};
            GetWindowRect(windows.front(), &sub);
            // The sub-menu's right frame line where its region ends, after it moved to its item.
            subFrame = PixelOf(shot.get(), sub.right - all.left - MenuExtraWidth - 2, (sub.top + sub.bottom) / 2 - all.top);
            sideBarPixel = PixelOf(shot.get(), x + 8, y + 40);
            Key(VK_DOWN);
            Key(VK_RETURN);
            return true;
        },
    });
    TMenuWatchdog watchdog;
    menu->Popup(FForm->ClientToScreen(Point(20, 20)));
    ASSERT_TRUE(script.Finished()) << "steps done: " << script.StepsDone();
    EXPECT_TRUE(subclassed);
    EXPECT_TRUE(cut) << "the system frame and the extra width are cut off";
    EXPECT_TRUE(subMenuSubclassed);
    EXPECT_EQ(frame, styler.MenuBorderColor());
    EXPECT_EQ(subFrame, styler.MenuBorderColor());
    EXPECT_NE(sideBarPixel, styler.Background()->Color()) << "the side bar band";
    EXPECT_EQ(log, std::vector<String>{u"Second.txt"});
    // Hidden again, the windows carry no region; the subclass stays for their life.
    for (HWND w : seen) {
        if (IsWindow(w)) {
            EXPECT_FALSE(HasRegion(w));
        }
    }
    menu->SetImages(nullptr);
}

// A pop-up as the user sees it once painted, with the screen rectangles of its items.
struct TShownPopup {
    std::unique_ptr<TBitmap> Shot;
    RECT Window{};
    std::vector<RECT> Items;
    // The screen pixel at (x, y).
    TColor At(int x, int y) const { return PixelOf(Shot.get(), x - Window.left, y - Window.top); }
};

TShownPopup ShowPopup(TRurPopupMenu* menu, TPoint at)
{
    TShownPopup shown;
    TMenuScript script({
        [&] { return !OpenMenuWindows().empty(); },
        [&] {
            GetWindowRect(OpenMenuWindows().front(), &shown.Window);
            shown.Shot = Grab(shown.Window);
            for (int i = 0; i < menu->Items()->Count(); ++i) {
                RECT r{};
                GetMenuItemRect(nullptr, menu->Handle(), UINT(i), &r);
                shown.Items.push_back(r);
            }
            Key(VK_ESCAPE);
            return true;
        },
    });
    TMenuWatchdog watchdog;
    menu->Popup(at);
    EXPECT_TRUE(script.Finished());
    return shown;
}

// The background picture sits on the background's own colour, and a new picture, or the same in
// a taller pop-up, shows alone.
TEST_F(MenuWindows, ABackgroundPictureShowsOnTheBackgroundColourAndFollowsItsChanges)
{
    TRurMenuStyler styler(FForm.get());
    TBackground* background = styler.Background();
    background->SetPosition(bpBottomRight);
    auto* menu = new TRurPopupMenu(FForm.get());
    menu->SetMenuStyler(&styler);
    for (const char16_t* caption : {u"Open", u"Save", u"Close"})
        AddItem(menu->Items(), caption);
    constexpr int Side = 24;
    // A solid picture but for its bottom-left pixel, the colour its transparent drawing leaves out.
    const auto setPicture = [&](TColor colour) {
        auto picture = Bitmap32(Side, Side, colour);
        picture->Canvas()->SetPixels(0, Side - 1, TColor(0x00FF00));
        TPicture holder;
        holder.Assign(picture.get());
        background->SetImage(&holder);
    };
    const TPoint at = FForm->ClientToScreen(Point(20, 20));
    // The picture's middle, and a pixel of the first row's background right of its caption.
    const auto pictureMiddle = [](const TShownPopup& p) {
        return Point(p.Items.back().right - MenuExtraWidth - Side / 2, p.Items.back().bottom - Side / 2);
    };
    const auto firstRowBack = [](const TShownPopup& p) {
        return Point(p.Items.front().right - MenuExtraWidth - 6, p.Items.front().top + 3);
    };

    setPicture(TColor(0x2060D0));
    TShownPopup shown = ShowPopup(menu, at);
    SaveBeside(shown.Shot.get(), u"-background.png");
    ASSERT_EQ(shown.Items.size(), 3u);
    TPoint p = firstRowBack(shown);
    EXPECT_EQ(shown.At(p.X, p.Y), background->Color()) << "a row away from the picture";
    p = pictureMiddle(shown);
    EXPECT_EQ(shown.At(p.X, p.Y), TColor(0x2060D0));

    setPicture(TColor(0x30A040));
    shown = ShowPopup(menu, at);
    EXPECT_EQ(shown.At(p.X, p.Y), TColor(0x30A040)) << "the changed picture";

    // Taller, with a third picture: where the picture stood the background shows.
    const TPoint before = Point(p.X - shown.Window.left, p.Y - shown.Window.top);
    for (const char16_t* caption : {u"Print", u"Send", u"Exit"})
        AddItem(menu->Items(), caption);
    setPicture(TColor(0xC04080));
    shown = ShowPopup(menu, at);
    p = pictureMiddle(shown);
    EXPECT_EQ(shown.At(p.X, p.Y), TColor(0xC04080));
    EXPECT_EQ(PixelOf(shown.Shot.get(), before.X, before.Y), background->Color());
}

// The pop-up's background reaches below its last shown item, also when the menu's last item is
// not shown (a separator left out by line reduction, or a hidden item).
TEST_F(MenuWindows, TheBackgroundReachesBelowTheLastShownItem)
{
    TRurMenuStyler styler(FForm.get());
    constexpr TColor Back = TColor(0x2060D0);
    styler.Background()->SetColor(Back);
    styler.Background()->SetColorTo(Back);
    struct TCase {
        const char* What;
        const char16_t* Last;
        bool Visible;
    } cases[] = {
        {"a last shown item", u"Print", true},
        {"a trailing separator", u"-", true},
        {"a hidden item", u"Print", false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        auto* menu = new TRurPopupMenu(FForm.get());
        menu->SetMenuStyler(&styler);
        for (const char16_t* caption : {u"Open", u"Save"})
            AddItem(menu->Items(), caption);
        AddItem(menu->Items(), c.Last)->SetVisible(c.Visible);
        const TShownPopup shown = ShowPopup(menu, FForm->ClientToScreen(Point(20, 20)));
        const RECT last = shown.Items[c.Last == String(u"-") || !c.Visible ? 1 : 2];
        EXPECT_EQ(shown.At(last.left + 40, last.bottom - 1), Back);
        delete menu;
    }
}

// Right to left the system mirrors the pop-up: an item's image stands at the item's right with the
// caption left of it, and either way the image shows the right way round.
TEST_F(MenuWindows, AnItemsImageStandsWhereTheItemReadsFromTheRightWayRound)
{
    const auto images = HalvedImage();
    for (TBiDiMode mode : {bdLeftToRight, bdRightToLeft}) {
        auto* menu = new TRurPopupMenu(FForm.get());
        menu->SetBiDiMode(mode);
        menu->SetImages(images.get());
        AddItem(menu->Items(), u"Open")->SetImageIndex(0);
        AddItem(menu->Items(), u"Save");
        const TShownPopup shown = ShowPopup(menu, FForm->ClientToScreen(Point(200, 20)));
        ASSERT_FALSE(shown.Items.empty());
        // The item's visible width: the window's region hides the extra width at its right.
        const RECT item = shown.Items.front();
        const int left = mode == bdRightToLeft ? int(item.left) + MenuExtraWidth : int(item.left);
        const int width = int(item.right - item.left) - MenuExtraWidth;
        std::string row;
        for (int x = left; x < left + width; ++x)
            row += HalvedImageInk(COLORREF(ColorToRGB(shown.At(x, (item.top + item.bottom) / 2))));
        ASSERT_NO_FATAL_FAILURE(ExpectHalvedImageWhereTheItemReadsFrom(row, mode == bdRightToLeft));
        delete menu;
    }
}

// The dark pixels of each column of the first item as the screen shows it, from the item's
// reading start (its right end right to left) up to the extra width the window's region hides.
std::vector<int> DarkColumnsFromStart(const TShownPopup& shown, TBiDiMode mode)
{
    std::vector<int> columns;
    if (shown.Items.empty())
        return columns;
    const RECT item = shown.Items.front();
    const bool rtl = mode == bdRightToLeft;
    const int left = rtl ? int(item.left) + MenuExtraWidth : int(item.left);
    const int right = rtl ? int(item.right) : int(item.right) - MenuExtraWidth;
    for (int i = 0; i < right - left; ++i) {
        const int x = rtl ? right - 1 - i : left + i;
        int dark = 0;
        for (int y = int(item.top); y < int(item.bottom); ++y)
            dark += HalvedImageInk(COLORREF(ColorToRGB(shown.At(x, y)))) == 'T';
        columns.push_back(dark);
    }
    return columns;
}

// An item's caption starts beside the image column and its short cut ends at the far end, in
// either direction and whether GDI or GDI+ writes the text; the smooth caption stands where the
// plain one does, not under the short cut, and reads the right way round.
TEST_F(MenuWindows, TheSmoothCaptionStandsWhereThePlainOneDoesClearOfTheShortCut)
{
    for (TBiDiMode mode : {bdLeftToRight, bdRightToLeft}) {
        auto* menu = new TRurPopupMenu(FForm.get());
        menu->SetBiDiMode(mode);
        // An L's stem stands at its left, whichever way the item reads.
        AddItem(menu->Items(), u"L", ShortCut('O', {ssCtrl}));
        AddItem(menu->Items(), u"Save");
        struct TInk {
            size_t First = 0, Last = 0;
            // The caption's columns at its left and right end on screen.
            int CaptionLeft = 0, CaptionRight = 0;
        };
        const auto inkOf = [&](RurGDIP::TAntiAlias antiAlias) {
            menu->CurrentMenuStyler()->SetAntiAlias(antiAlias);
            const std::vector<int> columns =
                DarkColumnsFromStart(ShowPopup(menu, FForm->ClientToScreen(Point(380, 20))), mode);
            TInk ink;
            const auto inked = [](int dark) { return dark > 0; };
            const auto first = std::ranges::find_if(columns, inked);
            if (first == columns.end())
                return ink;
            const auto captionEnd = std::find_if_not(first, columns.end(), inked);
            ink.First = size_t(first - columns.begin());
            ink.Last = size_t(std::find_if(columns.rbegin(), columns.rend(), inked).base() - columns.begin()) - 1;
            const bool rtl = mode == bdRightToLeft;
            ink.CaptionLeft = rtl ? *(captionEnd - 1) : *first;
            ink.CaptionRight = rtl ? *first : *(captionEnd - 1);
            return ink;
        };
        const TInk plain = inkOf(RurGDIP::aaNone), smooth = inkOf(RurGDIP::aaAntiAlias);
        for (const bool isSmooth : {false, true}) {
            const TInk& ink = isSmooth ? smooth : plain;
            SCOPED_TRACE(testing::Message() << (mode == bdRightToLeft ? "right to left, " : "left to right, ")
                                            << (isSmooth ? "GDI+" : "GDI"));
            ASSERT_GT(ink.Last, ink.First) << "text shows";
            EXPECT_GT(ink.CaptionLeft, ink.CaptionRight) << "the caption drawn the right way round";
        }
        const int slack = Scaled(3, GetMenuDPIScale());
        EXPECT_NEAR(int(smooth.First), int(plain.First), slack) << "where the caption starts";
        EXPECT_NEAR(int(smooth.Last), int(plain.Last), slack) << "where the short cut ends";
        delete menu;
    }
}

// The window of a right-aligned two-item pop-up opened at the point.
RECT RightAlignedPopupWindow(TForm* form, TBiDiMode bidi, TPoint at)
{
    auto* menu = new TRurPopupMenu(form);
    menu->SetBiDiMode(bidi);
    menu->SetAlignment(paRight);
    AddItem(menu->Items(), u"First item");
    AddItem(menu->Items(), u"Second item");
    return ShowPopup(menu, at).Window;
}

TEST_F(MenuWindows, ARightAlignedPopupEndsAtItsPointDespiteTheExtraWidth)
{
    const TPoint at = FForm->ClientToScreen(Point(300, 40));
    const RECT r = RightAlignedPopupWindow(FForm.get(), bdLeftToRight, at);
    // The region ends the visible menu MenuExtraWidth + 1 pixels before the window's right.
    EXPECT_LE(std::abs(int(r.right) - MenuExtraWidth - 1 - at.X), 3) << r.right << " for " << at.X;
}

// Right to left the system mirrors the alignment, so a right-aligned menu opens to the right of
// its point, and mirrors the window's region, which then hides the extra width at the window's
// left: the visible menu starts at the point. (Wine draws no item of a right-to-left menu, so
// there the region is never made; the window's place is what is checked.)
TEST_F(MenuWindows, ARightToLeftPopupAlignedRightStartsAtItsPoint)
{
    const TPoint at = FForm->ClientToScreen(Point(100, 40));
    const RECT r = RightAlignedPopupWindow(FForm.get(), bdRightToLeft, at);
    EXPECT_LE(std::abs(int(r.left) + MenuExtraWidth + 1 - at.X), 3) << r.left << " for " << at.X;
}

TEST_F(MenuWindows, AnItemThatFreesItsPopupMenuEndsThePopupThere)
{
    TGuardHeap guard;
    auto* menu = new TRurPopupMenu(FForm.get());
    bool closed = false;
    menu->SetOnClose([&](TObject*) { closed = true; });
    AddItem(menu->Items(), u"Close")->SetOnClick([&](TObject*) { delete menu; });
    TMenuScript script({
        [&] { return !OpenMenuWindows().empty(); },
        [&] {
            QueueKeys({VK_DOWN, VK_RETURN});
            return true;
        },
    });
    TMenuWatchdog watchdog;
    menu->Popup(FForm->ClientToScreen(Point(20, 20)));
    ASSERT_TRUE(script.Finished());
    EXPECT_FALSE(closed) << "the freed menu's OnClose is not read";
}

TEST_F(MenuWindows, MainMenuDropDownJoinsItsBarItem)
{
    auto* menu = new TRurMainMenu(FForm.get());
    menu->BeginUpdate();
    TMenuItem* file = AddItem(menu->Items(), u"&File");
    AddItem(file, u"&Open");
    AddItem(file, u"&Close");
    AddItem(menu->Items(), u"&Edit");
    menu->EndUpdate();
    FForm->SetMenu(menu);
    PumpFor(50);
    RedrawWindow(FForm->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    // The bar in the root items' gradient, beyond its last item to the window's end.
    RECT window{}, edit{};
    GetWindowRect(FForm->Handle(), &window);
    ASSERT_TRUE(GetMenuItemRect(FForm->Handle(), menu->Handle(), 1, &edit));
    auto bar = Grab(RECT{window.left, edit.top, window.right, edit.bottom});
    const TColor beyond = PixelOf(bar.get(), bar->Width() - 12, bar->Height() / 2);
    TRootItem* look = menu->CurrentMenuStyler()->RootItem();
    EXPECT_NE(beyond, ColorToRGB(clMenu));
    for (int shift : {0, 8, 16}) {
        const int channel = beyond >> shift & 0xFF;
        EXPECT_GE(channel, int(look->Color() >> shift & 0xFF)) << shift;
        EXPECT_LE(channel, int(look->ColorTo() >> shift & 0xFF)) << shift;
    }
    TColor underRoot = clNone, frame = clNone;
    bool subclassed = false;
    TMenuScript script({
        [&] { return !OpenMenuWindows().empty(); },
        [&] {
            HWND drop = OpenMenuWindows().front();
            subclassed = IsPopupWindowSubclassed(drop);
            RECT r{}, item{};
            GetWindowRect(drop, &r);
            GetMenuItemRect(FForm->Handle(), menu->Handle(), 0, &item);
            auto shot = Grab(r);
            RECT form{}, both{};
            GetWindowRect(FForm->Handle(), &form);
            UnionRect(&both, &form, &r);
            SaveBeside(Grab(both).get(), u"-menubar.png");
            underRoot = PixelOf(shot.get(), (item.left + item.right) / 2 - r.left, 1);
            frame = PixelOf(shot.get(), shot->Width() - MenuExtraWidth - 2, 1);
            Key(VK_ESCAPE);
            Key(VK_ESCAPE);
            return true;
        },
    });
    TMenuWatchdog watchdog;
    // The bar's keyboard mode on its first item, then down into its drop-down (owner-drawn items
    // have no text the system could match an accelerator against).
    PostMessageW(FForm->Handle(), WM_SYSCOMMAND, SC_KEYMENU, 0);
    QueueKeys({VK_DOWN});
    EXPECT_TRUE(PumpUntil([&] { return script.Finished(); }, 5000)) << "steps done: " << script.StepsDone();
    PumpFor(100);
    EXPECT_TRUE(subclassed);
    EXPECT_EQ(underRoot, menu->CurrentMenuStyler()->Background()->Color()) << "the frame is open under File";
    EXPECT_EQ(frame, menu->CurrentMenuStyler()->MenuBorderColor());

    // A side bar switched on for a main menu that shows in a window measures its items again.
    TRurMenuStyler styler(FForm.get());
    menu->SetMenuStyler(&styler);
    HMENU dropDown = file->Handle();
    AppendMenuW(dropDown, MF_STRING, 0x7F00, L"marker");
    styler.SideBar()->SetVisible(true);
    EXPECT_EQ(GetMenuItemCount(dropDown), 2) << "rebuilt";
    menu->SetMenuStyler(nullptr);
    FForm->SetMenu(nullptr);
}

namespace {

// Another subclasser of the MDI client: it must keep hearing what the kit does not take.
LRESULT CALLBACK CountingSubclass(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data)
{
    if (msg == WM_MDIREFRESHMENU)
        ++*reinterpret_cast<int*>(data);
    return DefSubclassProc(wnd, msg, wParam, lParam);
}

std::vector<String> Captions(TMenuItem* item)
{
    std::vector<String> captions;
    for (int i = 0; i < item->Count(); ++i)
        captions.push_back(item->Items(i)->Caption());
    return captions;
}

// Shows an MDI frame with a kit main menu whose "Window" item is its Window menu, then a child of
// each caption, the last one active; false when the frame or a child does not come up.
bool ShowMdiFrame(std::unique_ptr<TForm>& frame, TRurMainMenu*& menu, TMenuItem*& window,
                  std::initializer_list<const char16_t*> children)
{
    frame = std::make_unique<TForm>(nullptr);
    frame->SetFormStyle(fsMDIForm);
    menu = new TRurMainMenu(frame.get());
    window = AddItem(menu->Items(), u"Window");
    frame->SetMenu(menu);
    if (!ShowActive(frame.get()))
        return false;
    menu->Refresh();
    frame->SetWindowMenu(window);
    for (const char16_t* caption : children) {
        auto* child = new TForm(frame.get());
        child->SetCaption(caption);
        child->SetFormStyle(fsMDIChild);
        if (!PumpUntil([&] { return frame->ActiveMDIChild() == child; }))
            return false;
    }
    return true;
}

} // namespace

TEST(MenuWindowMenu, TheMdiWindowMenuListsChildrenInCaptionOrder)
{
    auto frame = std::make_unique<TForm>(nullptr);
    frame->SetFormStyle(fsMDIForm);
    frame->SetBounds(40, 40, 600, 420);
    auto* menu = new TRurMainMenu(frame.get());
    menu->BeginUpdate();
    AddItem(menu->Items(), u"File");
    TMenuItem* window = AddItem(menu->Items(), u"Window");
    AddItem(window, u"Tile");
    menu->EndUpdate();
    ASSERT_TRUE(ShowActive(frame.get()));
    HWND client = frame->ClientHandle();
    int heard = 0;
    SetWindowSubclass(client, &CountingSubclass, 1, reinterpret_cast<DWORD_PTR>(&heard));
    // Taken by the window, the menu hooks the client over the other subclasser.
    frame->SetMenu(menu);
    ASSERT_EQ(menu->HookedMdiClient(), client);

    // Without a Window menu the frame does not qualify: the refresh goes on to the others.
    int before = heard;
    SendMessageW(client, WM_MDIREFRESHMENU, 0, 0);
    EXPECT_EQ(heard, before + 1);

    frame->SetWindowMenu(window);
    // In the order of a sorted string list, letter case aside: "alpha" before "Zeta".
    for (const char16_t* caption : {u"Zeta", u"alpha"}) {
        auto* child = new TForm(frame.get());
        child->SetCaption(caption);
        child->SetFormStyle(fsMDIChild);
        ASSERT_TRUE(PumpUntil([&] { return frame->ActiveMDIChild() == child; }));
    }
    before = heard;
    SendMessageW(client, WM_MDIREFRESHMENU, 0, 0);
    EXPECT_EQ(heard, before) << "the menu builds the list itself";
    EXPECT_EQ(Captions(window), (std::vector<String>{u"Tile", u"-", u"1 alpha", u"2 Zeta"}));
    TMenuItem* alpha = window->Items(2);
    EXPECT_TRUE(alpha->RadioItem());
    EXPECT_EQ(alpha->GroupIndex(), 205);
    EXPECT_TRUE(alpha->Checked()) << "the active child";
    EXPECT_FALSE(window->Items(3)->Checked());
    // Choosing an entry activates its child.
    window->Items(3)->Click();
    EXPECT_TRUE(PumpUntil([&] { return frame->ActiveMDIChild() && frame->ActiveMDIChild()->Caption() == u"Zeta"; }));

    // After a separator of the menu's own the marker stands for nothing, even in a menu that
    // keeps its separators.
    menu->SetAutoLineReduction(maManual);
    auto* line = new TMenuItem(frame.get());
    line->SetCaption(u"-");
    window->Insert(1, line);
    SendMessageW(client, WM_MDIREFRESHMENU, 0, 0);
    const TMenuItem* marker = menu->FindItem(0xABCD, fkShortCut);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->AutoLineReduction(), maAutomatic);
    std::vector<String> shown;
    for (const TMenuItem* item : window->ShownItems())
        shown.push_back(item->Caption());
    EXPECT_EQ(shown, (std::vector<String>{u"Tile", u"-", u"1 alpha", u"2 Zeta"}));

    // Freed, the menu gives the client back; the other subclasser still hears the client.
    frame->SetMenu(nullptr);
    delete menu;
    const int after = heard;
    SendMessageW(client, WM_MDIREFRESHMENU, 0, 0);
    EXPECT_EQ(heard, after + 1);
    RemoveWindowSubclass(client, &CountingSubclass, 1);
}

// A frame whose window takes the menu (shown with it, or its window made anew, which brings a new
// client) has the kit build its Window menu without the program asking the menu to refresh.
TEST(MenuWindowMenu, TheFramesWindowTakingTheMenuHooksItsClient)
{
    for (bool remade : {false, true}) {
        SCOPED_TRACE(remade ? "window made anew" : "window made once");
        auto frame = std::make_unique<TForm>(nullptr);
        frame->SetFormStyle(fsMDIForm);
        auto* menu = new TRurMainMenu(frame.get());
        TMenuItem* window = AddItem(menu->Items(), u"Window");
        frame->SetWindowMenu(window);
        frame->SetMenu(menu);
        ASSERT_TRUE(ShowActive(frame.get()));
        if (remade) {
            HWND first = frame->ClientHandle();
            frame->RecreateWnd();
            ASSERT_TRUE(frame->HandleAllocated() && frame->ClientHandle() != first);
        }
        for (const char16_t* caption : {u"Two", u"One"}) {
            auto* child = new TForm(frame.get());
            child->SetCaption(caption);
            child->SetFormStyle(fsMDIChild);
            ASSERT_TRUE(PumpUntil([&] { return frame->ActiveMDIChild() == child; }));
        }
        SendMessageW(frame->ClientHandle(), WM_MDIREFRESHMENU, 0, 0);
        ASSERT_EQ(Captions(window), (std::vector<String>{u"-", u"1 One", u"2 Two"}));
        EXPECT_TRUE(window->Items(1)->Checked()) << "the active child";
        EXPECT_FALSE(window->Items(2)->Checked());
        frame->SetMenu(nullptr);
    }
}

// Choosing a child in the Window menu activates it, which makes the list again: the entry chosen
// is gone by then, and the new list's entry of that child is the one checked.
TEST(MenuWindowMenu, ChoosingAnEntryRebuildsTheListWithoutTouchingTheFreedEntry)
{
    std::unique_ptr<TForm> frame;
    TRurMainMenu* menu = nullptr;
    TMenuItem* window = nullptr;
    ASSERT_TRUE(ShowMdiFrame(frame, menu, window, {u"One", u"Two"}));
    TGuardHeap guard; // the list made from here on is watched
    SendMessageW(frame->ClientHandle(), WM_MDIREFRESHMENU, 0, 0);
    ASSERT_EQ(Captions(window), (std::vector<String>{u"-", u"1 One", u"2 Two"}));
    window->Items(1)->Click();
    ASSERT_TRUE(PumpUntil([&] { return frame->ActiveMDIChild() && frame->ActiveMDIChild()->Caption() == u"One"; }));
    ASSERT_EQ(Captions(window), (std::vector<String>{u"-", u"1 One", u"2 Two"}));
    EXPECT_TRUE(window->Items(1)->Checked());
    EXPECT_FALSE(window->Items(2)->Checked());
    frame->SetMenu(nullptr);
}

// The menu's change handler runs as the Window menu's list is made, inside the MDI client's
// window procedure: its exception reaches the application's handler and never the system's code
// that called the procedure (a 32-bit program ends there). The next refresh makes the whole list.
TEST(MenuWindowMenu, AChangeHandlersExceptionWhileTheListIsMadeReachesTheApplication)
{
    std::unique_ptr<TForm> frame;
    TRurMainMenu* menu = nullptr;
    TMenuItem* window = nullptr;
    ASSERT_TRUE(ShowMdiFrame(frame, menu, window, {u"One"}));
    ASSERT_EQ(Captions(window), (std::vector<String>{u"-", u"1 One"}));
    TKeptExceptions reported;
    // Raised as the child's entry is added again (not as the old one goes, in its destructor).
    menu->SetOnChange(TMenuChangeEvent([window](TObject*, TMenuItem*, bool) {
        if (window->Count() == 2)
            throw Exception(u"changed");
    }));
    EXPECT_NO_THROW(SendMessageW(frame->ClientHandle(), WM_MDIREFRESHMENU, 0, 0));
    EXPECT_EQ(reported.Messages, std::vector<String>{u"changed"});
    // Its update bracket closed with it: a menu left updating paints no item of its bar.
    EXPECT_FALSE(menu->MenuUpdating());
    menu->SetOnChange(TMenuChangeEvent());
    SendMessageW(frame->ClientHandle(), WM_MDIREFRESHMENU, 0, 0);
    EXPECT_EQ(Captions(window), (std::vector<String>{u"-", u"1 One"}));
    frame->SetMenu(nullptr);
}

TEST(MenuWindowMenu, TheActiveChildsIconSitsBeforeTheFirstMenuBarItem)
{
    auto frame = std::make_unique<TForm>(nullptr);
    frame->SetFormStyle(fsMDIForm);
    frame->SetBounds(40, 40, 600, 420);
    auto* menu = new TRurMainMenu(frame.get());
    TMenuItem* file = AddItem(menu->Items(), u"File");
    TMenuItem* edit = AddItem(menu->Items(), u"Edit");
    frame->SetMenu(menu);
    TRootItem* root = menu->CurrentMenuStyler()->RootItem();
    root->SetColor(0x20A040);
    root->SetColorTo(0xE0E0E0);
    ASSERT_TRUE(ShowActive(frame.get()));
    constexpr TColor marker = 0x7F00FF;
    auto paint = [&](TMenuItem* item, const TRect& r) {
        auto bitmap = Bitmap32(100, 24, marker);
        DrawMdiChildIcon(menu, item, r, bitmap->Canvas()->Handle());
        return bitmap;
    };
    const TRect firstItem = Rect(40, 0, 90, 24);

    EXPECT_EQ(PixelOf(paint(file, firstItem).get(), 6, 10), marker) << "no MDI child yet";

    auto* child = new TForm(frame.get());
    child->SetCaption(u"Child");
    child->SetFormStyle(fsMDIChild);
    ASSERT_TRUE(PumpUntil([&] { return frame->ActiveMDIChild() == child; }));
    // A small red icon of the child's own, for a class that brings none.
    auto red = Bitmap32(16, 16, clRed);
    HBITMAP opaque = CreateBitmap(16, 16, 1, 1, nullptr);
    ICONINFO info{TRUE, 0, 0, opaque, red->Handle()};
    HICON icon = CreateIconIndirect(&info);
    DeleteObject(opaque);
    SendMessageW(child->Handle(), WM_SETICON, ICON_SMALL, LParamOf(icon));

    // Not the first item, no room left of the item, or less room than the icon: nothing.
    const struct {
        TMenuItem* item;
        TRect rect;
    } nothing[] = {{edit, firstItem}, {file, Rect(4, 0, 60, 24)}, {file, Rect(12, 0, 60, 24)}};
    for (const auto& c : nothing)
        EXPECT_EQ(PixelOf(paint(c.item, c.rect).get(), 6, 10), marker) << c.rect.Left;

    // The menu bar's colour from the left margin to the item (a gradient only from top to
    // bottom), and the icon right-aligned before the item.
    for (auto direction : {RurMenus::gdHorizontal, RurMenus::gdVertical}) {
        root->SetGradientDirection(direction);
        auto bitmap = paint(file, firstItem);
        EXPECT_EQ(PixelOf(bitmap.get(), 3, 10), marker) << "the left margin stays";
        EXPECT_EQ(PixelOf(bitmap.get(), 6, 0), TColor(0x20A040));
        const TColor bottom = PixelOf(bitmap.get(), 6, 23);
        if (direction == RurMenus::gdHorizontal)
            EXPECT_EQ(bottom, TColor(0x20A040));
        else
            EXPECT_GT(GetRValue(bottom), 0xC0) << std::hex << bottom << " near the bar's second colour";
        EXPECT_EQ(CountOf(bitmap.get(), Rect(24, 2, 40, 18), clRed), 256);
        EXPECT_EQ(PixelOf(bitmap.get(), 45, 10), marker) << "the item itself is left alone";
    }
    SendMessageW(child->Handle(), WM_SETICON, ICON_SMALL, 0);
    DestroyIcon(icon);
}
