// Stylers and a ribbon pager read from a form text keep what the text gives over what a styler's
// look or preset would put there.
#include <gtest/gtest.h>

#include <string>

#include "Forms.h"
#include "RurGDIP.h"
#include "RurRibbonPager.h"
#include "RurToolBarStylers.h"
#include "Streaming.h"
#include "WrittenFormText.h"

namespace {

// The name is looked up in the holder once the text has been read. The result is null both when no
// component has that name and when the one found is not a T, so callers assert on it before use.
template <class T>
T* ReadInto(TForm& holder, const std::string& text, const char16_t* name)
{
    ReadComponentResource(TBytes(text.begin(), text.end()), &holder);
    return dynamic_cast<T*>(holder.FindComponent(name));
}

// Steps to the following value and wraps, 0 to 1 and 3 to 0, so the result differs from the
// argument whatever a preset chose.
TGDIPGradient NextGradient(TGDIPGradient g) { return TGDIPGradient((static_cast<int>(g) + 1) % 4); }

// The scenic look is the process's: each case starts and ends without it.
class StylerRead : public ::testing::Test {
protected:
    void SetUp() override { RurGDIP::SetScenicRibbon(false); }
    void TearDown() override { RurGDIP::SetScenicRibbon(false); }
};

TEST_F(StylerRead, APagersScenicSwitchStaysOnBesideAStylerWhoseLookTurnsItOff)
{
    // The styler stands before the pager that names it, and the pager's own switch comes after
    // that reference; the text's True is expected to win.
    const std::string text = "object Holder: TForm\n"
                             "  object Styler: TRurToolBarOfficeStyler\n    Style = bsOffice2007Luna\n  end\n"
                             "  object Pager: TRurToolBarPager\n    ToolBarStyler = Styler\n"
                             "    Win7ScenicRibbon = True\n  end\nend\n";
    TForm holder(nullptr);
    auto* pager = ReadInto<TRurToolBarPager>(holder, text, u"Pager");
    ASSERT_NE(pager, nullptr);
    EXPECT_TRUE(pager->Win7ScenicRibbon());
}

TEST_F(StylerRead, APresetStylersOwnGradientsReadBackAsTheProgramSetThem)
{
    std::string text;
    int direction = -1, gradient = -1, mirror = -1, hot = -1;
    {
        // This form and its components are destroyed at the end of the block, so only the text
        // carries the settings to the second form.
        TForm made(nullptr);
        made.SetName(u"Holder");
        auto* styler = new TRurToolBarOfficeStyler(&made);
        styler->SetName(u"Styler");
        styler->SetStyle(bsOffice2007Luna);
        auto* pager = new TRurToolBarPager(&made);
        pager->SetName(u"Pager");
        pager->SetParent(&made);
        pager->SetToolBarStyler(styler);
        auto* color = styler->Color();
        auto* tabs = styler->TabAppearance();
        // Flips 0 to 1 and 1 to 0 once SetStyle has run, so the value written differs from the one
        // the preset left.
        color->SetDirection(decltype(color->Direction())(1 - static_cast<int>(color->Direction())));
        tabs->SetGradient(NextGradient(tabs->Gradient()));
        tabs->SetGradientMirror(NextGradient(tabs->GradientMirror()));
        tabs->SetGradientHot(NextGradient(tabs->GradientHot()));
        // Taken from the getters after the changes, so the later comparison is with what the
        // styler held when it was written.
        direction = static_cast<int>(color->Direction());
        gradient = static_cast<int>(tabs->Gradient());
        mirror = static_cast<int>(tabs->GradientMirror());
        hot = static_cast<int>(tabs->GradientHot());
        text = WrittenFormText(&made);
    }
    TForm holder(nullptr);
    auto* styler = ReadInto<TRurToolBarOfficeStyler>(holder, text, u"Styler");
    ASSERT_NE(styler, nullptr);
    EXPECT_EQ(static_cast<int>(styler->Color()->Direction()), direction);
    EXPECT_EQ(static_cast<int>(styler->TabAppearance()->Gradient()), gradient);
    EXPECT_EQ(static_cast<int>(styler->TabAppearance()->GradientMirror()), mirror);
    EXPECT_EQ(static_cast<int>(styler->TabAppearance()->GradientHot()), hot);
}

} // namespace
