// Every pressable control of the kit under each kind of press a user gives it (a plain click, a
// double click, a box, a menu or a raise from each handler the press runs), under a style: afterwards
// nothing is drawn pressed, no capture is held, no click repeats or goes astray, and the focus is
// where the form draws it.
#include <gtest/gtest.h>

#include <vector>

#include "Forms.h"
#include "GuiTestSupport.h"
#include "KitTestSupport.h"
#include "PlatformFacts.h"
#include "PressTable.h"
#include "TestStyle.h"
#include "scControls.h"
#include "scFrameBar.h"
#include "scGPControls.h"
#include "scListControls.h"
#include "scScrollBarStyleHook.h"
#include "scStyledForm.h"
#include "scUpDownStyleHook.h"

namespace {

using enum TPressHandler;

TPressTarget KitButton(TscCustomButtonControl* button, TPressHandlers& h, std::function<bool()> pressed)
{
    button->SetOnClick([&h](TObject*) { h.Clicked(); });
    std::vector<TPressHandler> runs = WireMouse(button, h);
    WireFocus(button, h, runs);
    return ControlTarget(button, std::move(runs), std::move(pressed));
}

TPressTarget Button(TForm& form, TPressHandlers& h, bool repeat)
{
    auto* button = Placed<TscButton>(form, 100, 32);
    button->SetRepeatClick(repeat);
    return KitButton(button, h, [button] { return button->GetCtrlState() == scsPressed; });
}

TPressTarget GlyphButton(TForm& form, TPressHandlers& h)
{
    auto* button = Placed<TscGPGlyphButton>(form, 50, 50);
    button->SetFluentLightEffect(true);
    // The pressed light shows while its timer runs: a few hundred milliseconds after a real press,
    // longer on a busy machine.
    TPressTarget target = KitButton(button, h, [button] {
        return button->GetCtrlState() == scsPressed || KillTimer(button->Handle(), PressedLightTimer);
    });
    target.PlaysOnMs = 1500;
    return target;
}

TPressTarget UpDown(TForm& form, TPressHandlers& h)
{
    auto* upDown = Placed<TscUpDown>(form, 20, 40);
    upDown->SetPosition(50);
    upDown->SetOnClick([&h](TObject*) { h.Clicked(); });
    auto* hook = dynamic_cast<TscUpDownStyleHook*>(upDown->StyleHook());
    TPressTarget target = ControlTarget(upDown, WireMouse(upDown, h),
                                        [hook] { return hook->LeftPressed() || hook->RightPressed(); });
    target.Where = [upDown, hook] { return upDown->ClientToScreen(CentreOf(hook->FirstHalf())); };
    return target;
}

TPressTarget ScrollBar(TForm& form, TPressHandlers& h)
{
    auto* bar = Placed<TscScrollBar>(form, 17, 120);
    bar->SetKind(sbVertical);
    bar->SetBounds(20, 20, 17, 120);
    bar->SetPosition(50);
    // A click on an arrow is one step.
    bar->SetOnChange([&h](TObject*) { h.Clicked(); });
    RedrawWindow(bar->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    auto* hook = dynamic_cast<TscScrollBarStyleHook*>(bar->StyleHook());
    TPressTarget target = ControlTarget(bar, WireMouse(bar, h), [hook] {
        return hook->UpState() == tsArrowBtnUpPressed || hook->DownState() == tsArrowBtnDownPressed ||
               hook->SliderState() == tsThumbBtnVertPressed;
    });
    target.Where = [bar, hook] { return bar->ClientToScreen(CentreOf(hook->Parts().Up)); };
    return target;
}

TPoint CaptionPointOf(TForm& form, const TscNCObject* object)
{
    RECT window;
    GetWindowRect(form.Handle(), &window);
    const TPoint c = CentreOf(object->ObjectRect);
    return Point(window.left + c.X, window.top + c.Y);
}

void RepaintCaption(TForm& form)
{
    SendMessageW(form.Handle(), WM_NCPAINT, 1, 0);
    PumpFor(20);
}

TscStyledForm* StyledFormOf(TForm& form)
{
    for (int i = 0; i < form.ComponentCount(); ++i)
        if (auto* styled = dynamic_cast<TscStyledForm*>(form.Components(i)))
            return styled;
    return nullptr;
}

TPressTarget CaptionButton(TForm& form, TPressHandlers& h)
{
    TscStyledForm* styled = StyledFormOf(form);
    TscNCButtonItem* button = styled->Buttons()->Add();
    button->SetWidth(60);
    button->SetOnMouseDown([&h](int, int, int) { h.Run(MouseDown); });
    button->SetOnClick([&h](TObject*) { h.Clicked(); });
    RepaintCaption(form);
    return {[&form, button] { return CaptionPointOf(form, button->NCObject()); },
            [button] { return button->NCObject()->FDown; },
            [&form, styled] {
                styled->Buttons()->Clear();
                RepaintCaption(form);
            },
            {MouseDown, Click}};
}

// The second of two tabs, the first shown: a press on it shows it.
TPressTarget CaptionTab(TForm& form, TPressHandlers& h)
{
    TscStyledForm* styled = StyledFormOf(form);
    for (const char16_t* caption : {u"One", u"Two"}) {
        TscNCTabItem* added = styled->Tabs()->Add();
        added->SetCaption(caption);
        added->SetWidth(60);
    }
    TscNCTabItem* tab = styled->Tabs()->Items(1);
    styled->SetTabIndex(0);
    tab->SetOnMouseDown([&h](int, int, int) { h.Run(MouseDown); });
    tab->SetOnClick([&h](TObject*) { h.Clicked(); });
    RepaintCaption(form);
    return {[&form, tab] { return CaptionPointOf(form, tab->NCObject()); }, [tab] { return tab->NCObject()->FDown; },
            [&form, styled] {
                styled->Tabs()->Clear();
                RepaintCaption(form);
            },
            {MouseDown, Click}};
}

// The header button of a frame bar's item, which opens the item's frame.
TPressTarget FrameBarButton(TForm& form, TPressHandlers& h)
{
    auto* bar = Placed<TscFrameBar>(form, 200, 150);
    bar->SetAnimation(false);
    TscFrameBarItem* item = bar->Items()->Add();
    item->SetCaption(u"Item");
    item->SetOnClick([&h](TObject*) { h.Clicked(); });
    TscFrameBarItemButton* button = item->FrameButton;
    std::vector<TPressHandler> runs = WireMouse(button, h);
    WireFocus(button, h, runs);
    return {[button] { return ScreenCentreOf(button); }, [button] { return button->GetCtrlState() == scsPressed; },
            [bar] { delete bar; }, std::move(runs), 1, button->Handle()};
}

const TPressable Pressables[] = {
    {"Button", [](TForm& f, TPressHandlers& h) { return Button(f, h, false); }},
    {"RepeatButton", [](TForm& f, TPressHandlers& h) { return Button(f, h, true); }},
    {"GlyphButton", GlyphButton},
    {"UpDown", UpDown},
    {"ScrollBar", ScrollBar},
    {"CaptionButton", CaptionButton},
    {"CaptionTab", CaptionTab},
    {"FrameBarButton", FrameBarButton},
};

// One styled form under the test style serves every row (destroying a shown window is slow).
class StyledPressTable : public TPressTableSuite {
protected:
    static void SetUpTestSuite()
    {
        NoThemes = new TInjectedPlatformFacts({.ThemesActive = false});
        Style = new TActiveTestStyle;
        auto* form = new TForm(Application);
        new TscStyledForm(form);
        // Wide enough for both caption tabs beside the caption's own buttons at 192 DPI.
        form->SetBounds(80, 80, 640, 300);
        form->SetCaption(u"Presses");
        SetUpStage(form);
    }
    static void TearDownTestSuite()
    {
        TearDownStage();
        delete Style;
        delete NoThemes;
    }
    static TInjectedPlatformFacts* NoThemes;
    static TActiveTestStyle* Style;
};

TInjectedPlatformFacts* StyledPressTable::NoThemes = nullptr;
TActiveTestStyle* StyledPressTable::Style = nullptr;

TEST_P(StyledPressTable, LeavesNothingPressed) { RunRow(Pressables); }

INSTANTIATE_TEST_SUITE_P(, StyledPressTable, PressRowsOf(std::size(Pressables)), TPressRowName{Pressables});

} // namespace
