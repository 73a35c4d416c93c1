// Key tips of a ribbon group and the keyboard on the ribbon: typed codes select glow buttons, the
// compacted group's clone opens a further level of key tips, Escape goes back a level and the arrow
// keys move between the buttons of a group and across the groups of a page.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "ComponentLink.h"
#include "RurGlowButton.h"
#include "RurToolBar_CompactWindow.h"
#include "RurToolBar_KeyTips.h"
#include "RurToolBar_Platform.h"
#include "RurToolBar_RibbonHost.h"
#include "RurToolBar_ToolBar.h"
#include "SysUtils.h"

namespace {

// Turns keys on the ribbon into clicks and focus moves. A key reaches GlowButtonKeyDown from a
// hooked button or RibbonKeyDown for the toolbar itself; typed characters collect in the host
// page, and ProcessShortCutHint compares them with the buttons' codes and triggers a full match. A
// compacted group then shows the key tips of its clone, whose RibbonKeyDown does the matching for
// that level. A click or a focus change may free the button, the toolbar or the page, so code that
// goes on afterwards checks a watch or a link first. CalcButtonRows has to run before the key-tip
// places are asked for, as they are chosen from its rows.
bool SameCode(const String& a, const String& b) { return UpperCase(a) == UpperCase(b); }

// How a code compares with the typed characters: equal, beginning with them, or neither.
enum class TCodeMatch { Full, Partial, None };

// Letter case does not matter. For the code "FS", typing "f" is Partial, "fs" is Full and "fsx" is
// None, being longer than the code. A control without a code never matches, even when nothing has
// been typed.
TCodeMatch MatchCode(const String& code, const String& chars)
{
    if (code.empty())
        return TCodeMatch::None;
    if (SameCode(code, chars))
        return TCodeMatch::Full;
    return code.size() >= chars.size() && SameCode(code.substr(0, chars.size()), chars) ? TCodeMatch::Partial
                                                                                         : TCodeMatch::None;
}

// Glow buttons nested in a window control of a group: a full match clicks; others count or hide.
bool ProcessIn(TWinControl* container, const String& chars, int& partialCount, TRurCustomGlowButton*& clicked)
{
    for (int i = 0; i < container->ControlCount(); ++i) {
        TControl* control = container->Controls(i);
        // Controls that cannot be used are passed over entirely: they neither match nor count as
        // partial.
        if (!control->Enabled() || !control->Visible() || !IsControlShowing(control))
            continue;
        if (auto* glow = dynamic_cast<TRurCustomGlowButton*>(control)) {
            const TCodeMatch match = MatchCode(glow->ShortCutHint(), chars);
            // The button is only reported here; ProcessShortCutHint clicks it, under a watch on
            // the toolbar.
            if (match == TCodeMatch::Full) {
                clicked = glow;
                return true;
            }
            if (match == TCodeMatch::Partial)
                ++partialCount;
            else if (!glow->ShortCutHint().empty())
                glow->HideShortCutHint();
        } else if (auto* window = dynamic_cast<TWinControl*>(control); window && ProcessIn(window, chars, partialCount, clicked)) {
            return true;
        }
    }
    return false;
}

// Every glow button inside the container (showing ones only) shows or hides its key tip.
void ShowNestedKeyTips(TWinControl* container, bool show)
{
    for (int i = 0; i < container->ControlCount(); ++i) {
        TControl* control = container->Controls(i);
        // Disabled controls are skipped only when showing. Hiding still reaches them, so a button
        // disabled while its key tip was up loses it too.
        if (!control->Visible() || !IsControlShowing(control) || (show && !control->Enabled()))
            continue;
        if (auto* glow = dynamic_cast<TRurCustomGlowButton*>(control))
            show ? glow->ShowShortCutHint() : glow->HideShortCutHint();
        else if (auto* window = dynamic_cast<TWinControl*>(control))
            ShowNestedKeyTips(window, show);
    }
}

void FocusIfPossible(TWinControl* control)
{
    // Accepts null, so callers can pass the result of a search directly. Asking first matters
    // because SetFocus raises for a control that cannot take the focus.
    if (control && control->CanFocus())
        control->SetFocus();
}

} // namespace

// Stops at the first full match and returns true once it was triggered, by which time the toolbar
// may be gone: the caller needs its own watch. partialCount is added to and never reset, so it has
// to start at 0.
bool TRurCustomToolBar::ProcessShortCutHint(const String& chars, int& partialCount)
{
    for (int i = 0; i < FATBControls.Count(); ++i) {
        TControl* control = FATBControls.Item<TControl>(i);
        if (auto* glow = dynamic_cast<TRurCustomGlowButton*>(control)) {
            const TCodeMatch match = MatchCode(glow->ShortCutHint(), chars);
            if (match == TCodeMatch::Full) {
                // A disabled or hidden button with the code is passed over.
                if (glow->Visible() && glow->Enabled()) {
                    TriggerKeyTip(glow);
                    return true;
                }
            } else if (match == TCodeMatch::Partial) {
                ++partialCount;
            } else if (!glow->ShortCutHint().empty()) {
                // Codes ruled out by the typed characters lose their key tip, which leaves the
                // remaining candidates on view.
                glow->HideShortCutHint();
            }
        } else if (auto* window = dynamic_cast<TWinControl*>(control)) {
            TRurCustomGlowButton* clicked = nullptr;
            if (window->Enabled() && window->Visible() && IsControlShowing(window) &&
                ProcessIn(window, chars, partialCount, clicked)) {
                // The click may free the toolbar.
                TLifeWatch watch(FLifeMark);
                clicked->InvokeClick();
                if (!watch.Gone())
                    RestorePagerFocus();
                return true;
            }
        }
    }
    return false;
}

void TRurCustomToolBar::TriggerKeyTip(TRurCustomGlowButton* glow)
{
    // Settled before the click, after which the toolbar holding FCompactBtn may no longer exist.
    const bool compactButton = glow == FCompactBtn;
    const TFloatingRibbonHold hold(ReferenceParent(), compactButton);
    // Taking the focus (its OnEnter), the click or the drop-down's command may free the button or
    // the toolbar.
    TLifeWatch watch(FLifeMark);
    const TComponentLink<TRurCustomGlowButton> glowLink(glow);
    FocusIfPossible(glow);
    if (glowLink && !watch.Gone()) {
        glow->Repaint();
        if (glow->IsMenuButton()) {
            glow->DoDropDown();
        } else {
            glow->InvokeClick();
            // The link is asked again because the click itself may have freed the button. A button
            // that belongs to a group stays down after being chosen.
            if (glowLink && glow->GroupIndex() > 0)
                glow->SetDown(true);
        }
    }
    if (watch.Gone())
        return;
    // The page may have gone with the click while the toolbar stays.
    IRibbonGroupHost* host = RibbonHost();
    // The compact button leaves the pop-up ribbon open, since its click leads to a further level
    // rather than finishing the choice.
    if (!compactButton && host && host->FloatingRibbonShowing())
        host->HideFloatingRibbon();
    // The clone has FSelfClone set as well, pointing back to the group, so OnRibbonPage is what
    // tells the two apart.
    if (FSelfClone && OnRibbonPage()) {
        // The next level: the key tips of the buttons in the compact window.
        FSelfClone->ShowShortCutHints();
        // From here on the clone's RibbonKeyDown reads typed characters as codes;
        // HideShortCutHints ends that. The clone gets the focus below so that the keys arrive
        // there.
        FSelfClone->FCompactShortCutHintShowing = true;
        if (FCompactWindow && FCompactWindow->Visible())
            FocusIfPossible(FSelfClone);
    } else {
        RestorePagerFocus();
    }
}

void TRurCustomToolBar::ShowShortCutHints()
{
    for (int i = 0; i < FATBControls.Count(); ++i) {
        TControl* control = FATBControls.Item<TControl>(i);
        if (!control->Visible() || !control->Enabled())
            continue;
        if (auto* glow = dynamic_cast<TRurCustomGlowButton*>(control))
            glow->ShowShortCutHint();
        else if (auto* window = dynamic_cast<TWinControl*>(control); window && IsControlShowing(window))
            ShowNestedKeyTips(window, true);
    }
}

void TRurCustomToolBar::HideShortCutHints()
{
    for (int i = 0; i < FATBControls.Count(); ++i) {
        TControl* control = FATBControls.Item<TControl>(i);
        // Unlike showing, hiding does not ask whether the button is visible or enabled, so a key
        // tip is not left behind by a button that changed meanwhile.
        if (auto* glow = dynamic_cast<TRurCustomGlowButton*>(control))
            glow->HideShortCutHint();
        else if (auto* window = dynamic_cast<TWinControl*>(control); window && IsControlShowing(window))
            ShowNestedKeyTips(window, false);
    }
    FCompactShortCutHintShowing = false;
}

void TRurCustomToolBar::RestorePagerFocus()
{
    if (ComponentState().Contains(csDesigning))
        return;
    // RibbonHost also finds the page from a compact window, so the clone can hand the focus back
    // in the same way.
    if (IRibbonGroupHost* host = RibbonHost())
        host->RestorePagerFocus();
}

// ---- Keys on the ribbon ---------------------------------------------------------------------------

void TRurCustomToolBar::HookGlowButton(TRurCustomGlowButton* glow)
{
    // Each handler carries this toolbar as its Data, which is how UnhookGlowButton later knows its
    // own.
    glow->SetOnInternalKeyDown(MakeHandler<&TRurCustomToolBar::GlowButtonKeyDown>(this));
    glow->SetOnSetButtonSize(MakeHandler<&TRurCustomToolBar::GlowButtonSetButtonSize>(this));
    glow->SetOnGetShortCutHintPos(MakeHandler<&TRurCustomToolBar::GlowButtonGetShortCutHintPos>(this));
}

// Sets no key handler: the keys of a lent button stay with the handler it already has.
void TRurCustomToolBar::HookLentGlowButton(TRurCustomGlowButton* glow)
{
    glow->SetOnSetButtonSize(MakeHandler<&TRurCustomToolBar::GlowButtonSetButtonSize>(this));
    glow->SetOnGetShortCutHintPos(MakeHandler<&TRurCustomToolBar::GlowButtonGetShortCutHintPos>(this));
}

void TRurCustomToolBar::UnhookGlowButton(TRurCustomGlowButton* glow) const { UnhookGlowButton(glow, this); }

void TRurCustomToolBar::UnhookGlowButton(TRurCustomGlowButton* glow, const TRurCustomToolBar* owner)
{
    // Only handlers that belong to the owner are cleared. If one toolbar hooked a button and
    // another then took over its size and key-tip handlers, unhooking for the first removes its
    // key handler and leaves the other two. The owner is compared as an address and not accessed.
    auto mine = [owner](const auto& handler) { return handler.Method().Data == owner; };
    if (mine(glow->OnInternalClick()))
        glow->SetOnInternalClick(nullptr);
    if (mine(glow->OnInternalKeyDown()))
        glow->SetOnInternalKeyDown(nullptr);
    if (mine(glow->OnSetButtonSize()))
        glow->SetOnSetButtonSize(nullptr);
    if (mine(glow->OnGetShortCutHintPos()))
        glow->SetOnGetShortCutHintPos(nullptr);
}

void TRurCustomToolBar::HookGlowButtons()
{
    if (ComponentState().Contains(csDesigning) || !OnRibbonPage())
        return;
    for (int i = 0; i < FATBControls.Count(); ++i)
        if (auto* glow = dynamic_cast<TRurCustomGlowButton*>(FATBControls.Item<TControl>(i)))
            HookGlowButton(glow);
}

void TRurCustomToolBar::PageKeyTipKey(Word key)
{
    auto* host = dynamic_cast<IRibbonGroupHost*>(Parent());
    if (!host || !host->ToolBarKeyTipsShowing())
        return;
    Char ch = 0;
    // A key that is no key-tip character puts the key tips away; Escape goes back to those of the
    // tabs as well.
    if (!KeyTipChar(key, ch)) {
        host->HideToolBarShortCutHints();
        if (key == VK_ESCAPE)
            host->ShowTabKeyTips();
        return;
    }
    // The characters add up on the page, so "F" followed by "S" is looked up as "FS".
    host->SetShortCutChars(host->ShortCutChars() + ch);
    // The typed code's click may free the page, and this group with it or not.
    const TComponentLink<TWinControl> page(Parent());
    if (host->SelectToolBarShortCut() && page)
        host->HideToolBarShortCutHints();
}

void TRurCustomToolBar::GlowButtonKeyDown(TObject* sender, Word& key, TShiftState)
{
    auto* control = dynamic_cast<TWinControl*>(sender);
    if (!control)
        return;
    TLifeWatch watch(FLifeMark);
    // The key tips come first, and the key itself is not used up: Escape closes them here and then
    // still moves the focus to the pager below.
    PageKeyTipKey(key);
    if (watch.Gone())
        return;
    auto* host = dynamic_cast<IRibbonGroupHost*>(Parent());
    if (host && key == VK_ESCAPE && host->FloatingRibbonShowing()) {
        // The pop-up's page goes with it; the group is back on its own page, if it lives.
        host->HideFloatingRibbon();
        if (watch.Gone())
            return;
        host = dynamic_cast<IRibbonGroupHost*>(Parent());
    }
    if (key == VK_ESCAPE || key == VK_UP) {
        if (host)
            host->FocusPagerByKey();
        return;
    }
    if (key == VK_LEFT || key == VK_RIGHT)
        MoveFocusAcross(control, key == VK_RIGHT);
}

void TRurCustomToolBar::MoveFocusAcross(TWinControl* from, bool forward)
{
    std::vector<TWinControl*> order;
    GetTabOrderList(order);
    TDbgList list;
    for (TWinControl* control : order)
        list.Add(control);
    // Positions are counted among the controls that can take the focus, so the ends of the list
    // are the real ends for the arrow keys.
    RemoveUnfocusableControls(&list);
    const int index = list.IndexOf(from);
    if (index < 0)
        return;
    const bool atEnd = forward ? index == list.Count() - 1 : index == 0;
    if (!atEnd) {
        FocusIfPossible(list.Item<TWinControl>(index + (forward ? 1 : -1)));
        return;
    }
    auto* host = dynamic_cast<IRibbonGroupHost*>(Parent());
    if (!host)
        return;
    // Past the last control of a group the next group by Left takes over, round the page.
    TDbgList groups;
    host->ToolBarsSortedByLeft(groups);
    const int at = groups.IndexOf(this);
    if (at < 0 || groups.Count() == 0)
        return;
    // Adding the count keeps the remainder from going negative: with three groups, going back from
    // 0 gives (0 - 1 + 3) % 3 = 2, the last group. A single group leads back to itself.
    const int next = (at + (forward ? 1 : -1) + groups.Count()) % groups.Count();
    auto* group = groups.Item<TRurCustomToolBar>(next);
    // Going forward enters the next group at its first control, going back at its last, so the
    // movement reads as one continuous row.
    FocusIfPossible(forward ? group->FirstFocusableControl(true) : group->LastFocusableControl(true));
}

void TRurCustomToolBar::RibbonKeyDown(Word key)
{
    auto* host = dynamic_cast<IRibbonGroupHost*>(Parent());
    if (host && host->ToolBarKeyTipsShowing()) {
        // GlowButtonKeyDown takes the key by reference, so it gets a copy and the tests below work
        // with the key as it came in.
        Word typed = key;
        TLifeWatch watch(FLifeMark);
        GlowButtonKeyDown(this, typed, TShiftState{});
        if (watch.Gone())
            return;
        host = dynamic_cast<IRibbonGroupHost*>(Parent());
    }
    if (FInMenuLoop)
        return;
    if (host) {
        if (host->HasPageKeyTip())
            host->HideToolBarShortCutHints();
        if (host->InFloatingRibbon()) {
            if (key == VK_ESCAPE && host->FloatingRibbonShowing())
                host->HideFloatingRibbon();
            if (key == VK_LEFT || key == VK_UP || key == VK_RIGHT || key == VK_DOWN)
                FocusIfPossible(FirstFocusableControl(true));
        }
        // A toolbar whose parent is a host is finished here; what follows serves the clone in a
        // compact window.
        return;
    }
    if (!OnCompactWindow() || !FSelfClone || !FSelfClone->OnRibbonPage())
        return;
    IRibbonGroupHost* page = FSelfClone->RibbonHost();
    if (FCompactShortCutHintShowing) {
        Char ch = 0;
        if (!KeyTipChar(key, ch)) {
            // Only Escape on a page with a pager returns from this branch. Left, for instance,
            // hides the key tips and then goes on to move the focus below.
            HideShortCutHints();
            if (key == VK_ESCAPE && page && page->HasPager()) {
                // Back one level: the page's group key tips, the focus on the compact button. The
                // focus leaves this window, whose close query may free the page.
                const TComponentLink<TComponent> pageLink(dynamic_cast<TComponent*>(page));
                if (TRurGlowButton* button = FSelfClone->FCompactBtn; button && button->Visible())
                    FocusIfPossible(button);
                if (pageLink)
                    page->ShowToolBarShortCutHints();
                return;
            }
        } else if (page) {
            page->SetShortCutChars(page->ShortCutChars() + ch);
            int partial = 0;
            // The click may free the group and this clone with it.
            TLifeWatch watch(FLifeMark);
            if (ProcessShortCutHint(page->ShortCutChars(), partial)) {
                if (watch.Gone())
                    return;
                HideShortCutHints();
            }
        }
    }
    // Up and Escape leave for the pager; the other arrows enter the group at its first control,
    // whichever of them was pressed.
    if (key == VK_ESCAPE || key == VK_UP) {
        if (page)
            page->FocusPagerByKey();
    } else if (key == VK_LEFT || key == VK_RIGHT || key == VK_DOWN) {
        FocusIfPossible(FirstFocusableControl(true));
    }
}

// ---- Key-tip places ---------------------------------------------------------------------------------

void TRurCustomToolBar::CalcButtonRows()
{
    auto* host = dynamic_cast<IRibbonGroupHost*>(Parent());
    if (!host || !(host->HasPager() || host->InFloatingRibbon()))
        return;
    // -100 marks a row not yet found. Tops within 4 pixels count as one row: 2, 4, 26 and 50 give
    // the rows 2, 26 and 50. A fourth row is ignored.
    FButtonRows = {-100, -100, -100};
    constexpr int Near = 4;
    for (int i = 0; i < FATBControls.Count(); ++i) {
        TControl* control = FATBControls.Item<TControl>(i);
        if (!control->Visible() || control->Top() < 0)
            continue;
        const int top = control->Top();
        if (FButtonRows[0] == -100) {
            FButtonRows[0] = top;
        } else if (std::abs(top - FButtonRows[0]) > Near) {
            if (FButtonRows[1] == -100)
                FButtonRows[1] = top;
            else if (std::abs(top - FButtonRows[1]) > Near && FButtonRows[2] == -100)
                FButtonRows[2] = top;
        }
    }
    if (FButtonRows[1] > 0 && FButtonRows[1] < FButtonRows[0])
        std::swap(FButtonRows[0], FButtonRows[1]);
    if (FButtonRows[1] > 0 && FButtonRows[2] > 0 && FButtonRows[2] < FButtonRows[1])
        std::swap(FButtonRows[1], FButtonRows[2]);
}

void TRurCustomToolBar::GlowButtonGetShortCutHintPos(TObject* sender, TButtonSizeState, TShortCutHintPos& position)
{
    auto* control = dynamic_cast<TControl*>(sender);
    // A place the button has set for itself is kept; only shpAuto is worked out here.
    if (position != shpAuto || !control)
        return;
    const bool threeRows = FButtonRows[2] > 0;
    // The tolerance of 4 is the one CalcButtonRows uses to tell rows apart, so the two have to
    // change together. An unused row, at -100, never matches.
    auto inRow = [&](int row) { return FButtonRows[row] > 0 && std::abs(control->Top() - FButtonRows[row]) <= 4; };
    // A button about as tall as the group has its key tip at the bottom: with a height of 90 and a
    // caption of 17, that means 58 or more. For lower buttons the place depends on the row and on
    // whether there is a third one.
    if (control->Height() >= Height() - FCaptionHeight - 15)
        position = shpBottom;
    else if (inRow(0))
        position = threeRows ? shpTopLeft : shpAboveTopLeft;
    else if (inRow(1))
        position = threeRows ? shpLeft : shpBelowBottomLeft;
    else
        position = shpBottomLeft;
}
