// Fonts, pens and brushes: properties, lazily made GDI handles, change notification.
#include <algorithm>
#include <array>
#include <mutex>
#include <unordered_set>
#include <utility>
#include <vector>

#include "Graphics.h"
#include "WideText.h"

namespace {

// The pens and brushes whose handle holds a system colour's value of the moment. A picture's
// canvas may be drawn on in another thread, so the set is locked. Both outlive every object (one
// may be freed after the program's static objects).
struct TSystemColored {
    // Held only while the set is read or changed, not while HandleChanged runs: that call takes
    // the lock itself in ForgetSystemColor, and a std::mutex cannot be locked twice by one thread.
    std::mutex Lock;
    std::unordered_set<const TGraphicsObject*> Objects;
};

TSystemColored& SystemColored()
{
    static auto* const made = new TSystemColored;
    return *made;
}

// The colours the handles were last made with: each top-level window hears a change.
std::array<COLORREF, COLOR_MENUBAR + 1> GKnownSystemColors{};

// Stores the present colours and tells whether any differs from those stored before. When several
// windows report the same change, the first call returns true and the next ones false. The stored
// colours start as zeros, so the first call returns true unless each system colour is black.
bool SystemColorsMoved()
{
    std::array<COLORREF, COLOR_MENUBAR + 1> now{};
    for (size_t i = 0; i < now.size(); ++i)
        now[i] = GetSysColor(static_cast<int>(i));
    return std::exchange(GKnownSystemColors, now) != now;
}

} // namespace

void FollowSystemColors()
{
    if (!SystemColorsMoved())
        return;
    TSystemColored& colored = SystemColored();
    std::vector<const TGraphicsObject*> made;
    {
        const std::lock_guard lock(colored.Lock);
        // The loop works on a copy because HandleChanged removes the object from the set, and a
        // listener that asks for a handle can add one; both would upset an iteration over the set
        // itself.
        made.assign(colored.Objects.begin(), colored.Objects.end());
    }
    for (const TGraphicsObject* object : made) {
        {
            // A listener of one made before may have freed this one.
            const std::lock_guard lock(colored.Lock);
            // The pointer is only compared here, not followed, so it does no harm if its object is
            // gone; the destructor has then taken it out of the set.
            if (!colored.Objects.contains(object))
                continue;
        }
        // This drops the handle with the old colour and tells the listeners; the next call to
        // Handle makes one with the new colour and registers the object again.
        const_cast<TGraphicsObject*>(object)->HandleChanged();
    }
}

TGraphicsObject::~TGraphicsObject()
{
    // The object has to leave the set before it goes, or FollowSystemColors would call it through
    // a dangling pointer.
    ForgetSystemColor();
    if (FOwnsHandle)
        DeleteObject(FHandle);
}

void TGraphicsObject::Changed()
{
    FOnChange(this);
}

// Called by the Handle methods to keep what they made. The methods are const, as making a handle
// changes no property.
void TGraphicsObject::CacheHandle(HGDIOBJ handle, bool owned, bool ofSystemColor) const
{
    FHandle = handle;
    // A failed creation leaves a null handle that is not owned, and the next call to Handle tries
    // again.
    FOwnsHandle = owned && handle;
    // FOfSystemColor is true exactly while the object is in the set, so objects with plain colours
    // never take the lock and none is entered twice.
    if (ofSystemColor && handle && !FOfSystemColor) {
        TSystemColored& colored = SystemColored();
        const std::lock_guard lock(colored.Lock);
        colored.Objects.insert(this);
        FOfSystemColor = true;
    }
}

void TGraphicsObject::ForgetSystemColor() const
{
    if (!FOfSystemColor)
        return;
    TSystemColored& colored = SystemColored();
    const std::lock_guard lock(colored.Lock);
    colored.Objects.erase(this);
    FOfSystemColor = false;
}

// The way each property that is part of the handle takes effect: the cached handle is dropped, or
// exchanged for a replacement, and the listeners are told. With no replacement, Handle makes a new
// one on demand, so several changes in a row cost one creation.
void TGraphicsObject::HandleChanged(HGDIOBJ replacement)
{
    ForgetSystemColor();
    // The new state is in place before Changed runs, so a listener that asks for the handle does
    // not get the old one.
    HGDIOBJ old = std::exchange(FHandle, replacement);
    // A replacement belongs to this object from here on; without one there is nothing to own.
    const bool owned = std::exchange(FOwnsHandle, replacement != nullptr);
    Changed();
    // Deleted after the listeners have run, which gives a canvas that still has the old object
    // selected the chance to let go of it; GDI does not delete a pen or brush that is selected.
    if (owned)
        DeleteObject(old);
}

// ---------------------------------------------------------------------------------------------
// TFont

// The system's resolution is fixed for the process's life; asking the screen for it costs far
// more than making a font, and fonts are made often (each rich caption makes several).
int ScreenPixelsPerInch()
{
    static const int ppi = [] {
        HDC screen = GetDC(nullptr);
        const int value = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
        // Where the device reports nothing usable, 96 is assumed, so the result can serve as a
        // divisor.
        return value > 0 ? value : 96;
    }();
    return ppi;
}

namespace {

constexpr int DefaultFontSize = 8;

} // namespace

TAVIN_PUBLISHED(TFont)
{
    TAVIN_PROPERTY(TFontCharset, Charset);
    TAVIN_PROPERTY(TColor, Color);
    TAVIN_PROPERTY(int, Height);
    TAVIN_PROPERTY(TFontName, Name);
    TAVIN_PROPERTY(int, Orientation).Default(0);
    TAVIN_PROPERTY(TFontPitch, Pitch).Default(fpDefault);
    TAVIN_PROPERTY(TFontQuality, Quality).Default(fqDefault);
    // Height carries the size in streams; Size follows from it.
    TAVIN_PROPERTY(int, Size).Stored(false);
    TAVIN_PROPERTY(TFontStyles, Style);
}

TFont::TFont()
    : FCharset(DEFAULT_CHARSET), FColor(clWindowText), FName(u"Tahoma"), FPixelsPerInch(ScreenPixelsPerInch())
{
    // A negative height is the height of the characters without internal leading, which is what a
    // point size means. At 96 pixels per inch, 8 points give 8 * 96 / 72 = 10.67, rounded to 11,
    // so the height is -11.
    FHeight = -MulDiv(DefaultFontSize, FPixelsPerInch, 72);
}

void TFont::Assign(const TPersistent* source)
{
    auto* font = dynamic_cast<const TFont*>(source);
    // A null source fails the cast as well, so both it and a foreign class are left to the base.
    if (!font) {
        TGraphicsObject::Assign(source);
        return;
    }
    FCharset = font->FCharset;
    FColor = font->FColor;
    // A font from a device of another resolution keeps its size in points.
    FHeight = font->FPixelsPerInch == FPixelsPerInch ? font->FHeight
                                                     : -MulDiv(font->Size(), FPixelsPerInch, 72);
    FName = font->FName;
    FOrientation = font->FOrientation;
    FPitch = font->FPitch;
    FQuality = font->FQuality;
    FStyle = font->FStyle;
    // The fields are set directly and not through the setters, so the listeners hear one change
    // instead of one for each property.
    HandleChanged();
}

void TFont::SetCharset(TFontCharset value)
{
    if (value != FCharset) {
        FCharset = value;
        HandleChanged();
    }
}

void TFont::SetColor(TColor value)
{
    // The colour is the canvas's text colour, not part of the handle.
    if (value != FColor) {
        FColor = value;
        Changed();
    }
}

void TFont::SetHeight(int value)
{
    if (value != FHeight) {
        FHeight = value;
        HandleChanged();
    }
}

void TFont::SetName(const TFontName& value)
{
    // An empty name is ignored and the font keeps the one it has.
    if (!value.empty() && value != FName) {
        FName = value;
        HandleChanged();
    }
}

void TFont::SetOrientation(int value)
{
    if (value != FOrientation) {
        FOrientation = value;
        HandleChanged();
    }
}

void TFont::SetPitch(TFontPitch value)
{
    if (value != FPitch) {
        FPitch = value;
        HandleChanged();
    }
}

void TFont::SetQuality(TFontQuality value)
{
    if (value != FQuality) {
        FQuality = value;
        HandleChanged();
    }
}

int TFont::Size() const
{
    // The reverse of SetSize: -11 at 96 pixels per inch gives 11 * 72 / 96 = 8.25, rounded to 8. A
    // positive height, which GDI takes as the height of the whole cell, comes out as a negative
    // size.
    return -MulDiv(FHeight, 72, FPixelsPerInch);
}

void TFont::SetSize(int value)
{
    // The rounding loses fractions, so only Height keeps an exact value.
    SetHeight(-MulDiv(value, FPixelsPerInch, 72));
}

void TFont::SetStyle(TFontStyles value)
{
    if (value != FStyle) {
        FStyle = value;
        HandleChanged();
    }
}

HFONT TFont::Handle() const
{
    if (!CachedHandle()) {
        // Both tables are indexed by the enumeration's value, so their order must follow its
        // declaration. SetHandle has a second copy of the quality table that must be kept equal.
        static constexpr BYTE Pitches[] = {DEFAULT_PITCH, VARIABLE_PITCH, FIXED_PITCH};
        static constexpr BYTE Qualities[] = {DEFAULT_QUALITY,     DRAFT_QUALITY,     PROOF_QUALITY,
                                             NONANTIALIASED_QUALITY, ANTIALIASED_QUALITY, CLEARTYPE_QUALITY,
                                             CLEARTYPE_NATURAL_QUALITY};
        LOGFONTW lf{};
        lf.lfHeight = FHeight;
        // In tenths of a degree, so 900 runs upwards. In GDI's compatible graphics mode both
        // angles have to be the same.
        lf.lfEscapement = FOrientation;
        lf.lfOrientation = FOrientation;
        lf.lfWeight = FStyle.Contains(fsBold) ? FW_BOLD : FW_NORMAL;
        lf.lfItalic = FStyle.Contains(fsItalic);
        lf.lfUnderline = FStyle.Contains(fsUnderline);
        lf.lfStrikeOut = FStyle.Contains(fsStrikeOut);
        lf.lfCharSet = FCharset;
        lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
        lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
        lf.lfQuality = Qualities[FQuality];
        lf.lfPitchAndFamily = Pitches[FPitch];
        // At most 31 characters are copied; the structure starts as zeros, so the name is always
        // terminated.
        const size_t length = std::min(FName.size(), static_cast<size_t>(LF_FACESIZE - 1));
        std::copy_n(WidePtr(FName), length, lf.lfFaceName);
        // Not registered for system colours, since a font's colour is not part of its handle.
        CacheHandle(CreateFontIndirectW(&lf), true);
    }
    return static_cast<HFONT>(CachedHandle());
}

void TFont::SetHandle(HFONT value)
{
    LOGFONTW lf{};
    // GetObject returns the number of bytes stored, so a null handle or one of another kind is
    // refused before any property has changed.
    if (!value || GetObjectW(value, sizeof(lf), &lf) != sizeof(lf))
        throw EInvalidOperation(u"Invalid font handle");
    FHeight = lf.lfHeight;
    FOrientation = lf.lfEscapement;
    FCharset = lf.lfCharSet;
    FName = FromWidePtr(lf.lfFaceName);
    // The lowest two bits hold the pitch; the higher ones hold the font family, which is not kept.
    FPitch = (lf.lfPitchAndFamily & 3) == VARIABLE_PITCH ? fpVariable
             : (lf.lfPitchAndFamily & 3) == FIXED_PITCH  ? fpFixed
                                                         : fpDefault;
    static constexpr BYTE Qualities[] = {DEFAULT_QUALITY,     DRAFT_QUALITY,     PROOF_QUALITY,
                                         NONANTIALIASED_QUALITY, ANTIALIASED_QUALITY, CLEARTYPE_QUALITY,
                                         CLEARTYPE_NATURAL_QUALITY};
    const auto quality = std::find(std::begin(Qualities), std::end(Qualities), lf.lfQuality);
    // A quality that the table does not list becomes the default.
    FQuality = quality == std::end(Qualities) ? fqDefault : static_cast<TFontQuality>(quality - std::begin(Qualities));
    FStyle = {};
    // Weights from 700 up count as bold and lighter ones as normal. The handle given keeps its
    // exact weight until a later change drops it; the next one is made from the properties, so a
    // weight of 600 then becomes normal.
    if (lf.lfWeight >= FW_BOLD)
        FStyle.Include(fsBold);
    if (lf.lfItalic)
        FStyle.Include(fsItalic);
    if (lf.lfUnderline)
        FStyle.Include(fsUnderline);
    if (lf.lfStrikeOut)
        FStyle.Include(fsStrikeOut);
    // The font takes over the handle and will delete it; the listeners hear one change for all the
    // properties read above.
    HandleChanged(value);
}

// ---------------------------------------------------------------------------------------------
// TPen

TAVIN_PUBLISHED(TPen)
{
    TAVIN_PROPERTY(TColor, Color).Default(clBlack);
    TAVIN_PROPERTY(TPenMode, Mode).Default(pmCopy);
    TAVIN_PROPERTY(TPenStyle, Style).Default(psSolid);
    TAVIN_PROPERTY(int, Width).Default(1);
}

void TPen::Assign(const TPersistent* source)
{
    auto* pen = dynamic_cast<const TPen*>(source);
    if (!pen) {
        TGraphicsObject::Assign(source);
        return;
    }
    FColor = pen->FColor;
    FMode = pen->FMode;
    FStyle = pen->FStyle;
    FWidth = pen->FWidth;
    HandleChanged();
}

void TPen::SetColor(TColor value)
{
    if (value != FColor) {
        FColor = value;
        HandleChanged();
    }
}

void TPen::SetMode(TPenMode value)
{
    // The mode is the canvas's raster operation, not part of the handle.
    if (value != FMode) {
        FMode = value;
        Changed();
    }
}

void TPen::SetStyle(TPenStyle value)
{
    if (value != FStyle) {
        FStyle = value;
        HandleChanged();
    }
}

void TPen::SetWidth(int value)
{
    // A negative width is ignored; 0 is accepted and gives GDI's thinnest pen, one pixel wide.
    if (value >= 0 && value != FWidth) {
        FWidth = value;
        HandleChanged();
    }
}

HPEN TPen::Handle() const
{
    if (!CachedHandle()) {
        // Indexed by the style's value, so the order must follow the enumeration.
        static constexpr int Styles[] = {PS_SOLID, PS_DASH,       PS_DOT,  PS_DASHDOT,
                                         PS_DASHDOTDOT, PS_NULL, PS_INSIDEFRAME};
        // GDI draws dashes and dots only with pens up to one pixel wide; a wider pen of those
        // styles comes out solid. A pen in a system colour is registered, so that
        // FollowSystemColors can drop it when the colour moves.
        CacheHandle(CreatePen(Styles[FStyle], FWidth, static_cast<COLORREF>(ColorToRGB(FColor))), true,
                    IsSystemColor(FColor));
    }
    return static_cast<HPEN>(CachedHandle());
}

// ---------------------------------------------------------------------------------------------
// TBrush

TAVIN_PUBLISHED(TBrush)
{
    TAVIN_PROPERTY(TColor, Color).Default(clWhite);
    TAVIN_PROPERTY(TBrushStyle, Style).Default(bsSolid);
}

void TBrush::Assign(const TPersistent* source)
{
    auto* brush = dynamic_cast<const TBrush*>(source);
    if (!brush) {
        TGraphicsObject::Assign(source);
        return;
    }
    FColor = brush->FColor;
    FStyle = brush->FStyle;
    // The bitmap is shared with the source brush; its pixels are not copied.
    FBitmap = brush->FBitmap;
    HandleChanged();
}

void TBrush::SetColor(TColor value)
{
    // Setting a colour makes a clear brush solid, even if the colour is the one it already has. To
    // get a clear brush with a given colour, set the colour first and the style after it.
    if (value == FColor && FStyle != bsClear)
        return;
    FColor = value;
    if (FStyle == bsClear)
        FStyle = bsSolid;
    HandleChanged();
}

void TBrush::SetStyle(TBrushStyle value)
{
    if (value != FStyle) {
        FStyle = value;
        HandleChanged();
    }
}

void TBrush::SetBitmap(TBitmap* value)
{
    // Only another bitmap counts as a change; passing the same one after drawing on it leaves the
    // cached brush as it was.
    if (value != FBitmap) {
        FBitmap = value;
        HandleChanged();
    }
}

HBRUSH TBrush::Handle() const
{
    if (CachedHandle())
        return static_cast<HBRUSH>(CachedHandle());
    const auto color = static_cast<COLORREF>(ColorToRGB(FColor));
    // Indexed by the distance from bsHorizontal, so the hatched styles must stay together and in
    // this order.
    static constexpr int Hatches[] = {HS_HORIZONTAL, HS_VERTICAL, HS_FDIAGONAL, HS_BDIAGONAL, HS_CROSS, HS_DIAGCROSS};
    // A bitmap wins over style and colour. The stock null brush belongs to the system, so it is
    // cached as not owned and no DeleteObject follows.
    if (FBitmap)
        CacheHandle(CreatePatternBrush(FBitmap->Handle()), true);
    else if (FStyle == bsSolid)
        CacheHandle(CreateSolidBrush(color), true, IsSystemColor(FColor));
    else if (FStyle == bsClear)
        CacheHandle(GetStockObject(NULL_BRUSH), false);
    else
        CacheHandle(CreateHatchBrush(Hatches[FStyle - bsHorizontal], color), true, IsSystemColor(FColor));
    return static_cast<HBRUSH>(CachedHandle());
}
