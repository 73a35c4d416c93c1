/*
 * Answers two questions from the person-type number: which fields are open, and which setters of
 * the request model are called. FillCsrModel does not ask IsFieldEnabled; each tests the number
 * itself, so a new type or a changed field has to be handled in both.
 */
#include "PersonTypes.h"

// Affiliations repeat (types 3 and 4 share one, as do 2, 5 and 6), so only the number identifies a
// type.
const std::array<TPersonTypeEntry, PersonTypeCount> PersonTypeEntries{{
    {u"شخص حقیقی مستقل", 1, u"Unaffiliated"},
    {u"شخص حقیقی وابسته به غیر دولت", 2, u"Non-Governmental"},
    {u"شخص حقیقی وابسته به دولت", 3, u"Governmental"},
    {u"دفاتر ثبت نام وابسته به دولت", 4, u"Governmental"},
    {u"دفاتر ثبت نام وابسته به غیر دولت", 5, u"Non-Governmental"},
    {u"شخص حقوقی وابسته به غیر دولت", 6, u"Non-Governmental"},
}};

namespace {

bool IsNaturalPersonOrOffice(int personType) { return personType >= 1 && personType <= 5; }

const String Country = u"IR";

} // namespace

bool IsFieldEnabled(TInputField field, int personType)
{
    // Type 4, for example, opens all fields but Email and SubjectRole.
    switch (field) {
    case TInputField::CommonName:
    case TInputField::SerialNumber:
        return true;
    case TInputField::Email:
        return personType != 4 && personType != 5;
    case TInputField::SubjectRole:
        return personType == 3 || personType == 6;
    case TInputField::OrgUnit:
        return personType >= 3;
    case TInputField::Province:
    case TInputField::City:
    case TInputField::LastName:
    case TInputField::FirstName:
        return personType != 6;
    }
    // Reached only by a value outside the enumerators, since the switch handles all nine.
    return false;
}

void FillCsrModel(TCsrModel& model, int personType, const String& affiliation, const TFieldTexts& texts)
{
    model.SetCountry(Country);
    model.SetOrganization(affiliation);
    model.SetOrganizationUnit(FieldText(texts, TInputField::OrgUnit));
    model.SetCommonName(FieldText(texts, TInputField::CommonName));
    if (personType != 4 && personType != 5)
        model.SetEmailAddress(FieldText(texts, TInputField::Email));
    model.SetSerialNumber(FieldText(texts, TInputField::SerialNumber));
    if (personType == 2 || personType == 3 || personType == 6)
        model.SetSubjectRole(FieldText(texts, TInputField::SubjectRole));
    // Type 6 leaves these four setters uncalled, so a model filled earlier for another type would
    // keep its old name and place.
    if (IsNaturalPersonOrOffice(personType)) {
        model.SetSurname(FieldText(texts, TInputField::LastName));
        model.SetGivenName(FieldText(texts, TInputField::FirstName));
        model.SetProvince(FieldText(texts, TInputField::Province));
        model.SetCity(FieldText(texts, TInputField::City));
    }
    model.SetOrganizationIdentifier(String());
    model.SetPersonType(static_cast<Byte>(personType));
}
