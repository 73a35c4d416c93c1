#include "RurGraphicsSVGEngine_Values.h"

#include <cfloat>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "Math.h"
#include "RurUtils.h"

namespace {

constexpr double Pi = std::numbers::pi;

bool IsBlank(Char c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

template <class C>
using TView = std::basic_string_view<C>;

// Whether the text spells the ASCII word exactly.
template <class C>
bool Spells(TView<C> AText, std::string_view AWord)
{
    return std::equal(AText.begin(), AText.end(), AWord.begin(), AWord.end(),
                      [](C a, char b) { return SVGCharCode(a) == SVGCharCode(b); });
}

template <class C>
bool EndsWith(TView<C> AText, std::string_view AWord)
{
    return AText.size() >= AWord.size() && Spells(AText.substr(AText.size() - AWord.size()), AWord);
}

// The text without the characters up to the blank at its ends, as Trim leaves it.
template <class C>
TView<C> TrimmedView(TView<C> AText)
{
    while (!AText.empty() && SVGCharCode(AText.front()) <= 32)
        AText.remove_prefix(1);
    while (!AText.empty() && SVGCharCode(AText.back()) <= 32)
        AText.remove_suffix(1);
    return AText;
}

// "." and "," whatever the locale, made once: a document reads tens of thousands of numbers.
const TFormatSettings& DotSettings()
{
    static const TFormatSettings dotSettings = [] {
        TFormatSettings settings = FormatSettings;
        settings.DecimalSeparator = u'.';
        settings.ThousandSeparator = u',';
        return settings;
    }();
    return dotSettings;
}

bool StrToDouble(TView<char16_t> AText, double& AValue)
{
    return TryStrToFloat(String(AText), AValue, DotSettings());
}

bool StrToDouble(TView<char> AText, double& AValue)
{
    return TryStrToFloat(AText.data(), AText.size(), AValue, DotSettings());
}

enum class TQuickNumber { Read, Invalid, Unsure };

// A number of the plain form, as written.
struct TNumberParts {
    bool Negative = false;
    unsigned long long Mantissa = 0; // wraps around past 19 digits
    int Digits = 0, Fraction = 0, Exponent = 0;
};

// Reads [sign] digits [. digits] [(e|E) [sign] digits] from p on, leaving p past it. Unsure for no
// digit or more than 19 (p then stands after the mantissa), Invalid for an exponent without digits.
template <class C>
TQuickNumber ScanNumber(const C*& p, const C* e, TNumberParts& AParts)
{
    if (p != e && (*p == C('-') || *p == C('+')))
        AParts.Negative = *p++ == C('-');
    for (; p != e && *p >= C('0') && *p <= C('9'); ++p, ++AParts.Digits)
        AParts.Mantissa = AParts.Mantissa * 10 + unsigned(*p - C('0'));
    if (p != e && *p == C('.'))
        for (++p; p != e && *p >= C('0') && *p <= C('9'); ++p, ++AParts.Digits, ++AParts.Fraction)
            AParts.Mantissa = AParts.Mantissa * 10 + unsigned(*p - C('0'));
    if (AParts.Digits == 0 || AParts.Digits > 19)
        return TQuickNumber::Unsure; // "nan", "inf", texts of no number, and long mantissas
    if (p != e && (*p == C('e') || *p == C('E'))) {
        ++p;
        bool negativeExponent = false;
        if (p != e && (*p == C('-') || *p == C('+')))
            negativeExponent = *p++ == C('-');
        const C* const exponentStart = p;
        int exponent = 0;
        for (; p != e && *p >= C('0') && *p <= C('9'); ++p)
            exponent = std::min(exponent * 10 + int(*p - C('0')), 100000);
        if (p == exponentStart)
            return TQuickNumber::Invalid;
        AParts.Exponent = negativeExponent ? -exponent : exponent;
    }
    return TQuickNumber::Read;
}

// Where doubles are computed in a wider format, a quotient may be rounded twice.
#if defined(FLT_EVAL_METHOD) && FLT_EVAL_METHOD == 0
constexpr bool ExactDoubles = true;
#else
constexpr bool ExactDoubles = false;
#endif

// The double TryStrToFloat reads from the parts of a number of at most 19 significant digits, for
// a mantissa that a double holds exactly and a power of ten that is exact too: one multiplication
// or division of exact values is then correctly rounded, the same double as the runtime's
// conversion gives. Unsure for anything else, which the full reader decides. Only with ExactDoubles.
TQuickNumber ComposeNumber(const TNumberParts& AParts, double& AValue)
{
    static constexpr double Powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const int power = AParts.Exponent - AParts.Fraction;
    if (AParts.Mantissa > (1ull << 53) || power < -22 || power > 22)
        return TQuickNumber::Unsure;
    const double value =
        power >= 0 ? double(AParts.Mantissa) * Powers[power] : double(AParts.Mantissa) / Powers[-power];
    AValue = AParts.Negative ? -value : value;
    return TQuickNumber::Read;
}

// The number TryStrToFloat reads from the text where it has the common plain form ("-12.5",
// "3e-2"); Unsure where only the full reader can tell.
template <class C>
TQuickNumber QuickNumber(TView<C> AText, double& AValue)
{
    if (!ExactDoubles)
        return TQuickNumber::Unsure;
    const C* p = AText.data();
    const C* e = p + AText.size();
    while (p != e && SVGCharCode(*p) <= 32)
        ++p;
    while (e != p && SVGCharCode(e[-1]) <= 32)
        --e;
    TNumberParts parts;
    const TQuickNumber scanned = ScanNumber(p, e, parts);
    if (scanned != TQuickNumber::Read)
        return scanned;
    if (p != e)
        return TQuickNumber::Invalid;
    return ComposeNumber(parts, AValue);
}

// Within the float range.
bool FitsFloat(double AValue) { return std::isfinite(AValue) && std::fabs(AValue) <= FLT_MAX; }

template <class C>
bool ReadNumber(TView<C> AText, float& AValue)
{
    double value = 0;
    if (AText.empty())
        return false;
    const TQuickNumber quick = QuickNumber(AText, value);
    if (quick == TQuickNumber::Invalid || (quick == TQuickNumber::Unsure && !StrToDouble(AText, value)) ||
        !FitsFloat(value))
        return false;
    AValue = float(value);
    return true;
}

template <class C>
float NumberOrZero(TView<C> text)
{
    float value = 0;
    ReadNumber(text, value);
    return value;
}

struct TLengthUnit {
    std::string_view Name;
    float Factor;
};

// Tested in this order on the last two characters.
constexpr TLengthUnit LengthUnits[] = {{"px", 1},   {"pt", 1.25f}, {"pc", 15},  {"mm", 10},
                                       {"cm", 100}, {"in", 25.4f}, {"em", 1},   {"ex", 1}};

template <class C>
bool ReadLength(TView<C> AText, float& AValue)
{
    TView<C> number = AText;
    float factor = 1;
    for (const TLengthUnit& unit : LengthUnits)
        if (EndsWith(AText, unit.Name)) {
            number.remove_suffix(2);
            factor = unit.Factor;
            break;
        }
    if (number.size() == AText.size() && EndsWith(AText, "%"))
        number.remove_suffix(1);
    float value = 0;
    if (!ReadNumber(number, value) || !std::isfinite(value * factor))
        return false;
    AValue = value * factor;
    return true;
}

template <class C>
float ReadAngle(TView<C> AText)
{
    if (EndsWith(AText, "deg"))
        return float(NumberOrZero(AText.substr(0, AText.size() - 3)) * Pi / 180);
    if (EndsWith(AText, "grad"))
        return float(NumberOrZero(AText.substr(0, AText.size() - 4)) * Pi / 200);
    if (EndsWith(AText, "rad"))
        return NumberOrZero(AText.substr(0, AText.size() - 3));
    return float(NumberOrZero(AText) * Pi / 180);
}

} // namespace

bool TryParseNumber(const String& AText, float& AValue)
{
    return ReadNumber(TView<char16_t>(AText), AValue);
}

bool TryParseNumber(std::string_view AText, float& AValue)
{
    return ReadNumber(AText, AValue);
}

std::size_t ReadPlainNumber(std::string_view AText, float& AValue)
{
    const char* p = AText.data();
    TNumberParts parts;
    if (ScanNumber(p, AText.data() + AText.size(), parts) != TQuickNumber::Read)
        return 0;
    const std::size_t length = std::size_t(p - AText.data());
    double value = 0;
    if (ExactDoubles && ComposeNumber(parts, value) == TQuickNumber::Read)
        AValue = FitsFloat(value) ? float(value) : 0;
    else if (!ReadNumber(AText.substr(0, length), AValue))
        AValue = 0;
    return length;
}

bool TryParseLength(const String& AText, float& AValue)
{
    return ReadLength(TView<char16_t>(AText), AValue);
}

bool TryParseLength(std::string_view AText, float& AValue)
{
    return ReadLength(AText, AValue);
}

float ParseLength(const String& AText)
{
    float value = 0;
    TryParseLength(AText, value);
    return value;
}

float ParseLength(std::string_view AText)
{
    float value = 0;
    TryParseLength(AText, value);
    return value;
}

float ParseAngle(const String& AText)
{
    return ReadAngle(TView<char16_t>(AText));
}

namespace {

// ParseColorComponent of a view: a leading "0" adds nothing to any base's value.
int ReadColorComponent(std::u16string_view AText)
{
    std::u16string_view text = AText;
    const bool percent = !text.empty() && text.back() == u'%';
    if (percent)
        text.remove_suffix(1);
    auto digitValue = [](Char c, int base) {
        if (c >= u'0' && c <= u'9')
            return c - u'0';
        if (base == 16 && c >= u'a' && c <= u'f')
            return c - u'a' + 10;
        if (base == 16 && c >= u'A' && c <= u'F')
            return c - u'A' + 10;
        return -1;
    };
    for (int base : {10, 16}) {
        int value = 0;
        bool valid = true;
        for (Char c : text) {
            const int digit = digitValue(c, base);
            valid = valid && digit >= 0;
            if (valid)
                value = std::min(value * base + digit, 256); // capped as read, so long texts cannot overflow
        }
        if (valid)
            return percent ? int(Round(std::min(value, 100) * 2.55)) : std::min(value, 255);
    }
    return -1;
}

} // namespace

int ParseColorComponent(const String& AText)
{
    return ReadColorComponent(AText);
}

int ParseRGBColor(const String& AText, int& AAlpha)
{
    AAlpha = 255;
    const bool hasAlpha = AText.starts_with(u"rgba(");
    if (!(hasAlpha || AText.starts_with(u"rgb(")) || !AText.ends_with(u")"))
        return -1;
    const std::size_t open = AText.find(u'(');
    std::u16string_view rest = TrimmedView(std::u16string_view(AText).substr(open + 1, AText.size() - open - 2));
    int components[4] = {0, 0, 0, 255};
    const int count = hasAlpha ? 4 : 3;
    for (int i = 0; i < count; ++i) {
        std::u16string_view part = rest;
        if (i < count - 1) {
            const std::size_t comma = rest.find(u',');
            if (comma == std::u16string_view::npos)
                return -1; // too few components: no colour rather than a guessed one
            part = rest.substr(0, comma);
            rest = TrimmedView(rest.substr(comma + 1));
        }
        components[i] = ReadColorComponent(part);
    }
    AAlpha = components[3];
    if (components[0] < 0 || components[1] < 0 || components[2] < 0)
        return -1;
    return components[0] | components[1] << 8 | components[2] << 16;
}

namespace {

// The items of a text that blanks and commas separate, empty items dropped: the first few kept,
// all counted.
template <class C>
struct TItems {
    static constexpr std::size_t Kept = 7;
    TView<C> Items[Kept];
    std::size_t Count = 0;

    explicit TItems(TView<C> AText)
    {
        std::size_t start = 0;
        for (std::size_t i = 0; i <= AText.size(); ++i)
            if (i == AText.size() || AText[i] == C(',') || IsBlank(SVGCharCode(AText[i]))) {
                if (i > start) {
                    if (Count < Kept)
                        Items[Count] = AText.substr(start, i - start);
                    ++Count;
                }
                start = i + 1;
            }
    }
};

template <class C>
bool ReadNumbers(const TItems<C>& items, std::size_t first, float* values, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        if (!ReadNumber(items.Items[first + i], values[i]))
            return false;
    return true;
}

template <class C>
TRurGraphicsMatrix TransformItem(TView<C> name, const TItems<C>& args)
{
    TRurGraphicsMatrix m = TRurGraphicsMatrix::Identity();
    float v[6];
    const std::size_t n = args.Count;
    if (Spells(name, "matrix") && n == 6 && ReadNumbers(args, 0, v, 6)) {
        m.m11 = v[0], m.m12 = v[1], m.m21 = v[2], m.m22 = v[3], m.m31 = v[4], m.m32 = v[5];
    } else if (Spells(name, "translate") && (n == 1 || n == 2) && ReadNumbers(args, 0, v, n)) {
        m = TRurGraphicsMatrix::CreateTranslation(v[0], n == 2 ? v[1] : 0.0f);
    } else if (Spells(name, "scale") && (n == 1 || n == 2) && ReadNumbers(args, 0, v, n)) {
        m = TRurGraphicsMatrix::CreateScaling(v[0], n == 2 ? v[1] : v[0]);
    } else if (Spells(name, "rotate") && n >= 1) {
        TPointF centre;
        if (n == 3) {
            if (!ReadNumbers(args, 1, v, 2))
                return m;
            centre = {v[0], v[1]};
        }
        m = TRurGraphicsMatrix::CreateTranslation(-centre.X, -centre.Y) *
            TRurGraphicsMatrix::CreateRotation(ReadAngle(args.Items[0])) *
            TRurGraphicsMatrix::CreateTranslation(centre.X, centre.Y);
    } else if ((Spells(name, "skewX") || Spells(name, "skewY")) && n == 1 && ReadNumbers(args, 0, v, 1)) {
        (Spells(name, "skewX") ? m.m21 : m.m12) = float(std::tan(v[0] * Pi / 180));
    }
    return m;
}

template <class C>
TRurGraphicsMatrix ReadTransform(TView<C> AText)
{
    TRurGraphicsMatrix result = TRurGraphicsMatrix::Identity();
    TView<C> text = AText;
    for (;;) {
        const std::size_t open = text.find(C('(')), close = text.find(C(')'));
        if (open == TView<C>::npos || close == TView<C>::npos)
            break;
        // A ")" before the "(" leaves an empty argument text, which fits no item.
        const TView<C> args = close > open ? TrimmedView(text.substr(open + 1, close - open - 1)) : TView<C>();
        // The item written last acts first on the coordinates, as in "translate(0,512) scale(0.1,-0.1)".
        result = TransformItem(text.substr(0, open), TItems<C>(args)) * result;
        text = TrimmedView(text.substr(close + 1));
    }
    return result;
}

template <class C>
std::unique_ptr<TRurGraphicsPath> ReadPoints(TView<C> AText, bool AClose)
{
    // Blanks and commas separate the numbers, and a minus starts one ("10-10"), except the sign of
    // an exponent ("1e-5-3" is 1e-5 and -3).
    std::vector<float> numbers;
    numbers.reserve(AText.size() / 2 + 1); // room for the numbers of nearly any text at once
    std::size_t start = 0;
    auto item = [&](std::size_t end) {
        if (end > start)
            numbers.push_back(NumberOrZero(AText.substr(start, end - start)));
    };
    for (std::size_t i = 0; i < AText.size(); ++i) {
        const C c = AText[i];
        if (c == C(',') || IsBlank(SVGCharCode(c))) {
            item(i);
            start = i + 1;
        } else if (c == C('-') && !(i > 0 && (AText[i - 1] == C('e') || AText[i - 1] == C('E')))) {
            item(i);
            start = i;
        }
    }
    item(AText.size());
    if (numbers.size() % 2 != 0)
        return nullptr;
    auto path = std::make_unique<TRurGraphicsPath>();
    for (std::size_t i = 0; i < numbers.size(); i += 2) {
        const TPointF p{numbers[i], numbers[i + 1]};
        if (i == 0)
            path->MoveTo(p);
        else
            path->LineTo(p);
    }
    if (AClose && !numbers.empty())
        path->ClosePath();
    return path;
}

} // namespace

TRurGraphicsMatrix ParseTransform(const String& AText)
{
    return ReadTransform(TView<char16_t>(AText));
}

TRurGraphicsMatrix ParseTransform(std::string_view AText)
{
    return ReadTransform(AText);
}

std::unique_ptr<TRurGraphicsPath> ParsePoints(const String& AText, bool AClose)
{
    return ReadPoints(TView<char16_t>(AText), AClose);
}

std::unique_ptr<TRurGraphicsPath> ParsePoints(std::string_view AText, bool AClose)
{
    return ReadPoints(AText, AClose);
}

float GradientAngle(float AX1, float AY1, float AX2, float AY2)
{
    double angle = std::atan2(double(AY2) - AY1, double(AX2) - AX1) * 180 / Pi;
    if (angle < 0)
        angle += 360;
    return angle >= 360 ? 0.0f : float(angle);
}
