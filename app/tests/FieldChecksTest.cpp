// The person-type tables and the field rules, without a window.
#include <gtest/gtest.h>

#include "FieldChecks.h"
#include "PersonTypes.h"

namespace {

// The 7 selects the e-mail rule. The loop asks only whether a warning comes back, and the last
// check pins its wording.
TEST(FieldRules, EmailAddresses)
{
    // The ending after the last dot passes with two letters (co) or four (info) and fails with one
    // (c) or five (abcde). A leading space is refused, so the text is not trimmed before the
    // check.
    const struct {
        const char16_t* text;
        bool accepted;
    } cases[] = {
        {u"a.b-c_d@example.co", true},       {u"x@mail.example.info", true}, {u"x@example.c", false},
        {u"x@example.abcde", false},         {u"x@example", false},          {u"xexample.com", false},
        {u"x@@example.com", false},          {u"", false},                   {u"ali@مثال.com", false},
        {u"علی@example.com", false},         {u" x@example.com", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToUtf8(c.text));
        EXPECT_EQ(FieldRuleWarning(7, 6, c.text).empty(), c.accepted);
    }
    EXPECT_EQ(FieldRuleWarning(7, 6, u"x@y"), u"پست الکترونیکی وارد شده صحیح نیست.");
}

// Types 1 to 3 need exactly 10 characters and types 4 to 6 exactly 11, each group with its own
// message. The samples are all ones, so only their length can get them refused.
TEST(FieldRules, LengthsOfSerialNumberAndCommonName)
{
    const String ten(10, u'1'), eleven(11, u'1');
    for (int type : {1, 2, 3}) {
        EXPECT_EQ(FieldRuleWarning(11, type, ten), u"");
        EXPECT_EQ(FieldRuleWarning(11, type, eleven), u"شناسه/کد ملی باید 10 حرف باشد.");
    }
    for (int type : {4, 5, 6}) {
        EXPECT_EQ(FieldRuleWarning(11, type, eleven), u"");
        EXPECT_EQ(FieldRuleWarning(11, type, ten), u"شناسه ملی باید 11 حرف باشد.");
    }
    EXPECT_EQ(FieldRuleWarning(3064, 6, String(64, u'a')), u"");
    EXPECT_EQ(FieldRuleWarning(3064, 6, String(65, u'a')), u"نام عمومی نباید بیشتر از 64 حرف باشد.");
    // An empty common name draws no warning here, unlike an empty e-mail address.
    EXPECT_EQ(FieldRuleWarning(264, 6, u""), u"");
    // Spaces count: they reach the request.
    EXPECT_FALSE(FieldRuleWarning(3064, 6, String(64, u'a') + u" ").empty());
}

// The national code holds digits only, from any of the keyboards that type digits; the files and
// the request carry them as ASCII digits.
TEST(FieldRules, NationalCodeDigits)
{
    // The digits column holds for refused texts too: NationalCodeDigits converts the digits it
    // knows and leaves every other character in place.
    const struct {
        const char16_t* typed;
        bool accepted;
        const char16_t* digits;
    } cases[] = {
        {u"0123456789", true, u"0123456789"},
        {u"۰۱۲۳۴۵۶۷۸۹", true, u"0123456789"},
        {u"٠١٢٣٤٥٦٧٨٩", true, u"0123456789"},
        {u"01۲٣456789", true, u"0123456789"},
        {u"012345678a", false, u"012345678a"},
        {u"01234 6789", false, u"01234 6789"},
        {u"۰۱۲۳۴۵۶۷۸۹ ", false, u"0123456789 "},
        {u" 123456789", false, u" 123456789"},
        {u"..\\4567890", false, u"..\\4567890"},
        {u"٪۱۲۳۴۵۶۷۸۹", false, u"٪123456789"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToUtf8(c.typed));
        // The added 0 gives type 6 its 11 characters, so the characters alone decide, except in
        // the row ending in a space, which is one too long for both types.
        const String ten = c.typed, eleven = String(c.typed) + u"0";
        EXPECT_EQ(FieldRuleWarning(11, 1, ten).empty(), c.accepted);
        EXPECT_EQ(FieldRuleWarning(11, 6, eleven).empty(), c.accepted);
        EXPECT_EQ(NationalCodeDigits(c.typed), c.digits);
    }
    // Both texts have the right length, yet a letter among the digits brings the length message.
    EXPECT_EQ(FieldRuleWarning(11, 2, u"012345678a"), u"شناسه/کد ملی باید 10 حرف باشد.");
    EXPECT_EQ(FieldRuleWarning(11, 5, u"0123456789a"), u"شناسه ملی باید 11 حرف باشد.");
}

TEST(FieldRules, BlankMeansNothingButSpacesAndControlCharacters)
{
    EXPECT_TRUE(IsBlankFieldText(u""));
    EXPECT_TRUE(IsBlankFieldText(u"  \t\r\n "));
    EXPECT_FALSE(IsBlankFieldText(u" a "));
}

TEST(PersonTypes, ModelFillingPerType)
{
    TFieldTexts texts;
    // Each value is distinct, so a swapped field shows. The order is that of the TFieldTexts
    // indexes, and the list needs at least InputFieldCount entries.
    const char16_t* values[] = {u"cn", u"sn", u"mail", u"role", u"unit", u"prov", u"city", u"last", u"first"};
    for (int i = 0; i < InputFieldCount; ++i)
        texts[i] = values[i];
    for (int type = 1; type <= 6; ++type) {
        SCOPED_TRACE(type);
        // A new model for each type keeps values of the previous type from showing up in fields
        // this one leaves empty.
        TCsrModel model;
        FillCsrModel(model, type, u"Affiliation", texts);
        const bool natural = type <= 5;
        EXPECT_EQ(model.Country(), u"IR");
        EXPECT_EQ(model.Organization(), u"Affiliation");
        EXPECT_EQ(model.OrganizationUnit(), u"unit");
        EXPECT_EQ(model.CommonName(), u"cn");
        EXPECT_EQ(model.SerialNumber(), u"sn");
        // Every text is filled in for every type, so an empty result means FillCsrModel dropped
        // it.
        EXPECT_EQ(model.EmailAddress(), type == 4 || type == 5 ? u"" : u"mail");
        EXPECT_EQ(model.SubjectRole(), type == 2 || type == 3 || type == 6 ? u"role" : u"");
        EXPECT_EQ(model.Surname(), natural ? u"last" : u"");
        EXPECT_EQ(model.GivenName(), natural ? u"first" : u"");
        EXPECT_EQ(model.Province(), natural ? u"prov" : u"");
        EXPECT_EQ(model.City(), natural ? u"city" : u"");
        EXPECT_EQ(model.OrganizationIdentifier(), u"");
        EXPECT_EQ(model.PersonType(), type);
    }
}

} // namespace
