/*
 * Checks how a form styler hands a look or a set of Metro tones to the components of its form, how
 * an application styler passes both on to its form stylers, and how controls find, keep and reload
 * a look. Many tests build a TStyledForm, whose recording components note each delivery, then
 * change a styler property and read the records back. A real look is applied inside the setter
 * call, so the results are compared on the very next lines. The lifetime tests free objects from
 * inside the styler's callbacks, and the theme tests write registry values before they wake the
 * styler through its notifier window.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "ExtCtrls.h"
#include "Forms.h"
#include "GuardHeap.h"
#include "GuiTestSupport.h"
#include "RurAppStyler.h"
#include "RurGlowButton.h"
#include "RurObjectJSON.h"
#include "RurOfficeButtons.h"
#include "RurSmoothPanel.h"
#include "StdCtrls.h"
#include "Streaming.h"
#include "StylingRegistry.h"

namespace {

// Components that note what a styler hands them.
class TStyleTaker : public TComponent, public IRujStyle, public IRujTones {
    TAVIN_CLASS(TStyleTaker, TComponent)
public:
    using TComponent::TComponent;
    // Appends rather than overwrites, so a test can tell one delivery from two and see that none
    // came at all.
    void SetComponentStyle(TRujStyle AStyle) override { Styles.push_back(AStyle); }
    void SetColorTones(const TColorTones& ATones) override { Tones.push_back(ATones); }
    std::vector<TRujStyle> Styles;
    std::vector<TColorTones> Tones;
};

// Offers the extended call that brings the application colour. Plain records the other call and is
// expected to stay empty, since a component with the extended interface should get that one alone.
// It does not implement IRujTones, so it never counts when tones are handed out.
class TStyleExTaker : public TComponent, public IRujStyleEx {
    TAVIN_CLASS(TStyleExTaker, TComponent)
public:
    using TComponent::TComponent;
    void SetComponentStyle(TRujStyle AStyle) override { Plain.push_back(AStyle); }
    void SetComponentStyleAndAppColor(TRujStyle AStyle, TColor AAppColor) override
    {
        // Both lists grow together: entry i of AppColors came with entry i of Styles.
        Styles.push_back(AStyle);
        AppColors.push_back(AAppColor);
    }
    std::vector<TRujStyle> Plain, Styles;
    std::vector<TColor> AppColors;
};

// A form, its styler and three recording components, one of them two frames deep. Ownership runs
// from Form to Styler, Plain, Ex and Outer, from Outer to Inner and from Inner to Nested, so
// destroying the form frees them all and the pointers here own nothing. A test that deletes one of
// them early must clear its pointer before anything reads it again.
struct TStyledForm {
    TStyledForm()
    {
        // A known starting colour: the Metro test expects to find clWhite still here after tones
        // were handed out.
        Form.SetColor(clWhite);
        Styler = new TRurFormStyler(&Form);
        // Creation order matters to the lifetime tests: they free the styler when Plain is met and
        // expect Ex and Nested to have received nothing by then.
        Plain = new TStyleTaker(&Form);
        Ex = new TStyleExTaker(&Form);
        Outer = new TFrame(&Form);
        // Nested can be reached only by walking what each frame owns, two levels down. No parent
        // is set here, so ownership alone ties it to the form.
        Inner = new TFrame(Outer);
        Nested = new TStyleTaker(Inner);
    }
    // Has no owner and is a member, so it is built before the constructor body needs it and dies
    // with the struct.
    TForm Form{nullptr};
    TRurFormStyler* Styler;
    TStyleTaker* Plain;
    TStyleExTaker* Ex;
    TFrame* Outer;
    TFrame* Inner;
    TStyleTaker* Nested;
};

} // namespace

TEST(StylersTest, LookNamesListEveryLookButWhidbey)
{
    TRurFormStyler styler(nullptr);
    // The caller owns the list that GetStyles returns.
    std::unique_ptr<TStringList> styles(styler.GetStyles());
    ASSERT_EQ(styles->Count(), 26);
    EXPECT_EQ(styles->Strings(0), u"Office 2003 Blue");
    const int black = styles->IndexOf(u"Office 2007 Black");
    ASSERT_GE(black, 0);
    // The object slot of each entry carries the look's enum value cast to a pointer. There is no
    // object behind it, so it has to be cast back to an integer and must not be dereferenced.
    EXPECT_EQ(reinterpret_cast<intptr_t>(styles->Objects(black)), intptr_t(tsOffice2007Obsidian));
    EXPECT_EQ(styles->IndexOf(u"Whidbey"), -1);
    // With 26 entries, index 25 is the last one: Custom closes the list.
    EXPECT_EQ(styles->Strings(25), u"Custom");
    EXPECT_EQ(styler.Version(), u"2.4.0.1");
    EXPECT_EQ(styler.MetroColor(), clHighlight);
    EXPECT_EQ(styler.Style(), tsCustom);
    EXPECT_TRUE(styler.Enabled());
}

TEST(StylersTest, ALookColoursTheFormAndReachesEveryStyledComponentOnce)
{
    TStyledForm f;
    // The colour is kept all the same and travels with the next real look, which is why Ex
    // receives 0x123456 further down.
    f.Styler->SetAppColor(0x123456); // a custom look applies nothing yet
    EXPECT_TRUE(f.Plain->Styles.empty());
    std::vector<TComponent*> applied;
    f.Styler->SetOnAppliedStyle(TAppliedStyleEvent([&](TObject*, TComponent* c) { applied.push_back(c); }));
    f.Styler->SetStyle(tsOffice2019Gray);
    EXPECT_EQ(f.Form.Color(), TColor(0x666666));
    EXPECT_EQ(f.Plain->Styles, std::vector<TRujStyle>{tsOffice2019Gray});
    EXPECT_EQ(f.Ex->Styles, std::vector<TRujStyle>{tsOffice2019Gray});
    EXPECT_EQ(f.Ex->AppColors, std::vector<TColor>{0x123456});
    EXPECT_TRUE(f.Ex->Plain.empty());
    EXPECT_EQ(f.Nested->Styles, std::vector<TRujStyle>{tsOffice2019Gray}); // a frame inside a frame: once
    // Plain, Ex and Nested make three. The two frames are walked through but not reported.
    EXPECT_EQ(applied.size(), 3u);

    f.Styler->SetStyle(tsCustom); // back to custom: nothing is applied
    EXPECT_EQ(f.Form.Color(), TColor(0x666666));
    EXPECT_EQ(f.Plain->Styles.size(), 1u);

    // The rows run one after another on the same form and no two neighbours expect the same
    // colour, so a look that left the form alone would show up. The Windows 10 row compares with
    // the system colour constant itself, not with the colour it stands for on screen.
    const struct {
        TRujStyle Style;
        TColor FormColor;
    } colours[] = {{tsOffice2013White, 0xFFFFFF}, {tsOffice2013LightGray, 0xC0C0C0}, {tsOffice2016Gray, 0x808080},
                   {tsOffice2019Black, 0x000000}, {tsWindows10, clBtnFace}};
    for (const auto& c : colours) {
        f.Styler->SetStyle(c.Style);
        EXPECT_EQ(f.Form.Color(), c.FormColor) << int(c.Style);
    }
}

TEST(StylersTest, AVetoedComponentStaysUnstyled)
{
    TStyledForm f;
    std::vector<TComponent*> applied;
    // The filter answers through its reference parameter: false skips this component, and the
    // applied note for it then stays away too.
    f.Styler->SetOnApplyStyle(TApplyStyleEvent([&](TObject*, TComponent* c, bool& allow) { allow = c != f.Plain; }));
    f.Styler->SetOnAppliedStyle(TAppliedStyleEvent([&](TObject*, TComponent* c) { applied.push_back(c); }));
    f.Styler->SetStyle(tsOffice2016White);
    EXPECT_TRUE(f.Plain->Styles.empty());
    // A veto holds for one component and does not end the walk, so Ex is still styled.
    EXPECT_EQ(f.Ex->Styles.size(), 1u);
    EXPECT_EQ(std::count(applied.begin(), applied.end(), f.Plain), 0);
}

TEST(StylersTest, MetroTonesLeaveTheFormColourAndTheLook)
{
    TStyledForm f;
    int changes = 0;
    f.Styler->SetOnChange(TNotifyEvent([&](TObject*) { ++changes; }));
    // While Metro is off the colour is only stored. Turning Metro on then sends a single set of
    // tones built from it, hence the size of 1 and the 0x0000FF below.
    f.Styler->SetMetroColor(0x0000FF);
    EXPECT_TRUE(f.Plain->Tones.empty()); // Metro is off
    f.Styler->SetMetro(true);
    ASSERT_EQ(f.Plain->Tones.size(), 1u);
    EXPECT_EQ(f.Plain->Tones[0].Selected.BrushColor, TColor(0x0000FF));
    EXPECT_EQ(f.Nested->Tones.size(), 1u);
    EXPECT_EQ(f.Form.Color(), clWhite);
    EXPECT_EQ(f.Styler->Style(), tsCustom);
    // With Metro already on, a new Metro style sends a fresh set of tones at once, so back() is
    // the dark one.
    f.Styler->SetMetroStyle(msDark);
    EXPECT_EQ(f.Plain->Tones.back().Background.BrushColor, TColor(0x000000));
    EXPECT_EQ(changes, 0); // tones tell no change
}

TEST(StylersTest, TheApplicationStylerLeadsItsFormStylers)
{
    TStyledForm first, second;
    // Owned by the first form only; the second form's styler merely refers to it. Deleting it by
    // hand at the end takes it away before its owner goes.
    auto* app = new TRurAppStyler(&first.Form);
    first.Styler->SetAppStyle(app);
    second.Styler->SetAppStyle(app);
    second.Styler->SetAppStyle(app); // once in the list
    EXPECT_EQ(app->FormStylers().size(), 2u);
    EXPECT_EQ(app->AppColor(), clNone);

    app->SetStyle(tsOffice2013Gray);
    EXPECT_EQ(first.Form.Color(), TColor(0x808080));
    EXPECT_EQ(second.Plain->Styles.back(), tsOffice2013Gray);
    // With a real look in force a new application colour goes out at once, unlike under the custom
    // look.
    app->SetAppColor(0x00FF00);
    EXPECT_EQ(second.Ex->AppColors.back(), TColor(0x00FF00));

    TColorTones tones;
    CreateMetroTones(false, 0x112233, 0, tones);
    // Handing over finished tones switches Metro on and the look to custom. The styler takes its
    // Metro style and colour from the tones themselves: made with false as first argument and
    // 0x112233, they read back as msDark and 0x112233.
    app->SetColorTones(tones);
    EXPECT_TRUE(app->Metro());
    EXPECT_EQ(app->Style(), tsCustom);
    EXPECT_EQ(app->MetroStyle(), msDark);
    EXPECT_EQ(app->MetroColor(), TColor(0x112233));
    EXPECT_EQ(second.Plain->Tones.back(), tones);

    // Setting null takes the styler out of the application styler's list, so 2 becomes 1.
    second.Styler->SetAppStyle(nullptr);
    EXPECT_EQ(app->FormStylers().size(), 1u);
    delete app; // the form stylers let go of it
    // The first styler was still linked, so its pointer must have been cleared or it would refer
    // to a deleted object.
    EXPECT_EQ(first.Styler->AppStyle(), nullptr);
}

// Read with its form, a form styler takes from its app styler only the Metro values its text left
// at their defaults, and hands the tones of the values it ends with.
TEST(StylersTest, AFormStylerReadKeepsItsOwnMetroValues)
{
    // Form text writes colours in decimal: 3368601 is 0x336699 and 65408 is 0x00FF80. Plain sets
    // nothing but the link, while Own sets its colour and style but leaves Metro out.
    const std::string text = "object Holder: TForm\n"
                             "  object App: TRurAppStyler\n    Metro = True\n    MetroColor = 3368601\n  end\n"
                             "  object Plain: TRurFormStyler\n    AppStyle = App\n  end\n"
                             "  object Own: TRurFormStyler\n    AppStyle = App\n    MetroColor = 65408\n"
                             "    MetroStyle = msDark\n  end\nend\n";
    TForm holder(nullptr);
    // Has to exist before the text is read, because the stylers hand out their tones in the course
    // of the reading.
    auto* taker = new TStyleTaker(&holder);
    ReadComponentResource(TBytes(text.begin(), text.end()), &holder);
    auto* plain = static_cast<TRurFormStyler*>(holder.FindComponent(u"Plain"));
    auto* own = static_cast<TRurFormStyler*>(holder.FindComponent(u"Own"));
    ASSERT_TRUE(plain && own);
    EXPECT_TRUE(plain->Metro());
    EXPECT_EQ(plain->MetroColor(), TColor(0x336699));
    // Own's text says nothing of Metro, so this True comes from App, while the colour and style
    // below are its own.
    EXPECT_TRUE(own->Metro());
    EXPECT_EQ(own->MetroColor(), TColor(0x00FF80));
    EXPECT_EQ(own->MetroStyle(), msDark);
    TColorTones ownTones;
    CreateMetroTones(false, 0x00FF80, 0, ownTones);
    ASSERT_FALSE(taker->Tones.empty());
    // Both form stylers serve the same form and Own stands last in the text, so the last tones to
    // arrive must be built from 0x00FF80 and not from App's 0x336699.
    EXPECT_EQ(taker->Tones.back(), ownTones);
}

TEST(StylersTest, TheLookSelectorSetsTheLook)
{
    TStyledForm f;
    f.Styler->SetStyle(tsOffice2016Black);
    auto* combo = new TComboBox(&f.Form);
    combo->SetParent(&f.Form);
    // Linking the combo box fills it with the look names, makes it a pure drop-down list and
    // selects the entry of the current look.
    f.Styler->SetComboBox(combo);
    EXPECT_EQ(combo->Style(), csDropDownList);
    ASSERT_EQ(combo->Items()->Count(), 26);
    EXPECT_EQ(combo->Items()->Strings(combo->ItemIndex()), u"Office 2016 Black");
    combo->SetItemIndex(combo->Items()->IndexOf(u"Office 2019 White"));
    // Setting the index from code is no user's pick, so the handler the styler installed is called
    // here directly.
    combo->OnSelect()(combo);
    EXPECT_EQ(f.Styler->Style(), tsOffice2019White);
    EXPECT_EQ(f.Form.Color(), TColor(0xFFFFFF));
    delete combo;
    EXPECT_EQ(f.Styler->ComboBox(), nullptr);
}

// The look selector may outlive its styler, and the other way round: neither calls the other
// once gone.
TEST(StylersLifetime, TheLookSelectorAndTheStylerLetGoOfEachOther)
{
    // Declared first so that it is destroyed last, after the form and everything the form owns.
    TGuardHeap guard;
    TForm form(nullptr);
    // Picks an entry and sends the reflected notification a real pick would cause, with the code
    // in the high word of wParam. Unlike a direct call of OnSelect, this also works when no
    // handler is set.
    const auto select = [](TComboBox* combo) {
        combo->SetItemIndex(combo->Items()->IndexOf(u"Office 2019 Gray"));
        combo->Perform(CN_COMMAND, MAKEWPARAM(0, CBN_SELCHANGE), 0);
    };
    auto* combo = new TComboBox(&form);
    combo->SetParent(&form);
    auto* styler = new TRurFormStyler(&form);
    styler->SetComboBox(combo);
    delete styler;
    // The styler takes its handler off the combo box as it goes. The pick that follows must then
    // pass without calling into the deleted styler.
    EXPECT_FALSE(combo->OnSelect());
    select(combo);

    // A selector handed over to another styler selects for that one alone.
    auto* first = new TRurFormStyler(&form);
    auto* second = new TRurFormStyler(&form);
    first->SetComboBox(combo);
    // The combo box has one OnSelect, which now belongs to the second styler. The first must not
    // clear it when deleted, or the pick below would leave the second styler's look unchanged.
    second->SetComboBox(combo);
    delete first;
    select(combo);
    EXPECT_EQ(second->Style(), tsOffice2019Gray);
    delete combo;
    EXPECT_EQ(second->ComboBox(), nullptr);
}

TEST(StylersTest, ControlsFindTheirFormsStylerLook)
{
    TStyledForm f;
    auto* panel = new TPanel(&f.Form);
    panel->SetParent(&f.Form);
    EXPECT_EQ(GetFormStylerStyle(panel, tsOffice2019White), tsOffice2019White); // custom counts as none
    f.Styler->SetStyle(tsOffice2010Blue);
    EXPECT_EQ(GetFormStylerStyle(panel, tsOffice2019White), tsOffice2010Blue);
    EXPECT_EQ(GetFormStylerStyle(&f.Form, tsCustom), tsOffice2010Blue);
    // A disabled styler counts as none, like one with the custom look, so the fallback given by
    // the caller comes back. A null control gets the fallback as well.
    f.Styler->SetEnabled(false);
    EXPECT_EQ(GetFormStylerStyle(panel, tsCustom), tsCustom);
    EXPECT_EQ(GetFormStylerStyle(nullptr, tsWindows7), tsWindows7);
}

namespace {

class TLookedForm : public TForm {
    TAVIN_CLASS(TLookedForm, TForm)
public:
    using TForm::TForm;
};

// Reads an ordinal property along a dotted path. FindPropPath returns the last property and sets
// owner to the object holding it: for Appearance.Color that is the Appearance object, not the
// control. The path must lead to an ordinal property.
Int64 OrdAt(TObject& root, const String& path)
{
    TObject* owner = nullptr;
    const TPropInfo* prop = FindPropPath(root, path, owner);
    return GetOrdProp(*owner, *prop);
}

// Counterpart of OrdAt: the value is set on the object at the end of the path, so Fill.Color is
// written on the Fill object and not on the panel.
void SetOrdAt(TObject& root, const String& path, Int64 value)
{
    TObject* owner = nullptr;
    const TPropInfo* prop = FindPropPath(root, path, owner);
    SetOrdProp(*owner, *prop, value);
}

} // namespace

// A kit control given a look and then a value of its own keeps that value when its form is written
// and read again: the writer puts the look after the values, and reading applies the look first.
TEST(StylersTest, AValueSetAfterAControlsLookSurvivesItsForm)
{
    RegisterClass(TLookedForm::StaticClass());
    using TMake = std::function<TControl*(TComponent*)>;
    // Each factory takes the owner as an argument, so a case can make one control that its form
    // frees and another without an owner, held by a unique_ptr.
    const TMake glow = [](TComponent* o) { return new TRurGlowButton(o); };
    const TMake panel = [](TComponent* o) { return new TRurSmoothPanel(o); };
    const TMake groupBox = [](TComponent* o) { return new TRurGroupBox(o); };
    const TMake radio = [](TComponent* o) { return new TRurOfficeRadioButton(o); };
    const TMake radioGroup = [](TComponent* o) { return new TRurOfficeRadioGroup(o); };
    // Look is applied first and Own is then written at Path. Own must differ from what the look
    // gives there, otherwise the case would pass even if the value were lost.
    struct TLookCase {
        TMake Make;
        TRujStyle Look;
        const char16_t* Path;
        Int64 Own;
    };
    // Own is an Int64, so colours, enum values, booleans and plain numbers share one column.
    const TLookCase cases[] = {
        {glow, tsOffice2019White, u"Appearance.Color", clRed},
        {glow, tsOffice2019White, u"Appearance.BorderColorHot", clRed},
        {glow, tsWindows10, u"Rounded", true},
        {panel, tsOffice2019White, u"Fill.Color", clRed},
        {panel, tsOffice2016Black, u"Caption.ColorStart", clRed},
        {groupBox, tsOffice2019White, u"BorderColor", clRed},
        {groupBox, tsOffice2019Black, u"Font.Color", clRed},
        {radio, tsOffice2019Black, u"Font.Color", clRed},
        {radioGroup, tsOffice2019White, u"BorderColor", clRed},
        // A value set back to its default, which the writer leaves out.
        {glow, tsWindows10, u"Appearance.ColorTo", 0xFFFFFF},
        {glow, tsOffice2007Luna, u"Appearance.GradientHot", ggRadial},
        {panel, tsOffice2019White, u"Fill.BorderColor", clNone},
        {panel, tsOffice2007Luna, u"Fill.Rounding", 0},
        {groupBox, tsOffice2019White, u"BorderColor", clSilver},
        {radioGroup, tsOffice2019Black, u"BorderColor", clSilver},
    };
    for (const TLookCase& c : cases) {
        TLookedForm written(nullptr);
        TControl* control = c.Make(&written);
        // The name is what finds the control again in the form read back.
        control->SetName(u"Control");
        control->SetParent(&written);
        SetOrdAt(*control, u"UIStyle", c.Look);
        const String what = control->ClassName() + u"." + c.Path;
        // Guards the table itself: a row whose value the look already gives proves nothing and
        // stops the test.
        ASSERT_NE(OrdAt(*control, c.Path), c.Own) << ToUtf8(what) << ": the look gives another value";
        SetOrdAt(*control, c.Path, c.Own);
        TMemoryStream stream;
        WriteComponentToStream(stream, &written);
        // Writing leaves the position at the end of the stream, so it goes back to the start
        // before reading.
        stream.SetPosition(0);
        TLookedForm read(nullptr);
        ReadComponentFromStream(stream, &read);
        TComponent* again = read.FindComponent(u"Control");
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(OrdAt(*again, c.Path), c.Own) << ToUtf8(what);
        EXPECT_EQ(OrdAt(*again, u"UIStyle"), c.Look) << ToUtf8(what);
        // The same through the kit's JSON persistence, into a fresh control.
        const std::unique_ptr<TControl> fresh(c.Make(nullptr));
        // The fresh control has no look, owner or parent, so whatever it shows afterwards came
        // through the JSON.
        RurObjectFromJSON(*fresh, RurObjectToJSON(*control));
        EXPECT_EQ(OrdAt(*fresh, c.Path), c.Own) << ToUtf8(what) << " through JSON";
        EXPECT_EQ(OrdAt(*fresh, u"UIStyle"), c.Look) << ToUtf8(what) << " through JSON";
    }
}

// Controls dropped in a designer start in the look of their form's styler (Office 2019 White
// without one), record no look of their own and keep their parent's font under a light look; the
// smooth panel takes its name as its caption, the radio button its class's name. Controls read
// with their form take nothing.
TEST(StylersDesigner, DroppedControlsTakeTheFormsLook)
{
    // One row per kind of control. ShowsLook and CaptionOf get a plain TControl and may cast it to
    // the class that Make creates, so the functions of a row belong together.
    struct TDropCase {
        const char* Kind;
        std::function<TControl*(TComponent*)> Make;
        // Whether the control shows the look (font rule included).
        std::function<bool(TControl*, TRujStyle)> ShowsLook;
        // The caption it took, and the one expected (empty: it takes none).
        std::function<String(TControl*)> CaptionOf;
        String Caption;
    };
    // The expected colour comes from a second control given the look directly. The test thus needs
    // no colour table and checks that a dropped control ends up like one styled by hand.
    const auto glowColor = [](TRujStyle look) {
        TRurGlowButton reference(nullptr);
        reference.SetComponentStyle(look);
        return reference.Appearance()->Color();
    };
    const auto panelColor = [](TRujStyle look) {
        TRurSmoothPanel reference(nullptr);
        reference.SetComponentStyle(look);
        return reference.Fill()->Color();
    };
    // Serves the group box and the radio group alike, so the radio group has to be a kind of
    // TRurGroupBox for the cast to hold. ParentFont must be true under a light look and false
    // under a dark one.
    const auto boxShowsLook = [](TControl* c, TRujStyle look) {
        return static_cast<TRurGroupBox*>(c)->BorderColor() == GroupBoxLookOf(look).BorderColor &&
               c->ParentFont() == IsLightStyle(look);
    };
    // Reads the control's ordinary caption. The smooth panel needs its own reader because its
    // caption is an object with a Text of its own.
    const auto controlCaption = [](TControl* c) { return c->Caption(); };
    const std::vector<TDropCase> cases = {
        {"glow button", [](TComponent* o) { return new TRurGlowButton(o); },
         [&](TControl* c, TRujStyle look) {
             auto* b = static_cast<TRurGlowButton*>(c);
             return b->Appearance()->Color() == glowColor(look) && b->Rounded() && b->UIStyle() == tsCustom;
         },
         controlCaption, u""},
        {"smooth panel", [](TComponent* o) { return new TRurSmoothPanel(o); },
         [&](TControl* c, TRujStyle look) {
             auto* p = static_cast<TRurSmoothPanel*>(c);
             return p->Fill()->Color() == panelColor(look) && p->UIStyle() == tsCustom;
         },
         [](TControl* c) { return static_cast<TRurSmoothPanel*>(c)->Caption()->Text(); }, u"Dropped"},
        {"group box", [](TComponent* o) { return new TRurGroupBox(o); }, boxShowsLook, controlCaption, u""},
        {"radio group", [](TComponent* o) { return new TRurOfficeRadioGroup(o); }, boxShowsLook, controlCaption,
         u""},
        {"radio button", [](TComponent* o) { return new TRurOfficeRadioButton(o); },
         [](TControl* c, TRujStyle look) {
             // Under a light look the font is the parent's, so its colour is not compared. Under a
             // dark one the button has its own font, which must carry the look's colour.
             const bool light = IsLightStyle(look);
             return c->ParentFont() == light && (light || c->Font()->Color() == OfficeRadioFontColorOf(look));
         },
         controlCaption, u"TRurOfficeRadioButton"},
    };
    for (TRujStyle look : {tsOffice2016Black, tsOffice2019White}) {
        for (const TDropCase& c : cases) {
            SCOPED_TRACE(testing::Message() << c.Kind << ", look " << int(look));
            TForm form(nullptr);
            // Set before the control is made, so that the control is dropped into a form that is
            // already being designed.
            form.SetDesigning(true);
            // White is the look taken without a styler, so that pass creates none and covers the
            // fallback.
            if (look != tsOffice2019White)
                (new TRurFormStyler(&form))->SetStyle(look);
            TControl* dropped = c.Make(&form);
            // The smooth panel's row expects this very name as its caption.
            dropped->SetName(u"Dropped");
            dropped->SetParent(&form);
            // Nothing is shown here, so the window handle has to be asked for. The cast holds
            // because each Make returns a windowed control.
            static_cast<TWinControl*>(dropped)->HandleNeeded();
            EXPECT_TRUE(c.ShowsLook(dropped, look));
            EXPECT_EQ(c.CaptionOf(dropped), c.Caption);
        }
    }
    // Read with a designed form: no look taken.
    const std::string text = "object Holder: TForm\n  object Box: TRurGroupBox\n  end\nend\n";
    TForm holder(nullptr);
    // Design mode and a dark styler are both in place before the reading, so only the fact that
    // Box is read can keep it from taking the look. The clSilver expected below is the default
    // border colour.
    holder.SetDesigning(true);
    (new TRurFormStyler(&holder))->SetStyle(tsOffice2016Black);
    ReadComponentResource(TBytes(text.begin(), text.end()), &holder);
    auto* read = static_cast<TRurGroupBox*>(holder.FindComponent(u"Box"));
    ASSERT_NE(read, nullptr);
    read->SetParent(&holder);
    read->HandleNeeded();
    EXPECT_EQ(read->BorderColor(), TColor(clSilver));
}

using StylerThemeTest = TStylingRegistryTest;

TEST_F(StylerThemeTest, AutoThemeAdaptFollowsTheSystemTheme)
{
    TStyledForm f;
    // Must be written before adapting is switched on, since the setter reads it at once. In this
    // test 3 leads to Office 2019 Gray and 4 to Office 2019 Black.
    WriteInteger(OfficeRoot + u"\\16.0\\Common", u"UI Theme", 3);
    f.Styler->SetAutoThemeAdapt(true); // the setter adapts at once
    EXPECT_EQ(f.Styler->Style(), tsOffice2019Gray);
    WriteInteger(OfficeRoot + u"\\16.0\\Common", u"UI Theme", 4);
    f.Form.HandleNeeded();
    // SendMessage returns only after the window has handled the message, so the new look can be
    // checked on the next line.
    SendMessageW(f.Styler->NotifierWindow()->Handle(), WM_THEMECHANGED, 0, 0);
    EXPECT_EQ(f.Styler->Style(), tsOffice2019Black);
    EXPECT_EQ(f.Form.Color(), TColor(0x000000));
}

// The notifier window's published event is the program's: a handler put there hears the theme
// change beside the styler, which still takes the new theme's look.
TEST_F(StylerThemeTest, AHandlerOnTheNotifierWindowLeavesTheStylerFollowingTheTheme)
{
    TStyledForm f;
    WriteInteger(OfficeRoot + u"\\16.0\\Common", u"UI Theme", 3);
    f.Styler->SetAutoThemeAdapt(true);
    int heard = 0;
    // Set after the styler began to listen. If the styler relied on this same event, the
    // assignment would push it out and the look would stay Gray.
    f.Styler->NotifierWindow()->SetOnThemeChange(TNotifyEvent([&](TObject*) { ++heard; }));
    WriteInteger(OfficeRoot + u"\\16.0\\Common", u"UI Theme", 4);
    f.Form.HandleNeeded();
    SendMessageW(f.Styler->NotifierWindow()->Handle(), WM_THEMECHANGED, 0, 0);
    EXPECT_EQ(f.Styler->Style(), tsOffice2019Black);
    EXPECT_EQ(heard, 1);
}

// A handler of the look the theme change brings may free the form with its styler, and the window
// that heard of the change with them: nothing of it is touched afterwards.
TEST_F(StylerThemeTest, AHandlerOfTheThemesLookMayFreeTheForm)
{
    TGuardHeap guard;
    auto* f = new TStyledForm;
    WriteInteger(OfficeRoot + u"\\16.0\\Common", u"UI Theme", 3);
    f->Styler->SetAutoThemeAdapt(true);
    WriteInteger(OfficeRoot + u"\\16.0\\Common", u"UI Theme", 4);
    // Installed after the first adaptation, so only the change to Black sets it off. The exchange
    // clears f before the deletion starts, and the check after the message sees that it ran.
    f->Styler->SetOnChange(TNotifyEvent([&](TObject*) { delete std::exchange(f, nullptr); }));
    f->Form.HandleNeeded();
    SendMessageW(f->Styler->NotifierWindow()->Handle(), WM_THEMECHANGED, 0, 0);
    EXPECT_EQ(f, nullptr);
    // Does nothing once the handler has run, and frees the form if it has not.
    delete f;
}

// The program's filters and notes may free the styler, its form, the component in hand or a frame
// being walked: the styler then touches nothing freed, and hands the rest their look while it lives.
TEST(StylersLifetime, AHandlerFreesWhatIsBeingStyled)
{
    // The four moments at which the styler calls out: before and after a component takes a look,
    // and the same for tones.
    enum TOutCall { Filter, Applied, ToneFilter, ToneApplied };
    using TFree = std::function<void(TStyledForm*&)>;
    // These take the pointer by reference so that freeForm can clear the test's own variable. Each
    // clears the pointer as it deletes, so later counts see null and not a freed object.
    const TFree freeStyler = [](TStyledForm*& f) { delete std::exchange(f->Styler, nullptr); };
    const TFree freeForm = [](TStyledForm*& f) { delete std::exchange(f, nullptr); };
    const TFree freePlain = [](TStyledForm*& f) { delete std::exchange(f->Plain, nullptr); };
    const TFree freeEx = [](TStyledForm*& f) { delete std::exchange(f->Ex, nullptr); };
    const TFree freeInner = [](TStyledForm*& f) {
        delete std::exchange(f->Inner, nullptr);
        // Inner owns Nested, so deleting the frame freed it too and its pointer must be cleared by
        // hand.
        f->Nested = nullptr;
    };
    auto plain = [](TStyledForm& f) -> TComponent* { return f.Plain; };
    auto ex = [](TStyledForm& f) -> TComponent* { return f.Ex; };
    auto nested = [](TStyledForm& f) -> TComponent* { return f.Nested; };
    // How many of Ex and Nested took the look (or the tones) afterwards.
    auto taken = [](const TStyledForm& f, bool tones) {
        // Ex takes no tones and adds 0 in the tone rows, which therefore reach 1 at most.
        const size_t ex = f.Ex ? (tones ? 0 : f.Ex->Styles.size()) : 0;
        const size_t nested = f.Nested ? (tones ? f.Nested->Tones.size() : f.Nested->Styles.size()) : 0;
        return int(ex + nested);
    };
    // Taken follows from the walk. Freeing Plain in the filter leaves Ex and Nested to be styled,
    // so 2; freeing Inner when Nested is met leaves Ex, so 1; freeing the styler at Plain ends the
    // walk before both, so 0. With tones, freeing Plain leaves only Nested, so 1.
    const struct {
        const char* Name;
        TOutCall Call;
        std::function<TComponent*(TStyledForm&)> At;
        TFree Free;
        int Taken; // -1: the form is gone
    } cases[] = {
        {"filter frees the styler", Filter, plain, freeStyler, 0},
        {"filter frees the form", Filter, plain, freeForm, -1},
        {"filter frees the component", Filter, plain, freePlain, 2},
        {"filter frees the frame being walked", Filter, nested, freeInner, 1},
        {"note frees the styler", Applied, plain, freeStyler, 0},
        {"note frees the component", Applied, ex, freeEx, 1},
        {"tone filter frees the styler", ToneFilter, plain, freeStyler, 0},
        {"tone filter frees the form", ToneFilter, plain, freeForm, -1},
        {"tone filter frees the component", ToneFilter, plain, freePlain, 1},
        {"tone note frees the styler", ToneApplied, plain, freeStyler, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TGuardHeap guard;
        auto* f = new TStyledForm;
        bool freed = false;
        // Frees once, when the case's component comes up. The flag is tested first, so a call
        // after the form has gone would not reach for a component through a null f.
        auto inHand = [&](TComponent* component) {
            if (!freed && component == c.At(*f)) {
                freed = true;
                c.Free(f);
            }
        };
        int changes = 0;
        f->Styler->SetOnChange(TNotifyEvent([&](TObject*) { ++changes; }));
        switch (c.Call) {
        case Filter:
            // The filter leaves its allow argument as it came, so what is tested is the freeing
            // and not a veto.
            f->Styler->SetOnApplyStyle(TApplyStyleEvent([&](TObject*, TComponent* x, bool&) { inHand(x); }));
            break;
        case Applied:
            f->Styler->SetOnAppliedStyle(TAppliedStyleEvent([&](TObject*, TComponent* x) { inHand(x); }));
            break;
        case ToneFilter:
            f->Styler->SetOnApplyColorTones(TApplyStyleEvent([&](TObject*, TComponent* x, bool&) { inHand(x); }));
            break;
        case ToneApplied:
            f->Styler->SetOnAppliedColorTones(TAppliedStyleEvent([&](TObject*, TComponent* x) { inHand(x); }));
            break;
        }
        const bool tones = c.Call == ToneFilter || c.Call == ToneApplied;
        if (tones)
            f->Styler->SetMetro(true);
        else
            f->Styler->SetStyle(tsOffice2019Gray);
        // Without this a row whose callback never ran could pass unnoticed.
        EXPECT_TRUE(freed);
        EXPECT_EQ(f ? taken(*f, tones) : -1, c.Taken);
        // The change is told only by a styler that lived through its look.
        EXPECT_EQ(changes, f && f->Styler && !tones ? 1 : 0);
        delete f;
    }
}

// The application styler hands its look on to its form stylers one after another: a handler of one
// that frees another form styler, or the application styler, ends nothing badly.
TEST(StylersLifetime, AFormStylersHandlerFreesAStylerTheApplicationStylerLeads)
{
    const struct {
        const char* Name;
        bool FreeApplicationStyler;
    } cases[] = {{"the next form styler", false}, {"the application styler", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TGuardHeap guard;
        auto* first = new TStyledForm;
        auto* second = new TStyledForm;
        // Has no owner, so neither form frees it and the test must.
        auto* app = new TRurAppStyler(nullptr);
        // Joining first puts this styler ahead in the list, so its handler runs before the second
        // one has had its turn.
        first->Styler->SetAppStyle(app);
        second->Styler->SetAppStyle(app);
        // Called for each component of the first form, so it has to bear repetition: deleting a
        // null app does nothing, and the second styler is deleted only while it is still there.
        first->Styler->SetOnApplyStyle(TApplyStyleEvent([&](TObject*, TComponent*, bool&) {
            if (c.FreeApplicationStyler)
                delete std::exchange(app, nullptr);
            else if (second->Styler)
                delete std::exchange(second->Styler, nullptr);
        }));
        app->SetStyle(tsOffice2016Gray);
        // The first styler finishes its own walk with the look it was given, even when the
        // application styler that started it is gone.
        EXPECT_EQ(first->Plain->Styles, std::vector<TRujStyle>{tsOffice2016Gray});
        EXPECT_EQ(app == nullptr, c.FreeApplicationStyler);
        if (app) {
            // The second form's styler left the list when it was freed, so only the first remains.
            EXPECT_EQ(app->FormStylers().size(), 1u);
        }
        delete app;
        delete first;
        delete second;
    }
}
