/*
 * Checks the run-time binding of the GDI+ flat functions: which names resolve, which argument
 * types a call accepts, and what callers get while no library is loaded. Tests on the fixture run
 * inside one initialise and finalise pair, while the RurGDIPlusApiUnbound tests load and free the
 * library themselves. The binding is shared by the whole process, so a test that loads it has to
 * release it again. The last of the unbound tests asserts on entry that nothing is bound.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RurGDIPlusClasses.h"

using namespace RurGDIPlusApi;

namespace {

// Walks the entries in enumeration order, so the names come back in that order and can be compared
// with a literal list. With no library loaded it returns the name of each entry.
std::vector<std::string> UnboundNames()
{
    std::vector<std::string> names;
    for (size_t i = 0; i < GdipEntryCount; ++i) {
        auto entry = static_cast<GdipEntry>(i);
        if (!GdipEntryAddress(entry))
            names.emplace_back(GdipEntryName(entry));
    }
    return names;
}

class RurGDIPlusApiBinding : public ::testing::Test {
protected:
    void SetUp() override { RurGDIPlusApi_Initialize(); }
    void TearDown() override { RurGDIPlusApi_Finalize(); }
};

} // namespace

TEST_F(RurGDIPlusApiBinding, BindsEveryNameTheLibraryExports)
{
    ASSERT_NE(GdiplusLibrary(), nullptr);
    // Spot checks that the name table runs in step with the enumeration; a missing or doubled name
    // would shift those after it.
    EXPECT_STREQ(GdipEntryName(GdipEntry::GdipAlloc), "GdipAlloc");
    EXPECT_STREQ(GdipEntryName(GdipEntry::GdipMeasureDriverString), "GdipMeasureDriverString");
    EXPECT_STREQ(GdipEntryName(GdipEntry::GdipEmfToWmfBits), "GdipEmfToWmfBits");
    // Every unbound name is one the library really lacks, and Wine's lacks exactly these.
    for (const std::string& name : UnboundNames())
        EXPECT_EQ(GetProcAddress(GdiplusLibrary(), name.c_str()), nullptr) << name;
    EXPECT_EQ(UnboundNames(), (std::vector<std::string>{"GdipSetImageAttributesICMMode",
                                                         "GdipFontCollectionEnumerable",
                                                         "GdipFontCollectionEnumerate"}));
    // 591 bound plus the 3 unbound names above makes 594 entries, so adding an entry changes this
    // figure.
    EXPECT_EQ(GdipEntryCount - UnboundNames().size(), 591u);
}

// Whether GdipCall takes these arguments for the entry F.
template <auto F, class... A>
constexpr bool Takes = requires(A... args) { GdipCall(F, args...); };

TEST_F(RurGDIPlusApiBinding, CallsTakeTheEntrysOwnPrototype)
{
    using namespace GdipFunctions;
    // These are settled at compile time: a wrong prototype stops the build rather than failing a
    // run.
    static_assert(Takes<GdipCreatePen1, ARGB, float, Unit_, void**>);
    static_assert(!Takes<GdipCreatePen1, ARGB, float, void**>, "an argument missing");
    static_assert(!Takes<GdipCreatePen1, ARGB, float, Unit_, void**, int>, "an argument too many");
    static_assert(!Takes<GdipGetPenWidth, void*, int32_t*>, "an INT* where the platform writes a REAL");
    static_assert(!Takes<GdipDrawLine, void*, void*, TGPPointF, TGPPointF>, "records where it takes four REALs");
    static_assert(!Takes<GdipSetPenWidth, void*, double*>, "an address where it takes a value");

    // An integer where the platform takes a REAL arrives as its value, not as its bits.
    StartupGdiplus();
    void* pen = nullptr;
    // The int 3 has to become 3.0f on the way. Its raw bits read as a REAL would be about 4.2e-45,
    // and the width read back would not equal 3.
    ASSERT_EQ(GdipCall(GdipCreatePen1, ARGB(0xFF000000), 3, UnitWorld, &pen), Ok);
    float width = 0;
    EXPECT_EQ(GdipCall(GdipGetPenWidth, pen, &width), Ok);
    EXPECT_EQ(width, 3.0f);
    EXPECT_EQ(GdipCall(GdipSetPenWidth, pen, 5), Ok);
    EXPECT_EQ(GdipCall(GdipGetPenWidth, pen, &width), Ok);
    EXPECT_EQ(width, 5.0f);
    // GDI+ objects have to be deleted before the shutdown, not after it.
    GdipCall(GdipDeletePen, pen);
    ShutdownGdiplus();
}

TEST_F(RurGDIPlusApiBinding, InitialisationIsReferenceCounted)
{
    // SetUp took the first reference and this takes the second, so the release below goes from 2
    // to 1 and TearDown drops the last.
    RurGDIPlusApi_Initialize();
    HMODULE library = GdiplusLibrary();
    RurGDIPlusApi_Finalize();
    EXPECT_EQ(GdiplusLibrary(), library) << "an inner release keeps the binding";
    EXPECT_NE(GdipEntryAddress(GdipEntry::GdipCreatePen1), nullptr);
}

TEST(RurGDIPlusApiUnbound, AReleasedBindingForgetsItsEntriesAndALaterLoadFindsThemAgain)
{
    LoadGdiplusApi();
    const HMODULE first = GdiplusLibrary();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GdipEntryAddress(GdipEntry::GdipCreatePen1),
              reinterpret_cast<void*>(GetProcAddress(first, "GdipCreatePen1")));
    FreeGdiplusApi();
    // An address kept after the release would point into a module that may be unloaded.
    EXPECT_EQ(GdipEntryAddress(GdipEntry::GdipCreatePen1), nullptr);
    LoadGdiplusApi();
    // Looked up afresh rather than compared with the first address, since the library may load at
    // another base.
    EXPECT_EQ(GdipEntryAddress(GdipEntry::GdipCreatePen1),
              reinterpret_cast<void*>(GetProcAddress(GdiplusLibrary(), "GdipCreatePen1")));
    EXPECT_EQ(GdipEntryAddress(GdipEntry::GdipSetImageAttributesICMMode), nullptr); // one Wine's library lacks
    FreeGdiplusApi();
}

TEST(RurGDIPlusApiUnbound, FreeTwiceAndCallsWithoutLibraryAnswerAStatus)
{
    FreeGdiplusApi();
    FreeGdiplusApi();
    EXPECT_EQ(GdiplusLibrary(), nullptr);
    EXPECT_EQ(UnboundNames().size(), GdipEntryCount);
    void* pen = nullptr;
    // The answer is a status and the output pointer is left as it was, so a caller that tests
    // either one sees the failure.
    EXPECT_EQ(GdipCall(GdipFunctions::GdipCreatePen1, ARGB(0xFF000000), 1.0f, UnitWorld, &pen), NotImplemented);
    EXPECT_EQ(pen, nullptr);
    // The plain form has to throw, because a new expression does not check its result for null;
    // only the nothrow form may return null.
    EXPECT_THROW(TGdiplusBase::operator new(16), std::bad_alloc);
    EXPECT_EQ(TGdiplusBase::operator new(16, std::nothrow), nullptr);
}

TEST(RurGDIPlusApiUnbound, WrappersAnswerNotImplementedInsteadOfCallingNothing)
{
    ASSERT_EQ(GdiplusLibrary(), nullptr);
    RurGDIPlusClasses::TGPPen pen(ARGB(0xFF000000), 2.0f);
    EXPECT_EQ(pen.SetWidth(3.0f), NotImplemented);
    // A getter has no status to return, so it gives 0 here and the reason is read from
    // GetLastStatus.
    EXPECT_EQ(pen.GetWidth(), 0.0f);
    EXPECT_EQ(pen.GetLastStatus(), NotImplemented);
    RurGDIPlusClasses::TGPGraphicsPath path;
    TPathData data;
    EXPECT_EQ(path.GetPathData(data), NotImplemented);
    EXPECT_EQ(data.Count, 0);
    RurGDIPlusClasses::TGPFontFamily family(u"Arial");
    String name = u"stale";
    EXPECT_EQ(family.GetFamilyName(name), NotImplemented);
    EXPECT_EQ(name, u"");
}

TEST(RurGDIPlusApiValues, PathDataStartsEmptyAndArgbPacksInOrder)
{
    TPathData data;
    EXPECT_EQ(data.Count, 0);
    EXPECT_EQ(data.Points, nullptr);
    EXPECT_EQ(data.Types, nullptr);
    // The flat API's record: a count, then the two pointers, each at pointer alignment.
    EXPECT_EQ(reinterpret_cast<char*>(&data.Points) - reinterpret_cast<char*>(&data.Count), sizeof(void*));
    // In a 64-bit build Count takes bytes 0 to 3, padding follows, Points starts at 8 and Types at
    // 16.
    EXPECT_EQ(reinterpret_cast<char*>(&data.Types) - reinterpret_cast<char*>(&data.Count), 2 * sizeof(void*));
    EXPECT_EQ(MakeARGB(255, 0, 0, 255), 0xFF0000FFu);
    EXPECT_EQ(MakeARGB(0x12, 0x34, 0x56, 0x78), 0x12345678u);
}
