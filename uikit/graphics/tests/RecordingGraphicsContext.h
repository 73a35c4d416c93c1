/*
 * Each override turns its arguments into text and passes them to one logging helper, which appends
 * a line to the vector that ActiveLog points at. TRecordingScope owns that vector, sets the
 * pointer and installs the factories that make this back end, so the scope must exist before the
 * drawing object under test. A few calls also keep state, because the drawing object can ask for
 * it back: the fill colour, the matrix and a save counter. Tests read the lines with Take or from
 * Log, can narrow them with Drawing, and reach the back end itself through Recorder.
 */
#pragma once
// A drawing-object back end that draws nothing and logs every call with its arguments, one line
// per call ("FillRect 10 10 20 20"), so the drawing object's own decisions can be checked without
// pixels. Install it for a scope with TRecordingScope; the scope's Log holds what every drawing
// object made in it asked for.
#include <sstream>
#include <string>
#include <vector>

#include "RurGraphics.h"
#include "RurGraphicsPath.h"

namespace RurGraphicsTest {

// Points into the live scope's Log and owns nothing; null means that calls are dropped. There is
// one pointer for the whole program, so scopes must not overlap: the end of an inner one would
// stop the logging of the outer one too.
inline std::vector<std::string>* ActiveLog = nullptr;

class TRecordingGraphicsContext : public TRurGraphicsContext {
    TAVIN_CLASS(TRecordingGraphicsContext, TRurGraphicsContext)
public:
    explicit TRecordingGraphicsContext(TRurGraphics* AGraphics) : TRurGraphicsContext(AGraphics) {}

    // What GetFillColor answers: the last fill colour set.
    TColor FillColor = 0xFFFFFF;
    // Changed by SetMatrix alone. The scale, rotate, translate and reset calls are logged but
    // leave it as it is, so GetMatrix does not reflect them.
    TRurGraphicsMatrix Matrix = TRurGraphicsMatrix::Identity();
    // What CalculateText measures: this many pixels per character, one line high.
    float CharWidth = 7;
    float LineHeight = 13;

    void* GetNativeCanvas() override { return nullptr; }
    // A null handle is enough, since the Path calls below ignore the handle they are given.
    void* CreatePath() override { return nullptr; }
    TColor GetFillColor() override { return FillColor; }
    // The right and bottom edges come from the text alone; the given ones and the wrapping flag
    // are only logged. With the default sizes, "abc" at left 10, top 5 gives 10, 5, 31, 18. Empty
    // text has no width but still one line of height.
    TRectF CalculateText(const String& AText, TRectF ARect, bool AWordWrapping) override
    {
        Log("CalculateText", Text(AText), ARect, AWordWrapping);
        return {ARect.Left, ARect.Top, ARect.Left + CharWidth * AText.size(), ARect.Top + LineHeight};
    }
    // The rectangle comes back unrotated, so text drawn after this keeps the coordinates that the
    // caller passed in.
    TRectF SetTextAngle(TRectF ARect, float AAngle) override
    {
        Log("SetTextAngle", ARect, AAngle);
        return ARect;
    }
    TRurGraphicsMatrix GetMatrix() override { return Matrix; }
    void Render() override { Log("Render"); }
    void PathOpen(void*) override { Log("PathOpen"); }
    void PathMoveTo(void*, TPointF APoint) override { Log("PathMoveTo", APoint); }
    void PathLineTo(void*, TPointF APoint) override { Log("PathLineTo", APoint); }
    void SetScale(float AScale) override { Log("SetScale", AScale); }
    void PathClose(void*) override { Log("PathClose"); }
    void ResetClip() override { Log("ResetClip"); }
    void ResetTransform() override { Log("ResetTransform"); }
    void ScaleTransform(float AX, float AY) override { Log("ScaleTransform", AX, AY); }
    void RotateTransform(float AAngle) override { Log("RotateTransform", AAngle); }
    void TranslateTransform(float AX, float AY) override { Log("TranslateTransform", AX, AY); }
    void SetTextQuality(TRurGraphicsTextQuality ATextQuality) override { Log("SetTextQuality", int(ATextQuality)); }
    void SetAntiAliasing(bool AAntiAliasing) override { Log("SetAntiAliasing", AAntiAliasing); }
    void SetShowAcceleratorChar(bool AShow) override { Log("SetShowAcceleratorChar", AShow); }
    void SetSize(float AWidth, float AHeight) override { Log("SetSize", AWidth, AHeight); }
    void ResetTextAngle(float AAngle) override { Log("ResetTextAngle", AAngle); }
    void BeginScene() override { Log("BeginScene"); }
    void EndScene() override { Log("EndScene"); }
    void BeginPrinting() override { Log("BeginPrinting"); }
    void EndPrinting() override { Log("EndPrinting"); }
    void StartSpecialPen() override { Log("StartSpecialPen"); }
    void StopSpecialPen() override { Log("StopSpecialPen"); }
    void RestoreState(TRurGraphicsSaveState& AState) override { Log("RestoreState", int(AState.CustomSaveDC())); }
    // Saves are numbered from 1 within each context, and the number travels in the state object.
    // RestoreState logs it again, so "SaveState 2" followed later by "RestoreState 2" shows which
    // save was undone.
    void SaveState(TRurGraphicsSaveState& AState) override
    {
        AState.SetCustomSaveDC(++FSaved);
        Log("SaveState", FSaved);
    }
    void SetFontSize(int ASize) override { Log("SetFontSize", ASize); }
    void SetFontColor(TColor AColor) override { Log("SetFontColor", Hex(AColor)); }
    void SetFontName(const String& AName) override { Log("SetFontName", Text(AName)); }
    void SetFont(const TRurGraphicsFont& AFont) override
    {
        Log("SetFont", Text(AFont.Name()), AFont.Size(), Hex(AFont.Color()));
    }
    void SetFontStyles(TFontStyles AStyle) override { Log("SetFontStyles", int(AStyle.Bits())); }
    // Only three elements reach the log, so matrices that differ elsewhere give the same line;
    // compare Matrix itself when the others matter.
    void SetMatrix(const TRurGraphicsMatrix& AMatrix) override
    {
        Matrix = AMatrix;
        Log("SetMatrix", AMatrix.m11, AMatrix.m31, AMatrix.m32);
    }
    void SetFill(const TRurGraphicsFill& AFill) override
    {
        // Kept as well as logged, so that GetFillColor answers with the new colour; SetFillColor
        // does the same.
        FillColor = AFill.Color();
        Log("SetFill", int(AFill.Kind()), Hex(AFill.Color()));
    }
    void SetFillKind(TRurGraphicsFillKind AKind) override { Log("SetFillKind", int(AKind)); }
    void SetFillColor(TColor AColor) override
    {
        FillColor = AColor;
        Log("SetFillColor", Hex(AColor));
    }
    void SetStroke(const TRurGraphicsStroke& AStroke) override
    {
        Log("SetStroke", int(AStroke.Kind()), Hex(AStroke.Color()), AStroke.Width());
    }
    void SetStrokeKind(TRurGraphicsStrokeKind AKind) override { Log("SetStrokeKind", int(AKind)); }
    void SetStrokeColor(TColor AColor) override { Log("SetStrokeColor", Hex(AColor)); }
    void SetStrokeWidth(float AWidth) override { Log("SetStrokeWidth", AWidth); }
    // The stroke is left out of the line, so a test that cares about its colour or width must look
    // at other calls. The polygon and polyline calls below leave it out too, and give only the
    // number of points.
    void DrawLine(const TRurGraphicsStroke&, TPointF AFrom, TPointF ATo, TRurGraphicsModifyPointMode AModeFrom,
                  TRurGraphicsModifyPointMode AModeTo) override
    {
        Log("DrawLine", AFrom, ATo, int(AModeFrom), int(AModeTo));
    }
    void DrawPolygon(const TRurGraphicsStroke&, const TRurGraphicsPathPolygon& APolygon) override
    {
        Log("DrawPolygon", APolygon.size());
    }
    void FillPolygon(const TRurGraphicsFill&, const TRurGraphicsPathPolygon& APolygon) override
    {
        Log("FillPolygon", APolygon.size());
    }
    void DrawPolyline(const TRurGraphicsStroke&, const TRurGraphicsPathPolygon& APolyline) override
    {
        Log("DrawPolyline", APolyline.size());
    }
    void FillPolyline(const TRurGraphicsFill&, const TRurGraphicsPathPolygon& APolyline) override
    {
        Log("FillPolyline", APolyline.size());
    }
    void DrawArc(const TRurGraphicsStroke&, TPointF ACenter, TPointF ARadius, float AStart, float ASweep) override
    {
        Log("DrawArc", ACenter, ARadius, AStart, ASweep);
    }
    void FillArc(const TRurGraphicsFill&, TPointF ACenter, TPointF ARadius, float AStart, float ASweep) override
    {
        Log("FillArc", ACenter, ARadius, AStart, ASweep);
    }
    // The mode and the colour follow the rectangle: with a mode whose value is 0 and the colour
    // 0x0000FF the line is "FillRect 10 10 20 20 0 $FF". The rounded variants log the rounding and
    // the corners but no colour.
    void FillRect(const TRurGraphicsFill& AFill, TRectF ARect, TRurGraphicsModifyRectMode AMode) override
    {
        Log("FillRect", ARect, int(AMode), Hex(AFill.Color()));
    }
    void DrawRect(const TRurGraphicsStroke& AStroke, TRectF ARect, TRurGraphicsSides ASides,
                  TRurGraphicsModifyRectMode AMode) override
    {
        Log("DrawRect", ARect, int(ASides.Bits()), int(AMode), Hex(AStroke.Color()));
    }
    void FillRoundRect(const TRurGraphicsFill&, TRectF ARect, float ARounding, TRurGraphicsCorners ACorners,
                       TRurGraphicsModifyRectMode AMode) override
    {
        Log("FillRoundRect", ARect, ARounding, int(ACorners.Bits()), int(AMode));
    }
    void DrawRoundRect(const TRurGraphicsStroke&, TRectF ARect, float ARounding, TRurGraphicsCorners ACorners,
                       TRurGraphicsModifyRectMode AMode) override
    {
        Log("DrawRoundRect", ARect, ARounding, int(ACorners.Bits()), int(AMode));
    }
    // The mode is not logged for ellipses, unlike for rectangles.
    void FillEllipse(const TRurGraphicsFill& AFill, TRectF ARect, TRurGraphicsModifyRectMode) override
    {
        Log("FillEllipse", ARect, Hex(AFill.Color()));
    }
    void DrawEllipse(const TRurGraphicsStroke& AStroke, TRectF ARect, TRurGraphicsModifyRectMode) override
    {
        Log("DrawEllipse", ARect, Hex(AStroke.Color()));
    }
    void DrawBitmap(TGraphic* ABitmap, TRectF ASrcRect, TRectF ADstRect, float) override
    {
        // A null bitmap is logged as size -1 -1, which keeps it apart from an empty one of size 0
        // 0. The last argument is not logged.
        Log("DrawBitmap", ABitmap ? ABitmap->Width() : -1, ABitmap ? ABitmap->Height() : -1, ASrcRect, ADstRect);
    }
    void ClipRect(TRectF ARect) override { Log("ClipRect", ARect); }
    void ClipPath(const TRurGraphicsPath& APath) override { Log("ClipPath", APath.Count()); }
    void DrawFocusPath(const TRurGraphicsStroke&, const TRurGraphicsPath& APath, TColor AColor) override
    {
        Log("DrawFocusPath", APath.Count(), Hex(AColor));
    }
    void DrawFocusRectangle(const TRurGraphicsStroke&, TRectF ARect, TColor AColor,
                            TRurGraphicsModifyRectMode) override
    {
        Log("DrawFocusRectangle", ARect, Hex(AColor));
    }
    void DrawText(const String& AText, TRectF ARect, bool AWordWrapping, TRurGraphicsTextAlign AHorizontal,
                  TRurGraphicsTextAlign AVertical, TRurGraphicsTextTrimming ATrimming, float AAngle) override
    {
        // The text is written without quotes, so spaces inside it look the same as the separators
        // between fields.
        Log("DrawText", Text(AText), ARect, AWordWrapping, int(AHorizontal), int(AVertical), int(ATrimming), AAngle);
    }
    void DrawPath(const TRurGraphicsStroke&, const TRurGraphicsPath& APath, TRurGraphicsPathDrawMode AMode) override
    {
        Log("DrawPath", APath.Count(), int(AMode));
    }
    void FillPath(const TRurGraphicsFill&, const TRurGraphicsPath& APath, TRurGraphicsPathDrawMode AMode) override
    {
        Log("FillPath", APath.Count(), int(AMode));
    }

    // Each UTF-16 unit is cut to one char, so only ASCII text comes through unchanged; U+20AC, for
    // example, becomes the single byte 0xAC.
    static std::string Text(const String& s) { return std::string(s.begin(), s.end()); }
    // The digits are not padded: 0x0000FF gives "$FF" and zero gives "$0". The local stream keeps
    // the hex flag away from the other numbers of the line.
    static std::string Hex(TColor c)
    {
        std::ostringstream out;
        out << "$" << std::hex << std::uppercase << static_cast<unsigned>(c);
        return out.str();
    }

private:
    static void Put(std::ostringstream& out, TPointF p) { out << ' ' << p.X << ' ' << p.Y; }
    static void Put(std::ostringstream& out, TRectF r) { out << ' ' << r.Left << ' ' << r.Top << ' ' << r.Right << ' ' << r.Bottom; }
    // For a bool this plain overload wins over the template below, so flags read T or F and cannot
    // be mistaken for the numbers 1 and 0.
    static void Put(std::ostringstream& out, bool b) { out << ' ' << (b ? "T" : "F"); }
    // Takes whatever the stream can print. Callers cast enumerations and sets to int first. Floats
    // use the stream's default format, so 7.0f is logged as "7" and 0.5f as "0.5".
    template <class T>
    static void Put(std::ostringstream& out, const T& v)
    {
        out << ' ' << v;
    }
    template <class... A>
    static void Log(const char* name, const A&... args)
    {
        // Checked before any formatting, so a context that outlives its scope can still be called
        // and leaves no trace.
        if (!ActiveLog)
            return;
        std::ostringstream out;
        out << name;
        (Put(out, args), ...);
        // The fold above puts the arguments in the order they were passed, each with a leading
        // space, so the line has no trailing one.
        ActiveLog->push_back(out.str());
    }

    int FSaved = 0;
};

// The drawing requests (the draw and fill calls) among logged back-end calls.
inline std::vector<std::string> Drawing(const std::vector<std::string>& log)
{
    // Selection is by the start of the name and keeps the order of the calls. "DrawText" and
    // "FillPath" stay, while "SetFill", "ClipRect" and "PathLineTo" go.
    std::vector<std::string> result;
    for (const std::string& line : log)
        if (line.starts_with("Draw") || line.starts_with("Fill"))
            result.push_back(line);
    return result;
}

// Drawing objects made while the scope lives get the recording back end for both choices.
class TRecordingScope {
public:
    TRecordingScope()
    {
        ActiveLog = &Log;
        TRurGraphics::SetContextFactories(&Make, &Make);
    }
    ~TRecordingScope()
    {
        // Null for both withdraws Make, so drawing objects created later no longer get the
        // recording back end.
        TRurGraphics::SetContextFactories(nullptr, nullptr);
        ActiveLog = nullptr;
    }
    // ActiveLog holds the address of this object's Log, and a copy's destructor would clear it
    // while the original is still recording.
    TRecordingScope(const TRecordingScope&) = delete;
    TRecordingScope& operator=(const TRecordingScope&) = delete;

    // The lines logged since the last call, then forgotten.
    std::vector<std::string> Take() { return std::exchange(Log, {}); }

    // Take empties this vector but does not replace it, so ActiveLog stays valid and logging goes
    // on afterwards.
    std::vector<std::string> Log;

private:
    static std::unique_ptr<TRurGraphicsContext> Make(TRurGraphics* AGraphics)
    {
        return std::make_unique<TRecordingGraphicsContext>(AGraphics);
    }
};

// The cast is unchecked: g must have been made inside a TRecordingScope. Use it to set CharWidth
// or LineHeight before text is measured, or to read the stored matrix.
inline TRecordingGraphicsContext& Recorder(TRurGraphics& g) { return static_cast<TRecordingGraphicsContext&>(*g.Context()); }

} // namespace RurGraphicsTest
