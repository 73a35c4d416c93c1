// Every holder that stores a picture gives back the bytes it was given, whether they load or not:
// through form data, the kit's JSON persistence and a fill's theme file.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GDIPFill.h"
#include "GDIPPictureContainer.h"
#include "GDIPicture.h"
#include "KitUnits.h"
#include "PictureContainer.h"
#include "PngCodec.h"
#include "RurGDIPPicture.h"
#include "RurGraphicsTypes.h"
#include "RurHintInfo.h"
#include "RurObjectJSON.h"
#include "RurShape.h"
#include "RurSmoothPanel.h"
#include "Streaming.h"
#include "WideText.h"

using RurGDIP::TRurGDIPPicture;

namespace {

TBytes TextBytes(const std::string& AText) { return TBytes(AText.begin(), AText.end()); }

TBytes PngBytes()
{
    const std::vector<Byte> png = EncodePng(TPixelImage(3, 2));
    return TBytes(png.begin(), png.end());
}

TColor Lime(int, int) { return clLime; }

TBytes SmallBitmapBytes()
{
    const std::unique_ptr<TMemoryStream> bitmap = BitmapBytes(3, 2, Lime);
    const auto* bytes = static_cast<const Byte*>(bitmap->Memory());
    return TBytes(bytes, bytes + bitmap->Size());
}

TBytes Cut(TBytes ABytes, size_t ASize)
{
    ABytes.resize(ASize);
    return ABytes;
}

void LoadBytes(TGraphic& AGraphic, const TBytes& ABytes)
{
    TBytesStream stream(ABytes);
    AGraphic.LoadFromStream(stream);
}

TBytes SavedBytes(TGraphic* AGraphic)
{
    TBytesStream stream;
    if (AGraphic)
        AGraphic->SaveToStream(stream);
    return stream.Bytes();
}

// The component written into form data and read back into a fresh one of its class.
template <class T>
std::unique_ptr<T> ThroughFormData(T& AWritten)
{
    AWritten.SetName(u"Holder");
    TMemoryStream data;
    WriteComponentToStream(data, &AWritten);
    data.SetPosition(0);
    auto read = std::make_unique<T>(nullptr);
    ReadComponentFromStream(data, read.get());
    return read;
}

String TempThemePath()
{
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    return FromWidePtr(folder) + u"picture-holders-test.ini";
}

// A holder given the bytes, stored one way and read back into a fresh holder: what that one saves.
struct THolder {
    const char* Name;
    std::function<TBytes(const TBytes&)> RoundTrip;
    // The picture is stored without its graphic's class, which its bytes choose again when it is
    // read; the framework's picture has no PNG class in the tool, so PNG images are left out.
    bool ClassFromBytes = false;
};

const std::vector<THolder>& Holders()
{
    static const std::vector<THolder> holders = {
        {"picture container item, form data",
         [](const TBytes& ABytes) {
             TPictureContainer written(nullptr);
             LoadBytes(*written.Items()->Add()->Picture(), ABytes);
             const auto read = ThroughFormData(written);
             return read->Items()->Count() == 1 ? SavedBytes(read->Items()->Items(0)->Picture()) : TBytes();
         }},
        {"GDI+ picture container item, form data",
         [](const TBytes& ABytes) {
             TGDIPPictureContainer written(nullptr);
             LoadBytes(*written.Items()->Add()->Picture(), ABytes);
             const auto read = ThroughFormData(written);
             return read->Items()->Count() == 1 ? SavedBytes(read->Items()->Items(0)->Picture()) : TBytes();
         }},
        {"hint info picture, form data",
         [](const TBytes& ABytes) {
             TRurSmoothPanel written(nullptr);
             LoadBytes(*written.OfficeHint()->Picture(), ABytes);
             return SavedBytes(ThroughFormData(written)->OfficeHint()->Picture());
         }},
        {"panel caption picture, form data",
         [](const TBytes& ABytes) {
             TRurSmoothPanel written(nullptr);
             LoadBytes(*written.Caption()->Picture(), ABytes);
             return SavedBytes(ThroughFormData(written)->Caption()->Picture());
         }},
        {"panel fill picture, form data",
         [](const TBytes& ABytes) {
             TRurSmoothPanel written(nullptr);
             LoadBytes(*written.Fill()->BackGroundPicture(), ABytes);
             return SavedBytes(ThroughFormData(written)->Fill()->BackGroundPicture());
         }},
        {"picture holding a glyph picture, form data",
         [](const TBytes& ABytes) {
             TGDIPPicture glyph;
             LoadBytes(glyph, ABytes);
             TRurShape written(nullptr);
             written.BackGround()->Picture()->SetGraphic(&glyph);
             return SavedBytes(ThroughFormData(written)->BackGround()->Picture()->Graphic());
         }},
        {"fill, theme file",
         [](const TBytes& ABytes) {
             const String path = TempThemePath();
             TGDIPFill written;
             LoadBytes(*written.Picture(), ABytes);
             written.SaveToFile(path, u"Fill");
             TGDIPFill read;
             read.LoadFromFile(path, u"Fill");
             DeleteFileW(WidePtr(path));
             return SavedBytes(read.Picture());
         }},
        {"fill texture, JSON",
         [](const TBytes& ABytes) {
             TRurGDIPPicture texture;
             LoadBytes(texture, ABytes);
             TRurGraphicsFill written(gfkTexture, clRed);
             written.Texture()->SetGraphic(&texture);
             TRurGraphicsFill read(gfkTexture, clRed);
             read.FromJSON(written.ToJSON());
             return SavedBytes(read.Texture()->Graphic());
         },
         true},
    };
    return holders;
}

} // namespace

// A document that builds no element, text that is neither document nor picture and a PNG cut
// short come back byte for byte, as pictures that load do.
TEST(PictureHolders, KeepTheBytesOfWhatTheyHold)
{
    const struct {
        const char* Name;
        TBytes Bytes;
        bool Png;
    } documents[] = {
        {"document without elements", TextBytes("<svg viewBox='0 0 40 20'></svg>"), false},
        {"neither document nor picture", TextBytes("neither document nor picture"), false},
        {"PNG cut short", Cut(PngBytes(), 40), true},
        {"document", TextBytes("<svg viewBox='0 0 40 20'><rect width='40' height='20' fill='red'/></svg>"), false},
        {"PNG", PngBytes(), true},
        {"bitmap", SmallBitmapBytes(), false},
    };
    for (const THolder& holder : Holders())
        for (const auto& document : documents) {
            if (holder.ClassFromBytes && document.Png)
                continue;
            SCOPED_TRACE(std::string(holder.Name) + ": " + document.Name);
            EXPECT_EQ(holder.RoundTrip(document.Bytes), document.Bytes);
        }
}
