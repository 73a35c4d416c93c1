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

// The width of the glyphs the shaping engine chooses for the text, each at the font's own advance:
// what an ExtTextOut draws that shapes the text but places the glyphs itself. Where the engine
// places a glyph narrower than the font has it (the zero-width non-joiner of Persian words), that
// drawing is wider than the engine's own measure. Zero when the text cannot be shaped in the font.
int FontAdvanceOfShapedGlyphs(HDC dc, const String& text)
{
    const int length = static_cast<int>(text.size());
    SCRIPT_CONTROL control{};
    SCRIPT_STATE state{};
    std::vector<SCRIPT_ITEM> items(length + 2);
    int itemCount = 0;
    if (FAILED(ScriptItemize(WidePtr(text), length, length + 1, &control, &state, items.data(), &itemCount)))
        return 0;
    SCRIPT_CACHE cache = nullptr;
    int width = 0;
    for (int i = 0; i < itemCount && width >= 0; ++i) {
        const int from = items[i].iCharPos, count = items[i + 1].iCharPos - from;
        std::vector<WORD> glyphs(count * 3 / 2 + 16), clusters(count);
        std::vector<SCRIPT_VISATTR> attributes(glyphs.size());
        int glyphCount = 0;
        SIZE size{};
        if (FAILED(ScriptShape(dc, &cache, WidePtr(text) + from, count, static_cast<int>(glyphs.size()), &items[i].a,
                               glyphs.data(), clusters.data(), attributes.data(), &glyphCount)) ||
            !GetTextExtentPointI(dc, glyphs.data(), glyphCount, &size))
            width = -1;
        else
            width += size.cx;
    }
    ScriptFreeCache(&cache);
    return std::max(width, 0);
}

// The extent as the engine and the font measure it, without the cache.
TSize MeasureShapedText(HDC dc, const String& text)
{
    SIZE size{};
    GetTextExtentPoint32W(dc, WidePtr(text), static_cast<int>(text.size()), &size);
    SCRIPT_STRING_ANALYSIS analysis = nullptr;
    const int length = static_cast<int>(text.size());
    if (length > 0 && SUCCEEDED(ScriptStringAnalyse(dc, WidePtr(text), length, length * 3 / 2 + 16, -1,
                                                    SSA_GLYPHS | SSA_FALLBACK, 0, nullptr, nullptr, nullptr,
                                                    nullptr, nullptr, &analysis))) {
        if (const SIZE* shaped = ScriptString_pSize(analysis))
            size.cx = shaped->cx;
        ScriptStringFree(&analysis);
        // The GDI drawings differ in whose advances they use: the wider one is the text's extent.
        if (ScriptIsComplex(WidePtr(text), length, SIC_COMPLEX) == S_OK)
            size.cx = std::max<LONG>(size.cx, FontAdvanceOfShapedGlyphs(dc, text));
    }
    return TSize{static_cast<int>(size.cx), static_cast<int>(size.cy)};
}

// What decides an extent besides the text: the font as created and the device's resolution.
struct TExtentKey {
    LOGFONTW Font;
    int PixelsPerInch;
    String Text;

    bool operator==(const TExtentKey& other) const
    {
        return PixelsPerInch == other.PixelsPerInch && Text == other.Text &&
               std::memcmp(&Font, &other.Font, sizeof(Font)) == 0;
    }
};

// The key of the DC's present font and the text; none where the DC maps, transforms or spaces
// the characters, whose extents the key would not tell apart.
std::optional<TExtentKey> ExtentKeyOf(HDC dc, const String& text)
{
    if (GetMapMode(dc) != MM_TEXT || GetGraphicsMode(dc) != GM_COMPATIBLE || GetTextCharacterExtra(dc) != 0)
        return std::nullopt;
    LOGFONTW created{};
    if (!GetObjectW(GetCurrentObject(dc, OBJ_FONT), sizeof(created), &created))
        return std::nullopt;
    // The name's characters after its end are whatever the creator left there.
    TExtentKey key{};
    key.Font = created;
    std::fill(std::begin(key.Font.lfFaceName), std::end(key.Font.lfFaceName), L'\0');
    wcsncpy(key.Font.lfFaceName, created.lfFaceName, LF_FACESIZE - 1);
    key.PixelsPerInch = GetDeviceCaps(dc, LOGPIXELSY);
    key.Text = text;
    return key;
}

// The extents measured last: a label measures its text when it sizes itself and again when it
// paints, a centred caption when it places itself and again when it draws, and shaping a line
// costs the engine far more than a lookup.
struct TExtentCache {
    static constexpr size_t Capacity = 64;
    std::mutex Lock;
    std::vector<std::pair<TExtentKey, TSize>> Entries;
    size_t Next = 0;
};

TExtentCache& ExtentCache()
{
    static TExtentCache cache;
    return cache;
}

} // namespace

TSize ShapedTextExtent(HDC dc, const String& text)
{
    const std::optional<TExtentKey> key = ExtentKeyOf(dc, text);
    if (!key)
        return MeasureShapedText(dc, text);
    TExtentCache& cache = ExtentCache();
    {
        const std::lock_guard<std::mutex> guard(cache.Lock);
        for (const auto& [known, extent] : cache.Entries)
            if (known == *key)
                return extent;
    }
    const TSize extent = MeasureShapedText(dc, text);
    const std::lock_guard<std::mutex> guard(cache.Lock);
    if (cache.Entries.size() < TExtentCache::Capacity) {
        cache.Entries.emplace_back(*key, extent);
    } else {
        cache.Entries[cache.Next] = {*key, extent};
        cache.Next = (cache.Next + 1) % TExtentCache::Capacity;
    }
    return extent;
}

void ForgetTextExtents()
{
    TExtentCache& cache = ExtentCache();
    const std::lock_guard<std::mutex> guard(cache.Lock);
    cache.Entries.clear();
    cache.Next = 0;
}
