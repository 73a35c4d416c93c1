// A handler that a form or a program gives a toolbar button's part is called, and the button is
// still drawn again when the part changes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "Forms.h"
#include "GuiTestSupport.h"
#include "RurToolBar_Button.h"
#include "RurToolBar_ToolBar.h"

namespace {

class TButtonPartsForm : public TForm {
    TAVIN_PUBLISHED_CLASS(TButtonPartsForm, TForm)
public:
    using TForm::TForm;
    void PartChanged(TObject* sender) { Heard.push_back(sender); }
    std::vector<TObject*> Heard;
};

} // namespace

TAVIN_PUBLISHED(TButtonPartsForm) { TAVIN_METHOD(PartChanged); }

TEST(ToolBarButtonParts, AHandlerGivenAPartLeavesTheButtonRedrawingIt)
{
    RegisterClass(TButtonPartsForm::StaticClass());
    SetFormTexts({{u"TButtonPartsForm", R"(object ButtonPartsForm: TButtonPartsForm
  Left = 40
  Top = 40
  ClientWidth = 320
  ClientHeight = 60
  object Tools: TRurToolBar
    Left = 8
    Top = 8
    Width = 300
    Height = 30
    object Paste: TRurToolBarButton
      Caption = 'Paste'
      ShowCaption = True
      DrawPosition.OnChange = PartChanged
    end
  end
end
)"}});
    std::unique_ptr<TButtonPartsForm> form(CreateForm<TButtonPartsForm>(nullptr));
    auto* button = static_cast<TRurToolBarButton*>(form->FindComponent(u"Paste"));
    ASSERT_TRUE(button);
    // The appearance's event is the program's to set, not the form's.
    button->Appearance()->SetOnChange(MakeHandler<&TButtonPartsForm::PartChanged>(form.get()));
    ShowActive(form.get());
    const struct {
        const char* Part;
        TPersistent* Changed;
        std::function<void()> Change;
    } cases[] = {
        {"DrawPosition", button->DrawPosition(), [button] { button->DrawPosition()->SetImageX(8); }},
        {"Appearance", button->Appearance(), [button] { button->Appearance()->SetColor(clRed); }},
    };
    for (const auto& c : cases) {
        form->Heard.clear();
        EXPECT_TRUE(ChangeRepaints(button, c.Change)) << c.Part;
        EXPECT_EQ(form->Heard, std::vector<TObject*>{c.Changed}) << c.Part;
    }
}
