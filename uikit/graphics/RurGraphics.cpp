// The drawing object's construction, state hand-over to the back end, saved states and transforms,
// and the back ends' shared path conversion.
#include "RurGraphics.h"

#include "Math.h"
#include "RurGraphics.General.h"
#include "RurGraphics.Win.h"

namespace {

// A plain function, so that its address fits the TRurGraphicsContextFactory pointer type;
// CreateContext falls back on it when no general factory is set.
std::unique_ptr<TRurGraphicsContext> MakeGeneralContext(TRurGraphics* AGraphics)
{
    return std::make_unique<TRurGraphicsContextGeneral>(AGraphics);
}

// Shared by all drawing objects and read only while one is being constructed, so a change leaves
// existing objects with the back end they have. Null selects the built-in back end.
TRurGraphicsContextFactory NativeFactory = nullptr;
TRurGraphicsContextFactory GeneralFactory = nullptr;

} // namespace

TCanvas* TRurGraphicsContext::Canvas() const { return FGraphics ? FGraphics->Canvas() : nullptr; }

// The sink lives on the stack and is used only during WalkLines. The path pointer is handed on
// untested, because null is a valid result of CreatePath for a back end that builds the path in
// the device context.
void* TRurGraphicsContext::ConvertToPath(const TRurGraphicsPath& APath, float Flatness)
{
    // The path's lines through the back end's own path primitives.
    class TIntoNativePath : public TRurGraphicsPathLineSink {
    public:
        TIntoNativePath(TRurGraphicsContext& AContext, void* APath) : FContext(AContext), FPath(APath) {}
        void MoveTo(TPointF APoint) override
        {
            // Every move opens a figure first, so a path of several figures calls PathOpen several
            // times on the same native path.
            FContext.PathOpen(FPath);
            FContext.PathMoveTo(FPath, APoint);
        }
        void LineTo(TPointF APoint) override { FContext.PathLineTo(FPath, APoint); }
        void CloseFigure() override { FContext.PathClose(FPath); }

    private:
        TRurGraphicsContext& FContext;
        void* FPath;
    };
    void* path = CreatePath();
    TIntoNativePath sink(*this, path);
    APath.WalkLines(Flatness, sink);
    return path;
}

// ---------------------------------------------------------------------------------------------

void TRurGraphics::SetContextFactories(TRurGraphicsContextFactory ANative, TRurGraphicsContextFactory AGeneral)
{
    NativeFactory = ANative;
    GeneralFactory = AGeneral;
}

TRurGraphics::TRurGraphics(TCanvas* ACanvas, bool ANative) : FActiveCanvas(ACanvas), FNative(ANative)
{
    // A canvas gives no size here, so the back end starts with a nominal 1 by 1 area. The context
    // must exist before InitializeState, which pushes the first fill, stroke and font into it.
    CreateContext(1, 1);
    InitializeState();
}

TRurGraphics::TRurGraphics(int AWidth, int AHeight, bool ANative) : FNative(ANative)
{
    FBitmap = std::make_unique<TBitmap>();
    FBitmap->SetWidth(AWidth);
    FBitmap->SetHeight(AHeight);
    // Has to be set before CreateContext, whose SetSize call binds the back end to this canvas.
    FActiveCanvas = FBitmap->Canvas();
    CreateContext(static_cast<float>(AWidth), static_cast<float>(AHeight));
    InitializeState();
}

std::unique_ptr<TRurGraphics> TRurGraphics::CreateNative(TCanvas* ACanvas)
{
    return std::make_unique<TRurGraphics>(ACanvas, true);
}

std::unique_ptr<TRurGraphics> TRurGraphics::CreateBitmapCanvas(int AWidth, int AHeight, bool ANative, bool)
{
    // Plain new, because this constructor is private and std::make_unique could not reach it.
    return std::unique_ptr<TRurGraphics>(new TRurGraphics(AWidth, AHeight, ANative));
}

std::unique_ptr<TRurGraphics> TRurGraphics::CreateNativeBitmapCanvas(int AWidth, int AHeight)
{
    return CreateBitmapCanvas(AWidth, AHeight, true, true);
}

void TRurGraphics::CreateContext(float AWidth, float AHeight)
{
    // Fills just the one pointer that Context() picks by FNative; the other stays null. The
    // factory receives an object whose fill, stroke and font are still null, so a back end must
    // not read them in its constructor.
    if (FNative)
        FContextNative = (NativeFactory ? NativeFactory : GetNativeContextClass())(this);
    else
        FContextGeneral = (GeneralFactory ? GeneralFactory : &MakeGeneralContext)(this);
    Context()->SetSize(AWidth, AHeight);
}

void TRurGraphics::InitializeState()
{
    FFill = std::make_unique<TRurGraphicsFill>(gfkSolid, 0xFFFFFF);
    FFill->SetOwnerOnChanged(MakeHandler<&TRurGraphics::FillChanged>(this));
    FStroke = std::make_unique<TRurGraphicsStroke>(gskSolid, 0xC0C0C0);
    FStroke->SetOwnerOnChanged(MakeHandler<&TRurGraphics::StrokeChanged>(this));
    FFont = std::make_unique<TRurGraphicsFont>();
    FFont->SetOwnerOnChanged(MakeHandler<&TRurGraphics::FontChanged>(this));
    // Passing the own objects updates only the back end, as the setters skip the copy when source
    // and target are the same. Afterwards both sides hold the same starting values.
    SetFill(FFill.get());
    SetStroke(FStroke.get());
    SetFont(FFont.get());
}

TRurGraphics::~TRurGraphics()
{
    // The back ends go first, while the canvas and the state objects they may refer to still
    // exist.
    FContextNative.reset();
    FContextGeneral.reset();
    FFont.reset();
    // Detached before destruction, since a late notification would run SetFill with no context
    // left.
    FFill->SetOwnerOnChanged({});
    FFill.reset();
    FStroke->SetOwnerOnChanged({});
    FStroke.reset();
    FPictureContainer = nullptr;
    FImageList = nullptr;
    // Last, because for a bitmap drawing object FActiveCanvas belongs to this bitmap.
    FBitmap.reset();
}

// A nested change is dropped, not queued. For example, SetFillColor raises FBlockUpdate from 0 to
// 1 and changes FFill; the notification reaches SetFill, which sees 1 and returns. The one counter
// covers fill, stroke and font together, so a stroke change made inside a fill change is dropped
// too.
template <class F>
void TRurGraphics::Guarded(F&& change)
{
    if (FBlockUpdate > 0)
        return;
    ++FBlockUpdate;
    // Lowers the count in a destructor, so an exception from the change cannot leave later changes
    // blocked.
    struct Release {
        int& count;
        ~Release() { --count; }
    } release{FBlockUpdate};
    change();
}

// These serve callers who edit Fill(), Stroke() or Font() directly. The handler is not told which
// property changed, so the whole object is handed to the back end.
void TRurGraphics::FillChanged(TObject*) { SetFill(FFill.get()); }
void TRurGraphics::StrokeChanged(TObject*) { SetStroke(FStroke.get()); }
void TRurGraphics::FontChanged(TObject*) { SetFont(FFont.get()); }

// Copies fill, stroke and font only; canvas, highlight and link colours, image list and picture
// container stay as they are. No context call is made here: the back end learns of the new values
// through the change handlers.
void TRurGraphics::Assign(const TRurGraphics* Source)
{
    if (!Source)
        return;
    FFill->BeginUpdate();
    FFill->Assign(Source->Fill());
    FFill->EndUpdate();
    FStroke->BeginUpdate();
    FStroke->Assign(Source->Stroke());
    FStroke->EndUpdate();
    FFont->BeginUpdate();
    FFont->Assign(Source->Font());
    FFont->EndUpdate();
}

// AFill is dereferenced, so it must not be null. The same holds for SetStroke and SetFont.
void TRurGraphics::SetFill(const TRurGraphicsFill* AFill)
{
    Guarded([&] {
        Context()->SetFill(*AFill);
        // FillChanged passes the own fill, which needs no copying onto itself.
        if (AFill != FFill.get())
            FFill->Assign(AFill);
    });
}

void TRurGraphics::SetStroke(const TRurGraphicsStroke* AStroke)
{
    Guarded([&] {
        Context()->SetStroke(*AStroke);
        if (AStroke != FStroke.get())
            FStroke->Assign(AStroke);
    });
}

void TRurGraphics::SetFont(const TRurGraphicsFont* AFont)
{
    Guarded([&] {
        Context()->SetFont(*AFont);
        if (AFont != FFont.get())
            FFont->Assign(AFont);
    });
}

// This and the single-property setters below give the back end one value and then store it in the
// own object. The guard absorbs the resulting notification, which would otherwise send the whole
// object again.
void TRurGraphics::SetFillKind(TRurGraphicsFillKind AKind)
{
    Guarded([&] {
        Context()->SetFillKind(AKind);
        FFill->SetKind(AKind);
    });
}

void TRurGraphics::SetFillColor(TColor AColor)
{
    Guarded([&] {
        Context()->SetFillColor(AColor);
        FFill->SetColor(AColor);
    });
}

void TRurGraphics::SetFontColor(TColor AColor)
{
    Guarded([&] {
        Context()->SetFontColor(AColor);
        FFont->SetColor(AColor);
    });
}

void TRurGraphics::SetFontName(const String& AName)
{
    Guarded([&] {
        Context()->SetFontName(AName);
        FFont->SetName(AName);
    });
}

void TRurGraphics::SetFontSize(int ASize)
{
    Guarded([&] {
        Context()->SetFontSize(ASize);
        FFont->SetSize(ASize);
    });
}

void TRurGraphics::SetFontStyles(TFontStyles AStyle)
{
    Guarded([&] {
        Context()->SetFontStyles(AStyle);
        FFont->SetStyle(AStyle);
    });
}

void TRurGraphics::SetStrokeKind(TRurGraphicsStrokeKind AKind)
{
    Guarded([&] {
        Context()->SetStrokeKind(AKind);
        FStroke->SetKind(AKind);
    });
}

void TRurGraphics::SetStrokeColor(TColor AColor)
{
    Guarded([&] {
        Context()->SetStrokeColor(AColor);
        FStroke->SetColor(AColor);
    });
}

void TRurGraphics::SetStrokeWidth(float AWidth)
{
    Guarded([&] {
        Context()->SetStrokeWidth(AWidth);
        FStroke->SetWidth(AWidth);
    });
}

std::unique_ptr<TRurGraphicsSaveState> TRurGraphics::SaveState(bool ACanvasOnly)
{
    auto state = std::make_unique<TRurGraphicsSaveState>();
    // A canvas-only state carries none of this object's fill, stroke or font, so it should be
    // restored with the same flag; otherwise RestoreState would apply whatever a new state holds.
    if (!ACanvasOnly) {
        state->SetFill(FFill.get());
        state->SetStroke(FStroke.get());
        state->SetFont(FFont.get());
    }
    Context()->SaveState(*state);
    return state;
}

// Takes ownership, so a state can be restored once and is freed on return. A null state changes
// nothing.
void TRurGraphics::RestoreState(std::unique_ptr<TRurGraphicsSaveState> AState, bool ACanvasOnly)
{
    if (!AState)
        return;
    if (!ACanvasOnly) {
        // The state's fill is a different object from FFill, so the setter updates both the back
        // end and the own copy.
        SetFill(AState->Fill());
        SetStroke(AState->Stroke());
        SetFont(AState->Font());
    }
    Context()->RestoreState(*AState);
}

// The calls from here on go straight to the back end without the guard, and no copy of matrix or
// clip is kept in this class.
TRurGraphicsMatrix TRurGraphics::GetMatrix() { return Context()->GetMatrix(); }
void TRurGraphics::SetMatrix(const TRurGraphicsMatrix& AMatrix) { Context()->SetMatrix(AMatrix); }
void TRurGraphics::ClipRect(TRectF ARect) { Context()->ClipRect(ARect); }
// Goes through the virtual floating-point form, so an override of that one also sees integer
// rectangles.
void TRurGraphics::ClipRect(const TRect& ARect) { ClipRect(RectToRectF(ARect)); }
void TRurGraphics::BeginScene() { Context()->BeginScene(); }
void TRurGraphics::EndScene() { Context()->EndScene(); }
void TRurGraphics::BeginPrinting() { Context()->BeginPrinting(); }
void TRurGraphics::EndPrinting() { Context()->EndPrinting(); }
void TRurGraphics::StartSpecialPen() { Context()->StartSpecialPen(); }
void TRurGraphics::StopSpecialPen() { Context()->StopSpecialPen(); }
