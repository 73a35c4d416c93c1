// The styled list and tree views left to the system's drawing (DefaultDraw, no custom style): the
// system control writes each item in the font's colour on the control's colour, whether the
// colours come from code, before the window or while it is shown, or from a form resource, and
// after a style has come and gone.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Forms.h"
#include "GuiTestSupport.h"
#include "KitTestSupport.h"
#include "TestStyle.h"
#include "scListView.h"
#include "scTreeView.h"

namespace {

class TViewColoursForm : public TForm {
    TAVIN_CLASS(TViewColoursForm, TForm)
public:
    using TForm::TForm;
};

const char* const ViewColoursFormText = R"(object ViewColoursForm: TViewColoursForm
  Left = 60
  Top = 60
  Width = 460
  Height = 340
  object ResourceList: TscListView
    Left = 10
    Top = 10
    Width = 200
    Height = 120
    Color = clYellow
    Font.Color = clRed
    DefaultDraw = True
    ViewStyle = vsList
    Items.Items = (
      'WWWW' -1 ())
  end
  object ResourceTree: TscTreeView
    Left = 220
    Top = 10
    Width = 200
    Height = 120
    Color = clYellow
    Font.Color = clRed
    DefaultDraw = True
    Items.Nodes = (
      0 'WWWW' -1 -1 -1 -1)
  end
end
)";

// One shown form for the suite, read from its resource; the tests made in code add their views to it.
class ViewColoursTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        SetFormTexts({{u"TViewColoursForm", ViewColoursFormText}});
        Form = CreateForm<TViewColoursForm>(Application);
        ASSERT_TRUE(ShowActive(Form));
    }
    static void TearDownTestSuite()
    {
        delete Form;
        Form = nullptr;
    }
    static TForm* Form;
};

TForm* ViewColoursTest::Form = nullptr;

// A view the system draws, with one item of broad letters.
TWinControl* MakeView(bool list)
{
    if (list) {
        auto* view = new TscListView(nullptr);
        view->SetDefaultDraw(true);
        view->SetViewStyle(vsList);
        view->Items()->Add()->SetCaption(u"WWWW");
        return view;
    }
    auto* view = new TscTreeView(nullptr);
    view->SetDefaultDraw(true);
    view->Items()->Add(nullptr, u"WWWW");
    return view;
}

TRect ItemTextRect(TWinControl* view)
{
    if (auto* list = dynamic_cast<TCustomListView*>(view))
        return list->Items()->Item(0)->DisplayRect(drLabel);
    return static_cast<TCustomTreeView*>(view)->Items()->Item(0)->DisplayRect(true);
}

bool IsRedInk(TColor c) { return GetRValue(c) >= 200 && GetGValue(c) <= 80 && GetBValue(c) <= 80; }

// The system control is told the font's red, and the item's text is drawn in it on the yellow of
// the control, without a white box behind it.
void ExpectRedTextOnYellow(TWinControl* view)
{
    const UINT textColour = dynamic_cast<TCustomListView*>(view) ? LVM_GETTEXTCOLOR : TVM_GETTEXTCOLOR;
    EXPECT_EQ(static_cast<COLORREF>(SendMessageW(view->Handle(), textColour, 0, 0)), RGB(255, 0, 0));
    auto bitmap = Painted(view);
    const TRect text = ItemTextRect(view);
    ASSERT_FALSE(text.IsEmpty());
    int red = 0;
    for (int y = text.Top; y < text.Bottom; ++y)
        for (int x = text.Left; x < text.Right; ++x)
            red += IsRedInk(PixelAt(bitmap.get(), x, y));
    EXPECT_GT(red, 10);
    EXPECT_EQ(CountColor(bitmap.get(), text, clWhite), 0);
    EXPECT_GT(CountColor(bitmap.get(), text, clYellow), text.Width() * text.Height() / 2);
}

enum class TStyleSpan { None, OverTheWindowsMaking, AfterTheWindowsMaking };

} // namespace

TEST_F(ViewColoursTest, ColoursSetInCodeReachTheSystemControlBeforeAndAfterAStyle)
{
    for (const bool list : {true, false})
        for (const bool whileShown : {false, true})
            for (const TStyleSpan span :
                 {TStyleSpan::None, TStyleSpan::OverTheWindowsMaking, TStyleSpan::AfterTheWindowsMaking}) {
                SCOPED_TRACE(std::string(list ? "list" : "tree") + (whileShown ? ", while shown" : ", before") +
                             ", style span " + std::to_string(static_cast<int>(span)));
                TWinControl* view = MakeView(list);
                const auto colour = [view] {
                    view->SetColor(clYellow);
                    view->Font()->SetColor(clRed);
                };
                if (!whileShown)
                    colour();
                std::optional<TActiveTestStyle> style;
                if (span == TStyleSpan::OverTheWindowsMaking)
                    style.emplace();
                view->SetBounds(10, 150, 200, 120);
                view->SetParent(Form);
                view->HandleNeeded();
                if (span == TStyleSpan::AfterTheWindowsMaking)
                    style.emplace();
                if (whileShown)
                    colour(); // under the style, when there is one
                style.reset();
                ExpectRedTextOnYellow(view);
                delete view;
            }
}

TEST_F(ViewColoursTest, ColoursReadFromAFormResourceReachTheSystemControlBeforeAndAfterAStyle)
{
    auto* list = dynamic_cast<TscListView*>(Form->FindComponent(u"ResourceList"));
    auto* tree = dynamic_cast<TscTreeView*>(Form->FindComponent(u"ResourceTree"));
    ASSERT_NE(list, nullptr);
    ASSERT_NE(tree, nullptr);
    for (const bool styled : {false, true}) {
        SCOPED_TRACE(styled);
        if (styled) {
            TActiveTestStyle comesAndGoes;
        }
        for (TWinControl* view : {static_cast<TWinControl*>(list), static_cast<TWinControl*>(tree)})
            ExpectRedTextOnYellow(view);
    }
}

// Under a style that leaves a view's client and font to the program, the colours the program
// gives the view while the style lasts are those the system control draws with.
TEST_F(ViewColoursTest, ColoursTheStyleLeavesToTheProgramFollowItsChangesUnderTheStyle)
{
    for (const bool list : {true, false}) {
        SCOPED_TRACE(list ? "list" : "tree");
        TWinControl* view = MakeView(list);
        view->SetStyleElements(TStyleElements{seBorder});
        view->SetBounds(10, 150, 200, 120);
        view->SetParent(Form);
        {
            TActiveTestStyle style;
            view->HandleNeeded();
            view->SetColor(clYellow);
            view->Font()->SetColor(clRed);
            ExpectRedTextOnYellow(view);
        }
        delete view;
    }
}
