// The GDI caption engine on a memory bitmap: layout results, hit tests and a few pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Graphics.h"
#include "CaptionHitGrid.h"
#include "CaptionPictures.h"
#include "ImgList.h"
#include "RurGDIP.h"
#include "RurHTML.h"
#include "WideText.h"

namespace {

class Caption : public ::testing::Test {
protected:
    void SetUp() override
    {
        FBitmap.SetSize(300, 200);
        Canvas().Font()->SetName(u"Tahoma");
        Canvas().Font()->SetHeight(-13);
        Canvas().Font()->SetColor(clBlack);
        Canvas().Brush()->SetColor(clWhite);
        Canvas().FillRect(TRect(0, 0, 300, 200));
    }

    TCanvas& Canvas() { return *FBitmap.Canvas(); }

    // The pixels a fresh drawing of the markup leaves in the top of the bitmap.
    std::vector<TColor> Drawn(const String& AText)
    {
        SetUp();
        Draw(AText);
        std::vector<TColor> pixels;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 300; ++x)
                pixels.push_back(Canvas().Pixels(x, y));
        return pixels;
    }

    bool Draw(const String& AText, THTMLDrawOptions AOptions = {}, TRect ARect = TRect(0, 0, 300, 200))
    {
        AOptions.Scale = 1;
        FResult = THTMLDrawResult{};
        return HTMLDraw(Canvas(), AText, ARect, AOptions, FResult);
    }

    // Pixels of the bitmap that are not white, within the rectangle.
    int Inked(const TRect& ARect)
    {
        int count = 0;
        for (int y = ARect.Top; y < ARect.Bottom; ++y)
            for (int x = ARect.Left; x < ARect.Right; ++x)
                count += Canvas().Pixels(x, y) != clWhite;
        return count;
    }

    // Pixels where red stands out, for text whose edges the font smoothing blends.
    int Reddish(const TRect& ARect)
    {
        int count = 0;
        for (int y = ARect.Top; y < ARect.Bottom; ++y)
            for (int x = ARect.Left; x < ARect.Right; ++x) {
                const TColor c = Canvas().Pixels(x, y);
                count += (c & 0xFF) > 160 && ((c >> 8) & 0xFF) < 96 && ((c >> 16) & 0xFF) < 96;
            }
        return count;
    }

    // A word drawn by the canvas in the caption's font with a style and colour of its own.
    struct Piece {
        TFontStyles Style;
        const Char* Text;
        bool Follows; // continues the line after the piece before
        TColor Color = clBlack;
    };

    // Pixels of the caption's lines that differ from the pieces drawn one text call each, one
    // after another (a piece that does not follow starts the next line).
    int DifferingFromPieces(std::initializer_list<Piece> APieces, int ALineHeight)
    {
        TBitmap reference(300, 200);
        TCanvas& canvas = *reference.Canvas();
        canvas.Brush()->SetColor(clWhite);
        canvas.FillRect(TRect(0, 0, 300, 200));
        canvas.Brush()->SetStyle(bsClear);
        canvas.Font()->Assign(Canvas().Font());
        int x = 0, y = -ALineHeight, lines = 0;
        for (const Piece& piece : APieces) {
            if (!piece.Follows) {
                x = 0;
                y += ALineHeight;
                ++lines;
            }
            canvas.Font()->SetStyle(piece.Style);
            canvas.Font()->SetColor(piece.Color);
            canvas.TextOut(x, y, piece.Text);
            // The advance with the trailing blanks (the canvas's extent leaves them out).
            const String text = piece.Text;
            SIZE size{};
            GetTextExtentPoint32W(canvas.Handle(), WidePtr(text), int(text.size()), &size);
            x += int(size.cx);
        }
        int differing = 0;
        for (int py = 0; py < lines * ALineHeight; ++py)
            for (int px = 0; px < 300; ++px)
                differing += Canvas().Pixels(px, py) != canvas.Pixels(px, py);
        return differing;
    }

    TBitmap FBitmap;
    THTMLDrawResult FResult;
};

} // namespace

TEST_F(Caption, MeasuresEveryTagFamily)
{
    const int gh = Canvas().TextHeight(u"gh");
    const int word = Canvas().TextWidth(u"word");
    struct Case { String Text; String Stripped; int Lines; int Links; };
    const Case cases[] = {
        {u"", u"", 1, 0},
        {u"word", u"word", 1, 0},
        {u"word<BR>word", u"word\rword", 2, 0},
        {u"<b>word</b> <i>word</i> <u>word</u> <s>word</s>", u"word word word word", 1, 0},
        {u"<font face=\"Arial\" color=\"clred\">word</font>", u"word", 1, 0},
        {u"<a href=\"one\">word</a> and <a href=\"two\">word</a>", u"word and word", 1, 2},
        {u"<p align=\"right\">word</p>word", u"wordword", 2, 0},
        {u"<ul><li>word<li>word</ul>", u"wordword", 2, 0},
        {u"<z>hidden</z>word", u"hiddenword", 1, 0},
        {u"<shad>word</shad> <e>word</e>", u"word word", 1, 0},
        {u"A &amp; B &lt;&nbsp;&gt;", u"A && B < >", 1, 0},
        {u"word<hr>word", u"wordword", 2, 0},
        {u"<sub>word</sub><sup>word</sup>", u"wordword", 1, 0},
        {u"<#marker>", u"#marker", 1, 0},
        {u"open <b", u"open ", 1, 0},
        {u"<ol><li>word<li>word</ol>", u"wordword", 2, 0},
        {u"<ind x=\"40\">word <ofs x=\"20\">word</ofs>", u"word word", 1, 0},
        {u"<span style=\"background-color:#FF0000\">word</span> <hi>word</hi>", u"word word", 1, 0},
        {u"<r a=\"90\">word</r> <blink>word</blink> <strong>word</strong>", u"word word word", 1, 0},
        {u"<p line-height=\"2\">word</p>word", u"wordword", 3, 0},
        {u"<p float=\"left\" bgcolor=\"#00FF00\">word</p>word", u"wordword", 1, 0},
        {u"<body bgcolor=\"#00FF00\" bgcolorto=\"#0000FF\">word", u"word", 1, 0},
    };
    for (const Case& c : cases) {
        THTMLDrawOptions options;
        options.MeasureOnly = true;
        EXPECT_FALSE(Draw(c.Text, options)) << ToUtf8(c.Text);
        EXPECT_EQ(FResult.StrippedText, c.Stripped) << ToUtf8(c.Text);
        EXPECT_EQ(FResult.LinkCount, c.Links) << ToUtf8(c.Text);
        // A floating paragraph's line leaves the next line beside it: the layout does not move down.
        EXPECT_GE(FResult.YSize, std::max(c.Lines, 1) * gh) << ToUtf8(c.Text);
        EXPECT_LT(FResult.YSize, (std::max(c.Lines, 1) + 1) * gh) << ToUtf8(c.Text);
    }
    // Tags that change only where or how words are drawn: each must draw differently from the
    // markup as it reads with the tag ignored.
    const std::pair<String, String> drawnApart[] = {
        {u"<ind x=\"40\">word <ofs x=\"20\">word</ofs>", u"word word"},
        {u"<span style=\"background-color:#FF0000\">word</span> word", u"word word"},
        {u"word <hi>word</hi>", u"word word"},
        {u"<p line-height=\"2\">word</p>word", u"<p>word</p>word"},
        {u"<p float=\"left\" bgcolor=\"#00FF00\">word</p>word", u"<p bgcolor=\"#00FF00\">word</p>word"},
        {u"<body bgcolor=\"#00FF00\" bgcolorto=\"#0000FF\">word", u"<body bgcolor=\"#00FF00\">word"},
    };
    for (const auto& [text, ignored] : drawnApart)
        EXPECT_NE(Drawn(text), Drawn(ignored)) << ToUtf8(text) << " draws as if its tag did nothing";
    // A line is measured without its trailing blank, and the widest line gives XSize.
    Draw(u"word ");
    EXPECT_EQ(FResult.XSize, word + 2);
    Draw(u"word<BR>wordword");
    EXPECT_EQ(FResult.XSize, Canvas().TextWidth(u"wordword") + 2);
}

TEST_F(Caption, WrapsAndStopsAtTheBottom)
{
    const int gh = Canvas().TextHeight(u"gh");
    const String words = u"one two three four five six seven eight nine ten eleven twelve";
    THTMLDrawOptions options;
    options.MeasureOnly = true;
    Draw(words, options, TRect(0, 0, 60, 10));
    const int lines = FResult.YSize / gh;
    EXPECT_GT(lines, 3) << "measuring goes on past the bottom";
    EXPECT_LE(FResult.XSize, 62);

    Draw(words, {}, TRect(0, 0, 60, 2 * gh));
    EXPECT_LT(FResult.YSize / gh, lines) << "drawing stops at the bottom";

    // A word wider than the line is placed on it anyway, also after other words.
    Draw(u"a extraordinarily b", options, TRect(0, 0, 20, 200));
    EXPECT_EQ(FResult.StrippedText, u"a extraordinarily b");
    EXPECT_EQ(FResult.YSize / gh, 2);

    // Without word wrap the text keeps to one line per break.
    options.WordWrap = false;
    Draw(words, options, TRect(0, 0, 60, 200));
    EXPECT_EQ(FResult.YSize, gh);
}

TEST_F(Caption, FindsAnchorsUnderTheMouse)
{
    const int gh = Canvas().TextHeight(u"gh");
    const int before = Canvas().TextWidth(u"go ");
    const String text = u"go <a href=\"first\" title=\"Tip\">here</a> or <a href=\"second\">there</a>";
    THTMLDrawOptions options;
    options.HitTest = true;
    options.MouseX = before + 3;
    options.MouseY = gh / 2;
    EXPECT_TRUE(Draw(text, options));
    EXPECT_EQ(FResult.Anchor, u"first");
    EXPECT_EQ(FResult.FocusAnchor, u"Tip");
    EXPECT_EQ(FResult.MouseLink, 1);
    EXPECT_EQ(FResult.HoverRect.Left, before);
    EXPECT_EQ(FResult.HoverRect.Right, before + Canvas().TextWidth(u"here"));

    // In plain drawing the results are filled, but the call does not report a hit.
    options.HitTest = false;
    EXPECT_FALSE(Draw(text, options));
    EXPECT_EQ(FResult.MouseLink, 1);

    // Off the anchors: no hit, and the anchor result is left as it was.
    options.HitTest = true;
    options.MouseX = 1;
    FResult.Anchor = u"kept";
    THTMLDrawResult result;
    result.Anchor = u"kept";
    options.Scale = 1;
    EXPECT_FALSE(HTMLDraw(Canvas(), text, TRect(0, 0, 300, 200), options, result));
    EXPECT_EQ(result.Anchor, u"kept");
    EXPECT_EQ(result.MouseLink, -1);

    // Link numbers count across lines.
    options.MouseX = 3;
    options.MouseY = gh + gh / 2;
    EXPECT_TRUE(Draw(u"<a href=\"1\">a</a><BR><a href=\"2\">b</a>", options));
    EXPECT_EQ(FResult.Anchor, u"2");
    EXPECT_EQ(FResult.MouseLink, 2);
}

TEST_F(Caption, PaintsColoursBackgroundsAndRules)
{
    const int gh = Canvas().TextHeight(u"gh");
    // Text of a font colour, a paragraph band, and a rule across the caption.
    Draw(u"<font color=\"#FF0000\">XXXX</font>");
    EXPECT_GT(Reddish(TRect(0, 0, 60, 20)), 0);
    SetUp();
    Draw(u"XXXX");
    EXPECT_EQ(Reddish(TRect(0, 0, 60, 20)), 0);

    SetUp();
    Draw(u"<p bgcolor=\"#00FF00\">x</p>");
    EXPECT_EQ(Canvas().Pixels(290, 2), TColor(0x00FF00));

    SetUp();
    Draw(u"x<hr color=\"#0000FF\">y");
    EXPECT_EQ(Canvas().Pixels(290, gh + 1), TColor(0xFF0000));

    SetUp();
    Draw(u"<body bgcolor=\"#123456\">x");
    EXPECT_EQ(Canvas().Pixels(150, 150), TColor(0x563412));

    // Right to left: the text ends at the right edge.
    SetUp();
    THTMLDrawOptions options;
    options.BiDiMode = bdRightToLeft;
    Draw(u"\u0633\u0644\u0627\u0645", options, TRect(0, 0, 300, 40));
    EXPECT_GT(Inked(TRect(250, 0, 300, 40)), 0);
    EXPECT_EQ(Inked(TRect(0, 0, 150, 40)), 0);

    // Hidden text is not drawn.
    SetUp();
    Draw(u"<z>XXXXXXXX</z>");
    EXPECT_EQ(Inked(TRect(0, 0, 300, 40)), 0);

    // The error zigzag runs in red along the line's bottom; a shadow in its own colour.
    SetUp();
    Draw(u"<e>XXXX</e>");
    EXPECT_GT(Reddish(TRect(0, gh - 1, 40, gh + 2)), 4);
    SetUp();
    THTMLDrawOptions shadowed;
    shadowed.ShadowColor = clRed;
    shadowed.ShadowOffset = 2;
    Draw(u"<shad>XXXX</shad>", shadowed);
    EXPECT_GT(Reddish(TRect(0, 0, 60, gh + 4)), 4);

    // The focused link is framed, its top one text height above the line's bottom.
    SetUp();
    THTMLDrawOptions focused;
    focused.FocusLink = 0;
    Draw(u"<a href=\"x\">link</a>", focused);
    EXPECT_EQ(FResult.FocusAnchor, u"x");
    EXPECT_GT(Inked(TRect(0, 0, 40, 1)), 4);
    SetUp();
    Draw(u"<a href=\"x\">link</a>");
    EXPECT_EQ(Inked(TRect(0, 0, 40, 1)), 0);
}

TEST_F(Caption, TakesImagesFromTheImageListAndTheShell)
{
    // A green image of 10 x 10 pixels in the list; the shell's small icons are of the screen's
    // small-icon size (16 pixels square at 96 DPI).
    TImageList images(nullptr);
    images.SetSize(10, 10);
    TBitmap green(10, 10);
    green.Canvas()->Brush()->SetColor(clLime);
    green.Canvas()->FillRect(TRect(0, 0, 10, 10));
    images.Add(&green, nullptr);
    THTMLDrawOptions options;
    options.Images = &images;
    struct Case {
        String Tag;
        int XSize; // the image, 2 pixels of gap, and the 2 every XSize has
    };
    const Case cases[] = {
        {u"<img src=\"IDX:0\">", 10 + 4},
        {u"<img src=\"idx:3\">", 4},
        {u"<img src=\"SSYS:0\">", GetSystemMetrics(SM_CXSMICON) + 4},
    };
    for (const Case& c : cases) {
        SetUp();
        Draw(c.Tag, options);
        EXPECT_EQ(FResult.XSize, c.XSize) << ToUtf8(c.Tag);
        EXPECT_EQ(Inked(TRect(c.XSize - 4, 0, 300, 200)), 0) << ToUtf8(c.Tag);
    }
    // The list image sits on the text's baseline, lower than the line's top when it is lower than
    // the text; the shell icon is drawn in its square.
    SetUp();
    Draw(u"<img src=\"IDX:0\">", options);
    const int gh = Canvas().TextHeight(u"gh");
    EXPECT_EQ(Canvas().Pixels(5, gh - 5), clLime);
    SetUp();
    Draw(u"<img src=\"SSYS:0\">", options);
    EXPECT_GT(Inked(TRect(0, 0, 16, 16)), 16);

    // The image leads from the line's start edge, the text follows it, and the mouse finds a link
    // on the image where it is drawn, on the baseline.
    const String linked = u"<a href=\"x\"><img src=\"IDX:0\"></a>\u0633\u0644\u0627\u0645";
    for (TBiDiMode mode : {bdLeftToRight, bdRightToLeft}) {
        const int imageLeft = mode == bdRightToLeft ? 290 : 0;
        const int textLeft = mode == bdRightToLeft ? 200 : 12;
        SetUp();
        options.BiDiMode = mode;
        options.HitTest = false;
        Draw(linked, options, TRect(0, 0, 300, 40));
        EXPECT_EQ(Canvas().Pixels(imageLeft + 5, gh - 2), clLime) << mode;
        EXPECT_EQ(Inked(TRect(imageLeft, 0, imageLeft + 10, 40)), 100) << mode;
        EXPECT_GT(Inked(TRect(textLeft, 0, textLeft + 88, 40)), 0) << mode;
        options.HitTest = true;
        options.MouseX = imageLeft + 5;
        options.MouseY = gh - 2;
        FResult.Anchor.clear();
        EXPECT_TRUE(Draw(linked, options, TRect(0, 0, 300, 40))) << mode;
        EXPECT_EQ(FResult.Anchor, u"x") << mode;
    }
}

TEST_F(Caption, PrintsImageListImagesTheRightWayUp)
{
    // Red on top, green below: the printing path copies the image through a device-independent
    // bitmap, which must be read from its first byte in its own row order.
    TImageList images(nullptr);
    images.SetSize(10, 10);
    TBitmap image(10, 10);
    image.Canvas()->Brush()->SetColor(clRed);
    image.Canvas()->FillRect(TRect(0, 0, 10, 5));
    image.Canvas()->Brush()->SetColor(clLime);
    image.Canvas()->FillRect(TRect(0, 5, 10, 10));
    images.Add(&image, nullptr);
    THTMLDrawOptions options;
    options.Images = &images;
    options.Printing = true;
    options.PrintScale = 2;
    Draw(u"<img src=\"IDX:0\">", options);
    TRect drawn(300, 200, 0, 0);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x)
            if (Canvas().Pixels(x, y) != clWhite)
                drawn = TRect(std::min(drawn.Left, x), std::min(drawn.Top, y), std::max(drawn.Right, x + 1),
                              std::max(drawn.Bottom, y + 1));
    ASSERT_EQ(drawn.Width(), 20);
    ASSERT_EQ(drawn.Height(), 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(Canvas().Pixels(drawn.Left + x, drawn.Top + y), y < 10 ? clRed : clLime) << x << "," << y;
}

TEST_F(Caption, LineHeightFactorIsDrawnAsItIsMeasured)
{
    // A caller sizes the caption by measuring, then draws into that height: the last line must fit.
    const String text = u"<p line-height=\"2\">a<br>b<br>c";
    const int gh = Canvas().TextHeight(u"gh");
    THTMLDrawOptions measuring;
    measuring.MeasureOnly = true;
    Draw(text, measuring);
    const int measured = FResult.YSize;
    EXPECT_GE(measured, 4 * gh);
    EXPECT_LT(measured, 5 * gh);
    Draw(text);
    EXPECT_EQ(FResult.YSize, measured);
    SetUp();
    Draw(text, {}, TRect(0, 0, 300, measured));
    EXPECT_GT(Inked(TRect(0, measured - gh, 300, measured)), 0);
}

TEST_F(Caption, ReducedEngineKeepsTheLineHeightUpToTheClosingParagraph)
{
    const String text = u"<p line-height=\"2\">a<br>b</p>c";
    const int gh = Canvas().TextHeight(u"gh");
    THTMLDrawOptions options;
    options.Edition = THTMLEdition::Reduced;
    options.MeasureOnly = true;
    Draw(text, options);
    const int measured = FResult.YSize;
    EXPECT_GE(measured, 5 * gh);
    EXPECT_LT(measured, 6 * gh);
    options.MeasureOnly = false;
    Draw(text, options);
    EXPECT_EQ(FResult.YSize, measured);
}

// A hit test answers exactly where the same call draws the link, on every line: after a paragraph
// that ends its alignment or line height, on lines aligned, indented or centred right to left that
// the last word fills, after a pen moved to a place, on a line indented by an offset, after a list
// number wider than the indent, and after words highlighted in a style of their own; elsewhere it
// answers false and leaves the anchor as it was. In both editions.
TEST_F(Caption, HitTestsFindLinksWhereTheyAreDrawn)
{
    const struct {
        const char16_t* Text;
        TBiDiMode Mode = bdLeftToRight;
    } cases[] = {
        {u"<p align=\"right\">Title</p><a href=\"x\">link</a>"},
        {u"<p line-height=\"2\">Title</p><a href=\"x\">link</a>"},
        {u"<p align=\"right\">Two words</p><a href=\"x\">link</a>"},
        {u"<p indent=\"20\">Two words</p><a href=\"x\">link</a>"},
        {u"<p align=\"center\">Two words</p><a href=\"x\">link</a>", bdRightToLeft},
        {u"<p align=\"right\">Read the <a href=\"x\">terms</a><br>and more</p>"},
        {u"<p indent=\"20\">Read the <a href=\"x\">terms</a><br>and more</p>"},
        {u"<p align=\"center\">Read the <a href=\"x\">terms</a><br>and more</p>", bdRightToLeft},
        {u"Some long words<ind x=\"10\"><a href=\"x\">link</a>"},
        {u"<of x=\"40\">word<br><a href=\"x\">link</a>"},
        {u"<ol><li>1<li>2<li>3<li>4<li>5<li>6<li>7<li>8<li>9<li>ten <a href=\"x\">link</a></ol>"},
        {u"<hi>some highlighted words</hi> <a href=\"x\">link</a>"},
        {u"Smile &#x1F600; <a href=\"x\">link</a>"},
        {u"Smile &#x1F600; <a href=\"x\">link</a>", bdRightToLeft},
    };
    for (const THTMLEdition edition : {THTMLEdition::Full, THTMLEdition::Reduced})
        for (const auto& c : cases) {
            SCOPED_TRACE(ToUtf8(c.Text) + (c.Mode == bdRightToLeft ? " right to left" : "") +
                         (edition == THTMLEdition::Full ? " (full)" : " (reduced)"));
            THTMLDrawOptions options;
            options.Edition = edition;
            options.BiDiMode = c.Mode;
            options.URLColor = clRed;
            options.HighlightStyle = TFontStyles{fsBold};
            SetUp();
            Draw(c.Text, options);
            options.HitTest = true;
            options.Scale = 1;
            const std::function hitTest = [&](int x, int y, THTMLDrawResult& result) {
                options.MouseX = x;
                options.MouseY = y;
                return HTMLDraw(Canvas(), c.Text, TRect(0, 0, 300, 200), options, result);
            };
            EXPECT_EQ(WrongHitAnswers(300, 200, [&](int x, int y) { return Canvas().Pixels(x, y); }, hitTest, u"x"),
                      "");
        }
}

// A line is drawn from the state the drawing of the line before left, whatever its measuring
// left: a link, a numbered list, a turned font and a span's background that go on past a line
// break end where their closing tags stand, as when a tag of their own starts again on the second
// line.
TEST_F(Caption, LinesGoOnFromTheStateTheLineBeforeWasDrawnIn)
{
    const struct {
        const char16_t* Text;
        const char16_t* Same;
        int Band; // the line compared; -1 for the whole caption
    } cases[] = {
        {u"<a href=\"x\">aaaa<br>bbbb</a> cccc", u"<a href=\"x\">aaaa</a><br><a href=\"x\">bbbb</a> cccc", 1},
        {u"<ol><li>one<li>two</ol>", u"<ol><li>one<li>two<li>three</ol>", 1},
        {u"<r a=\"90\">ab<br>cd</r>ef", u"<r a=\"90\">ab<br>cd</r><r a=\"0\">ef</r>", -1},
        {u"aa <span style=\"background-color:#FFFF00\">bb<br>cc</span> dd",
         u"aa <span style=\"background-color:#FFFF00\">bb</span><br>"
         u"<span style=\"background-color:#FFFF00\">cc</span> dd",
         -1},
    };
    const int gh = Canvas().TextHeight(u"gh");
    for (const auto& c : cases) {
        SCOPED_TRACE(ToUtf8(c.Text));
        const auto drawn = [&](const char16_t* AText) {
            SetUp();
            Draw(AText, {}, TRect(0, 2 * gh, 300, 200));
            std::vector<TColor> pixels;
            const int top = c.Band < 0 ? 0 : (2 + c.Band) * gh, bottom = c.Band < 0 ? 200 : top + gh;
            for (int y = top; y < bottom; ++y)
                for (int x = 0; x < 300; ++x)
                    pixels.push_back(Canvas().Pixels(x, y));
            return pixels;
        };
        EXPECT_TRUE(drawn(c.Text) == drawn(c.Same));
    }

    // The focused link's frame goes on at the start of the next line.
    SetUp();
    THTMLDrawOptions options;
    options.FocusLink = 0;
    Draw(u"aa <a href=\"x\">aaaa<br>cccc</a>", options);
    EXPECT_GT(Inked(TRect(1, gh, Canvas().TextWidth(u"aa ") - 2, gh + 1)), 2);

    // A hit test gives the hover rectangle of a link ended on the next line where that line is drawn.
    options = THTMLDrawOptions{};
    options.HitTest = true;
    options.MouseX = 295;
    options.MouseY = gh / 2;
    EXPECT_TRUE(Draw(u"<p align=\"right\"><a href=\"x\">aaaa<br>bbbb</a></p>", options));
    EXPECT_EQ(FResult.MouseLink, 1);
    EXPECT_EQ(FResult.HoverRect, TRect(300 - Canvas().TextWidth(u"bbbb"), gh, 300, 2 * gh));
}

TEST_F(Caption, RuleLeavesTheCanvasPenAsItFoundIt)
{
    Canvas().Pen()->SetWidth(3);
    Canvas().Pen()->SetColor(clNavy);
    Draw(u"x<hr color=\"#FF0000\">y");
    EXPECT_EQ(Canvas().Pen()->Width(), 3);
    EXPECT_EQ(Canvas().Pen()->Color(), clNavy);
}

TEST_F(Caption, DrawsWordsWhereTheCanvasDrawsThem)
{
    // Tags that cut a text into fragments leave its glyphs where one text call puts them, in the
    // same pixels: fragments are measured as they are drawn (pairs such as "AV" are not kerned).
    const String text = u"AVAWAY To Vo";
    TBitmap reference(300, 200);
    TCanvas& canvas = *reference.Canvas();
    canvas.Font()->Assign(Canvas().Font());
    const TSize extent = canvas.TextExtent(text);
    RECT laidOut{0, 0, 0, 0};
    DrawTextW(canvas.Handle(), L"AVAWAY To Vo", 12, &laidOut, DT_CALCRECT | DT_SINGLELINE);
    for (const String& markup : {text, String(u"AVA<b></b>WAY <i></i>To V<u></u>o"),
                                String(u"A<font color=\"#000000\">VAW</font>AY To Vo")}) {
        SCOPED_TRACE(std::string(markup.begin(), markup.end()));
        SetUp();
        Draw(markup);
        EXPECT_EQ(FResult.XSize, laidOut.right + 2);
        canvas.Brush()->SetColor(clWhite);
        canvas.FillRect(TRect(0, 0, 300, 200));
        canvas.Brush()->SetStyle(bsClear);
        canvas.TextOut(0, FResult.YSize - extent.cy, text);
        int differing = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 300; ++x)
                differing += Canvas().Pixels(x, y) != canvas.Pixels(x, y);
        EXPECT_EQ(differing, 0);
    }
}

TEST_F(Caption, DrawsShadowsUnderTheirText)
{
    // The text covers its own shadow as the canvas leaves them drawing the shadow first, also
    // between words without one.
    TBitmap reference(300, 200);
    TCanvas& canvas = *reference.Canvas();
    canvas.Font()->Assign(Canvas().Font());
    const int top = Canvas().TextHeight(u"gh") - canvas.TextExtent(u"XXXX").cy;
    const int width = canvas.TextWidth(u"a ");
    for (const int offset : {1, 3}) {
        SCOPED_TRACE(offset);
        SetUp();
        THTMLDrawOptions options;
        options.ShadowOffset = offset;
        Draw(u"a <shad>XXXX</shad> b", options);
        canvas.Brush()->SetColor(clWhite);
        canvas.FillRect(TRect(0, 0, 300, 200));
        canvas.Brush()->SetStyle(bsClear);
        canvas.TextOut(0, top, u"a ");
        canvas.Font()->SetColor(options.ShadowColor);
        canvas.TextOut(width + offset, top + offset, u"XXXX");
        canvas.Font()->SetColor(clBlack);
        canvas.TextOut(width, top, u"XXXX b");
        int differing = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 300; ++x)
                differing += Canvas().Pixels(x, y) != canvas.Pixels(x, y);
        EXPECT_EQ(differing, 0);
    }
}

TEST_F(Caption, DrawsEachFontsWordsOnEveryLineWhereTheyStand)
{
    // Words are held back and drawn font by font over all lines at once: each must still land
    // where a text call of its own puts it.
    Draw(u"<b>AVA</b> To<BR><i>Wo</i> <b>Vy</b><BR>AVA <b>To</b>");
    ASSERT_EQ(FResult.StrippedText, String(u"AVA To\rWo Vy\rAVA To"));
    const TFontStyles bold{fsBold}, italic{fsItalic};
    EXPECT_EQ(DifferingFromPieces({{bold, u"AVA", false},
                                   {{}, u" To", true},
                                   {italic, u"Wo", false},
                                   {{}, u" ", true},
                                   {bold, u"Vy", true},
                                   {{}, u"AVA ", false},
                                   {bold, u"To", true}},
                                  FResult.YSize / 3),
              0);
}

TEST_F(Caption, DrawsLinesUnderAndThroughWordsWhereTheCanvasDoes)
{
    // The lines of a group's words are drawn apart from its glyphs: each must fill the rows and
    // columns the platform fills for the word alone, in the word's colour, at any size.
    const String markup = u"A <u>Vo</u> <u>To</u>y<BR><s>Wa</s><u><s>x</s></u> <b><u>Ty</u></b>"
                          u"<BR><i><s>fo</s></i> <font color=\"#C00000\"><u>Re</u></font> <u>g</u><u>j</u>";
    const TFontStyles u{fsUnderline}, s{fsStrikeOut}, us{fsUnderline, fsStrikeOut}, bu{fsBold, fsUnderline},
        is{fsItalic, fsStrikeOut};
    const std::pair<const Char*, int> fonts[] = {{u"Tahoma", -13}, {u"Tahoma", -37}, {u"DejaVu Serif", -20},
                                                 {u"DejaVu Sans Mono", -9}};
    for (const auto& [name, height] : fonts) {
        SCOPED_TRACE(ToUtf8(String(name)) + " " + std::to_string(height));
        SetUp();
        Canvas().Font()->SetName(name);
        Canvas().Font()->SetHeight(height);
        Draw(markup);
        EXPECT_EQ(DifferingFromPieces({{{}, u"A ", false},
                                       {u, u"Vo", true},
                                       {{}, u" ", true},
                                       {u, u"To", true},
                                       {{}, u"y", true},
                                       {s, u"Wa", false},
                                       {us, u"x", true},
                                       {{}, u" ", true},
                                       {bu, u"Ty", true},
                                       {is, u"fo", false},
                                       {{}, u" ", true},
                                       {u, u"Re", true, TColor(0x0000C0)},
                                       {{}, u" ", true},
                                       {u, u"gj", true}},
                                      FResult.YSize / 3),
                  0);
    }
}

TEST_F(Caption, MeasuresAmpersandsAsEachCallDrawsThem)
{
    // Measurements outlive a call; a mnemonic "&" takes no room, a literal one does (a text
    // holding " & " draws its ampersands as they are).
    Draw(u"R&D");
    const int mnemonic = FResult.XSize;
    Draw(u"R&D<z> & </z>");
    EXPECT_GT(FResult.XSize, mnemonic);
    Draw(u"R&D");
    EXPECT_EQ(FResult.XSize, mnemonic);
}

TEST_F(Caption, DrawsEmojiInTheirCellOnly)
{
    // The emoji is drawn, in ink of its own, and moves the following text right by the text height;
    // nothing outside its cell changes: the caption around it stays as it was.
    auto rightmostInk = [this]() {
        for (int x = 299; x >= 0; --x)
            if (Inked(TRect(x, 0, x + 1, 40)) > 0)
                return x;
        return -1;
    };
    auto inkedColumns = [this]() {
        int count = 0;
        for (int x = 0; x < 300; ++x)
            count += Inked(TRect(x, 0, x + 1, 40)) > 0;
        return count;
    };
    Draw(u"ab");
    const int plain = rightmostInk(), plainColumns = inkedColumns();
    SetUp();
    Draw(u"a&#x1F600;b");
    EXPECT_GT(rightmostInk(), plain + Canvas().TextHeight(u"gh") / 2);
    EXPECT_GT(inkedColumns(), plainColumns + Canvas().TextHeight(u"gh") / 2);
    EXPECT_EQ(FResult.StrippedText, u"ab");
    EXPECT_EQ(Inked(TRect(0, 110, 300, 200)), 0);
    EXPECT_EQ(Inked(TRect(110, 0, 300, 200)), 0);

    // Inside hidden text an emoji is neither drawn nor advanced over; below U+1F004 a reference
    // is ordinary text.
    SetUp();
    Draw(u"a<z>&#x1F600;</z>b");
    EXPECT_EQ(rightmostInk(), plain);
    SetUp();
    Draw(u"a&#x2764;b");
    EXPECT_EQ(FResult.StrippedText, u"a\u2764b");

    // Right to left it stands left of the word before it, near its text, and the word after it
    // makes room for it.
    THTMLDrawOptions rtl;
    rtl.BiDiMode = bdRightToLeft;
    SetUp();
    Draw(u"ab", rtl);
    const int plainRtlColumns = inkedColumns();
    SetUp();
    Draw(u"a&#x1F600;b", rtl);
    EXPECT_GT(inkedColumns(), plainRtlColumns + Canvas().TextHeight(u"gh") / 2);
    EXPECT_EQ(Inked(TRect(0, 0, 200, 200)), 0);

    // On a mirrored context (a dialog laid out right to left) it stands in its room between the
    // words, unmirrored or not: no column of ink lies apart from the others.
    for (const DWORD layout : {DWORD(LAYOUT_RTL), DWORD(LAYOUT_RTL | LAYOUT_BITMAPORIENTATIONPRESERVED)}) {
        SetUp();
        SetLayout(Canvas().Handle(), layout);
        Draw(u"a&#x1F600;b");
        SetLayout(Canvas().Handle(), 0);
        int left = 300, right = -1;
        for (int x = 0; x < 300; ++x)
            if (Inked(TRect(x, 0, x + 1, 40)) > 0)
                left = std::min(left, x), right = x;
        EXPECT_LT(right - left, inkedColumns() + 8) << "layout " << layout;
    }
}

namespace {

// Pictures decode through GDI+.
class CaptionPictures : public Caption {
protected:
    static void SetUpTestSuite() { RurGDIP::RurGDIPInitialize(); }
    static void TearDownTestSuite() { RurGDIP::RurGDIPFinalize(); }
};

} // namespace

TEST_F(CaptionPictures, TakesPicturesFromTheContainerAndTheCache)
{
    TCaptionPictures pictures(u"caption-cache-dot.bmp");
    const String& file = pictures.File;
    THTMLPictureCache cache;
    THTMLDrawOptions options;
    options.PictureContainer = &pictures.Container;
    options.PictureCache = &cache;
    options.MeasureOnly = true;
    struct Case {
        String Tag;
        int XSize; // the picture, 2 pixels of gap, and the 2 every XSize has
    };
    const Case cases[] = {
        {u"<img src=\"dot\">", 6 + 4},
        {u"<img src=\"dot\" width=\"12\">", 12 + 4},
        {u"<img src=\"dot\" height=\"8\">", 12 + 4},
        {u"<img src=\"FILE://" + file + u"\">", 6 + 4},
        {u"<img src=\"missing\">", 2 + 2},
        {u"<img src=\"idx:0\">", 2 + 2},
    };
    for (const Case& c : cases) {
        Draw(c.Tag, options);
        EXPECT_EQ(FResult.XSize, c.XSize) << ToUtf8(c.Tag);
    }
    EXPECT_EQ(cache.Count(), 1) << "the cache loads a URL once";
    Draw(u"<img src=\"FILE://" + file + u"\">", options);
    EXPECT_EQ(cache.Count(), 1);

    options.MeasureOnly = false;
    Draw(u"<img src=\"dot\" width=\"12\" height=\"8\">", options);
    EXPECT_EQ(Reddish(TRect(0, 0, 30, 20)), 12 * 8) << "stretched to its WIDTH and HEIGHT";
    SetUp();
    options.Scale = 1.5f;
    HTMLDraw(Canvas(), u"<img src=\"dot\" width=\"12\" height=\"8\">", TRect(0, 0, 300, 200), options, FResult);
    EXPECT_EQ(Reddish(TRect(0, 0, 30, 20)), 18 * 12) << "at the caption's scale, as it takes its room";
    SetUp();
    Draw(u"<body background=\"dot\">", options, TRect(0, 0, 40, 40));
    EXPECT_EQ(Reddish(TRect(0, 0, 40, 40)), 40 * 40) << "the background tiles the caption";
    EXPECT_EQ(Reddish(TRect(40, 0, 60, 40)), 0) << "and keeps inside it";
    SetUp();
    Draw(u"<body bgtopright=\"dot\">", options, TRect(0, 0, 40, 40));
    EXPECT_EQ(Reddish(TRect(34, 0, 40, 40)), 6 * 40) << "a column down the right edge";
    EXPECT_EQ(Reddish(TRect(0, 0, 34, 40)), 0);

    // The caller's clip holds for the tiles and for what the caller draws afterwards.
    for (const auto& [body, tiled] : {std::pair(u"<body background=\"dot\">", 10 * 20),
                                      std::pair(u"<body bgtopright=\"dot\">", 6 * 20)}) {
        SCOPED_TRACE(ToUtf8(body));
        SetUp();
        const HDC dc = Canvas().Handle();
        IntersectClipRect(dc, 30, 10, 50, 30);
        Draw(body, options, TRect(0, 0, 40, 40));
        EXPECT_EQ(Reddish(TRect(0, 0, 60, 60)), tiled);
        Canvas().Brush()->SetColor(clRed);
        Canvas().FillRect(TRect(0, 0, 60, 60));
        EXPECT_EQ(Reddish(TRect(0, 0, 60, 60)), 20 * 20);
        SelectClipRgn(dc, nullptr);
    }
    SetUp();
    Draw(u"<ul><li type=\"image\" name=\"dot\">item</ul>", options);
    EXPECT_EQ(Reddish(TRect(0, 0, 40, 40)), 6 * 4) << "a picture bullet";
}

TEST_F(Caption, FindsAndFramesLinksWhereEitherReadingOrderDrawsThem)
{
    const String link = u"\u0633\u0644\u0627\u0645 <a href=\"x\">link</a> \u0633\u0644\u0627\u0645";
    for (const String& text : {link, u"<p align=\"center\">" + link})
    for (TBiDiMode mode : {bdLeftToRight, bdRightToLeft}) {
        // Where the link's red ink is.
        SetUp();
        THTMLDrawOptions options;
        options.BiDiMode = mode;
        options.URLColor = clRed;
        Draw(text, options, TRect(0, 0, 300, 40));
        int left = 300, right = -1;
        for (int x = 0; x < 300; ++x)
            if (Reddish(TRect(x, 0, x + 1, 40)) > 0) {
                left = std::min(left, x);
                right = x;
            }
        ASSERT_LT(left, right) << mode;
        const int middle = (left + right) / 2;
        const int gh = Canvas().TextHeight(u"gh");

        // The mouse over the ink finds the link and its hover rectangle holds the ink; the mouse
        // as far from the other edge finds nothing.
        options.HitTest = true;
        options.MouseY = gh / 2;
        options.MouseX = middle;
        EXPECT_TRUE(Draw(text, options, TRect(0, 0, 300, 40))) << mode;
        EXPECT_EQ(FResult.Anchor, u"x") << mode;
        EXPECT_LE(FResult.HoverRect.Left, left + 1) << mode;
        EXPECT_GE(FResult.HoverRect.Right, right - 1) << mode;
        options.MouseX = 300 - middle;
        if (text == link) {
            EXPECT_FALSE(Draw(text, options, TRect(0, 0, 300, 40))) << mode;
        }

        // The focused link's frame runs along the ink.
        SetUp();
        options = THTMLDrawOptions{};
        options.BiDiMode = mode;
        options.FocusLink = 0;
        Draw(text, options, TRect(0, 0, 300, 40));
        const int top = gh - Canvas().TextHeight(u"link");
        EXPECT_GT(Inked(TRect(left, top, right, top + 1)), (right - left) / 3) << mode;
    }
}

TEST_F(Caption, CentresAParagraphInEitherReadingOrder)
{
    for (TBiDiMode mode : {bdLeftToRight, bdRightToLeft}) {
        SetUp();
        THTMLDrawOptions options;
        options.BiDiMode = mode;
        Draw(u"<p align=\"center\">XXXX</p>", options, TRect(0, 0, 300, 40));
        int left = 300, right = -1;
        for (int x = 0; x < 300; ++x)
            if (Inked(TRect(x, 0, x + 1, 40)) > 0) {
                left = std::min(left, x);
                right = x;
            }
        EXPECT_NEAR(left + right, 300, 4) << mode;
    }
}

TEST_F(Caption, ListsBulletsFromTheLinesStartEdge)
{
    for (TBiDiMode mode : {bdLeftToRight, bdRightToLeft}) {
        const bool rtl = mode == bdRightToLeft;
        for (const char16_t* item : {u"<ul><li type=\"square\">XXXX</ul>", u"<ul><li>XXXX</ul>"}) {
            SetUp();
            THTMLDrawOptions options;
            options.BiDiMode = mode;
            Draw(item, options, TRect(0, 0, 300, 40));
            // The bullet within the indent at the start edge, the text beyond it, nothing between.
            EXPECT_GT(Inked(rtl ? TRect(288, 0, 300, 40) : TRect(0, 0, 12, 40)), 0) << mode;
            EXPECT_GT(Inked(rtl ? TRect(200, 0, 288, 40) : TRect(12, 0, 100, 40)), 0) << mode;
            EXPECT_EQ(Inked(rtl ? TRect(0, 0, 200, 40) : TRect(100, 0, 300, 40)), 0) << mode;
        }
    }
}

// The columns of the top 40 rows that hold anything but white, as [first, last].
static std::pair<int, int> InkedColumnsOfCaption(TCanvas& ACanvas)
{
    int first = 300, last = -1;
    for (int x = 0; x < 300; ++x)
        for (int y = 0; y < 40; ++y)
            if (ACanvas.Pixels(x, y) != clWhite) {
                first = std::min(first, x);
                last = x;
                break;
            }
    return {first, last};
}

TEST_F(Caption, DrawsRightToLeftWordsAndErrorMarksWhereTheyWereMeasured)
{
    const auto inked = [this](const String& AText, TBiDiMode AMode) {
        SetUp();
        THTMLDrawOptions options;
        options.BiDiMode = AMode;
        Draw(AText, options, TRect(0, 0, 300, 40));
        return InkedColumnsOfCaption(Canvas());
    };
    // Right-aligned Persian is placed by its shaped width, so no letter falls outside its box.
    const String persian = u"\u062F\u0646\u06CC\u0627 \u0641\u0627\u0631\u0633\u06CC";
    const auto [leftFirst, leftLast] = inked(persian, bdLeftToRight);
    const auto [rightFirst, rightLast] = inked(persian, bdRightToLeft);
    ASSERT_LT(leftFirst, leftLast);
    EXPECT_GT(rightLast, 290);
    EXPECT_NEAR(rightLast - rightFirst, leftLast - leftFirst, 2);
    // The error mark runs under its word alone.
    for (TBiDiMode mode : {bdLeftToRight, bdRightToLeft}) {
        const auto [first, last] = inked(u"<e>wrong</e>", mode);
        EXPECT_GT(last - first, 20) << mode;
        EXPECT_LT(last - first, 60) << mode;
    }
}

// A mirrored device context (a window laid out right to left) places from the right itself: a
// caption reads right to left there as the system's own text does and as it does on a plain context,
// at the right, with its spaces, and over its lines.
TEST_F(Caption, RightToLeftOnAMirroredCanvasLooksAsOnAPlainOne)
{
    // Each row's first and last inked column, read as the bitmap shows it.
    const auto shownRows = [this](const String& AText, TBiDiMode AMode, bool AMirrored, bool ASystems) {
        SetUp();
        SetLayout(Canvas().Handle(), AMirrored ? LAYOUT_RTL : 0);
        RECT box{0, 0, 300, 60};
        if (ASystems) {
            DrawTextW(Canvas().Handle(), WidePtr(AText), -1, &box, DT_SINGLELINE | DT_RTLREADING);
        } else {
            THTMLDrawOptions options;
            options.BiDiMode = AMode;
            Draw(AText, options, TRect(0, 0, 300, 60));
        }
        SetLayout(Canvas().Handle(), 0);
        std::vector<std::pair<int, int>> rows;
        for (int y = 0; y < 60; ++y) {
            std::pair<int, int> row{-1, -1};
            for (int x = 0; x < 300; ++x)
                if (Canvas().Pixels(x, y) != clWhite)
                    row = {row.first < 0 ? x : row.first, x};
            rows.push_back(row);
        }
        return rows;
    };
    const auto rowsApart = [](const std::vector<std::pair<int, int>>& A, const std::vector<std::pair<int, int>>& B) {
        int rows = 0;
        for (std::size_t y = 0; y < A.size(); ++y)
            rows += std::abs(A[y].first - B[y].first) > 2 || std::abs(A[y].second - B[y].second) > 2;
        return rows;
    };
    const String persian = u"\u062F\u0646\u06CC\u0627 \u0641\u0627\u0631\u0633\u06CC \u0627\u0632 \u062E\u0637\u0627";
    const String mixed = persian + u" Some words of Latin letters, wrapped " + persian;
    const auto systems = shownRows(persian, bdRightToLeft, true, true);
    for (TBiDiMode mode : {bdRightToLeft, bdRightToLeftReadingOnly}) {
        EXPECT_EQ(rowsApart(shownRows(persian, mode, true, false), systems), 0) << mode;
        EXPECT_EQ(rowsApart(shownRows(mixed, mode, true, false), shownRows(mixed, mode, false, false)), 0) << mode;
    }
}

// Within a right-to-left line a run of Latin words keeps its own left-to-right word order (a number
// after them belongs to the run), as the system's own text shows the same string, on a plain and on a
// mirrored context.
TEST_F(Caption, KeepsALatinRunsWordOrderInRightToLeftText)
{
    const auto inkedColumns = [this](const String& AText, bool AMirrored, bool ASystems) {
        SetUp();
        SetLayout(Canvas().Handle(), AMirrored ? LAYOUT_RTL : 0);
        if (ASystems) {
            // A mirrored context's left is its right.
            RECT box{0, 0, 300, 40};
            DrawTextW(Canvas().Handle(), WidePtr(AText), -1, &box,
                      DT_SINGLELINE | DT_RTLREADING | (AMirrored ? 0 : DT_RIGHT));
        } else {
            THTMLDrawOptions options;
            options.BiDiMode = bdRightToLeft;
            Draw(AText, options, TRect(0, 0, 300, 40));
        }
        SetLayout(Canvas().Handle(), 0);
        std::vector<bool> columns(300);
        for (int x = 0; x < 300; ++x)
            for (int y = 0; y < 40 && !columns[x]; ++y)
                columns[x] = Canvas().Pixels(x, y) != clWhite;
        return columns;
    };
    // Columns inked in one drawing and not in the other, the drawings' right ends put together.
    const auto columnsApart = [](const std::vector<bool>& A, const std::vector<bool>& B) {
        const auto rightEnd = [](const std::vector<bool>& AColumns) {
            return int(std::find(AColumns.rbegin(), AColumns.rend(), true) - AColumns.rbegin());
        };
        const int shift = rightEnd(A) - rightEnd(B);
        int apart = 0;
        for (int x = std::max(0, -shift); x < std::min(300, 300 - shift); ++x)
            apart += A[x] != B[x + shift];
        return apart;
    };
    const String persian = u"\u062F\u0646\u06CC\u0627";
    const String farsi = u"\u0641\u0627\u0631\u0633\u06CC";
    for (const String& text : {persian + u" Some English words here " + farsi,
                               persian + u" Version 10 " + farsi + u" I WWW"}) {
        for (bool mirrored : {false, true}) {
            EXPECT_LT(columnsApart(inkedColumns(text, mirrored, false), inkedColumns(text, mirrored, true)), 8)
                << ToUtf8(text) << " mirrored " << mirrored;
        }
    }
}

// A link on one word of a Latin run in right-to-left text answers the mouse, and is framed, where
// that word is drawn in the run's own order, and the run's word drawn beside it is not, on a plain
// and on a mirrored context.
TEST_F(Caption, FindsAndFramesALinkInALatinRunWhereItIsDrawn)
{
    const String text =
        u"\u062F\u0646\u06CC\u0627 Some <a href=\"x\">English</a> words here \u0641\u0627\u0631\u0633\u06CC";
    for (bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored ? "mirrored" : "plain");
        THTMLDrawOptions options;
        options.BiDiMode = bdRightToLeft;
        options.URLColor = clRed;
        options.FocusLink = 0;
        // A column as the bitmap shows it, and drawing or hit-testing with the mouse there.
        const auto shown = [mirrored](int AX) { return mirrored ? 299 - AX : AX; };
        const auto drawAt = [&](int AShownX) {
            SetLayout(Canvas().Handle(), mirrored ? LAYOUT_RTL : 0);
            options.MouseX = shown(AShownX);
            const bool hit = Draw(text, options, TRect(0, 0, 300, 40));
            SetLayout(Canvas().Handle(), 0);
            return hit;
        };
        SetUp();
        drawAt(0);
        // The link's red ink; the run's next word, "words", follows it to the right.
        int left = 300, right = -1;
        for (int x = 0; x < 300; ++x)
            if (Reddish(TRect(x, 0, x + 1, 40)) > 0) {
                left = std::min(left, x);
                right = x;
            }
        ASSERT_LT(left, right);
        const int words = right + Canvas().TextWidth(u" ") + Canvas().TextWidth(u"words") / 2;
        // The focus frame's top runs along the link's ink alone.
        EXPECT_GT(Inked(TRect(left, 0, right, 1)), (right - left) / 3);
        EXPECT_EQ(Inked(TRect(words - 5, 0, words + 5, 1)), 0);

        options.HitTest = true;
        options.MouseY = Canvas().TextHeight(u"gh") / 2;
        EXPECT_TRUE(drawAt((left + right) / 2));
        EXPECT_EQ(FResult.Anchor, u"x");
        const int hoverLeft = std::min(shown(FResult.HoverRect.Left), shown(FResult.HoverRect.Right));
        const int hoverRight = std::max(shown(FResult.HoverRect.Left), shown(FResult.HoverRect.Right));
        EXPECT_LE(hoverLeft, left + 1);
        EXPECT_GE(hoverRight, right - 1);
        EXPECT_LT(hoverRight, words);
        EXPECT_FALSE(drawAt(words));
    }
}

// A linked picture answers where it is drawn, also when it floats to an edge of the caption, and
// nowhere else.
TEST_F(CaptionPictures, LinkedPicturesAnswerWhereTheyAreDrawn)
{
    TCaptionPictures pictures(u"caption-linked-dot.bmp");
    for (const char16_t* text :
         {u"words <a href=\"x\"><img src=\"dot\" width=\"24\" height=\"16\" float=\"right\"></a>",
          u"words <a href=\"x\"><img src=\"dot\" width=\"24\" height=\"16\" float=\"left\"></a>"}) {
        SCOPED_TRACE(ToUtf8(text));
        THTMLDrawOptions options;
        options.URLColor = clBlack;
        options.PictureContainer = &pictures.Container;
        SetUp();
        Draw(text, options);
        options.HitTest = true;
        options.Scale = 1;
        const std::function hitTest = [&](int x, int y, THTMLDrawResult& result) {
            options.MouseX = x;
            options.MouseY = y;
            return HTMLDraw(Canvas(), text, TRect(0, 0, 300, 200), options, result);
        };
        EXPECT_EQ(WrongHitAnswers(300, 200, [&](int x, int y) { return Canvas().Pixels(x, y); }, hitTest, u"x"), "");
    }
}
