// A toolbar's caption text on a form designed at 96 DPI and read on the screen: every styler's
// caption font is a 96-DPI design, which each caption shows scaled once to the screen, whether the
// toolbar is docked in its own styler or in another's, or floats. So is its caption band, also on
// the first form shown, before anything of the kit knew the screen's scale, and at any caption
// height.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Forms.h"
#include "GuiTestSupport.h"
#include "RurToolBarStylers.h"
#include "RurToolBar_Button.h"
#include "RurToolBar_DockPanel.h"
#include "RurToolBar_Platform.h"
#include "RurToolBar_Styler.h"
#include "RurToolBar_ToolBar.h"
#include "ToolBarTestSupport.h"

namespace {

// The height every styler's caption font is designed at.
constexpr int DesignCaptionHeight = -11;

constexpr const char* CaptionsForm = R"(object Holder: TForm
  Left = 40
  Top = 40
  Width = 600
  Height = 320
  PixelsPerInch = 96
  Font.Height = -11
  object Office: TRurToolBarOfficeStyler
    Style = bsOffice2019Gray
  end
  object Dock: TRurDockPanel
    object Docked: TRurToolBar
      Left = 3
      Top = 1
      Caption = 'Hg'
      ShowCaption = True
    end
  end
  object Own: TRurToolBar
    Left = 8
    Top = 100
    Caption = 'Hg'
    ShowCaption = True
  end
  object Styled: TRurToolBar
    Left = 8
    Top = 200
    Caption = 'Hg'
    ShowCaption = True
    ToolBarStyler = Office
  end
end
)";

// The caption's ink: the rows of its band that change when the text goes.
int CaptionInkHeight(TRurCustomToolBar* toolBar)
{
    const String caption = toolBar->Caption();
    auto with = Snapshot(toolBar);
    toolBar->SetCaption(u"");
    auto without = Snapshot(toolBar);
    toolBar->SetCaption(caption);
    return InkRows(toolBar->GetCaptionRect(), [&](int x, int y) {
        return PixelOf(with.get(), x, y) != PixelOf(without.get(), x, y);
    });
}

// The ink of the text drawn in the styler's caption face at its design height scaled once.
int DesignInkHeight(const String& text, const TCustomRurToolBarStyler* styler)
{
    auto bitmap = Bitmap32(300, 120);
    TCanvas* canvas = bitmap->Canvas();
    canvas->Font()->Assign(styler->CaptionFont());
    canvas->Font()->SetHeight(MulDiv(DesignCaptionHeight, Screen->PixelsPerInch(), 96));
    canvas->Font()->SetColor(clBlack);
    canvas->Brush()->SetStyle(bsClear);
    canvas->TextOut(20, 20, text);
    return InkRows(TRect{0, 0, 300, 120}, [&](int x, int y) { return PixelOf(bitmap.get(), x, y) != clWhite; });
}

struct TCaptionCase {
    const char* Name;
    const char16_t* ToolBar;
    bool Floats;
};

TEST(ToolBarCaptionFontTest, ACaptionOfAFormReadOnTheScreenShowsTheDesignFontScaledOnce)
{
    const TCaptionCase cases[] = {
        {"docked in its own styler", u"Own", false},
        {"docked in its dock panel's styler", u"Docked", false},
        {"docked in an assigned styler", u"Styled", false},
        {"floating in its own styler", u"Own", true},
    };
    for (const TCaptionCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string text = CaptionsForm;
        auto form = std::make_unique<TForm>(nullptr);
        ReadComponentResource(TBytes(text.begin(), text.end()), form.get());
        auto* toolBar = dynamic_cast<TRurToolBar*>(form->FindComponent(c.ToolBar));
        ASSERT_NE(toolBar, nullptr);
        for (int i = 0; i < 6; ++i)
            toolBar->AddToolBarControl(new TBlock(form.get(), 20, 20));
        ASSERT_TRUE(ShowActive(form.get()));
        if (c.Floats) {
            toolBar->MakeFloating(300, 200, true);
            ASSERT_EQ(toolBar->ToolBarState(), tsFloating);
        }
        EXPECT_NEAR(CaptionInkHeight(toolBar), DesignInkHeight(toolBar->Caption(), toolBar->CurrentToolBarStyler()),
                    1);
        AddToContactSheet(String(u"Caption ") + c.ToolBar + (c.Floats ? u" floating" : u" docked"),
                          Snapshot(toolBar).get());
    }
}

// A form designed at 96 DPI whose caption fonts the form text gives at 10 points (-13 pixels there),
// beside twins whose fonts a program sets in code: the stylers' caption and button fonts, and a
// toolbar's own caption font, which it floats in when it takes no styler's.
constexpr const char* DesignFontsForm = R"(object Holder: TForm
  Left = 40
  Top = 40
  Width = 700
  Height = 400
  PixelsPerInch = 96
  Font.Height = -11
  object ReadStyler: TRurToolBarOfficeStyler
    Style = bsOffice2019Gray
    CaptionFont.Height = -13
    ButtonAppearance.CaptionFont.Height = -13
  end
  object CodeStyler: TRurToolBarOfficeStyler
    Style = bsOffice2019Gray
  end
  object Read: TRurToolBar
    Left = 8
    Top = 8
    Caption = 'Hg'
    ShowCaption = True
    ToolBarStyler = ReadStyler
    object ReadButton: TRurToolBarButton
      Caption = 'Hg'
      ShowCaption = True
    end
  end
  object Code: TRurToolBar
    Left = 8
    Top = 100
    Caption = 'Hg'
    ShowCaption = True
    ToolBarStyler = CodeStyler
    object CodeButton: TRurToolBarButton
      Caption = 'Hg'
      ShowCaption = True
    end
  end
  object ReadOwn: TRurToolBar
    Left = 8
    Top = 200
    Caption = 'Hg'
    ShowCaption = True
    ParentStyler = False
    CaptionFont.Height = -13
  end
  object CodeOwn: TRurToolBar
    Left = 8
    Top = 300
    Caption = 'Hg'
    ShowCaption = True
    ParentStyler = False
  end
end
)";

class TDesignFontsHolder : public TForm {
    TAVIN_CLASS(TDesignFontsHolder, TForm)
public:
    using TForm::TForm;
};

// The rows of the button that hold its caption's dark ink.
int ButtonInkHeight(TRurCustomToolBar* toolBar, TControl* button)
{
    auto shot = Snapshot(toolBar);
    return InkRows(button->BoundsRect(), [&](int x, int y) { return IsDark(PixelOf(shot.get(), x, y)); });
}

TFont* StylerCaptionFont(TRurToolBar* toolBar) { return toolBar->CurrentToolBarStyler()->CaptionFont(); }
TFont* ButtonCaptionFont(TRurToolBar* toolBar)
{
    return toolBar->CurrentToolBarStyler()->ButtonAppearance()->CaptionFont();
}
TFont* OwnCaptionFont(TRurToolBar* toolBar) { return toolBar->CaptionFont(); }

struct TDesignFontFamily {
    const char* Name;
    const char16_t* Prefix; // of the toolbars: Read... and Code...
    TFont* (*Font)(TRurToolBar* toolBar);
    bool Floats;
};

// 10 points, read from the form text or given in code, show as large as a plain 10-point font on
// the screen, and read back as 10: every caption font of the toolbars is held in the design's pixels
// and scaled once where it is painted.
TEST(ToolBarCaptionFontTest, TenPointsReadOrGivenInCodeShowAsTenPointsOnTheScreen)
{
    RegisterClass(TDesignFontsHolder::StaticClass());
    SetFormTexts({{u"TDesignFontsHolder", DesignFontsForm}});
    const TDesignFontFamily families[] = {
        {"the styler's caption font", u"", StylerCaptionFont, false},
        {"the button appearance's caption font", u"", ButtonCaptionFont, false},
        {"a floating toolbar's own caption font", u"Own", OwnCaptionFont, true},
    };
    for (const TDesignFontFamily& family : families)
        for (const bool inCode : {false, true}) {
            SCOPED_TRACE(testing::Message() << family.Name << (inCode ? " in code" : " read"));
            std::unique_ptr<TForm> form(CreateForm<TDesignFontsHolder>(nullptr));
            const String name = (inCode ? u"Code" : u"Read") + String(family.Prefix);
            auto* toolBar = static_cast<TRurToolBar*>(form->FindComponent(name));
            // A band with room for 10 points: the default's is for the design's 8.
            toolBar->SetCaptionHeight(MulDiv(28, Screen->PixelsPerInch(), 96));
            TFont* font = family.Font(toolBar);
            if (inCode)
                font->SetSize(10);
            EXPECT_EQ(font->Size(), 10);
            ASSERT_TRUE(ShowActive(form.get()));
            if (family.Floats) {
                toolBar->MakeFloating(300, 200, true);
                ASSERT_EQ(toolBar->ToolBarState(), tsFloating);
            }
            const int ink = family.Font == ButtonCaptionFont ? ButtonInkHeight(toolBar, toolBar->ToolBarControls(0))
                                                             : CaptionInkHeight(toolBar);
            EXPECT_NEAR(ink, PlainTextInkHeight(u"Hg", font->Name(), 10), DesignInkTolerance);
            AddToContactSheet(u"Ten points " + name, Snapshot(toolBar).get());
        }
}

// The first toolbars of a program are made before the kit has measured the screen: on a form read
// with a dock panel, and on a form made in code with no dock panel to measure it at all.
TEST(ToolBarCaptionBandScaleTest, TheFirstFormsCaptionBandsTakeTheScreensScale)
{
    const int band = MulDiv(16, Screen->PixelsPerInch(), 96);
    for (const bool read : {true, false}) {
        SCOPED_TRACE(read ? "form read with a dock panel" : "form made in code");
        // The kit as a program starts it: the screen not yet measured.
        const TScopedUnitDPI unmeasured(96);
        DPIScaleComputed = false;
        auto form = std::make_unique<TForm>(nullptr);
        std::vector<TRurToolBar*> toolBars;
        if (read) {
            const std::string text = CaptionsForm;
            ReadComponentResource(TBytes(text.begin(), text.end()), form.get());
            for (const char16_t* name : {u"Own", u"Docked", u"Styled"})
                toolBars.push_back(static_cast<TRurToolBar*>(form->FindComponent(name)));
        } else {
            form->SetBounds(40, 40, 400, 200);
            auto* toolBar = new TRurToolBar(form.get());
            toolBar->SetName(u"Bar");
            toolBar->SetParent(form.get());
            toolBar->SetCaption(u"Hg");
            toolBar->SetShowCaption(true);
            toolBars.push_back(toolBar);
        }
        for (TRurToolBar* toolBar : toolBars)
            toolBar->AddToolBarControl(new TBlock(form.get(), 20, 20));
        ASSERT_TRUE(ShowActive(form.get()));
        for (TRurToolBar* toolBar : toolBars) {
            SCOPED_TRACE(ToUtf8(toolBar->Name()));
            EXPECT_EQ(toolBar->GetCaptionRect().Height(), band);
            EXPECT_GE(toolBar->ToolBarControls(0)->Top(), band);
            EXPECT_LE(toolBar->ToolBarControls(0)->Top() + 20, toolBar->Height() - 2);
        }
    }
}

// A taller caption band makes the toolbar thicker by as much, on a form and on a dock panel: the
// controls stay whole in the body beside the band, before it or after it.
TEST(ToolBarCaptionHeightTest, ATallerBandKeepsTheControlsInTheBody)
{
    for (const bool docked : {false, true}) {
        for (const TToolBarCaptionPosition place : {cpTop, cpBottom}) {
            SCOPED_TRACE(testing::Message() << (docked ? "on a dock panel" : "on a form")
                                            << (place == cpTop ? ", band before" : ", band after"));
            TForm form(nullptr);
            form.SetBounds(40, 40, 500, 300);
            TWinControl* parent = &form;
            if (docked) {
                parent = new TRurDockPanel(&form);
                parent->SetParent(&form);
            }
            auto* toolBar = new TRurToolBar(&form);
            toolBar->SetParent(parent);
            toolBar->SetShowCaption(true);
            toolBar->SetCaptionPosition(place);
            auto* block = new TBlock(&form, 23, 23);
            toolBar->AddToolBarControl(block);
            const int height = toolBar->Height();
            toolBar->SetCaptionHeight(toolBar->CaptionHeight() + 14);
            EXPECT_EQ(toolBar->Height(), height + 14);
            const TRect body = toolBar->GetBodyRect();
            EXPECT_GE(block->Top(), body.Top);
            EXPECT_LE(block->Top() + block->Height(), body.Bottom);
        }
    }
}

} // namespace
