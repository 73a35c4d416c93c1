// Enhanced metafiles through GDI; placeable and plain Windows metafiles are converted on loading.

#include "GraphicErrors.h"
#include "Graphics.h"
#include "ReadStream.h"

namespace {

constexpr std::uint32_t PlaceableKey = 0x9AC6CDD7;
constexpr size_t PlaceableHeaderSize = 22;
constexpr std::uint32_t EmfSignature = 0x464D4520; // " EMF"

bool IsEmf(const std::vector<Byte>& data)
{
    // The signature is at offset 40 of the enhanced header, so 44 bytes are the least that can be
    // tested.
    return data.size() >= 44 && ReadLittle<std::uint32_t>(data.data()) == EMR_HEADER &&
           ReadLittle<std::uint32_t>(data.data() + 40) == EmfSignature;
}

bool IsPlaceable(const std::vector<Byte>& data)
{
    // The size must exceed 22, since a header with nothing after it holds no metafile to convert.
    return data.size() > PlaceableHeaderSize && ReadLittle<std::uint32_t>(data.data()) == PlaceableKey;
}

// A plain Windows metafile starts with its header: type 1 or 2, header size 9 words.
bool IsPlainWmf(const std::vector<Byte>& data)
{
    return data.size() >= 18 && (data[0] == 1 || data[0] == 2) && data[1] == 0 && data[2] == 9 && data[3] == 0;
}

HENHMETAFILE EmfOfPlaceable(const std::vector<Byte>& data)
{
    // The bounds are signed 16-bit values in the file's own units; the word at 14 says how many of
    // those units make an inch.
    const auto left = ReadLittle<std::int16_t>(data.data() + 6);
    const auto top = ReadLittle<std::int16_t>(data.data() + 8);
    const auto right = ReadLittle<std::int16_t>(data.data() + 10);
    const auto bottom = ReadLittle<std::int16_t>(data.data() + 12);
    const auto inch = ReadLittle<std::uint16_t>(data.data() + 14);
    if (inch == 0 || right <= left || bottom <= top)
        RaiseInvalidGraphic("WMF", "placeable header without a size");
    // The size is wanted in hundredths of a millimetre, 2540 to the inch: a width of 2880 units at
    // 1440 to the inch gives 5080, or two inches. The check above keeps the divisor from being
    // zero.
    METAFILEPICT picture{MM_ANISOTROPIC, MulDiv(right - left, 2540, inch), MulDiv(bottom - top, 2540, inch), nullptr};
    // GDI does not know the placeable header, so the conversion starts after its 22 bytes.
    return SetWinMetaFileBits(static_cast<UINT>(data.size() - PlaceableHeaderSize), data.data() + PlaceableHeaderSize,
                              nullptr, &picture);
}

} // namespace

bool TMetafile::CanLoadFromStream(TStream& stream)
{
    std::vector<Byte> head(44);
    // A short stream shrinks the buffer to what was read, so the size tests hold. Four bytes are
    // enough for the placeable key; a plain Windows metafile is not recognised here, though
    // LoadFromStream accepts it.
    head.resize(static_cast<size_t>(stream.Read(head.data(), 44)));
    return IsEmf(head) || (head.size() >= 4 && ReadLittle<std::uint32_t>(head.data()) == PlaceableKey);
}

TMetafile::~TMetafile()
{
    Clear();
}

void TMetafile::Clear()
{
    // No notification is sent from here; SetHandle sends one after the new state is complete.
    if (FHandle)
        DeleteEnhMetaFile(FHandle);
    FHandle = nullptr;
    FWidth = FHeight = 0;
}

void TMetafile::SetHandle(HENHMETAFILE value)
{
    // Going on with the same handle would delete it in Clear and then keep it.
    if (value == FHandle)
        return;
    ENHMETAHEADER header{};
    // The header is checked before Clear, so an invalid handle throws with the old picture intact.
    // An accepted handle belongs to this object, which deletes it later.
    if (value && GetEnhMetaFileHeader(value, sizeof(header), &header) == 0)
        throw EInvalidGraphic(u"Invalid metafile");
    Clear();
    FHandle = value;
    if (value) {
        // The frame is in hundredths of a millimetre; the size is in pixels of the screen.
        HDC screen = GetDC(nullptr);
        const int ppiX = GetDeviceCaps(screen, LOGPIXELSX);
        const int ppiY = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
        // A frame 5080 wide is two inches, so at 96 pixels per inch the width is 192.
        FWidth = MulDiv(header.rclFrame.right - header.rclFrame.left, ppiX, 2540);
        FHeight = MulDiv(header.rclFrame.bottom - header.rclFrame.top, ppiY, 2540);
    }
    Changed(this);
}

void TMetafile::Assign(const TPersistent* source)
{
    auto* metafile = dynamic_cast<const TMetafile*>(source);
    if (!metafile) {
        if (source)
            TGraphic::Assign(source);
        else
            SetHandle(nullptr);
        return;
    }
    // Each object deletes its own handle, so the source's is copied; a null file name makes the
    // copy in memory.
    if (metafile != this)
        SetHandle(metafile->FHandle ? CopyEnhMetaFileW(metafile->FHandle, nullptr) : nullptr);
}

void TMetafile::Draw(TCanvas& canvas, const TRect& r)
{
    if (!FHandle)
        return;
    const RECT bounds = ToWinRect(r);
    PlayEnhMetaFile(canvas.Handle(), FHandle, &bounds);
}

void TMetafile::LoadFromStream(TStream& stream)
{
    const std::vector<Byte> data = ReadRestOfStream(stream);
    HENHMETAFILE handle = nullptr;
    // The tests cannot overlap: an enhanced file starts with the bytes 1, 0, 0, 0, while a plain
    // one needs 9 as its third byte.
    if (IsEmf(data))
        handle = SetEnhMetaFileBits(static_cast<UINT>(data.size()), data.data());
    else if (IsPlaceable(data))
        handle = EmfOfPlaceable(data);
    else if (IsPlainWmf(data))
        handle = SetWinMetaFileBits(static_cast<UINT>(data.size()), data.data(), nullptr, nullptr);
    // Unknown data and a failed conversion both end here, before SetHandle, so the former metafile
    // survives.
    if (!handle)
        RaiseInvalidGraphic("Metafile", "not a metafile, or a damaged one");
    SetHandle(handle);
}

void TMetafile::SaveToStream(TStream& stream)
{
    if (!FHandle)
        return;
    // The first call, without a buffer, only returns the size needed; the second fills the buffer.
    std::vector<Byte> data(GetEnhMetaFileBits(FHandle, 0, nullptr));
    GetEnhMetaFileBits(FHandle, static_cast<UINT>(data.size()), data.data());
    stream.WriteBuffer(data.data(), static_cast<Int64>(data.size()));
}
