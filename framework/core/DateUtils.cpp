/*
 * Converts between day-count doubles and calendar or clock fields, and reads the local clock.
 * Decoding and the weekday go through one rounding step, ToTimeStamp, so the date and the time
 * taken from one value agree even when it rounds up into the next day. Range checks sit in the Try
 * forms; the raising forms wrap them, and LocalNow builds its result from the raising ones.
 */
#include "DateUtils.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <ctime>

#include "Math.h"

#ifdef _WIN32
// The system's clock, declared exactly as windows.h declares it so that both headers can meet in
// one source. The runtime's time_t and clocks hold 32 bits in a 32-bit program: they end in
// January 2038.
struct _FILETIME;
extern "C" __declspec(dllimport) void __stdcall GetSystemTimeAsFileTime(_FILETIME* time);
extern "C" __declspec(dllimport) int __stdcall FileTimeToLocalFileTime(const _FILETIME* time, _FILETIME* local);
#endif

namespace {

// Days from 0001-01-01 to 1899-12-30.
constexpr Int64 DateDelta = 693594;

constexpr Word DaysInMonth[2][12] = {{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
                                     {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31}};

// Whole days since 0001-01-01 and milliseconds into the day, rounded to the millisecond.
struct TTimeStamp {
    Int64 Days;
    int MSecs;
};

TTimeStamp ToTimeStamp(TDateTime value)
{
    // The fraction is taken without its sign, so it counts forward from midnight for negative
    // values too: -1.25 gives day -1 and 21600000 ms, which is 06:00.
    const double wholeDays = std::trunc(value);
    Int64 days = Trunc(wholeDays);
    Int64 ms = Round(std::fabs(value - wholeDays) * MSecsPerDay);
    // A fraction just short of a full day can round up to 86400000 ms, which is no valid time of
    // day: 0.999999999 becomes day 1 at midnight.
    if (ms >= MSecsPerDay) {
        ms = 0;
        days += value < 0 ? -1 : 1;
    }
    return {days + DateDelta, static_cast<int>(ms)};
}

#ifdef _WIN32
// Days from 1601-01-01, where the system's file times start, to 1899-12-30.
constexpr Int64 FileTimeDateDelta = 109205;

TDateTime LocalNow()
{
    std::uint64_t utc = 0, local = 0; // 100-nanosecond ticks since 1601-01-01
    GetSystemTimeAsFileTime(reinterpret_cast<_FILETIME*>(&utc));
    // If the zone conversion fails, the UTC time is used unchanged.
    if (!FileTimeToLocalFileTime(reinterpret_cast<const _FILETIME*>(&utc), reinterpret_cast<_FILETIME*>(&local)))
        local = utc;
    const auto ms = static_cast<Int64>(local / 10000);
    const Int64 time = ms % MSecsPerDay;
    return static_cast<TDateTime>(ms / MSecsPerDay - FileTimeDateDelta) +
           EncodeTime(static_cast<Word>(time / 3600000), static_cast<Word>(time / 60000 % 60),
                      static_cast<Word>(time / 1000 % 60), static_cast<Word>(time % 1000));
}
#else
TDateTime LocalNow()
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    // Comes from the same clock reading as the seconds. Before 1970 the remainder can be negative;
    // it is replaced by 0 below.
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm_year counts from 1900 and tm_mon from 0. tm_sec can be 60 in a leap second, which
    // EncodeTime would refuse, so it is capped at 59.
    return EncodeDate(static_cast<Word>(local.tm_year + 1900), static_cast<Word>(local.tm_mon + 1),
                      static_cast<Word>(local.tm_mday)) +
           EncodeTime(static_cast<Word>(local.tm_hour), static_cast<Word>(local.tm_min),
                      static_cast<Word>(std::min(local.tm_sec, 59)), static_cast<Word>(ms < 0 ? 0 : ms));
}
#endif

} // namespace

bool IsLeapYear(Word year)
{
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

bool TryEncodeDate(Word year, Word month, Word day, TDateTime& date)
{
    // The month must pass its check before it indexes the table. On failure the output is left
    // untouched.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth[IsLeapYear(year)][month - 1])
        return false;
    Int64 dayOfYear = day;
    for (int m = 0; m < month - 1; ++m)
        dayOfYear += DaysInMonth[IsLeapYear(year)][m];
    // Counts the days of the full years before this one, then adds the day within the year. For
    // 1970-01-01 that is 719162 + 1 - 693594 = 25569.
    const Int64 y = year - 1;
    date = static_cast<double>(y * 365 + y / 4 - y / 100 + y / 400 + dayOfYear - DateDelta);
    return true;
}

bool TryEncodeTime(Word hour, Word min, Word sec, Word msec, TDateTime& time)
{
    if (hour >= 24 || min >= 60 || sec >= 60 || msec >= 1000)
        return false;
    time = (hour * 3600000.0 + min * 60000.0 + sec * 1000.0 + msec) / MSecsPerDay;
    return true;
}

TDateTime EncodeDate(Word year, Word month, Word day)
{
    TDateTime result;
    if (!TryEncodeDate(year, month, day, result))
        throw EConvertError(u"Invalid argument to date encode");
    return result;
}

TDateTime EncodeTime(Word hour, Word min, Word sec, Word msec)
{
    TDateTime result;
    if (!TryEncodeTime(hour, min, sec, msec, result))
        throw EConvertError(u"Invalid argument to time encode");
    return result;
}

void DecodeDate(TDateTime date, Word& year, Word& month, Word& day)
{
    const Int64 days = ToTimeStamp(date).Days;
    if (days <= 0 || days > 3652059) { // outside 0001-01-01 .. 9999-12-31
        year = month = day = 0;
        return;
    }
    // Whole 400-, 100-, 4- and 1-year periods since 0001-01-01.
    Int64 t = days - 1;
    Int64 y = 1;
    y += t / 146097 * 400;
    t %= 146097;
    Int64 centuries = t / 36524;
    t %= 36524;
    // The last day of a 400-year period divides into a fifth century: 2000-12-31 leaves t =
    // 146096, and 146096 / 36524 is 4. It belongs to the fourth. The years == 4 case below does
    // the same for the last day of a leap year.
    if (centuries == 4) {
        centuries = 3;
        t += 36524;
    }
    y += centuries * 100 + t / 1461 * 4;
    t %= 1461;
    Int64 years = t / 365;
    t %= 365;
    if (years == 4) {
        years = 3;
        t += 365;
    }
    y += years;
    year = static_cast<Word>(y);
    const Word* lengths = DaysInMonth[IsLeapYear(year)];
    month = 1;
    // t is the zero-based day of the year. In a common year, t = 59 loses 31 and 28 and ends as 0
    // in month 3, so 1 March.
    while (t >= lengths[month - 1])
        t -= lengths[month++ - 1];
    day = static_cast<Word>(t + 1);
}

void DecodeTime(TDateTime time, Word& hour, Word& min, Word& sec, Word& msec)
{
    const int ms = ToTimeStamp(time).MSecs;
    hour = static_cast<Word>(ms / 3600000);
    min = static_cast<Word>(ms / 60000 % 60);
    sec = static_cast<Word>(ms / 1000 % 60);
    msec = static_cast<Word>(ms % 1000);
}

int DayOfWeek(TDateTime date)
{
    // Day 1, 0001-01-01, is a Monday and gives 2. Adding 7 keeps the remainder from going negative
    // for days before that.
    return static_cast<int>((ToTimeStamp(date).Days % 7 + 7) % 7) + 1;
}

TDateTime Now()
{
    return LocalNow();
}

TDateTime Date()
{
    return std::trunc(Now());
}

TDateTime Time()
{
    // One reading serves both terms; two readings on either side of midnight would be off by a
    // day.
    const TDateTime now = Now();
    return now - std::trunc(now);
}

Int64 DateTimeToUnix(TDateTime value)
{
    // No zone shift is applied, so a local time from Now() would be counted as if it were UTC.
    // 25569.5 gives 43200.
    return Round((value - UnixDateDelta) * SecsPerDay);
}

TDateTime UnixToDateTime(Int64 value)
{
    return UnixDateDelta + static_cast<double>(value) / SecsPerDay;
}
