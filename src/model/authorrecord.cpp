#include "model/authorrecord.h"

#include "namevalue/valueforms.h"

const QList<AuthorTextField>& AuthorTextFields()
{
    using R = AuthorRecord;
    static const QList<AuthorTextField> fields = {
        {QStringLiteral("UPDATEREASON"), 20, &R::UPDATEREASON, QStringLiteral("cfm2AUReason"),
         QStringLiteral("Update Reason")},
        {QStringLiteral("FIRSTNAME"), 20, &R::FIRSTNAME, QStringLiteral("cfm2AFirstName"),
         QStringLiteral("First Name")},
        {QStringLiteral("LASTNAME"), 20, &R::LASTNAME, QStringLiteral("cfm2ALastName"),
         QStringLiteral("Last Name")},
        {QStringLiteral("COMPANY"), 30, &R::COMPANY, QStringLiteral("cfm2ACompany"),
         QStringLiteral("Company")},
        {QStringLiteral("ADDRESS1"), 30, &R::ADDRESS1, QStringLiteral("cfm2AAddr1"),
         QStringLiteral("Address 1")},
        {QStringLiteral("ADDRESS2"), 30, &R::ADDRESS2, QStringLiteral("cfm2AAddr2"),
         QStringLiteral("Address 2")},
        {QStringLiteral("CITY"), 20, &R::CITY, QStringLiteral("cfm2ACity"), QStringLiteral("City")},
        {QStringLiteral("STATE"), 2, &R::STATE, QStringLiteral("cfm2AState"),
         QStringLiteral("State")},
        {QStringLiteral("ZIP"), 15, &R::ZIP, QStringLiteral("cfm2AZip"), QStringLiteral("Zip")},
        {QStringLiteral("COUNTRY"), 20, &R::COUNTRY, QStringLiteral("cfm2ACountry"),
         QStringLiteral("Country")},
        {QStringLiteral("COUNTRYCODE"), 1, &R::COUNTRYCODE, QStringLiteral("cfm2ACountryCode"),
         QStringLiteral("Country Type")},
        {QStringLiteral("TELEPHONE"), 20, &R::TELEPHONE, QStringLiteral("cfm2ATelephone"),
         QStringLiteral("Telephone")},
        {QStringLiteral("FAX"), 20, &R::FAX, QStringLiteral("cfm2AFax"), QStringLiteral("Fax")},
        {QStringLiteral("BBS"), 20, &R::BBS, QStringLiteral("cfm2ABBS"), QStringLiteral("BBS")},
        {QStringLiteral("CIS"), 20, &R::CIS, QStringLiteral("cfm2ACIS"), QStringLiteral("CIS")},
        {QStringLiteral("EMAIL"), 50, &R::EMAIL, QStringLiteral("cfm2AIEMail"),
         QStringLiteral("Internet EMail")},
        {QStringLiteral("URL"), 80, &R::URL, QStringLiteral("cfm2AURL"),
         QStringLiteral("Web Page URL")},
        {QStringLiteral("APROVCOMT"), 20, &R::APROVCOMT, QStringLiteral("cfm2ABestAppCmt"),
         QStringLiteral("Approval Comment")},
    };
    return fields;
}

const QList<AuthorFlagField>& AuthorFlagFields()
{
    using R = AuthorRecord;
    static const QList<AuthorFlagField> fields = {
        {QStringLiteral("ASP"), &R::ASP, QStringLiteral("cfm2AASP")},
        {QStringLiteral("STAR"), &R::STAR, QStringLiteral("cfm2ASTAR")},
        {QStringLiteral("ESC"), &R::ESC, QStringLiteral("cfm2AESC")},
        {QStringLiteral("ORG4"), &R::ORG4, QStringLiteral("cfm2AORG4")},
        {QStringLiteral("ORG5"), &R::ORG5, QStringLiteral("cfm2AORG5")},
        {QStringLiteral("BESTAPPROVE"), &R::BESTAPPROVE, QStringLiteral("Cfm2ABestApp")},
    };
    return fields;
}

const QList<AuthorDateField>& AuthorDateFields()
{
    using R = AuthorRecord;
    static const QList<AuthorDateField> fields = {
        {QStringLiteral("UPDATEDATE"), &R::UPDATEDATE, QStringLiteral("cfm2AIDate")},
        {QStringLiteral("APROVDATE"), &R::APROVDATE, QStringLiteral("cfm2ABestAppDate")},
    };
    return fields;
}

void AuthorRecord::Reset()
{
    LINK = 0;
    for (const AuthorDateField& f : AuthorDateFields())
        this->*f.field = NoDate();
    for (const AuthorTextField& f : AuthorTextFields())
        this->*f.field = QString(f.width, u' ');
    for (const AuthorFlagField& f : AuthorFlagFields())
        this->*f.field = kFalse;
}
