#pragma once

#include "programlist/programrow.h"

#include <QJsonValue>
#include <QList>
#include <QString>
#include <QVariant>

// The columns of the list of all programs, in the order the window and
// `cfm list` show them. Each column's heading, JSON key, shown text, sort
// key and JSON value are given here once, for both.
enum class ProgramColumn {
    Program,
    Version,
    ShortDescription,
    Revision,
    Released,
    Problems,
    Diz,
    Pad,
    Changed,
};

struct ProgramColumnInfo
{
    ProgramColumn column;
    QString heading; // the window's and the text list's
    QString key;     // the JSON object's
};

const QList<ProgramColumnInfo>& ProgramColumns();

// The text a cell shows: "Update 9/1/1996", "2 errors, 1 warning", "Ready".
QString ColumnText(const ProgramRow& row, ProgramColumn column);

// What a column sorts by: dates as dates, counts as numbers, texts without
// regard to case.
QVariant ColumnSortKey(const ProgramRow& row, ProgramColumn column);

// The cell's tooltip: the first problem of the row, or for an export column
// the first thing that export refuses on.
QString ColumnToolTip(const ProgramRow& row, ProgramColumn column);

// The value of the column's key in a row's JSON object: texts, dates as
// YYYY-MM-DD (null when none), and for the problem and export columns an
// object with the counts and the first problem.
QJsonValue ColumnJson(const ProgramRow& row, ProgramColumn column);

// The words a revision type stands for: "Add", "Maintain", "Update",
// "Delete"; the type itself for any other.
QString RevisionTypeWord(const QString& type);
