// The SVG graphic in pictures and form data, and the engine drawing small documents into bitmaps
// through the GDI+ back end (pixel checks at telling points).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "CutShortStream.h"
#include "RurGraphicsSVGEngine.h"
#include "RurTypes.h"
#include "RurUtils.h"

namespace {

// The view box is the only statement of size, so Width and Height must come from it as 800 and
// 192. The form data tests also count on the exact byte length of this text.
const char* const Logo = "<?xml version='1.0' encoding='UTF-8'?>"
                         "<svg xmlns='http://www.w3.org/2000/svg' version='1.1' viewBox='0 0 800 192'>"
                         "<rect width='800' height='192' fill='white'/></svg>";

// Red left half, blue circle on the right, a hidden group over everything, a white class rule.
const char* const SceneSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 100 50'>"
    "<style>.st0{fill:#FFFFFF;}.hidden{display:none;}</style>"
    "<rect x='0' y='0' width='50' height='50' fill='red'/>"
    "<circle cx='75' cy='25' r='20' style='fill:#0000FF'/>"
    "<g class='hidden'><rect width='100' height='50' fill='lime'/></g>"
    "<path class='st0' fill='red' d='M70 20 h10 v10 h-10 z'/>"
    "<rect x='5' y='5' width='10' height='10' fill='none' stroke='lime' stroke-width='2'/>"
    "</svg>";

// Leaves the position at the start, since loading reads from where the stream stands.
void Fill(TMemoryStream& AStream, const std::string& AText)
{
    AStream.WriteBuffer(AText.data(), Int64(AText.size()));
    AStream.SetPosition(0);
}

// Takes the whole contents, whatever the position, so it also works straight after writing.
std::string TextOf(TMemoryStream& AStream)
{
    return std::string(static_cast<const char*>(AStream.Memory()), size_t(AStream.Size()));
}

// Hands back the graphic it was given so that a call can stand inside an expression. The stream
// ends with this function, and the graphic must not depend on it afterwards.
TRurSVGBitmap& LoadedGraphic(TRurSVGBitmap& AGraphic, const std::string& AText)
{
    TMemoryStream stream;
    Fill(stream, AText);
    AGraphic.LoadFromStream(stream);
    return AGraphic;
}

TColor Pixel(TBitmap& ABitmap, int x, int y) { return ABitmap.Canvas()->Pixels(x, y); }

// Compares the three colour bytes one by one and allows a difference of 8 in each, to absorb
// smoothing and rounding: 0x4C and 0x54 are near, 0x4C and 0x55 are not. The top byte is ignored.
bool Near(TColor a, TColor b)
{
    for (int shift : {0, 8, 16})
        if (std::abs(((a >> shift) & 0xFF) - ((b >> shift) & 0xFF)) > 8)
            return false;
    return true;
}

// The ground is mid grey, a colour the scene doesn't use, so places left undrawn can be told from
// its red, blue, white and lime.
std::unique_ptr<TBitmap> Render(TRurSVGBitmap& AGraphic, int AWidth, int AHeight)
{
    auto bitmap = std::make_unique<TBitmap>(AWidth, AHeight);
    bitmap->Canvas()->Brush()->SetColor(0x808080);
    bitmap->Canvas()->FillRect({0, 0, AWidth, AHeight});
    AGraphic.Draw(*bitmap->Canvas(), {0, 0, AWidth, AHeight});
    return bitmap;
}

} // namespace

TEST(RurSVGPicture, EmptyAndNonSVGGraphicsHaveNoSize)
{
    TRurSVGBitmap none;
    TRurSVGBitmap html;
    // Well-formed, but the root element isn't svg.
    LoadedGraphic(html, "<html><rect width='5' height='5'/></html>");
    TRurSVGBitmap broken;
    // The rect is never closed, so this is no well-formed XML.
    LoadedGraphic(broken, "<svg><rect></svg>");
    for (TRurSVGBitmap* graphic : {&none, &html, &broken}) {
        EXPECT_TRUE(graphic->Empty());
        EXPECT_FALSE(graphic->HasSVG());
        EXPECT_EQ(graphic->Width(), 0);
        EXPECT_EQ(graphic->Height(), 0);
    }
    // The bytes of a document that did not load are kept for saving.
    TMemoryStream saved;
    broken.SaveToStream(saved);
    EXPECT_EQ(TextOf(saved), "<svg><rect></svg>");

    TRurSVGBitmap logo;
    LoadedGraphic(logo, Logo);
    EXPECT_TRUE(logo.HasSVG());
    EXPECT_EQ(logo.Width(), 800);
    EXPECT_EQ(logo.Height(), 192);
    // No size to set and no clipboard form: quietly nothing.
    logo.SetWidth(10);
    logo.SetHeight(10);
    Word format = 0;
    HANDLE data = nullptr;
    HPALETTE palette = nullptr;
    EXPECT_NO_THROW(logo.SaveToClipboardFormat(format, data, palette));
    EXPECT_NO_THROW(logo.LoadFromClipboardFormat(format, data, palette));
    // The calls above must not have changed the size that comes from the view box.
    EXPECT_EQ(logo.Width(), 800);
}

TEST(RurSVGPicture, FormDataRoundTrip)
{
    TRurSVGBitmap logo;
    LoadedGraphic(logo, Logo);
    TMemoryStream data;
    logo.WriteData(data);
    // Form data is a 32-bit byte count followed by the document's bytes.
    ASSERT_EQ(data.Size(), Int64(4 + std::strlen(Logo)));
    std::int32_t count = 0;
    // Copies the four bytes into a proper integer, since the memory of the stream is untyped.
    std::memcpy(&count, data.Memory(), 4);
    EXPECT_EQ(count, std::int32_t(std::strlen(Logo)));

    data.SetPosition(0);
    TRurSVGBitmap read;
    read.ReadData(data);
    EXPECT_EQ(read.Width(), 800);
    TMemoryStream again;
    read.WriteData(again);
    EXPECT_EQ(TextOf(again), TextOf(data));

    // An empty graphic writes a count of 0, and reading it takes nothing after the count.
    TRurSVGBitmap empty;
    TMemoryStream emptyData;
    empty.WriteData(emptyData);
    EXPECT_EQ(emptyData.Size(), 4);
    // Adds four bytes behind the count of 0. A reader that took more than the count would move
    // past position 4.
    emptyData.WriteBuffer("rest", 4);
    emptyData.SetPosition(0);
    TRurSVGBitmap emptyRead;
    emptyRead.ReadData(emptyData);
    EXPECT_EQ(emptyData.Position(), 4);
    EXPECT_TRUE(emptyRead.Empty());
}

TEST(RurSVGPicture, AssignAndFiles)
{
    TRurSVGBitmap logo;
    LoadedGraphic(logo, Logo);
    TRurSVGBitmap copy;
    copy.Assign(&logo);
    EXPECT_EQ(copy.Width(), 800);
    TBitmap raster(3, 3);
    // A raster bitmap holds no document to take over, so the call passes quietly and the old
    // document stays.
    EXPECT_NO_THROW(copy.Assign(&raster));
    EXPECT_EQ(copy.Width(), 800);
    // A picture holder hands over the document it holds, and only that.
    TPicture holder;
    holder.SetGraphic(&raster);
    copy.Assign(&holder);
    EXPECT_EQ(copy.Width(), 800);
    TRurSVGBitmap small;
    // The picture now holds an SVG graphic. Its size of 7 by 5 differs from the logo, so the
    // result must come from this document.
    holder.SetGraphic(&LoadedGraphic(small, "<svg viewBox='0 0 7 5'><rect width='1' height='1'/></svg>"));
    TRurSVGBitmap fromPicture;
    fromPicture.Assign(&holder);
    EXPECT_EQ(fromPicture.Width(), 7);
    EXPECT_EQ(fromPicture.Height(), 5);

    const String file = u"svg-picture-test.svg";
    logo.SaveToFile(file);
    TRurSVGBitmap fromFile;
    // Setting the name also loads the file, as the height on the next line shows.
    fromFile.SetFileName(file);
    EXPECT_EQ(fromFile.Height(), 192);
    EXPECT_EQ(fromFile.FileName(), file);
    LoadedGraphic(fromFile, "<svg viewBox='0 0 5 5'><rect width='1' height='1'/></svg>");
    // A document that came from a stream belongs to no file, so the earlier name must be gone.
    EXPECT_EQ(fromFile.FileName(), u"");
    EXPECT_THROW(fromFile.LoadFromFile(u"no-such-picture.svg"), Exception);
    DeleteFileW(reinterpret_cast<LPCWSTR>(file.c_str()));
}

// A source that cannot be read replaces nothing: the graphic draws the document it held and saves
// its bytes, not the nothing that was read.
TEST(RurSVGPicture, ASourceThatCannotBeReadLeavesTheDocumentAndItsBytes)
{
    const struct {
        const char* Name;
        // A plain function pointer is enough, since the lambdas in the table capture nothing.
        void (*Load)(TRurSVGBitmap&);
    } cases[] = {
        {"a missing file",
         [](TRurSVGBitmap& g) { EXPECT_THROW(g.LoadFromFile(u"no-such-picture.svg"), Exception); }},
        {"a stream that ends early",
         [](TRurSVGBitmap& g) {
             // The text itself would make a graphic 5 wide. A width of 5 or 0 afterwards would
             // mean that the failed read had replaced the logo.
             TCutShortStream stream("<svg viewBox='0 0 5 5'><rect width='1' height='1'/></svg>");
             g.LoadFromStream(stream);
         }},
    };
    for (const auto& c : cases) {
        TRurSVGBitmap graphic;
        LoadedGraphic(graphic, Logo);
        c.Load(graphic);
        EXPECT_EQ(graphic.Width(), 800) << c.Name;
        TMemoryStream data;
        graphic.WriteData(data);
        // The size of the saved data proves that the bytes were kept together with the drawing.
        EXPECT_EQ(data.Size(), Int64(4 + std::strlen(Logo))) << c.Name;
    }
}

TEST(RurSVGPicture, PicturesTellSVGByContentAndExtension)
{
    // This covers choosing by file extension; the stream below has no name, so there the content
    // alone must decide.
    EXPECT_EQ(TPicture::GraphicClassOfExtension(u"svg"), TRurSVGBitmap::StaticClass());
    TRurBitmap picture;
    TMemoryStream stream;
    Fill(stream, Logo);
    picture.LoadFromStream(stream);
    ASSERT_TRUE(picture.HasSVG());
    EXPECT_NE(dynamic_cast<TRurSVGBitmap*>(picture.Graphic()), nullptr);
    EXPECT_EQ(picture.SVG()->ViewRect(), (TRectF{0, 0, 800, 192}));
    EXPECT_EQ(picture.Width(), 800);

    TRurBitmap raster;
    // The temporary bitmap ends with this statement, so its pointer must not be used after it.
    raster.SetGraphic(std::make_unique<TBitmap>(2, 2).get());
    EXPECT_FALSE(raster.HasSVG());
    EXPECT_EQ(raster.SVG(), nullptr);
}

// A control that takes its parent's face paints the parent's picture into its own small canvas,
// moved by its place and clipped to it: shapes outside that canvas are left out, and what it shows
// must be what the whole drawing shows there.
TEST(RurSVGPicture, ADrawingMovedAndClippedShowsItsVisiblePartAsTheWholeDrawingDoes)
{
    TRurSVGBitmap scene;
    LoadedGraphic(scene, SceneSvg);
    // Drawn at twice the view box, this is the picture the parts are compared with.
    const auto whole = Render(scene, 200, 100);
    struct Case {
        int X, Y, Width, Height;
    } cases[] = {{60, 30, 80, 40}, {105, 0, 95, 12}, {0, 0, 35, 35}, {150, 80, 50, 20},
                 {31, 5, 20, 30}}; // the last shows only the outline's outer edge of its square
    for (const Case& c : cases) {
        TBitmap part(c.Width, c.Height);
        part.Canvas()->Brush()->SetColor(0x808080);
        part.Canvas()->FillRect({0, 0, c.Width, c.Height});
        const HDC dc = part.Canvas()->Handle();
        const int saved = SaveDC(dc);
        // Shifts the drawing so that the point (X, Y) of the whole falls on (0, 0) of the part.
        // The rectangle passed to Draw stays the full 200 by 100, and the small bitmap does the
        // clipping.
        SetViewportOrgEx(dc, -c.X, -c.Y, nullptr);
        scene.Draw(*part.Canvas(), {0, 0, 200, 100});
        // The origin must be back at zero before the pixels are read, or they would be read from
        // shifted places.
        RestoreDC(dc, saved);
        // Differences are counted and checked once, so a failure gives one message with the extent
        // instead of one per pixel.
        int differing = 0;
        for (int y = 0; y < c.Height; ++y)
            for (int x = 0; x < c.Width; ++x)
                differing += !Near(Pixel(part, x, y), Pixel(*whole, c.X + x, c.Y + y));
        EXPECT_EQ(differing, 0) << "part at " << c.X << "," << c.Y;
    }
}

TEST(RurSVGPicture, DrawsTheDocumentStretchedIntoTheRectangle)
{
    TRurSVGBitmap scene;
    LoadedGraphic(scene, SceneSvg);
    auto bitmap = Render(scene, 200, 100);
    // The scale is 2 both ways, so pixel (50, 80) is the point (25, 40) in the red half. Lime here
    // would mean that the hidden group was drawn.
    EXPECT_TRUE(Near(Pixel(*bitmap, 50, 80), 0x0000FF));   // red half, the hidden group not drawn
    // The point (75, 40) lies 15 below the circle's centre, within its radius of 20 and clear of
    // the white square.
    EXPECT_TRUE(Near(Pixel(*bitmap, 150, 80), 0xFF0000));  // blue circle
    EXPECT_TRUE(Near(Pixel(*bitmap, 150, 50), 0xFFFFFF));  // the class rule's white over the red attribute
    // The point (52, 5) lies between the red half, which ends at 50, and the circle, which begins
    // at 55.
    EXPECT_TRUE(Near(Pixel(*bitmap, 104, 10), 0x808080));  // outside every shape
    // The point (5, 10) is on the left edge of the outlined square, in the middle of its stroke.
    EXPECT_TRUE(Near(Pixel(*bitmap, 10, 20), 0x00FF00));   // the outline, 4 pixels wide here
    // The point (10, 10) is inside that square. It has no fill, so the red beneath shows.
    EXPECT_TRUE(Near(Pixel(*bitmap, 20, 20), 0x0000FF));

    // Squeezed horizontally only.
    bitmap = Render(scene, 100, 100);
    // One unit is now one pixel across and two pixels down, so this is the same point (25, 40) as
    // before.
    EXPECT_TRUE(Near(Pixel(*bitmap, 25, 80), 0x0000FF));
    EXPECT_TRUE(Near(Pixel(*bitmap, 75, 80), 0xFF0000));

    // Colour options: grey and a half turn about the view box's centre.
    scene.SVG()->SetGrayScale(true);
    scene.SVG()->SetRotationAngle(180);
    bitmap = Render(scene, 200, 100);
    // Pixel (150, 20) is the point (75, 10). Half a turn about the centre (50, 25) brings the
    // point (25, 40) there, which was red.
    EXPECT_TRUE(Near(Pixel(*bitmap, 150, 20), 0x4C4C4C)); // the red half, turned to the right
    // In the same way the point (25, 10) shows what stood at (75, 40), inside the circle.
    EXPECT_TRUE(Near(Pixel(*bitmap, 50, 20), 0x1A1A1A));  // the blue circle, turned to the left
}

TEST(RurSVGPicture, GeneratedBitmapHasTheViewBoxSize)
{
    TRurGraphicsSVGImport engine;
    // With no document loaded there is nothing to size or draw, and the result is null.
    EXPECT_EQ(engine.GenerateBitmap(-1, -1), nullptr);
    engine.LoadFromText(u"<svg viewBox='0 0 80 20'><rect width='40' height='20' fill='red'/></svg>");
    // A size of -1 asks for the view box's own measure, here 80 by 20.
    TRurBitmap* first = engine.GenerateBitmap(-1, -1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Width(), 80);
    EXPECT_EQ(first->Height(), 20);
    TRurBitmap* second = engine.GenerateBitmap(40, 10);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Width(), 40);
    TBitmap* pixels = second->Bitmap();
    // At half size the red part covers the columns 0 to 19, so (5, 5) is well inside it.
    EXPECT_TRUE(Near(pixels->Canvas()->Pixels(5, 5), 0x0000FF));
}

TEST(RurSVGPicture, DrawingObjectDrawsSVGPicturesAsVectors)
{
    TRurBitmap picture;
    TMemoryStream stream;
    Fill(stream, "<svg viewBox='0 0 20 10'><rect width='10' height='10' fill='red'/>"
                 "<rect x='10' width='10' height='10' fill='blue'/></svg>");
    picture.LoadFromStream(stream);
    ASSERT_TRUE(picture.HasSVG());

    auto graphics = TRurGraphics::CreateNativeBitmapCanvas(80, 40);
    graphics->BeginScene();
    // The 20 by 10 document is stretched to 80 by 20, so red changes to blue at column 40.
    graphics->DrawBitmap(TRectF{0, 0, 80, 20}, &picture, false, true);
    // A part of an SVG picture is the whole picture.
    graphics->DrawBitmapPart(TRectF{10, 0, 20, 10}, TRectF{0, 20, 40, 40}, &picture, false, true);
    graphics->EndScene();
    TCanvas& canvas = *graphics->Bitmap()->Canvas();
    EXPECT_TRUE(Near(canvas.Pixels(20, 10), 0x0000FF));
    EXPECT_TRUE(Near(canvas.Pixels(60, 10), 0xFF0000));
    // The source rectangle asked for covers the blue half alone. Red at (10, 30) therefore shows
    // that the whole picture was drawn into the target.
    EXPECT_TRUE(Near(canvas.Pixels(10, 30), 0x0000FF));
    EXPECT_TRUE(Near(canvas.Pixels(30, 30), 0xFF0000));
    // No bitmap part is cut from an SVG picture, so the result is null.
    EXPECT_EQ(graphics->DrawBitmapPartSync(TRectF{0, 0, 5, 5}, TRectF{0, 0, 5, 5}, &picture), nullptr);
}

namespace {

struct TExpectedPixel {
    int X, Y;
    // As in a TColor, red is the lowest byte: 0xFF0000 in the table is blue.
    TColor Color;
};

// Small documents in the forms other tools write, with pixels as a reference SVG renderer draws
// them on white (points well inside their areas, so that smoothing does not matter).
const struct {
    // Appears in the failure message to tell which document was drawn wrong.
    const char* name;
    // In "traced drawing" the transform shrinks by ten and turns y over: x from 100 to 300 becomes
    // 10 to 30, and y from 100 to 500 becomes 54 up to 14. Pixel (20, 34) is inside, (45, 34) to
    // its right and (20, 8) above. In "minified data" the arc flags run into the next number, so
    // 1180 means 1, 1 and 80, and 1e-5-5e1 is two numbers.
    const char* svg;
    // Equal to the view box in each entry, so a pixel in the table can be read as a point of the
    // document before its own transforms.
    int width, height;
    // The points lie on both sides of an edge. The quadratic curve reaches half its control
    // point's depth, y = 50 at x = 50, so (50, 40) is filled and (50, 62) is not. The scaled
    // stroke is 1 * 4 = 4 pixels wide about x = 8: columns 6 and 9 are black, 5 and 11 white.
    std::vector<TExpectedPixel> pixels;
} RealWorldDocuments[] = {
    {"traced drawing",
     "<svg viewBox='0 0 64 64'><g transform='translate(0,64) scale(0.1,-0.1)' fill='#000000' stroke='none'>"
     "<path d='M100 100 L300 100 L300 500 L100 500 Z'/></g></svg>",
     64, 64, {{20, 34, 0x000000}, {45, 34, 0xFFFFFF}, {20, 8, 0xFFFFFF}}},
    {"quadratic curve", "<svg viewBox='0 0 100 100'><path d='M0 0 Q50 100 100 0 Z'/></svg>", 100, 100,
     {{50, 40, 0x000000}, {50, 62, 0xFFFFFF}}},
    {"fill rules",
     "<svg viewBox='0 0 200 100'><path d='M10 10 H90 V90 H10 Z M30 30 H70 V70 H30 Z'/>"
     "<g fill-rule='evenodd'><path d='M110 10 H190 V90 H110 Z M130 30 H170 V70 H130 Z'/></g></svg>",
     200, 100, {{50, 50, 0x000000}, {20, 50, 0x000000}, {150, 50, 0xFFFFFF}, {120, 50, 0x000000}}},
    {"minified data",
     "<svg viewBox='0 0 100 100'><path d='M10 50a40 40 0 1180 0z'/>"
     "<polygon transform='translate(50,100)' points='-5e1 0 5e1 0 1e-5-5e1' fill='#00f'/></svg>",
     100, 100, {{50, 30, 0x000000}, {50, 80, 0xFF0000}, {10, 60, 0xFFFFFF}}},
    {"rect corners",
     "<svg viewBox='0 0 100 100'><rect x='10' y='10' width='80' height='40' rx='30'/>"
     "<rect x='10' y='60' width='80' height='30' ry='10' fill='#00f'/></svg>",
     100, 100, {{14, 14, 0xFFFFFF}, {12, 30, 0x000000}, {50, 12, 0x000000}, {11, 61, 0xFFFFFF}, {50, 61, 0xFF0000}}},
    {"stroke width",
     "<svg viewBox='0 0 40 40'><rect x='2' y='2' width='6' height='6' fill='none' stroke='#000' stroke-width='1px'"
     " transform='scale(4)'/></svg>",
     40, 40, {{6, 20, 0x000000}, {9, 20, 0x000000}, {5, 20, 0xFFFFFF}, {11, 20, 0xFFFFFF}, {20, 20, 0xFFFFFF}}},
    {"paint and clips",
     "<svg viewBox='0 0 100 100'><style>.fil { fill: #008000; }</style><defs><linearGradient id='g'>"
     "<stop offset='0' stop-color='#00f'/><stop offset='1' stop-color='#00f'/></linearGradient>"
     "<clipPath id='c'><circle cx='75' cy='75' r='15'/></clipPath></defs>"
     "<rect width='50' height='50' fill='url(\"#g\")'/>"
     "<rect x='55' y='5' width='40' height='40' fill='#f00' stroke='url(#g)' stroke-width='4'/>"
     "<rect y='50' width='50' height='50' class='fil'/>"
     "<rect x='50' y='50' width='50' height='50' fill='#00f' clip-path='url(#c)'/></svg>",
     100, 100,
     {{25, 25, 0xFF0000}, {75, 25, 0x0000FF}, {25, 75, 0x008000}, {75, 75, 0xFF0000}, {55, 55, 0xFFFFFF},
      {95, 95, 0xFFFFFF}}},
};

// The table's colours assume a white ground, so the grey one of Render won't do here.
std::unique_ptr<TBitmap> RenderOnWhite(TRurSVGBitmap& AGraphic, int AWidth, int AHeight)
{
    auto bitmap = std::make_unique<TBitmap>(AWidth, AHeight);
    bitmap->Canvas()->Brush()->SetColor(0xFFFFFF);
    bitmap->Canvas()->FillRect({0, 0, AWidth, AHeight});
    AGraphic.Draw(*bitmap->Canvas(), {0, 0, AWidth, AHeight});
    return bitmap;
}

} // namespace

TEST(RurSVGPicture, DrawsDocumentsOfOtherToolsAsAReferenceRendererDoes)
{
    for (const auto& d : RealWorldDocuments) {
        TRurSVGBitmap picture;
        LoadedGraphic(picture, d.svg);
        // Stops at a document that didn't load, since its pixels would say nothing.
        ASSERT_TRUE(picture.HasSVG()) << d.name;
        auto bitmap = RenderOnWhite(picture, d.width, d.height);
        for (const TExpectedPixel& p : d.pixels)
            EXPECT_TRUE(Near(Pixel(*bitmap, p.X, p.Y), p.Color))
                << d.name << " at " << p.X << "," << p.Y << ": " << std::hex << Pixel(*bitmap, p.X, p.Y);
    }
}

TEST(RurSVGPicture, GeneratedBitmapsFillNonzeroUnlessTheDocumentSaysEvenOdd)
{
    // Through the plain back end: two squares drawn the same way round, the inner one a hole only
    // under the even-odd rule.
    TRurGraphicsSVGImport engine;
    // The view box gives the bitmap 200 by 100 pixels, so the points checked below are the
    // document's own coordinates.
    engine.LoadFromText(u"<svg viewBox='0 0 200 100'><path fill='#f00' d='M10 10 H90 V90 H10 Z M30 30 H70 V70 H30 Z'/>"
                        u"<path fill='#f00' style='fill-rule:evenodd' d='M110 10 H190 V90 H110 Z M130 30 H170 V70 H130 Z'/>"
                        u"</svg>");
    TCanvas& canvas = *engine.GenerateBitmap(-1, -1)->Bitmap()->Canvas();
    EXPECT_TRUE(Near(canvas.Pixels(20, 50), 0x0000FF));
    // Both squares run the same way, so the winding number in the middle is 2. That isn't zero,
    // and the middle is filled.
    EXPECT_TRUE(Near(canvas.Pixels(50, 50), 0x0000FF));
    EXPECT_TRUE(Near(canvas.Pixels(120, 50), 0x0000FF));
    // In the second path the middle is crossed twice, an even number, which leaves it open.
    EXPECT_FALSE(Near(canvas.Pixels(150, 50), 0x0000FF));
}

// 3.4e38 is close to the largest single-precision number, so the distance between the plus and
// minus values no longer fits. In the third document 1e20 times 1e30 goes beyond the range only
// after the transform.
TEST(RurSVGPicture, CurvesOfExtremeSizeDrawWithoutAFault)
{
    // Each document draws its red square after the curve, through both back ends.
    const char* const curves[] = {
        "<path d='M0 0 C0 3.4e38 0 -3.4e38 0 0'/>",
        "<path d='M0 0 C3.4e38 3.4e38 -3.4e38 -3.4e38 10 10'/>",
        "<path transform='scale(1e30)' d='M0 0 C0 1e20 0 -1e20 0 0'/>",
    };
    for (const char* curve : curves) {
        const std::string text = std::string("<svg viewBox='0 0 20 20'>") + curve +
                                 "<rect x='10' y='10' width='10' height='10' fill='red'/></svg>";
        TRurSVGBitmap graphic;
        LoadedGraphic(graphic, text);
        std::unique_ptr<TBitmap> drawn;
        EXPECT_NO_THROW(drawn = Render(graphic, 20, 20)) << curve;
        // EXPECT_NO_THROW goes on after a failure, so the pointer may still be empty here.
        if (drawn) {
            // The red square comes after the curve in the document, so its colour proves that
            // drawing went on.
            EXPECT_TRUE(Near(Pixel(*drawn, 15, 15), 0x0000FF)) << curve;
        }
        TRurGraphicsSVGImport engine;
        engine.LoadFromText(FromUtf8(text));
        TRurBitmap* generated = nullptr;
        EXPECT_NO_THROW(generated = engine.GenerateBitmap(-1, -1)) << curve;
        if (generated) {
            EXPECT_TRUE(Near(generated->Bitmap()->Canvas()->Pixels(15, 15), 0x0000FF)) << curve;
        }
    }
}

// An opacity above 1 counts as 1 and gives full black; one below 0 counts as 0 and leaves the grey
// ground of Render. Both ends are exact, so the colours are compared without tolerance.
TEST(RurSVGPicture, OpacityBeyondItsRangeIsTakenAtItsNearestEnd)
{
    const struct {
        const char* Opacity;
        TColor Expected;
    } cases[] = {{"1.5", 0x000000}, {"1e30", 0x000000}, {"-0.5", 0x808080}, {"-1e30", 0x808080}};
    for (const auto& c : cases) {
        TRurSVGBitmap graphic;
        LoadedGraphic(graphic, std::string("<svg viewBox='0 0 10 10'><rect width='10' height='10' opacity='") +
                                   c.Opacity + "'/></svg>");
        EXPECT_EQ(Pixel(*Render(graphic, 10, 10), 5, 5), c.Expected) << c.Opacity;
    }
}

TEST(RurSVGPicture, TextIsDrawnAsPlainText)
{
    // A caption renderer that would take markup; a document's text must never reach it.
    static int markupRequests = 0;
    // The lambda can count without a capture because the counter is static. It returns false, and
    // the counter alone tells whether it was asked.
    TRurGraphics::SetHTMLRenderer([](TRurGraphicsHTMLRequest&) {
        ++markupRequests;
        return false;
    });
    // The widest run of dark columns in the rendered text.
    const auto inkWidth = [](const char* AText) {
        TRurSVGBitmap picture;
        LoadedGraphic(picture, std::string("<svg viewBox='0 0 300 40'><text x='2' y='30' font-size='16'>") + AText +
                                   "</text></svg>");
        auto bitmap = RenderOnWhite(picture, 300, 40);
        // Columns are scanned from left to right, so first is set once and last keeps moving on.
        // Without any ink both stay -1 and the width is 0.
        int first = -1, last = -1;
        for (int x = 0; x < 300; ++x)
            for (int y = 0; y < 40; ++y)
                if (!Near(Pixel(*bitmap, x, y), 0xFFFFFF)) {
                    first = first < 0 ? x : first;
                    last = x;
                }
        return last - first;
    };
    // Once the XML entities are read, the first text is <b>W</b> &amp; with 14 characters, to be
    // drawn as they stand. Taken as markup it would shrink to about a W and an ampersand, far less
    // than five times the plain W.
    const int tagged = inkWidth("&lt;b&gt;W&lt;/b&gt; &amp;amp;"), plain = inkWidth("W");
    // The renderer is shared by the drawing objects, so it is removed before the checks and
    // doesn't reach other tests.
    TRurGraphics::SetHTMLRenderer(nullptr);
    EXPECT_EQ(markupRequests, 0);
    EXPECT_GT(tagged, 5 * plain);
}

TEST(RurSVGPicture, TextFollowsTheDocumentOnEitherBackEnd)
{
    // The GDI back end has no world transform: the text's place and size follow the document's
    // scale all the same.
    TRurGraphicsSVGImport engine;
    engine.LoadFromText(u"<svg viewBox='0 0 100 50'><rect width='100' height='50' fill='white'/>"
                        u"<text x='50' y='40' font-size='10'>WW</text></svg>");
    // Three times the view box: the text's start at x = 50 moves to 150, its baseline at 40 to
    // 120, and the font size of 10 to 30.
    TRurBitmap* generated = engine.GenerateBitmap(300, 150);
    ASSERT_NE(generated, nullptr);
    TBitmap& pixels = *generated->Bitmap();
    // The limits start at the far ends, so the first dark pixel sets all four.
    int left = 300, right = -1, top = 150, bottom = -1;
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 300; ++x)
            if (Near(Pixel(pixels, x, y), 0)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    // With no dark pixel at all left is still 300 and right -1, which fails here before the limits
    // are used.
    ASSERT_LT(left, right);
    EXPECT_NEAR(left, 150, 6);
    EXPECT_LE(bottom, 120 + 3);
    // Capital letters stand on the baseline, so the lowest ink must be near 120. Text left at the
    // document's own scale would end near 40.
    EXPECT_GE(bottom, 120 - 12);
    EXPECT_GT(bottom - top, 12); // three times the document's ten units, less the font's leading
}

TEST(RurSVGPicture, PicturesFollowTheDocumentOnEitherBackEnd)
{
    // A red picture in the document's right half lands in the generated bitmap's right half.
    TBitmap red;
    red.SetSize(4, 4);
    red.Canvas()->Brush()->SetColor(0x0000FF);
    red.Canvas()->FillRect({0, 0, 4, 4});
    TMemoryStream bytes;
    red.SaveToStream(bytes);
    // Encoding starts at the stream's position, so it goes back to the front.
    bytes.SetPosition(0);
    TRurGraphicsSVGImport engine;
    // The picture is embedded as a data URI. Without keeping its aspect ratio it fills its whole
    // 20 by 20 place.
    engine.LoadFromText(u"<svg viewBox='0 0 100 50'><rect width='100' height='50' fill='white'/>"
                        u"<image x='60' y='10' width='20' height='20' preserveAspectRatio='none' "
                        u"xlink:href='data:image/bmp;base64," +
                        TRurUtils::SaveStreamToBase64(bytes, false) + u"'/></svg>");
    TRurBitmap* generated = engine.GenerateBitmap(300, 150);
    ASSERT_NE(generated, nullptr);
    TBitmap& pixels = *generated->Bitmap();
    // The image covers x from 60 to 80 and y from 10 to 30, so its centre (70, 20) lands on pixel
    // (210, 60) at three times the size.
    EXPECT_TRUE(Near(Pixel(pixels, 210, 60), 0x0000FF));
    // Here the centre would be if the scale were ignored, so it must still be white.
    EXPECT_TRUE(Near(Pixel(pixels, 70, 20), 0xFFFFFF));
}

TEST(RurSVGPicture, NestingIsBoundedByTheXMLLayer)
{
    // Builds a document whose rect sits below the root and the given number of groups: with 254
    // groups it is at level 1 + 254 + 1 = 256.
    const auto nested = [](int AGroups) {
        std::string text = "<svg viewBox='0 0 10 10'>";
        for (int i = 0; i < AGroups; ++i)
            text += "<g>";
        text += "<rect width='10' height='10' fill='#f00'/>";
        for (int i = 0; i < AGroups; ++i)
            text += "</g>";
        return text + "</svg>";
    };
    // With the root, the rect sits at the deepest level allowed.
    TRurSVGBitmap deepest;
    LoadedGraphic(deepest, nested(254));
    ASSERT_TRUE(deepest.HasSVG());
    EXPECT_TRUE(Near(Pixel(*RenderOnWhite(deepest, 10, 10), 5, 5), 0x0000FF));

    // One group more is just over the limit. The very deep document must end with the same error
    // as well, not by using up the stack.
    for (int groups : {255, 100000}) {
        TRurGraphicsSVGImport engine;
        try {
            engine.LoadFromText(FromUtf8(nested(groups)));
            ADD_FAILURE() << groups << " levels loaded";
        } catch (const EXMLParseError& e) {
            EXPECT_EQ(e.Reason(), u"Elements are nested too deeply") << groups;
        }
        // A refused document leaves no half-built elements in the engine.
        EXPECT_FALSE(engine.HasElements()) << groups;
        // A picture swallows the error and stays empty.
        TRurSVGBitmap picture;
        LoadedGraphic(picture, nested(groups));
        EXPECT_TRUE(picture.Empty()) << groups;
    }
}

TEST(RurSVGPicture, DrawsDocumentsThatDeclareACodePageOrNameTheirStylesByEntities)
{
    // The fill comes from the entity st0, so the square is red only if the entity is replaced
    // inside the attribute.
    const std::string shape = "<rect width='10' height='10' style='&st0;'/></svg>";
    // The internal subset of the DOCTYPE declares both entities. The third document also uses one
    // for its namespace, which must resolve before the root is recognised.
    const std::string declarations = "<!DOCTYPE svg PUBLIC '-//W3C//DTD SVG 1.1//EN' "
                                     "'http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd' [\n"
                                     "\t<!ENTITY ns_svg 'http://www.w3.org/2000/svg'>\n"
                                     "\t<!ENTITY st0 'fill:#FF0000;'>\n]>\n";
    const std::string documents[] = {
        "<?xml version='1.0' encoding='windows-1256'?><svg viewBox='0 0 10 10'><rect width='10' height='10' "
        "fill='#f00'/></svg>",
        "<?xml version='1.0' encoding='windows-1252'?>" + declarations + "<svg viewBox='0 0 10 10'>" + shape,
        "<?xml version='1.0' encoding='utf-8'?>\n" + declarations + "<svg xmlns='&ns_svg;' viewBox='0 0 10 10'>" + shape,
    };
    const String file = u"svg-picture-declared.svg";
    for (const std::string& document : documents) {
        // Names the document in a failure message, since the loop runs the same checks for all
        // three.
        SCOPED_TRACE(document);
        TRurSVGBitmap fromStream;
        LoadedGraphic(fromStream, document);
        EXPECT_TRUE(Near(Pixel(*RenderOnWhite(fromStream, 10, 10), 5, 5), 0x0000FF));
        TMemoryStream stream;
        Fill(stream, document);
        // The same bytes are drawn once more by way of a file, so both ways of loading must cope
        // with the declarations.
        stream.SaveToFile(file);
        TRurSVGBitmap fromFile;
        fromFile.LoadFromFile(file);
        EXPECT_TRUE(Near(Pixel(*RenderOnWhite(fromFile, 10, 10), 5, 5), 0x0000FF));
    }
    DeleteFileW(reinterpret_cast<LPCWSTR>(file.c_str()));
}

// The kit's picture keeps a document as text, also one it cannot draw: its text survives the trip
// through hexadecimal and Base64 text, byte for byte.
TEST(RurSVGPicture, DocumentsAsTextAndBack)
{
    // The second document is not well-formed and can't be drawn, but its text must come back just
    // the same.
    for (const std::string document : {"<svg xmlns='http://www.w3.org/2000/svg'><rect width='4' height='4'/></svg>",
                                       "<svg><rect></svg>"}) {
        TMemoryStream bytes;
        bytes.WriteBuffer(document.data(), Int64(document.size()));
        const String hex = TRurUtils::SaveStreamToHexStr(bytes);

        std::unique_ptr<TRurBitmap> fromHex = TRurUtils::CreateBitmapFromHexStr(hex);
        // The picture is turned back into text and compared with the text made from the original
        // bytes, so a changed or re-encoded byte would show.
        EXPECT_EQ(TRurUtils::SaveBitmapToHexStr(*fromHex), hex) << document;
        const String base64 = TRurUtils::SaveBitmapToBase64(*fromHex, false);
        EXPECT_EQ(base64, TRurUtils::SaveStreamToBase64(bytes, false)) << document;
        std::unique_ptr<TRurBitmap> fromBase64 = TRurUtils::CreateBitmapFromBase64(base64, false);
        // Ends in hexadecimal again, so the Base64 trip is measured against the same starting
        // text.
        EXPECT_EQ(TRurUtils::SaveBitmapToHexStr(*fromBase64), hex) << document;
    }
}
