// The HTML picture (sources, GIF frames and its animation clock), the picture cache, the picture
// container, and the drawing object's look-ups of named and scaled pictures. No network: a remote
// picture keeps its URL and reports busy.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CutShortStream.h"
#include "GuardHeap.h"
#include "PictureContainer.h"
#include "PictureFormData.h"
#include "PngCodec.h"
#include "RecordingGraphicsContext.h"
#include "RurTypes.h"
#include "SysUtils.h"
#include "TypInfo.h"

using namespace RurGraphicsTest;
using ::testing::Contains;
using ::testing::StartsWith;

namespace {

// A 1 x 1 GIF whose frames each show for `delay` hundredths of a second.
TBytes Gif(int frames, Byte delay)
{
    // The header is written once and each pass of the loop appends one complete frame. The frames
    // differ in nothing, so tests can tell them apart only by number.
    TBytes gif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF};
    for (int i = 0; i < frames; ++i) {
        // Only the low byte of the two-byte delay is filled in, so a frame can last at most 255
        // hundredths of a second.
        const Byte frame[] = {0x21, 0xF9, 0x04, 0x00, delay, 0x00, 0x00, 0x00, 0x2C, 0, 0, 0, 0,
                              1,    0,    1,    0,    0,     0x02, 0x02, 0x44, 0x01, 0x00};
        gif.insert(gif.end(), std::begin(frame), std::end(frame));
    }
    gif.push_back(0x3B);
    return gif;
}

// The stream is gone when this returns, so whatever the picture needs later it must have taken
// during the load.
void Load(THTMLPicture& picture, const TBytes& bytes)
{
    TBytesStream stream(bytes);
    picture.LoadFromStream(stream);
}

// Gives the saved form of a bitmap in one colour. Colours hold red in the lowest byte, so 0xFF0000
// is blue and 0x0000FF red. Tests use the width as a mark to tell one picture from another.
TBytes BitmapBytes(int width, int height, TColor color)
{
    TBitmap bitmap;
    bitmap.SetSize(width, height);
    bitmap.Canvas()->Brush()->SetColor(color);
    bitmap.Canvas()->FillRect({0, 0, width, height});
    TBytesStream stream;
    bitmap.SaveToStream(stream);
    return stream.Bytes();
}

// Data without a raster signature is an SVG document: it sizes, draws, saves and copies as one, and
// raster data loaded after it replaces it.
TEST(HTMLPicture, HoldsSVGDocuments)
{
    const std::string svg = "<svg viewBox='0 0 40 20'><rect width='40' height='20' fill='red'/></svg>";
    THTMLPicture picture;
    Load(picture, TBytes(svg.begin(), svg.end()));
    ASSERT_TRUE(picture.HasSVG());
    EXPECT_FALSE(picture.Empty());
    // The document has no size of its own, so the picture takes it from the view box, 40 by 20.
    EXPECT_EQ(picture.Width(), 40);
    EXPECT_EQ(picture.MaxHeight(), 20);
    TBytesStream saved;
    picture.SaveToStream(saved);
    // The text must come back character for character: the document is kept as it was loaded and
    // not written anew from its parsed form.
    EXPECT_EQ(std::string(saved.Bytes().begin(), saved.Bytes().end()), svg);

    TBitmap target(40, 20);
    picture.DrawSVG(*target.Canvas(), 0, 0, 40, 20);
    EXPECT_EQ(target.Canvas()->Pixels(20, 10), 0x0000FF);

    THTMLPicture copy;
    copy.Assign(&picture);
    EXPECT_TRUE(copy.HasSVG());
    EXPECT_EQ(copy.Height(), 20);

    // A raster signature switches the picture back to image data, and the width of 3 shows that
    // nothing of the 40-wide document remains.
    Load(picture, BitmapBytes(3, 2, 0xFF0000));
    EXPECT_FALSE(picture.HasSVG());
    EXPECT_EQ(picture.Width(), 3);
}

// Image bytes that cannot be read whole replace nothing: the picture keeps the document or the
// image it held, and saves it as before.
TEST(HTMLPicture, AnImageSourceThatEndsEarlyLeavesThePicture)
{
    const std::string svg = "<svg viewBox='0 0 40 20'><rect width='40' height='20'/></svg>";
    const TBytes image = BitmapBytes(3, 2, 0xFF0000);
    // The same failure is tried on both kinds of content, since a picture holds a document and
    // image bytes differently.
    const struct {
        const char* Name;
        TBytes Held;
    } cases[] = {{"a document", TBytes(svg.begin(), svg.end())}, {"an image", image}};
    for (const auto& c : cases) {
        THTMLPicture picture;
        Load(picture, c.Held);
        const int width = picture.Width();
        // The stream reports ten bytes more than it can deliver, so reading it whole fails after
        // real bitmap bytes have arrived. Its picture would be 5 wide, against 40 or 3 for the
        // held ones, so a partial replacement would show in the width.
        TCutShortStream cut(BitmapBytes(5, 5, 0x00FF00));
        EXPECT_THROW(picture.LoadFromStream(cut), Exception) << c.Name;
        EXPECT_EQ(picture.Width(), width) << c.Name;
        TBytesStream saved;
        picture.SaveToStream(saved);
        EXPECT_EQ(saved.Bytes(), c.Held) << c.Name;
    }
}

// Follows one address of each kind: a resource loads at once, a missing file leaves the picture
// empty without an exception, and a remote address is only remembered.
TEST(HTMLPicture, LoadsFromResourcesFilesAndKeepsRemoteURLs)
{
    THTMLPicture fromResource;
    // Needs a 2 by 2 picture named LOGO among the resources of the test program.
    fromResource.LoadFromURL(u"res://LOGO");
    EXPECT_EQ(fromResource.ID(), u"res://LOGO");
    EXPECT_FALSE(fromResource.Empty());
    EXPECT_EQ(fromResource.Width(), 2);
    EXPECT_EQ(fromResource.Height(), 2);

    THTMLPicture missing;
    EXPECT_NO_THROW(missing.LoadFromURL(u"FILE://Z:\\no\\such\\picture.png"));
    EXPECT_TRUE(missing.Empty());

    THTMLPicture remote;
    remote.LoadFromURL(u"http://example.invalid/a.png");
    EXPECT_TRUE(remote.Busy());
    EXPECT_EQ(remote.URL(), u"http://example.invalid/a.png");
    // While the first download is pending a second address is ignored, so the URL still names
    // a.png.
    remote.LoadFromURL(u"http://example.invalid/b.png");
    EXPECT_EQ(remote.URL(), u"http://example.invalid/a.png");
    EXPECT_TRUE(remote.Empty());

    THTMLPicture synchronous;
    // With asynchronous loading off, the picture does not become busy and the address ends up in
    // its ID.
    synchronous.SetAsynch(false);
    synchronous.LoadFromURL(u"http://example.invalid/c.png");
    EXPECT_FALSE(synchronous.Busy());
    EXPECT_EQ(synchronous.ID(), u"http://example.invalid/c.png");
}

TEST(HTMLPicture, CountsAndStepsGIFFrames)
{
    THTMLPicture picture;
    Load(picture, Gif(3, 10));
    EXPECT_TRUE(picture.IsGIF());
    // Nothing moves before the frames have been counted.
    EXPECT_FALSE(picture.Step());
    // Besides giving the number, this call is what allows Step to move; the Step above returned
    // false for lack of it.
    EXPECT_EQ(picture.FrameCount(), 3);
    EXPECT_EQ(picture.GetFrameTime(2), 10);
    // Frames are numbered from 1, so with three frames number 4 does not exist and gives -1.
    EXPECT_EQ(picture.GetFrameTime(4), -1);
    EXPECT_EQ(picture.Width(), 1);
    // With a delay of 10 the first two calls only use up waiting time, and the third is the first
    // to move to another frame.
    const bool expected[] = {false, false, true, true, true};
    for (bool e : expected)
        EXPECT_EQ(picture.Step(), e);

    int changes = 0;
    // Attached after the stepping above, so only the three explicit moves below are counted.
    picture.SetOnFrameChange(TNotifyEvent([&](TObject*) { ++changes; }));
    picture.SetFrame(3);
    // Moving on from the last frame wraps to 1, and moving back from 1 wraps to 3. Together with
    // SetFrame that makes three changes, one event each.
    picture.FrameNext();
    EXPECT_EQ(picture.Frame(), 1);
    picture.FramePrev();
    EXPECT_EQ(picture.Frame(), 3);
    EXPECT_EQ(changes, 3);
}

TEST(HTMLPicture, ATruncatedFrameAtTheEndIsNotCounted)
{
    // A graphic control extension and the first two bytes of an image descriptor, and no more.
    TBytes gif = Gif(3, 10);
    // Placed behind a complete GIF of three frames, so a count of 4 would mean that the unfinished
    // frame had been accepted.
    const Byte tail[] = {0x21, 0xF9, 0x04, 0x00, 0x0A, 0x00, 0x00, 0x00, 0x2C, 0x00};
    gif.insert(gif.end(), std::begin(tail), std::end(tail));
    THTMLPicture picture;
    Load(picture, gif);
    EXPECT_EQ(picture.FrameCount(), 3);
    EXPECT_EQ(picture.GetFrameTime(4), -1);
}

TEST(HTMLPicture, AssignCopiesBytesAndIdentity)
{
    THTMLPicture source;
    Load(source, BitmapBytes(3, 2, clRed));
    source.SetID(u"pic");
    THTMLPicture copy;
    copy.Assign(&source);
    EXPECT_EQ(copy.ID(), u"pic");
    EXPECT_EQ(copy.Width(), 3);
    TBitmap bitmap;
    bitmap.SetSize(5, 4);
    // A plain bitmap has no ID to copy: the image changes to 5 by 4 while the ID "pic" stays, as
    // the checks further down confirm.
    copy.Assign(&bitmap);
    EXPECT_EQ(copy.Width(), 5);
    // A picture given itself (an item's picture set to what it holds) keeps what it holds.
    copy.Assign(&copy);
    EXPECT_EQ(copy.Width(), 5);
    EXPECT_EQ(copy.ID(), u"pic");
    // Assigning null is the way to empty a picture and raises no error.
    copy.Assign(nullptr);
    EXPECT_TRUE(copy.Empty());
}

TEST(HTMLPicture, DrawsImageBytesStretchedAndDocumentsAsVectors)
{
    // Left column green, the rest red.
    TBitmap columns(4, 4);
    columns.SetPixelFormat(pf24bit);
    // Stretched to 40 by 20, each of the four columns becomes 10 pixels wide. The pixel at x = 4
    // therefore lies in the lime column 0 and the one at x = 30 in the red column 3.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            columns.Canvas()->SetPixels(x, y, x == 0 ? clLime : clRed);
    TBytesStream bmp;
    columns.SaveToStream(bmp);
    const std::string svg = "<svg viewBox='0 0 2 1'><rect width='1' height='1' fill='red'/></svg>";

    // Each picture is drawn over a fresh blue target, so blue in a check means that nothing was
    // painted at that point.
    const auto drawn = [](THTMLPicture& APicture) {
        auto target = std::make_unique<TBitmap>(40, 20);
        target->Canvas()->Brush()->SetColor(clBlue);
        target->Canvas()->FillRect({0, 0, 40, 20});
        APicture.Draw(*target->Canvas(), {0, 0, 40, 20});
        return target;
    };
    THTMLPicture picture;
    Load(picture, bmp.Bytes());
    auto target = drawn(picture);
    // A bitmap shows through its bottom-left colour (the picture is transparent).
    EXPECT_EQ(target->Canvas()->Pixels(4, 10), clBlue);
    EXPECT_EQ(target->Canvas()->Pixels(30, 10), clRed);
    // With transparency off, the pixel that showed the blue background a moment ago must now show
    // the lime column itself.
    picture.SetTransparent(false);
    target = drawn(picture);
    EXPECT_EQ(target->Canvas()->Pixels(4, 10), clLime);

    // Any other image through GDI+, stretched.
    TPixelImage red(2, 2);
    // The fields run blue, green, red, alpha, so this is opaque red in all four pixels.
    for (TBGRA* row : {red.ScanLine(0), red.ScanLine(1)})
        row[0] = row[1] = TBGRA{0, 0, 0xFF, 0xFF};
    const std::vector<Byte> pngBytes = EncodePng(red);
    THTMLPicture png;
    Load(png, TBytes(pngBytes.begin(), pngBytes.end()));
    target = drawn(png);
    EXPECT_EQ(target->Canvas()->Pixels(20, 10), clRed);

    THTMLPicture document;
    Load(document, TBytes(svg.begin(), svg.end()));
    // The view box is 2 wide and the red rectangle covers the first unit, so on a 40-wide target
    // red reaches to x = 20. The pixel at 10 is inside it, the one at 30 is not.
    target = drawn(document);
    EXPECT_EQ(target->Canvas()->Pixels(10, 10), clRed);
    EXPECT_EQ(target->Canvas()->Pixels(30, 10), clBlue);
}

// Image bytes, a document and an empty picture in form data read back from where the class name
// leaves the stream.
TEST(HTMLPicture, FormDataRoundTrip)
{
    const std::string svg = "<svg viewBox='0 0 40 20'><rect width='40' height='20'/></svg>";
    THTMLPicture raster, document, empty;
    Load(raster, BitmapBytes(3, 2, clRed));
    Load(document, TBytes(svg.begin(), svg.end()));
    for (THTMLPicture* picture : {&raster, &document, &empty}) {
        // The returned object has to be kept in a variable, because the picture examined below
        // belongs to it.
        const auto read = PictureFormData::RoundTrip(*picture);
        auto* back = dynamic_cast<THTMLPicture*>(read->Picture()->Graphic());
        // Stops the test here, since the checks that follow use the pointer.
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->HasSVG(), picture->HasSVG());
        EXPECT_EQ(back->Width(), picture->Width());
    }
}

namespace {

// The root of a form resource whose pictures' download events name its methods; like a form it
// writes the components it owns.
class TDownloadHolder : public TComponent {
    TAVIN_PUBLISHED_CLASS(TDownloadHolder, TComponent)
public:
    using TComponent::TComponent;
    // Reports the owned components to the writer, so the picture container under the holder is
    // written out along with it.
    void GetChildren(const std::function<void(TComponent*)>& proc, TComponent*) override
    {
        for (int i = 0; i < ComponentCount(); ++i)
            proc(Components(i));
    }
    // The parameter lists must match the four event types for the handlers to be assigned. The
    // bodies stay empty because the test compares the handlers and never starts a download.
    void Progressed(TObject*, Int64, Int64) {}
    void Cancelled(TObject*, bool&) {}
    void Completed(TObject*) {}
    void Failed(TObject*, const String&) {}
};

} // namespace

TAVIN_PUBLISHED(TDownloadHolder)
{
    // These names are what the form text refers to; an event there can be resolved only to a
    // method published on the root.
    TAVIN_METHOD(Progressed);
    TAVIN_METHOD(Cancelled);
    TAVIN_METHOD(Completed);
    TAVIN_METHOD(Failed);
}

// A form resource that sets a picture's four download events loads them, and the holder written
// out reads them back.
TEST(HTMLPicture, FormResourcesSetTheDownloadEvents)
{
    const std::string text = "object Holder: TDownloadHolder\n"
                             "  object Pictures: TPictureContainer\n"
                             "    Items = <\n"
                             "      item\n"
                             "        Name = 'remote'\n"
                             "        Picture.OnDownLoadProgress = Progressed\n"
                             "        Picture.OnDownLoadCancel = Cancelled\n"
                             "        Picture.OnDownLoadComplete = Completed\n"
                             "        Picture.OnDownLoadError = Failed\n"
                             "      end>\n"
                             "  end\n"
                             "end\n";
    // The root exists before reading and is passed in, so the reader fills this object and
    // resolves the event names against it.
    TDownloadHolder holder(nullptr);
    ReadComponentResource(TBytes(text.begin(), text.end()), &holder);
    TDownloadHolder again(nullptr);
    TMemoryStream written;
    WriteComponentToStream(written, &holder);
    // The reader continues from the current position, which writing left at the end.
    written.SetPosition(0);
    ReadComponentFromStream(written, &again);
    for (TDownloadHolder* root : {&holder, &again}) {
        auto* pictures = dynamic_cast<TPictureContainer*>(root->FindComponent(u"Pictures"));
        ASSERT_NE(pictures, nullptr);
        const THTMLPicture* picture = pictures->FindPicture(u"remote");
        ASSERT_NE(picture, nullptr);
        // A handler is a method together with its object. Comparing against root therefore also
        // shows that the second holder's events point to that holder and not to the one it was
        // written from.
        EXPECT_EQ(picture->OnDownLoadProgress(), MakeHandler<&TDownloadHolder::Progressed>(root));
        EXPECT_EQ(picture->OnDownLoadCancel(), MakeHandler<&TDownloadHolder::Cancelled>(root));
        EXPECT_EQ(picture->OnDownLoadComplete(), MakeHandler<&TDownloadHolder::Completed>(root));
        EXPECT_EQ(picture->OnDownLoadError(), MakeHandler<&TDownloadHolder::Failed>(root));
    }
}

TEST(HTMLPictureCache, FindsBySourceWithCaseAndAnimatesAll)
{
    THTMLPictureCache cache;
    cache.AddPicture()->SetID(u"RES://A");
    THTMLPicture* gif = cache.AddPicture();
    Load(*gif, Gif(2, 0));
    EXPECT_EQ(cache.FindPicture(u"RES://A"), cache.Items(0));
    // The cache compares sources with regard to case, unlike the container, which finds "LOGO"
    // under "Logo".
    EXPECT_EQ(cache.FindPicture(u"res://a"), nullptr);
    // Called for its effect: until the frames are counted, the animation leaves the picture alone.
    gif->FrameCount();
    // Frames of no delay move on the second tick.
    EXPECT_FALSE(cache.Animate());
    EXPECT_TRUE(cache.Animate());
    EXPECT_EQ(gif->Frame(), 2);
    cache.ClearPictures();
    EXPECT_EQ(cache.Count(), 0);
    EXPECT_THROW(cache.Items(0), EListError);
}

// A frame-change handler may free the picture that steps, the others or what holds them: the
// animation touches none of them afterwards.
TEST(HTMLPictureLifetime, AFrameChangeHandlerFreesWhatAnimates)
{
    TGuardHeap guard;
    // Held by plain pointers, because the handlers below delete the cache and the container
    // themselves while an animation is running.
    auto* cache = new THTMLPictureCache;
    for (int i = 0; i < 2; ++i) {
        THTMLPicture* gif = cache->AddPicture();
        Load(*gif, Gif(2, 0));
        gif->FrameCount();
        // The first picture to change frees both, including itself, while the cache is still going
        // through them. The loop must neither read its next item nor return to the one that raised
        // the event.
        gif->SetOnFrameChange(TNotifyEvent([&](TObject*) { cache->ClearPictures(); }));
    }
    EXPECT_FALSE(cache->Animate());
    // The result must still be true although the picture that moved no longer exists when the call
    // returns.
    EXPECT_TRUE(cache->Animate());
    EXPECT_EQ(cache->Count(), 0);
    THTMLPicture* last = cache->AddPicture();
    Load(*last, Gif(2, 0));
    last->FrameCount();
    last->SetOnFrameChange(TNotifyEvent([&](TObject*) { delete cache; }));
    // The first tick of a frame without delay moves nothing. The handler runs in the next call and
    // deletes the cache, so the pointer must not be used after that.
    cache->Animate();
    EXPECT_TRUE(cache->Animate());

    auto* container = new TPictureContainer(nullptr);
    for (int i = 0; i < 2; ++i) {
        THTMLPicture* gif = container->Items()->Add()->Picture();
        Load(*gif, Gif(2, 0));
        gif->FrameCount();
        // Both pictures carry this handler, but it may run only once: a second run would delete
        // the container again.
        gif->SetOnFrameChange(TNotifyEvent([&](TObject*) { delete container; }));
    }
    // Fetched while the container is alive. The second Animate frees the collection in the middle
    // of its own call, so nothing may use this pointer afterwards.
    TPictureCollection* items = container->Items();
    items->Animate();
    EXPECT_TRUE(items->Animate());
}

class PictureContainerTest : public ::testing::Test {
protected:
    // Makes a square picture, so a test can tell from the width alone which item a look-up
    // returned.
    void Add(const char16_t* name, int width)
    {
        TPictureItem* item = container.Items()->Add();
        item->SetName(name);
        Load(*item->Picture(), BitmapBytes(width, width, clBlue));
    }
    // Each test gets a new fixture and with it an empty container, so names from one test cannot
    // be found in another.
    TPictureContainer container{nullptr};
};

TEST_F(PictureContainerTest, FindsByNameWithoutCase)
{
    Add(u"Logo", 4);
    EXPECT_EQ(container.Version(), u"2.1.1.0");
    EXPECT_EQ(container.FindPicture(u"LOGO"), container.Items()->Items(0)->Picture());
    EXPECT_EQ(container.FindPicture(u"other"), nullptr);
    // The look-up that gives a picture for drawing ignores case as well, and both look-ups give
    // null for an unknown name.
    TPicture* bitmap = container.FindBitmap(u"logo");
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->Width(), 4);
    EXPECT_EQ(container.FindBitmap(u"other"), nullptr);
}

// An SVG item of the container and an SVG document held by the framework's own picture are drawn by
// both back ends alike: red where the document is red.
TEST_F(PictureContainerTest, SVGPicturesAreDrawnByBothBackEnds)
{
    const std::string svg = "<svg viewBox='0 0 10 10'><rect width='10' height='10' fill='red'/></svg>";
    TPictureItem* item = container.Items()->Add();
    item->SetName(u"mark");
    Load(*item->Picture(), TBytes(svg.begin(), svg.end()));
    TRurSVGBitmap document;
    TBytesStream bytes(TBytes(svg.begin(), svg.end()));
    document.LoadFromStream(bytes);
    TPicture held;
    held.SetGraphic(&document);
    // The flag passed on as native chooses the back end: false runs GDI, true runs GDI+.
    for (bool native : {false, true}) {
        SCOPED_TRACE(native ? "GDI+" : "GDI");
        auto g = TRurGraphics::CreateBitmapCanvas(40, 20, native, false);
        TCanvas& canvas = *g->Bitmap()->Canvas();
        canvas.Brush()->SetColor(clWhite);
        // White behind the drawing makes a picture that was not drawn fail the red checks.
        canvas.FillRect({0, 0, 40, 20});
        g->SetPictureContainer(&container);
        g->BeginScene();
        // The container's item fills the left half and the framework's picture the right half, so
        // the pixels at x = 10 and x = 30 are the centres of the two.
        g->DrawBitmapWithName(TRectF{0, 0, 20, 20}, u"mark", false, 1, false, true);
        g->DrawBitmap(TRectF{20, 0, 40, 20}, &held, false, true);
        g->EndScene();
        EXPECT_EQ(canvas.Pixels(10, 10), clRed);
        EXPECT_EQ(canvas.Pixels(30, 10), clRed);
    }
}

TEST_F(PictureContainerTest, NamedPicturesPreferTheirScaledName)
{
    Add(u"icon", 4);
    Add(u"icon_2", 8);
    Add(u"icon_1.5", 6);
    TRecordingScope scope;
    TRurGraphics g(nullptr, false);
    g.SetPictureContainer(&container);
    // Scale 2 finds "icon_2", 8 wide, and 1.5 finds "icon_1.5", 6 wide. For scale 3 there is no
    // such name and the plain "icon", 4 wide, is used, as it is when applying the scale is turned
    // off.
    const struct {
        bool apply;
        float scale;
        int width;
    } cases[] = {{true, 2, 8}, {true, 3, 4}, {false, 2, 4}, {true, 1.5f, 6}};
    for (const auto& c : cases) {
        // Discards what was recorded so far, so the match below can come only from this case's
        // drawing.
        scope.Take();
        g.DrawBitmapWithName(TRectF{0, 0, 10, 10}, u"icon", c.apply, c.scale);
        EXPECT_THAT(scope.Take(), Contains(StartsWith("DrawBitmap " + std::to_string(c.width))))
            << c.apply << " " << c.scale;
    }
    // The scale suffix is written with a point whatever the locale says.
    const Char separator = FormatSettings.DecimalSeparator;
    // The separator is a setting of the whole program and is put back below for the tests that
    // follow. Were it used for the suffix, the look-up would ask for "icon_1,5", miss it and fall
    // back to the width 4.
    FormatSettings.DecimalSeparator = u',';
    EXPECT_EQ(TRurGraphics::GetBitmapFromPictureContainer(&container, u"icon", true, 1.5f)->Width(), 6);
    FormatSettings.DecimalSeparator = separator;
}

TEST_F(PictureContainerTest, ScaledBitmapsFallBackToTheContainer)
{
    Add(u"glyph_2", 8);
    Add(u"glyph", 4);
    TRurScaledBitmaps bitmaps(nullptr);
    // The container's pictures are reached only through a name in an item, so an empty collection
    // gives null however full the container is.
    EXPECT_EQ(TRurGraphics::GetScaledBitmap(&bitmaps, 1, &container), nullptr);
    bitmaps.AddBitmapName(u"glyph", 2);
    // The item says only "glyph"; at scale 2 the container's "glyph_2" is preferred, hence 8 and
    // not 4.
    EXPECT_EQ(TRurGraphics::GetScaledBitmap(&bitmaps, 2, &container)->Width(), 8);
    // A name the container does not have gives null, with no fallback to another picture.
    bitmaps.Items(0)->SetBitmapName(u"glyph_missing");
    EXPECT_EQ(TRurGraphics::GetScaledBitmap(&bitmaps, 2, &container), nullptr);
    TBitmap own;
    own.SetSize(3, 3);
    // An item with a bitmap of its own is used directly, so the width is 3 and not one of the
    // container's.
    bitmaps.AddDrawBitmap(&own, 1);
    EXPECT_EQ(TRurGraphics::GetScaledBitmap(&bitmaps, 1, &container)->Width(), 3);
}

TEST(RurGraphicsBitmaps, PlacementInARectangle)
{
    // Keeping the aspect, 100 by 50 shrinks by 0.4 to fit 40 by 40, giving 40 by 20. It grows to
    // 400 by 200 only when stretching is on and otherwise stays at its size. A target side of 0
    // gives an empty size. Without the aspect, stretching takes the target size and not stretching
    // keeps the original.
    const struct {
        float ow, oh, nw, nh;
        bool aspect, stretch;
        float w, h;
    } sizes[] = {{100, 50, 40, 40, true, false, 40, 20},   {100, 50, 400, 400, true, false, 100, 50},
                 {100, 50, 400, 400, true, true, 400, 200}, {100, 50, 0, 40, true, true, 0, 0},
                 {100, 50, 30, 20, false, true, 30, 20},    {100, 50, 30, 20, false, false, 100, 50}};
    for (const auto& s : sizes) {
        // Start at a value no case expects, so a result that was never written is noticed.
        float w = -1, h = -1;
        TRurGraphics::GetAspectSize(w, h, s.ow, s.oh, s.nw, s.nh, s.aspect, s.stretch, false);
        EXPECT_FLOAT_EQ(w, s.w);
        EXPECT_FLOAT_EQ(h, s.h);
    }
    TRecordingScope scope;
    TRurGraphics g(nullptr, false);
    TBitmap bitmap;
    bitmap.SetSize(10, 10);
    TPicture picture;
    picture.Assign(&bitmap);
    // Centred, the 10 by 10 picture starts at (100 - 10) / 2 = 45 and (50 - 10) / 2 = 20. The
    // calls below show the default placement at the top left and a stretch over the whole
    // rectangle.
    EXPECT_EQ(g.GetBitmapDrawRectangle(TRectF{0, 0, 100, 50}, &picture, false, false, true), (TRectF{45, 20, 55, 30}));
    EXPECT_EQ(g.GetBitmapDrawRectangle(TRectF{0, 0, 100, 50}, &picture), (TRectF{0, 0, 10, 10}));
    EXPECT_EQ(g.GetBitmapDrawRectangle(TRectF{0, 0, 100, 50}, &picture, false, true), (TRectF{0, 0, 100, 50}));
    EXPECT_EQ(g.GetBitmapDrawRectangle(TRectF{0, 0, 100, 50}, nullptr), TRectF{});

    TRurBitmap empty;
    scope.Take();
    // An empty picture must not throw, and the call still reaches the back end, as the record
    // shows.
    EXPECT_NO_THROW(g.DrawBitmap(TRectF{0, 0, 10, 10}, &empty));
    EXPECT_THAT(scope.Take(), Contains("DrawBitmap -1 -1 0 0 0 0 0 0 0 0"));
    // A part without width gives no bitmap, while a part 4 by 3 gives one that is 4 wide.
    EXPECT_EQ(g.DrawBitmapPartSync(TRectF{5, 5, 5, 10}, TRectF{0, 0, 10, 10}, &picture), nullptr);
    EXPECT_EQ(g.DrawBitmapPartSync(TRectF{0, 0, 4, 3}, TRectF{0, 0, 10, 10}, &picture)->Width(), 4);
}

TEST(RurScaledBitmaps, PicksTheExactScaleOrTheLargest)
{
    TRurScaledBitmaps bitmaps(nullptr);
    EXPECT_EQ(bitmaps.GetItemByScale(1), nullptr);
    bitmaps.Add(1);
    TRurScaledBitmap* two = bitmaps.Add(2);
    // No item has scale 1.5 yet, so the largest one is taken; once an exact match is added it wins
    // over the larger one.
    EXPECT_EQ(bitmaps.GetItemByScale(1.5f), two);
    TRurScaledBitmap* exact = bitmaps.Add(1.5f);
    EXPECT_EQ(bitmaps.GetItemByScale(1.5f), exact);

    TRurScaledBitmaps empty(nullptr);
    TBitmap bitmap;
    bitmap.SetSize(2, 2);
    TRurBitmap picture;
    picture.Assign(&bitmap);
    // Setting a bitmap for a scale the collection lacks adds an item with that scale.
    empty.SetBitmap(2, &picture);
    ASSERT_EQ(empty.Count(), 1);
    EXPECT_EQ(empty.Items(0)->Scale(), 2);
    EXPECT_EQ(empty.Bitmap(2)->Width(), 2);
    // A file that does not load leaves the collection as it was.
    EXPECT_THROW(empty.AddBitmapFromFile(u"no-such-glyph.png", 1.5f), Exception);
    EXPECT_EQ(empty.Count(), 1);
    // Had the failed load left an empty item for 1.5 behind, this would find that one and not the
    // picture at scale 2.
    EXPECT_EQ(empty.Bitmap(1.5f)->Width(), 2);

    // Fitting 200 by 100 into a square of 100 halves it to 100 by 50, and centring leaves (100 -
    // 50) / 2 = 25 above and below.
    EXPECT_EQ(FitRectF({0, 0, 200, 100}, {0, 0, 100, 100}), (TRectF{0, 25, 100, 75}));
    // The left edge 0.6 goes down to 0 and not to the nearest whole number, while 3.9 at the
    // bottom ends at 4.
    EXPECT_EQ(SnapRectF({0.6f, 1.2f, 10.4f, 3.9f}, false, 1), (TRectF{0, 1, 10, 4}));
    // One side of zero length is enough to make a rectangle empty, even though the other is 4
    // long.
    EXPECT_TRUE(IsRectFEmpty({5, 5, 5, 9}));
    EXPECT_EQ(IntersectRectF({0, 0, 5, 5}, {6, 6, 9, 9}), TRectF{});
    EXPECT_EQ(CopyRect({1, 2, 3, 4}), (TRect{1, 2, 3, 4}));
}

TEST(RurTypes, NumberCharacters)
{
    // More than decimal digits count: superscripts, fractions, Roman and circled numerals do too.
    // The slash is the character just below '0' and tests the lower edge of the digits; U+0600
    // shares a block with the Arabic digits without being a number.
    const struct {
        Char c;
        bool number;
    } cases[] = {{u'0', true},      {u'9', true},       {u'a', false},      {u'/', false},
                 {u'\u00B2', true}, {u'\u00BD', true},  {u'\u00C0', false}, {u'\u06F5', true},  // ² ½ À ۵
                 {u'\u0665', true}, {u'\u2163', true},  {u'\u2460', true},  {u'\u3007', true},  // ٥ Ⅳ ① 〇
                 {u'\uFF19', true}, {u'\uFF21', false}, {u'\u0600', false}, {u'\uFFFF', false}};
    for (const auto& c : cases)
        EXPECT_EQ(IsCharNumber(c.c), c.number) << int(c.c);
}

} // namespace
