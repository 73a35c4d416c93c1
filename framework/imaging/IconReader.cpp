/*
 * Picks a picture out of an icon or cursor file and decodes it. The directory is read into entries
 * that hold offsets into the file, and decoding an entry needs the same file data again. An
 * entry's own bytes decide whether it goes to the PNG decoder or is read as a DIB, whose colour
 * rows are followed by a mask. DecodeIcon chains these steps for the best entry.
 */
#include "IconReader.h"

#include <algorithm>
#include <tuple>

#include "DecodeWithinMemory.h"
#include "DibReader.h"
#include "PictureFormat.h"
#include "PngCodec.h"

namespace {

constexpr std::string_view Icon = "icon";

// Applies the 1-bit AND mask that follows the colour rows: a set bit is a transparent pixel.
void ApplyMask(TPixelImage& image, const TDibHeader& header, std::span<const Byte> mask)
{
    const std::size_t stride = DibStride(header.Width, 1);
    // The division counts whole mask rows, so a partly present last row is an error. A 33-pixel
    // row takes 8 bytes because of the padding to 32 bits.
    if (mask.size() / stride < static_cast<std::size_t>(header.Height))
        RaiseInvalidGraphic(Icon, "AND mask ends early");
    for (int row = 0; row < header.Height; ++row) {
        const Byte* bits = mask.data() + row * stride;
        // Mask rows run in the same direction as the colour rows: unless TopDown is set, stored
        // row 0 is the bottom of the picture.
        TBGRA* out = image.ScanLine(header.TopDown ? row : header.Height - 1 - row);
        // The leftmost pixel is the highest bit: x = 10 is bit 5 of byte 1.
        for (int x = 0; x < header.Width; ++x)
            if (bits[x / 8] >> (7 - x % 8) & 1)
                out[x].A = 0;
    }
}

TPixelImage DecodeDibEntry(std::span<const Byte> entryData)
{
    TByteReader r(entryData, Icon);
    const TDibHeader header = ReadDibHeader(r, true);
    const auto bits = entryData.subspan(r.Position());
    TPixelImage image = DecodeDibPixels(header, bits, Icon);
    // Colour data with its own alpha needs no mask; some writers then leave the mask out.
    if (!image.HasAlpha()) {
        // When the colour rows fill or overrun the data, min leaves an empty mask, which ApplyMask
        // reports as ending early.
        const std::size_t colorBytes = DibStride(header.Width, header.BitsPerPixel) * header.Height;
        ApplyMask(image, header, bits.subspan(std::min(colorBytes, bits.size())));
    }
    // Set even when the mask clears no pixel, so DIB entries come out alike.
    image.SetHasAlpha(true);
    return image;
}

} // namespace

TIconDirectory ReadIconDirectory(std::span<const Byte> data)
{
    TByteReader r(data, Icon);
    const Word reserved = r.U16LE();
    const Word type = r.U16LE();
    if (reserved != 0 || (type != 1 && type != 2))
        r.Fail("not an icon or cursor directory");
    const Word count = r.U16LE();
    if (count == 0)
        r.Fail("the directory is empty");
    TIconDirectory directory;
    directory.IsCursor = type == 2;
    for (Word i = 0; i < count; ++i) {
        TIconEntry e;
        e.Width = r.U8();
        e.Height = r.U8();
        e.Width = e.Width ? e.Width : 256;
        e.Height = e.Height ? e.Height : 256;
        e.ColorCount = r.U8();
        r.Skip(1);
        const Word planesOrX = r.U16LE();
        const Word bitsOrY = r.U16LE();
        // The same two words hold planes and bit depth in an icon but the hot spot in a cursor.
        if (directory.IsCursor) {
            e.HotSpotX = planesOrX;
            e.HotSpotY = bitsOrY;
        } else {
            e.BitCount = bitsOrY;
        }
        e.Size = r.U32LE();
        e.Offset = r.U32LE();
        // Written as a subtraction because Offset + Size could wrap in 32 bits; the first test
        // keeps the subtraction from going below zero.
        if (e.Offset > data.size() || e.Size > data.size() - e.Offset)
            r.Fail("an entry lies outside the file");
        directory.Entries.push_back(e);
    }
    return directory;
}

static TPixelImage DecodeIconEntryUnguarded(std::span<const Byte> data, const TIconEntry& entry)
{
    // Checked again because the caller supplies the entry and the data separately.
    if (entry.Offset > data.size() || entry.Size > data.size() - entry.Offset)
        RaiseInvalidGraphic(Icon, "the entry lies outside the file");
    const auto entryData = data.subspan(entry.Offset, entry.Size);
    if (DetectPictureFormat(entryData) == TPictureFormat::Png)
        return DecodePng(entryData);
    return DecodeDibEntry(entryData);
}

TPixelImage DecodeIconEntry(std::span<const Byte> data, const TIconEntry& entry)
{
    return DecodeWithinMemory(Icon, [&] { return DecodeIconEntryUnguarded(data, entry); });
}

TPixelImage DecodeIcon(std::span<const Byte> data)
{
    const TIconDirectory directory = ReadIconDirectory(data);
    // Dereferencing the result relies on ReadIconDirectory refusing an empty directory. Area
    // counts first, then depth: 48x48 at 8 bits beats 32x32 at 32 bits. On a full tie the earlier
    // entry wins, and cursors, whose BitCount stays 0, compare by area alone.
    const auto best = std::max_element(directory.Entries.begin(), directory.Entries.end(),
                                       [](const TIconEntry& a, const TIconEntry& b) {
                                           return std::tuple(a.Width * a.Height, a.BitCount) <
                                                  std::tuple(b.Width * b.Height, b.BitCount);
                                       });
    return DecodeIconEntry(data, *best);
}
