// String formats, font families and fonts of the statically imported wrapper set.
#include "RurGDIPFlat.h"

namespace RurGDIP {

namespace {

// Longest family name GDI+ hands out, terminating zero included.
constexpr int FamilyNameSize = LF_FACESIZE;

// Null until first asked for. The wrappers are shared by callers, and FreeGenericFamilies is what
// deletes them.
TGPFontFamily* GenericSansSerifFamily = nullptr;
TGPFontFamily* GenericSerifFamily = nullptr;
TGPFontFamily* GenericMonospaceFamily = nullptr;

// Takes the cache by reference, so the wrapper made on the first request is stored in the caller's
// variable and handed out again afterwards. A failed request is cached too: the wrapper then holds
// the failing status and whatever handle the call left, and the platform is not asked again until
// FreeFamily clears the cache.
TGPFontFamily* GenericFamily(TGPFontFamily*& cache, TStatus(WINAPI* get)(GpFontFamily**))
{
    if (!cache) {
        GpFontFamily* native = nullptr;
        TStatus status = get(&native);
        cache = new TGPFontFamily(native, status);
    }
    return cache;
}

// The reference lets the pointer be reset along with the delete, so the next GenericFamily call
// builds a new wrapper instead of returning a deleted one.
void FreeFamily(TGPFontFamily*& family)
{
    delete family;
    family = nullptr;
}

} // namespace

// ---- TGPStringFormat -----------------------------------------------------------------------------

TGPStringFormat::TGPStringFormat(int formatFlags, LANGID language)
{
    lastResult = GdipCreateStringFormat(formatFlags, language, &nativeFormat);
}

TGPStringFormat::TGPStringFormat(const TGPStringFormat* format)
{
    lastResult = GdipCloneStringFormat(NativeOf(format), &nativeFormat);
}

// Takes over a handle that a platform call has already made, with that call's status; the
// destructor deletes it.
TGPStringFormat::TGPStringFormat(GpStringFormat* clonedStringFormat, TStatus status) : nativeFormat(clonedStringFormat)
{
    lastResult = status;
}

TGPStringFormat::~TGPStringFormat() { GdipDeleteStringFormat(nativeFormat); }

TStatus TGPStringFormat::SetAlignment(StringAlignment align)
{
    return SetStatus(GdipSetStringFormatAlign(nativeFormat, align));
}

StringAlignment TGPStringFormat::GetAlignment()
{
    // Starts at the enumeration's zero value, so a failed call does not return an undefined one.
    StringAlignment align{};
    SetStatus(GdipGetStringFormatAlign(nativeFormat, &align));
    return align;
}

TStatus TGPStringFormat::SetLineAlignment(StringAlignment align)
{
    return SetStatus(GdipSetStringFormatLineAlign(nativeFormat, align));
}

StringAlignment TGPStringFormat::GetLineAlignment()
{
    StringAlignment align{};
    SetStatus(GdipGetStringFormatLineAlign(nativeFormat, &align));
    return align;
}

TStatus TGPStringFormat::SetFormatFlags(int flags) { return SetStatus(GdipSetStringFormatFlags(nativeFormat, flags)); }

int TGPStringFormat::GetFormatFlags()
{
    int flags = 0;
    SetStatus(GdipGetStringFormatFlags(nativeFormat, &flags));
    return flags;
}

TStatus TGPStringFormat::SetTrimming(StringTrimming trimming)
{
    return SetStatus(GdipSetStringFormatTrimming(nativeFormat, trimming));
}

StringTrimming TGPStringFormat::GetTrimming()
{
    StringTrimming trimming{};
    SetStatus(GdipGetStringFormatTrimming(nativeFormat, &trimming));
    return trimming;
}

TStatus TGPStringFormat::SetHotkeyPrefix(HotkeyPrefix hotkeyPrefix)
{
    return SetStatus(GdipSetStringFormatHotkeyPrefix(nativeFormat, hotkeyPrefix));
}

HotkeyPrefix TGPStringFormat::GetHotkeyPrefix()
{
    // The flat function writes a plain int, so the value is read into one and converted on return.
    int prefix = 0;
    SetStatus(GdipGetStringFormatHotkeyPrefix(nativeFormat, &prefix));
    return HotkeyPrefix(prefix);
}

// ---- TGPFontFamily -------------------------------------------------------------------------------

TGPFontFamily::TGPFontFamily(const String& name, const TGPFontCollection* fontCollection)
{
    // A null collection makes the platform search the installed fonts. An unknown name leaves the
    // handle null and the failure in lastResult.
    lastResult = GdipCreateFontFamilyFromName(WideText(name),
                                              fontCollection ? fontCollection->NativeFontCollection() : nullptr,
                                              &nativeFamily);
}

TGPFontFamily::TGPFontFamily(GpFontFamily* nativeOrig, TStatus status) : nativeFamily(nativeOrig) { lastResult = status; }

TGPFontFamily::~TGPFontFamily() { GdipDeleteFontFamily(nativeFamily); }

TStatus TGPFontFamily::GetFamilyName(String& name, LANGID language)
{
    // A failed call leaves the buffer as it was: start it empty so a failure names nothing.
    WCHAR buffer[FamilyNameSize] = {};
    TStatus status = SetStatus(GdipGetFamilyName(nativeFamily, buffer, language));
    // Ends the text inside the buffer even if the name filled its last cell, since the String
    // below is built by searching for the terminator.
    buffer[FamilyNameSize - 1] = 0;
    name = status == Ok ? String(reinterpret_cast<const char16_t*>(buffer)) : String();
    return status;
}

TGPFontFamily* TGPFontFamily::GenericSansSerif()
{
    return GenericFamily(GenericSansSerifFamily, GdipGetGenericFontFamilySansSerif);
}

TGPFontFamily* TGPFontFamily::GenericSerif() { return GenericFamily(GenericSerifFamily, GdipGetGenericFontFamilySerif); }

TGPFontFamily* TGPFontFamily::GenericMonospace()
{
    return GenericFamily(GenericMonospaceFamily, GdipGetGenericFontFamilyMonospace);
}

// Pointers handed out earlier by the three generic getters dangle after this. It has to run while
// GDI+ is still started, because each delete releases a platform handle.
void TGPFontFamily::FreeGenericFamilies()
{
    FreeFamily(GenericSansSerifFamily);
    FreeFamily(GenericSerifFamily);
    FreeFamily(GenericMonospaceFamily);
}

// ---- TGPFont -------------------------------------------------------------------------------------

TGPFont::TGPFont(const TGPFontFamily* family, float emSize, int style, Unit_ unit)
{
    lastResult = GdipCreateFont(NativeOf(family), emSize, style, unit, &nativeFont);
}

TGPFont::TGPFont(const String& familyName, float emSize, TFontStyles style, Unit_ unit,
                 const TGPFontCollection* fontCollection)
{
    int styleBits = FontStyleBits(style);
    // Needed during construction only: the local family is deleted on return, while the font lives
    // on with its own handle.
    TGPFontFamily family(familyName, fontCollection);
    lastResult = GdipCreateFont(family.NativeFamily(), emSize, styleBits, unit, &nativeFont);
    // Covers a family that was not found as well as one that lacks the wanted style. The second
    // call overwrites the first status, so a font that fell back reports Ok: with an unknown name
    // the first call fails, the sans-serif one succeeds, and lastResult ends as Ok.
    if (lastResult != Ok)
        lastResult = GdipCreateFont(TGPFontFamily::GenericSansSerif()->NativeFamily(), emSize, styleBits, unit, &nativeFont);
}

TGPFont::TGPFont(GpFont* font, TStatus status) : nativeFont(font) { lastResult = status; }

TGPFont::~TGPFont() { GdipDeleteFont(nativeFont); }

int TGPFont::GetStyle()
{
    int style = 0;
    SetStatus(GdipGetFontStyle(nativeFont, &style));
    return style;
}

float TGPFont::GetSize()
{
    float size = 0;
    SetStatus(GdipGetFontSize(nativeFont, &size));
    return size;
}

TStatus TGPFont::GetFamily(TGPFontFamily* family)
{
    if (!family)
        return SetStatus(InvalidParameter);
    // Received in a local first, so a failed call leaves the caller's family with the handle it
    // had.
    GpFontFamily* native = nullptr;
    TStatus status = GdipGetFamily(nativeFont, &native);
    if (status == Ok) {
        // The family owns what GDI+ hands out; a handle it held before goes first.
        GdipDeleteFontFamily(family->nativeFamily);
        family->nativeFamily = native;
    }
    // The outcome goes to both wrappers, so the caller can ask either the font or the family.
    family->SetStatus(status);
    return SetStatus(status);
}

} // namespace RurGDIP
