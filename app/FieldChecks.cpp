/*
 * Holds the rules for what a person types into one input field, as plain functions over text. The
 * field's tag selects the rule and the person type sets the length a national code must have. The
 * warning itself is the result, so an empty string means the text passed. Checking and normalising
 * share one digit test, so every digit the check accepts can be turned into ASCII.
 */
#include "FieldChecks.h"

#include <algorithm>

#include "RegularExpressions.h"
#include "SysUtils.h"

namespace {

constexpr int EmailTag = 7;
constexpr int SerialNumberTag = 11;
constexpr int CommonNameTag = 3064;

bool IsEmailAddress(const String& text)
{
    static const TRegEx pattern(u"^[\\w-\\.]+@([\\w-]+\\.)+[\\w-]{2,4}$");
    return pattern.IsMatch(text);
}

// The zeros of the digit ranges a keyboard may type: the Persian layout types the extended
// Arabic-Indic digits, other layouts the Arabic-Indic ones.
constexpr Char DigitZeros[] = {u'0', u'\u06F0', u'\u0660'};

// The digit's value, or -1 for anything else.
int DigitValue(Char c)
{
    // U+06F5 lies 5 above the zero U+06F0, so it gives 5.
    for (Char zero : DigitZeros)
        if (c >= zero && c <= zero + 9)
            return c - zero;
    return -1;
}

bool IsDigitsOnly(const String& text)
{
    // True for an empty text too; callers test the length first.
    return std::all_of(text.begin(), text.end(), [](Char c) { return DigitValue(c) >= 0; });
}

} // namespace

bool IsBlankFieldText(const String& text) { return Trim(text).empty(); }

String FieldRuleWarning(int tag, int personType, const String& text)
{
    switch (tag) {
    case EmailTag:
        return IsEmailAddress(text) ? String() : u"پست الکترونیکی وارد شده صحیح نیست.";
    case SerialNumberTag:
        // Types 1 to 3 need exactly 10 digits, any other type 11.
        if (personType >= 1 && personType <= 3)
            return text.size() == 10 && IsDigitsOnly(text) ? String() : u"شناسه/کد ملی باید 10 حرف باشد.";
        return text.size() == 11 && IsDigitsOnly(text) ? String() : u"شناسه ملی باید 11 حرف باشد.";
    case CommonNameTag:
        return text.size() <= 64 ? String() : u"نام عمومی نباید بیشتر از 64 حرف باشد.";
    default:
        return String();
    }
}

String NationalCodeDigits(const String& text)
{
    String digits = text;
    for (Char& c : digits)
        if (int value = DigitValue(c); value >= 0)
            c = static_cast<Char>(u'0' + value);
    return digits;
}
