// A button's glow: behind its caption and, from the picture's own alpha, behind its picture, shifted
// by the offset, and only in the states that glow.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "GuiTestSupport.h"
#include "KitTestSupport.h"
#include "scControls.h"

namespace {

// A 16 x 16 picture: an opaque red square over (6, 6, 10, 10), fully transparent around it.
TImageList* SquarePicture(TComponent* owner)
{
    auto* images = new TImageList(owner);
    images->SetColorDepth(cd32Bit);
    images->SetMasked(false);
    auto picture = MakeBitmap32(16, 16);
    FillBitmapPixels(picture.get(), 0);
    for (int y = 6; y < 10; ++y)
        for (int x = 6; x < 10; ++x)
            static_cast<DWORD*>(picture->ScanLine(y))[x] = 0xFFFF0000;
    images->Add(picture.get(), nullptr);
    return images;
}

bool Bluish(TColor c) { return GetBValue(c) > GetRValue(c) + 40 && GetBValue(c) > GetGValue(c) + 40; }

} // namespace

TEST(ButtonGlowTest, GlowsBehindCaptionAndPictureInItsGlowStatesOnly)
{
    TButtonForm f;
    auto* button = new TscButton(f.Form);
    button->SetParent(f.Form);
    button->SetBounds(10, 10, 160, 50);
    button->SetCanFocused(false);
    button->SetStyleKind(scbsTransparent); // no face: only glow, picture and caption
    button->SetCaption(u"W");
    button->Font()->SetColor(clBlack);
    button->SetImages(SquarePicture(f.Form));
    button->SetImageIndex(0);
    button->SetLayout(scControls::blGlyphTop);
    TscButtonGlowEffect* glow = button->GlowEffect();
    glow->SetColor(clBlue);
    glow->SetGlowSize(3);
    glow->SetOffset(2);
    glow->SetEnabled(true);

    const auto face = [&](TscsCtrlState state) {
        auto bitmap = Canvas32(button->Width(), button->Height());
        button->Draw(bitmap->Canvas(), state);
        return bitmap;
    };
    auto hot = face(scsHot);
    // The picture: where its red square is drawn, and the glow around it.
    TRect square = Rect(button->Width(), button->Height(), 0, 0);
    int glowPixels = 0;
    for (int y = 0; y < button->Height(); ++y)
        for (int x = 0; x < button->Width(); ++x) {
            const TColor c = PixelAt(hot.get(), x, y);
            glowPixels += Bluish(c);
            if (c == clRed)
                square = Rect(std::min<int>(square.Left, x), std::min<int>(square.Top, y),
                              std::max<int>(square.Right, x + 1), std::max<int>(square.Bottom, y + 1));
        }
    ASSERT_EQ(square.Width(), 4);
    ASSERT_EQ(square.Height(), 4);
    // Around the square, pushed right and down by the offset: more glow past its right edge than
    // before its left one, and none in the transparent corners of the picture.
    const int middle = (square.Top + square.Bottom) / 2;
    const auto blueOf = [&](int x, int y) { return int(GetBValue(PixelAt(hot.get(), x, y))) - GetRValue(PixelAt(hot.get(), x, y)); };
    EXPECT_GT(blueOf(square.Right + 1, middle), blueOf(square.Left - 2, middle));
    EXPECT_GT(blueOf(square.Right + 1, middle), 40);
    EXPECT_EQ(PixelAt(hot.get(), square.Left - 6, square.Top - 6), clWhite);
    // The caption's glow comes on top of the picture's: more glowing pixels than the picture's alone.
    int pictureGlow = 0;
    for (int y = square.Top - 6; y < square.Bottom + 6; ++y)
        for (int x = square.Left - 6; x < square.Right + 6; ++x)
            pictureGlow += Bluish(PixelAt(hot.get(), x, y));
    EXPECT_GT(glowPixels, pictureGlow + 10);

    // Normal is not among the glow states: no glow at all.
    auto normal = face(scsNormal);
    EXPECT_EQ(CountColor(normal.get(), button->ClientRect(), clRed), 16);
    for (int y = 0; y < button->Height(); ++y)
        for (int x = 0; x < button->Width(); ++x)
            ASSERT_FALSE(Bluish(PixelAt(normal.get(), x, y))) << x << "," << y;
    // Without image glow the picture is drawn plainly and only the caption glows.
    button->SetImageGlow(false);
    auto captionOnly = face(scsHot);
    EXPECT_FALSE(Bluish(PixelAt(captionOnly.get(), square.Right + 1, middle)));
}

// The glow is kept from one paint to the next while what it is drawn from stays: a gallery item
// picked whose caption the button shows, or a caption of both reading orders turned right to left,
// draws the glow of what the button now shows, as a new button showing the same does.
TEST(ButtonGlowTest, TheKeptGlowFollowsWhatTheButtonShows)
{
    TButtonForm f;
    auto* gallery = new TscGalleryMenu(f.Form);
    for (const char16_t* caption : {u"W", u"MMMMMM"})
        gallery->Items()->Add()->SetCaption(caption);
    const struct {
        const char* Name;
        std::function<void(TscButton*)> Setup, Change;
    } cases[] = {
        {"gallery item picked",
         [&](TscButton* b) {
             b->SetGalleryMenu(gallery);
             b->SetUseGalleryMenuCaption(true);
         },
         [&](TscButton*) { gallery->SetItemIndex(1); }},
        {"mixed caption turned right to left", [](TscButton* b) { b->SetCaption(u"ab \u05D0\u05D1\u05D2 cd"); },
         [](TscButton* b) { b->SetBiDiMode(bdRightToLeft); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        gallery->SetItemIndex(0);
        const auto makeButton = [&] {
            auto* button = new TscButton(f.Form);
            button->SetParent(f.Form);
            button->SetBounds(10, 10, 160, 50);
            button->SetCanFocused(false);
            button->SetStyleKind(scbsTransparent);
            button->SetCaption(u"W");
            button->Font()->SetColor(clBlack);
            button->GlowEffect()->SetColor(clBlue);
            button->GlowEffect()->SetGlowSize(3);
            button->GlowEffect()->SetEnabled(true);
            c.Setup(button);
            return button;
        };
        const auto face = [](TscButton* button) {
            auto bitmap = Canvas32(button->Width(), button->Height());
            button->Draw(bitmap->Canvas(), scsHot);
            return bitmap;
        };
        TscButton* kept = makeButton();
        face(kept); // the glow of what it showed first
        c.Change(kept);
        TscButton* fresh = makeButton();
        c.Change(fresh);
        auto keptFace = face(kept), freshFace = face(fresh);
        int differing = 0;
        for (int y = 0; y < kept->Height(); ++y)
            for (int x = 0; x < kept->Width(); ++x)
                differing += PixelAt(keptFace.get(), x, y) != PixelAt(freshFace.get(), x, y);
        EXPECT_EQ(differing, 0);
        delete kept;
        delete fresh;
    }
}
