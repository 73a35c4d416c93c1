// The glow button: its defaults and setter rules, the colour set and its notifications, the colour
// rules, the looks and tones, the face painted per state, the border pieces, and how it answers
// real mouse and key messages on a shown form.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "CaptureLosses.h"
#include "Forms.h"
#include "GuardHeap.h"
#include "GuiTestSupport.h"
#include "Math.h"
#include "MenuWaits.h"
#include "PlatformFacts.h"
#include "PngImage.h"
#include "RurAppStyler.h"
#include "RurColorRules.h"
#include "RurGlowButton.h"
#include "RurGlowButton_Draw.h"
#include "RurGlowButton_DrawParts.h"
#include "StdCtrls.h"
#include "Streaming.h"
#include "TaskDialogEx.h"

using namespace RurGlowButton;

namespace {

struct TGlowForm {
    std::unique_ptr<TForm> Form = std::make_unique<TForm>(nullptr);
    TRurGlowButton* Button = nullptr;
    TGlowForm()
    {
        Form->SetBounds(100, 100, 320, 200);
        Form->SetColor(0x00FF00);
        Button = AddButton(20, 20);
    }
    TRurGlowButton* AddButton(int x, int y)
    {
        auto* button = new TRurGlowButton(Form.get());
        button->SetParent(Form.get());
        button->SetBounds(x, y, 100, 41);
        button->SetCaption(u"&Go");
        return button;
    }
};

// The fade is a timer; without it each state shows its colours at once.
struct TNoFade {
    int Saved = GlowSpeed();
    TNoFade() { SetGlowSpeed(0); }
    ~TNoFade() { SetGlowSpeed(Saved); }
};

// A button that repeats its clicks while held, counting them, without the fade; the pointer the
// test moves goes back to the corner afterwards.
struct TRepeatingGlowForm : TNoFade, TPointerBack, TGlowForm {
    int Clicks = 0;
    explicit TRepeatingGlowForm(int initRepeatPause)
    {
        Button->SetOnClick([this](TObject*) { ++Clicks; });
        Button->SetRepeatClick(true);
        Button->SetInitRepeatPause(initRepeatPause);
        Button->SetRepeatPause(20);
    }
};

void PostMouse(TWinControl* control, UINT message, int x, int y)
{
    PointAt(control, {x, y});
    PostMessageW(control->Handle(), message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(x, y));
}

// A drop-down menu of one item.
TPopupMenu* OneItemMenu(TForm* owner, const String& caption)
{
    auto* menu = new TPopupMenu(owner);
    menu->Items()->Add(new TMenuItem(owner));
    menu->Items()->Items(0)->SetCaption(caption);
    return menu;
}

} // namespace

TEST(GlowButtonModel, ANewButtonHasTheDocumentedDefaults)
{
    TRurGlowButton button(nullptr);
    EXPECT_EQ(button.Width(), 100);
    EXPECT_EQ(button.Height(), 41);
    EXPECT_TRUE(button.Rounded());
    EXPECT_EQ(button.Spacing(), 2);
    EXPECT_EQ(button.MarginHorz(), 1);
    EXPECT_EQ(button.MarginVert(), 1);
    EXPECT_EQ(button.DropDownWidth(), 14);
    EXPECT_TRUE(button.DropDownSplit());
    EXPECT_EQ(button.Font()->Height(), -11);
    EXPECT_EQ(button.NotesFont()->Name(), u"Tahoma");
    EXPECT_EQ(button.NotesFont()->Size(), 8);
    EXPECT_EQ(button.ImageIndex(), -1);
    EXPECT_EQ(button.InitRepeatPause(), 400);
    EXPECT_EQ(button.RepeatPause(), 100);
    EXPECT_FALSE(button.TabStop());
    EXPECT_EQ(button.State(), absUp);
    EXPECT_EQ(button.Layout(), blGlyphLeft);
    EXPECT_EQ(button.UIStyle(), tsCustom);
    EXPECT_EQ(button.Version(), u"2.7.3.4");
    button.SetVersion(u"1.0");
    EXPECT_EQ(button.Version(), u"2.7.3.4");
    EXPECT_FALSE(button.IsDropDown());
    // The designer passes clicks on only when asked to.
    EXPECT_FALSE(button.DesignClicks());
    EXPECT_EQ(button.Perform(CM_DESIGNHITTEST, 0, 0), 0);
    button.SetDesignClicks(true);
    EXPECT_EQ(button.Perform(CM_DESIGNHITTEST, 0, 0), 1);
}

namespace {

class TGlowButtonHolder : public TForm {
    TAVIN_PUBLISHED_CLASS(TGlowButtonHolder, TForm)
public:
    using TForm::TForm;
    void ButtonDrawn(TObject*, TCanvas*, TRect, TGlowButtonState) {}
};

} // namespace

TAVIN_PUBLISHED(TGlowButtonHolder)
{
    TAVIN_METHOD(ButtonDrawn);
}

// A form sets the text rendering, trimming, size direction and drawing event; the version is the
// button's own, is never written, and what a form says of it is ignored.
TEST(GlowButtonModel, AFormSetsTheTextPropertiesAndTheDrawingEventAndWritesThemBack)
{
    const std::string text = "object Holder: TGlowButtonHolder\n"
                             "  object Button: TRurGlowButton\n"
                             "    AntiAlias = aaNone\n"
                             "    AutoSizeDirection = asHorizontal\n"
                             "    Trimming = StringTrimmingEllipsisWord\n"
                             "    Version = '9.9.9.9'\n"
                             "    OnDrawButton = ButtonDrawn\n"
                             "  end\n"
                             "end\n";
    const auto expectRead = [](TGlowButtonHolder& holder) {
        auto* button = dynamic_cast<TRurGlowButton*>(holder.FindComponent(u"Button"));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->AntiAlias(), RurGDIP::aaNone);
        EXPECT_EQ(button->AutoSizeDirection(), asHorizontal);
        EXPECT_EQ(button->Trimming(), RurGDIP::StringTrimmingEllipsisWord);
        EXPECT_EQ(button->Version(), u"2.7.3.4");
        EXPECT_EQ(button->OnDrawButton(), TGlowButtonDrawEvent(MakeHandler<&TGlowButtonHolder::ButtonDrawn>(&holder)));
    };
    TGlowButtonHolder holder(nullptr);
    ReadComponentResource(TBytes(text.begin(), text.end()), &holder);
    expectRead(holder);

    TMemoryStream stream;
    WriteComponentToStream(stream, &holder);
    const std::string bytes(static_cast<const char*>(stream.Memory()), size_t(stream.Size()));
    EXPECT_EQ(bytes.find("Version"), std::string::npos);
    stream.SetPosition(0);
    TGlowButtonHolder read(nullptr);
    ReadComponentFromStream(stream, &read);
    expectRead(read);

    // Defaults: smoothed text, no trimming, sized downwards.
    TRurGlowButton fresh(nullptr);
    EXPECT_EQ(fresh.AntiAlias(), RurGDIP::aaClearType);
    EXPECT_EQ(fresh.Trimming(), RurGDIP::StringTrimmingNone);
    EXPECT_EQ(fresh.AutoSizeDirection(), asVertical);
}

// A form designed at 96 DPI and read on the screen takes its scale once: the notes keep the size of
// the caption beside them (both 8 points at 96 DPI), whether the form names the notes font or not.
TEST(GlowButtonModel, TheNotesOfAFormReadOnTheScreenScaleOnceWithTheCaption)
{
    for (const char* notesFont : {"", "    NotesFont.Height = -11\n"}) {
        SCOPED_TRACE(*notesFont ? "the form names the notes font" : "the notes font by default");
        SetFormTexts({{u"TGlowButtonHolder", std::string("object Holder: TGlowButtonHolder\n"
                                                         "  PixelsPerInch = 96\n"
                                                         "  Font.Height = -11\n"
                                                         "  object Button: TRurGlowButton\n"
                                                         "    Notes.Strings = ('note')\n") +
                                                 notesFont + "  end\nend\n"}});
        std::unique_ptr<TGlowButtonHolder> holder(CreateForm<TGlowButtonHolder>(nullptr));
        auto* button = static_cast<TRurGlowButton*>(holder->FindComponent(u"Button"));
        EXPECT_NEAR(button->NotesFont()->Height(), button->Font()->Height(), 1);
    }
}

TEST(GlowButtonModel, TheAppearanceDerivesPressedAndDisabledColoursAndAnnouncesOnlyChanges)
{
    TGlowButtonAppearance a;
    // Hot colours with red and green 10 percent darker; normal colours 5 percent darker.
    EXPECT_EQ(a.ColorDown(), 0xF5D8CA);
    EXPECT_EQ(a.ColorDownTo(), 0xF9BDA0);
    EXPECT_EQ(a.ColorMirrorDown(), 0xF5B49C);
    EXPECT_EQ(a.ColorMirrorDownTo(), 0xFFDFDC);
    EXPECT_EQ(a.ColorChecked(), 0xF5D8CA);
    EXPECT_EQ(a.ColorDisabled(), 0xF2F2F2);
    EXPECT_EQ(a.ColorMirrorDisabled(), 0xB6B6B6);
    EXPECT_EQ(a.BorderColorCheckedHot(), clNone);
    EXPECT_EQ(a.TextColor(), clNone);

    int changes = 0;
    a.SetOnChange([&](TObject*) { ++changes; });
    a.SetColor(a.Color());
    a.SetGradient(a.Gradient());
    a.SetBorderColorCheckedHot(0x123456);
    a.SetNoBorderDefault(true);
    EXPECT_EQ(changes, 0);
    a.SetColor(0x010203);
    EXPECT_EQ(changes, 1);

    TGlowButtonAppearance other;
    other.SetColor(0x0A0B0C);
    other.SetColorHot(0x0D0E0F);
    other.SetTranspOffice(true);
    changes = 0;
    a.Assign(&other);
    EXPECT_EQ(changes, 2); // Color and ColorHot differ (NoBorderDefault is copied silently)
    EXPECT_TRUE(a.TranspOffice());
    EXPECT_FALSE(a.NoBorderDefault());
    EXPECT_EQ(a.BorderColorCheckedHot(), clNone);
}

TEST(GlowButtonModel, ColourRules)
{
    struct TCase {
        TColor Colour;
        int Percent;
        TColor Expected;
    };
    // A zero channel takes a positive percent as its value; positive percents leave others alone.
    for (const TCase& c : std::initializer_list<TCase>{{0xFFFFFF, -5, 0xF2F2F2},
                                                       {0x000000, 20, 0x141414},
                                                       {0x804000, 10, 0x80400A},
                                                       {0x808080, -100, 0x000000}})
        EXPECT_EQ(ColorLightness(c.Colour, c.Percent), c.Expected) << std::hex << c.Colour << " " << c.Percent;
    EXPECT_EQ(AdjustColorChannels(0xF5F0E1, -10, -10, 0), 0xF5D8CA);
    EXPECT_EQ(BlendColor(0xFFFFFF, 0x000000, 100), 0xFFFFFF);
    EXPECT_EQ(BlendColor(0xFFFFFF, 0x000000, 0), 0x000000);
    EXPECT_EQ(BlendColor(0xC8C8C8, 0x646464, 50), 0x969696);
    EXPECT_EQ(BlendColor(clNone, 0x123456, 50), 0x123456);
    EXPECT_EQ(BlendColor(0x123456, clNone, 50), 0x123456);
}

TEST(GlowButtonModel, DownFollowsTheStyleAndTheGroup)
{
    TGlowForm f;
    f.Form->HandleNeeded();
    TRurGlowButton* a = f.Button;
    // A plain button never stays down.
    a->SetDown(true);
    EXPECT_FALSE(a->Down());
    // A check button latches and shows the pressed state.
    a->SetStyle(bsCheck);
    a->SetDown(true);
    EXPECT_TRUE(a->Down());
    EXPECT_EQ(a->State(), absDown);
    a->SetDown(false);
    a->SetStyle(bsButton);

    // Grouped buttons: latching one releases the other; the latched one stays down without AllowAllUp.
    TRurGlowButton* b = f.AddButton(140, 20);
    a->SetGroupIndex(1);
    b->SetGroupIndex(1);
    a->SetDown(true);
    EXPECT_EQ(a->State(), absExclusive);
    b->SetDown(true);
    EXPECT_TRUE(b->Down());
    EXPECT_FALSE(a->Down());
    EXPECT_EQ(a->State(), absUp);
    b->SetDown(false);
    EXPECT_TRUE(b->Down());
    b->SetAllowAllUp(true);
    b->SetDown(false);
    EXPECT_FALSE(b->Down());
}

TEST(GlowButtonLooks, LooksSetRoundingAndPresetsTonesMakeEveryButtonFlatAndStill)
{
    TNoFade restore;
    SetGlowSpeed(20);
    TRurGlowButton button(nullptr);
    const TColor before = button.Appearance()->Color();
    button.SetComponentStyle(tsCustom);
    EXPECT_EQ(button.Appearance()->Color(), before);
    EXPECT_TRUE(button.Rounded());

    button.SetComponentStyle(tsOffice2007Luna);
    EXPECT_EQ(button.UIStyle(), tsOffice2007Luna);
    EXPECT_EQ(button.Appearance()->Color(), 0xEEDBC8);
    EXPECT_EQ(button.Appearance()->ColorMirrorTo(), 0xF7E1D0);
    EXPECT_EQ(button.Appearance()->BorderColorHot(), 0x99CEDB);
    EXPECT_EQ(button.Appearance()->ColorDown(), 0x76AFF1);
    EXPECT_EQ(button.Appearance()->GradientHot(), ggVertical);
    EXPECT_FALSE(button.Appearance()->TranspOffice());
    for (TRujStyle look : {tsOffice2003Blue, tsWindowsXP, tsWindows7, tsOffice2010Black}) {
        button.SetComponentStyle(look);
        EXPECT_TRUE(button.Rounded()) << look;
    }
    for (TRujStyle look : {tsWindows8, tsOffice2013White, tsWindows10, tsOffice2016Black, tsOffice2019White}) {
        button.SetComponentStyle(look);
        EXPECT_FALSE(button.Rounded()) << look;
        EXPECT_EQ(button.Appearance()->TextColorChecked() == 0xFFFFFF, look <= tsWindows10) << look;
    }
    EXPECT_TRUE(button.Appearance()->TranspOffice());

    TColorTones tones;
    tones.Background = {0x111111, 0x222222, 0x333333};
    tones.Hover = {0x444444, 0x555555, 0x666666};
    tones.Selected = {0x777777, 0x888888, 0x999999};
    tones.Disabled = {0xAAAAAA, 0xBBBBBB, 0xAAAAAA};
    const TColor textColor = button.Appearance()->TextColor();
    button.SetComponentStyle(tsCustom);
    button.SetColorTones(tones);
    const TGlowButtonAppearance& a = *button.Appearance();
    EXPECT_EQ(a.Color(), 0x111111);
    EXPECT_EQ(a.ColorTo(), clNone);
    EXPECT_EQ(a.ColorMirrorTo(), 0x111111);
    EXPECT_EQ(a.BorderColor(), 0x222222);
    EXPECT_EQ(a.ColorHotTo(), 0x444444);
    EXPECT_EQ(a.BorderColorHot(), 0x555555);
    EXPECT_EQ(a.ColorMirrorChecked(), 0x777777);
    EXPECT_EQ(a.BorderColorDown(), 0x888888);
    EXPECT_EQ(a.BorderColorDisabled(), 0xAAAAAA);
    EXPECT_EQ(a.TextColorHot(), 0x666666);
    EXPECT_EQ(a.TextColorChecked(), 0x999999);
    EXPECT_EQ(a.TextColorDisabled(), 0x808080); // the disabled text equals its fill
    EXPECT_EQ(a.TextColor(), textColor);
    EXPECT_FALSE(button.Rounded());
    EXPECT_EQ(GlowSpeed(), 0);
}

TEST(GlowButtonPainting, TheFaceShowsTheStateColours)
{
    TNoFade noFade;
    TGlowForm f;
    // Idle colours: not under a pointer an earlier program on this display left there.
    SetCursorPos(0, 0);
    TRurGlowButton* b = f.Button;
    b->SetCaption(u"");
    TGlowButtonAppearance& a = *b->Appearance();
    a.SetColor(0x0000FF);
    a.SetColorTo(0x0000FF);
    a.SetColorMirror(0xFF0000);
    a.SetColorMirrorTo(0xFF0000);
    a.SetGradient(ggVertical);
    a.SetGradientMirror(ggVertical);
    a.SetBorderColor(0x00FFFF);
    ASSERT_TRUE(ShowActive(f.Form.get()));
    {
        TOffscreenImage image(b);
        EXPECT_EQ(image.Pixel(50, 5), RGB(255, 0, 0));   // upper half: Color
        EXPECT_EQ(image.Pixel(50, 19), RGB(255, 0, 0));  // the last row of the upper half
        EXPECT_EQ(image.Pixel(50, 35), RGB(0, 0, 255));  // lower half: ColorMirror
        EXPECT_EQ(image.Pixel(50, 0), RGB(255, 255, 0)); // border
        EXPECT_EQ(image.Pixel(0, 0), RGB(0, 255, 0));    // a rounded corner shows the form
    }
    // Both mirror colours none: the lower half takes Color.
    a.SetColorMirror(clNone);
    a.SetColorMirrorTo(clNone);
    {
        TOffscreenImage image(b);
        EXPECT_EQ(image.Pixel(50, 35), RGB(255, 0, 0));
    }
    // Hot colours while the pointer is over it; disabled colours when disabled.
    a.SetColorHot(0x00FF00);
    a.SetColorHotTo(0x00FF00);
    a.SetGradientHot(ggVertical);
    b->Perform(CM_MOUSEENTER, 0, 0);
    {
        TOffscreenImage image(b);
        EXPECT_EQ(image.Pixel(50, 5), RGB(0, 255, 0));
    }
    b->Perform(CM_MOUSELEAVE, 0, 0);
    a.SetColorDisabled(0x808080);
    a.SetColorDisabledTo(0x808080);
    a.SetGradientDisabled(ggVertical);
    b->SetEnabled(false);
    {
        TOffscreenImage image(b);
        EXPECT_EQ(image.Pixel(50, 5), RGB(128, 128, 128));
    }
}

// A one-colour PNG picture.
void FillPicture(TGDIPPicture* picture, TColor color, int size = 16)
{
    TBitmap bitmap;
    bitmap.SetSize(size, size);
    bitmap.Canvas()->Brush()->SetColor(color);
    bitmap.Canvas()->FillRect(Rect(0, 0, size, size));
    TPngImage png;
    png.Assign(&bitmap);
    TMemoryStream stream;
    png.SaveToStream(stream);
    stream.SetPosition(0);
    picture->LoadFromStream(stream);
}

namespace {
// A parent that counts the paints it is asked for into another context (a child's background).
class TPaintCountingPanel : public TPanel {
    TAVIN_CLASS(TPaintCountingPanel, TPanel)
public:
    using TPanel::TPanel;
    int ForeignPaints = 0;
    void WndProc(TMessage& message) override
    {
        if (message.Msg == WM_PAINT && message.WParam != 0)
            ++ForeignPaints;
        TPanel::WndProc(message);
    }
};
} // namespace

// The rounded corners of an opaque button show its parent's background, for one paint of the parent
// however many corners there are.
TEST(GlowButtonPainting, RoundedCornersCostOneParentPaint)
{
    TNoFade noFade;
    TGlowForm f;
    auto* panel = new TPaintCountingPanel(f.Form.get());
    panel->SetParent(f.Form.get());
    panel->SetBounds(10, 10, 200, 120);
    panel->SetColor(0x00FF00);
    panel->SetBevelOuter(bvNone);
    f.Button->SetParent(panel);
    f.Button->SetTransparent(false);
    f.Button->Appearance()->SetColor(0x0000FF);
    f.Button->Appearance()->SetColorTo(0x0000FF);
    ASSERT_TRUE(f.Button->Rounded());
    ASSERT_TRUE(ShowActive(f.Form.get()));
    panel->ForeignPaints = 0;
    TOffscreenImage image(f.Button);
    EXPECT_EQ(panel->ForeignPaints, 1);
    const int r = f.Button->Width() - 1, b = f.Button->Height() - 1;
    for (auto [x, y] : {std::pair{0, 0}, {r, 0}, {0, b}, {r, b}})
        EXPECT_EQ(image.Pixel(x, y), RGB(0, 255, 0)) << x << "," << y;
    EXPECT_EQ(image.Pixel(50, 10), RGB(255, 0, 0));
}

TEST(GlowButtonPainting, PicturesFollowTheStateAndTheirSize)
{
    TNoFade noFade;
    TGlowForm f;
    // Idle colours: not under a pointer an earlier program on this display left there.
    SetCursorPos(0, 0);
    TRurGlowButton* b = f.Button;
    b->SetCaption(u"");
    FillPicture(b->Picture(), 0x0000FF);
    FillPicture(b->HotPicture(), 0xFF0000);
    FillPicture(b->DownPicture(), 0x00FF00);
    FillPicture(b->DisabledPicture(), 0x808080);
    ASSERT_TRUE(ShowActive(f.Form.get()));
    const auto centre = [&] {
        TOffscreenImage image(b);
        return image.Pixel(50, 20);
    };
    EXPECT_EQ(centre(), RGB(255, 0, 0));
    b->Perform(CM_MOUSEENTER, 0, 0);
    EXPECT_EQ(centre(), RGB(0, 0, 255));
    b->Perform(CM_MOUSELEAVE, 0, 0);
    // A latched group button shows the down picture.
    b->SetGroupIndex(1);
    b->SetAllowAllUp(true);
    b->SetDown(true);
    EXPECT_EQ(centre(), RGB(0, 255, 0));
    b->SetDown(false);
    b->SetEnabled(false);
    EXPECT_EQ(centre(), RGB(128, 128, 128));
    b->SetEnabled(true);

    // Its own size: 16 x 16 in the middle; both sizes 0: fitted to the height less 8.
    {
        TOffscreenImage image(b);
        EXPECT_EQ(image.Pixel(50, 20), RGB(255, 0, 0));
        EXPECT_NE(image.Pixel(50 + 12, 20), RGB(255, 0, 0));
    }
    b->SetPictureWidth(0);
    b->SetPictureHeight(0);
    {
        TOffscreenImage image(b);
        EXPECT_EQ(image.Pixel(50 + 12, 20), RGB(255, 0, 0));
        EXPECT_EQ(image.Pixel(50, 5), RGB(255, 0, 0));
    }
    // Emptied, it leaves the face.
    b->Picture()->Assign(nullptr);
    EXPECT_TRUE(b->Picture()->Empty());
    EXPECT_NE(centre(), RGB(255, 0, 0));

    // Assign copies the pictures, the Office hint and how the button drags.
    TRurGlowButton copy(nullptr);
    b->OfficeHint()->SetTitle(u"Title");
    b->SetDragKind(dkDock);
    copy.Assign(b);
    EXPECT_FALSE(copy.HotPicture()->Empty());
    EXPECT_EQ(copy.OfficeHint()->Title(), u"Title");
    EXPECT_EQ(copy.DragKind(), dkDock);
}

// A picture fitted to the button (both picture sizes 0) stands in the height less 8 at every
// resolution: that height is the button's own, already in the form's scale.
TEST(GlowButtonPainting, AFittedPictureKeepsInsideTheButtonAtEveryResolution)
{
    TNoFade noFade;
    TGlowForm f;
    SetCursorPos(0, 0);
    TRurGlowButton* b = f.Button;
    b->SetCaption(u"");
    FillPicture(b->Picture(), 0x0000FF);
    b->SetPictureWidth(0);
    b->SetPictureHeight(0);
    ASSERT_TRUE(ShowActive(f.Form.get()));
    for (int dpi : {96, 144, 192}) {
        SCOPED_TRACE(dpi);
        TPlatformFactsInjection facts;
        facts.Dpi = dpi;
        TInjectedPlatformFacts injected(facts);
        TOffscreenImage image(b);
        int first = -1, last = -1;
        for (int y = 0; y < b->Height(); ++y)
            if (image.Pixel(50, y) == RGB(255, 0, 0)) {
                first = first < 0 ? y : first;
                last = y;
            }
        // Rows 4 to height - 5, less the edge rows the stretching blends with the face.
        EXPECT_GE(first, 4);
        EXPECT_LE(last, b->Height() - 5);
        EXPECT_GE(last - first + 1, b->Height() - 10);
    }
}

TEST(GlowButtonPainting, AutoSizeMeasuresTheCaption)
{
    TGlowForm f;
    TRurGlowButton* b = f.Button;
    b->SetCaption(u"A somewhat longer caption");
    b->SetAutoSize(true);
    ASSERT_TRUE(ShowActive(f.Form.get()));
    PumpUntil([&] { return b->Width() != 100; });
    const int longWidth = b->Width();
    EXPECT_GT(longWidth, 100);
    b->SetCaption(u"A");
    b->Perform(WM_SETTEXT, 0, LParamOf(L"A"));
    PumpUntil([&] { return b->Width() < longWidth; });
    EXPECT_LT(b->Width(), longWidth);
    EXPECT_GT(b->Height(), 10);
}

// What a toolbar asks the button to need is the size it takes: the same font (the system font
// when the appearance asks for it) and the same text path (GDI+ or GDI).
TEST(GlowButtonPainting, TheSizeAskedForIsTheSizeTaken)
{
    struct TCase {
        bool SystemFont;
        RurGDIP::TAntiAlias AntiAlias;
        int Size;
    };
    TGlowForm f;
    TRurGlowButton* b = f.Button;
    b->SetParentFont(false);
    b->Font()->SetName(u"Courier New");
    b->SetCaption(u"Measured in its own font");
    ASSERT_TRUE(ShowActive(f.Form.get()));
    for (const TCase& c : {TCase{true, RurGDIP::aaClearType, 8}, TCase{true, RurGDIP::aaNone, 8},
                           TCase{false, RurGDIP::aaNone, 14}}) {
        SCOPED_TRACE(testing::Message() << c.SystemFont << " " << int(c.AntiAlias) << " " << c.Size);
        b->SetAutoSize(false);
        b->SetWidth(100);
        b->Font()->SetSize(c.Size);
        b->Appearance()->SetSystemFont(c.SystemFont);
        b->SetAntiAlias(c.AntiAlias);
        b->SetAutoSize(true);
        ASSERT_NE(b->Width(), 100);
        const TSize asked = b->ButtonSize(bsLarge);
        EXPECT_EQ(asked.cx, b->Width());
        EXPECT_EQ(asked.cy, b->Height());
    }
}

// A toolbar plans its smaller size states with what the button asks for: the picture is measured in
// the size it is painted in, a set picture size included, at every resolution.
TEST(GlowButtonPainting, ASmallerSizeStateAsksForTheSizeItTakes)
{
    TGlowForm f;
    TRurGlowButton* b = f.Button;
    FillPicture(b->Picture(), 0x0000FF, 32);
    b->SetAutoSize(true);
    ASSERT_TRUE(ShowActive(f.Form.get()));
    for (const int dpi : {96, 144})
        for (const int pictureSize : {-1, 24}) {
            SCOPED_TRACE(testing::Message() << dpi << " dpi, picture size " << pictureSize);
            TPlatformFactsInjection facts;
            facts.Dpi = dpi;
            TInjectedPlatformFacts injected(facts);
            b->SetPictureWidth(pictureSize);
            b->SetPictureHeight(pictureSize);
            b->SetButtonSizeState(bsLarge);
            b->ApplyPendingAutoSize();
            const TSize asked = b->ButtonSize(bsLabel);
            b->SetButtonSizeState(bsLabel);
            b->ApplyPendingAutoSize();
            EXPECT_EQ(asked.cx, b->Width());
            EXPECT_EQ(asked.cy, b->Height());
        }
}

// An auto-sized button makes room for its drop-down part on the side the part is on.
TEST(GlowButtonPainting, AutoSizeMakesRoomForTheDropDownPart)
{
    TGlowForm f;
    TRurGlowButton* b = f.Button;
    b->SetAutoSize(true);
    ASSERT_TRUE(ShowActive(f.Form.get()));
    ASSERT_TRUE(PumpUntil([&] { return b->Width() != 100; }));
    const int w = b->Width(), h = b->Height();
    b->SetDropDownButton(true);
    EXPECT_EQ(b->Width(), w + 14);
    EXPECT_EQ(b->Height(), h);
    b->SetDropDownPosition(dpBottom);
    EXPECT_EQ(b->Width(), w);
    EXPECT_EQ(b->Height(), h + 14);
    b->SetDropDownButton(false);
    EXPECT_EQ(b->Height(), h);
}

// "\n" in a caption breaks the line, except beside a picture drawn in a set size, where it is a blank.
TEST(GlowButtonPainting, AnEscapedLineBreakIsABlankBesideASizedPicture)
{
    TGlowForm f;
    TRurGlowButton* b = f.Button;
    b->SetAutoSize(true);
    ASSERT_TRUE(ShowActive(f.Form.get()));
    const auto sizeFor = [&](const String& caption) {
        b->SetCaption(caption);
        return TSize{b->Width(), b->Height()};
    };
    const TSize twoLines = sizeFor(u"One\\nTwo"), oneLine = sizeFor(u"One Two");
    EXPECT_GT(twoLines.cy, oneLine.cy) << "without a picture the caption breaks";
    FillPicture(b->Picture(), 0x0000FF);
    b->SetPictureWidth(16);
    b->SetPictureHeight(16);
    const TSize sized = sizeFor(u"One Two");
    EXPECT_EQ(sizeFor(u"One\\nTwo").cx, sized.cx);
    EXPECT_EQ(sizeFor(u"One\\nTwo").cy, sized.cy);
}

// The paint that gives the button its size also draws it: a button that shrank is sent no other
// paint, so a pass that stopped after sizing left a blank box.
TEST(GlowButtonPainting, ThePaintThatSizesTheButtonDrawsIt)
{
    TNoFade noFade;
    TGlowForm f;
    TRurGlowButton* b = f.Button;
    b->SetAutoSize(true);
    b->HandleNeeded();
    TOffscreenImage image(b);
    ASSERT_LT(b->Width(), 100);
    int faceAndText = 0;
    const COLORREF corner = image.Pixel(3, 3);
    for (int y = 3; y < b->Height() - 3; ++y)
        for (int x = 3; x < b->Width() - 3; ++x)
            faceAndText += image.Pixel(x, y) != corner;
    EXPECT_GT(faceAndText, 10) << "the caption is drawn on the face";
}

namespace {

// A descendant that paints its glyph on the work bitmap, with a white bottom-left pixel (the colour
// a transparent bitmap leaves out), and notes the picture it is given.
class TWorkGlyphButton : public TRurGlowButton {
public:
    using TRurGlowButton::TRurGlowButton;
    int GlyphSize = 12;
    TGDIPPicture* PreparedPicture = nullptr;

protected:
    void PrepareGlyphBitmap(TBitmap* bitmap) override
    {
        bitmap->SetSize(GlyphSize, GlyphSize);
        bitmap->Canvas()->Brush()->SetColor(0x008000);
        bitmap->Canvas()->FillRect(Rect(0, 0, GlyphSize, GlyphSize));
        bitmap->Canvas()->SetPixels(0, GlyphSize - 1, clWhite);
    }
    void PreparePicture(TGDIPPicture* picture) override { PreparedPicture = picture; }
};

} // namespace

TEST(GlowButtonPainting, ADescendantsWorkBitmapIsTheGlyph)
{
    TNoFade noFade;
    TGlowForm f;
    auto* b = new TWorkGlyphButton(f.Form.get());
    b->SetParent(f.Form.get());
    b->SetBounds(20, 70, 100, 41);
    FillPicture(b->Picture(), 0xFF0000);
    FillPicture(b->HotPicture(), 0x0000FF);
    ASSERT_TRUE(ShowActive(f.Form.get()));
    const COLORREF glyph = RGB(0, 128, 0);
    {
        // Its own size, centred (44..55 x 14..25), in place of the picture.
        TOffscreenImage image(b);
        EXPECT_EQ(image.Pixel(50, 20), glyph);
        EXPECT_EQ(image.Pixel(44, 14), glyph);
        EXPECT_NE(image.Pixel(41, 20), glyph);
    }
    EXPECT_EQ(b->PreparedPicture, b->Picture());
    b->Perform(CM_MOUSEENTER, 0, 0);
    { TOffscreenImage image(b); }
    EXPECT_EQ(b->PreparedPicture, b->HotPicture());
    b->Perform(CM_MOUSELEAVE, 0, 0);

    // A picture size stretches it there (38..61 x 8..31), its bottom-left colour left out.
    b->SetPictureWidth(24);
    b->SetPictureHeight(24);
    {
        TOffscreenImage image(b);
        EXPECT_EQ(image.Pixel(41, 20), glyph);
        EXPECT_EQ(image.Pixel(60, 10), glyph);
        EXPECT_NE(image.Pixel(38, 31), RGB(255, 255, 255));
    }
    b->SetPictureWidth(-1);
    b->SetPictureHeight(-1);

    // The automatic size measures it: a glyph 28 pixels wider makes the button 28 pixels wider.
    b->SetCaption(u"Go");
    b->SetAutoSize(true);
    ASSERT_TRUE(PumpUntil([&] { return b->Width() != 100; }));
    const int narrow = b->Width();
    b->GlyphSize = 40;
    b->SetAutoSize(false);
    b->SetAutoSize(true);
    ASSERT_TRUE(PumpUntil([&] { return b->Width() != narrow; }));
    EXPECT_EQ(b->Width() - narrow, 28);
}

namespace {

// The bounds of the caption's grey-to-black pixels inside the face's frame; empty when none.
TRect CaptionBounds(TOffscreenImage& image, const TControl& b)
{
    TRect box = Rect(b.Width(), b.Height(), 0, 0);
    for (int y = 3; y < b.Height() - 3; ++y)
        for (int x = 3; x < b.Width() - 3; ++x) {
            const COLORREF p = image.Pixel(x, y);
            const int r = GetRValue(p), g = GetGValue(p), bl = GetBValue(p);
            if (r + g + bl < 300 && std::max({r, g, bl}) - std::min({r, g, bl}) < 30)
                box = Rect(std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1),
                           std::max(box.Bottom, y + 1));
        }
    return box;
}

int CountPixels(TOffscreenImage& image, const TControl& b, COLORREF colour)
{
    int count = 0;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            count += image.Pixel(x, y) == colour ? 1 : 0;
    return count;
}

} // namespace

// An overlapped caption is centred on the whole face: a picture is left out, a descendant's work
// bitmap is drawn beneath the caption.
TEST(GlowButtonPainting, AnOverlappedCaptionTakesTheWholeFace)
{
    TNoFade noFade;
    TGlowForm f;
    SetCursorPos(0, 0);
    f.Button->SetBounds(20, 20, 100, 60);
    FillPicture(f.Button->Picture(), 0x0000FF);
    auto* work = new TWorkGlyphButton(f.Form.get());
    work->SetParent(f.Form.get());
    work->SetBounds(140, 20, 100, 60);
    work->SetCaption(u"Go");
    ASSERT_TRUE(ShowActive(f.Form.get()));
    const struct {
        const char* Glyph;
        TRurGlowButton* Button;
        COLORREF Colour;
        bool Drawn;
    } cases[] = {{"a picture", f.Button, RGB(255, 0, 0), false}, {"a work bitmap", work, RGB(0, 128, 0), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Glyph);
        TRurGlowButton& b = *c.Button;
        b.SetLayout(RurGlowButton::blGlyphTop);
        {
            TOffscreenImage image(&b);
            EXPECT_GT(CountPixels(image, b, c.Colour), 0);
            EXPECT_GE(CaptionBounds(image, b).Top, 30) << "below the glyph";
        }
        b.SetOverlappedText(true);
        TOffscreenImage image(&b);
        EXPECT_EQ(CountPixels(image, b, c.Colour) > 0, c.Drawn);
        const TRect text = CaptionBounds(image, b);
        ASSERT_FALSE(text.IsEmpty());
        EXPECT_NEAR((text.Top + text.Bottom) / 2, 30, 3) << "centred on the face";
        EXPECT_NEAR((text.Left + text.Right) / 2, 50, 3);
    }
}

// GDI+ draws only smoothed text in an installed TrueType font; other text goes through GDI, which
// draws a disabled caption in grey ($808080) whatever the appearance's disabled text colour.
TEST(GlowButtonPainting, TextGdiPlusCannotDrawGoesThroughGdi)
{
    TNoFade noFade;
    TGlowForm f;
    TRurGlowButton* b = f.Button;
    TGlowButtonAppearance& a = *b->Appearance();
    a.SetSystemFont(false);
    a.SetTextColorDisabled(clRed);
    a.SetColorDisabled(clWhite);
    a.SetColorDisabledTo(clWhite);
    a.SetColorMirrorDisabled(clWhite);
    a.SetColorMirrorDisabledTo(clWhite);
    a.SetBorderColorDisabled(clWhite);
    b->Font()->SetSize(16);
    b->Font()->SetStyle({fsBold});
    b->SetCaption(u"HHH");
    b->SetEnabled(false);
    ASSERT_TRUE(ShowActive(f.Form.get()));
    ASSERT_GE(Screen->Fonts()->IndexOf(u"DejaVu Sans"), 0) << "an installed TrueType font";
    const struct {
        RurGDIP::TAntiAlias AntiAlias;
        const char16_t* Font;
        bool Gdi;
        const char* Label;
    } cases[] = {
        {RurGDIP::aaClearType, u"DejaVu Sans", false, "ClearType, installed"},
        {RurGDIP::aaAntiAlias, u"DejaVu Sans", false, "smoothed, installed"},
        {RurGDIP::aaNone, u"DejaVu Sans", true, "unsmoothed"},
        {RurGDIP::aaClearType, u"No Such Font Here", true, "not installed"},
    };
    for (const auto& c : cases) {
        b->SetAntiAlias(c.AntiAlias);
        b->Font()->SetName(c.Font);
        TOffscreenImage image(b);
        int grey = 0, red = 0;
        for (int y = 4; y < 37; ++y)
            for (int x = 4; x < 96; ++x) {
                const COLORREF p = image.Pixel(x, y);
                grey += p == RGB(128, 128, 128);
                red += GetRValue(p) > 200 && GetGValue(p) < 100;
            }
        EXPECT_EQ(grey > 0, c.Gdi) << c.Label;
        EXPECT_EQ(red > 0, !c.Gdi) << c.Label;
    }

    // GDI measures the caption for the automatic size: text, spacing 4 times, margins and 2.
    b->SetEnabled(true);
    b->SetAntiAlias(RurGDIP::aaNone);
    b->SetCaption(u"Wide caption");
    b->SetAutoSize(true);
    TBitmap measure;
    measure.Canvas()->Font()->Assign(b->Font());
    const int expected = measure.Canvas()->TextWidth(u"Wide caption") + 12;
    EXPECT_TRUE(PumpUntil([&] { return b->Width() == expected; })) << b->Width() << " " << expected;
}

// A glyph beside the caption stands clear of it, whichever path draws the text.
TEST(GlowButtonPainting, AGlyphLeftOfTheCaptionStandsClearOfIt)
{
    TNoFade noFade;
    TGlowForm f;
    TRurGlowButton* b = f.Button;
    b->Appearance()->SetSystemFont(false);
    b->Font()->SetName(u"DejaVu Sans");
    b->Font()->SetStyle({fsBold});
    b->SetCaption(u"HH");
    TBitmap square;
    square.SetSize(16, 16);
    square.Canvas()->Brush()->SetColor(0x0080FF);
    square.Canvas()->FillRect(Rect(0, 0, 16, 16));
    TImageList glyphs(nullptr);
    glyphs.AddMasked(&square, TColor(0xFF00FF));
    b->SetImages(&glyphs);
    b->SetImageIndex(0);
    ASSERT_TRUE(ShowActive(f.Form.get()));
    for (auto antiAlias : {RurGDIP::aaClearType, RurGDIP::aaNone})
        for (auto layout : {blGlyphLeft, blGlyphLeftAdjusted}) {
            b->SetAntiAlias(antiAlias);
            b->SetLayout(layout);
            TOffscreenImage image(b);
            int glyphRight = -1, textLeft = -1;
            for (int x = 0; x < 100; ++x) {
                const COLORREF p = image.Pixel(x, 20);
                if (p == RGB(255, 128, 0))
                    glyphRight = x;
                else if (glyphRight >= 0 && textLeft < 0 && GetRValue(p) < 100 && GetGValue(p) < 100)
                    textLeft = x;
            }
            ASSERT_GE(glyphRight, 0) << int(antiAlias) << " " << int(layout);
            ASSERT_GT(textLeft, glyphRight) << int(antiAlias) << " " << int(layout);
            EXPECT_GE(textLeft - glyphRight, 2) << int(antiAlias) << " " << int(layout);
        }
}

// A caption beside its glyph keeps its place when the button reads right to left: a right-to-left
// string format takes its near edge for the right one. Wine's GDI+ heeds neither the direction nor,
// measuring, the alignment, so the test reads the layout the text call is handed.
TEST(GlowButtonPainting, ACaptionBesideItsGlyphKeepsItsPlaceRightToLeft)
{
    TGlowForm f;
    TRurGlowButton* b = f.Button;
    b->SetBounds(20, 20, 140, 41);
    TFont font;
    font.SetName(u"DejaVu Sans");
    TBitmap square, surface;
    square.SetSize(16, 16);
    surface.SetSize(b->Width(), b->Height());
    TImageList glyphs(nullptr);
    glyphs.AddMasked(&square, TColor(0xFF00FF));
    // The caption's ink from left to right, where GDI+ puts it for the format.
    auto inkOf = [](const TGlowCaptionLayout& l) {
        float left = l.Rect.X;
        if (l.Alignment == RurGDIP::StringAlignmentCenter)
            left += (l.Rect.Width - l.TextWidth) / 2;
        else if ((l.Alignment == RurGDIP::StringAlignmentFar) != l.RightToLeft)
            left += l.Rect.Width - l.TextWidth;
        return std::pair{left, left + l.TextWidth};
    };
    for (auto layout : {blGlyphLeft, blGlyphLeftAdjusted, blGlyphRight, blGlyphRightAdjusted}) {
        float leftToRight = 0;
        for (auto mode : {bdLeftToRight, bdRightToLeft}) {
            SCOPED_TRACE(testing::Message() << "layout " << int(layout) << ", mode " << int(mode));
            b->SetBiDiMode(mode);
            TGlowDrawInput in;
            in.Caption = u"Go on";
            in.Font = &font;
            in.Images = &glyphs;
            in.ImageIndex = 0;
            in.Layout = layout;
            const TGlowCaptionLayout l = GlowCaptionLayout(b, surface.Canvas(), b->ClientRect(), in);
            EXPECT_EQ(l.RightToLeft, mode == bdRightToLeft) << "the caption reads as the button does";
            const auto [left, right] = inkOf(l);
            if (layout == blGlyphLeft || layout == blGlyphLeftAdjusted)
                EXPECT_GE(left, float(l.Glyph.X + glyphs.Width()));
            else
                EXPECT_LE(right, float(l.Glyph.X));
            if (mode == bdLeftToRight)
                leftToRight = left;
            else
                EXPECT_FLOAT_EQ(left, leftToRight);
        }
    }
}

// On a glass quick-access toolbar, or with glass and the scenic ribbon both on, the drop-down arrow is
// a filled triangle (rows 20 to 22 from x 91) instead of the chevron (strokes from (89, 18)).
TEST(GlowButtonPainting, TheDropDownArrowIsATriangleOnGlass)
{
    TNoFade noFade;
    TGlowForm f;
    TRurGlowButton* b = f.Button;
    b->SetCaption(u"");
    b->Font()->SetColor(clBlack);
    b->Appearance()->SetTextColor(clBlack);
    b->SetDropDownButton(true);
    ASSERT_TRUE(ShowActive(f.Form.get()));
    const bool savedGlass = RurGDIP::GetGlassEnabled(), savedScenic = RurGDIP::GetScenicRibbon();
    const struct {
        bool OnGlassQAT, Glass, Scenic, Triangle;
    } cases[] = {
        {false, false, false, false},
        {true, false, false, true},
        {false, true, true, true},
        {false, true, false, false},
    };
    auto dark = [](COLORREF p) { return GetRValue(p) + GetGValue(p) + GetBValue(p) < 3 * 160; };
    for (const auto& c : cases) {
        b->SetInternalIsOnGlassQAT(c.OnGlassQAT);
        RurGDIP::SetGlassEnabled(c.Glass);
        RurGDIP::SetScenicRibbon(c.Scenic);
        TOffscreenImage image(b);
        const int at = &c - cases;
        EXPECT_EQ(dark(image.Pixel(95, 20)), c.Triangle) << at;
        EXPECT_TRUE(dark(image.Pixel(92, 21))) << at; // both have it
        EXPECT_EQ(dark(image.Pixel(89, 18)), !c.Triangle) << at;
    }
    RurGDIP::SetGlassEnabled(savedGlass);
    RurGDIP::SetScenicRibbon(savedScenic);
}

namespace {

// A white 40 x 30 bitmap with one border drawn on it in red, read back pixel by pixel.
struct TBorderSpecimen {
    TBitmap Bitmap;
    explicit TBorderSpecimen(const std::function<void(RurGDIP::TGPGraphics&)>& draw)
    {
        Bitmap.SetPixelFormat(pf32bit);
        Bitmap.SetSize(40, 30);
        Bitmap.Canvas()->Brush()->SetColor(clWhite);
        Bitmap.Canvas()->FillRect(Rect(0, 0, 40, 30));
        RurGDIP::TGPGraphics g(Bitmap.Canvas()->Handle());
        draw(g);
    }
    TColor Pixel(int x, int y) { return TColor(GetPixel(Bitmap.Canvas()->Handle(), x, y)); }
    int RedOnTopEdge()
    {
        int count = 0;
        for (int x = 5; x < 35; ++x)
            count += Pixel(x, 0) == clRed ? 1 : 0;
        return count;
    }
};

} // namespace

// The focus frame is the button's outline dotted: half of its top edge is left out.
TEST(GlowButtonPainting, TheFocusBorderIsTheOutlineDotted)
{
    using namespace RurGlowButtonParts;
    TBorderSpecimen solid([](auto& g) { DrawButtonBorder(g, clRed, 0, 0, 39, 29, 3); });
    TBorderSpecimen dotted([](auto& g) { DrawFocusBorder(g, clRed, 0, 0, 39, 29, 3); });
    EXPECT_EQ(solid.RedOnTopEdge(), 30);
    EXPECT_EQ(dotted.RedOnTopEdge(), 15);
    for (TBorderSpecimen* s : {&solid, &dotted})
        EXPECT_EQ(s->Pixel(0, 0), clWhite) << "rounded corner";
}

// The borders of buttons joined in a row or a column (face 40 x 30, radius 3): the rounded outer
// corners, the darker separator towards the next piece (shortened while the scenic ribbon is on)
// and the edge towards the previous one, light and shortened unless emphasised.
TEST(GlowButtonPainting, JoinedBordersRoundTheirOuterCornersAndSeparateTheirNeighbours)
{
    using namespace RurGlowButtonParts;
    const TColor darker = ColorLightness(clRed, -5), light = 0xE6E6E6;
    const TRect face = Rect(0, 0, 40, 30);
    struct TPixel {
        int X, Y;
        TColor Colour;
    };
    const struct {
        const char* What;
        bool Scenic;
        std::function<void(RurGDIP::TGPGraphics&)> Draw;
        std::vector<TPixel> Pixels;
    } cases[] = {
        {"left", false, [&](auto& g) { DrawLeftButtonBorder(g, clRed, face, 3); },
         {{0, 0, clWhite}, {0, 15, clRed}, {20, 0, clRed}, {20, 29, clRed}, {39, 15, darker}, {39, 1, darker}}},
        {"left, scenic", true, [&](auto& g) { DrawLeftButtonBorder(g, clRed, face, 3); },
         {{39, 15, darker}, {39, 1, clWhite}}},
        {"left rotated", false, [&](auto& g) { DrawLeftButtonBorderRotated(g, clRed, face, 3); },
         {{0, 0, clWhite}, {39, 0, clWhite}, {0, 15, clRed}, {39, 15, clRed}, {20, 29, darker}}},
        {"middle", false, [&](auto& g) { DrawMiddleButtonBorder(g, clRed, face, false); },
         {{20, 0, clRed}, {20, 29, clRed}, {39, 15, darker}, {0, 15, light}, {0, 1, clWhite}}},
        {"middle emphasised", false, [&](auto& g) { DrawMiddleButtonBorder(g, clRed, face, true); },
         {{0, 15, darker}, {0, 1, darker}}},
        {"right", false, [&](auto& g) { DrawRightButtonBorder(g, clRed, face, 3, false); },
         {{39, 0, clWhite}, {39, 15, clRed}, {20, 0, clRed}, {0, 15, light}}},
        {"right rotated, emphasised", false, [&](auto& g) { DrawRightButtonBorderRotated(g, clRed, face, 3, true); },
         {{0, 29, clWhite}, {39, 29, clWhite}, {0, 15, clRed}, {20, 29, clRed}, {20, 0, darker}, {1, 0, darker}}},
    };
    const bool savedScenic = RurGDIP::GetScenicRibbon();
    for (const auto& c : cases) {
        RurGDIP::SetScenicRibbon(c.Scenic);
        TBorderSpecimen specimen(c.Draw);
        for (const TPixel& p : c.Pixels)
            EXPECT_EQ(specimen.Pixel(p.X, p.Y), p.Colour) << c.What << " at " << p.X << "," << p.Y;
    }
    RurGDIP::SetScenicRibbon(savedScenic);
}

TEST(GlowButtonBehaviour, ClicksPressesAndGroupsThroughRealMessages)
{
    TNoFade noFade;
    TPointerBack pointerBack;
    TGlowForm f;
    TRurGlowButton* b = f.Button;
    int clicks = 0;
    b->SetOnClick([&](TObject*) { ++clicks; });
    b->SetModalResult(mrYes);
    ASSERT_TRUE(ShowActive(f.Form.get()));

    // Pressed inside: drawn down; released inside: one click and the form's modal result.
    PostMouse(b, WM_LBUTTONDOWN, 30, 20);
    ASSERT_TRUE(PumpUntil([&] { return b->State() == absDown; }));
    PostMouse(b, WM_LBUTTONUP, 30, 20);
    ASSERT_TRUE(PumpUntil([&] { return clicks == 1; }));
    EXPECT_EQ(b->State(), absUp);
    EXPECT_EQ(f.Form->ModalResult(), mrYes);
    f.Form->SetModalResult(mrNone);

    // Dragged out and released outside: no click.
    PostMouse(b, WM_LBUTTONDOWN, 30, 20);
    ASSERT_TRUE(PumpUntil([&] { return b->State() == absDown; }));
    PostMouse(b, WM_MOUSEMOVE, 150, 20);
    ASSERT_TRUE(PumpUntil([&] { return b->State() == absUp; }));
    PostMouse(b, WM_LBUTTONUP, 150, 20);
    PumpFor(50);
    EXPECT_EQ(clicks, 1);

    // A check button toggles Down before its click runs.
    b->SetStyle(bsCheck);
    bool downAtClick = false;
    b->SetOnClick([&](TObject*) { downAtClick = b->Down(), ++clicks; });
    PostMouse(b, WM_LBUTTONDOWN, 30, 20);
    PostMouse(b, WM_LBUTTONUP, 30, 20);
    ASSERT_TRUE(PumpUntil([&] { return clicks == 2; }));
    EXPECT_TRUE(downAtClick);
    EXPECT_TRUE(b->Down());
    b->SetDown(false);
    b->SetStyle(bsButton);

    // A grouped button latches on release; its neighbour in the group lets go.
    TRurGlowButton* other = f.AddButton(140, 20);
    b->SetGroupIndex(3);
    other->SetGroupIndex(3);
    other->SetDown(true);
    PostMouse(b, WM_LBUTTONDOWN, 30, 20);
    PostMouse(b, WM_LBUTTONUP, 30, 20);
    ASSERT_TRUE(PumpUntil([&] { return clicks == 3; }));
    EXPECT_TRUE(b->Down());
    EXPECT_FALSE(other->Down());
}

TEST(GlowButtonBehaviour, RepeatsWhileHeldAndOpensItsDropDownPart)
{
    TRepeatingGlowForm f(100);
    TRurGlowButton* b = f.Button;
    int& clicks = f.Clicks;
    ASSERT_TRUE(ShowActive(f.Form.get()));
    // The pointer comes onto the button before it presses, as a person's does: coming from the
    // corner, its arrival handled after the press would take the press back.
    MouseAt(b, WM_MOUSEMOVE, {30, 20});
    PostMouse(b, WM_LBUTTONDOWN, 30, 20);
    EXPECT_TRUE(PumpUntil([&] { return clicks >= 3; }));
    PostMouse(b, WM_LBUTTONUP, 30, 20);
    PumpUntil([&] { return b->State() == absUp; });
    const int afterRelease = clicks;
    PumpFor(150);
    EXPECT_EQ(clicks, afterRelease);
    b->SetRepeatClick(false);

    // The drop-down part (the right 14 pixels) fires OnDropDown instead of clicking; the pointer
    // on its first column lights it but the press there counts for the main part.
    b->SetDropDownButton(true);
    int dropDowns = 0;
    b->SetOnDropDown([&](TObject*) { ++dropDowns; });
    clicks = 0;
    PostMouse(b, WM_LBUTTONDOWN, 95, 20);
    PostMouse(b, WM_LBUTTONUP, 95, 20);
    ASSERT_TRUE(PumpUntil([&] { return dropDowns == 1; }));
    PumpFor(30);
    EXPECT_EQ(clicks, 0);
    PostMouse(b, WM_LBUTTONDOWN, 86, 20);
    PostMouse(b, WM_LBUTTONUP, 86, 20);
    ASSERT_TRUE(PumpUntil([&] { return clicks == 1; }));
    EXPECT_EQ(dropDowns, 1);
}

// The drop-down part answers a press where it is drawn: at the scale of the form's monitor, also
// where the screen the button's canvas reports has another resolution.
TEST(GlowButtonBehaviour, TheDropDownPartAnswersWherePaintingPutsIt)
{
    TNoFade noFade;
    TPointerBack pointerBack;
    TGlowForm f;
    TRurGlowButton* b = f.Button;
    b->SetDropDownButton(true);
    int dropDowns = 0, clicks = 0;
    b->SetOnDropDown([&](TObject*) { ++dropDowns; });
    b->SetOnClick([&](TObject*) { ++clicks; });
    ASSERT_TRUE(ShowActive(f.Form.get()));
    for (const int dpi : {96, 120, 144, 192}) {
        SCOPED_TRACE(dpi);
        TPlatformFactsInjection facts;
        facts.Dpi = dpi;
        TInjectedPlatformFacts injected(facts);
        // The painted part's left edge, two columns either side of it.
        const int edge = b->Width() - RoundToInt(14 * dpi / 96.0);
        for (const auto& [x, wantDropDowns, wantClicks] : {std::tuple{edge + 2, 1, 0}, std::tuple{edge - 2, 0, 1}}) {
            dropDowns = clicks = 0;
            PostMouse(b, WM_LBUTTONDOWN, x, 20);
            PostMouse(b, WM_LBUTTONUP, x, 20);
            PumpUntil([&] { return dropDowns + clicks > 0; });
            PumpFor(30);
            EXPECT_EQ(dropDowns, wantDropDowns) << "x " << x;
            EXPECT_EQ(clicks, wantClicks) << "x " << x;
        }
    }
}

// A press whose capture goes before the release ends there, whichever way the capture went: the
// button shows up, its repeats stop (also with the capture back), and a release later over it is
// no click.
TEST(GlowButtonBehaviour, APressEndsWhenItsCaptureGoes)
{
    TRepeatingGlowForm f(50);
    TRurGlowButton* b = f.Button;
    int& clicks = f.Clicks;
    ASSERT_TRUE(ShowActive(f.Form.get()));
    for (const TCaptureLoss& loss : CaptureLosses()) {
        SCOPED_TRACE(loss.Way);
        MouseAt(b, WM_MOUSEMOVE, {30, 20});
        PressAndLoseCapture(loss, *b, [&] {
            PostMouse(b, WM_LBUTTONDOWN, 30, 20);
            PumpFor(30);
        });
        EXPECT_EQ(b->State(), absUp);
        SetCapture(b->Handle());
        PumpFor(150);
        ReleaseCapture();
        PostMouse(b, WM_LBUTTONUP, 30, 20);
        PumpFor(30);
        EXPECT_EQ(clicks, 0);
        clicks = 0;
    }
}

// The focus a press takes may bring up a box (the control it leaves checks its entry): the press
// ends there as it does when its own handler brings one up, and the button shows up again.
TEST(GlowButtonBehaviour, APressWhoseFocusBringsUpABoxEnds)
{
    TRepeatingGlowForm f(50);
    TRurGlowButton* b = f.Button;
    b->SetTabStop(true);
    auto* edit = new TEdit(f.Form.get());
    edit->SetParent(f.Form.get());
    edit->SetBounds(140, 20, 100, 24);
    edit->SetOnExit([&](TObject*) { ShowMessageBoxOver(*edit); });
    ASSERT_TRUE(ShowActive(f.Form.get()));
    edit->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return FocusedControl() == edit; }, 2000));
    PostMouse(b, WM_LBUTTONDOWN, 30, 20);
    PumpFor(150);
    EXPECT_NE(GetCapture(), b->Handle());
    EXPECT_NE(b->State(), absDown);
    EXPECT_EQ(f.Clicks, 0);
    edit->SetOnExit(TNotifyEvent());
}

// With the pointer resting on the button, its clicks raise no enter of their own, and a press
// dragged off a grouped button raises one leave: one enter and one leave a visit of the pointer.
TEST(GlowButtonBehaviour, OneEnterAndOneLeaveAVisitOfThePointer)
{
    TPointerBack pointerBack;
    TGlowForm f;
    const struct {
        const char* Visit;
        int GroupIndex;
        std::function<void(TRurGlowButton&)> Act;
        std::vector<std::string> Events;
    } cases[] = {
        {"two clicks", 0,
         [](TRurGlowButton& b) {
             for (int i = 0; i < 2; ++i) {
                 PostMouse(&b, WM_LBUTTONDOWN, 30, 20);
                 PostMouse(&b, WM_LBUTTONUP, 30, 20);
                 PumpFor(30);
             }
         },
         {"enter", "click", "click", "leave"}},
        {"a grouped button's press dragged off", 1,
         [](TRurGlowButton& b) {
             PostMouse(&b, WM_LBUTTONDOWN, 30, 20);
             PostMouse(&b, WM_MOUSEMOVE, 150, 20);
             PostMouse(&b, WM_LBUTTONUP, 150, 20);
             PumpFor(30);
         },
         {"enter", "leave"}},
    };
    ASSERT_TRUE(ShowActive(f.Form.get()));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Visit);
        TRurGlowButton* b = f.AddButton(20, 80);
        b->SetGroupIndex(c.GroupIndex);
        b->Repaint();
        // The real pointer comes from outside the form, once the form has heard it go, and the
        // system tells of its moves.
        SetCursorPos(0, 0);
        ASSERT_TRUE(PumpUntil([] { return MouseControl() == nullptr; }));
        std::vector<std::string> events;
        b->SetOnMouseEnter([&](TObject*) { events.push_back("enter"); });
        b->SetOnMouseLeave([&](TObject*) { events.push_back("leave"); });
        b->SetOnClick([&](TObject*) { events.push_back("click"); });
        PointAt(b, {30, 20});
        PumpFor(100);
        c.Act(*b);
        PointAt(f.Form.get(), {250, 140});
        PumpFor(100);
        EXPECT_EQ(events, c.Events);
        delete b;
    }
}

// A drop-down menu hangs under its button, flush with the edge its alignment names, also when the
// menu reads right to left (the system then opens it the other way from its point).
TEST(GlowButtonBehaviour, TheDropDownMenuHangsUnderItsButton)
{
    TGlowForm f;
    ASSERT_TRUE(ShowActive(f.Form.get()));
    TRurGlowButton* b = f.AddButton(160, 60);
    TPopupMenu* menu = OneItemMenu(f.Form.get(), u"Go on");
    b->SetDropDownButton(true);
    b->SetDropDownMenu(menu);
    const TPoint corner = b->ClientToScreen(TPoint{0, b->Height()});
    const struct {
        const char* Name;
        TBiDiMode Mode;
        TPopupAlignment Alignment;
        bool FlushRight;
    } cases[] = {
        {"left to right", bdLeftToRight, paLeft, false},
        {"left to right, aligned right", bdLeftToRight, paRight, true},
        {"right to left", bdRightToLeft, paLeft, true},
        {"right to left, aligned right", bdRightToLeft, paRight, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        menu->SetBiDiMode(c.Mode);
        menu->SetAlignment(c.Alignment);
        RECT shown{};
        TWhenMenuOpens opened([&] {
            GetWindowRect(FindWindowW(L"#32768", nullptr), &shown);
            EndMenu();
        });
        b->DoDropDown();
        EXPECT_EQ(shown.top, corner.Y);
        if (c.FlushRight)
            EXPECT_EQ(shown.right, corner.X + b->Width());
        else
            EXPECT_EQ(shown.left, corner.X);
    }
}

// Dropping to the side, the menu opens beside its button on the side it reads towards (a
// right-to-left menu on the button's left), never across the button.
TEST(GlowButtonBehaviour, ADropDownToTheSideOpensBesideItsButton)
{
    TGlowForm f;
    ASSERT_TRUE(ShowActive(f.Form.get()));
    TRurGlowButton* b = f.AddButton(160, 60);
    TPopupMenu* menu = OneItemMenu(f.Form.get(), u"Go on");
    b->SetDropDownButton(true);
    b->SetDropDownDirection(ddRight);
    b->SetDropDownMenu(menu);
    const TPoint corner = b->ClientToScreen(TPoint{0, 0});
    for (TBiDiMode mode : {bdLeftToRight, bdRightToLeft}) {
        SCOPED_TRACE(int(mode));
        b->SetBiDiMode(mode);
        menu->SetBiDiMode(mode);
        const RECT shown = ShownMenuRect([&] { b->DoDropDown(); });
        EXPECT_EQ(shown.top, corner.Y);
        if (mode == bdRightToLeft)
            EXPECT_EQ(shown.right, corner.X);
        else
            EXPECT_EQ(shown.left, corner.X + b->Width());
    }
}

// The command chosen from the drop-down menu, or the drop-down handler, may raise (Abort() after a
// cancelled dialog): the menu is gone, and the button shows neither a dropped nor a pressed look.
TEST(GlowButtonBehaviour, ADropDownThatRaisesLeavesTheButtonUp)
{
    TGlowForm f;
    ASSERT_TRUE(ShowActive(f.Form.get()));
    TRurGlowButton* b = f.Button;
    auto* menu = new TPopupMenu(f.Form.get());
    auto* item = new TMenuItem(f.Form.get());
    item->SetCaption(u"Open");
    menu->Items()->Add(item);
    b->SetDropDownButton(true);
    b->SetDropDownSplit(false);
    b->SetDropDownMenu(menu);
    int raised = 0;
    const TNotifyEvent raise([&](TObject*) {
        ++raised;
        Abort();
    });
    const struct {
        const char* Name;
        bool InHandler;
        std::function<void()> Open;
    } cases[] = {
        {"a command chosen after a press", false,
         [&] {
             PostMouse(b, WM_LBUTTONDOWN, 30, 20);
             PostMouse(b, WM_LBUTTONUP, 30, 20);
         }},
        {"the handler of a press", true, [&] { PostMouse(b, WM_LBUTTONDOWN, 30, 20); }},
        {"a command chosen after F4", false, [&] { PressKey(VK_F4); }},
        {"the handler of F4", true, [&] { PressKey(VK_F4); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        b->SetFocus();
        ASSERT_TRUE(PumpUntil([&] { return FocusedControl() == b; }, 2000));
        raised = 0;
        item->SetOnClick(c.InHandler ? TNotifyEvent() : raise);
        b->SetOnDropDown(c.InHandler ? raise : TNotifyEvent());
        {
            TWhenMenuOpens choose([&] {
                PostMessageW(b->Handle(), WM_KEYDOWN, VK_DOWN, 1);
                PostMessageW(b->Handle(), WM_KEYDOWN, VK_RETURN, 1);
            });
            c.Open();
            PumpFor(100);
        }
        PostMouse(b, WM_LBUTTONUP, 30, 20);
        PumpFor(50);
        EXPECT_EQ(raised, 1);
        EXPECT_FALSE(MenuOnScreen());
        EXPECT_FALSE(b->DroppedDown());
        EXPECT_EQ(b->State(), absUp);
    }
}

// A drop-down handler may take the menu away (a list built on demand that came out empty): the
// button then shows up again rather than pressed.
TEST(GlowButtonBehaviour, ADropDownHandlerThatTakesTheMenuAwayLeavesTheButtonUp)
{
    TGlowForm f;
    ASSERT_TRUE(ShowActive(f.Form.get()));
    TRurGlowButton* b = f.Button;
    auto* menu = new TPopupMenu(f.Form.get());
    menu->Items()->Add(new TMenuItem(f.Form.get()));
    b->SetDropDownButton(true);
    b->SetDropDownMenu(menu);
    b->SetOnDropDown([b](TObject*) { b->SetDropDownMenu(nullptr); });
    b->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return FocusedControl() == b; }, 2000));
    PressKey(VK_F4);
    EXPECT_FALSE(MenuOnScreen());
    EXPECT_EQ(b->State(), absUp);
}

// A drop-down opened from code (a key tip, a toolbar's key) may free its button, in its handler or
// through the command chosen from the menu: the button touches nothing of itself afterwards.
TEST(GlowButtonLifetime, ADropDownMayFreeItsButton)
{
    TGlowForm f;
    ASSERT_TRUE(ShowActive(f.Form.get()));
    TPopupMenu* menu = OneItemMenu(f.Form.get(), u"Remove");
    for (const bool inHandler : {true, false}) {
        SCOPED_TRACE(inHandler ? "OnDropDown" : "the menu");
        TGuardHeap guard;
        TRurGlowButton* b = f.AddButton(140, 20);
        b->SetDropDownButton(true);
        b->SetDropDownMenu(menu);
        bool freed = false;
        const auto remove = [&] {
            delete b;
            freed = true;
        };
        if (inHandler)
            b->SetOnDropDown([&](TObject*) { remove(); });
        TWhenMenuOpens choosing([&] {
            if (!freed)
                remove();
            EndMenu();
        });
        b->DoDropDown();
        EXPECT_TRUE(freed);
    }
}

// The command chosen from a drop-down menu may raise (a dialog cancelled, Abort()): the button
// lets go of its dropped and pressed look all the same, whether a press or a key opened the menu.
TEST(GlowButtonBehaviour, ACommandThatRaisesLeavesTheButtonUp)
{
    TGlowForm f;
    ASSERT_TRUE(ShowActive(f.Form.get()));
    TPopupMenu* menu = OneItemMenu(f.Form.get(), u"Open");
    menu->Items()->Items(0)->SetOnClick([](TObject*) { Abort(); });
    TRurGlowButton* b = f.Button;
    b->SetTabStop(true);
    b->SetDropDownButton(true);
    b->SetDropDownMenu(menu);
    const struct {
        const char* Way;
        std::function<void()> Open;
    } cases[] = {
        {"a press on the arrow", [&] { PostMouse(b, WM_LBUTTONDOWN, b->Width() - 5, 20); }},
        {"F4", [&] { PressKey(VK_F4); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Way);
        b->SetFocus();
        ASSERT_TRUE(PumpUntil([&] { return FocusedControl() == b; }, 2000));
        bool chosen = false;
        {
            TWhenMenuOpens choose([&] {
                chosen = true;
                PostMessageW(b->Handle(), WM_KEYDOWN, VK_DOWN, 1);
                PostMessageW(b->Handle(), WM_CHAR, u'\r', 1);
            });
            c.Open();
            ASSERT_TRUE(PumpUntil([&] { return chosen && !MenuOnScreen(); }, 3000));
        }
        PostMessageW(b->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(b->Width() - 5, 20));
        PumpFor(100);
        EXPECT_FALSE(b->DroppedDown());
        EXPECT_EQ(b->State(), absUp);
    }
}

// A handler may free its button (a form or panel closed by it, the toolbar's click hook on an MDI
// child's close button): the button's own handling ends there and touches nothing of it.
TEST(GlowButtonLifetime, AHandlerMayFreeItsButton)
{
    TGlowForm f;
    ASSERT_TRUE(ShowActive(f.Form.get()));
    using TFree = std::function<void()>;
    const struct {
        const char* Way;
        std::function<void(TRurGlowButton&, const TFree&)> Hook;
        std::function<void(TRurGlowButton&)> Act;
    } cases[] = {
        {"a click", [](TRurGlowButton& b, const TFree& free) { b.SetOnClick([&free](TObject*) { free(); }); },
         [](TRurGlowButton& b) { ClickAt(&b); }},
        {"a press",
         [](TRurGlowButton& b, const TFree& free) {
             b.SetOnMouseDown([&free](TObject*, TMouseButton, TShiftState, int, int) { free(); });
         },
         [](TRurGlowButton& b) { ClickAt(&b); }},
        {"the focus a press takes",
         [](TRurGlowButton& b, const TFree& free) {
             b.SetTabStop(true);
             b.SetOnEnter([&free](TObject*) { free(); });
         },
         [](TRurGlowButton& b) { ClickAt(&b); }},
        {"the focus leaving",
         [](TRurGlowButton& b, const TFree& free) {
             b.SetTabStop(true);
             b.SetOnExit([&free](TObject*) { free(); });
         },
         [&f](TRurGlowButton& b) {
             b.SetFocus();
             ASSERT_TRUE(PumpUntil([&] { return FocusedControl() == &b; }, 2000));
             f.Button->SetFocus();
         }},
        {"the click hook", [](TRurGlowButton& b, const TFree& free) { b.SetOnInternalClick([&free](TObject*) { free(); }); },
         [](TRurGlowButton& b) { b.Click(); }},
        {"a grouped button's space bar",
         [](TRurGlowButton& b, const TFree& free) {
             b.SetGroupIndex(1);
             b.SetOnClick([&free](TObject*) { free(); });
         },
         [](TRurGlowButton& b) {
             b.SetFocus();
             ASSERT_TRUE(PumpUntil([&] { return FocusedControl() == &b; }, 2000));
             PressKey(VK_SPACE);
         }},
        {"the pointer entering", [](TRurGlowButton& b, const TFree& free) { b.SetOnMouseEnter([&free](TObject*) { free(); }); },
         [](TRurGlowButton& b) { b.Perform(CM_MOUSEENTER, 0, 0); }},
        {"the pointer leaving when a grouped press dragged off is released",
         [](TRurGlowButton& b, const TFree& free) {
             b.SetGroupIndex(1);
             b.SetOnMouseLeave([&free](TObject*) { free(); });
         },
         [](TRurGlowButton& b) {
             PostMouse(&b, WM_LBUTTONDOWN, 30, 20);
             PostMouse(&b, WM_MOUSEMOVE, 150, 20);
             PostMessageW(b.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(150, 20));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Way);
        TGuardHeap guard;
        TRurGlowButton* b = f.AddButton(140, 20);
        bool freed = false;
        // The handlers hold the freeing by reference: it outlives the handler it frees.
        const TFree free = [&] {
            delete b;
            freed = true;
        };
        c.Hook(*b, free);
        c.Act(*b);
        EXPECT_TRUE(PumpUntil([&] { return freed; }, 2000));
    }
    SetCursorPos(0, 0); // off the buttons of the tests after
}

// One image list in two slots, dropped from one and then freed: the other slot forgets it too.
TEST(GlowButtonLifetime, AListInTwoSlotsIsForgottenByBothWhenItGoes)
{
    TRurGlowButton b(nullptr);
    TGuardHeap guard;
    auto* list = new TImageList(nullptr);
    b.SetImages(list);
    b.SetHotImages(list);
    b.SetImages(nullptr);
    delete list;
    EXPECT_EQ(b.HotImages(), nullptr);
}

namespace {

// A real left-button press or release at the pointer, with the extra information the system gives
// presses made up from a touch or a pen.
void SendLeftButton(bool down, ULONG_PTR extraInfo)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
    input.mi.dwExtraInfo = extraInfo;
    SendInput(1, &input, sizeof(INPUT));
}

} // namespace

// A finger or pen gives no hover first: the press enters the button and runs the press fade even
// while fading is switched off; a mouse press with fading off does not fade.
TEST(GlowButtonBehaviour, TouchAndPenPressesFadeEvenWithFadingOff)
{
    TNoFade noFade;
    TPointerBack pointerBack;
    TGlowForm f;
    TRurGlowButton* b = f.Button;
    ASSERT_TRUE(ShowActive(f.Form.get()));
    PointAt(b, {30, 20});
    const struct {
        const char* Source;
        ULONG_PTR ExtraInfo;
    } sources[] = {{"touch", 0xFF515780}, {"pen", 0xFF515700}};
    for (const auto& source : sources) {
        SendLeftButton(true, source.ExtraInfo);
        ASSERT_TRUE(PumpUntil([&] { return b->State() == absDown; })) << source.Source;
        EXPECT_TRUE(b->Hot()) << source.Source;
        EXPECT_TRUE(PumpUntil([&] { return b->StepPush() == 100 && b->GlowState() == gsNone; })) << source.Source;
        SendLeftButton(false, source.ExtraInfo);
        ASSERT_TRUE(PumpUntil([&] { return b->State() == absUp; })) << source.Source;
        b->Perform(CM_MOUSELEAVE, 0, 0);
    }
    // Without a fade timer the press fade never ends.
    b->Perform(CM_MOUSEENTER, 0, 0);
    SendLeftButton(true, 0);
    ASSERT_TRUE(PumpUntil([&] { return b->State() == absDown; }));
    const int before = b->StepPush();
    PumpFor(100);
    EXPECT_EQ(b->StepPush(), before) << "a mouse press does not fade with fading off";
    EXPECT_EQ(b->GlowState(), gsPush);
    SendLeftButton(false, 0);
    ASSERT_TRUE(PumpUntil([&] { return b->State() == absUp; }));
}

// A toolbar or ribbon group that hooks a button's keys gets the arrow keys the loop delivers, after
// the button's own handling; an unhooked button leaves them to the dialog navigation.
TEST(GlowButtonBehaviour, ArrowKeysReachTheKeyHookThroughTheLoop)
{
    TGlowForm f;
    TRurGlowButton* hooked = f.Button;
    TRurGlowButton* plain = f.AddButton(140, 20);
    hooked->SetTabStop(true);
    plain->SetTabStop(true);
    std::vector<std::string> calls;
    hooked->SetOnKeyDown([&](TObject*, Word& key, TShiftState) { calls.push_back("own " + std::to_string(key)); });
    hooked->SetOnInternalKeyDown(
        [&](TObject*, Word& key, TShiftState) { calls.push_back("hook " + std::to_string(key)); });
    ASSERT_TRUE(ShowActive(f.Form.get()));
    EXPECT_EQ(SendMessageW(hooked->Handle(), WM_GETDLGCODE, 0, 0) & DLGC_WANTARROWS, DLGC_WANTARROWS);
    EXPECT_EQ(SendMessageW(plain->Handle(), WM_GETDLGCODE, 0, 0) & DLGC_WANTARROWS, 0);

    for (Word key : {VK_UP, VK_LEFT, VK_RIGHT, VK_DOWN}) {
        SCOPED_TRACE(key);
        hooked->SetFocus();
        ASSERT_TRUE(PumpUntil([&] { return FocusedControl() == hooked; }));
        calls.clear();
        PressKey(key);
        EXPECT_EQ(FocusedControl(), hooked) << "the arrow is no dialog key";
        EXPECT_EQ(calls, (std::vector<std::string>{"own " + std::to_string(key), "hook " + std::to_string(key)}));
    }
    plain->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return FocusedControl() == plain; }));
    PressKey(VK_LEFT);
    EXPECT_TRUE(PumpUntil([&] { return FocusedControl() == hooked; })) << "an unhooked button's arrows move on";
}

TEST(GlowButtonBehaviour, DialogKeysAndAccelerators)
{
    TGlowForm f;
    TRurGlowButton* ok = f.Button;
    TRurGlowButton* cancel = f.AddButton(140, 20);
    ok->SetDefault(true);
    cancel->SetCancel(true);
    cancel->SetCaption(u"&Stop");
    int okClicks = 0, cancelClicks = 0;
    ok->SetOnClick([&](TObject*) { ++okClicks; });
    cancel->SetOnClick([&](TObject*) { ++cancelClicks; });
    ASSERT_TRUE(ShowActive(f.Form.get()));

    struct TCase {
        WPARAM Key;
        bool Shift;
        int Ok, Cancel;
    };
    for (const TCase& c : std::initializer_list<TCase>{{VK_RETURN, false, 1, 0},
                                                       {VK_ESCAPE, false, 0, 1},
                                                       {VK_RETURN, true, 0, 0},
                                                       {VK_ESCAPE, true, 0, 0}}) {
        okClicks = cancelClicks = 0;
        BYTE keys[256];
        GetKeyboardState(keys);
        keys[VK_SHIFT] = c.Shift ? 0x80 : 0;
        SetKeyboardState(keys);
        f.Form->Perform(CM_DIALOGKEY, c.Key, 0);
        keys[VK_SHIFT] = 0;
        SetKeyboardState(keys);
        EXPECT_EQ(okClicks, c.Ok) << c.Key << " shift " << c.Shift;
        EXPECT_EQ(cancelClicks, c.Cancel) << c.Key << " shift " << c.Shift;
    }
    // Alt+S clicks the button whose caption marks S.
    cancelClicks = 0;
    EXPECT_NE(f.Form->Perform(CM_DIALOGCHAR, u's', 0), 0);
    EXPECT_EQ(cancelClicks, 1);
}

namespace {

class TBuiltDialogEx : public TRurTaskDialogEx {
    TAVIN_CLASS(TBuiltDialogEx, TRurTaskDialogEx)
public:
    using TRurTaskDialogEx::TRurTaskDialogEx;
    std::unique_ptr<TRurMessageForm> Build() { return std::unique_ptr<TRurMessageForm>(CreateTaskDialogForm()); }
    int ModalResultOf(TWinControl* control) { return GetButtonModalResult(control); }
};

} // namespace

TEST(GlowTaskDialog, TheKitsDialogFormGetsGlowButtonsInTheDialogsLook)
{
    TBuiltDialogEx dialog(nullptr);
    dialog.SetInstruction(u"Instruction");
    dialog.CustomButtons()->Add(u"Go on|Goes on | with a bar");
    dialog.SetCommonButtons({cbOK, cbCancel});
    dialog.SetUIStyle(tsOffice2007Luna);
    int created = 0;
    dialog.SetOnButtonCreated([&](TObject*, TRurGlowButton*) { ++created; });
    std::unique_ptr<TRurMessageForm> form = dialog.Build();

    ASSERT_EQ(form->CustomButtonList().size(), 1u);
    auto* custom = dynamic_cast<TRurGlowButton*>(form->CustomButtonList()[0]);
    ASSERT_NE(custom, nullptr);
    EXPECT_EQ(custom->Caption(), u"Go on");
    EXPECT_EQ(custom->Hint(), u"Goes on | with a bar");
    EXPECT_TRUE(custom->ShowHint());
    EXPECT_TRUE(custom->TabStop());
    EXPECT_EQ(custom->Appearance()->Color(), 0xEEDBC8);
    std::vector<int> results;
    for (TWinControl* button : form->CommonButtonList()) {
        auto* glow = dynamic_cast<TRurGlowButton*>(button);
        ASSERT_NE(glow, nullptr);
        results.push_back(glow->ModalResult());
        EXPECT_EQ(glow->Cancel(), glow->ModalResult() == IDCANCEL);
    }
    EXPECT_EQ(results, (std::vector<int>{IDOK, IDCANCEL}));
    EXPECT_EQ(created, 3);

    // Another control handed to the button operations is left alone and reports 0.
    TButton plain(nullptr);
    plain.SetModalResult(mrOk);
    EXPECT_EQ(dialog.ModalResultOf(&plain), 0);
}

// The appearance is the program's: one freed after it was lent leaves the buttons their own look.
TEST(GlowTaskDialog, AnAppearanceFreedAfterItWasLentIsForgotten)
{
    TGuardHeap guard;
    TBuiltDialogEx dialog(nullptr);
    dialog.SetCommonButtons({cbOK});
    auto lent = std::make_unique<TGlowButtonAppearance>();
    lent->SetColor(0x123456);
    dialog.SetAppearance(lent.get());
    EXPECT_EQ(dialog.Build()->CommonButtonList().size(), 1u);
    // A borrower freed first lets go of it.
    std::make_unique<TBuiltDialogEx>(nullptr)->SetAppearance(lent.get());
    lent.reset();
    EXPECT_EQ(dialog.Appearance(), nullptr);
    std::unique_ptr<TRurMessageForm> form = dialog.Build();
    ASSERT_EQ(form->CommonButtonList().size(), 1u);
    auto* ok = dynamic_cast<TRurGlowButton*>(form->CommonButtonList()[0]);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->Appearance()->Color(), TGlowButtonAppearance().Color());
}

// The dialog form sizes a glow button for the font the button paints its caption in (the system
// font when the appearance says so), not for the font it was given; its margins take the screen's
// scale.
TEST(GlowTaskDialog, ButtonsAreMeasuredInTheFontTheyPaintIn)
{
    TBuiltDialogEx dialog(nullptr);
    const String caption = u"A rather long caption for a push button";
    dialog.CustomButtons()->Add(caption);
    dialog.SetOnButtonCreated([](TObject*, TRurGlowButton* button) { button->Font()->SetName(u"Courier New"); });
    std::unique_ptr<TRurMessageForm> form = dialog.Build();
    auto* button = dynamic_cast<TRurGlowButton*>(form->CustomButtonList().at(0));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->Appearance()->SystemFont());
    TFont painted;
    button->GetCaptionFont(painted);
    ASSERT_NE(painted.Name(), button->Font()->Name());
    TBitmap measure;
    measure.Canvas()->Font()->Assign(&painted);
    EXPECT_EQ(button->Width(), MulDiv(16, Screen->PixelsPerInch(), 96) + measure.Canvas()->TextWidth(caption));
}

// The look is published; a dialog placed in the designer starts in the look of the form's styler,
// one read with its form keeps what the form says.
TEST(GlowTaskDialog, TheLookIsPublishedAndFollowsTheFormsStylerInTheDesigner)
{
    auto form = std::make_unique<TForm>(nullptr);
    EXPECT_EQ(TRurTaskDialogEx(form.get()).UIStyle(), tsCustom);
    form->SetDesigning(true);
    EXPECT_EQ((new TRurTaskDialogEx(form.get()))->UIStyle(), tsOffice2019White);
    auto* styler = new TRurFormStyler(form.get());
    styler->SetStyle(tsOffice2016Black);
    EXPECT_EQ((new TRurTaskDialogEx(form.get()))->UIStyle(), tsOffice2016Black);

    const std::string text = "object Holder: TForm\n"
                             "  object Dialog: TRurTaskDialogEx\n"
                             "    UIStyle = tsOffice2007Luna\n"
                             "  end\n"
                             "end\n";
    auto holder = std::make_unique<TForm>(nullptr);
    holder->SetDesigning(true);
    ReadComponentResource(TBytes(text.begin(), text.end()), holder.get());
    auto* read = dynamic_cast<TRurTaskDialogEx*>(holder->FindComponent(u"Dialog"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->UIStyle(), tsOffice2007Luna);
}
