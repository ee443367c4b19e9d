#pragma once

#include "model/authorcontrols.h"
#include "model/fields.h"
#include "model/fieldtable.h"

#include <QDate>
#include <QList>
#include <QString>

// The one author the program keeps, named after the author file's fields.
// Text fields always hold exactly their width, padded with blanks; flags hold
// -1 or 0; 1 January 1970 stands for no date.
struct AuthorRecord
{
    qint32 LINK = 0;
    QDate UPDATEDATE;
    QString UPDATEREASON, FIRSTNAME, LASTNAME, COMPANY, ADDRESS1, ADDRESS2, CITY, STATE, ZIP,
        COUNTRY, COUNTRYCODE, TELEPHONE, FAX, BBS, CIS, EMAIL, URL;
    qint16 ASP = 0, STAR = 0, ESC = 0, ORG4 = 0, ORG5 = 0, BESTAPPROVE = 0;
    QDate APROVDATE;
    QString APROVCOMT;

    AuthorRecord() { Reset(); }

    // Every field at its starting value: number 0, no dates, blank texts,
    // flags false.
    void Reset();
};

// A text field: its name in the file, width, member, control and the words
// a message uses for it.
struct AuthorTextField
{
    QString name;
    int width;
    QString AuthorRecord::*field;
    QString control;
    QString caption;
};

struct AuthorFlagField
{
    QString name;
    qint16 AuthorRecord::*field;
    QString control;
};

struct AuthorDateField
{
    QString name;
    QDate AuthorRecord::*field;
    QString control;
};

// The 18 text fields in the order of the file; APROVCOMT is the last one.
const QList<AuthorTextField>& AuthorTextFields();
// The six flags in the order of the file.
const QList<AuthorFlagField>& AuthorFlagFields();
// UPDATEDATE and APROVDATE.
const QList<AuthorDateField>& AuthorDateFields();

// The author's number has no table of its own: LINK is the file's one
// whole-number field.
inline const QString& kAuthorNumberControl = AuthorControls::Number;
inline const QString kAuthorFileName = QStringLiteral("author.qmb");
