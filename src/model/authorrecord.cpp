/*
 * Ties each text, flag and date field of the author file to the AuthorRecord member that holds it,
 * so that code can walk a record by table instead of naming members. Names, widths and controls
 * are copied from the field facts; only the pairing with a member is written here. Reset uses the
 * same tables to bring a record to its starting state.
 */
#include "model/authorrecord.h"

#include "namevalue/valueforms.h"

namespace {
using R = AuthorRecord;
using F = AuthorField;

// The member pointer belongs to no particular record; it is applied with ->* to the one at hand,
// as Reset does.
AuthorTextField TextEntry(F field, QString R::*member)
{
    const FieldFacts& f = Facts(field);
    return {f.name, f.width, member, f.control, f.label};
}

AuthorFlagField FlagEntry(F field, qint16 R::*member)
{
    return {Facts(field).name, member, Facts(field).control};
}

AuthorDateField DateEntry(F field, QDate R::*member)
{
    return {Facts(field).name, member, Facts(field).control};
}
} // namespace

const QList<AuthorTextField>& AuthorTextFields()
{
    static const QList<AuthorTextField> fields = {
        TextEntry(F::UPDATEREASON, &R::UPDATEREASON),
        TextEntry(F::FIRSTNAME, &R::FIRSTNAME),
        TextEntry(F::LASTNAME, &R::LASTNAME),
        TextEntry(F::COMPANY, &R::COMPANY),
        TextEntry(F::ADDRESS1, &R::ADDRESS1),
        TextEntry(F::ADDRESS2, &R::ADDRESS2),
        TextEntry(F::CITY, &R::CITY),
        TextEntry(F::STATE, &R::STATE),
        TextEntry(F::ZIP, &R::ZIP),
        TextEntry(F::COUNTRY, &R::COUNTRY),
        TextEntry(F::COUNTRYCODE, &R::COUNTRYCODE),
        TextEntry(F::TELEPHONE, &R::TELEPHONE),
        TextEntry(F::FAX, &R::FAX),
        TextEntry(F::BBS, &R::BBS),
        TextEntry(F::CIS, &R::CIS),
        TextEntry(F::EMAIL, &R::EMAIL),
        TextEntry(F::URL, &R::URL),
        TextEntry(F::APROVCOMT, &R::APROVCOMT),
    };
    return fields;
}

const QList<AuthorFlagField>& AuthorFlagFields()
{
    static const QList<AuthorFlagField> fields = {
        FlagEntry(F::ASP, &R::ASP),   FlagEntry(F::STAR, &R::STAR),
        FlagEntry(F::ESC, &R::ESC),   FlagEntry(F::ORG4, &R::ORG4),
        FlagEntry(F::ORG5, &R::ORG5), FlagEntry(F::BESTAPPROVE, &R::BESTAPPROVE),
    };
    return fields;
}

const QList<AuthorDateField>& AuthorDateFields()
{
    static const QList<AuthorDateField> fields = {
        DateEntry(F::UPDATEDATE, &R::UPDATEDATE),
        DateEntry(F::APROVDATE, &R::APROVDATE),
    };
    return fields;
}

void AuthorRecord::Reset()
{
    // LINK is in none of the three tables, so it is set by hand.
    LINK = 0;
    for (const AuthorDateField& f : AuthorDateFields())
        this->*f.field = NoDate();
    // A text member left out of AuthorTextFields would stay an empty QString here and break the
    // fixed width. STATE, with width 2, becomes two blanks.
    for (const AuthorTextField& f : AuthorTextFields())
        this->*f.field = QString(f.width, u' ');
    for (const AuthorFlagField& f : AuthorFlagFields())
        this->*f.field = kFalse;
}
