// The shape's geometry (point generators, the drawer), its appearance and background, its
// properties and its anchors. Painting and clipping are in RurShape_Paint.cpp.
#include "RurShape.h"

#include <cmath>
#include <numbers>

#include "Forms.h"
#include "Math.h"
#include "Messages.h"
#include "PictureContainer.h"
#include "RurHTML.h"
#include "RurStyleIF.h"
#include "RurAnchors.h"
#include "RurVersion.h"

using namespace RurShape;

namespace {

int RoundInt(double AValue) { return int(Round(AValue)); }

} // namespace

// ---- Point generators -------------------------------------------------------------------------------

TPointArray RectPoints(int X1, int Y1, int X2, int Y2) { return {{X1, Y1}, {X2, Y1}, {X2, Y2}, {X1, Y2}}; }

// The base lies on the bottom edge and the tip halfway along the top: 0, 0, 100, 100 gives (0,
// 100), (50, 0), (100, 100).
TPointArray TrianglePoints(int X1, int Y1, int X2, int Y2)
{
    return {{X1, Y2}, {X1 + (X2 - X1) / 2, Y1}, {X2, Y2}};
}

// Six tips and six notches on a grid of thirds across and quarters down. The integer divisions
// drop remainders: at 100 by 100, t is 33 and q is 25, so the right tips lie at x = 99 while the
// lowest one reaches 100.
TPointArray StarPoints(int X1, int Y1, int X2, int Y2)
{
    const int w = X2 - X1, h = Y2 - Y1, t = w / 3, q = h / 4;
    return {{X1, Y1 + q},           {X1 + t, Y1 + q},         {X1 + w / 2, Y1},     {X1 + 2 * t, Y1 + q},
            {X1 + 3 * t, Y1 + q},   {X1 + 2 * t + t / 2, Y1 + h / 2},              {X1 + 3 * t, Y1 + 3 * q},
            {X1 + 2 * t, Y1 + 3 * q}, {X1 + w / 2, Y1 + 4 * q}, {X1 + t, Y1 + 3 * q}, {X1, Y1 + 3 * q},
            {X1 + t / 2, Y1 + 2 * q}};
}

// Walks an ellipse inside the given box in steps of about one pixel. Angles are in degrees from
// the right-hand side and grow clockwise on screen, because y points down. Forward only decides
// from which end the points are listed.
TPointArray ArcPoints(int X1, int Y1, int X2, int Y2, double StartAngle, double EndAngle, bool Forward)
{
    // The box corners may come in either order. RoundRectPoints relies on the + 1 under abs: for a
    // width of 10 it passes an offset of 9 to the right or 11 to the left, and both give a radius
    // of 5.
    const double rx = std::abs(X2 - X1 + 1) / 2.0, ry = std::abs(Y2 - Y1 + 1) / 2.0;
    // A rounding of 0 in RoundRectPoints ends up here, as X2 is then X1 - 1. Past this test the
    // larger radius is at least 0.5, so the rounded n used as a divisor below is not 0.
    if (rx == 0 || ry == 0)
        return {{X1, Y1}, {X2, Y2}};
    const double r = rx >= ry ? rx : ry;
    // The circumference of the larger radius counts the steps. A box 100 wide and high has radius
    // 50 and n = 314.16, so 314 steps make the full turn and 90 degrees is step 79.
    const double n = 2 * std::numbers::pi * r;
    const double step = 2 * std::numbers::pi / double(Round(n));
    const int i1 = RoundInt(StartAngle * n / 360), i2 = RoundInt(EndAngle * n / 360);
    const double cx = (X1 + X2) / 2.0, cy = (Y1 + Y2) / 2.0;
    auto point = [&](int j) {
        return TPoint{RoundInt(cx + std::cos(j * step) * rx), RoundInt(cy + std::sin(j * step) * ry)};
    };
    TPointArray result;
    result.reserve(size_t(std::max(i2 - i1 + 2, 0)));
    result.push_back(point(Forward ? i1 : i2));
    // k = 0 repeats the point pushed above, hence the + 2 in the reserve. When the end lies before
    // the start the loop does not run and that single point is the result.
    for (int k = 0; k <= i2 - i1; ++k)
        result.push_back(point(Forward ? i1 + k : i2 - k));
    return result;
}

// Joins four corner arcs clockwise from the top left; the straight edges arise where one arc's
// last point meets the next arc's first. Each arc stops a degree short of the axes. ArcPoints
// returns at least one point, so front() below is valid.
TPointArray RoundRectPoints(int X1, int Y1, int X2, int Y2, int W, int H)
{
    TPointArray result;
    auto append = [&](const TPointArray& arc) { result.insert(result.end(), arc.begin(), arc.end()); };
    append(ArcPoints(X1, Y1, X1 + W - 1, Y1 + H - 1, 181, 269, true));
    append(ArcPoints(X2, Y1, X2 - W - 1, Y1 + H - 1, 269, 359, true));
    append(ArcPoints(X2, Y2, X2 - W - 1, Y2 - H - 1, 1, 89, true));
    append(ArcPoints(X1, Y2, X1 + W - 1, Y2 - H - 1, 91, 179, true));
    result.push_back(result.front());
    return result;
}

void DrawSteppedGradient(TCanvas& ACanvas, TColor AFromColor, TColor AToColor, int ASteps, const TRect& R,
                         bool AHorizontal)
{
    const int steps = ASteps == 0 ? 1 : ASteps;
    // System colours are resolved first, since their values carry an index and not red, green and
    // blue parts.
    const TColor from = ColorToRGB(AFromColor), to = ColorToRGB(AToColor);
    const int fr = GetRValue(from), fg = GetGValue(from), fb = GetBValue(from);
    // Kept as fractions so that small colour differences spread over many steps are not cut to 0.
    const double dr = double(GetRValue(to) - fr) / steps, dg = double(GetGValue(to) - fg) / steps,
                 db = double(GetBValue(to) - fb) / steps;
    const double band = double(AHorizontal ? R.Right - R.Left : R.Bottom - R.Top) / steps;
    int pos = AHorizontal ? R.Left : R.Top;
    for (Word i = 0; i < Word(steps); ++i) {
        // The first band has exactly the start colour and the last stays one step short of the end
        // colour: from 0 to 200 in 4 steps gives 0, 50, 100 and 150.
        const TColor color = TColor(RGB(fr + RoundInt(i * dr), fg + RoundInt(i * dg), fb + RoundInt(i * db)));
        ACanvas.Pen()->SetColor(color);
        ACanvas.Brush()->SetColor(color);
        ACanvas.Brush()->SetStyle(bsSolid);
        const int e = RoundInt((i + 1) * band) + 1;
        if (AHorizontal)
            ACanvas.Rectangle(pos - 1, R.Top, e, R.Bottom);
        else
            ACanvas.Rectangle(R.Left, pos, R.Right, e);
        pos = e;
    }
}

// ---- TShapeDrawer ---------------------------------------------------------------------------------------

TShapeDrawer::TShapeDrawer() = default;

// LX and LY keep the distance to the left and top edge unscaled. With an original of 0 to 100 and
// a target of 10 to 210, LX(5) is 15.
int TShapeDrawer::LX(double X) const { return RoundInt(FRect.Left + (X - FOrRect.Left)); }
int TShapeDrawer::LY(double Y) const { return RoundInt(FRect.Top + (Y - FOrRect.Top)); }
// RX and RY do the same from the right and bottom edge: in that example RX(95) is 205, still 5
// pixels from the edge.
int TShapeDrawer::RX(double X) const { return RoundInt(FRect.Right - (FOrRect.Right - X)); }
int TShapeDrawer::RY(double Y) const { return RoundInt(FRect.Bottom - (FOrRect.Bottom - Y)); }

// Scales the position in proportion: with an original of 0 to 100 and a target of 10 to 210,
// PX(25) is 0.25 * 200 + 10 = 60. An original without width maps to the left edge, which avoids
// dividing by 0.
int TShapeDrawer::PX(double X) const
{
    const int span = FOrRect.Right - FOrRect.Left;
    if (span == 0)
        return FRect.Left;
    return RoundInt((X - FOrRect.Left) / span * (FRect.Right - FRect.Left)) + FRect.Left;
}

int TShapeDrawer::PY(double Y) const
{
    const int span = FOrRect.Bottom - FOrRect.Top;
    if (span == 0)
        return FRect.Top;
    return RoundInt((Y - FOrRect.Top) / span * (FRect.Bottom - FRect.Top)) + FRect.Top;
}

TPointArray TShapeDrawer::PPPoints(const TPointXArray& APoints) const
{
    TPointArray result;
    for (const TPointX& p : APoints)
        result.push_back(PP(p));
    return result;
}

// The inverse of PX: in the same example 60 leads back to 25. Results are whole numbers, so going
// there and back can be off where the two rectangles differ in size.
int TShapeDrawer::UnPx(double X) const
{
    const int span = FRect.Right - FRect.Left;
    if (span == 0)
        return FOrRect.Left;
    return RoundInt((X - FRect.Left) / span * (FOrRect.Right - FOrRect.Left)) + FOrRect.Left;
}

int TShapeDrawer::UnPY(double Y) const
{
    const int span = FRect.Bottom - FRect.Top;
    if (span == 0)
        return FOrRect.Top;
    return RoundInt((Y - FRect.Top) / span * (FOrRect.Bottom - FOrRect.Top)) + FOrRect.Top;
}

// The one place that sets the angle with its sine and cosine. RotX tests FAngle but calculates
// with the other two, so they must change together.
void TShapeDrawer::SetAngle(double value)
{
    FAngle = value;
    FRadAngle = std::numbers::pi * value / 180;
    FSinAngle = std::sin(FRadAngle);
    FCosAngle = std::cos(FRadAngle);
}

// Turns a point about FRotationCenter or, for other rotation types, about the middle of the target
// rectangle. Positive angles turn clockwise on screen: at 90 degrees a point 10 to the right of
// the centre lands 10 below it.
TPointX TShapeDrawer::RotX(double X, double Y) const
{
    if (FAngle == 0)
        return {X, Y};
    const bool own = FRotationType == rtRotationCenter;
    const double cx = own ? FRotationCenter.X : (FRect.Left + FRect.Right) / 2.0;
    const double cy = own ? FRotationCenter.Y : (FRect.Top + FRect.Bottom) / 2.0;
    return {cx + (X - cx) * FCosAngle - (Y - cy) * FSinAngle, cy + (X - cx) * FSinAngle + (Y - cy) * FCosAngle};
}

TPoint TShapeDrawer::Rot(double X, double Y) const
{
    const TPointX p = RotX(X, Y);
    return TPoint{RoundInt(p.X), RoundInt(p.Y)};
}

// Turns back by rotating with the negated angle about the same centre, then restores the angle.
// The drawer's state changes for the duration of the call, which is why the method is not const.
TPointX TShapeDrawer::UnrotX(double X, double Y)
{
    const double angle = FAngle;
    SetAngle(-angle);
    const TPointX result = RotX(X, Y);
    SetAngle(angle);
    return result;
}

TPoint TShapeDrawer::Unrot(double X, double Y)
{
    const TPointX p = UnrotX(X, Y);
    return TPoint{RoundInt(p.X), RoundInt(p.Y)};
}

TPointArray TShapeDrawer::RotPoly(std::span<const TPoint> APoints) const
{
    TPointArray result;
    result.reserve(APoints.size());
    for (const TPoint& p : APoints)
        result.push_back(Rot(p));
    return result;
}

// Moves the rectangle along with its centre but keeps it upright and equally large. At 90 degrees
// about (50, 50), the rectangle 80, 40, 100, 60 becomes 40, 80, 60, 100.
TRect TShapeDrawer::RotByCenter(const TRect& R) const
{
    const int cx = (R.Left + R.Right) / 2, cy = (R.Top + R.Bottom) / 2;
    const TPoint moved = Rot(cx, cy);
    return TRect(R.Left + moved.X - cx, R.Top + moved.Y - cy, R.Right + moved.X - cx, R.Bottom + moved.Y - cy);
}

void TShapeDrawer::DrawRotRect(int X1, int Y1, int X2, int Y2)
{
    if (!FCanvas)
        return;
    if (FAngle == 0) {
        // X2 and Y2 belong to the shape, while GDI's Rectangle leaves out its right and bottom
        // edge, hence the + 1. The polygon below runs through its points and needs none.
        FCanvas->Rectangle(X1, Y1, X2 + 1, Y2 + 1);
        return;
    }
    const TPoint corners[] = {{X1, Y1}, {X2, Y1}, {X2, Y2}, {X1, Y2}, {X1, Y1}};
    FCanvas->Polygon(RotPoly(corners));
}

void TShapeDrawer::DrawRotPoly(std::span<const TPoint> APoints)
{
    if (!FCanvas)
        return;
    if (FAngle == 0)
        FCanvas->Polygon(APoints);
    else
        FCanvas->Polygon(RotPoly(APoints));
}

// GDI's RoundRect only draws upright, so at any other angle the outline is built as points and
// turned.
void TShapeDrawer::DrawRotRoundRect(int X1, int Y1, int X2, int Y2, int X3, int Y3)
{
    if (!FCanvas)
        return;
    if (FAngle == 0)
        FCanvas->RoundRect(X1, Y1, X2 + 1, Y2 + 1, X3, Y3);
    else
        FCanvas->Polygon(RotPoly(RoundRectPoints(X1, Y1, X2, Y2, X3, Y3)));
}

void TShapeDrawer::AutoMoveTo(double X, double Y)
{
    if (!FCanvas)
        return;
    // Scaling comes before turning, because the centre RotX uses by default is that of the target
    // rectangle.
    const TPoint p = Rot(PP(X, Y));
    FCanvas->MoveTo(p.X, p.Y);
}

void TShapeDrawer::AutoLineTo(double X, double Y)
{
    if (!FCanvas)
        return;
    const TPoint p = Rot(PP(X, Y));
    FCanvas->LineTo(p.X, p.Y);
}

// ---- TShapeAppearance and TShapeBackGround ---------------------------------------------------------------

TAVIN_PUBLISHED(TShapeAppearance)
{
    TAVIN_PROPERTY(TPen*, Pen);
    TAVIN_PROPERTY(TBrush*, Brush);
    TAVIN_PROPERTY(int, Steps).Default(64);
    TAVIN_PROPERTY(TColor, Color).Default(clWhite);
    TAVIN_PROPERTY(TColor, ColorTo).Default(clBtnFace);
    TAVIN_PROPERTY(TGradientDirection, Direction).Default(gdHorizontal);
    TAVIN_PROPERTY(TColor, URLColor).Default(clBlue);
    TAVIN_PROPERTY(TNotifyEvent, OnChange);
}

TShapeAppearance::TShapeAppearance() : FPen(std::make_unique<TPen>()), FBrush(std::make_unique<TBrush>())
{
    FBrush->SetStyle(bsClear);
    // Hooked up after the brush style is set, so construction notifies nobody. From here on an
    // edit made directly on the pen or brush ends in Changed just like the setters.
    FPen->SetOnChange(MakeHandler<&TShapeAppearance::Changed>(this));
    FBrush->SetOnChange(MakeHandler<&TShapeAppearance::Changed>(this));
}

TShapeAppearance::~TShapeAppearance() = default;

void TShapeAppearance::Changed(TObject*) { FChangeHooks.Notify(this); }

// Notifies even when the value stays the same, as SetColorTo and SetDirection do; SetColor and
// SetURLColor stay silent then.
void TShapeAppearance::SetSteps(int value)
{
    FSteps = value;
    Changed();
}

void TShapeAppearance::SetColor(TColor value)
{
    if (FColor == value)
        return;
    FColor = value;
    Changed();
}

void TShapeAppearance::SetColorTo(TColor value)
{
    FColorTo = value;
    Changed();
}

void TShapeAppearance::SetDirection(TGradientDirection value)
{
    FDirection = value;
    Changed();
}

void TShapeAppearance::SetURLColor(TColor value)
{
    if (FURLColor == value)
        return;
    FURLColor = value;
    Changed();
}

// A source of another type is ignored without an error, as is assigning to itself. The values go
// through the setters, so one call can notify several times.
void TShapeAppearance::Assign(const TPersistent* Source)
{
    const auto* s = dynamic_cast<const TShapeAppearance*>(Source);
    if (!s || s == this)
        return;
    SetColor(s->FColor);
    SetColorTo(s->FColorTo);
    SetDirection(s->FDirection);
    SetSteps(s->FSteps);
    SetURLColor(s->FURLColor);
    FBrush->Assign(s->FBrush.get());
    FPen->Assign(s->FPen.get());
}

TAVIN_PUBLISHED(TShapeBackGround)
{
    TAVIN_PROPERTY(TBackGroundPosition, Position).Default(bpTopLeft);
    TAVIN_PROPERTY(TPicture*, Picture);
}

TShapeBackGround::TShapeBackGround() : FPicture(std::make_unique<TPicture>())
{
    FPicture->SetOnChange(MakeHandler<&TShapeBackGround::Changed>(this));
}

TShapeBackGround::~TShapeBackGround() = default;

void TShapeBackGround::Changed(TObject*) { FChangeHooks.Notify(this); }

void TShapeBackGround::SetPosition(TBackGroundPosition value)
{
    if (FPosition == value)
        return;
    FPosition = value;
    Changed();
}

// Unlike the appearance, a source of another type goes to the inherited Assign.
void TShapeBackGround::Assign(const TPersistent* Source)
{
    const auto* s = dynamic_cast<const TShapeBackGround*>(Source);
    if (!s) {
        TPersistent::Assign(Source);
        return;
    }
    FPicture->Assign(s->FPicture.get());
    SetPosition(s->FPosition);
}

// ---- TRurShape ---------------------------------------------------------------------------------------------

TAVIN_PUBLISHED(TRurShape)
{
    TAVIN_PROPERTY(TShapeAppearance*, Appearance);
    TAVIN_PROPERTY(bool, AutoSize).Default(false);
    TAVIN_PROPERTY(bool, MaxSize).Default(true);
    TAVIN_PROPERTY(TRurBevel, Bevel).Default(RurShape::bsNone);
    TAVIN_PROPERTY(TCustomImageList*, Images);
    TAVIN_PROPERTY(TShapeBackGround*, BackGround);
    TAVIN_PROPERTY(TPictureContainer*, PictureContainer);
    TAVIN_PROPERTY(double, RotationAngle);
    TAVIN_PROPERTY(int, Rounding).Default(10);
    TAVIN_PROPERTY(TRurShapeType, Shape).Default(stRectangle);
    TAVIN_PROPERTY(int, ShapeHeight).Default(100);
    TAVIN_PROPERTY(int, ShapeWidth).Default(100);
    TAVIN_PROPERTY(TShowTextType, ShowText).Default(stNonClipped);
    TAVIN_PROPERTY(String, Text);
    TAVIN_PROPERTY(int, TextOffsetX).Default(0);
    TAVIN_PROPERTY(int, TextOffsetY).Default(0);
    TAVIN_PROPERTY(String, Version);
    TAVIN_PROPERTY(TAnchorClick, OnAnchorClick);
    TAVIN_PROPERTY(TAnchorClick, OnAnchorEnter);
    TAVIN_PROPERTY(TAnchorClick, OnAnchorExit);
}

TRurShape::TRurShape(TComponent* AOwner)
    : TGraphicControl(AOwner), FDrawer(std::make_unique<TShapeDrawer>()),
      FAppearance(std::make_unique<TShapeAppearance>()), FBackGround(std::make_unique<TShapeBackGround>())
{
    SetControlStyle(ControlStyle() + TControlStyle{csReplicatable});
    SetBounds(Left(), Top(), 120, 120);
    // Fixes the drawer's original space at 100 by 100, so a position given to PX or PY acts as a
    // percentage of the target rectangle.
    FDrawer->SetOriginalRect(TRect(0, 0, 100, 100));
    // A change inside either object reaches the shape through these hooks, so code that edits the
    // pen or picture need not call the shape itself.
    FAppearance->SetOwnerOnChange(MakeHandler<&TRurShape::Changed>(this));
    FBackGround->SetOwnerOnChange(MakeHandler<&TRurShape::Changed>(this));
}

TRurShape::~TRurShape() = default;

String TRurShape::Version() const { return KitVersionText(GetVersionNr()); }

void TRurShape::SetText(const String& value)
{
    if (value == TControl::Text())
        return;
    TControl::SetText(value);
    Invalidate();
}

void TRurShape::SetRotationAngle(double value)
{
    // Values beyond a full turn either way are dropped and the old angle stays. The drawer's own
    // angle is not set here.
    if (value == FRotationAngle || value < -360 || value > 360)
        return;
    FRotationAngle = value;
    Invalidate();
}

void TRurShape::SetImages(TCustomImageList* value)
{
    FImages = value;
    // The notification makes Notification run when the list is freed, which clears the pointer
    // before it dangles.
    if (value)
        value->FreeNotification(this);
    Invalidate();
}

void TRurShape::SetPictureContainer(TPictureContainer* value)
{
    FContainer = value;
    if (value)
        value->FreeNotification(this);
}

// The outline's own size and the text's offsets grow with the control when its form is scaled
// (read above the resolution it was designed at); painting scales only by a change the form has
// not taken yet.
void TRurShape::ChangeScale(int M, int D, bool AIsDpiChange)
{
    TGraphicControl::ChangeScale(M, D, AIsDpiChange);
    // With M 144 and D 96 a width of 100 becomes 150. MulDiv rounds, and multiplies in 64 bits
    // before dividing.
    FShapeWidth = MulDiv(FShapeWidth, M, D);
    FShapeHeight = MulDiv(FShapeHeight, M, D);
    FTextOffsetX = MulDiv(FTextOffsetX, M, D);
    FTextOffsetY = MulDiv(FTextOffsetY, M, D);
}

void TRurShape::Notification(TComponent* AComponent, TOperation Operation)
{
    TGraphicControl::Notification(AComponent, Operation);
    if (Operation != opRemove)
        return;
    if (AComponent == FImages && !ComponentState().Contains(csDestroying))
        FImages = nullptr;
    if (AComponent == FContainer)
        FContainer = nullptr;
}

int TRurShape::PenWidth() const { return FAppearance->Pen()->Width(); }

// With AutoSize the width follows the control, less the pen; otherwise the stored value counts.
// When the full size is not taken, it shrinks by e / f, the half diagonal weighted by cosine and
// sine over the plain one. At 100 by 100 and 45 degrees that is 50 / 70.7, giving 70. The sine and
// cosine are the drawer's, so they follow its last SetAngle.
int TRurShape::ShapeWidth() const
{
    if (!FAutoSize)
        return FShapeWidth;
    const int w = ClientWidth() - PenWidth(), h = ClientHeight() - PenWidth();
    if (FRotationAngle <= 0 && FMaxSize)
        return w;
    const double c = FDrawer->CosAngle(), s = FDrawer->SinAngle();
    const double e = std::sqrt(std::pow(w * c / 2, 2) + std::pow(h * s / 2, 2));
    const double f = std::sqrt(std::pow(w / 2.0, 2) + std::pow(h / 2.0, 2));
    // Guards the division by f, which is 0 when both sides are 0.
    if (h <= 0 || f <= 0)
        return w;
    return int(std::trunc(w * e / f));
}

// Uses the same factor as ShapeWidth, so the outline keeps the control's proportions apart from
// rounding.
int TRurShape::ShapeHeight() const
{
    if (!FAutoSize)
        return FShapeHeight;
    const int w = ClientWidth() - PenWidth(), h = ClientHeight() - PenWidth();
    if (FRotationAngle <= 0 && FMaxSize)
        return h;
    const double c = FDrawer->CosAngle(), s = FDrawer->SinAngle();
    const double e = std::sqrt(std::pow(w * c / 2, 2) + std::pow(h * s / 2, 2));
    const double f = std::sqrt(std::pow(w / 2.0, 2) + std::pow(h / 2.0, 2));
    if (h <= 0 || f <= 0)
        return h;
    return int(std::trunc(h * e / f));
}

// The part of the scaling the form has not taken over yet: a monitor at 144 dpi and a form still
// at 96 give 1.5, and once the form is at 144 too the result is 1.
float TRurShape::GetShapeDPIScale() const
{
    auto* form = dynamic_cast<TForm*>(GetParentForm());
    if (!form || !form->Scaled())
        return 1;
    return float(FormMonitorDpi(*form)) / float(form->PixelsPerInch());
}

// Insets the outline so that the pen's thickness stays inside the nominal size, and centres it. In
// a control 120 wide with a shape of 100, a pen of 1 gives 10 to 110 and a pen of 3 gives 12 to
// 110. A pen of 0 drops the added pixel again.
TRect TRurShape::GetShapeRect() const
{
    const float scale = GetShapeDPIScale();
    const int p = PenWidth();
    int w = RoundInt(ShapeWidth() * double(scale) - p + 1), h = RoundInt(ShapeHeight() * double(scale) - p + 1);
    if (p == 0) {
        --w;
        --h;
    }
    const int left = p / 2 + (Width() - w) / 2, top = p / 2 + (Height() - h) / 2;
    return TRect(left, top, left + w, top + h);
}

// The offsets move only the left and top edges; right and bottom stay 2 pixels inside the shape,
// so a larger offset leaves less room for the text.
TRect TRurShape::TextRect(const TRect& AShapeRect, float AScale) const
{
    const int ox = RoundInt(FTextOffsetX * double(AScale)), oy = RoundInt(FTextOffsetY * double(AScale));
    return TRect(AShapeRect.Left + ox + 2, AShapeRect.Top + oy + 2, AShapeRect.Right - 2, AShapeRect.Bottom - 2);
}

String TRurShape::GetAnchorAt(int X, int Y)
{
    if (Text().empty() || !Parent() || !Parent()->HandleAllocated())
        return String();
    // A graphic control has no window of its own, so the parent's DC serves for measuring.
    HDC dc = GetDC(Parent()->Handle());
    String anchor;
    {
        TCanvas canvas;
        canvas.SetHandle(dc);
        canvas.Font()->Assign(Font());
        const float scale = GetShapeDPIScale();
        THTMLDrawOptions options = CaptionOptions(canvas);
        options.MouseX = X;
        options.MouseY = Y;
        options.HitTest = true;
        options.Selected = true;
        THTMLDrawResult result;
        if (HTMLDraw(canvas, Text(), TextRect(GetShapeRect(), scale), options, result))
            anchor = result.Anchor;
        canvas.SetHandle(nullptr);
    }
    ReleaseDC(Parent()->Handle(), dc);
    return anchor;
}

void TRurShape::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // The program's mouse handler may free the shape.
    if (!Survives([&] { TGraphicControl::MouseDown(Button, Shift, X, Y); }))
        return;
    const String anchor = GetAnchorAt(X, Y);
    // LaunchLink gets the anchor first; the event is raised only when it returns false.
    if (!anchor.empty() && !LaunchLink(anchor) && fAnchorClick)
        fAnchorClick(this, anchor);
}

void TRurShape::MouseMove(TShiftState Shift, int X, int Y)
{
    if (!Survives([&] { TGraphicControl::MouseMove(Shift, X, Y); }))
        return;
    const String anchor = GetAnchorAt(X, Y);
    if (!anchor.empty()) {
        // FOldCursor is -1 while no anchor is under the pointer; otherwise it holds the cursor to
        // put back. The state is updated before the event, and no member is used after it, which
        // matters if the handler frees the shape.
        if (FOldCursor == -1 && anchor != FAnchor) {
            FAnchor = anchor;
            FOldCursor = Cursor();
            SetCursor(crHandPoint);
            if (FAnchorEnter)
                FAnchorEnter(this, anchor);
        }
    } else if (Cursor() == crHandPoint && FOldCursor != -1) {
        // The cursor and both fields are reset before the exit event, so the handler already sees
        // the state without an anchor. It receives an empty string in place of the anchor just
        // left.
        SetCursor(FOldCursor);
        FOldCursor = -1;
        FAnchor.clear();
        if (FAnchorExit)
            FAnchorExit(this, String());
    }
}

void TRurShape::WndProc(TMessage& AMessage)
{
    // Enter and leave raise the events without the inherited handling.
    if (AMessage.Msg == CM_MOUSEENTER) {
        if (OnMouseEnter())
            OnMouseEnter()(this);
        return;
    }
    if (AMessage.Msg == CM_MOUSELEAVE) {
        if (OnMouseLeave())
            OnMouseLeave()(this);
        return;
    }
    TGraphicControl::WndProc(AMessage);
}
