// Path data of the SVG engine: commands with implicit repetition, relative forms and arcs.
#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "RurGraphicsSVGEngine_Values.h"

namespace {

constexpr char16_t CommandLetters[] = u"MmLlHhVvCcSsQqTtAaZz";

// Indexed by ASCII code: whether it is one of CommandLetters.
constexpr auto CommandLetterTable = [] {
    std::array<bool, 128> table{};
    for (const char16_t* p = CommandLetters; *p; ++p)
        table[*p] = true;
    return table;
}();

bool IsCommandLetter(Char c)
{
    return c < CommandLetterTable.size() && CommandLetterTable[c];
}

// The numbers of one use of a command; 0 for close and for anything that is no command.
std::size_t GroupSize(Char command)
{
    switch (command) {
    case u'A': case u'a': return 7;
    case u'C': case u'c': return 6;
    case u'Q': case u'q': case u'S': case u's': return 4;
    case u'M': case u'm': case u'L': case u'l': case u'T': case u't': return 2;
    case u'H': case u'h': case u'V': case u'v': return 1;
    default: return 0;
    }
}

bool IsCurve(Char command) { return command && std::char_traits<char16_t>::find(u"CcSsQqTt", 8, command); }

// The number being read from a text: a window on the text while its characters follow one
// another there (nearly always), or a copy once an ignored character came between them. A text of
// UTF-16 is always copied, so that numbers are read from bytes alone.
template <class C>
class TToken {
public:
    TToken(std::basic_string_view<C> AText, std::string& ABuffer) : FText(AText), FBuffer(ABuffer) { FBuffer.clear(); }

    bool Empty() const { return FCopied ? FBuffer.empty() : FStart == FEnd; }
    char Back() const { return FCopied ? FBuffer.back() : char(FText[FEnd - 1]); }
    // The character at AIndex of the text, an ASCII one.
    void Append(std::size_t AIndex)
    {
        if (!FCopied && std::is_same_v<C, char>) {
            if (FStart == FEnd) {
                FStart = AIndex;
                FEnd = AIndex + 1;
                return;
            }
            if (FEnd == AIndex) {
                ++FEnd;
                return;
            }
        }
        if (!FCopied) {
            for (std::size_t i = FStart; i < FEnd; ++i)
                FBuffer += char(FText[i]);
            FCopied = true;
        }
        FBuffer += char(FText[AIndex]);
    }
    // Unreadable numbers are 0.
    float Value() const
    {
        float value = 0;
        if (FCopied)
            TryParseNumber(std::string_view(FBuffer), value);
        else if constexpr (std::is_same_v<C, char>)
            TryParseNumber(FText.substr(FStart, FEnd - FStart), value);
        return value;
    }
    void Clear()
    {
        FStart = FEnd = 0;
        FCopied = false;
        FBuffer.clear();
    }

private:
    std::basic_string_view<C> FText;
    std::string& FBuffer;
    std::size_t FStart = 0, FEnd = 0;
    bool FCopied = false;
};

bool IsNumberSeparator(Char c, bool commas)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || (commas && c == u',');
}

// The numbers of data made only of plain numbers, separated as below or each ending where a sign
// or a second decimal point starts the next: read in place, as the general reader would read
// them. False where anything else stands there (an ignored character, a lone point or sign, an
// exponent without digits), which the general reader then reads.
bool ReadPlainNumbers(std::string_view text, bool commas, std::vector<float>& numbers)
{
    numbers.clear();
    std::size_t i = 0;
    for (;;) {
        while (i < text.size() && IsNumberSeparator(SVGCharCode(text[i]), commas))
            ++i;
        if (i == text.size())
            return true;
        float value = 0;
        const std::size_t length = ReadPlainNumber(text.substr(i), value);
        if (length == 0)
            return false;
        // What stops a plain number is a separator, or what can only start the next (a sign, a
        // second point), or a character that then fails the next read.
        i += length;
        numbers.push_back(value);
    }
}

// Blanks separate numbers (and commas too where ACommas says so: otherwise they are ignored); a
// sign starts one except right after an exponent letter, and so does a second decimal point or a
// second exponent; other characters are ignored. Unreadable numbers are 0. In an arc's data the
// fourth and fifth number of each use are flags, a single 0 or 1 that needs no separator after it
// ("a2 2 0 01-2 2" is 2, 2, 0, 0, 1, -2, 2). The numbers replace ANumbers; ABuffer is room for one.
template <class C>
void ReadNumbers(std::basic_string_view<C> text, bool arc, bool commas, std::vector<float>& numbers,
                 std::string& buffer)
{
    if constexpr (std::is_same_v<C, char>)
        if (!arc && ReadPlainNumbers(text, commas, numbers))
            return;
    numbers.clear();
    TToken<C> token(text, buffer);
    bool hasPoint = false, hasExponent = false;
    auto flush = [&] {
        if (!token.Empty()) {
            numbers.push_back(token.Value());
            token.Clear();
        }
        hasPoint = hasExponent = false;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Char c = SVGCharCode(text[i]);
        if (c >= u'0' && c <= u'9') {
            const std::size_t next = numbers.size() % 7;
            if (arc && token.Empty() && (next == 3 || next == 4) && (c == u'0' || c == u'1'))
                numbers.push_back(float(c - u'0'));
            else
                token.Append(i);
        } else if (IsNumberSeparator(c, commas)) {
            flush();
        } else if (c == u'+' || c == u'-') {
            if (token.Empty() || (token.Back() != 'e' && token.Back() != 'E'))
                flush();
            token.Append(i);
        } else if (c == u'.') {
            if (hasPoint || hasExponent)
                flush();
            token.Append(i);
            hasPoint = true;
        } else if (c == u'e' || c == u'E') {
            if (hasExponent)
                flush();
            token.Append(i);
            hasExponent = true;
        }
    }
    flush();
}

// An arc's flags are read as integers: 0.5 is clear.
bool Flag(float value) { return std::trunc(value) != 0; }

// Coordinates stay finite however far relative commands, reflections or arcs carry them.
float Coordinate(double value) { return float(std::clamp(value, double(-FLT_MAX), double(FLT_MAX))); }

TPointF Reflect(TPointF control, TPointF about)
{
    return {Coordinate(2.0 * about.X - control.X), Coordinate(2.0 * about.Y - control.Y)};
}

class TPathDataReader {
public:
    explicit TPathDataReader(TRurGraphicsSVGElementPathList& paths) : FPaths(paths) {}

    // One use of a command with exactly the numbers it takes (close takes none).
    void Apply(Char command, const float* n)
    {
        const bool relative = command >= u'a' && command <= u'z';
        const TPointF origin = relative ? FCurrent : TPointF{};
        auto at = [&](int i) {
            return TPointF{Coordinate(double(origin.X) + n[i]), Coordinate(double(origin.Y) + n[i + 1])};
        };
        TPointF end = FCurrent;
        switch (command) {
        case u'M': case u'm':
            end = at(0);
            FPath = new TRurGraphicsPath;
            FPaths.Add(FPath);
            FPath->MoveTo(end);
            break;
        case u'L': case u'l':
            end = at(0);
            LineTo(end);
            break;
        case u'H': case u'h':
            end.X = Coordinate(double(origin.X) + n[0]);
            LineTo(end);
            break;
        case u'V': case u'v':
            end.Y = Coordinate(double(origin.Y) + n[0]);
            LineTo(end);
            break;
        case u'C': case u'c':
            end = at(4);
            FControl = at(2);
            CurveTo(at(0), FControl, end);
            break;
        case u'S': case u's':
            end = at(2);
            {
                const TPointF first = SmoothControl();
                FControl = at(0);
                CurveTo(first, FControl, end);
            }
            break;
        case u'Q': case u'q':
            end = at(2);
            FControl = at(0);
            QuadTo(FControl, end);
            break;
        case u'T': case u't':
            end = at(0);
            FControl = SmoothControl();
            QuadTo(FControl, end);
            break;
        case u'A': case u'a':
            end = at(5);
            if (FPath)
                ArcToBeziers(*FPath, FCurrent, {std::fabs(n[0]), std::fabs(n[1])}, n[2], Flag(n[3]), Flag(n[4]), end);
            break;
        case u'Z': case u'z':
            if (FPath) {
                FPath->ClosePath();
                end = FPath->LastPoint();
            }
            break;
        default:
            return;
        }
        FCurrent = end;
        FPrevious = command;
    }

private:
    TPointF SmoothControl() const { return IsCurve(FPrevious) ? Reflect(FControl, FCurrent) : FCurrent; }

    void LineTo(TPointF p)
    {
        if (FPath)
            FPath->LineTo(p);
    }

    void CurveTo(TPointF c1, TPointF c2, TPointF p)
    {
        if (FPath)
            FPath->CurveTo(c1, c2, p);
    }

    // The cubic that is exactly the quadratic from the current point: controls two thirds of the
    // way from each end to the quadratic's control point.
    void QuadTo(TPointF control, TPointF p)
    {
        auto third = [&](TPointF from) {
            return TPointF{Coordinate(from.X + 2.0 * (double(control.X) - from.X) / 3),
                           Coordinate(from.Y + 2.0 * (double(control.Y) - from.Y) / 3)};
        };
        CurveTo(third(FCurrent), third(p), p);
    }

    TRurGraphicsSVGElementPathList& FPaths;
    TRurGraphicsPath* FPath = nullptr; // the path of the last move-to, owned by FPaths
    TPointF FCurrent, FControl;
    Char FPrevious = 0;
};

} // namespace

namespace {

template <class C>
void ReadPathData(std::basic_string_view<C> AText, bool ACommas, TRurGraphicsSVGElementPathList& APaths)
{
    TPathDataReader reader(APaths);
    std::vector<float> numbers;
    numbers.reserve(32);
    std::string token;
    std::size_t position = 0;
    while (position < AText.size()) {
        std::size_t next = position + 1;
        while (next < AText.size() && !IsCommandLetter(SVGCharCode(AText[next])))
            ++next;
        const Char command = SVGCharCode(AText[position]);
        ReadNumbers(AText.substr(position + 1, next - position - 1), command == u'A' || command == u'a', ACommas,
                    numbers, token);
        position = next;

        const std::size_t size = GroupSize(command), count = numbers.size();
        if (command == u'Z' || command == u'z') {
            reader.Apply(command, nullptr);
            continue;
        }
        if (size == 0 || count < size)
            continue; // not a command, or one short of numbers: dropped, the rest still read
        // Further uses of the command follow without their letter, unless exactly one number is
        // left over; numbers too few for another use are skipped.
        const std::size_t uses = count % size == 1 ? 1 : count / size;
        for (std::size_t use = 0; use < uses; ++use) {
            Char letter = command;
            if (use > 0 && (command == u'M' || command == u'm'))
                letter = command == u'M' ? u'L' : u'l';
            reader.Apply(letter, numbers.data() + use * size);
        }
    }
}

} // namespace

void ParsePathData(const String& AText, TRurGraphicsSVGElementPathList& APaths)
{
    ReadPathData(std::u16string_view(AText), false, APaths);
}

void ParseDocumentPathData(std::string_view AText, TRurGraphicsSVGElementPathList& APaths)
{
    ReadPathData(AText, true, APaths);
}

void ArcToBeziers(TRurGraphicsPath& APath, TPointF AStart, TPointF ARadius, float ARotation, bool ALargeArc,
                  bool ASweep, TPointF AEnd)
{
    if (AStart == AEnd)
        return;
    auto lineTo = [&](TPointF p) {
        if (APath.Count() == 0)
            APath.MoveTo(p);
        else
            APath.LineTo(p);
    };
    auto straight = [&] {
        if (APath.Count() == 0)
            APath.MoveTo(AStart);
        APath.LineTo(AEnd);
    };
    if (ARadius.X == 0 || ARadius.Y == 0)
        return straight();
    // Doubles: squares and products of float-range radii stay finite.
    double rx = ARadius.X, ry = ARadius.Y;
    const double phi = ARotation * std::numbers::pi / 180, cosPhi = std::cos(phi), sinPhi = std::sin(phi);
    const double dx = (double(AStart.X) - AEnd.X) / 2, dy = (double(AStart.Y) - AEnd.Y) / 2;
    const double x1 = cosPhi * dx + sinPhi * dy, y1 = -sinPhi * dx + cosPhi * dy;
    const double lambda = x1 * x1 / (rx * rx) + y1 * y1 / (ry * ry);
    if (lambda > 1) {
        rx *= std::sqrt(lambda);
        ry *= std::sqrt(lambda);
    }
    const double numerator = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
    const double denominator = rx * rx * y1 * y1 + ry * ry * x1 * x1;
    const double root = denominator > 0 ? std::sqrt(std::max(0.0, numerator / denominator)) : 0;
    const double sign = ALargeArc == ASweep ? -1 : 1;
    const double cxp = sign * root * rx * y1 / ry, cyp = -sign * root * ry * x1 / rx;
    const double cx = cosPhi * cxp - sinPhi * cyp + (double(AStart.X) + AEnd.X) / 2;
    const double cy = sinPhi * cxp + cosPhi * cyp + (double(AStart.Y) + AEnd.Y) / 2;
    auto angleOf = [](double x, double y) {
        const double a = std::atan2(y, x);
        return a < 0 ? a + 2 * std::numbers::pi : a;
    };
    const double theta = angleOf((x1 - cxp) / rx, (y1 - cyp) / ry);
    double delta = angleOf((-x1 - cxp) / rx, (-y1 - cyp) / ry) - theta;
    if (delta < 0)
        delta += 2 * std::numbers::pi;
    if (!ASweep && delta > 0)
        delta -= 2 * std::numbers::pi;
    else if (ASweep && delta < 0)
        delta += 2 * std::numbers::pi;
    if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(delta) || delta == 0)
        return straight(); // ends too close to tell a direction, or at the edge of the float range

    auto point = [&](double t) {
        return TPointF{Coordinate(cx + rx * cosPhi * std::cos(t) - ry * sinPhi * std::sin(t)),
                       Coordinate(cy + rx * sinPhi * std::cos(t) + ry * cosPhi * std::sin(t))};
    };
    auto tangent = [&](double t, double length) {
        return std::pair{length * (-rx * cosPhi * std::sin(t) - ry * sinPhi * std::cos(t)),
                         length * (-rx * sinPhi * std::sin(t) + ry * cosPhi * std::cos(t))};
    };
    const int segments = std::max(1, int(std::ceil(std::fabs(delta) / (std::numbers::pi / 2))));
    const double step = delta / segments;
    const double handle = 8.0 / 3 * std::pow(std::sin(step / 4), 2) / std::sin(step / 2);
    for (int i = 0; i < segments; ++i) {
        const double t1 = theta + i * step, t2 = t1 + step;
        const TPointF p1 = point(t1), p2 = i == segments - 1 ? AEnd : point(t2);
        const auto [d1x, d1y] = tangent(t1, handle);
        const auto [d2x, d2y] = tangent(t2, handle);
        lineTo(p1);
        APath.CurveTo({Coordinate(p1.X + d1x), Coordinate(p1.Y + d1y)}, {Coordinate(p2.X - d2x), Coordinate(p2.Y - d2y)},
                      p2);
    }
}
