// The GDI+ caption engine on a GDI+ bitmap: layout results, hit tests, and the engines agreeing.
#include <gtest/gtest.h>

#include <tuple>
#include <utility>
#include <vector>

#include "CaptionHitGrid.h"
#include "GDIPHTMLEngine.h"
#include "GDIPPictureContainer.h"
#include "Graphics.h"

using namespace RurGDIP;

namespace {

class GDIPCaption : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RurGDIPInitialize(); }
    static void TearDownTestSuite() { RurGDIPFinalize(); }

    void SetUp() override
    {
        FFont.SetName(u"Tahoma");
        FFont.SetHeight(-13);
        FGraphics.Clear(0xFFFFFFFF);
    }

    bool Draw(const String& AText, THTMLDrawGDIPOptions AOptions = {}, TRect ARect = TRect(0, 0, 300, 200))
    {
        FResult = THTMLDrawGDIPResult{};
        return HTMLDrawGDIP(FGraphics, FFont, AText, ARect, AOptions, FResult);
    }

    ARGB At(int x, int y)
    {
        FGraphics.Flush(FlushIntentionSync);
        ARGB color = 0;
        FBitmap.GetPixel(x, y, color);
        return color;
    }

    // The leftmost column in rows [ATop, ABottom) that holds anything but the background.
    int FirstInk(int ATop, int ABottom, ARGB ABackground = 0xFFFFFFFF)
    {
        FGraphics.Flush(FlushIntentionSync);
        for (int x = 0; x < 300; ++x)
            for (int y = ATop; y < ABottom; ++y) {
                ARGB color = 0;
                FBitmap.GetPixel(x, y, color);
                if (color != ABackground)
                    return x;
            }
        return -1;
    }

    // The pixels of the top of a caption drawn at ALeft, from its left edge on.
    std::vector<ARGB> Drawn(const String& AText, int ALeft = 0, const THTMLDrawGDIPOptions& AOptions = {})
    {
        FGraphics.Clear(0xFFFFFFFF);
        Draw(AText, AOptions, TRect(ALeft, 0, ALeft + 200, 200));
        FGraphics.Flush(FlushIntentionSync);
        std::vector<ARGB> pixels;
        for (int y = 0; y < 40; ++y)
            for (int x = ALeft; x < ALeft + 200; ++x) {
                ARGB color = 0;
                FBitmap.GetPixel(x, y, color);
                pixels.push_back(color);
            }
        return pixels;
    }

    TFont FFont;
    TGPBitmap FBitmap{300, 200};
    TGPGraphics FGraphics{&FBitmap};
    THTMLDrawGDIPResult FResult;
};

} // namespace

TEST_F(GDIPCaption, MeasuresAndStripsLikeTheGDIEngine)
{
    const int gh = FGraphics.TextHeight(u"gh", &FFont);
    struct Case { String Text; String Stripped; int Links; };
    const Case cases[] = {
        {u"", u"", 0},
        {u"plain words", u"plain words", 0},
        {u"<b>one</b><BR><a href=\"x\">two</a> <a href=\"y\">three</a>", u"one\rtwo three", 2},
        {u"&amp; and &amp;", u"& and &", 0},
        {u"&amp;#65; &#66;", u"&#65; B", 0},
        {u"<#first> <#second>", u"#first ", 0},
        {u"<ul><li>a<li>b</ul>", u"ab", 0},
    };
    for (const Case& c : cases) {
        THTMLDrawGDIPOptions options;
        options.MeasureOnly = true;
        EXPECT_FALSE(Draw(c.Text, options)) << ToUtf8(c.Text);
        EXPECT_EQ(FResult.StrippedText, c.Stripped) << ToUtf8(c.Text);
        EXPECT_EQ(FResult.LinkCount, c.Links) << ToUtf8(c.Text);
    }
    Draw(u"");
    EXPECT_EQ(FResult.YSize, gh + 2);
    EXPECT_EQ(FResult.XSize, 0);
    THTMLDrawGDIPOptions options;
    options.MeasureOnly = true;
    Draw(u" ", options);
    EXPECT_EQ(FResult.XSize, 0);
}

TEST_F(GDIPCaption, KeepsTheBlankBetweenTwoTags)
{
    // The blank between two styled words parts them on the line and in the drawing.
    THTMLDrawGDIPOptions options;
    options.MeasureOnly = true;
    Draw(u"<b>one</b><i>two</i>", options);
    const int joined = FResult.XSize;
    Draw(u"<b>one</b> <i>two</i>", options);
    EXPECT_GT(FResult.XSize, joined + 1);
    const std::vector<ARGB> apart = Drawn(u"<b>one</b> <i>two</i>");
    EXPECT_TRUE(apart != Drawn(u"<b>one</b><i>two</i>"));
}

TEST_F(GDIPCaption, FindsTheSecondAnchor)
{
    const int gh = FGraphics.TextHeight(u"gh", &FFont);
    THTMLDrawGDIPOptions options;
    options.HitTest = true;
    options.MouseX = 3;
    options.MouseY = gh + gh / 2;
    EXPECT_TRUE(Draw(u"<a href=\"one\">first</a><BR><a href=\"two\">second</a>", options));
    EXPECT_EQ(FResult.MouseLink, 2);
    EXPECT_EQ(FResult.Anchor, u"two");
}

// A hit test answers exactly where the same call draws the link, on lines aligned, indented or
// centred, one ending in a linked picture too; elsewhere it answers false with no anchor.
TEST_F(GDIPCaption, HitTestsFindLinksWhereTheyAreDrawn)
{
    TBitmap dot(8, 8);
    dot.Canvas()->Brush()->SetColor(clRed);
    dot.Canvas()->FillRect(TRect(0, 0, 8, 8));
    TMemoryStream bytes;
    dot.SaveToStream(bytes);
    bytes.SetPosition(0);
    TGDIPPictureContainer container(nullptr);
    container.Items()->Add()->SetName(u"dot");
    container.Items()->Items(0)->Picture()->LoadFromStream(bytes);
    const char16_t* const texts[] = {
        u"<p align=\"right\">Read the <a href=\"x\">terms</a><br>and more</p>",
        u"<p indent=\"20\">Read the <a href=\"x\">terms</a><br>and more</p>",
        u"<p align=\"center\">Two words</p><br><a href=\"x\">link</a>",
        u"<p indent=\"20\">Read <a href=\"x\">terms <img src=\"dot\"></a><br>and more</p>",
    };
    for (const char16_t* text : texts) {
        SCOPED_TRACE(ToUtf8(text));
        THTMLDrawGDIPOptions options;
        options.LinkColor = clRed;
        options.PictureContainer = &container;
        FGraphics.Clear(0xFFFFFFFF);
        Draw(text, options);
        FGraphics.Flush(FlushIntentionSync);
        options.HitTest = true;
        const std::function hitTest = [&](int x, int y, THTMLDrawGDIPResult& result) {
            options.MouseX = x;
            options.MouseY = y;
            return HTMLDrawGDIP(FGraphics, FFont, text, TRect(0, 0, 300, 200), options, result);
        };
        const auto pixel = [&](int x, int y) {
            ARGB color = 0;
            FBitmap.GetPixel(x, y, color);
            return TColor(RGB(ExtractRed(color), ExtractGreen(color), ExtractBlue(color)));
        };
        EXPECT_EQ(WrongHitAnswers(300, 200, pixel, hitTest, u"x", true), "");
    }
}

// A line is drawn from the state the drawing of the line before left, whatever its measuring left:
// a link that goes on past a line break ends its hover background where its closing tag stands,
// also when another link starts after it, as when a link of its own starts again on the second line.
TEST_F(GDIPCaption, LinesGoOnFromTheStateTheLineBeforeWasDrawnIn)
{
    THTMLDrawGDIPOptions options;
    options.HoverBackground = clYellow;
    EXPECT_TRUE(Drawn(u"<a href=\"x\">aaaa<br>bbbb</a> cccc <a href=\"y\">dd</a>", 0, options) ==
                Drawn(u"<a href=\"x\">aaaa</a><br><a href=\"x\">bbbb</a> cccc <a href=\"y\">dd</a>", 0, options));
}

TEST_F(GDIPCaption, DrawsBulletsAndRules)
{
    // The list tag ends its line; the item's square bullet takes its colour.
    const int gh = FGraphics.TextHeight(u"gh", &FFont);
    Draw(u"<ul><li type=\"square\" color=\"#0000FF\">item</ul>");
    EXPECT_EQ(At(5, gh + 6), 0xFF0000FFu);

    FGraphics.Clear(0xFFFFFFFF);
    Draw(u"x<hr>y");
    EXPECT_EQ(At(150, gh + 1), 0xFF000000u);
}

TEST_F(GDIPCaption, BulletsWithoutColourAreWhite)
{
    const int gh = FGraphics.TextHeight(u"gh", &FFont);
    FGraphics.Clear(0xFF808080);
    Draw(u"<ul><li type=\"square\">item</ul>");
    EXPECT_EQ(At(5, gh + 6), 0xFFFFFFFFu);
}

TEST_F(GDIPCaption, OffsetHoldsUntilItsClosingTag)
{
    const int gh = FGraphics.TextHeight(u"gh", &FFont);
    Draw(u"<ofs x=\"40\">one<br>two</ofs><br>three");
    for (int line : {0, 1}) {
        EXPECT_GE(FirstInk(line * gh, (line + 1) * gh), 40) << line;
        EXPECT_LT(FirstInk(line * gh, (line + 1) * gh), 44) << line;
    }
    EXPECT_LT(FirstInk(2 * gh, 3 * gh), 4);
}

TEST_F(GDIPCaption, PositionsFromTheCaptionsLeftEdgeWhereverItStands)
{
    for (const String& markup : {String(u"a<ind x=\"40\">b"), String(u"a<ofs x=\"40\">b")}) {
        SCOPED_TRACE(ToUtf8(markup));
        const std::vector<ARGB> atZero = Drawn(markup);
        EXPECT_TRUE(Drawn(markup, 100) == atZero) << "drawn elsewhere at the left of 100";
        EXPECT_TRUE(Drawn(u"ab") != atZero) << "the tag moved nothing";
    }
}

TEST_F(GDIPCaption, ScaleEnlargesTheFontAndTheListIndent)
{
    THTMLDrawGDIPOptions options;
    options.MeasureOnly = true;
    for (const auto& [scale, indent, height] : {std::tuple(1.0f, 12, -13), std::tuple(1.5f, 18, -20)}) {
        options.Scale = scale;
        Draw(u"item", options);
        const THTMLDrawGDIPResult plain = FResult;
        Draw(u"<ul><li>item</ul>", options);
        EXPECT_EQ(FResult.XSize - plain.XSize, indent) << scale;
        TFont font;
        font.Assign(&FFont);
        font.SetHeight(height);
        EXPECT_EQ(plain.YSize, FGraphics.TextHeight(u"gh", &font) + 2) << scale;
    }
}

TEST_F(GDIPCaption, UnderlineOfAnAnchorBridgesTheGapsBetweenItsWords)
{
    // One anchor of two words underlines the blank between them; two anchors of a word each do not.
    EXPECT_NE(Drawn(u"<a href=\"x\">one two</a>"), Drawn(u"<a href=\"x\">one</a> <a href=\"x\">two</a>"));
    EXPECT_EQ(Drawn(u"<a href=\"x\">one</a>"), Drawn(u"<u><font color=\"#0000FF\">one</font></u>"));
}

TEST_F(GDIPCaption, MarksLeftOpenAcrossAWrapStartAtTheirTag)
{
    // "ok" and the space after it, down to the line's bottom, look the same whatever the line holds
    // past them.
    const int gh = FGraphics.TextHeight(u"gh", &FFont);
    const auto firstWord = [&](const String& AText) {
        FGraphics.Clear(0xFFFFFFFF);
        Draw(AText, {}, TRect(0, 0, 90, 200));
        std::vector<ARGB> pixels;
        for (int y = 0; y < gh; ++y)
            for (int x = 0; x < 16; ++x)
                pixels.push_back(At(x, y));
        return pixels;
    };
    const auto plain = firstWord(u"ok alpha beta gamma delta");
    for (const char16_t* marked : {u"ok <e>alpha beta gamma delta</e>", u"ok <shad>alpha beta gamma delta</shad>"})
        EXPECT_EQ(firstWord(marked), plain) << ToUtf8(marked);
}

TEST_F(GDIPCaption, AgreesWithTheGDIEngineOnTextAndLinks)
{
    TBitmap bitmap(300, 200);
    TCanvas& canvas = *bitmap.Canvas();
    canvas.Font()->Assign(&FFont);
    const String markups[] = {
        u"<b>bold</b> and <i>italic</i><BR>next line",
        u"<a href=\"a\">one</a> <a href=\"b\">two</a><BR><a href=\"c\">three</a>",
        u"<font color=\"clred\" size=\"4\">big</font> <u>under</u> <s>struck</s>",
        u"x<sub>2</sub> y<sup>3</sup> <z>hidden</z> <e>error</e> <shad>shadow</shad>",
        u"<ul><li>first<li>second</ul>after",
        u"&eacute;&#x41;&#66;",
    };
    for (const String& markup : markups) {
        THTMLDrawOptions gdi;
        gdi.MeasureOnly = true;
        gdi.Scale = 1;
        THTMLDrawResult gdiResult;
        HTMLDraw(canvas, markup, TRect(0, 0, 300, 200), gdi, gdiResult);
        THTMLDrawGDIPOptions gdip;
        gdip.MeasureOnly = true;
        Draw(markup, gdip);
        EXPECT_EQ(FResult.StrippedText, gdiResult.StrippedText) << ToUtf8(markup);
        EXPECT_EQ(FResult.LinkCount, gdiResult.LinkCount) << ToUtf8(markup);
    }
}

TEST_F(GDIPCaption, PlacesWordsWhereGDIPlusDrawsThemAsPlainText)
{
    // On a device context a joined Persian word is drawn narrower than GDI+ measures its letters, on
    // a picture as measured: on both each blank after it is as wide as the font's (a pixel a run
    // aside: the engine rounds each run's width).
    TBitmap bitmap(300, 40);
    TCanvas& canvas = *bitmap.Canvas();
    TGPGraphics onCanvas(canvas.Handle());
    const auto canvasPixel = [&](int x, int y) { return uint32_t(canvas.Pixels(x, y)); };
    const auto picturePixel = [&](int x, int y) {
        ARGB color = 0;
        FBitmap.GetPixel(x, y, color);
        return uint32_t(color);
    };
    // The last inked column of the first rows after drawing the text as markup or as plain text.
    const auto lastInk = [&](TGPGraphics& AGraphics, const auto& APixel, const String& AText, bool AMarkup) {
        AGraphics.Clear(0xFFFFFFFF);
        if (AMarkup) {
            THTMLDrawGDIPResult result;
            HTMLDrawGDIP(AGraphics, FFont, AText, TRect(0, 0, 300, 40), {}, result);
        } else {
            TRect line(1, 0, 300, 20); // where the engine starts a line
            AGraphics.DrawText(AText, int(AText.size()), line, &FFont, 0, clNone);
        }
        AGraphics.Flush(FlushIntentionSync);
        int last = -1;
        for (int x = 0; x < 300; ++x)
            for (int y = 0; y < 20; ++y) {
                const uint32_t c = APixel(x, y);
                if ((c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF) < 3 * 160)
                    last = x;
            }
        return last;
    };
    const String salam = u"\u0633\u0644\u0627\u0645", donya = u"\u062F\u0646\u06CC\u0627";
    const std::pair<String, String> cases[] = {
        {u"Some word words", u"Some word words"},
        {salam + u" " + donya + u" words", salam + u" " + donya + u" words"},
        {u"Some " + salam + u" " + donya, u"Some " + salam + u" " + donya},
        {u"<font color=\"#000000\">" + salam + u"</font> " + donya + u" words", salam + u" " + donya + u" words"},
    };
    for (const auto& [markup, plain] : cases) {
        EXPECT_NEAR(lastInk(onCanvas, canvasPixel, markup, true), lastInk(onCanvas, canvasPixel, plain, false), 3)
            << "on a device context: " << ToUtf8(markup);
        EXPECT_NEAR(lastInk(FGraphics, picturePixel, markup, true), lastInk(FGraphics, picturePixel, plain, false), 3)
            << "on a picture: " << ToUtf8(markup);
    }
}
