// The kit's menus as components: their stylers, the component style, the handlers on items, the
// update bracket, the version and the pop-up placement helpers and rule.
#include <gtest/gtest.h>

#include "ExtCtrls.h"
#include "Forms.h"
#include "MenuTestSupport.h"
#include "RurMenuStylers.h"

namespace {

// Counts direct children whose class is exactly the given one; descendants of that class and
// components owned further down are left out.
int CountOwned(TComponent* owner, TClass type)
{
    int count = 0;
    for (int i = 0; i < owner->ComponentCount(); ++i)
        count += owner->Components(i)->ClassType() == type;
    return count;
}

// Records where it would open instead of opening.
class TRecordingPopupMenu : public TRurPopupMenu {
    TAVIN_CLASS(TRecordingPopupMenu, TRurPopupMenu)
public:
    using TRurPopupMenu::TRurPopupMenu;
    // PopupAtControl ends in this virtual call, so overriding it captures the computed screen
    // point without a menu appearing and waiting for input.
    void Popup(int X, int Y) override { Opened = Point(X, Y); }
    TPoint Opened{-1, -1};
};

} // namespace

TEST(MenuComponents, StylersInternalExternalAndBack)
{
    TRurPopupMenu menu(nullptr);
    TCustomRurMenuStyler* internal = menu.CurrentMenuStyler();
    ASSERT_NE(internal, nullptr);
    EXPECT_EQ(internal->Name(), u"InternalMenuStyler");
    EXPECT_EQ(internal->Owner(), &menu);
    EXPECT_EQ(internal->Menu(), nullptr) << "not yet bound";
    {
        // The block ends the external styler's life while the menu still uses it, which is what
        // the checks after it need.
        TRurMenuStyler external(nullptr);
        menu.SetMenuStyler(&external);
        EXPECT_EQ(menu.CurrentMenuStyler(), &external);
        EXPECT_EQ(external.Menu(), &menu);
        // From here on the pointer kept in internal dangles and must not be used again.
        EXPECT_EQ(menu.Core().InternalMenuStyler(), nullptr) << "the internal styler is freed";
        // The external styler was made without an owner, so using it adds nothing to the menu's
        // components, and the internal one has left the list.
        EXPECT_EQ(menu.ComponentCount(), 0);
    }
    // Freeing the external styler falls back to a new internal one.
    ASSERT_NE(menu.CurrentMenuStyler(), nullptr);
    EXPECT_EQ(menu.CurrentMenuStyler()->Name(), u"InternalMenuStyler");
    // MenuStyler() gives only a styler set from outside, so it is null here, while
    // CurrentMenuStyler() gives the one in use.
    EXPECT_EQ(menu.MenuStyler(), nullptr);
    TRurMenuStyler another(nullptr);
    menu.SetMenuStyler(&another);
    menu.SetMenuStyler(nullptr);
    EXPECT_EQ(menu.CurrentMenuStyler()->Name(), u"InternalMenuStyler");
    // Unlike the first internal styler, which had no menu yet, one made after an external styler
    // is taken away is bound at once.
    EXPECT_EQ(menu.CurrentMenuStyler()->Menu(), &menu);
}

TEST(MenuComponents, ComponentStyleMakesOneOfficeStylerAtATime)
{
    TRurMainMenu menu(nullptr);
    TCustomRurMenuStyler* internal = menu.CurrentMenuStyler();
    // tsCustom names no look of its own, so the styler already in use stays, as the same object.
    menu.SetUIStyle(tsCustom);
    EXPECT_EQ(menu.CurrentMenuStyler(), internal);
    for (TRujStyle style : {tsOffice2007Luna, tsOffice2019Black, tsWindows10, tsOffice2003Blue}) {
        menu.SetUIStyle(style);
        // The cast checks the kind of styler: a null result would mean the menu still used its
        // plain internal one.
        auto* office = dynamic_cast<TRurMenuOfficeStyler*>(menu.CurrentMenuStyler());
        ASSERT_NE(office, nullptr);
        EXPECT_EQ(office->Menu(), &menu);
        EXPECT_EQ(menu.UIStyle(), style);
    }
    // Each style used to leave another styler behind, owned by the menu for its whole life.
    EXPECT_EQ(CountOwned(&menu, TRurMenuOfficeStyler::StaticClass()), 1);
    // The plain cast is sound because the loop has already checked the last styler's class. Its
    // style matches the last one set, tsOffice2003Blue.
    EXPECT_EQ(static_cast<TRurMenuOfficeStyler*>(menu.CurrentMenuStyler())->Style(), osOffice2003Blue);
}

TEST(MenuComponents, AnExternalStylerTakesNoComponentStyle)
{
    TRurPopupMenu menu(nullptr);
    TRurMenuStyler external(nullptr);
    menu.SetMenuStyler(&external);
    // The property and the interface part ways here. SetUIStyle keeps the value even though the
    // external styler stays in charge, whereas SetComponentStyle below leaves the stored value
    // alone too.
    menu.SetUIStyle(tsOffice2019Black);
    EXPECT_EQ(menu.CurrentMenuStyler(), &external);
    EXPECT_EQ(menu.UIStyle(), tsOffice2019Black) << "the property stores the value";
    IRujStyle* shared = &menu;
    shared->SetComponentStyle(tsOffice2013Gray);
    EXPECT_EQ(menu.UIStyle(), tsOffice2019Black) << "through the interface nothing changes";
    EXPECT_EQ(menu.CurrentMenuStyler(), &external);
    // The external styler is declared after the menu and so is destroyed first; it is taken off
    // the menu before that.
    menu.SetMenuStyler(nullptr);
}

TEST(MenuComponents, ItemsGetTheEngineHandlersAsTheyAreAdded)
{
    TRurPopupMenu menu(nullptr);
    TMenuItem* file = AddItem(menu.Items(), u"File");
    // Added under an item that already belongs to the menu, so the handlers have to reach deeper
    // levels and not just the top one.
    TMenuItem* open = AddItem(file, u"Open");
    EXPECT_TRUE(file->OnAdvancedDrawItem());
    EXPECT_TRUE(open->OnAdvancedDrawItem()) << "a sub-item added later";
    EXPECT_TRUE(open->OnMeasureItem());
    EXPECT_TRUE(menu.OwnerDraw());

    TRurMainMenu bar(nullptr);
    // Items may be added in bulk between the two calls. The handlers are checked only after
    // EndUpdate, the point by which both levels must have them.
    bar.BeginUpdate();
    EXPECT_TRUE(bar.MenuUpdating());
    TMenuItem* edit = AddItem(bar.Items(), u"Edit");
    TMenuItem* copy = AddItem(edit, u"Copy");
    bar.EndUpdate();
    EXPECT_FALSE(bar.MenuUpdating());
    EXPECT_TRUE(edit->OnAdvancedDrawItem());
    EXPECT_TRUE(copy->OnAdvancedDrawItem());
}

TEST(MenuComponents, VersionReadsFixedAndIgnoresWrites)
{
    TRurPopupMenu menu(nullptr);
    EXPECT_EQ(menu.Version(), u"2.7.1.9");
    // The number packs the same version one byte per part: 2, 7, 1 and 9 become 0x02, 0x07, 0x01
    // and 0x09.
    EXPECT_EQ(menu.VersionNumber(), 0x02070109);
    menu.SetVersion(u"9.9");
    EXPECT_EQ(menu.Version(), u"2.7.1.9");
    // The property must also be found by name in the class's type information, here on the main
    // menu rather than the pop-up.
    EXPECT_NE(GetPropInfo(TRurMainMenu::StaticClass(), u"Version"), nullptr);
}

TEST(MenuComponents, PopupAtControlOpensAtTheChosenCorner)
{
    TForm* form = new TForm(Application);
    form->SetBounds(100, 100, 300, 200);
    auto* panel = new TPanel(form);
    panel->SetParent(form);
    panel->SetBounds(10, 20, 80, 40);
    // Asked of the panel instead of computed from the bounds, since the form's frame and title bar
    // shift its client area by an amount that depends on the system.
    const TPoint origin = panel->ClientToScreen(Point(0, 0));
    auto* menu = new TRecordingPopupMenu(form);
    struct TCase {
        TPopupControlPosition Position;
        int OffsetX, OffsetY;
        TPoint Expected;
    } cases[] = {
        {pcpBottomLeft, 0, 0, Point(origin.X, origin.Y + 40)},
        {pcpBottomRight, 0, 0, Point(origin.X + 80, origin.Y + 40)},
        {pcbTopLeft, 0, 0, origin},
        {pcpTopRight, 0, 0, Point(origin.X + 80, origin.Y)},
        {pcpCenter, 5, 7, Point(origin.X + 45, origin.Y + 27)},
    };
    for (const TCase& c : cases) {
        // The offsets are added to the chosen point. For the centre of the 80 x 40 panel that
        // gives 80 / 2 + 5 = 45 and 40 / 2 + 7 = 27 from its origin.
        menu->PopupAtControl(panel, c.Position, c.OffsetX, c.OffsetY);
        EXPECT_EQ(menu->Opened, c.Expected) << c.Position;
    }
    // The form owns the panel and the menu, so this frees them as well.
    delete form;
}

// Where a pop-up menu asks the system to open it, on monitors on every side of the primary (those
// left of or above it have negative coordinates, which no test display can make): right to left the
// rule holds on the monitor mirrored about its middle, so such a menu opens at its point too.
TEST(MenuComponents, APopupMenuAsksForItsPointOnThatPointsMonitor)
{
    const int e = MenuExtraWidth, width = 100;
    const TRect monitors[] = {Rect(0, 0, 1024, 768), Rect(-1280, 0, 0, 1024), Rect(0, -900, 1440, 0),
                              Rect(-1920, -1080, 0, -40), Rect(1024, 30, 2304, 1024)};
    // At and Asked are distances from an edge, so one row fits every monitor. Near the right edge,
    // 60 pixels are too few for a menu 100 wide and the answer moves by e, but a point 1 pixel
    // from the edge is left alone. The right-to-left rows mirror the others: -60 to -60 + e
    // becomes 60 to 60 - e.
    struct TCase {
        const char* What;
        TPopupAlignment Alignment;
        bool RightToLeft;
        bool FromRight; // the point and the answer are counted from the area's right edge
        int At, Asked;
    } cases[] = {
        {"room to the right", paLeft, false, false, 50, 50},
        {"near the right edge", paLeft, false, true, -60, -60 + e},
        {"at the right edge", paLeft, false, true, -1, -1},
        {"right-aligned with room", paRight, false, false, 300, 300 + e},
        {"right-aligned near the left edge", paRight, false, false, 50, 50},
        {"centred", paCenter, false, false, 200, 200 + e / 2},
        {"right to left with room", paLeft, true, true, -50, -50},
        {"right to left near the left edge", paLeft, true, false, 60, 60 - e},
        {"right to left at the left edge", paLeft, true, false, 1, 1},
        {"right to left, right-aligned with room", paRight, true, true, -300, -300 - e},
    };
    for (const TRect& area : monitors)
        for (const TCase& c : cases) {
            // On the monitor from -1280 to 0, a row counted from the right with At = -60 tests x =
            // -60; on the one from 1024 to 2304 it tests 2244.
            const int edge = c.FromRight ? area.Right : area.Left;
            EXPECT_EQ(RurMenuPopupX(area, edge + c.At, width, c.Alignment, c.RightToLeft), edge + c.Asked)
                << c.What << " on the monitor from " << area.Left << "," << area.Top;
        }
}
