// A handler that a form or a program gives a control's part (its options, its glow) is called,
// and the control is still painted again when the part changes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "Forms.h"
#include "GuiTestSupport.h"
#include "scControls.h"
#include "scGPControls.h"

namespace {

// Builds a form from text in which several parts (options and glow objects) already have their
// change event bound to one shared method, then changes each part once from the test. PartChanged
// appends each sender to Heard, so after one change the list shows how many calls came and from
// which object. The rows of the test's table pair a control with one of its parts and a change to
// it. The form is loaded first, then the badge's handler is set in code, then the form is shown,
// and only then do the changes start.
class TStyledPartsForm : public TForm {
    TAVIN_PUBLISHED_CLASS(TStyledPartsForm, TForm)
public:
    using TForm::TForm;
    void PartChanged(TObject* sender) { Heard.push_back(sender); }
    std::vector<TObject*> Heard;
};

const char* const StyledPartsFormText = R"(object StyledPartsForm: TStyledPartsForm
  Left = 40
  Top = 40
  ClientWidth = 420
  ClientHeight = 200
  object GlyphButton: TscGPGlyphButton
    Left = 8
    Top = 8
    Width = 50
    Height = 50
    Options.OnChange = PartChanged
    GlyphOptions.OnChange = PartChanged
  end
  object Button: TscButton
    Left = 70
    Top = 8
    Width = 100
    Height = 35
    Caption = 'Colour'
    StyleKind = scbsColorButton
    ColorOptions.OnChange = PartChanged
    GlowEffect.Enabled = True
    GlowEffect.OnChange = PartChanged
  end
  object Label: TscLabel
    Left = 180
    Top = 8
    Width = 80
    Height = 20
    Caption = 'Glowing'
    GlowEffect.Enabled = True
    GlowEffect.OnChange = PartChanged
  end
  object Panel: TscPanel
    Left = 8
    Top = 70
    Width = 180
    Height = 50
    Caption = 'Panel'
    ShowCaption = True
    CaptionGlowEffect.Enabled = True
    CaptionGlowEffect.OnChange = PartChanged
  end
  object GPPanel: TscGPPanel
    Left = 200
    Top = 70
    Width = 180
    Height = 50
    Caption = 'GP panel'
    ShowCaption = True
    CaptionGlowEffect.Enabled = True
    CaptionGlowEffect.OnChange = PartChanged
  end
end
)";

} // namespace

// The resource text names its handler as a string, so the method has to be published here for the
// loader to bind it.
TAVIN_PUBLISHED(TStyledPartsForm) { TAVIN_METHOD(PartChanged); }

TEST(StyledPartHandlers, AHandlerGivenAPartLeavesTheControlRepaintingIt)
{
    RegisterClass(TStyledPartsForm::StaticClass());
    SetFormTexts({{u"TStyledPartsForm", StyledPartsFormText}});
    std::unique_ptr<TStyledPartsForm> form(CreateForm<TStyledPartsForm>(nullptr));
    const auto child = [&form](const char16_t* name) { return static_cast<TControl*>(form->FindComponent(name)); };
    auto* glyph = static_cast<TscGPGlyphButton*>(child(u"GlyphButton"));
    auto* button = static_cast<TscButton*>(child(u"Button"));
    auto* label = static_cast<TscLabel*>(child(u"Label"));
    auto* panel = static_cast<TscPanel*>(child(u"Panel"));
    auto* gpPanel = static_cast<TscGPPanel*>(child(u"GPPanel"));
    // The badge's event is the program's to set, not the form's.
    glyph->Badge()->SetOnChange(MakeHandler<&TStyledPartsForm::PartChanged>(form.get()));
    // The changes are judged by painting, so the form has to be on screen before the first row
    // runs.
    ShowActive(form.get());
    const struct {
        const char* Part;
        TControl* Control;
        // The sender the handler must be given: the part itself, not the control that owns it.
        TPersistent* Changed;
        std::function<void()> Change;
    } cases[] = {
        {"GlyphButton.Options", glyph, glyph->Options(), [glyph] { glyph->Options()->SetStyleColors(false); }},
        {"GlyphButton.GlyphOptions", glyph, glyph->GlyphOptions(),
         [glyph] { glyph->GlyphOptions()->SetStyleColors(false); }},
        {"GlyphButton.Badge", glyph, glyph->Badge(), [glyph] { glyph->Badge()->SetVisible(true); }},
        {"Button.ColorOptions", button, button->ColorOptions(),
         [button] { button->ColorOptions()->SetFrameWidth(3); }},
        {"Button.GlowEffect", button, button->GlowEffect(), [button] { button->GlowEffect()->SetColor(clRed); }},
        {"Label.GlowEffect", label, label->GlowEffect(), [label] { label->GlowEffect()->SetColor(clRed); }},
        {"Panel.CaptionGlowEffect", panel, panel->CaptionGlowEffect(),
         [panel] { panel->CaptionGlowEffect()->SetColor(clRed); }},
        {"GPPanel.CaptionGlowEffect", gpPanel, gpPanel->CaptionGlowEffect(),
         [gpPanel] { gpPanel->CaptionGlowEffect()->SetColor(clRed); }},
    };
    for (const auto& c : cases) {
        // All rows share one handler, so calls left from loading, showing or an earlier row must
        // not count towards this one.
        form->Heard.clear();
        EXPECT_TRUE(ChangeRepaints(c.Control, c.Change)) << c.Part;
        // Comparing with a one-element list fails alike on a missing call, a second call and a
        // wrong sender.
        EXPECT_EQ(form->Heard, std::vector<TObject*>{c.Changed}) << c.Part;
    }
}
