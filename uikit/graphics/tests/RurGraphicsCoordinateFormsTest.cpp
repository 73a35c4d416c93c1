// The drawing object's coordinate forms called with integers, floating-point numbers and a mix of
// both: each call compiles without ambiguity and reaches the back end with the same geometry, and
// a fraction is kept wherever one is given.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <type_traits>

#include "PictureContainer.h"
#include "RecordingGraphicsContext.h"

using namespace RurGraphicsTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

// A drawing object on the recording back end with a 10 x 10 picture, a container holding it under
// the name "icon" and scaled pictures naming it.
class RurGraphicsCoordinateForms : public ::testing::Test {
protected:
    // Sets up the picture in the three ways the drawing calls reach it: directly through FPicture,
    // by name through the container, and through the scaled set, whose entry holds only the name.
    RurGraphicsCoordinateForms()
    {
        // The expected rectangles of GetBitmapDrawRectangle rest on this size: another one would
        // move the centred result 45, 20, 55, 30.
        FBitmap.SetSize(10, 10);
        FPicture.Assign(&FBitmap);
        TPictureItem* item = FContainer.Items()->Add();
        // The same spelling is used by the entry in FScaled and by the DrawBitmapWithName calls;
        // all three must change together.
        item->SetName(u"icon");
        item->Picture()->Assign(&FBitmap);
        FScaled.AddBitmapName(u"icon", 1);
        g.SetPictureContainer(&FContainer);
        // Drops whatever the setup itself recorded, so that the first call measured starts from an
        // empty log.
        FScope.Take();
    }

    // A part cut out, logged as a drawing request with its size.
    void Kept(const std::unique_ptr<TRurBitmap>& APart)
    {
        // DrawBitmapPartSync hands back a bitmap instead of painting it, so its outcome is written
        // into the log by hand to be compared like any other form. Only the width and height are
        // compared, not the pixels.
        FScope.Log.push_back("Draw kept " + std::to_string(APart->Width()) + " " + std::to_string(APart->Height()));
    }

    // Runs one call and returns the drawing requests it caused, as text. Taking the log here also
    // leaves it empty for the next call, which lets the three variants of a form be compared one
    // after another.
    std::vector<std::string> Requests(const std::function<void()>& ACall)
    {
        ACall();
        return Drawing(FScope.Take());
    }

    // Declared before the drawing object because members are built in this order and destroyed in
    // reverse: the recording is in place when g is created and is still there when g goes.
    TRecordingScope FScope;
    TRurGraphics g{nullptr, false};
    TBitmap FBitmap;
    TPicture FPicture;
    TPictureContainer FContainer{nullptr};
    TRurScaledBitmaps FScaled{nullptr};
    // Arguments for the text form that takes three more strings; the tests do not look at them
    // afterwards.
    String FID, FValue, FType;
};

} // namespace

// The integer call of each form sets the reference and the other two must log exactly the same
// text. Ambiguity is checked earlier, by the compiler: an overload that cannot be chosen stops the
// build.
TEST_F(RurGraphicsCoordinateForms, IntegersFloatsAndAMixReachTheSameGeometry)
{
    TPicture* p = &FPicture;
    const TRurGraphicsCorners corner{gcTopLeft};
    const struct {
        const char* Name;
        // Wrapping the calls in std::function lets forms with quite different parameters share one
        // table. The lambdas capture by reference, so they must run while the fixture and the
        // locals above are alive.
        std::function<void()> Integers, Floats, Mixed;
    } forms[] = {
        {"rectangle", [&] { g.DrawRectangle(2, 4, 12, 9); }, [&] { g.DrawRectangle(2.0, 4.0f, 12.0, 9.0f); },
         [&] { g.DrawRectangle(2, 4.0, 12.0f, 9); }},
        {"rectangle sides", [&] { g.DrawRectangle(2, 4, 12, 9, {gsTop}, gcrmNone); },
         [&] { g.DrawRectangle(2.0f, 4.0f, 12.0f, 9.0f, {gsTop}, gcrmNone); },
         [&] { g.DrawRectangle(2.0, 4, 12, 9.0, {gsTop}, gcrmNone); }},
        {"round rectangle", [&] { g.DrawRoundRectangle(2, 4, 12, 9, 3, corner); },
         [&] { g.DrawRoundRectangle(2.0, 4.0, 12.0, 9.0, 3.0f, corner); },
         [&] { g.DrawRoundRectangle(2, 4, 12.0, 9, 3, corner); }},
        {"round rectangle, rectangle", [&] { g.DrawRoundRectangle(TRect{2, 4, 12, 9}, 3, corner); },
         [&] { g.DrawRoundRectangle(TRectF{2, 4, 12, 9}, 3.0f, corner); },
         [&] { g.DrawRoundRectangle(TRectF{2, 4, 12, 9}, 3, corner); }},
        {"ellipse", [&] { g.DrawEllipse(2, 4, 12, 9); }, [&] { g.DrawEllipse(2.0f, 4.0f, 12.0f, 9.0f); },
         [&] { g.DrawEllipse(2, 4.0f, 12, 9.0); }},
        {"focus rectangle", [&] { g.DrawFocusRectangle(2, 4, 12, 9, clRed); },
         [&] { g.DrawFocusRectangle(2.0, 4.0, 12.0, 9.0, clRed); },
         [&] { g.DrawFocusRectangle(2.0f, 4, 12, 9, clRed); }},
        {"arc", [&] { g.DrawArc(TPoint{5, 6}, TPoint{3, 2}, 10, 90); },
         [&] { g.DrawArc(TPointF{5, 6}, TPointF{3, 2}, 10.0f, 90.0f); },
         [&] { g.DrawArc(TPoint{5, 6}, TPoint{3, 2}, 10, 90.0); }},
        {"bitmap", [&] { g.DrawBitmap(2, 4, 12, 9, p, true); }, [&] { g.DrawBitmap(2.0, 4.0, 12.0, 9.0, p, true); },
         [&] { g.DrawBitmap(2, 4.0f, 12, 9, p, true); }},
        {"bitmap at a point", [&] { g.DrawBitmap(2, 4, p); }, [&] { g.DrawBitmap(2.0f, 4.0f, p); },
         [&] { g.DrawBitmap(2, 4.0, p); }},
        {"bitmap part", [&] { g.DrawBitmapPart(1, 1, 6, 6, 2, 4, 12, 9, p, false, true); },
         [&] { g.DrawBitmapPart(1.0, 1.0, 6.0, 6.0, 2.0, 4.0, 12.0, 9.0, p, false, true); },
         [&] { g.DrawBitmapPart(1, 1.0f, 6, 6, 2.0, 4, 12, 9, p, false, true); }},
        // The placement flags of a part kept are taken and change nothing.
        {"bitmap part kept", [&] { Kept(g.DrawBitmapPartSync(1, 1, 6, 5, 2, 4, 12, 9, p, true, true, true, true)); },
         [&] { Kept(g.DrawBitmapPartSync(1.0f, 1.0f, 6.0f, 5.0f, 2.0f, 4.0f, 12.0f, 9.0f, p)); },
         [&] { Kept(g.DrawBitmapPartSync(1, 1, 6.0, 5, 2, 4, 12, 9, p, false)); }},
        {"named bitmap", [&] { g.DrawBitmapWithName(2, 4, 12, 9, u"icon"); },
         [&] { g.DrawBitmapWithName(2.0, 4.0, 12.0, 9.0, u"icon"); },
         [&] { g.DrawBitmapWithName(2, 4, 12.0f, 9, u"icon"); }},
        {"scaled bitmap", [&] { g.DrawScaledBitmap(2, 4, 12, 9, &FScaled, 1); },
         [&] { g.DrawScaledBitmap(2.0f, 4.0f, 12.0f, 9.0f, &FScaled, 1.0f); },
         [&] { g.DrawScaledBitmap(2, 4.0, 12, 9, &FScaled, 1); }},
        {"text", [&] { g.DrawText(2, 4, 120, 30, u"text", true, gtaCenter); },
         [&] { g.DrawText(2.0, 4.0, 120.0, 30.0, u"text", true, gtaCenter); },
         [&] { g.DrawText(2, 4.0f, 120, 30, u"text", true, gtaCenter); }},
        {"text with controls", [&] { g.DrawText(2, 4, 120, 30, u"text", FID, FValue, FType, false, gtaTrailing); },
         [&] { g.DrawText(2.0f, 4.0f, 120.0f, 30.0f, u"text", FID, FValue, FType, false, gtaTrailing); },
         [&] { g.DrawText(2.0, 4, 120, 30.0f, u"text", FID, FValue, FType, false, gtaTrailing); }},
        {"text at a point", [&] { g.DrawText(TPointF{2, 4}, u"text", 0); },
         [&] { g.DrawText(TPointF{2.0f, 4.0f}, u"text", 0.0f); }, [&] { g.DrawText(TPointF{2, 4.0f}, u"text", 0.0); }},
    };
    for (const auto& form : forms) {
        const std::vector<std::string> integers = Requests(form.Integers);
        // Two empty logs would compare equal, so without this a form that draws nothing would
        // pass.
        EXPECT_THAT(integers, Not(IsEmpty())) << form.Name;
        EXPECT_EQ(Requests(form.Floats), integers) << form.Name;
        EXPECT_EQ(Requests(form.Mixed), integers) << form.Name;
    }

    // A drawing object on a bitmap of its own takes its size in whole pixels, given as any number.
    const std::unique_ptr<TRurGraphics> made[] = {TRurGraphics::CreateBitmapCanvas(40, 20, false, false),
                                                  TRurGraphics::CreateBitmapCanvas(40.0, 20.0f, true, false),
                                                  TRurGraphics::CreateNativeBitmapCanvas(40, 20.0)};
    // The sizes 40.0 and 20.0f must end up as the same whole pixels as 40 and 20, whichever of the
    // two creating functions is called.
    for (const auto& m : made) {
        EXPECT_EQ(m->Bitmap()->Width(), 40);
        EXPECT_EQ(m->Bitmap()->Height(), 20);
    }

    // Where the integer form answers in integers, integers alone choose it.
    static_assert(std::is_same_v<decltype(g.GetBitmapDrawRectangle(0, 0, 100, 50, p)), TRect>);
    // A single 0.0 among integers is enough to turn the result into a TRectF. The call inside
    // decltype is never run.
    static_assert(std::is_same_v<decltype(g.GetBitmapDrawRectangle(0, 0.0, 100, 50, p)), TRectF>);
    // The 10 x 10 picture keeps its size and is centred: (100 - 10) / 2 = 45 from the left and (50
    // - 10) / 2 = 20 from the top, which gives 55 and 30 for the far edges.
    EXPECT_EQ(g.GetBitmapDrawRectangle(0, 0, 100, 50, p, false, false, true), (TRect{45, 20, 55, 30}));
    EXPECT_EQ(g.GetBitmapDrawRectangle(0.0f, 0.0f, 100.0f, 50.0f, p, false, false, true), (TRectF{45, 20, 55, 30}));
    // With these flags the picture fills the whole area, so the right edge shows whether the half
    // survived: an integer result would end at a whole number.
    EXPECT_EQ(g.GetBitmapDrawRectangle(0, 0, 100.5, 50, p, false, true), (TRectF{0, 0, 100.5, 50}));
}

// Each call mixes one fractional argument with integers and is held to the exact log, so a
// fraction cut off on the way shows as a different number.
TEST_F(RurGraphicsCoordinateForms, AFractionIsKeptWhereverOneIsGiven)
{
    const TRurGraphicsCorners corner{gcTopLeft};
    // The fraction is in one coordinate only; it has to arrive in the filling and in the outline,
    // which are logged in that order.
    EXPECT_THAT(Requests([&] { g.DrawRoundRectangle(0, 0, 10.5, 10, 3, corner); }),
                ElementsAre("FillRoundRect 0 0 10.5 10 3 1 2", "DrawRoundRect 0 0 10.5 10 3 1 2"));
    // Here the coordinates are all integers and only the rounding has a fraction: 2.5 must not
    // become 2 because of them.
    EXPECT_THAT(Requests([&] { g.DrawRoundRectangle(0, 0, 10, 10, 2.5f, corner); }),
                ElementsAre("FillRoundRect 0 0 10 10 2.5 1 2", "DrawRoundRect 0 0 10 10 2.5 1 2"));
    // The integer rectangle must not pull the rounding to an integer either; the log is the same
    // as for the four separate coordinates.
    EXPECT_THAT(Requests([&] { g.DrawRoundRectangle(TRect{0, 0, 10, 10}, 2.5f, corner, gcrmNone); }),
                ElementsAre("FillRoundRect 0 0 10 10 2.5 1 2", "DrawRoundRect 0 0 10 10 2.5 1 2"));
    // Integer points with a fractional first angle: 0.5 would become 0 if the points decided the
    // type of the angles.
    EXPECT_THAT(Requests([&] { g.DrawArc(TPoint{5, 5}, TPoint{3, 3}, 0.5f, 90); }),
                ElementsAre("FillArc 5 5 3 3 0.5 90", "DrawArc 5 5 3 3 0.5 90"));
}
