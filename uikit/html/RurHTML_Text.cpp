// Text measuring and output of the GDI caption engine, with the display's fonts kept per thread.
#include "RurHTML_Text.h"

#include <algorithm>
#include <optional>
#include <string>

#include "WideText.h"

namespace {

// Fonts kept at once: captions rarely use more than a handful; text that keeps asking for new
// ones starts afresh rather than holding GDI handles without bound.
constexpr std::size_t MaxFaces = 64;
// Extents kept per font: beyond that its extents start afresh.
constexpr std::size_t MaxExtents = 4096;

// A device context that measures as the caption's does: the same device, and the caption's in
// plain pixels (no mapping mode or world transform of its own).
bool MeasuresAlike(HDC ADC)
{
    return GetMapMode(ADC) == MM_TEXT && GetGraphicsMode(ADC) == GM_COMPATIBLE;
}

// A text line as the platform fills it: in plain pixels left to right, text placed by its top
// left corner, the fill copied over what is there.
bool PlacesLinesAsFilled(HDC ADC)
{
    return MeasuresAlike(ADC) && !(GetLayout(ADC) & LAYOUT_RTL) && GetTextAlign(ADC) == (TA_LEFT | TA_TOP) &&
           GetROP2(ADC) == R2_COPYPEN;
}

} // namespace

bool THTMLTextDevice::IsSimple(const String& AText)
{
    return std::all_of(AText.begin(), AText.end(), [](Char c) { return c >= u' ' && c < 0x0590; });
}

struct THTMLTextDevice::Face {
    // AQuality: the quality the font asks for, with the default resolved.
    bool Describes(const TFont& AFont, TFontQuality AQuality) const
    {
        return Font.Height() == AFont.Height() && Font.Style() == AFont.Style() &&
               Font.Orientation() == AFont.Orientation() && Font.Charset() == AFont.Charset() &&
               Font.Pitch() == AFont.Pitch() && Font.Quality() == AQuality && Font.Name() == AFont.Name();
    }

    TFont Font; // makes the handle, from the same description as the canvas font
    std::size_t Order = 0; // when it was made: held words are drawn face by face in this order
    int Height = -1;
    int ExternalLeading = 0;
    std::unordered_map<String, Extent> Extents;
    bool LinesKnown = false;
    std::unique_ptr<Lines> OwnLines; // null when the platform draws the face's lines
};

// A face's lines under and through its text, each a band of rows from the top of the text's cell
// (no rows: the face has no such line), and the same font without them for the glyphs.
struct THTMLTextDevice::Lines {
    struct Band {
        int Top = 0;
        int Height = 0;
    };
    Face Plain;
    Band Under;
    Band Through;

    static TFontStyles WithoutLines(TFontStyles AStyle) { return AStyle - TFontStyles{fsUnderline, fsStrikeOut}; }

    // The rows the platform fills for the font's line, read off blanks it draws with that line
    // alone, black on white, at the left edge of a bitmap (the platform reads the font's metrics
    // its own way); none where the bitmap could not be made.
    static std::optional<Band> Probe(const TFont& AFont, TFontStyle ALine)
    {
        try {
            TBitmap probe(1, 1);
            TCanvas& canvas = *probe.Canvas();
            canvas.Font()->Assign(&AFont);
            canvas.Font()->SetStyle(WithoutLines(AFont.Style()).Include(ALine));
            canvas.Font()->SetColor(clBlack);
            probe.SetSize(1, 2 * canvas.TextHeight(u"gh"));
            canvas.Brush()->SetColor(clWhite);
            canvas.FillRect(TRect(0, 0, 1, probe.Height()));
            canvas.Brush()->SetStyle(bsClear);
            canvas.TextOut(0, 0, u"    ");
            Band band;
            for (int y = 0; y < probe.Height(); ++y)
                if (canvas.Pixels(0, y) != clWhite) {
                    if (band.Height == 0)
                        band.Top = y;
                    band.Height = y + 1 - band.Top;
                }
            return band;
        } catch (const Exception&) {
            return std::nullopt;
        }
    }
};

struct THTMLTextDevice::FaceSet {
    std::vector<std::unique_ptr<Face>> Faces;
    int Users = 0; // devices measuring with the set now (a caption drawn while another is)
};

std::pair<HDC, THTMLTextDevice::FaceSet*> THTMLTextDevice::DisplayMeasuring()
{
    // Made once for the thread: a memory context costs more than laying out a short caption.
    struct Context {
        HDC DC = CreateCompatibleDC(nullptr);
        FaceSet Faces;
        ~Context()
        {
            Faces.Faces.clear();
            if (DC)
                DeleteDC(DC);
        }
    };
    thread_local Context context;
    return {context.DC, &context.Faces};
}

THTMLTextDevice::THTMLTextDevice(TCanvas& ACanvas) : FCanvas(ACanvas), FMeasuring(&FMeasure)
{
    BOOL smoothing = FALSE;
    UINT type = 0;
    SystemParametersInfoW(SPI_GETFONTSMOOTHING, 0, &smoothing, 0);
    SystemParametersInfoW(SPI_GETFONTSMOOTHINGTYPE, 0, &type, 0);
    FDefaultQuality = !smoothing ? fqNonAntialiased : type == FE_FONTSMOOTHINGCLEARTYPE ? fqClearType : fqAntialiased;
    FCanvasChanging = FCanvas.OnChanging();
    FCanvas.SetOnChanging([this](TObject* ASender) {
        Flush();
        FCanvasChanging(ASender);
    });
    FTarget.DC = FCanvas.Handle();
    const bool alike = MeasuresAlike(FTarget.DC);
    if (alike && GetDeviceCaps(FTarget.DC, TECHNOLOGY) == DT_RASDISPLAY) {
        std::tie(FMeasure.DC, FFaces) = DisplayMeasuring();
    } else {
        // A printer, or a context with a mapping of its own, measures with fonts of its own.
        FOwnFaces = std::make_unique<FaceSet>();
        FFaces = FOwnFaces.get();
        if (alike) {
            FMeasure.DC = CreateCompatibleDC(FTarget.DC);
            FOwnsMeasure = FMeasure.DC != nullptr;
        }
    }
    if (!FMeasure.DC)
        FMeasuring = &FTarget;
    ++FFaces->Users;
}

THTMLTextDevice::~THTMLTextDevice()
{
    FCanvas.SetOnChanging(FCanvasChanging);
    Release();
    if (FMeasure.DC) {
        Unselect(FMeasure);
        if (FOwnsMeasure)
            DeleteDC(FMeasure.DC);
    }
    --FFaces->Users;
}

void THTMLTextDevice::Release()
{
    Flush();
    // The canvas's own font may have changed while a face stood in its place: the canvas, not
    // the font the face replaced, knows what the DC gets back.
    if (FTarget.Selected)
        FCanvas.Refresh();
    FTarget.Selected = nullptr;
    FTarget.Original = nullptr;
}

void THTMLTextDevice::Unselect(Slot& ASlot)
{
    if (ASlot.Selected)
        SelectObject(ASlot.DC, ASlot.Original);
    ASlot.Selected = nullptr;
    ASlot.Original = nullptr;
}

void THTMLTextDevice::Select(Slot& ASlot, const Face& AFace)
{
    // The canvas selects its own font again when it changed while the face was in the DC.
    if (ASlot.Selected == &AFace && GetCurrentObject(ASlot.DC, OBJ_FONT) == AFace.Font.Handle())
        return;
    const HGDIOBJ previous = SelectObject(ASlot.DC, AFace.Font.Handle());
    if (!ASlot.Selected)
        ASlot.Original = previous;
    ASlot.Selected = &AFace;
}

TFontQuality THTMLTextDevice::QualityOf(const TFont& AFont) const
{
    return AFont.Quality() == fqDefault ? FDefaultQuality : AFont.Quality();
}

THTMLTextDevice::Face& THTMLTextDevice::FaceOf(const TFont& AFont)
{
    const TFontQuality quality = QualityOf(AFont);
    if (FLastFace && FLastFace->Describes(AFont, quality))
        return *FLastFace;
    std::vector<std::unique_ptr<Face>>& faces = FFaces->Faces;
    for (const auto& face : faces)
        if (face->Describes(AFont, quality))
            return *(FLastFace = face.get());
    if (faces.size() >= MaxFaces && FFaces->Users == 1) {
        Release();
        if (FMeasure.DC)
            Unselect(FMeasure);
        faces.clear();
    }
    auto face = std::make_unique<Face>();
    face->Font.Assign(&AFont);
    face->Font.SetQuality(quality);
    face->Order = faces.empty() ? 0 : faces.back()->Order + 1;
    FLastFace = face.get();
    faces.push_back(std::move(face));
    return *FLastFace;
}

int THTMLTextDevice::Height(const TFont& AFont)
{
    Face& face = FaceOf(AFont);
    if (face.Height < 0) {
        Select(*FMeasuring, face);
        SIZE size{};
        GetTextExtentPoint32W(FMeasuring->DC, L"gh", 2, &size);
        TEXTMETRICW metrics{};
        GetTextMetricsW(FMeasuring->DC, &metrics);
        face.Height = int(size.cy);
        face.ExternalLeading = int(metrics.tmExternalLeading);
    }
    return face.Height;
}

int THTMLTextDevice::ExternalLeading(const TFont& AFont)
{
    Height(AFont);
    return FaceOf(AFont).ExternalLeading;
}

const THTMLTextDevice::Extent& THTMLTextDevice::Measure(const TFont& AFont, const String& AText, UINT AMeasureFlags)
{
    Face& face = FaceOf(AFont);
    const auto found = face.Extents.find(AText);
    // What DrawText measured depends on the caller's flags (mnemonics, reading order).
    if (found != face.Extents.end() && (found->second.GlyphHeight > 0 || found->second.Flags == AMeasureFlags))
        return found->second;
    const int leading = ExternalLeading(AFont);
    Select(*FMeasuring, face);
    const HDC dc = FMeasuring->DC;
    Extent extent;
    if (AText.find_first_of(u"&\t") != String::npos) {
        RECT r{0, 0, 0, 0};
        std::wstring buffer(WidePtr(AText), AText.size());
        DrawTextExW(dc, buffer.data(), int(buffer.size()), &r, AMeasureFlags | DT_CALCRECT, nullptr);
        extent.Size = TSize{int(r.right - r.left), int(r.bottom - r.top)};
        extent.Flags = AMeasureFlags;
    } else {
        // Without mnemonics and tabs, DrawText's extent is the text's, plus the external leading
        // of its line; measuring the text alone is much the cheaper call.
        if (IsSimple(AText)) {
            // Each character of simple text is one glyph: the partial extents give their advances.
            SIZE size{};
            extent.Advances.resize(AText.size());
            GetTextExtentExPointW(dc, WidePtr(AText), int(AText.size()), 0, nullptr, extent.Advances.data(), &size);
            for (std::size_t i = extent.Advances.size(); i-- > 1;)
                extent.Advances[i] -= extent.Advances[i - 1];
            extent.Size = TSize{int(size.cx), int(size.cy)};
        } else {
            extent.Size = ShapedTextExtent(dc, AText);
        }
        extent.GlyphHeight = extent.Size.cy;
        extent.Size.cy += leading;
    }
    if (found != face.Extents.end())
        return found->second = std::move(extent);
    if (face.Extents.size() >= MaxExtents)
        face.Extents.clear();
    return face.Extents.emplace(AText, std::move(extent)).first->second;
}

HDC THTMLTextDevice::PrepareTarget(const Face& AFace, COLORREF AColor, const TBrush* AOpaque)
{
    const HDC dc = FCanvas.Handle();
    if (dc != FTarget.DC) {
        // The canvas made a new DC: the old one took its objects with it.
        FTarget = Slot{dc, nullptr, nullptr};
    }
    Select(FTarget, AFace);
    // As the canvas draws text (its own drawing calls set these too, so they are set each time).
    SetTextColor(dc, AColor);
    if (AOpaque) {
        SetBkColor(dc, COLORREF(ColorToRGB(AOpaque->Color())));
        SetBkMode(dc, OPAQUE);
    } else {
        SetBkMode(dc, TRANSPARENT);
    }
    return dc;
}

void THTMLTextDevice::Flush()
{
    if (FHeld.empty())
        return;
    // Held runs do not overlap, so their order matters nowhere but where the glyphs of two runs
    // reach past their cells: one font selection, colour and text call per group instead of one
    // per run.
    std::stable_sort(FHeld.begin(), FHeld.end(), [](const Run& A, const Run& B) {
        return A.Face != B.Face ? A.Face->Order < B.Face->Order : A.Color < B.Color;
    });
    const Run* first = FHeld.data();
    const Run* const end = first + FHeld.size();
    for (const Run* run = first; run != end; ++run)
        if (run + 1 == end || run[1].Face != first->Face || run[1].Color != first->Color) {
            DrawRuns(first, run + 1);
            first = run + 1;
        }
    FHeld.clear();
}

const THTMLTextDevice::Lines* THTMLTextDevice::LinesOf(Face& AFace, HDC ADC)
{
    if (!AFace.LinesKnown) {
        AFace.LinesKnown = true;
        // Lines of turned text, and on devices other than the display, are left to the platform.
        if (AFace.Font.Orientation() == 0 && !FOwnFaces) {
            const TFontStyles style = AFace.Font.Style();
            const auto bandOf = [&](TFontStyle ALine) {
                return style.Contains(ALine) ? Lines::Probe(AFace.Font, ALine)
                                             : std::optional<Lines::Band>(Lines::Band{});
            };
            const std::optional<Lines::Band> under = bandOf(fsUnderline), through = bandOf(fsStrikeOut);
            if (under && through) {
                auto lines = std::make_unique<Lines>();
                lines->Under = *under;
                lines->Through = *through;
                lines->Plain.Font.Assign(&AFace.Font);
                lines->Plain.Font.SetStyle(Lines::WithoutLines(style));
                AFace.OwnLines = std::move(lines);
            }
        }
    }
    return AFace.OwnLines && PlacesLinesAsFilled(ADC) ? AFace.OwnLines.get() : nullptr;
}

void THTMLTextDevice::DrawRuns(const Run* AFirst, const Run* AEnd)
{
    Face& face = *AFirst->Face;
    const TFontStyles style = face.Font.Style();
    if (!style.Contains(fsUnderline) && !style.Contains(fsStrikeOut)) {
        DrawGlyphs(PrepareTarget(face, AFirst->Color, nullptr), AFirst, AEnd);
        return;
    }
    const Lines* lines = LinesOf(face, FCanvas.Handle());
    if (!lines) {
        // One call for many runs would bridge the gaps between them with its line.
        const HDC dc = PrepareTarget(face, AFirst->Color, nullptr);
        for (const Run* run = AFirst; run != AEnd; ++run)
            ExtTextOutW(dc, run->X, run->Y, 0, nullptr, WidePtr(run->Text), UINT(run->Text.size()), nullptr);
        return;
    }
    const HDC dc = PrepareTarget(lines->Plain, AFirst->Color, nullptr);
    DrawGlyphs(dc, AFirst, AEnd);
    // In the text's colour, over the glyphs as the platform draws it.
    const HBRUSH brush = CreateSolidBrush(AFirst->Color);
    for (const Run* run = AFirst; run != AEnd; ++run)
        for (const Lines::Band& band : {lines->Under, lines->Through})
            if (band.Height > 0) {
                const RECT r{run->X, run->Y + band.Top, run->End, run->Y + band.Top + band.Height};
                FillRect(dc, &r, brush);
            }
    DeleteObject(brush);
}

void THTMLTextDevice::DrawGlyphs(HDC ADC, const Run* AFirst, const Run* AEnd)
{
    // Each glyph advances to where the next one stands, by a width and height pair (the text's
    // y axis points up). Blanks show nothing: the pen only moves over them, and the platform
    // places each glyph it is given at a cost.
    FRunText.clear();
    FRunAdvances.clear();
    POINT start{}, last{};
    for (const Run* run = AFirst; run != AEnd; ++run) {
        int x = run->X;
        for (std::size_t i = 0; i < run->Text.size(); x += run->Advances[i++]) {
            const Char c = run->Text[i];
            if (c == u' ' || c == u'\u00A0')
                continue;
            if (FRunText.empty()) {
                start = POINT{x, run->Y};
            } else {
                FRunAdvances[FRunAdvances.size() - 2] = x - last.x;
                FRunAdvances.back() = last.y - run->Y;
            }
            FRunText += c;
            FRunAdvances.push_back(run->Advances[i]);
            FRunAdvances.push_back(0);
            last = POINT{x, run->Y};
        }
    }
    if (!FRunText.empty())
        ExtTextOutW(ADC, start.x, start.y, ETO_PDY, nullptr, WidePtr(FRunText), UINT(FRunText.size()),
                    FRunAdvances.data());
}

void THTMLTextDevice::TextOut(const TFont& AFont, int AX, int AY, const String& AText, const Extent& AExtent)
{
    // On the brush colour when the brush is solid, as the canvas draws text; on nothing otherwise.
    Face& face = FaceOf(AFont);
    const COLORREF color = COLORREF(ColorToRGB(AFont.Color()));
    const TBrush& brush = *FCanvas.Brush();
    if (brush.Style() == bsSolid) {
        Flush();
        const HDC dc = PrepareTarget(face, color, &brush);
        ExtTextOutW(dc, AX, AY, 0, nullptr, WidePtr(AText), UINT(AText.size()), nullptr);
        return;
    }
    const TRect cell(AX, AY, AX + AExtent.Size.cx, AY + AExtent.GlyphHeight);
    if (OverlapsHeld(face, color, cell))
        Flush();
    // Glyphs of one call stand at the advances the separate extents sum up: the same pixels.
    if (!FHeld.empty()) {
        Run& last = FHeld.back();
        if (last.Face == &face && last.Color == color && last.Y == AY && last.End == AX) {
            last.Text += AText;
            last.Advances.insert(last.Advances.end(), AExtent.Advances.begin(), AExtent.Advances.end());
            last.End = cell.Right;
            last.Bottom = std::max(last.Bottom, cell.Bottom);
            last.HeldBottom = std::max(last.HeldBottom, cell.Bottom);
            return;
        }
    }
    const int heldBottom = FHeld.empty() ? cell.Bottom : std::max(FHeld.back().HeldBottom, cell.Bottom);
    FHeld.push_back(Run{&face, color, AX, AY, cell.Right, cell.Bottom, heldBottom, AText, AExtent.Advances});
}

bool THTMLTextDevice::OverlapsHeld(const Face& AFace, COLORREF AColor, const TRect& ACell) const
{
    // From the last run back, while runs held so far reach below the cell's top: words come line
    // by line from the top, so a word looks at the runs of its own line only.
    for (auto run = FHeld.rbegin(); run != FHeld.rend() && run->HeldBottom > ACell.Top; ++run)
        if ((run->Face != &AFace || run->Color != AColor) && run->X < ACell.Right && ACell.Left < run->End &&
            run->Y < ACell.Bottom && ACell.Top < run->Bottom)
            return true;
    return false;
}

void THTMLTextDevice::DrawText(const TFont& AFont, const TRect& ABox, const String& AText, UINT AFlags)
{
    Flush();
    const TBrush& brush = *FCanvas.Brush();
    const HDC dc = PrepareTarget(FaceOf(AFont), COLORREF(ColorToRGB(AFont.Color())),
                                 brush.Style() == bsSolid ? &brush : nullptr);
    RECT r{ABox.Left, ABox.Top, ABox.Right, ABox.Bottom};
    // Right-aligned Persian is placed by its shaped width, as the fragment was measured.
    DrawShapedText(dc, AText, r, AFlags);
}
