// The program's units start and end as the program runs them: the library that the first
// generation loads is freed when the program ends.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "AOBXPVS.h"
#include "AppUnits.h"
#include "Forms.h"
#include "FwGdiPlus.h"
#include "GDIPFillFormat.h"
#include "ProgramRun.h"
#include "RurMenus_Startup.h"
#include "RurKitMessages.h"
#include "RurTBXPVS.h"
#include "RurToolBar_Messages.h"
#include "RurXPVS.h"
#include "Startup.h"
#include "ckDllLoader.h"
#include "scDrawUtils.h"

TEST(ProgramShutDown, EndingTheProgramFreesTheCryptoLibrary)
{
    // The steps run only between Initialize and Finalize on this object, so a test can look at the
    // process before, during and after the units' life.
    TUnitStartup units(AppUnits());
    units.Initialize();
    ASSERT_EQ(GetModuleHandleW(L"ckd32.dll"), nullptr); // nothing is loaded at start
    ASSERT_NE(LoadDll(), nullptr);
    ASSERT_NE(GetModuleHandleW(L"ckd32.dll"), nullptr);
    units.Finalize();
    // GetModuleHandleW adds no reference to the module, so the lookups above do not themselves
    // keep the library loaded.
    EXPECT_EQ(GetModuleHandleW(L"ckd32.dll"), nullptr);
}

TEST(ProgramShutDown, StartUpBindsTheThemeLibraryAndShutDownFreesIt)
{
    TUnitStartup units(AppUnits());
    units.Initialize();
    EXPECT_TRUE(RurXPVS::ThemeLibLoaded());
    EXPECT_TRUE(AOBXPVS::ThemeLibLoaded());
    EXPECT_EQ(RurTBXPVS::ThemeLibReferenceCount(), 1);
    // RegisterWindowMessageW gives the same number for the same string all session long, so
    // equality proves that the unit registered exactly this name; another spelling would give
    // another number.
    EXPECT_EQ(ClearHintControlMessage(), RegisterWindowMessageW(L"ClearHintControl"));
    EXPECT_EQ(SBDrawImageMessage(), RegisterWindowMessageW(L"SBDRAWIMAGE"));
    EXPECT_EQ(ToolBarMessage(TToolBarMessage::CompactWinHide), RegisterWindowMessageW(L"TBCompactWinHide"));
    units.Finalize();
    EXPECT_FALSE(RurXPVS::ThemeLibLoaded());
    EXPECT_FALSE(AOBXPVS::ThemeLibLoaded());
    EXPECT_FALSE(RurTBXPVS::ThemeLibLoaded());
}

TEST(ProgramShutDown, TheStyledKitStartsAfterTheToolsLibraryAndBeforeTheUIKitsStyling)
{
    // The position of a step in the start-up order, or -1 when there is none. A missing name fails
    // the comparison in which it is the later one, since no index is below -1.
    auto indexOf = [](const char* name) {
        const auto steps = AppUnits();
        for (size_t i = 0; i < steps.size(); ++i)
            if (std::strcmp(steps[i].Name, name) == 0)
                return static_cast<int>(i);
        return -1;
    };
    const char* order[] = {"RurTypes", "ckDllLoader", "scDrawUtils", "scStyledForm", "FwGdiPlus", "RurXPVS",
                           "Main_Form"};
    // Comparing neighbours is enough: six comparisons order the seven names, and other units may
    // stand between them.
    for (size_t i = 1; i < std::size(order); ++i)
        EXPECT_LT(indexOf(order[i - 1]), indexOf(order[i])) << order[i];

    TUnitStartup units(AppUnits());
    units.Initialize();
    EXPECT_NE(scDrawUtils::DwmExtendFrameIntoClientArea, nullptr);
    EXPECT_TRUE(fwgdip::GdiPlusStarted());
    EXPECT_NE(GetClass(u"TscGPGlyphButton"), nullptr);
    EXPECT_NE(GetClass(u"TscStyledForm"), nullptr);
    units.Finalize();
    EXPECT_FALSE(fwgdip::GdiPlusStarted());
}

// The application's forms, the main form that is still there when the loop returns among them, go
// while every unit still runs (GDI+ started, the theme functions bound), as a form the program frees
// itself does; a UI-kit panel's GDI+ picture must not outlive GDI+.
TEST(ProgramShutDown, TheApplicationsFormsGoBeforeAnyUnitShutsDown)
{
    // Static, so that the lambdas below reach it without capturing it; it outlives the test's run,
    // hence the clear before use.
    static std::vector<std::string> gone;
    gone.clear();
    // The handler captures only the label. It asks for the state of the units when the form is
    // destroyed, not when the handler is made.
    const auto marking = [](const char* form) {
        return [form](TObject*) {
            const bool running = fwgdip::GdiPlusStarted() && RurXPVS::ThemeLibLoaded();
            gone.push_back(std::string(form) + (running ? " while the units run" : " after the units"));
        };
    };
    std::vector<TUnitStep> units(AppUnits().begin(), AppUnits().end());
    // This step has no start, only an end, whose entry in the list shows that both forms were gone
    // before the shutdown reached it.
    units.push_back({"Last", nullptr, [] { gone.push_back("the last unit"); }});
    const int code = RunProgram(units, [&] {
        // Without an owner this form lives until the Free below. The other belongs to Application
        // and is still there when the body returns, so RunProgram has to see to its end.
        auto* own = new TForm(nullptr);
        own->SetOnDestroy(marking("a form the program frees"));
        (new TForm(Application))->SetOnDestroy(marking("the application's form"));
        own->Free();
    }, [](const String&) {});
    EXPECT_EQ(code, 0);
    EXPECT_EQ(gone, (std::vector<std::string>{"a form the program frees while the units run",
                                              "the application's form while the units run", "the last unit"}));
}

TEST(ProgramShutDown, StartUpRegistersTheFillClipboardFormat)
{
    TUnitStartup units(AppUnits());
    units.Initialize();
    EXPECT_EQ(CF_GDIPFILL(), RegisterClipboardFormatW(L"GDI+ Fill"));
    units.Finalize();
}

TEST(ProgramShutDown, TheMenuAnimationIsOffWhileTheToolRunsAndAsBeforeAfterwards)
{
    auto animation = [] {
        BOOL on = FALSE;
        EXPECT_TRUE(SystemParametersInfoW(SPI_GETMENUANIMATION, 0, &on, 0));
        return on;
    };
    // Read before the units start, so the test holds whether the desktop has the animation on or
    // off.
    const BOOL before = animation();
    TUnitStartup units(AppUnits());
    units.Initialize();
    EXPECT_FALSE(animation());
    units.Finalize();
    EXPECT_EQ(animation(), before);
}

namespace {

// The desktop's menu animation as a stand-in answers it.
struct TStandInDesktop {
    // Static because Call is handed over as a plain function pointer and has no object to keep
    // state in.
    static inline BOOL Setting = TRUE;
    static BOOL WINAPI Call(UINT action, UINT, PVOID value, UINT)
    {
        // Reading writes through the pointer, while setting carries the new value in the pointer
        // itself: a null pointer turns the setting off.
        if (action == SPI_GETMENUANIMATION)
            *static_cast<BOOL*>(value) = Setting;
        else if (action == SPI_SETMENUANIMATION)
            Setting = static_cast<BOOL>(reinterpret_cast<INT_PTR>(value));
        return TRUE;
    }
};

} // namespace

// An exception that escapes the start-up or the loop still shuts the units down (the menu animation
// comes back), is reported, and ends the program with exit code 1.
TEST(ProgramShutDown, AnEscapingExceptionStillPutsTheMenuAnimationBack)
{
    const TSystemParametersInfoProc previous = SetMenuAnimationSystemCall(&TStandInDesktop::Call);
    std::vector<TUnitStep> failingStart(AppUnits().begin(), AppUnits().end());
    // Added after the program's own units, so those have started by the time it throws. It must
    // also be added before the table below is built, because a span does not own its steps and
    // growth of the vector could move them.
    failingStart.push_back({"Failing", [] { throw Exception(u"start-up failed"); }, nullptr});
    struct {
        std::span<const TUnitStep> Units;
        std::function<void()> Body;
        String Message;
    } cases[] = {
        {failingStart, [] {}, u"start-up failed"},
        {AppUnits(), [] { throw Exception(u"the loop failed"); }, u"the loop failed"},
        {AppUnits(), [] { throw std::runtime_error("not ours"); }, u"not ours"},
        {AppUnits(), [] {}, u""},
    };
    for (const auto& c : cases) {
        TStandInDesktop::Setting = TRUE;
        String reported;
        // Stays TRUE when the start-up fails, as the body then never runs.
        BOOL during = TRUE;
        // The setting is noted before the case's body, which may throw.
        const int code = RunProgram(c.Units, [&] { during = TStandInDesktop::Setting; c.Body(); },
                                    [&](const String& message) { reported = message; });
        EXPECT_EQ(reported, c.Message);
        EXPECT_EQ(code, c.Message.empty() ? 0 : 1);
        EXPECT_TRUE(TStandInDesktop::Setting) << ToUtf8(c.Message);
        // The failing list is one step longer than AppUnits, so its case is exempt here; in the
        // other three the body ran and must have seen the animation off.
        EXPECT_FALSE(c.Units.size() == AppUnits().size() && during) << "off while it runs";
    }
    SetMenuAnimationSystemCall(previous);
}
