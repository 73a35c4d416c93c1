// The SVG graphic, the picture that tells whether it holds one, and the "SVG" file format.
#include <climits>
#include <cstdint>

#include "Math.h"
#include "RurTypes.h"
#include "RurUtils.h"
#include "Streaming.h"

namespace {

TRurSVGImportFactory EngineFactory = nullptr;

// Form resources carry the document in chunks of this size.
constexpr Int64 ReadChunk = 1 << 20;

// The image type at the stream's position: a signature of the utilities' table, or a metafile's
// header, which that table does not know; empty for anything else (a document). The position is
// kept.
String ImageTypeAt(TStream& AStream)
{
    const String type = TRurUtils::GetImageType(AStream, false);
    if (!type.empty())
        return type;
    const Int64 position = AStream.Position();
    const bool metafile = TMetafile::CanLoadFromStream(AStream);
    AStream.SetPosition(position);
    return metafile ? u".metafile" : String();
}

int ScaledSize(const TRurSVGImport* ASVG, float ASize)
{
    if (!ASVG || !ASVG->HasElements())
        return 0;
    // A view box beyond the pixel range reports the largest size rather than failing.
    const double size = double(ASize) * TRurUtils::GetDPIScale(nullptr, -1);
    return int(Round(EnsureRange(size, 0.0, double(INT_MAX))));
}

} // namespace

TAVIN_PUBLISHED(TRurSVGImport)
{
    TAVIN_PROPERTY(bool, GrayScale).Default(false);
    TAVIN_PROPERTY(int, CustomFillColor).Default(-1);
    TAVIN_PROPERTY(int, CustomStrokeColor).Default(-1);
    TAVIN_PROPERTY(int, TintColor).Default(-1);
    TAVIN_PROPERTY(float, CustomOpacity);
    TAVIN_PROPERTY(float, RotationAngle);
}

TRurSVGBitmap::TRurSVGBitmap() : FStream(std::make_unique<TMemoryStream>())
{
    if (EngineFactory)
        FSVG = EngineFactory();
}

TRurSVGBitmap::~TRurSVGBitmap() = default;

void TRurSVGBitmap::SetEngineFactory(TRurSVGImportFactory AFactory) { EngineFactory = AFactory; }

void TRurSVGBitmap::LoadStored()
{
    if (!FSVG)
        return;
    FStream->SetPosition(0);
    FSVG->LoadFromStream(*FStream);
}

void TRurSVGBitmap::Assign(const TPersistent* Source)
{
    // A picture holder stands for the graphic it holds.
    if (const auto* holder = dynamic_cast<const TPicture*>(Source))
        Source = holder->Graphic();
    const auto* source = dynamic_cast<const TRurSVGBitmap*>(Source);
    if (!source || source == this)
        return;
    CopyDocument(*source);
    Changed(this);
}

void TRurSVGBitmap::CopyDocument(const TRurSVGBitmap& ASource)
{
    try {
        if (FSVG)
            FSVG->Clear();
        FStream->Clear();
        ASource.FStream->SetPosition(0);
        FStream->CopyFrom(*ASource.FStream, ASource.FStream->Size());
        LoadStored();
    } catch (const Exception&) {
        // A document that does not load leaves the graphic empty; its bytes are kept.
    }
}

void TRurSVGBitmap::AssignTo(TPersistent* Dest) const
{
    if (auto* dest = dynamic_cast<TRurSVGBitmap*>(Dest))
        dest->Assign(this);
}

void TRurSVGBitmap::Draw(TCanvas& ACanvas, const TRect& Rect)
{
    if (!Empty())
        FSVG->Draw(&ACanvas, {float(Rect.Left), float(Rect.Top), float(Rect.Right), float(Rect.Bottom)}, true);
}

bool TRurSVGBitmap::GetEmpty() const { return !HasSVG(); }

// Without a document the view box is unset or empty: the size is 0, not the unset view box's.
int TRurSVGBitmap::GetWidth() const { return FSVG ? ScaledSize(FSVG.get(), FSVG->ViewRect().Width()) : 0; }

int TRurSVGBitmap::GetHeight() const { return FSVG ? ScaledSize(FSVG.get(), FSVG->ViewRect().Height()) : 0; }

void TRurSVGBitmap::LoadFromStream(TStream& Stream)
{
    if (!FSVG)
        return;
    LoadDocument(Stream);
    Changed(this);
}

void TRurSVGBitmap::LoadDocument(TStream& Stream)
{
    if (!FSVG)
        return;
    FFileName.clear();
    try {
        // Only bytes read whole replace the document's: a source that fails on the way leaves the
        // document drawn and its bytes saved, not a part of the source behind a document still drawn.
        auto bytes = std::make_unique<TMemoryStream>();
        bytes->CopyFrom(Stream, 0);
        FStream = std::move(bytes);
        LoadStored();
    } catch (const Exception&) {
        // What cannot be parsed leaves the graphic empty; the bytes stay for saving.
    }
}

void TRurSVGBitmap::LoadFromFile(const String& Filename)
{
    if (!FSVG)
        return;
    LoadDocumentFile(Filename);
    Changed(this);
}

void TRurSVGBitmap::LoadDocumentFile(const String& Filename)
{
    if (!FSVG)
        return;
    // A file that cannot be read leaves the document and its bytes as they were.
    auto bytes = std::make_unique<TMemoryStream>();
    bytes->LoadFromFile(Filename);
    FStream = std::move(bytes);
    LoadStored();
}

void TRurSVGBitmap::SaveToStream(TStream& Stream)
{
    FStream->SetPosition(0);
    Stream.CopyFrom(*FStream, FStream->Size());
}

void TRurSVGBitmap::SaveToFile(const String& Filename)
{
    if (!FSVG)
        return;
    TFileStream file(Filename, fmCreate);
    SaveToStream(file);
}

void TRurSVGBitmap::ReadData(TStream& Stream)
{
    std::int32_t count = 0;
    Stream.ReadBufferData(count);
    FStream->Clear();
    // A count of 0 is an empty document: nothing more belongs to the graphic.
    TBytes chunk;
    for (Int64 left = Cardinal(count); left > 0; left -= Int64(chunk.size())) {
        chunk.resize(size_t(std::min(left, ReadChunk)));
        Stream.ReadBuffer(chunk.data(), Int64(chunk.size()));
        FStream->WriteBuffer(chunk.data(), Int64(chunk.size()));
    }
    try {
        LoadStored();
    } catch (const Exception&) {
        // The form still loads; the graphic is empty and keeps the bytes.
    }
}

void TRurSVGBitmap::WriteData(TStream& Stream)
{
    const auto count = std::int32_t(FStream->Size());
    Stream.WriteBufferData(count);
    SaveToStream(Stream);
}

bool TRurSVGBitmap::CanLoadFromStream(TStream& Stream) { return ImageTypeAt(Stream).empty(); }

void TRurSVGBitmap::Clear()
{
    if (FSVG)
        FSVG->Clear();
    FFileName.clear();
    Changed(this);
}

void TRurSVGBitmap::DropSVG()
{
    if (FSVG)
        FSVG->Clear();
    FStream->Clear();
}

bool TRurSVGBitmap::TakeImageBytes(TStream& AStream, TMemoryStream& AData)
{
    // Four zero bytes carry the "empty" signature, but they are no picture: they are the count of
    // an empty document in form data.
    const String type = ImageTypeAt(AStream);
    if (type.empty() || type == u".empty") {
        AData.Clear();
        return false;
    }
    // The image replaces the document only once it is read whole: a source that fails on the way
    // leaves the picture as it was.
    TMemoryStream image;
    image.CopyFrom(AStream, AStream.Size() - AStream.Position());
    DropSVG();
    AData.Clear();
    AData.CopyFrom(image, 0);
    return true;
}

bool TRurSVGBitmap::IsCountedDocument(TStream& AStream)
{
    const Int64 position = AStream.Position();
    std::int32_t count = 0;
    const bool read = AStream.Read(&count, sizeof count) == Int64(sizeof count);
    AStream.SetPosition(position);
    return read && AStream.Size() - position == Int64(sizeof count) + Int64(Cardinal(count));
}

bool TRurSVGBitmap::HasSVG() const { return FSVG && FSVG->HasElements(); }

bool TRurSVGBitmap::HasData() const { return !Empty() || FStream->Size() > 0; }

void TRurSVGBitmap::DefineProperties(TFiler& filer)
{
    filer.DefineBinaryProperty(
        u"Data", [this](TStream& s) { ReadData(s); }, [this](TStream& s) { WriteData(s); }, HasData());
}

void TRurSVGBitmap::SetFileName(const String& value)
{
    if (value == FFileName)
        return;
    LoadFromFile(value);
    FFileName = value;
}

bool TRurBitmap::HasSVG() const
{
    const auto* svg = dynamic_cast<const TRurSVGBitmap*>(Graphic());
    return svg && svg->HasSVG();
}

TRurSVGImport* TRurBitmap::SVG() const
{
    return HasSVG() ? static_cast<const TRurSVGBitmap*>(Graphic())->SVG() : nullptr;
}

void InitializeRurTypesUnit()
{
    TPicture::RegisterFileFormat<TRurSVGBitmap>(u"SVG", u"Scalable Vector Graphics (VCL)");
}

void FinalizeRurTypesUnit() { TPicture::UnregisterGraphicClass(TRurSVGBitmap::StaticClass()); }
