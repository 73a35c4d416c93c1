/*
 * Draws a loaded SVG document through the kit's drawing object. Loading hands text or bytes to the
 * element tree, then copies the tree's view rectangle to the import object. Each Draw works out
 * FMatrix from that rectangle, the target and the rotation angle, and DrawInto walks the elements
 * with it, so FMatrix has to be set before DrawInto runs. The walk reaches the drawing object
 * through TGraphicsTarget, which turns its requests into fill, stroke, font and drawing calls.
 */
#include "RurGraphicsSVGEngine.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "Math.h"
#include "RurGDIPlusClasses.h"
#include "RurGraphics.Win.h"
#include "RurUtils.h"

namespace {

int NamedColor(const String& AText) { return TRurGraphics::TextToColor(AText); }
int HTMLColor(const String& AText) { return TRurGraphics::HTMLToColor(AText); }

// Any picture the framework's picture detects; null when the bytes are none it can read.
std::unique_ptr<TObject> DecodePicture(const TBytes& AData)
{
    // The result travels as a plain TObject, and DrawImage casts it back to TRurBitmap unchecked,
    // so this must keep returning that class.
    auto bitmap = std::make_unique<TRurBitmap>();
    try {
        TBytesStream stream(AData);
        bitmap->LoadFromStream(stream);
    } catch (const Exception&) {
        return nullptr;
    }
    if (IsBitmapEmpty(bitmap.get()))
        return nullptr;
    return bitmap;
}

constexpr TRurGraphicsSVGReaders WindowsReaders{&NamedColor, &HTMLColor, &DecodePicture};

// The part of a screen canvas that can show, in its logical units (those a drawing on it is given
// in, where the canvas neither maps nor transforms them); none on a printer, a metafile or a mapped
// or transformed canvas, where every shape is drawn. A kit control taking its parent's face paints
// a picture under it clipped to a strip, and the shapes outside the strip cost as much as those
// inside.
std::optional<TRectF> VisiblePart(TCanvas& ACanvas)
{
    const HDC dc = ACanvas.Handle();
    const DWORD kind = GetObjectType(dc);
    RECT box{};
    // An empty clip is not an ERROR: GetClipBox then gives an empty box, which is returned as a
    // rectangle and not as "no limit".
    if ((kind != OBJ_DC && kind != OBJ_MEMDC) || GetDeviceCaps(dc, TECHNOLOGY) != DT_RASDISPLAY ||
        GetMapMode(dc) != MM_TEXT || GetGraphicsMode(dc) != GM_COMPATIBLE || GetClipBox(dc, &box) == ERROR)
        return std::nullopt;
    return TRectF{float(box.left), float(box.top), float(box.right), float(box.bottom)};
}

// The element walk's requests carried out by a drawing object.
class TGraphicsTarget : public TRurGraphicsSVGTarget {
public:
    explicit TGraphicsTarget(TRurGraphics& AGraphics) : FGraphics(AGraphics) {}

    // Saved states form a stack. RestoreState takes the newest, so each call needs an earlier
    // SaveState still open; back() on an empty vector is undefined.
    void SaveState() override { FStates.push_back(FGraphics.SaveState()); }
    void RestoreState() override
    {
        FGraphics.RestoreState(std::move(FStates.back()));
        FStates.pop_back();
    }
    void SetFill(const TRurGraphicsSVGFill& AFill) override
    {
        TRurGraphicsFill& fill = *FGraphics.Fill();
        fill.BeginUpdate();
        switch (AFill.Kind) {
        case sfkNone:
            fill.SetKind(gfkNone);
            break;
        case sfkSolid:
            fill.SetKind(gfkSolid);
            fill.SetColor(AFill.Color);
            break;
        case sfkLinearGradient:
        case sfkRadialGradient:
            fill.SetKind(gfkGradient);
            fill.SetGradientMode(gfgmCollection);
            // The fill object is the same one from shape to shape, so stops left by an earlier
            // gradient would mix with the new ones.
            fill.ClearGradientItems();
            if (AFill.Kind == sfkLinearGradient) {
                fill.SetGradientType(gfgtLinear);
                fill.SetOrientation(gfoCustom);
                fill.SetGradientAngle(AFill.Angle);
            } else {
                fill.SetGradientType(gfgtRadial);
                fill.SetGradientCenterPoint(AFill.Center);
            }
            for (const TRurGraphicsSVGGradientStop& stop : AFill.Stops)
                fill.AddGradientItem(stop.Color, stop.Offset, stop.Opacity);
            break;
        }
        fill.EndUpdate();
    }
    void SetStroke(int AColor, float AWidth) override
    {
        TRurGraphicsStroke& stroke = *FGraphics.Stroke();
        stroke.BeginUpdate();
        // Without a colour only the kind and width change; SVGNoColor (-1) never reaches SetColor.
        stroke.SetKind(AColor == SVGNoColor ? gskNone : gskSolid);
        if (AColor != SVGNoColor)
            stroke.SetColor(AColor);
        stroke.SetWidth(AWidth);
        stroke.EndUpdate();
    }
    void SetOpacity(float AOpacity) override
    {
        FGraphics.Fill()->SetOpacity(AOpacity);
        FGraphics.Stroke()->SetOpacity(AOpacity);
    }
    void ClipPath(const TRurGraphicsPath& APath) override { FGraphics.Context()->ClipPath(APath); }
    void DrawPath(const TRurGraphicsPath& APath) override { FGraphics.DrawPath(APath, pdmPath); }
    void DrawImage(TObject* ABitmap, TRectF ARect, bool AKeepAspect, const TRurGraphicsMatrix& AMatrix) override
    {
        // The matrix is put back after the picture, so that it applies to this one call only.
        const TRurGraphicsMatrix saved = FGraphics.GetMatrix();
        FGraphics.SetMatrix(AMatrix);
        // Only one side may apply the matrix. If the back end took it, the rectangle goes as it
        // is; otherwise it is transformed here. Scaled by 2, (10,10,20,20) becomes (20,20,40,40).
        const TRectF r = TookMatrix(AMatrix) ? ARect : TransformedBounds(ARect, AMatrix);
        FGraphics.DrawBitmap(r, static_cast<TRurBitmap*>(ABitmap), AKeepAspect, !AKeepAspect, true, false);
        FGraphics.SetMatrix(saved);
    }
    void SetFont(const String& AName, float ASize, bool ABold, bool AItalic, int AColor) override
    {
        TRurGraphicsFont& font = *FGraphics.Font();
        font.BeginUpdate();
        font.SetName(AName);
        TRurUtils::SetFontSize(font, ASize);
        // Starts empty, so bold or italic from the text before does not carry over.
        TFontStyles style;
        if (ABold)
            style.Include(fsBold);
        if (AItalic)
            style.Include(fsItalic);
        font.SetStyle(style);
        font.SetColor(AColor);
        font.EndUpdate();
    }
    // A document's text is plain text: "<", "</" and "&" in it are characters, not caption markup.
    float TextHeight(const String& AText) override
    {
        return FGraphics.CalculateTextSize(AText, TRectF{0, 0, 10000, 10000}, false, false).cy;
    }
    void DrawText(const String& AText, TPointF APoint, const TRurGraphicsMatrix& AMatrix) override
    {
        const TRurGraphicsMatrix saved = FGraphics.GetMatrix();
        FGraphics.SetMatrix(AMatrix);
        if (TookMatrix(AMatrix)) {
            FGraphics.DrawText(APoint, AText, 0, false, false, -1, -1);
        } else {
            // The text goes where the matrix puts its corner, in a font scaled as the document's
            // height is (std::hypot would add a C runtime import outside the delivered program's list).
            TRurGraphicsFont& font = *FGraphics.Font();
            const int height = font.Height();
            // The factor is the length a vertical unit has after the matrix: with m21 = 0 and m22
            // = 1.5 a height of 12 becomes 18, while a pure rotation gives 1 and leaves it alone.
            // It is never negative, so the sign of the height is kept.
            font.SetHeight(int(Round(height * std::sqrt(AMatrix.m21 * AMatrix.m21 + AMatrix.m22 * AMatrix.m22))));
            FGraphics.DrawText(APoint * AMatrix, AText, 0, false, false, -1, -1);
            // The font belongs to the drawing object; left scaled, the next text would be scaled a
            // second time.
            font.SetHeight(height);
        }
        FGraphics.SetMatrix(saved);
    }

private:
    // After SetMatrix: whether the back end draws through it; the GDI back end has no world
    // transform, so pictures and text are placed by the matrix here instead.
    bool TookMatrix(const TRurGraphicsMatrix& AMatrix) const
    {
        const TRurGraphicsMatrix identity = TRurGraphicsMatrix::Identity();
        // A back end that ignores SetMatrix still reports identity afterwards. When AMatrix is
        // itself identity the two cases look alike, but then there is nothing to apply, so the
        // answer is true.
        return AMatrix == identity || FGraphics.GetMatrix() != identity;
    }
    // The upright box around the four moved corners. All four are needed, since a rotation can
    // make any of them the extreme: with (x,y) going to (-y,x), the rectangle (0,0,10,20) gives
    // (-20,0,0,10).
    static TRectF TransformedBounds(TRectF ARect, const TRurGraphicsMatrix& AMatrix)
    {
        const TPointF corners[] = {TPointF{ARect.Left, ARect.Top} * AMatrix, TPointF{ARect.Right, ARect.Top} * AMatrix,
                                   TPointF{ARect.Left, ARect.Bottom} * AMatrix,
                                   TPointF{ARect.Right, ARect.Bottom} * AMatrix};
        // Starts at a real corner; starting from zeros would pull the origin into every box.
        TRectF r{corners[0].X, corners[0].Y, corners[0].X, corners[0].Y};
        for (const TPointF& p : corners) {
            r.Left = std::min(r.Left, p.X);
            r.Top = std::min(r.Top, p.Y);
            r.Right = std::max(r.Right, p.X);
            r.Bottom = std::max(r.Bottom, p.Y);
        }
        return r;
    }

    TRurGraphics& FGraphics;
    std::vector<std::unique_ptr<TRurGraphicsSaveState>> FStates;
};

} // namespace

std::unique_ptr<TRurSVGImport> CreateRurGraphicsSVGImport() { return std::make_unique<TRurGraphicsSVGImport>(); }

// Clear is virtual, but during construction this class's own version runs, with FTree already
// built.
TRurGraphicsSVGImport::TRurGraphicsSVGImport() : FTree(WindowsReaders) { Clear(); }

TRurGraphicsSVGImport::~TRurGraphicsSVGImport() = default;

void TRurGraphicsSVGImport::Clear()
{
    FTree.Clear();
    FMatrix = TRurGraphicsMatrix::Identity();
    // Read after the tree is cleared, so the old document's rectangle does not remain.
    // FCachedBitmap is left alone, and a bitmap already handed out stays valid.
    SetViewRect(FTree.ViewRect());
}

template <class F>
void TRurGraphicsSVGImport::Load(F&& ALoad)
{
    try {
        ALoad();
    } catch (...) {
        // A failed load may have changed the tree, so the rectangle is taken over here too before
        // the same exception goes on; Draw and GenerateBitmap rely on the two agreeing.
        SetViewRect(FTree.ViewRect());
        throw;
    }
    SetViewRect(FTree.ViewRect());
}

void TRurGraphicsSVGImport::LoadFromText(const String& AText)
{
    Load([&] { FTree.LoadFromText(AText); });
}

void TRurGraphicsSVGImport::LoadFromStream(TStream& AStream)
{
    AStream.SetPosition(0);
    TBytes bytes(size_t(AStream.Size()));
    // Reading happens before Load, so a stream that fails here leaves the present document
    // untouched.
    AStream.ReadBuffer(bytes.data(), Int64(bytes.size()));
    Load([&] { FTree.LoadFromBytes(bytes); });
}

void TRurGraphicsSVGImport::LoadFromFile(const String& AFile)
{
    TMemoryStream stream;
    stream.LoadFromFile(AFile);
    LoadFromStream(stream);
}

void TRurGraphicsSVGImport::SaveToStream(TStream& AStream) { FTree.SaveToStream(AStream); }

void TRurGraphicsSVGImport::SaveToFile(const String& AFile)
{
    // The document is written to memory first; if that raises, an existing file has not been
    // touched.
    TMemoryStream stream;
    SaveToStream(stream);
    stream.SaveToFile(AFile);
}

void TRurGraphicsSVGImport::DrawInto(TRurGraphics& AGraphics, TRectF ARect, bool ANativeScene, float AScaleX,
                                     float AScaleY, const TRectF* AVisible)
{
    if (ANativeScene) {
        AGraphics.Context()->SetSize(ARect.Width(), ARect.Height());
        AGraphics.Context()->SetAntiAliasing(true);
        if (dynamic_cast<TRurGraphicsContextWin*>(AGraphics.Context()))
            if (auto* gp = static_cast<RurGDIPlusClasses::TGPGraphics*>(AGraphics.Context()->NativeCanvas())) {
                gp->SetPixelOffsetMode(4);     // half a pixel
                gp->SetCompositingQuality(2);  // high quality
            }
        AGraphics.BeginScene();
    }
    // Read at every drawing, so a changed tint, colour or opacity shows without loading the
    // document again.
    const TRurGraphicsSVGColorOptions options{GrayScale(), CustomFillColor(), CustomStrokeColor(), TintColor(),
                                              CustomOpacity()};
    TGraphicsTarget target(AGraphics);
    try {
        DrawSVGElements(FTree.Elements(), target, FMatrix, AScaleX, AScaleY, options, AVisible);
    } catch (...) {
        if (ANativeScene)
            AGraphics.Context()->Render();
        throw;
    }
    // Ends only the scene begun above; without ANativeScene the scene is the caller's business.
    if (ANativeScene) {
        AGraphics.EndScene();
        AGraphics.Context()->Render();
    }
}

void TRurGraphicsSVGImport::Draw(TCanvas* ACanvas, TRectF ARect, bool ANative)
{
    float sx = 0, sy = 0;
    // The order matters: with no canvas or no elements the matrix call is not reached, and
    // Matrix() still gives the last drawing's.
    if (!ACanvas || !HasElements() || !SVGDocumentMatrix(ViewRect(), ARect, RotationAngle(), FMatrix, sx, sy))
        return;
    TRurGraphics graphics(ACanvas, ANative);
    const std::optional<TRectF> visible = VisiblePart(*ACanvas);
    // The pointer leads into the local optional, which outlives the call; null means that nothing
    // is left out as invisible.
    DrawInto(graphics, ARect, ANative, sx, sy, visible ? &*visible : nullptr);
}

void TRurGraphicsSVGImport::Draw(TRurGraphics* AGraphics, TRectF ARect, bool ANative, bool ARecreateGraphics)
{
    float sx = 0, sy = 0;
    if (!AGraphics || !HasElements() || !SVGDocumentMatrix(ViewRect(), ARect, RotationAngle(), FMatrix, sx, sy))
        return;
    // ANative has no effect here: the given object is used as it stands, with its own context
    // settings and scene.
    if (!ARecreateGraphics) {
        DrawInto(*AGraphics, ARect, false, sx, sy);
        return;
    }
    if (ANative)
        FMatrix = FMatrix * AGraphics->GetMatrix();
    TRurGraphics graphics(AGraphics->Canvas(), ANative);
    DrawInto(graphics, ARect, ANative, sx, sy);
}

TRurBitmap* TRurGraphicsSVGImport::GenerateBitmap(float AWidth, float AHeight)
{
    if (!HasElements())
        return nullptr;
    // This frees the bitmap of the previous call, so a caller must neither keep that pointer nor
    // delete the one it gets. Without a usable view rectangle the new bitmap is returned with
    // nothing drawn.
    FCachedBitmap = std::make_unique<TRurBitmap>();
    const TRectF view = ViewRect();
    if (view.Width() > 0 && view.Height() > 0 && IsSVGRectSet(view)) {
        // Both sizes must be given, and 0 counts as given. With (-1, 50) the view rectangle is
        // used whole.
        const TRectF target = AWidth > -1 && AHeight > -1 ? TRectF{0, 0, AWidth, AHeight} : view;
        // Sized by the right and bottom edges, not by width and height, so a view of (10,10,34,34)
        // fits at its own place in a 34 by 34 bitmap.
        auto graphics = TRurGraphics::CreateBitmapCanvas(int(Round(target.Right)), int(Round(target.Bottom)), false, true);
        graphics->BeginScene();
        Draw(graphics.get(), target, false, true);
        FCachedBitmap->Assign(graphics->Bitmap());
        graphics->EndScene();
    }
    return FCachedBitmap.get();
}
