// The extent of a line of text as it is drawn, shaped for complex scripts, and the extents
// measured last.
#include <algorithm>
#include <cstring>
#include <cwchar>
#include <iterator>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include <usp10.h>

#include "Graphics.h"

#include "WideText.h"

namespace {

// The widths of a text shaped item by item in the DC's font: as the engine places the glyphs, and
// at the font's own advance of each glyph (what an ExtTextOut draws that shapes the text but places
// the glyphs itself; wider where the engine places a glyph narrower than the font has it, the
// zero-width non-joiner of Persian words).
struct TShapedWidths {
    LONG Placed = 0;
    LONG FontAdvance = 0;
};

// What shaping an item fills in, kept for the items of one text: a vector each made once, not
// five an item.
struct TShapeBuffers {
    std::vector<WORD> Glyphs, Clusters;
    std::vector<SCRIPT_VISATTR> Attributes;
    std::vector<int> Advances;
    std::vector<GOFFSET> Offsets;
};

// Adds one item's widths; false where it cannot be shaped in the font, or, unless missing glyphs
// are accepted, needs a glyph the font lacks.
bool AddShapedItem(HDC dc, SCRIPT_CACHE& cache, const String& text, SCRIPT_ITEM& item, int end,
                   std::optional<WORD> missingGlyph, TShapedWidths& widths, TShapeBuffers& buffers)
{
    const int from = item.iCharPos, count = end - from;
    auto& [glyphs, clusters, attributes, advances, offsets] = buffers;
    glyphs.resize(count * 3 / 2 + 16);
    clusters.resize(count);
    attributes.resize(glyphs.size());
    int glyphCount = 0;
    if (FAILED(ScriptShape(dc, &cache, WidePtr(text) + from, count, static_cast<int>(glyphs.size()), &item.a,
                           glyphs.data(), clusters.data(), attributes.data(), &glyphCount)))
        return false;
    glyphs.resize(glyphCount);
    if (missingGlyph && std::find(glyphs.begin(), glyphs.end(), *missingGlyph) != glyphs.end())
        return false;
    advances.resize(glyphCount);
    offsets.resize(glyphCount);
    ABC abc{};
    SIZE size{};
    if (FAILED(ScriptPlace(dc, &cache, glyphs.data(), glyphCount, attributes.data(), &item.a, advances.data(),
                           offsets.data(), &abc)) ||
        !GetTextExtentPointI(dc, glyphs.data(), glyphCount, &size))
        return false;
    widths.Placed += abc.abcA + static_cast<LONG>(abc.abcB) + abc.abcC;
    widths.FontAdvance += size.cx;
    return true;
}

// The text shaped in the DC's font alone; none where an item cannot be, or (acceptMissing false)
// where the font lacks a glyph the text needs: the engine's fallback fonts measure that text.
// cache: the engine's cache of that font.
std::optional<TShapedWidths> ShapeInFont(HDC dc, const String& text, bool acceptMissing, SCRIPT_CACHE& cache)
{
    const int length = static_cast<int>(text.size());
    SCRIPT_CONTROL control{};
    SCRIPT_STATE state{};
    std::vector<SCRIPT_ITEM> items(length + 2);
    int itemCount = 0;
    if (FAILED(ScriptItemize(WidePtr(text), length, length + 1, &control, &state, items.data(), &itemCount)))
        return std::nullopt;
    SCRIPT_FONTPROPERTIES font{};
    font.cBytes = sizeof(font);
    std::optional<TShapedWidths> widths;
    if (SUCCEEDED(ScriptGetFontProperties(dc, &cache, &font))) {
        const std::optional<WORD> missing = acceptMissing ? std::nullopt : std::optional<WORD>(font.wgDefault);
        widths.emplace();
        TShapeBuffers buffers;
        for (int i = 0; i < itemCount && widths; ++i)
            if (!AddShapedItem(dc, cache, text, items[i], items[i + 1].iCharPos, missing, *widths, buffers))
                widths.reset();
    }
    return widths;
}

// The width the engine gives text that needs its fallback fonts.
std::optional<LONG> FallbackShapedWidth(HDC dc, const String& text)
{
    const int length = static_cast<int>(text.size());
    SCRIPT_STRING_ANALYSIS analysis = nullptr;
    if (FAILED(ScriptStringAnalyse(dc, WidePtr(text), length, length * 3 / 2 + 16, -1, SSA_GLYPHS | SSA_FALLBACK, 0,
                                   nullptr, nullptr, nullptr, nullptr, nullptr, &analysis)))
        return std::nullopt;
    std::optional<LONG> width;
    if (const SIZE* shaped = ScriptString_pSize(analysis))
        width = shaped->cx;
    ScriptStringFree(&analysis);
    return width;
}

// The extent as the engine and the font measure it, without the cache of extents. The GDI drawings
// of complex text differ in whose advances they use: the wider one is its extent.
TSize MeasureShapedText(HDC dc, const String& text, SCRIPT_CACHE& cache)
{
    // A line is as high as the font's cells, whatever its text (the height GetTextExtentPoint32
    // gives, without measuring the text once more).
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    const int height = static_cast<int>(metrics.tmHeight);
    if (text.empty())
        return TSize{0, height};
    const bool complex = ScriptIsComplex(WidePtr(text), static_cast<int>(text.size()), SIC_COMPLEX) == S_OK;
    if (const std::optional<TShapedWidths> widths = ShapeInFont(dc, text, false, cache))
        return TSize{static_cast<int>(complex ? std::max(widths->Placed, widths->FontAdvance) : widths->Placed), height};
    if (const std::optional<LONG> width = FallbackShapedWidth(dc, text)) {
        LONG widest = *width;
        if (complex)
            if (const std::optional<TShapedWidths> own = ShapeInFont(dc, text, true, cache))
                widest = std::max(widest, own->FontAdvance);
        return TSize{static_cast<int>(widest), height};
    }
    SIZE size{};
    GetTextExtentPoint32W(dc, WidePtr(text), static_cast<int>(text.size()), &size);
    return TSize{static_cast<int>(size.cx), height};
}

// What decides an extent besides the text: the font as created and the device's resolution.
struct TFontKey {
    LOGFONTW Font;
    int PixelsPerInch;

    bool operator==(const TFontKey& other) const
    {
        return PixelsPerInch == other.PixelsPerInch && std::memcmp(&Font, &other.Font, sizeof(Font)) == 0;
    }
};

struct TExtentKey {
    TFontKey Font;
    String Text;

    bool operator==(const TExtentKey& other) const { return Font == other.Font && Text == other.Text; }
};

// The key of the DC's present font; none where the DC maps, transforms or spaces the characters,
// whose extents the key would not tell apart.
std::optional<TFontKey> FontKeyOf(HDC dc)
{
    if (GetMapMode(dc) != MM_TEXT || GetGraphicsMode(dc) != GM_COMPATIBLE || GetTextCharacterExtra(dc) != 0)
        return std::nullopt;
    LOGFONTW created{};
    if (!GetObjectW(GetCurrentObject(dc, OBJ_FONT), sizeof(created), &created))
        return std::nullopt;
    // The name's characters after its end are whatever the creator left there.
    TFontKey key{};
    key.Font = created;
    std::fill(std::begin(key.Font.lfFaceName), std::end(key.Font.lfFaceName), L'\0');
    wcsncpy(key.Font.lfFaceName, created.lfFaceName, LF_FACESIZE - 1);
    key.PixelsPerInch = GetDeviceCaps(dc, LOGPIXELSY);
    return key;
}

// The last Capacity entries put: while there is room a new one is added, then the oldest is
// replaced.
template <class Entry, size_t Capacity>
class TLastEntries {
public:
    std::vector<Entry>& Entries() { return FEntries; }

    // The place of a new entry: an empty one, or the oldest, which the caller overwrites.
    Entry& Place()
    {
        if (FEntries.size() < Capacity)
            return FEntries.emplace_back();
        Entry& oldest = FEntries[FNext];
        FNext = (FNext + 1) % Capacity;
        return oldest;
    }

    void Clear()
    {
        FEntries.clear();
        FNext = 0;
    }

private:
    std::vector<Entry> FEntries;
    size_t FNext = 0;
};

// The engine's caches of the fonts measured last, one set a thread (a cache is not to be used by
// two at once). A cache made anew reads the font's tables again, which costs more than the shaping.
class TScriptCaches {
public:
    TScriptCaches() = default;
    TScriptCaches(const TScriptCaches&) = delete;
    TScriptCaches& operator=(const TScriptCaches&) = delete;
    ~TScriptCaches() { Clear(); }

    SCRIPT_CACHE& Of(const TFontKey& font)
    {
        for (auto& [known, cache] : FCaches.Entries())
            if (known == font)
                return cache;
        auto& place = FCaches.Place();
        ScriptFreeCache(&place.second);
        place = {font, nullptr};
        return place.second;
    }

    void Clear()
    {
        for (auto& entry : FCaches.Entries())
            ScriptFreeCache(&entry.second);
        FCaches.Clear();
    }

private:
    TLastEntries<std::pair<TFontKey, SCRIPT_CACHE>, 8> FCaches;
};

thread_local TScriptCaches ScriptCaches;

// The extents measured last: a label measures its text when it sizes itself and again when it
// paints, a centred caption when it places itself and again when it draws, and shaping a line
// costs the engine far more than a lookup.
struct TExtentCache {
    std::mutex Lock;
    TLastEntries<std::pair<TExtentKey, TSize>, 64> Extents;
};

TExtentCache& ExtentCache()
{
    static TExtentCache cache;
    return cache;
}

} // namespace

TSize ShapedTextExtent(HDC dc, const String& text)
{
    const std::optional<TFontKey> font = FontKeyOf(dc);
    if (!font) {
        SCRIPT_CACHE own = nullptr;
        const TSize extent = MeasureShapedText(dc, text, own);
        ScriptFreeCache(&own);
        return extent;
    }
    const TExtentKey key{*font, text};
    TExtentCache& cache = ExtentCache();
    {
        const std::lock_guard<std::mutex> guard(cache.Lock);
        for (const auto& [known, extent] : cache.Extents.Entries())
            if (known == key)
                return extent;
    }
    const TSize extent = MeasureShapedText(dc, text, ScriptCaches.Of(*font));
    const std::lock_guard<std::mutex> guard(cache.Lock);
    cache.Extents.Place() = {key, extent};
    return extent;
}

int JoinedTextNarrowing(HDC reference, const LOGFONTW& font, const String& text)
{
    if (ScriptIsComplex(WidePtr(text), static_cast<int>(text.size()), SIC_COMPLEX) != S_OK)
        return 0;
    const HDC dc = CreateCompatibleDC(reference);
    const HFONT handle = CreateFontIndirectW(&font);
    const HGDIOBJ kept = SelectObject(dc, handle);
    SIZE letters{};
    GetTextExtentPoint32W(dc, WidePtr(text), static_cast<int>(text.size()), &letters);
    const LONG joined = ShapedTextExtent(dc, text).cx;
    SelectObject(dc, kept);
    DeleteObject(handle);
    DeleteDC(dc);
    return static_cast<int>(std::max(0L, letters.cx - joined));
}

void ForgetTextExtents()
{
    ScriptCaches.Clear();
    TExtentCache& cache = ExtentCache();
    const std::lock_guard<std::mutex> guard(cache.Lock);
    cache.Extents.Clear();
}
