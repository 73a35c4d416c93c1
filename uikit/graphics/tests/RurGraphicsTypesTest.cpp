/*
 * Exercises the drawing state objects (fills, strokes, fonts, gradient items, save states), the
 * named colour table, the colour helpers and the gradient painting. A counter hooked to an
 * object's change event adds up notifications, so most expected counts are running totals and
 * depend on the order of the calls before them. Painting is checked by reading single pixels back
 * from a small bitmap washed white beforehand. Tests that need the persistence unit or the colour
 * table start and stop it themselves, so neither stays running for the tests that follow.
 */
#include <gtest/gtest.h>

#include "RurGraphicsTypes_Colors.h"
#include "RurPersistence.h"

namespace {

// Counts the notifications of one object.
struct ChangeCounter {
    int Count = 0;
    // The closure keeps the address of this counter, so notifications raise Count in this very
    // object and not in a copy of it.
    TNotifyEvent Handler()
    {
        return [this](TObject*) { ++Count; };
    }
};

// Pixels of a 20 x 10 canvas painted other than white outside the rectangle.
int PaintedBeside(TCanvas& ACanvas, const TRect& ARect)
{
    int painted = 0;
    // The bounds are fixed, so the canvas must be at least 20 x 10. Each comparison adds 0 or 1,
    // and a stray pixel painted exactly white goes uncounted.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            painted += !ARect.Contains(TPoint{x, y}) && ACanvas.Pixels(x, y) != 0xFFFFFF;
    return painted;
}

} // namespace

TEST(RurGraphicsFill, DefaultsAndColourSetterRule)
{
    TRurGraphicsFill fill(gfkGradient, 0x123456);
    EXPECT_EQ(fill.Kind(), gfkGradient);
    EXPECT_EQ(fill.Color(), 0x123456);
    // The constructor is given only the kind and the main colour; from here on the checks cover
    // what it sets by itself.
    EXPECT_EQ(fill.ColorTo(), 0x808080);
    EXPECT_EQ(fill.ColorMirror(), gcNoColor);
    EXPECT_EQ(fill.GradientCenterColor(), gcNoColor);
    EXPECT_EQ(fill.Orientation(), gfoVertical);
    EXPECT_EQ(fill.TextureMode(), gtmStretch);
    EXPECT_FLOAT_EQ(fill.Opacity(), 1);
    EXPECT_EQ(fill.GradientMatrix(), TRurGraphicsMatrix::Identity());

    ChangeCounter changes;
    fill.SetOnChanged(changes.Handler());
    // One fill goes through all rows, so a row's total includes the rows above it and the rows
    // cannot be reordered.
    struct Case {
        TColor Set;
        TColor Stored;
        int Notifications; // running total
    } cases[] = {
        {clRed, clRed, 1},     {clRed, clRed, 1},                // the same colour again: silent
        {clNone, gcNoColor, 2}, {clNone, gcNoColor, 3},          // compared against the stored value
        {clDefault, gcDefaultColor, 4},
    };
    for (const Case& c : cases) {
        fill.SetColor(c.Set);
        EXPECT_EQ(fill.Color(), c.Stored) << c.Set;
        EXPECT_EQ(changes.Count, c.Notifications) << c.Set;
    }

    // The stroke follows the same rule and turns clNone into gcNoColor.
    TRurGraphicsStroke stroke(gskSolid, 0xC0C0C0);
    stroke.SetColor(clNone);
    EXPECT_EQ(stroke.Color(), gcNoColor);
}

TEST(RurGraphicsFill, UpdatesHoldNotificationsBack)
{
    TRurGraphicsFill fill(gfkSolid, 0xFFFFFF);
    ChangeCounter changes;
    fill.SetOnChanged(changes.Handler());
    // Updates nest: three changes are made at depth two, the inner EndUpdate reports nothing, and
    // the outer one reports them all as a single notification.
    fill.BeginUpdate();
    fill.BeginUpdate();
    fill.SetKind(gfkGradient);
    fill.SetGradientAngle(45);
    fill.AddGradientItem(clRed, 0.5f, 0.25f);
    fill.EndUpdate();
    EXPECT_EQ(changes.Count, 0);
    fill.EndUpdate();
    EXPECT_EQ(changes.Count, 1);

    // Items report through the collection; so does the texture picture.
    fill.GradientItems()->GetItemEx(0)->SetPosition(0.75f);
    EXPECT_EQ(changes.Count, 2);
    fill.ClearGradientItems();
    EXPECT_EQ(fill.GradientItems()->Count(), 0);
    EXPECT_EQ(changes.Count, 3);
    // Unlike the colour, the centre point is not compared with the stored value, so setting it
    // twice takes the count from 3 to 5. Opacity is compared: it is already 1, so setting 1 stays
    // silent.
    fill.SetGradientCenterPoint({1, 2});
    fill.SetGradientCenterPoint({1, 2});
    EXPECT_EQ(changes.Count, 5);
    fill.SetOpacity(1);
    EXPECT_EQ(changes.Count, 5);
}

TEST(RurGraphicsFill, AssignBetweenFillsAndStrokes)
{
    TRurGraphicsFill source(gfkGradient, clRed);
    source.SetColorTo(clBlue);
    source.SetOpacity(0.5f);
    source.SetGradientType(gfgtRadial);
    source.SetGradientCenterColor(clGreen);
    // The source gets a matrix other than identity so that the check on the target can tell a
    // matrix left alone from a copied one.
    source.SetGradientMatrix(TRurGraphicsMatrix::CreateScaling(2, 2));
    source.AddGradientItem(clYellow, 0.3f, 0.7f);

    TRurGraphicsFill target(gfkSolid, 0xFFFFFF);
    ChangeCounter changes;
    target.SetOnChanged(changes.Handler());
    // Assign changes many properties and the items, yet reports once.
    target.Assign(&source);
    EXPECT_EQ(changes.Count, 1);
    EXPECT_EQ(target.Kind(), gfkGradient);
    EXPECT_EQ(target.ColorTo(), clBlue);
    EXPECT_FLOAT_EQ(target.Opacity(), 0.5f);
    EXPECT_EQ(target.GradientType(), gfgtRadial);
    EXPECT_EQ(target.GradientCenterColor(), clGreen);
    ASSERT_EQ(target.GradientItems()->Count(), 1);
    EXPECT_FLOAT_EQ(target.GradientItems()->GetItemEx(0)->Opacity(), 0.7f);
    EXPECT_EQ(target.GradientMatrix(), TRurGraphicsMatrix::Identity()); // the matrix stays

    TRurGraphicsStroke stroke(gskDash, clGreen);
    stroke.SetWidth(3);
    // A fill has no dashes, so the dashed stroke becomes a solid fill of the stroke's colour. The
    // second gradient colours are cleared to gcNoColor and the opacity of 0.5 taken from the
    // source goes back to 1.
    target.Assign(&stroke);
    EXPECT_EQ(target.Kind(), gfkSolid);
    EXPECT_EQ(target.Color(), clGreen);
    EXPECT_EQ(target.ColorTo(), gcNoColor);
    EXPECT_EQ(target.ColorMirrorTo(), gcNoColor);
    EXPECT_FLOAT_EQ(target.Opacity(), 1);

    // In the other direction a gradient fill gives a solid stroke in its main colour, and the
    // width of 3 set above returns to 1.
    stroke.Assign(&source);
    EXPECT_EQ(stroke.Kind(), gskSolid);
    EXPECT_EQ(stroke.Color(), clRed);
    EXPECT_FLOAT_EQ(stroke.Width(), 1);

    // A class the fill does not know is accepted without an exception, while a gradient item
    // refuses it with EConvertError. The count of 3 is one for the first Assign to the target plus
    // two for the stroke and the string list together.
    TStringList other;
    EXPECT_NO_THROW(target.Assign(&other));
    EXPECT_EQ(changes.Count, 3);
    TRurGraphicsFillGradientItem* item = target.AddGradientItem(clRed, 0, 1);
    EXPECT_THROW(item->Assign(&other), EConvertError);
}

TEST(RurGraphicsFill, StreamedDefaults)
{
    // Width 1, opacity 1 and position 0 are the unstreamed values.
    auto stored = [](const TObject& object, const char16_t* name) {
        const TPropInfo* prop = GetPropInfo(object, name);
        // An unknown property name also yields false, so the later checks that expect true for
        // Width and Position prove those names are found as well.
        return prop && IsStoredProp(object, *prop);
    };
    TRurGraphicsStroke stroke(gskSolid, 0xC0C0C0);
    EXPECT_FALSE(stored(stroke, u"Width"));
    stroke.SetWidth(2);
    EXPECT_TRUE(stored(stroke, u"Width"));

    TRurGraphicsFill fill(gfkSolid, 0xFFFFFF);
    TRurGraphicsFillGradientItem* item = fill.AddGradientItem(clRed, 0, 1);
    EXPECT_FALSE(stored(*item, u"Opacity"));
    EXPECT_FALSE(stored(*item, u"Position"));
    item->SetPosition(0.5f);
    EXPECT_TRUE(stored(*item, u"Position"));
}

TEST(RurGraphicsFillGradientItems, TypedItemsOfTheirItemClass)
{
    TRurGraphicsFill fill(gfkGradient, 0xFFFFFF);
    TRurGraphicsFillGradientItems* items = fill.GradientItems();
    EXPECT_EQ(items->ItemClass(), TRurGraphicsFillGradientItems::GetGradientItemClass());
    EXPECT_EQ(items->ItemClass(), TRurGraphicsFillGradientItem::StaticClass());

    fill.AddGradientItem(clRed, 0, 1);
    fill.AddGradientItem(clBlue, 1, 1);
    // The enumerator starts before the first item, so MoveNext must succeed before Current is
    // read; ASSERT ends the test otherwise.
    auto enumerator = items->GetEnumerator();
    ASSERT_TRUE(enumerator->MoveNext());
    EXPECT_EQ(enumerator->Current()->Color(), clRed);
    ASSERT_TRUE(enumerator->MoveNext());
    EXPECT_EQ(enumerator->Current()->Color(), clBlue);
    EXPECT_FALSE(enumerator->MoveNext());
}

// The colour object carries the kit's JSON members.
TEST(RurGraphicsTypes, ColourObjectSavesItselfAsJSON)
{
    // Paired with the Finalize call at the end. The checks between are EXPECT, because a failing
    // ASSERT would return early and skip that call.
    RurPersistenceInitialize();
    TRurGraphicsColorObject color(clRed);
    // Only the type name is written; the red passed to the constructor does not appear in the
    // text.
    EXPECT_EQ(color.ToJSON(), u"{\"$type\":\"TRurGraphicsColorObject\"}");
    EXPECT_EQ(color.JSON(), color.ToJSON());
    TStringStream stream;
    color.SaveToJSONStream(stream);
    EXPECT_EQ(stream.DataString(), color.ToJSON());
    EXPECT_NO_THROW(color.SetJSON(u"{}"));
    RurPersistenceFinalize();
}

// The drawing state objects save and load themselves through the same members.
TEST(RurGraphicsTypes, StateObjectsRoundTripThroughTheirJSONMembers)
{
    RurPersistenceInitialize();
    TRurGraphicsFill fill(gfkGradient, clRed);
    // The copy starts with another kind and colour, so matching values afterwards can only come
    // from the JSON.
    TRurGraphicsFill fillCopy(gfkSolid, clBlue);
    fillCopy.FromJSON(fill.ToJSON());
    EXPECT_EQ(fillCopy.Kind(), gfkGradient);
    EXPECT_EQ(fillCopy.Color(), clRed);

    TRurGraphicsStroke stroke(gskDash, clLime);
    TRurGraphicsStroke strokeCopy(gskSolid, clBlue);
    strokeCopy.SetJSON(stroke.JSON());
    EXPECT_EQ(strokeCopy.Kind(), gskDash);
    EXPECT_EQ(strokeCopy.Color(), clLime);

    TRurGraphicsFont font;
    font.SetName(u"Arial");
    TRurGraphicsFont fontCopy;
    fontCopy.FromJSON(font.ToJSON());
    EXPECT_EQ(fontCopy.Name(), u"Arial");

    TRurGraphicsFillGradientItem* item = fill.AddGradientItem(clBlue, 0.5f, 1);
    TRurGraphicsFillGradientItem* itemCopy = fillCopy.AddGradientItem(clRed, 0, 1);
    itemCopy->FromJSON(item->ToJSON());
    EXPECT_EQ(itemCopy->Color(), clBlue);
    EXPECT_EQ(itemCopy->Position(), 0.5f);
    // The collection is written as a bare array of its items' own texts. The fill holds exactly
    // one item here, so no separator is needed.
    EXPECT_EQ(fill.GradientItems()->ToJSON(), u"[" + item->ToJSON() + u"]");

    TRurGraphicsSaveState state;
    EXPECT_EQ(state.ToJSON(), u"{\"$type\":\"TRurGraphicsSaveState\"}");
    RurPersistenceFinalize();
}

TEST(RurGraphicsFont, ChangesAndSaveState)
{
    TRurGraphicsFont font;
    EXPECT_EQ(font.Height(), -11);
    ChangeCounter changes;
    font.SetOnChanged(changes.Handler());
    font.SetName(u"Arial");
    font.SetStyle(TFontStyles{fsBold});
    EXPECT_EQ(changes.Count, 2);
    font.BeginUpdate();
    // The size change waits for EndUpdate, as with fills.
    font.SetSize(20);
    EXPECT_EQ(changes.Count, 2);
    font.EndUpdate();
    EXPECT_EQ(changes.Count, 3);

    TRurGraphicsSaveState state;
    EXPECT_EQ(state.Fill()->Kind(), gfkSolid);
    EXPECT_EQ(state.Fill()->Color(), 0xFFFFFF);
    EXPECT_EQ(state.Stroke()->Color(), 0xC0C0C0);
    state.SetFont(&font);
    EXPECT_EQ(state.Font()->Name(), u"Arial");
}

TEST(RurGraphicsTypes, NamedColourTable)
{
    // Holds only while nothing run earlier has left the table started.
    EXPECT_EQ(NamedColorList(), nullptr);
    RurGraphicsTypesInitialize();
    TStringList* names = NamedColorList();
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(GetNamedColorList(), names);
    EXPECT_EQ(names->Count(), 160);
    struct Case {
        const char16_t* Name;
        // Colours are written blue, green, red from the high byte down, so web colour F0F8FF
        // (aliceblue) stands as 0xFFF8F0. A value of -1 marks a name that must be missing from the
        // table.
        TColor Color;
    } cases[] = {{u"aliceblue", 0xFFF8F0}, {u"red", 0x0000FF}, {u"RebeccaPurple", -1}, {u"DarkSlateGrey", 0x4F4F2F},
                 {u"yellowgreen", 0x32CD9A}};
    for (const Case& c : cases) {
        int index = names->IndexOf(c.Name);
        if (c.Color == -1) {
            EXPECT_LT(index, 0) << ToUtf8(c.Name);
            continue;
        }
        ASSERT_GE(index, 0) << ToUtf8(c.Name);
        EXPECT_EQ(static_cast<TRurGraphicsColorObject*>(names->Objects(index))->Color(), c.Color) << ToUtf8(c.Name);
    }
    // Comparing each name with its predecessor proves the whole list sorted without regard to
    // case.
    for (int i = 1; i < names->Count(); ++i)
        EXPECT_LE(CompareText(names->Strings(i - 1), names->Strings(i)), 0);
    RurGraphicsTypesFinalize();
    EXPECT_EQ(NamedColorList(), nullptr);
    // A later start offers the table again.
    RurGraphicsTypesInitialize();
    ASSERT_NE(NamedColorList(), nullptr);
    EXPECT_EQ(NamedColorList()->Count(), 160);
    RurGraphicsTypesFinalize();
}

TEST(RurGraphicsTypes, ColourHelpers)
{
    // Red goes into the lowest byte: 0x12, 0x34, 0x56 becomes 0x563412.
    EXPECT_EQ(MakeRGB(0x12, 0x34, 0x56), 0x563412);
    EXPECT_EQ(MakeRGBColor(0x12, 0x34, 0x56), 0x563412);
    EXPECT_EQ(LightenColor(0x204080, 0), 0x204080);
    EXPECT_EQ(LightenColor(0x204080, 100), 0xFFFFFF);
    // Half of the way from 0 to 255 is 127.5, which comes out as 128, or 0x80.
    EXPECT_EQ(LightenColor(0x000000, 50), 0x808080);
    // clBtnFace is a system colour index and not an RGB value, so it has to be resolved even when
    // nothing is lightened.
    EXPECT_EQ(LightenColor(clBtnFace, 0), ColorToRGB(clBtnFace));
    // The same up to 100 percent; beyond it white is held, where LightenColor wraps.
    const struct {
        TColor Color;
        Byte Percent;
        TColor Expected;
    } blends[] = {{0x204080, 0, 0x204080}, {0x000000, 50, 0x808080}, {0x204080, 100, 0xFFFFFF},
                  {0x646464, 200, 0xFFFFFF}, {0x000000, 255, 0xFFFFFF}};
    for (const auto& b : blends)
        EXPECT_EQ(BlendToWhite(b.Color, b.Percent), b.Expected) << b.Percent;
    // Moving 100 (0x64) by 200 percent of its distance to 255 gives 100 + 310 = 410, which no
    // longer fits a byte.
    EXPECT_NE(LightenColor(0x646464, 200), 0xFFFFFF);
}

TEST(RurGraphicsTypes, RoundedGradientBands)
{
    TBitmap bitmap(20, 10);
    TCanvas& canvas = *bitmap.Canvas();
    canvas.Brush()->SetColor(clWhite);
    canvas.FillRect(Rect(0, 0, 20, 10));
    // A clear brush and a lime pen are set so that the checks after the drawing can show both are
    // left as the caller had them.
    canvas.Brush()->SetStyle(bsClear);
    canvas.Pen()->SetColor(clLime);

    DrawRoundedGradient(canvas, clBlack, clWhite, Rect(0, 0, 20, 10), 0, 0, true);
    EXPECT_EQ(canvas.Pixels(0, 5), 0x000000);
    EXPECT_EQ(canvas.Pixels(10, 5), 0x808080); // 128 of 255 after ten of twenty steps
    // Band n has 255 * n / 20, so the last one, at 19, gives 242 (0xF2) and stops short of the end
    // colour.
    EXPECT_EQ(canvas.Pixels(19, 0), 0xF2F2F2); // 255 * 19 / 20 rounded
    EXPECT_EQ(canvas.Brush()->Style(), bsClear);
    EXPECT_EQ(canvas.Pen()->Color(), clLime);

    // Rounded left corners: the first columns stand back from the top and bottom.
    canvas.Brush()->SetColor(clWhite);
    canvas.Brush()->SetStyle(bsSolid);
    canvas.FillRect(Rect(0, 0, 20, 10));
    // Both colours are red, so every painted pixel has the same value and only the shape of the
    // corners is under test.
    DrawRoundedGradient(canvas, clRed, clRed, Rect(0, 0, 20, 10), 4, RoundedTopLeft | RoundedBottomLeft, true);
    EXPECT_EQ(canvas.Pixels(0, 0), 0xFFFFFF);
    EXPECT_EQ(canvas.Pixels(0, 9), 0xFFFFFF);
    EXPECT_EQ(canvas.Pixels(0, 5), clRed);
    EXPECT_EQ(canvas.Pixels(19, 0), clRed);
    // The same corners named as a set.
    canvas.FillRect(Rect(0, 0, 20, 10));
    // The wash above relies on the brush still being solid white after the previous drawing.
    DrawCanvasGradient(canvas, clRed, clRed, true, {gcTopLeft, gcBottomLeft}, 4, Rect(0, 0, 20, 10));
    EXPECT_EQ(canvas.Pixels(0, 0), 0xFFFFFF);
    EXPECT_EQ(canvas.Pixels(0, 9), 0xFFFFFF);
    EXPECT_EQ(canvas.Pixels(0, 5), clRed);
    EXPECT_EQ(canvas.Pixels(19, 0), clRed);

    // An empty rectangle still paints its one band.
    EXPECT_NO_THROW(DrawRoundedGradient(canvas, clRed, clBlue, Rect(5, 5, 5, 5), 0, 0, false));

    // A rectangle given right to left or bottom to top paints the same area set the right way
    // round, from the start colour at its left or top, and nothing beside it.
    for (bool horizontal : {true, false}) {
        // Names the direction in a failure message, since both passes share the same checks.
        SCOPED_TRACE(horizontal ? "horizontal" : "vertical");
        canvas.Brush()->SetColor(clWhite);
        canvas.FillRect(Rect(0, 0, 20, 10));
        DrawRoundedGradient(canvas, clBlack, clWhite, Rect(15, 8, 5, 2), 0, 0, horizontal);
        EXPECT_EQ(canvas.Pixels(5, 2), 0x000000);
        // This is the last column and row inside the area. The final band stays below the white
        // end colour, so a painted pixel can be told from the background.
        EXPECT_NE(canvas.Pixels(14, 7), 0xFFFFFF);
        EXPECT_EQ(PaintedBeside(canvas, Rect(5, 2, 15, 8)), 0);

        // A radius beyond half the rectangle's height rounds it to a capsule, not beyond it.
        canvas.FillRect(Rect(0, 0, 20, 10));
        // The area is 6 high, so a radius of 30 has to be held to 3.
        DrawRoundedGradient(canvas, clRed, clRed, Rect(5, 2, 15, 8), 30, 15, horizontal);
        EXPECT_EQ(canvas.Pixels(10, 5), clRed);
        EXPECT_EQ(PaintedBeside(canvas, Rect(5, 2, 15, 8)), 0);
    }
}

TEST(RurTypes, EmptyPictures)
{
    EXPECT_TRUE(IsBitmapEmpty(nullptr));
    // A picture without a graphic counts as empty, just as a null pointer does.
    TRurBitmap picture;
    EXPECT_TRUE(IsBitmapEmpty(&picture));
    EXPECT_FALSE(picture.HasSVG());
    EXPECT_EQ(picture.SVG(), nullptr);
    TBitmap bitmap(2, 2);
    picture.SetGraphic(&bitmap);
    EXPECT_FALSE(IsBitmapEmpty(&picture));

    // The fill copies its texture and hears of its changes.
    TRurGraphicsFill fill(gfkTexture, 0);
    ChangeCounter changes;
    fill.SetOnChanged(changes.Handler());
    fill.SetTexture(&picture);
    EXPECT_FALSE(IsBitmapEmpty(fill.Texture()));
    EXPECT_NE(fill.Texture(), &picture);
    // The exact number of notifications for setting a texture is left open; what follows is only
    // compared with this value.
    int afterSet = changes.Count;
    EXPECT_GE(afterSet, 1);
    // Clearing the fill's own copy, without going through the fill's setter, must still reach the
    // fill's handler.
    fill.Texture()->SetGraphic(nullptr);
    EXPECT_GT(changes.Count, afterSet);
}
