/*
 * Paints a tree of SVG elements onto an abstract drawing target. DrawSVGElements runs a TWalk over
 * a list: for an element it saves the target's state, works out the matrix, sets fill, stroke and
 * opacity, clips, draws the shape, image or text, descends into children and restores the state.
 * Shapes are converted to target units before they are sent, while images and text go in document
 * units with their matrix. SVGDocumentMatrix computes a mapping from view box to target rectangle,
 * and its result must be checked before the matrix is used.
 */
#include "RurGraphicsSVGEngine_Render.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "RurGraphicsSVGEngine_Tree.h"

namespace {

// Colours are packed with red in the lowest byte, so 0x0000FF is pure red; bits above the third
// byte are dropped.
int Red(int c) { return c & 0xFF; }
int Green(int c) { return (c >> 8) & 0xFF; }
int Blue(int c) { return (c >> 16) & 0xFF; }
// The parts are not masked, so callers must pass 0 to 255 or one channel spills into the next.
int RGBColor(int r, int g, int b) { return r | (g << 8) | (b << 16); }

// The first element from AStart up through its parents whose text (read by AValue) is not
// "default"; the last one reached when all are.
template <class F>
const TRurGraphicsSVGElement& Inherited(const TRurGraphicsSVGElement& AStart, F AValue)
{
    const TRurGraphicsSVGElement* element = &AStart;
    // Any other text ends the climb, even one that gives no colour or number, so callers still
    // test the matching Has method on the result.
    while (AValue(*element) == u"default" && element->Parent())
        element = element->Parent();
    return *element;
}

// The shape an element paints, in document units; empty for kinds without geometry.
TRurGraphicsPath ShapeOf(TRurGraphicsSVGElement& AElement)
{
    TRurGraphicsPath path;
    const float x = AElement.X(), y = AElement.Y();
    switch (AElement.Type()) {
    case etRect:
        path.AddRectangle({x, y, x + AElement.Width(), y + AElement.Height()}, AElement.Rx(), AElement.Ry());
        break;
    case etLine:
        path.MoveTo({x, y});
        // For a line, Width and Height hold the second end point, not a size: 1, 2, 5, 6 runs from
        // (1, 2) to (5, 6).
        path.LineTo({AElement.Width(), AElement.Height()});
        break;
    case etCircle:
    case etEllipse:
        path.AddEllipse({x - AElement.Rx(), y - AElement.Ry(), x + AElement.Rx(), y + AElement.Ry()});
        break;
    case etPolyline:
    case etPolygon:
    case etPath:
        if (AElement.HasPaths())
            path.AddPath(AElement.CombinedPath());
        break;
    default:
        break;
    }
    return path;
}

// How much a transform enlarges lengths: the square root of its area factor (1 when that is no
// number, as under transforms at the edge of the float range).
float LengthScale(const TRurGraphicsMatrix& AMatrix)
{
    // Taken in double because the product of two large floats can overflow a float. Scaling by 2
    // and 8 has area factor 16 and so length scale 4; a pure rotation gives 1.
    const double area = std::fabs(double(AMatrix.m11) * AMatrix.m22 - double(AMatrix.m12) * AMatrix.m21);
    return std::isfinite(area) ? float(std::sqrt(area)) : 1.0f;
}

TRurGraphicsPath Transformed(TRurGraphicsPath APath, const TRurGraphicsMatrix& AMatrix)
{
    APath.ApplyMatrix(AMatrix);
    return APath;
}

// One drawing pass. The target, options and visible rectangle are borrowed and must outlive it;
// the matrix is its own copy.
class TWalk {
public:
    TWalk(TRurGraphicsSVGTarget& ATarget, const TRurGraphicsMatrix& AMatrix, float AScaleX,
          const TRurGraphicsSVGColorOptions& AOptions, const TRectF* AVisible)
        : FTarget(ATarget), FMatrix(AMatrix), FScaleX(AScaleX), FOptions(AOptions), FVisible(AVisible)
    {
    }

    void DrawElements(const TRurGraphicsSVGElementList& AElements)
    {
        // The saved state spans the recursion into children, so what a group sets on the target
        // can reach them but not its siblings. The catch keeps saves and restores paired when
        // drawing throws.
        for (TRurGraphicsSVGElement* element : AElements) {
            FTarget.SaveState();
            try {
                DrawElement(*element);
            } catch (...) {
                FTarget.RestoreState();
                throw;
            }
            FTarget.RestoreState();
        }
    }

private:
    void DrawElement(TRurGraphicsSVGElement& E)
    {
        // The element's own transform and those of its groups; then the document's.
        const TRurGraphicsMatrix local =
            (E.HasMatrix() ? E.Matrix() : TRurGraphicsMatrix::Identity()) * SVGEnclosingMatrix(E);
        // Enclosing groups are already in local, so DrawElements passes no matrix down;
        // multiplying by the parent's matrix as well would apply the groups twice.
        const TRurGraphicsMatrix m = local * FMatrix;

        // Geometry comes from E, but display, fill colour, fill rule, stroke and opacity come from
        // s, the referenced class element when there is one, and from the parents of s.
        const TRurGraphicsSVGElement& s = E.ClassRef() ? *E.ClassRef() : E;
        // Returning here also skips the children, which hides the whole subtree.
        if (s.DisplayValue() == u"none")
            return;
        SetFill(E, s, m);
        SetStroke(s, LengthScale(local));
        // The clip outline is placed with the matrix of the element being clipped. It is set
        // before the switch so that it covers the children too.
        if (TRurGraphicsSVGElement* clip = E.ClipPathRef())
            FTarget.ClipPath(Transformed(ShapeOf(*clip), m));

        switch (E.Type()) {
        case etContainer:
            if (E.HasElements())
                DrawElements(E.Elements());
            break;
        case etRect:
        case etLine:
        case etCircle:
        case etEllipse:
            DrawShape(E, s, m);
            break;
        case etPolyline:
        case etPolygon:
        case etPath:
            if (E.HasPaths())
                DrawShape(E, s, m);
            break;
        case etImage:
            if (E.HasBitmap())
                FTarget.DrawImage(E.Bitmap(), {E.X(), E.Y(), E.X() + E.Width(), E.Y() + E.Height()},
                                  E.PreserveAspectRatio() != parNone, m);
            break;
        case etText:
        case etTextSpan:
        case etTextSpanChild:
        case etTextPath:
            DrawText(E, m);
            if (E.HasElements())
                DrawElements(E.Elements());
            break;
        default:
            break;
        }
    }

    // Filled nonzero unless fill-rule says evenodd.
    void DrawShape(TRurGraphicsSVGElement& E, const TRurGraphicsSVGElement& S, const TRurGraphicsMatrix& M)
    {
        // The bounds must be taken after the transform, since MayShow compares them with a
        // rectangle in target units.
        TRurGraphicsPath path = Transformed(ShapeOf(E), M);
        if (!MayShow(path.GetBounds()))
            return;
        const TRurGraphicsSVGElement& r = Inherited(S, [](const auto& e) -> const String& { return e.FillRuleValue(); });
        path.SetFillMode(r.FillRuleValue() == u"evenodd" ? pfmAlternate : pfmWinding);
        FTarget.DrawPath(path);
    }

    void SetFill(TRurGraphicsSVGElement& E, const TRurGraphicsSVGElement& S, const TRurGraphicsMatrix& M)
    {
        TRurGraphicsSVGFill fill;
        if (TRurGraphicsSVGElement* p = E.PatternRef()) {
            // A gradient that refers to another takes geometry and stops from that one; a single
            // reference is followed, not a chain.
            TRurGraphicsSVGElement& g = p->HRefRef() ? *p->HRefRef() : *p;
            if (g.Type() == etLinearGradient) {
                fill.Kind = sfkLinearGradient;
                fill.Angle = GradientAngle(g.X(), g.Y(), g.Width(), g.Height());
            } else if (g.Type() == etRadialGradient) {
                fill.Kind = sfkRadialGradient;
                // The centre is a percentage of the transformed bounds, 50 when not given: with
                // bounds from 100 to 300, a CX of 25 lands at 150.
                const TRectF bounds = Transformed(ShapeOf(E), M).GetBounds();
                fill.Center = {bounds.Left + bounds.Width() * (g.HasCX() ? g.CX() : 50) / 100,
                               bounds.Top + bounds.Height() * (g.HasCY() ? g.CY() : 50) / 100};
            } else {
                // A pattern paints as a gradient without colours.
                fill.Kind = sfkLinearGradient;
            }
            if ((g.Type() == etLinearGradient || g.Type() == etRadialGradient) && g.HasElements())
                for (const TRurGraphicsSVGElement* stop : g.Elements())
                    if (stop->Type() == etStop)
                        fill.Stops.push_back({stop->StopColor(), stop->Offset(), stop->StopOpacity()});
        } else {
            const TRurGraphicsSVGElement& f = Inherited(S, [](const auto& e) -> const String& { return e.FillColorValue(); });
            if (f.HasFillColor()) {
                fill.Kind = sfkSolid;
                fill.Color = ModifySVGColor(f.FillColor(), FOptions.CustomFillColor, FOptions);
            } else if (f.FillColorValue() == u"default") {
                // No colour was given up to the root. Here the custom colour wins over tint and
                // grey, the reverse of ModifySVGColor. The tint is used as it is, because
                // multiplying black by it would leave black.
                fill.Kind = sfkSolid;
                fill.Color = FOptions.CustomFillColor != SVGNoColor ? FOptions.CustomFillColor
                             : FOptions.TintColor != SVGNoColor    ? FOptions.TintColor
                             : FOptions.GrayScale                  ? 0x808080
                                                                   : 0;
            }
        }
        // Sent even when no case above matched, so that a fill set by an enclosing group does not
        // carry over to this element.
        FTarget.SetFill(fill);
    }

    // AScale: how much the element's own transform and its groups' enlarge its stroke; the
    // document's scale comes on top.
    void SetStroke(const TRurGraphicsSVGElement& S, float AScale)
    {
        // Colour and width are looked up separately and may come from different ancestors.
        const TRurGraphicsSVGElement& c = Inherited(S, [](const auto& e) -> const String& { return e.StrokeColorValue(); });
        const TRurGraphicsSVGElement& w = Inherited(S, [](const auto& e) -> const String& { return e.StrokeWidthValue(); });
        // A given width is scaled but never drops below 1 target unit: 2 with AScale 1.5 and
        // FScaleX 2 gives 6, while 0.2 unscaled gives 1. A missing width is 1, unscaled.
        const float width = w.HasStrokeWidth() ? std::max(w.StrokeWidth() * AScale * FScaleX, 1.0f) : 1;
        FStrokeWidth = c.HasStrokeColor() ? width : 0;
        FTarget.SetStroke(c.HasStrokeColor() ? ModifySVGColor(c.StrokeColor(), FOptions.CustomStrokeColor, FOptions)
                                             : SVGNoColor,
                          width);
        float opacity = FOptions.CustomOpacity;
        // An option of -1 means not set; any other value, 0 included, replaces the document's
        // opacity. Otherwise the nearest value is sent without multiplying: 0.5 inside a group of
        // 0.5 sends 0.5.
        if (opacity == -1) {
            const TRurGraphicsSVGElement& o = Inherited(S, [](const auto& e) -> const String& { return e.OpacityValue(); });
            opacity = o.HasOpacity() ? o.Opacity() : 1;
        }
        FTarget.SetOpacity(opacity);
    }

    void DrawText(const TRurGraphicsSVGElement& E, const TRurGraphicsMatrix& M)
    {
        // Spans and text paths set no font; they rely on the one their enclosing text put into the
        // target's state.
        if (E.Type() == etText)
            FTarget.SetFont(E.FontFamily().empty() ? String(u"Arial") : E.FontFamily(),
                            E.HasFontSize() && E.FontSize() != 0 ? E.FontSize() : 12, E.FontStyle().Contains(sfBold),
                            E.FontStyle().Contains(sfItalic),
                            E.FillColor());
        // Tested after SetFont, so that a text element without text of its own still sets the font
        // for its spans.
        if (E.Text().empty())
            return;
        // Measured with the current font, so SetFont must come first. The text is placed one
        // height above Y: Y 100 and height 16 give 84.
        const float h = FTarget.TextHeight(E.Text());
        const TRurGraphicsSVGElement* parent = E.Parent();
        const TRurGraphicsSVGElement& at =
            E.Type() == etTextSpanChild && parent && parent->Type() == etTextSpan ? *parent : E;
        FTarget.DrawText(E.Text(), {at.X(), at.Y() - h}, M);
    }

    // Whether a shape of these bounds can touch the visible part: a stroke reaches past the outline
    // by half its width, a mitred corner by twice its width at most (miter limit 4), smoothing and
    // the half-pixel offset by a pixel more.
    bool MayShow(const TRectF& ABounds) const
    {
        if (!FVisible)
            return true;
        // A stroke of 3 reaches 8, so a shape ending at 95 is still drawn when the visible part
        // starts at 100.
        const float reach = 2 * FStrokeWidth + 2;
        return ABounds.Left - reach < FVisible->Right && ABounds.Right + reach > FVisible->Left &&
               ABounds.Top - reach < FVisible->Bottom && ABounds.Bottom + reach > FVisible->Top;
    }

    TRurGraphicsSVGTarget& FTarget;
    TRurGraphicsMatrix FMatrix;
    float FScaleX;
    const TRurGraphicsSVGColorOptions& FOptions;
    const TRectF* FVisible;
    // SetStroke must run before MayShow reads this. RestoreState does not bring it back, so it
    // holds the width of the last element styled.
    float FStrokeWidth = 0; // of the element drawn; 0 without a stroke
};

} // namespace

bool SVGDocumentMatrix(TRectF AViewRect, TRectF ARect, float AAngle, TRurGraphicsMatrix& AMatrix, float& AScaleX,
                       float& AScaleY)
{
    const float w = AViewRect.Width(), h = AViewRect.Height();
    // Written as negations so that NaN sizes are refused too.
    if (!(w > 0) || !(h > 0))
        return false;
    AScaleX = ARect.Width() / w;
    AScaleY = ARect.Height() / h;
    // A zero scale would be divided by below. On this failure the scales are already written, but
    // AMatrix is untouched.
    if (AScaleX == 0 || AScaleY == 0 || !std::isfinite(AScaleX) || !std::isfinite(AScaleY))
        return false;
    // The turn is about the view box's centre, and the target's corner is placed exactly.
    const float cx = AViewRect.Left + w / 2, cy = AViewRect.Top + h / 2;
    // The leftmost factor acts first. Scaling comes last, so the target's corner is divided by the
    // scale beforehand: for a view box at 0, 0, scale 2 and corner (10, 20), the origin moves to
    // (5, 10) and then scales to (10, 20).
    AMatrix = TRurGraphicsMatrix::CreateTranslation(-cx, -cy) *
              TRurGraphicsMatrix::CreateRotation(float(AAngle * std::numbers::pi / 180)) *
              TRurGraphicsMatrix::CreateTranslation(cx, cy) *
              TRurGraphicsMatrix::CreateTranslation(-AViewRect.Left, -AViewRect.Top) *
              TRurGraphicsMatrix::CreateTranslation(ARect.Left / AScaleX, ARect.Top / AScaleY) *
              TRurGraphicsMatrix::CreateScaling(AScaleX, AScaleY);
    return true;
}

void DrawSVGElements(const TRurGraphicsSVGElementList& AElements, TRurGraphicsSVGTarget& ATarget,
                     const TRurGraphicsMatrix& AMatrix, float AScaleX, float /*AScaleY*/,
                     const TRurGraphicsSVGColorOptions& AOptions, const TRectF* AVisible)
{
    TWalk(ATarget, AMatrix, AScaleX, AOptions, AVisible).DrawElements(AElements);
}

// Grey wins over tint, and tint over the custom colour.
int ModifySVGColor(int AColor, int ACustomColor, const TRurGraphicsSVGColorOptions& AOptions)
{
    if (AOptions.GrayScale) {
        // The weights add up to 1, which keeps the result within a byte: 100, 200, 50 gives 30 +
        // 120 + 5 = 155.
        const int grey = int(std::nearbyint(0.3 * Red(AColor) + 0.6 * Green(AColor) + 0.1 * Blue(AColor)));
        return RGBColor(grey, grey, grey);
    }
    // Tinting multiplies channel by channel: white becomes the tint, black stays black, and 200
    // under 128 gives 100.
    if (AOptions.TintColor != SVGNoColor)
        return RGBColor(Red(AColor) * Red(AOptions.TintColor) / 255, Green(AColor) * Green(AOptions.TintColor) / 255,
                        Blue(AColor) * Blue(AOptions.TintColor) / 255);
    return ACustomColor != SVGNoColor ? ACustomColor : AColor;
}
