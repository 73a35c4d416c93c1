// String format, font family, font and font collection wrappers, with the cached generic objects.
#include "RurGDIPlusClasses.h"

#include <array>
#include <memory>
#include <new>

namespace RurGDIPlusClasses {

using namespace GdipFunctions;

namespace {

// Wraps GDI+ string formats, font families, fonts and font collections in objects that hold a
// native handle and the status of their calls. Constructors that create a handle store the outcome
// directly, setters and getters pass theirs to SetStatus, and the destructors give the handle back
// to GDI+. Failures are kept as a status, so a caller checks it after construction. The five
// pointers here cache shared generic objects: the Generic getters fill them on first use and
// FreeGenericObjects empties them. A font created by name falls back on the cached sans serif
// family.
TGPFontFamily* GenericSansSerifFamily = nullptr;
TGPFontFamily* GenericSerifFamily = nullptr;
TGPFontFamily* GenericMonospaceFamily = nullptr;
TGPStringFormat* GenericTypographicFormat = nullptr;
TGPStringFormat* GenericDefaultFormat = nullptr;

// The pointer is nulled after the delete, so a second call deletes nothing and the matching getter
// builds a new object when next asked. A cache that was never filled needs no test, as deleting
// null does nothing.
template <class T>
void FreeAndNil(T*& object)
{
    delete object;
    object = nullptr;
}

} // namespace

// Must run while GDI+ is still started, because each destructor calls into it. Pointers handed out
// earlier by the Generic getters dangle afterwards.
void FreeGenericObjects()
{
    FreeAndNil(GenericSansSerifFamily);
    FreeAndNil(GenericSerifFamily);
    FreeAndNil(GenericMonospaceFamily);
    FreeAndNil(GenericTypographicFormat);
    FreeAndNil(GenericDefaultFormat);
}

// ---- TGPStringFormat ------------------------------------------------------------------------------------

TGPStringFormat::TGPStringFormat(int32_t formatFlags, LANGID language)
{
    lastError = GdipCall(GdipCreateStringFormat, formatFlags, language, &nativeFormat);
}

// Clones the native object, so that the two wrappers can be changed and destroyed separately.
TGPStringFormat::TGPStringFormat(TGPStringFormat* format)
{
    lastError = GdipCall(GdipCloneStringFormat, TGPHandles::Of(format), &nativeFormat);
}

// Takes over an existing handle: the destructor deletes it, so the caller must not. In the
// initialiser the name outside the parentheses is the member and the one inside is the parameter.
TGPStringFormat::TGPStringFormat(void* nativeFormat, Status status) : nativeFormat(nativeFormat), lastError(status) {}

TGPStringFormat::~TGPStringFormat() { GdipCall(GdipDeleteStringFormat, nativeFormat); }

// The object is shared and stays owned by the cache. A caller must not delete it, and a setting
// changed on it shows for everyone else, so Clone it before altering anything.
TGPStringFormat* TGPStringFormat::GenericDefault()
{
    if (!GenericDefaultFormat) {
        // The wrapper starts with a null handle so that the native call can write straight into
        // its field. It stays cached even if that call fails, with the failure kept in lastError.
        GenericDefaultFormat = new TGPStringFormat(nullptr, Ok);
        GenericDefaultFormat->lastError =
            GdipCall(GdipStringFormatGetGenericDefault, &GenericDefaultFormat->nativeFormat);
    }
    return GenericDefaultFormat;
}

TGPStringFormat* TGPStringFormat::GenericTypographic()
{
    if (!GenericTypographicFormat) {
        GenericTypographicFormat = new TGPStringFormat(nullptr, Ok);
        GenericTypographicFormat->lastError =
            GdipCall(GdipStringFormatGetGenericTypographic, &GenericTypographicFormat->nativeFormat);
    }
    return GenericTypographicFormat;
}

// Returns null when the native copy fails, unlike the Clone methods of families and fonts, which
// return a wrapper carrying the status. The caller owns the result.
TGPStringFormat* TGPStringFormat::Clone()
{
    void* copy = nullptr;
    lastError = GdipCall(GdipCloneStringFormat, nativeFormat, &copy);
    if (lastError != Ok)
        return nullptr;
    return new TGPStringFormat(copy, Ok);
}

Status TGPStringFormat::SetFormatFlags(int32_t flags) { return SetStatus(GdipCall(GdipSetStringFormatFlags, nativeFormat, flags)); }

// Zero comes back both for a format without flags and for a failed call; only the status tells
// them apart.
int32_t TGPStringFormat::GetFormatFlags()
{
    int32_t flags = 0;
    if (SetStatus(GdipCall(GdipGetStringFormatFlags, nativeFormat, &flags)) != Ok)
        return 0;
    return flags;
}

Status TGPStringFormat::SetAlignment(StringAlignment align) { return SetStatus(GdipCall(GdipSetStringFormatAlign, nativeFormat, align)); }

// The local has a value before the call, so the result is defined even after a failure. The
// alignment, prefix, trimming and digit getters below rely on the same pattern.
StringAlignment TGPStringFormat::GetAlignment()
{
    StringAlignment align = StringAlignmentNear;
    SetStatus(GdipCall(GdipGetStringFormatAlign, nativeFormat, &align));
    return align;
}

Status TGPStringFormat::SetLineAlignment(StringAlignment align)
{
    return SetStatus(GdipCall(GdipSetStringFormatLineAlign, nativeFormat, align));
}

StringAlignment TGPStringFormat::GetLineAlignment()
{
    StringAlignment align = StringAlignmentNear;
    SetStatus(GdipCall(GdipGetStringFormatLineAlign, nativeFormat, &align));
    return align;
}

Status TGPStringFormat::SetHotkeyPrefix(HotkeyPrefix hotkeyPrefix)
{
    return SetStatus(GdipCall(GdipSetStringFormatHotkeyPrefix, nativeFormat, hotkeyPrefix));
}

HotkeyPrefix TGPStringFormat::GetHotkeyPrefix()
{
    HotkeyPrefix prefix = HotkeyPrefixNone;
    SetStatus(GdipCall(GdipGetStringFormatHotkeyPrefix, nativeFormat, &prefix));
    return prefix;
}

// tabStops must hold at least count values, since only the pointer and the count are passed on.
Status TGPStringFormat::SetTabStops(float firstTabOffset, int32_t count, const float* tabStops)
{
    return SetStatus(GdipCall(GdipSetStringFormatTabStops, nativeFormat, firstTabOffset, count, tabStops));
}

int32_t TGPStringFormat::GetTabStopCount()
{
    int32_t count = 0;
    SetStatus(GdipCall(GdipGetStringFormatTabStopCount, nativeFormat, &count));
    return count;
}

// The caller provides room for count values in tabStops; GetTabStopCount gives the number to
// allocate.
Status TGPStringFormat::GetTabStops(int32_t count, float* firstTabOffset, float* tabStops)
{
    return SetStatus(GdipCall(GdipGetStringFormatTabStops, nativeFormat, count, firstTabOffset, tabStops));
}

Status TGPStringFormat::SetDigitSubstitution(LANGID language, StringDigitSubstitute substitute)
{
    return SetStatus(GdipCall(GdipSetStringFormatDigitSubstitution, nativeFormat, language, substitute));
}

LANGID TGPStringFormat::GetDigitSubstitutionLanguage()
{
    LANGID language = 0;
    // One native call reports both the language and the method, and null marks the half that is
    // not wanted. The cast gives that null the pointer type of its parameter.
    // GetDigitSubstitutionMethod does the reverse.
    SetStatus(GdipCall(GdipGetStringFormatDigitSubstitution, nativeFormat, &language,
                       static_cast<StringDigitSubstitute*>(nullptr)));
    return language;
}

StringDigitSubstitute TGPStringFormat::GetDigitSubstitutionMethod()
{
    StringDigitSubstitute method = StringDigitSubstituteUser;
    SetStatus(GdipCall(GdipGetStringFormatDigitSubstitution, nativeFormat, static_cast<LANGID*>(nullptr), &method));
    return method;
}

Status TGPStringFormat::SetTrimming(StringTrimming trimming)
{
    return SetStatus(GdipCall(GdipSetStringFormatTrimming, nativeFormat, trimming));
}

StringTrimming TGPStringFormat::GetTrimming()
{
    StringTrimming trimming = StringTrimmingNone;
    SetStatus(GdipCall(GdipGetStringFormatTrimming, nativeFormat, &trimming));
    return trimming;
}

Status TGPStringFormat::SetMeasurableCharacterRanges(int32_t rangeCount, const CharacterRange* ranges)
{
    return SetStatus(GdipCall(GdipSetStringFormatMeasurableCharacterRanges, nativeFormat, rangeCount, ranges));
}

int32_t TGPStringFormat::GetMeasurableCharacterRangeCount()
{
    int32_t count = 0;
    SetStatus(GdipCall(GdipGetStringFormatMeasurableCharacterRangeCount, nativeFormat, &count));
    return count;
}

// ---- TGPFontFamily --------------------------------------------------------------------------------------

TGPFontFamily::TGPFontFamily(const String& name, TGPFontCollection* fontCollection)
{
    // A name that GDI+ cannot find shows only as a failed status, which the font constructor
    // taking a family name tests to choose its fallback.
    lastResult = GdipCall(GdipCreateFontFamilyFromName, name.c_str(), TGPHandles::Of(fontCollection), &nativeFamily);
}

TGPFontFamily::TGPFontFamily(void* nativeOrig, Status status) : nativeFamily(nativeOrig), lastResult(status) {}

TGPFontFamily::~TGPFontFamily() { GdipCall(GdipDeleteFontFamily, nativeFamily); }

namespace {

// Serves the three generic getters. cache is a reference to one of the pointers at the top, so the
// assignment fills that cache. A failed lookup is cached as well, and later callers then see its
// status on the shared object.
template <GdipEntry E>
TGPFontFamily* GenericFamily(TGPFontFamily*& cache, GdipFunction<E> function)
{
    if (!cache) {
        void* handle = nullptr;
        Status status = GdipCall(function, &handle);
        cache = new TGPFontFamily(handle, status);
    }
    return cache;
}

} // namespace

TGPFontFamily* TGPFontFamily::GenericSansSerif() { return GenericFamily(GenericSansSerifFamily, GdipGetGenericFontFamilySansSerif); }
TGPFontFamily* TGPFontFamily::GenericSerif() { return GenericFamily(GenericSerifFamily, GdipGetGenericFontFamilySerif); }
TGPFontFamily* TGPFontFamily::GenericMonospace() { return GenericFamily(GenericMonospaceFamily, GdipGetGenericFontFamilyMonospace); }

Status TGPFontFamily::GetFamilyName(String& name, LANGID language)
{
    std::array<Char, LF_FACESIZE> buffer{}; // the platform writes at most this many units, NUL included
    // Cleared first, so that a failed call leaves an empty name and not the caller's old text.
    name.clear();
    Status status = SetStatus(GdipCall(GdipGetFamilyName, nativeFamily, buffer.data(), language));
    if (status == Ok)
        name.assign(buffer.data());
    return status;
}

// A wrapper comes back even when the native copy fails, so test its status and not the pointer.
// The caller owns it.
TGPFontFamily* TGPFontFamily::Clone()
{
    void* copy = nullptr;
    SetStatus(GdipCall(GdipCloneFontFamily, nativeFamily, &copy));
    return new TGPFontFamily(copy, lastResult);
}

// False means either that the style is missing or that the call failed.
bool TGPFontFamily::IsStyleAvailable(int32_t style)
{
    BOOL result = FALSE;
    if (SetStatus(GdipCall(GdipIsStyleAvailable, nativeFamily, style, &result)) != Ok)
        return false;
    return result;
}

uint16_t TGPFontFamily::GetEmHeight(int32_t style)
{
    uint16_t value = 0;
    SetStatus(GdipCall(GdipGetEmHeight, nativeFamily, style, &value));
    return value;
}

uint16_t TGPFontFamily::GetCellAscent(int32_t style)
{
    uint16_t value = 0;
    SetStatus(GdipCall(GdipGetCellAscent, nativeFamily, style, &value));
    return value;
}

uint16_t TGPFontFamily::GetCellDescent(int32_t style)
{
    uint16_t value = 0;
    SetStatus(GdipCall(GdipGetCellDescent, nativeFamily, style, &value));
    return value;
}

uint16_t TGPFontFamily::GetLineSpacing(int32_t style)
{
    uint16_t value = 0;
    SetStatus(GdipCall(GdipGetLineSpacing, nativeFamily, style, &value));
    return value;
}

// ---- TGPFont --------------------------------------------------------------------------------------------

TGPFont::TGPFont(HDC hdc) { lastResult = GdipCall(GdipCreateFontFromDC, hdc, &nativeFont); }

// Without a logfont the font currently selected in the device context is used; the wide overload
// does the same.
TGPFont::TGPFont(HDC hdc, const LOGFONTA* logfont)
{
    lastResult = logfont ? GdipCall(GdipCreateFontFromLogfontA, hdc, logfont, &nativeFont)
                         : GdipCall(GdipCreateFontFromDC, hdc, &nativeFont);
}

TGPFont::TGPFont(HDC hdc, const LOGFONTW* logfont)
{
    lastResult = logfont ? GdipCall(GdipCreateFontFromLogfontW, hdc, logfont, &nativeFont)
                         : GdipCall(GdipCreateFontFromDC, hdc, &nativeFont);
}

TGPFont::TGPFont(HDC hdc, HFONT hfont)
{
    LOGFONTA logfont{};
    // GetObjectA returns 0 on failure, so a handle it cannot describe ends up like a null one:
    // with the font selected in hdc.
    if (hfont && GetObjectA(hfont, sizeof(logfont), &logfont))
        lastResult = GdipCall(GdipCreateFontFromLogfontA, hdc, &logfont, &nativeFont);
    else
        lastResult = GdipCall(GdipCreateFontFromDC, hdc, &nativeFont);
}

TGPFont::TGPFont(TGPFontFamily* family, float emSize, int32_t style, Unit_ unit_)
{
    lastResult = GdipCall(GdipCreateFont, TGPHandles::Of(family), emSize, style, unit_, &nativeFont);
}

// Tries the named family first and the generic sans serif one second. The fallback serves two
// cases: the name is not found, or the family exists but gives no font, for instance because it
// lacks the requested style. If the fallback fails too, its status is what remains in lastResult.
TGPFont::TGPFont(const String& familyName, float emSize, int32_t style, Unit_ unit_, TGPFontCollection* fontCollection)
{
    // Kept alive for the whole constructor because family is only its raw handle, which
    // GdipCreateFont still needs further down.
    std::unique_ptr<TGPFontFamily> named(new TGPFontFamily(familyName, fontCollection));
    void* family = TGPHandles::Of(named.get());
    lastResult = named->GetLastStatus();
    if (lastResult != Ok) {
        // Owned by the cache, so it is not deleted here as the named family is.
        TGPFontFamily* generic = TGPFontFamily::GenericSansSerif();
        family = TGPHandles::Of(generic);
        lastResult = TGPHandles::LastStatus(generic);
        if (lastResult != Ok)
            return;
    }
    lastResult = GdipCall(GdipCreateFont, family, emSize, style, unit_, &nativeFont);
    if (lastResult != Ok) {
        TGPFontFamily* generic = TGPFontFamily::GenericSansSerif();
        lastResult = TGPHandles::LastStatus(generic);
        if (lastResult == Ok)
            lastResult = GdipCall(GdipCreateFont, TGPHandles::Of(generic), emSize, style, unit_, &nativeFont);
    }
}

TGPFont::TGPFont(void* font, Status status) : nativeFont(font), lastResult(status) {}

TGPFont::~TGPFont() { GdipCall(GdipDeleteFont, nativeFont); }

Status TGPFont::GetLogFontA(TGPGraphics* g, LOGFONTA& logfontA)
{
    return SetStatus(GdipCall(GdipGetLogFontA, nativeFont, TGPHandles::Of(g), &logfontA));
}

Status TGPFont::GetLogFontW(TGPGraphics* g, LOGFONTW& logfontW)
{
    return SetStatus(GdipCall(GdipGetLogFontW, nativeFont, TGPHandles::Of(g), &logfontW));
}

TGPFont* TGPFont::Clone()
{
    void* copy = nullptr;
    SetStatus(GdipCall(GdipCloneFont, nativeFont, &copy));
    return new TGPFont(copy, lastResult);
}

// Zero is also the regular style, so it does not reveal a failure by itself.
int32_t TGPFont::GetStyle()
{
    int32_t style = 0;
    if (SetStatus(GdipCall(GdipGetFontStyle, nativeFont, &style)) != Ok)
        return 0;
    return style;
}

float TGPFont::GetSize()
{
    float size = 0;
    if (SetStatus(GdipCall(GdipGetFontSize, nativeFont, &size)) != Ok)
        return 0;
    return size;
}

Unit_ TGPFont::GetUnit()
{
    Unit_ unit = UnitWorld;
    if (SetStatus(GdipCall(GdipGetFontUnit, nativeFont, &unit)) != Ok)
        return UnitWorld;
    return unit;
}

float TGPFont::GetHeight(TGPGraphics* graphics)
{
    float height = 0;
    if (SetStatus(GdipCall(GdipGetFontHeight, nativeFont, TGPHandles::Of(graphics), &height)) != Ok)
        return 0;
    return height;
}

float TGPFont::GetHeight(float dpi)
{
    float height = 0;
    if (SetStatus(GdipCall(GdipGetFontHeightGivenDPI, nativeFont, dpi, &height)) != Ok)
        return 0;
    return height;
}

// Fills a wrapper supplied by the caller, writing the native handle straight into it. The outcome
// is recorded on the family as well as on this font, so either can be asked.
Status TGPFont::GetFamily(TGPFontFamily* family)
{
    if (!family)
        return SetStatus(InvalidParameter);
    Status status = RecordStatus(TGPHandles::LastStatus(family), GdipCall(GdipGetFamily, nativeFont, TGPHandles::Slot(family)));
    return SetStatus(status);
}

// ---- TGPFontCollection ----------------------------------------------------------------------------------

int32_t TGPFontCollection::GetFamilyCount()
{
    int32_t count = 0;
    lastResult = GdipCall(GdipGetFontCollectionFamilyCount, nativeFontCollection, &count);
    // A count is passed on only after success, so that nobody loops over a number from a failed
    // call.
    return lastResult == Ok ? count : 0;
}

// The caller supplies the wrappers, at least one for each family sought. Refused arguments leave
// numFound as it was; past that check it is zeroed before anything else can fail.
Status TGPFontCollection::GetFamilies(int32_t numSought, const std::vector<TGPFontFamily*>& gpfamilies,
                                      int32_t& numFound)
{
    // More families sought than wrappers given would let the copies run past the caller's list.
    if (numSought < 1 || gpfamilies.empty() || size_t(numSought) > gpfamilies.size())
        return RecordStatus(lastResult, InvalidParameter);
    numFound = 0;
    // Allocated without throwing, so that running out of memory is reported as a status like other
    // failures.
    std::unique_ptr<void*[]> handles(new (std::nothrow) void*[numSought]());
    if (!handles)
        return RecordStatus(lastResult, OutOfMemory);
    Status status = RecordStatus(lastResult, GdipCall(GdipGetFontCollectionFamilyList, nativeFontCollection, numSought,
                                                      handles.get(), &numFound));
    // Each wrapper gets a clone of its own, since its destructor deletes the handle it holds. Both
    // counts bound the loop: with 5 sought and 3 found, the last two wrappers are left alone.
    if (status == Ok)
        for (int32_t i = 0; i < numFound && i < numSought; ++i)
            GdipCall(GdipCloneFontFamily, handles[i], TGPHandles::Slot(gpfamilies[size_t(i)]));
    return status;
}

} // namespace RurGDIPlusClasses
