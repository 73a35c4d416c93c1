// A window moved to a screen at another resolution and back, as the system tells it: every control
// it holds comes back to the very bounds and font it had, and a control made while it is away
// takes the scale it is at.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "ExtCtrls.h"
#include "Forms.h"
#include "GuiTestSupport.h"
#include "PagerTestSupport.h"
#include "PlatformFacts.h"
#include "RurControlsUnit.h"
#include "RurFoundationUnits.h"
#include "RurRibbonPager.h"
#include "RurRibbonUnit.h"
#include "RurTBXPVS.h"
#include "RurToolBarForm.h"
#include "RurToolBarStylersUnit.h"
#include "RurToolBar_DockPanel.h"
#include "RurToolBar_Floating.h"
#include "RurToolBar_Messages.h"
#include "RurToolBar_ToolBar.h"
#include "StdCtrls.h"
#include "scKitUnits.h"
#include "scStyledForm.h"

namespace {

const TUnitStep ToolBarAndRibbonUnits[] = {RurTBXPVS::RurTBXPVSUnit, RurControlsUnit, RurToolBarStylersUnit,
                                           RurToolBarUnit, RurRibbonUnit};

class TKitsEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        FFoundation.Initialize();
        FStyledKit.Initialize();
        FToolBarAndRibbon.Initialize();
    }
    void TearDown() override
    {
        FToolBarAndRibbon.Finalize();
        FStyledKit.Finalize();
        FFoundation.Finalize();
    }

private:
    TUnitStartup FFoundation{RurFoundationUnits()};
    TUnitStartup FStyledKit{scKitUnits()};
    TUnitStartup FToolBarAndRibbon{ToolBarAndRibbonUnits};
};

[[maybe_unused]] ::testing::Environment* const KitsEnvironment =
    ::testing::AddGlobalTestEnvironment(new TKitsEnvironment);

class TRoundTripForm : public TForm {
    TAVIN_CLASS(TRoundTripForm, TForm)
public:
    using TForm::TForm;
};

// Lengths of odd thirds, which a scaling rounds.
const char* const RoundTripFormText = R"(object RoundTripForm: TRoundTripForm
  Left = 40
  Top = 40
  ClientWidth = 480
  ClientHeight = 360
  PixelsPerInch = 96
  Font.Height = -11
  object Edit: TEdit
    Left = 7
    Top = 7
    Width = 101
    Height = 21
    ParentFont = False
    Font.Height = -13
  end
  object Panel: TPanel
    Align = alBottom
    Height = 41
    object Button: TButton
      Left = 397
      Top = 7
      Width = 75
      Height = 25
      Anchors = [akTop, akRight]
    end
  end
end
)";

// Design pixels in the screen's, as a program sizes what it makes in code.
int S(int design) { return MulDiv(design, Screen->PixelsPerInch(), 96); }

// What the form text holds, made in code: an edit with a font of its own, a bottom panel with a
// right-anchored button.
TEdit* AddContent(TWinControl* parent)
{
    auto* edit = new TEdit(parent);
    edit->SetName(u"Edit");
    edit->SetParent(parent);
    edit->SetParentFont(false);
    edit->SetBounds(S(7), S(7), S(101), S(21));
    auto* panel = new TPanel(parent);
    panel->SetParent(parent);
    panel->SetAlign(alBottom);
    panel->SetHeight(S(41));
    auto* button = new TButton(parent);
    button->SetParent(panel);
    button->SetBounds(panel->ClientWidth() - S(83), S(7), S(75), S(25));
    button->SetAnchors({akTop, akRight});
    return edit;
}

struct TWindowUnderTest {
    std::unique_ptr<TCustomForm> Owner;
    TCustomForm* Window = nullptr; // the top-level window the system tells
    std::function<void(TControl*)> Join;
    // What else of the window must come back (the styled frame's scale).
    std::function<double()> Kept = [] { return 0.0; };
};

TWindowUnderTest FormMadeInCode()
{
    auto form = std::make_unique<TForm>(nullptr);
    form->SetBounds(40, 40, S(480), S(360));
    AddContent(form.get());
    TCustomForm* window = form.get();
    return {std::move(form), window, [window](TControl* c) { c->SetParent(window); }};
}

TWindowUnderTest FormReadFromText()
{
    std::unique_ptr<TCustomForm> form(CreateForm<TRoundTripForm>(nullptr));
    TCustomForm* window = form.get();
    return {std::move(form), window, [window](TControl* c) { c->SetParent(window); }};
}

TWindowUnderTest FloatingToolBar()
{
    auto form = std::make_unique<TForm>(nullptr);
    form->SetBounds(40, 40, S(480), S(360));
    auto* dock = new TRurDockPanel(form.get());
    dock->SetParent(form.get());
    auto* toolBar = new TRurToolBar(form.get());
    toolBar->SetParent(dock);
    auto* edit = new TEdit(form.get());
    edit->SetName(u"Edit");
    edit->SetWidth(S(101));
    toolBar->AddToolBarControl(edit);
    EXPECT_TRUE(ShowActive(form.get()));
    toolBar->MakeFloating(300, 200, true);
    return {std::move(form), toolBar->FloatingWindow(), [toolBar](TControl* c) { toolBar->AddToolBarControl(c); }};
}

TWindowUnderTest StyledForm()
{
    TWindowUnderTest made = FormMadeInCode();
    auto* styled = new TscStyledForm(made.Owner.get());
    made.Kept = [styled] { return styled->ScaleFactor(); };
    return made;
}

TWindowUnderTest RibbonForm()
{
    auto form = std::make_unique<TRurToolBarForm>(nullptr);
    form->SetBounds(40, 40, S(480), S(360));
    auto* pager = new TRurToolBarPager(form.get());
    pager->SetParent(form.get());
    pager->AddRurPage(u"Home");
    pager->SetActivePageIndex(0);
    // Made in code, the pager takes its properties as loaded at its first update, here once its
    // window has fixed the kit's scale.
    EXPECT_TRUE(ShowActive(form.get()));
    pager->Update();
    AddContent(form.get());
    TCustomForm* window = form.get();
    return {std::move(form), window, [window](TControl* c) { c->SetParent(window); }};
}

struct TControlState {
    TControl* Control;
    TRect Bounds;
    int FontHeight, PPI;
    bool operator==(const TControlState&) const = default;
};

void PrintTo(const TControlState& s, std::ostream* os)
{
    *os << ToUtf8(s.Control->ClassName()) << " (" << s.Bounds.Left << ", " << s.Bounds.Top << ", " << s.Bounds.Right
        << ", " << s.Bounds.Bottom << ") font " << s.FontHeight << " at " << s.PPI;
}

// The window's client area and every control within.
void Collect(TControl* control, std::vector<TControlState>& states)
{
    if (auto* parent = dynamic_cast<TWinControl*>(control))
        for (int i = 0; i < parent->ControlCount(); ++i)
            Collect(parent->Controls(i), states);
    const bool window = dynamic_cast<TCustomForm*>(control) != nullptr;
    states.push_back({control, window ? control->ClientRect() : control->BoundsRect(), control->Font()->Height(),
                      control->CurrentPPI()});
}

// In the order of the controls, not of the window's children, which a layout may reorder.
std::vector<TControlState> StatesOf(TCustomForm* window)
{
    std::vector<TControlState> states;
    Collect(window, states);
    std::ranges::sort(states, std::less<>(), &TControlState::Control);
    return states;
}

// The message the system sends a window dragged onto a monitor at the resolution: the suggested
// place keeps the frame and scales the client area.
void MoveTo(TCustomForm* window, int ppi)
{
    RECT r;
    GetWindowRect(window->Handle(), &r);
    const int from = window->CurrentPPI();
    const int frameWidth = r.right - r.left - window->ClientWidth(), frameHeight = r.bottom - r.top - window->ClientHeight();
    RECT suggested{r.left, r.top, r.left + frameWidth + MulDiv(window->ClientWidth(), ppi, from),
                   r.top + frameHeight + MulDiv(window->ClientHeight(), ppi, from)};
    SendMessageW(window->Handle(), WM_DPICHANGED, MAKEWPARAM(ppi, ppi), LParamOf(&suggested));
}

TEST(DpiRoundTrip, AWindowMovedToAnotherScaleAndBackComesBackTheSame)
{
    SetFormTexts({{u"TRoundTripForm", RoundTripFormText}});
    const struct {
        const char* Name;
        std::function<TWindowUnderTest()> Make;
    } windows[] = {
        {"form made in code", FormMadeInCode}, {"form read from a form text", FormReadFromText},
        {"floating toolbar", FloatingToolBar}, {"styled form", StyledForm},
        {"ribbon form", RibbonForm},
    };
    const struct {
        int Start, Away;
    } trips[] = {{96, 144}, {144, 96}, {192, 96}};
    for (const auto& w : windows) {
        for (const auto& trip : trips) {
            SCOPED_TRACE(testing::Message() << w.Name << ", " << trip.Start << " -> " << trip.Away);
            // The kits' scale is the process's: each window starts from it as the program did.
            TSavedUnitDpi unitScale;
            TWindowUnderTest made = w.Make();
            TCustomForm* window = made.Window;
            ASSERT_NE(window, nullptr);
            window->SetVisible(true);
            std::optional<TInjectedPlatformFacts> monitor;
            const auto moveTo = [&](int ppi) {
                monitor.reset();
                monitor.emplace(TPlatformFactsInjection{.Dpi = ppi});
                MoveTo(window, ppi);
                PumpFor(50);
            };
            if (window->CurrentPPI() != trip.Start)
                moveTo(trip.Start);
            const std::vector<TControlState> before = StatesOf(window);
            const double kept = made.Kept();
            auto* edit = static_cast<TControl*>(made.Owner->FindComponent(u"Edit"));
            ASSERT_NE(edit, nullptr);
            const int editWidth = edit->Width();

            moveTo(trip.Away);
            EXPECT_EQ(window->PixelsPerInch(), trip.Away);
            EXPECT_NEAR(edit->Width(), MulDiv(editWidth, trip.Away, trip.Start), 1);
            for (const TControlState& s : before) {
                SCOPED_TRACE(ToUtf8(s.Control->ClassName()));
                EXPECT_EQ(s.Control->CurrentPPI(), trip.Away);
                // From the height it was made with, which a move to the start may have rounded.
                EXPECT_NEAR(s.Control->Font()->Height(), MulDiv(s.FontHeight, trip.Away, trip.Start), 1);
            }
            auto* joined = new TEdit(made.Owner.get());
            made.Join(joined);
            EXPECT_EQ(joined->CurrentPPI(), trip.Away);
            EXPECT_EQ(joined->Font()->Height(), joined->Parent()->Font()->Height());

            moveTo(trip.Start);
            EXPECT_EQ(joined->CurrentPPI(), trip.Start);
            delete joined;
            EXPECT_EQ(StatesOf(window), before) << "bounds, fonts and scales";
            EXPECT_EQ(made.Kept(), kept);
        }
    }
}

} // namespace
