// Latin words in right-to-left text. The words of a line are drawn one by one from its start edge;
// a run of Latin words keeps its own left-to-right order inside the place the run takes, as the
// system's own text drawing orders it: its words read left to right, their blanks between them, and
// the blank after the run faces the right-to-left text that follows it.
#include <windows.h>

#include <algorithm>
#include <limits>

#include "RurHTML_Engine.h"

THTMLEngine::TWordReading THTMLEngine::WordReading(const String& AWord)
{
    // The first strong character decides; digits without one make a number.
    std::vector<WORD> types(AWord.size());
    if (AWord.empty() ||
        !GetStringTypeW(CT_CTYPE2, reinterpret_cast<LPCWSTR>(AWord.data()), int(AWord.size()), types.data()))
        return TWordReading::Neutral;
    bool number = false;
    for (WORD type : types) {
        if (type == C2_LEFTTORIGHT)
            return TWordReading::LeftToRight;
        if (type == C2_RIGHTTOLEFT)
            return TWordReading::RightToLeft;
        number = number || type == C2_EUROPENUMBER;
    }
    return number ? TWordReading::Number : TWordReading::Neutral;
}

void THTMLEngine::NoteLineWord(const String& AWord, int AFrom, int AWidth)
{
    if (!(FDrawFlags & DT_RTLREADING))
        return;
    const TWordReading reading = WordReading(AWord);
    const std::size_t text = AWord.find_last_not_of(u' ') + 1;
    const int blank = reading == TWordReading::RightToLeft || text == AWord.size()
                          ? 0
                          : AWidth - (text == 0 ? 0 : MeasureText(AWord.substr(0, text)));
    FLineWords.push_back({AFrom, AWidth, blank, reading});
}

THTMLEngine::WordPlace THTMLEngine::LatinRunPlace(int AWidth)
{
    const std::size_t k = FNextLineWord++;
    if (!(FDrawFlags & DT_RTLREADING) || k >= FLineWords.size() || FLineWords[k].Width != AWidth)
        return {};
    return LineWordPlace(k);
}

THTMLEngine::WordPlace THTMLEngine::LineWordPlace(std::size_t k) const
{
    if (FLineWords[k].Reading == TWordReading::RightToLeft)
        return {};
    // The words around this one that touch and none of which reads right to left; the run in them
    // goes from the first Latin word to the last Latin word or number after it.
    const auto reads = [this](std::size_t A, TWordReading AReading) { return FLineWords[A].Reading == AReading; };
    const auto joined = [&](std::size_t A) {
        return !reads(A, TWordReading::RightToLeft) && !reads(A + 1, TWordReading::RightToLeft) &&
               FLineWords[A].From + FLineWords[A].Width == FLineWords[A + 1].From;
    };
    std::size_t begin = k, end = k;
    while (begin > 0 && joined(begin - 1))
        --begin;
    while (end + 1 < FLineWords.size() && joined(end))
        ++end;
    std::size_t first = begin;
    while (first < end && !reads(first, TWordReading::LeftToRight))
        ++first;
    std::size_t last = end;
    while (last > first && !reads(last, TWordReading::LeftToRight) && !reads(last, TWordReading::Number))
        --last;
    if (!reads(first, TWordReading::LeftToRight) || k < first || k > last)
        return {};
    // Seen from the run's left edge: the run's trailing blank, then the words in reading order; the
    // last word reads as the line does, which puts its own trailing blank at that left edge.
    const int runFrom = FLineWords[first].From;
    const int runWidth = FLineWords[last].From + FLineWords[last].Width - runFrom;
    const int offset = FLineWords[k].From - runFrom;
    const int left = k == last ? offset : offset + FLineWords[last].TrailingBlank;
    // The pen has come offset pixels into the run from its start edge.
    return {left + offset + FLineWords[k].Width - runWidth, k != last};
}

std::optional<std::pair<int, int>> THTMLEngine::MovedSpan(int AFrom, int ATo) const
{
    int from = std::numeric_limits<int>::max();
    int to = std::numeric_limits<int>::min();
    bool moved = false;
    for (std::size_t k = 0; k < FLineWords.size(); ++k) {
        const LineWord& word = FLineWords[k];
        if (word.From < AFrom || word.From + word.Width > ATo)
            continue;
        const int back = LineWordPlace(k).Back;
        moved = moved || back != 0;
        from = std::min(from, word.From - back);
        to = std::max(to, word.From + word.Width - back);
    }
    if (!moved)
        return std::nullopt;
    return std::pair(from, to);
}
