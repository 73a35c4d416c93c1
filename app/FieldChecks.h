#pragma once
// The checks of one input field: emptiness, and the rule its Tag selects.
#include "System.h"

// Empty once leading and trailing spaces and control characters are trimmed.
bool IsBlankFieldText(const String& text);

// The warning for a text that breaks the rule of the tag under the person type; empty when the rule
// holds or the tag has no rule. Lengths count UTF-16 code units of the untrimmed text. The national
// code holds digits only: ASCII, Persian or Arabic-Indic.
String FieldRuleWarning(int tag, int personType, const String& text);

// The national code with its Persian and Arabic-Indic digits as ASCII digits, as the file names and
// the request carry it (a request's serial number is a printable string); other characters stay.
String NationalCodeDigits(const String& text);
