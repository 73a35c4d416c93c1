#pragma once
// Clicks on the pager's tabs as the mouse makes them, colour tones that tell where each went, the
// form's move commands kept from the system's move loop, a tab group in colours of its own, and
// groups of glow buttons that measure themselves as they paint.
#include "GuiTestSupport.h"
#include "RurRibbonPager.h"

#include <commctrl.h>

#include <functional>
#include <utility>
#include <vector>

#include "RurGlowButton.h"
#include "RurTabGroups.h"
#include "RurToolBar_Appearances.h"
#include "RurToolBar_Messages.h"
#include "RurToolBar_Platform.h"
#include "RurToolBar_TabAppearance.h"
#include "RurToolBar_ToolBar.h"
#include "SysUtils.h"

// Clicks on the tab's centre, all queued before the loop runs: a second one is a double click
// however long the first one's handling takes (showing or hiding a pop-up is slow under Wine).
inline void ClickTab(TRurToolBarPager* pager, int index, int clicks = 1)
{
    const TRect r = pager->GetTabRect(index);
    const TPoint centre{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    const TPoint screen = pager->ClientToScreen(centre);
    SetCursorPos(screen.X, screen.Y);
    for (int i = 0; i < clicks; ++i) {
        PostMessageW(pager->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(centre.X, centre.Y));
        PostMessageW(pager->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(centre.X, centre.Y));
    }
    PumpFor(30);
}

// Five distinct tones whose colours tell where each one went.
inline TColorTones MakeTones(TColor base)
{
    TColorTones t;
    TColorTone* tones[] = {&t.Background, &t.Foreground, &t.Selected, &t.Hover, &t.Disabled};
    for (int i = 0; i < 5; ++i)
        *tones[i] = {TColor(base + 0x10 * i), TColor(base + 0x10 * i + 1), TColor(base + 0x10 * i + 2)};
    return t;
}

// Keeps the window-move commands a form is sent instead of entering the system's move loop,
// which under a display without a window manager waits for a button release that never comes.
// The action, if any, runs in the loop's place: what a handler run inside the loop may do.
class TMoveCommandCatcher {
public:
    explicit TMoveCommandCatcher(TForm* form, std::function<void()> inLoop = {})
        : FHandle(form->Handle()), FInLoop(std::move(inLoop))
    {
        SetWindowSubclass(FHandle, Proc, 1, reinterpret_cast<DWORD_PTR>(this));
    }
    ~TMoveCommandCatcher() { RemoveWindowSubclass(FHandle, Proc, 1); }
    int Count() const { return FCount; }

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR self)
    {
        if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_MOVE) {
            auto* catcher = reinterpret_cast<TMoveCommandCatcher*>(self);
            ++catcher->FCount;
            if (catcher->FInLoop)
                catcher->FInLoop();
            return 0;
        }
        return DefSubclassProc(window, message, wParam, lParam);
    }
    HWND FHandle;
    std::function<void()> FInLoop;
    int FCount = 0;
};

// An application button as an application would place one: found by its class name, it hears
// which look the ribbon took.
class TRurShapeButton : public TWinControl {
    TAVIN_CLASS(TRurShapeButton, TWinControl)
public:
    using TWinControl::TWinControl;
    void WndProc(TMessage& message) override
    {
        for (TToolBarMessage m : {TToolBarMessage::SetMetro, TToolBarMessage::SetOffice2013})
            if (IsToolBarMessage(message.Msg, m))
                Heard.push_back({m, message.WParam});
        TWinControl::WndProc(message);
    }
    std::vector<std::pair<TToolBarMessage, WPARAM>> Heard;
};

// The unit's shared tones put back as they were: a ribbon form made later would take them.
class TSavedSharedTones {
public:
    ~TSavedSharedTones()
    {
        RibbonTones = FRibbon;
        AppButtonTones = FAppButton;
    }

private:
    TColorTones FRibbon = RibbonTones, FAppButton = AppButtonTones;
};

// The unit-wide DPI state put back as it was: every ribbon in the program shares it.
class TSavedUnitDpi {
public:
    ~TSavedUnitDpi()
    {
        DPIScalingEnabled = FEnabled;
        DPIScale = FScale;
        DPIPixelsPerInch = FPixelsPerInch;
        ScreenLogPixels = FLogPixels;
        DPIScaleComputed = FComputed;
        ScaledSize16 = FSize16;
        ScaledSize26 = FSize26;
        RibbonCaptionHeight = FCaption;
        RibbonTabHeight = FTab;
    }

private:
    bool FEnabled = DPIScalingEnabled;
    float FScale = DPIScale;
    int FPixelsPerInch = DPIPixelsPerInch, FLogPixels = ScreenLogPixels;
    bool FComputed = DPIScaleComputed;
    int FSize16 = ScaledSize16, FSize26 = ScaledSize26, FCaption = RibbonCaptionHeight, FTab = RibbonTabHeight;
};

// A contextual tab group in colours of its own, as a program gives its table tools: a warm
// header, and its tabs and their page in light tints of it.
inline void GiveOwnColours(TTabGroupItem* group)
{
    group->SetDefaultAppearance(false);
    TGroupAppearance* look = group->GroupAppearance();
    const TColor border = 0x2A8AD8, text = 0x10408A;
    look->SetColor(0xB4E4FF);
    look->SetColorTo(0x8CD0FC);
    look->SetColorMirror(0x5CB4F4);
    look->SetColorMirrorTo(0x8CD0FC);
    look->SetBorderColor(border);
    look->SetTextColor(text);
    TCustomTabAppearance* tab = look->TabAppearance();
    tab->SetColorSelected(0xF4FBFF);
    tab->SetColorSelectedTo(0xE4F4FF);
    tab->SetColorMirrorSelected(0xD4EEFF);
    tab->SetColorMirrorSelectedTo(0xE8F6FF);
    tab->SetBorderColorSelected(border);
    tab->SetBorderColorSelectedHot(border);
    tab->SetColorHot(0xD8F0FF);
    tab->SetColorHotTo(0xC4E8FF);
    tab->SetColorMirrorHot(0xB0DEFF);
    tab->SetColorMirrorHotTo(0xC4E8FF);
    tab->SetTextColor(text);
    tab->SetTextColorSelected(text);
    tab->SetTextColorHot(text);
    TVistaPageBackground* page = look->PageAppearance();
    page->SetColor(0xF4FBFF);
    page->SetColorTo(0xE8F6FF);
    page->SetColorMirror(0xDCF1FF);
    page->SetColorMirrorTo(0xF0FAFF);
    page->SetBorderColor(border);
}

// The ribbon's glass conditions answered by the test for the object's lifetime.
class TScopedGlass {
public:
    explicit TScopedGlass(bool on)
    {
        auto yes = [] { return true; };
        auto no = [] { return false; };
        SetRibbonGlassProbes({yes, yes, yes, on ? +yes : +no});
    }
    ~TScopedGlass() { ResetRibbonGlassProbes(); }
};

// A group added to the page with a large glow button for each caption, each sizing itself as it
// paints and stepping down no further than smallest. Every button starts past the group's right
// edge, so they line up in the order they came.
inline TRurToolBar* AddGlowButtonGroup(TComponent* owner, TRurPage* page, const String& caption,
                                       const std::vector<String>& buttons, TButtonSizeState smallest)
{
    auto* group = new TRurToolBar(owner);
    group->SetCaption(caption);
    page->AddRurToolBar(group);
    for (const String& text : buttons) {
        auto* glow = new TRurGlowButton(owner);
        glow->SetCaption(text);
        glow->SetAutoSize(true);
        glow->SetButtonSizeState(bsLarge);
        glow->SetMinButtonSizeState(smallest);
        glow->SetLeft(group->Width() + 100);
        glow->SetParent(group);
    }
    return group;
}

// "Item 1" to "Item count".
inline std::vector<String> NumberedItems(int count)
{
    std::vector<String> items;
    for (int i = 1; i <= count; ++i)
        items.push_back(u"Item " + IntToStr(i));
    return items;
}

// Paints the form twice, the page arranging its groups after each: glow buttons measure themselves
// as they paint, and the second pass paints what the first one moved into view.
inline void PaintAndArrangeTwice(TForm* form, TRurPage* page)
{
    for (int pass = 0; pass < 2; ++pass) {
        RedrawWindow(form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        page->ArrangeToolBars();
    }
}
