// PNG reading: the chunks, one zlib stream over the joined IDAT data, unfiltering row by row (so
// memory holds two rows besides the picture), then conversion to BGRA.
#include <algorithm>
#include <array>
#include <string>

#include "DecodeWithinMemory.h"
#include "GraphicErrors.h"
#include "PngChunks.h"
#include "PngCodec.h"
#include "PngInflater.h"
#include "PngRowConverter.h"

namespace {

// Undoes a row's filter in place. Going from left to right matters: row[i - bpp] must already be
// restored when it is added. Sums wrap at 256, so 250 + 10 gives 4. Neighbours left of the row
// count as 0, which is why Sub leaves the first bpp bytes as they are.
void Unfilter(Byte* row, const Byte* prior, std::size_t length, std::size_t bpp, Byte filter)
{
    switch (static_cast<TPngFilter>(filter)) {
    case TPngFilter::None: break;
    case TPngFilter::Sub:
        for (std::size_t i = bpp; i < length; ++i)
            row[i] = static_cast<Byte>(row[i] + row[i - bpp]);
        break;
    case TPngFilter::Up:
        for (std::size_t i = 0; i < length; ++i)
            row[i] = static_cast<Byte>(row[i] + prior[i]);
        break;
    case TPngFilter::Average:
        // The sum is formed as int and halved before the cast: 200 and 101 average to 150, with no
        // carry lost.
        for (std::size_t i = 0; i < length; ++i)
            row[i] = static_cast<Byte>(row[i] + ((i >= bpp ? row[i - bpp] : 0) + prior[i]) / 2);
        break;
    case TPngFilter::Paeth:
        for (std::size_t i = 0; i < length; ++i)
            row[i] = static_cast<Byte>(
                row[i] + PaethPredictor(i >= bpp ? row[i - bpp] : 0, prior[i], i >= bpp ? prior[i - bpp] : 0));
        break;
    default: RaiseInvalidGraphic(PngName, "unknown row filter " + std::to_string(filter));
    }
}

struct TPass {
    int X0, Y0, DX, DY;
};

// The order is that of the rows in the stream, so the passes must be decoded in this sequence.
constexpr std::array<TPass, 7> Adam7 = {{{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                         {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}};
constexpr TPass WholePicture = {0, 0, 1, 1};

void DecodePass(const TPass& pass, const TPngHeader& h, TPngInflater& inflater, const TPngRowConverter& converter,
                TPixelImage& image)
{
    // A small picture has no pixels in some passes, and the stream holds nothing for them, not
    // even filter bytes. At width 4, the second pass, starting at column 4, is skipped.
    if (h.Width <= pass.X0 || h.Height <= pass.Y0)
        return;
    // Rounds up: width 10 in the first pass gives (10 + 7) / 8 = 2, columns 0 and 8.
    const int columns = (h.Width - pass.X0 + pass.DX - 1) / pass.DX;
    const std::size_t bitsPerPixel = static_cast<std::size_t>(ChannelsOf(h.ColorType)) * h.BitDepth;
    const std::size_t length = (columns * bitsPerPixel + 7) / 8;
    // Below 8 bits per pixel the filters work on whole neighbouring bytes, hence at least 1.
    const std::size_t bpp = std::max<std::size_t>(1, bitsPerPixel / 8);
    // Each pass starts with a zero row above it, and row has one more byte for the filter type.
    std::vector<Byte> prior(length, 0), row(length + 1);
    for (int y = pass.Y0; y < h.Height; y += pass.DY) {
        inflater.Read(row.data(), row.size());
        Unfilter(row.data() + 1, prior.data(), length, bpp, row[0]);
        converter.Convert(row.data() + 1, columns, image.ScanLine(y) + pass.X0, pass.DX);
        // The next row's filter refers to the restored bytes, so they are saved before Read
        // overwrites them.
        std::copy(row.begin() + 1, row.end(), prior.begin());
    }
}

} // namespace

static TPixelImage DecodePngUnguarded(std::span<const Byte> data)
{
    const TPngChunks chunks = ReadPngChunks(data);
    const TPngHeader& h = chunks.Header;
    // Deflate packs at most 1032 bytes into one: less data than that cannot fill the picture, so
    // such a file is refused before the picture is allocated.
    const UInt64 pixelBytes = UInt64(h.Width) * UInt64(h.Height) * UInt64(ChannelsOf(h.ColorType) * h.BitDepth) / 8;
    // A 1000x1000 picture with 8-bit RGB needs 3000000 bytes, so under 2906 bytes of data are
    // refused. Filter bytes are not counted, which keeps the estimate on the low side.
    if (pixelBytes / 1032 > chunks.ImageData.size())
        RaiseInvalidGraphic(PngName, "compressed image data is too short for the picture size");
    const TPngRowConverter converter(h, chunks);
    TPixelImage image(h.Width, h.Height);
    // The inflater reads from chunks.ImageData, so chunks must live as long as it does.
    TPngInflater inflater(chunks.ImageData);
    if (h.Interlaced) {
        for (const TPass& pass : Adam7)
            DecodePass(pass, h, inflater, converter, image);
    } else {
        DecodePass(WholePicture, h, inflater, converter, image);
    }
    inflater.CheckTrailer();

    image.SetSourceBitsPerPixel(ChannelsOf(h.ColorType) * h.BitDepth);
    bool alpha = h.ColorType == TPngColorType::GrayAlpha || h.ColorType == TPngColorType::RGBA;
    if (h.ColorType == TPngColorType::Palette) {
        // The converter's table also has filler entries; only those defined by PLTE are kept.
        std::vector<TBGRA> palette(converter.Palette().begin(), converter.Palette().begin() + chunks.Palette.size() / 3);
        alpha = std::any_of(palette.begin(), palette.end(), [](const TBGRA& c) { return c.A != 255; });
        image.SetPalette(std::move(palette));
    }
    if (converter.HasKey()) {
        image.SetTransparentColor(converter.KeyColor());
        alpha = true;
    }
    image.SetHasAlpha(alpha);
    return image;
}

TPixelImage DecodePng(std::span<const Byte> data)
{
    return DecodeWithinMemory(PngName, [&] { return DecodePngUnguarded(data); });
}
