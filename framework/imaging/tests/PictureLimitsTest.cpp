// Pictures whose headers ask for more memory than the program can hold, and decoders that run out
// of memory, both end as the invalid-picture error rather than a crash or an escaping bad_alloc.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "GraphicErrors.h"
#include "PictureDecoder.h"
#include "TestPictures.h"

TEST(PictureLimits, PixelCountIsBoundedAsWellAsTheSides)
{
    struct Case {
        Int64 Width, Height;
        bool Accepted;
    };
    for (const Case& c : {Case{32768, 1024, true}, Case{32768, 1025, false}, Case{5792, 5792, true},
                          Case{8192, 8192, false}, Case{32769, 1, false}, Case{0, 5, false}}) {
        SCOPED_TRACE(std::to_string(c.Width) + "x" + std::to_string(c.Height));
        if (c.Accepted)
            EXPECT_NO_THROW(CheckPictureSize(c.Width, c.Height, "PNG"));
        else
            EXPECT_THROW(CheckPictureSize(c.Width, c.Height, "PNG"), EInvalidGraphic);
    }
}

TEST(PictureLimits, SmallFileOfAHugePictureIsRefusedBeforeDecoding)
{
    const std::vector<Byte> png = BuildBlankPng(8192, 8192);
    ASSERT_LT(png.size(), 16u * 1024);
    try {
        DecodePicture(Bytes(png));
        FAIL() << "an 8192x8192 picture was decoded";
    } catch (const EInvalidGraphic& e) {
        EXPECT_NE(std::string(e.what()).find("8192x8192 is out of range"), std::string::npos) << e.what();
    }
}

#ifdef _WIN32
// The Windows programs are not sanitized, so this test program may replace the allocator: while a
// limit is set, every request above it fails as it would in a full 32-bit address space.
namespace {
std::size_t FailAllocationsAbove = 0;
}

void* operator new(std::size_t size)
{
    if (FailAllocationsAbove != 0 && size > FailAllocationsAbove)
        throw std::bad_alloc();
    if (void* block = std::malloc(size ? size : 1))
        return block;
    throw std::bad_alloc();
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }

TEST(PictureLimits, AllocationFailureWhileDecodingIsAnInvalidPicture)
{
    const std::vector<Byte> png = BuildBlankPng(2048, 2048);
    FailAllocationsAbove = 4 * 1024 * 1024;
    try {
        DecodePicture(Bytes(png));
        ADD_FAILURE() << "decoded without the memory for its pixels";
    } catch (const EInvalidGraphic& e) {
        EXPECT_NE(std::string(e.what()).find("not enough memory"), std::string::npos) << e.what();
    } catch (const std::bad_alloc&) {
        ADD_FAILURE() << "bad_alloc escaped the decoder";
    }
    FailAllocationsAbove = 0;
    EXPECT_EQ(DecodePicture(Bytes(png)).Width(), 2048);
}
#endif
