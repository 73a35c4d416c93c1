// The SVG engine's value and attribute text readers over arbitrary text: no crash, no undefined behaviour,
// and every coordinate that comes out stays finite.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "RurGraphicsSVGEngine_Attributes.h"
#include "RurGraphicsSVGEngine_Values.h"

namespace {

bool SameBits(float a, float b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool SamePath(const TRurGraphicsPath& a, const TRurGraphicsPath& b)
{
    if (a.Count() != b.Count())
        return false;
    for (int i = 0; i < a.Count(); ++i) {
        const TRurGraphicsPathPoint p = a.GetPoint(i), q = b.GetPoint(i);
        if (p.Kind != q.Kind || p.Dummy != q.Dummy || !SameBits(p.Point.X, q.Point.X) || !SameBits(p.Point.Y, q.Point.Y))
            return false;
    }
    return true;
}

void CheckPath(const TRurGraphicsPath& path)
{
    for (int i = 0; i < path.Count(); ++i)
        if (!std::isfinite(path.GetPoint(i).Point.X) || !std::isfinite(path.GetPoint(i).Point.Y))
            __builtin_trap();
    path.GetBounds();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Bytes as characters: the grammars only look at ASCII, and short inputs mutate faster.
    const String text(data, data + size);

    TRurGraphicsSVGElementPathList paths;
    ParsePathData(text, paths);
    for (int i = 0; i < paths.Count(); ++i)
        CheckPath(*paths.Items(i));
    if (const auto points = ParsePoints(text, size % 2 == 0))
        CheckPath(*points);

    const TRurGraphicsMatrix m = ParseTransform(text);
    (void)(TPointF{1, 1} * m);
    ParseLength(text);
    ParseAngle(text);
    int alpha;
    const int color = ParseRGBColor(text, alpha);
    if (color < -1 || color > 0xFFFFFF || alpha < -1 || alpha > 255)
        __builtin_trap();

    for (const TRurGraphicsSVGDeclaration& declaration : SplitDeclarations(text))
        if (declaration.Name != Trim(declaration.Name) || declaration.Value != Trim(declaration.Value))
            __builtin_trap();
    // An attribute read without the joined text gives what the text gives.
    const std::size_t split = size > 0 ? data[0] % (size + 1) : 0;
    const String name(data, data + split), value(data + split, data + size);
    if (IsPlainSVGAttribute(std::string(data, data + split), std::string(data + split, data + size))) {
        const TRurGraphicsSVGDeclarations read = SplitDeclarations(SVGDeclarationText(u"", {{name, value}}));
        if (read.size() != 1 || read[0].Name != Trim(name) || read[0].Value != Trim(value))
            __builtin_trap();
    }
    // The readers of the document's own text (bytes) give what those of its UTF-16 form give: the
    // grammars are ASCII, and the bytes from 128 up are characters they never take, as here.
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    float fromBytes = 3, fromText = 3;
    if (TryParseNumber(bytes, fromBytes) != TryParseNumber(text, fromText) || !SameBits(fromBytes, fromText))
        __builtin_trap();
    {
        // As the runtime reads it: the quick reading of plain numbers rounds as the full one does.
        double runtime = 0;
        TFormatSettings dot = FormatSettings;
        dot.DecimalSeparator = u'.';
        const bool read = !text.empty() && TryStrToFloat(text, runtime, dot) && std::isfinite(runtime) &&
                          std::fabs(runtime) <= FLT_MAX;
        if (read != TryParseNumber(text, fromText) || (read && !SameBits(fromText, float(runtime))))
            __builtin_trap();
    }
    if (TryParseLength(bytes, fromBytes) != TryParseLength(text, fromText) || !SameBits(fromBytes, fromText) ||
        !SameBits(ParseLength(bytes), ParseLength(text)))
        __builtin_trap();
    const TRurGraphicsMatrix fromBytesMatrix = ParseTransform(bytes);
    if (std::memcmp(&fromBytesMatrix, &m, sizeof m) != 0)
        __builtin_trap();
    for (const bool close : {false, true}) {
        const auto a = ParsePoints(bytes, close), b = ParsePoints(text, close);
        if (!a != !b || (a && !SamePath(*a, *b)))
            __builtin_trap();
    }
    {
        String blanks = text;
        std::replace(blanks.begin(), blanks.end(), u',', u' ');
        TRurGraphicsSVGElementPathList a, b;
        ParseDocumentPathData(bytes, a);
        ParsePathData(blanks, b);
        if (a.Count() != b.Count())
            __builtin_trap();
        for (int i = 0; i < a.Count(); ++i)
            if (!SamePath(*a.Items(i), *b.Items(i)))
                __builtin_trap();
    }
    if (SVGElementTypeOf(bytes) != SVGElementTypeOf(text) ||
        SVGDeclarationKindOf(bytes) != SVGDeclarationKindOf(std::u16string_view(text)))
        __builtin_trap();

    ParseStyleRules(text);
    ParseURLId(text);
    bool bold, italic;
    ParseFontFamily(text, bold, italic);
    SVGElementTypeOf(text);
    return 0;
}
