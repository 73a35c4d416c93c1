// A handler that a form or a program gives a control's part (the panel's fill, the shape's
// appearance...) is called, and the control still follows the part's changes as without one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "ExtCtrls.h"
#include "Forms.h"
#include "GuiTestSupport.h"
#include "RurGlowButton.h"
#include "RurGroupBox.h"
#include "RurShape.h"
#include "RurSmoothPanel.h"

namespace {

class TPartHandlerForm : public TForm {
    TAVIN_PUBLISHED_CLASS(TPartHandlerForm, TForm)
public:
    using TForm::TForm;
    void PartChanged(TObject* sender) { Heard.push_back(sender); }
    std::vector<TObject*> Heard;
};

// A panel and a shape on a white panel, each with the form's handler on its part.
const char* const PartHandlerFormText = R"(object PartHandlerForm: TPartHandlerForm
  Left = 40
  Top = 40
  ClientWidth = 420
  ClientHeight = 240
  object Panel: TRurSmoothPanel
    Left = 0
    Top = 0
    Width = 120
    Height = 80
    Fill.ColorTo = clNone
    Fill.OnChange = PartChanged
  end
  object Host: TPanel
    Left = 130
    Top = 0
    Width = 150
    Height = 150
    Color = clWhite
    object Shape: TRurShape
      Left = 10
      Top = 10
      Width = 120
      Height = 120
      Appearance.Color = clRed
      Appearance.ColorTo = clNone
      Appearance.OnChange = PartChanged
    end
  end
  object Box: TRurGroupBox
    Left = 290
    Top = 0
    Width = 120
    Height = 80
    CheckBox.Visible = True
  end
  object Glow: TRurGlowButton
    Left = 290
    Top = 100
    Width = 100
    Height = 30
  end
end
)";

class PartHandlerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        RegisterClass(TPartHandlerForm::StaticClass());
        SetFormTexts({{u"TPartHandlerForm", PartHandlerFormText}});
        Form = CreateForm<TPartHandlerForm>(nullptr);
        Host()->SetParentBackground(false);
        ShowActive(Form);
    }
    static void TearDownTestSuite()
    {
        delete Form;
        Form = nullptr;
    }
    template <class T = TControl>
    static T* Child(const char16_t* name)
    {
        return static_cast<T*>(Form->FindComponent(name));
    }
    static TPanel* Host() { return Child<TPanel>(u"Host"); }
    static TRurSmoothPanel* Panel() { return Child<TRurSmoothPanel>(u"Panel"); }
    static TRurShape* Shape() { return Child<TRurShape>(u"Shape"); }

    // Changes the part and checks that its control asked to be painted again and that the form
    // heard the part once.
    static void ExpectRepaintAndHandler(const char* name, TControl* control, TPersistent* part,
                                        const std::function<void()>& change)
    {
        Form->Heard.clear();
        EXPECT_TRUE(ChangeRepaints(control, change)) << name;
        EXPECT_EQ(Form->Heard, std::vector<TObject*>{part}) << name;
    }

    static TPartHandlerForm* Form;
};
TPartHandlerForm* PartHandlerTest::Form = nullptr;

bool ColourNear(TColor a, TColor b)
{
    const auto within = [](int x, int y) { return std::abs(x - y) <= 16; };
    return within(GetRValue(a), GetRValue(b)) && within(GetGValue(a), GetGValue(b)) && within(GetBValue(a), GetBValue(b));
}

} // namespace

TAVIN_PUBLISHED(TPartHandlerForm) { TAVIN_METHOD(PartChanged); }

// The panel takes its fill's new colour into the picture it keeps, and the shape is drawn again.
TEST_F(PartHandlerTest, AHandlerTheFormGivesAPartLeavesTheControlDrawingItsChange)
{
    const struct {
        const char* Part;
        TWinControl* Face; // the window whose painting shows the part
        TControl* Control;
        TPersistent* Changed;
        std::function<void()> Change;
        TPoint At; // in the face's client
        TColor Before, After;
    } cases[] = {
        {"Panel.Fill", Panel(), Panel(), Panel()->Fill(), [] { Panel()->Fill()->SetColor(clRed); }, Point(60, 40),
         TColor(0xC0C0C0), clRed},
        {"Shape.Appearance", Host(), Shape(), Shape()->Appearance(), [] { Shape()->Appearance()->SetColor(clBlue); },
         Point(Shape()->Left() + 60, Shape()->Top() + 60), clRed, clBlue},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(ColourNear(TColor(TOffscreenImage(c.Face).Pixel(c.At.X, c.At.Y)), c.Before)) << c.Part;
        ExpectRepaintAndHandler(c.Part, c.Control, c.Changed, c.Change);
        EXPECT_TRUE(ColourNear(TColor(TOffscreenImage(c.Face).Pixel(c.At.X, c.At.Y)), c.After)) << c.Part;
    }
}

// Parts whose change event a program sets in code: the control goes on following them too.
TEST_F(PartHandlerTest, AHandlerAProgramGivesAPartLeavesTheControlFollowingIt)
{
    auto* box = Child<TRurGroupBox>(u"Box");
    auto* glow = Child<TRurGlowButton>(u"Glow");
    const TNotifyEvent handler = MakeHandler<&TPartHandlerForm::PartChanged>(Form);
    const struct {
        const char* Part;
        TControl* Control;
        TPersistent* Changed;
        std::function<void()> Change;
    } cases[] = {
        {"Shape.BackGround", Shape(), Shape()->BackGround(),
         [] { Shape()->BackGround()->SetPosition(RurShape::bpCenter); }},
        {"Box.CheckBox", box, box->CheckBox(), [box] { box->CheckBox()->SetPosition(RurGroupBox::cpRight); }},
        {"Glow.Appearance", glow, glow->Appearance(), [glow] { glow->Appearance()->SetColor(clLime); }},
    };
    Shape()->BackGround()->SetOnChange(handler);
    box->CheckBox()->SetOnChange(handler);
    glow->Appearance()->SetOnChange(handler);
    for (const auto& c : cases)
        ExpectRepaintAndHandler(c.Part, c.Control, c.Changed, c.Change);
}
