/*
 * Turns a ProgramRow into what the program list shows, sorts by, explains in a tooltip and exports
 * as JSON. Four functions switch on the same ProgramColumn, and their default branches serve the
 * columns that need no form of their own, so a new column has to be considered in each of them.
 * The small helpers settle how missing dates, empty texts and unreadable files appear.
 */
#include "programlist/programcolumns.h"

#include "namevalue/valueforms.h"
#include "textfmt/counted.h"

#include <QJsonObject>

namespace {

QString Errors(int n)
{
    return Counted(n, QStringLiteral("error"), QStringLiteral("errors"));
}

// An invalid date stands for no date and shows as an empty cell.
QString DateOrEmpty(const QDate& date)
{
    return date.isValid() ? DateText(date) : QString();
}

// A default QJsonValue is null, so a missing date keeps its key in the object.
QJsonValue IsoDate(const QDate& date)
{
    return date.isValid() ? QJsonValue(date.toString(Qt::ISODate)) : QJsonValue();
}

QJsonValue TextOrNull(const QString& text)
{
    return text.isEmpty() ? QJsonValue() : QJsonValue(text);
}

// An unreadable file gets an empty cell, since "Ready" or an error count would claim a check of
// its contents; the Problems column tells that it cannot be read.
QString ReadinessText(const ProgramRow& row, const Readiness& readiness)
{
    if (!row.readable)
        return QString();
    return readiness.Ready() ? QStringLiteral("Ready") : Errors(readiness.errors);
}

// The three keys are present whether or not the program is ready; first is null when there is no
// text for it.
QJsonValue ReadinessJson(const Readiness& readiness)
{
    return QJsonObject{{QStringLiteral("ready"), readiness.Ready()},
                       {QStringLiteral("errors"), readiness.errors},
                       {QStringLiteral("first"), TextOrNull(readiness.first)}};
}

// Parts with a zero count are left out, so the comma appears only when there are both errors and
// warnings.
QString ProblemsText(const ProgramRow& row)
{
    if (!row.readable)
        return QStringLiteral("cannot be read");
    if (row.errors == 0 && row.warnings == 0)
        return QStringLiteral("none");
    QStringList parts;
    if (row.errors > 0)
        parts.append(Errors(row.errors));
    if (row.warnings > 0)
        parts.append(Counted(row.warnings, QStringLiteral("warning"), QStringLiteral("warnings")));
    return parts.join(QStringLiteral(", "));
}

} // namespace

// Built at the first call and kept, so the reference stays valid for callers. Each entry names its
// column, which ties heading and key to the enumerator; the order of the entries is the order
// shown.
const QList<ProgramColumnInfo>& ProgramColumns()
{
    static const QList<ProgramColumnInfo> columns = {
        {ProgramColumn::Program, QStringLiteral("Program"), QStringLiteral("program")},
        {ProgramColumn::Version, QStringLiteral("Version"), QStringLiteral("version")},
        {ProgramColumn::ShortDescription, QStringLiteral("Short Description"),
         QStringLiteral("shortDescription")},
        {ProgramColumn::Revision, QStringLiteral("Revision"), QStringLiteral("revision")},
        {ProgramColumn::Released, QStringLiteral("Released"), QStringLiteral("released")},
        {ProgramColumn::Problems, QStringLiteral("Problems"), QStringLiteral("problems")},
        {ProgramColumn::Diz, QStringLiteral("FILE_ID.DIZ"), QStringLiteral("diz")},
        {ProgramColumn::Pad, QStringLiteral("PAD"), QStringLiteral("pad")},
        {ProgramColumn::Changed, QStringLiteral("Changed"), QStringLiteral("changed")},
    };
    return columns;
}

// The comparison is exact: a lower case "u" or an empty type comes back unchanged.
QString RevisionTypeWord(const QString& type)
{
    if (type == QStringLiteral("A"))
        return QStringLiteral("Add");
    if (type == QStringLiteral("M"))
        return QStringLiteral("Maintain");
    if (type == QStringLiteral("U"))
        return QStringLiteral("Update");
    if (type == QStringLiteral("D"))
        return QStringLiteral("Delete");
    return type;
}

QString ColumnText(const ProgramRow& row, ProgramColumn column)
{
    switch (column) {
    case ProgramColumn::Program:
        return ProgramName(row);
    case ProgramColumn::Version:
        return row.version;
    case ProgramColumn::ShortDescription:
        return row.shortDescription;
    case ProgramColumn::Revision: {
        const QString word = RevisionTypeWord(row.revisionType);
        const QString date = DateOrEmpty(row.revisionDate);
        // The blank is put in only between two parts that exist: type U without a date gives
        // "Update", with nothing trailing.
        return word.isEmpty() || date.isEmpty() ? word + date : word + u' ' + date;
    }
    case ProgramColumn::Released:
        return DateOrEmpty(row.released);
    case ProgramColumn::Problems:
        return ProblemsText(row);
    case ProgramColumn::Diz:
        return ReadinessText(row, row.diz);
    case ProgramColumn::Pad:
        return ReadinessText(row, row.pad);
    case ProgramColumn::Changed:
        return ChangedAt(row).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    }
    // Reached only for a value outside the enumeration, as every column returns above.
    return QString();
}

// Within one column the keys keep one type, numbers or text, so that rows can be compared with
// each other.
QVariant ColumnSortKey(const ProgramRow& row, ProgramColumn column)
{
    switch (column) {
    case ProgramColumn::Revision:
        // Sorts by the date alone, not by the type shown before it. A missing date gives 0, which
        // puts it ahead of present-day dates in ascending order.
        return row.revisionDate.isValid() ? row.revisionDate.toJulianDay() : qint64(0);
    case ProgramColumn::Released:
        return row.released.isValid() ? row.released.toJulianDay() : qint64(0);
    case ProgramColumn::Problems:
        // Errors weigh more than any number of warnings; a file that cannot
        // be read more than any problem.
        return row.readable ? qint64(row.errors) * 1000000 + row.warnings : qint64(1) << 40;
    case ProgramColumn::Diz:
        return row.diz.errors;
    case ProgramColumn::Pad:
        return row.pad.errors;
    case ProgramColumn::Changed:
        // The file's own time stamp is used and not the shown text, so two changes within the same
        // minute still sort apart.
        return row.state.modifiedNs;
    default:
        // Case folding makes "alpha" and "Alpha" equal. Versions are sorted as text too, so "1.10"
        // comes before "1.9".
        return ColumnText(row, column).toCaseFolded();
    }
}

QString ColumnToolTip(const ProgramRow& row, ProgramColumn column)
{
    switch (column) {
    case ProgramColumn::Diz:
        return row.diz.first;
    case ProgramColumn::Pad:
        return row.pad.first;
    default:
        return row.firstProblem;
    }
}

// Program, version and short description use the shown text, so an empty one is an empty string
// here, while texts inside the nested objects become null.
QJsonValue ColumnJson(const ProgramRow& row, ProgramColumn column)
{
    switch (column) {
    case ProgramColumn::Revision:
        return QJsonObject{{QStringLiteral("type"), TextOrNull(row.revisionType)},
                           {QStringLiteral("date"), IsoDate(row.revisionDate)}};
    case ProgramColumn::Released:
        return IsoDate(row.released);
    case ProgramColumn::Problems:
        return QJsonObject{{QStringLiteral("errors"), row.errors},
                           {QStringLiteral("warnings"), row.warnings},
                           {QStringLiteral("first"), TextOrNull(row.firstProblem)}};
    case ProgramColumn::Diz:
        return ReadinessJson(row.diz);
    case ProgramColumn::Pad:
        return ReadinessJson(row.pad);
    case ProgramColumn::Changed:
        // Written in UTC, so the value does not depend on the reader's time zone, while the cell
        // shows the time without this conversion. A file that does not exist gives null.
        return row.state.exists ? QJsonValue(ChangedAt(row).toUTC().toString(Qt::ISODate))
                                : QJsonValue();
    default:
        return ColumnText(row, column);
    }
}
