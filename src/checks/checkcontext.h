#pragma once

#include <QDate>
#include <QHash>
#include <QString>

#include <optional>

// What the rules know beyond the record itself.
struct CheckContext
{
    CheckContext() : today(QDate::currentDate()) {}
    // For a run over many files, which asks for the date once.
    explicit CheckContext(const QDate& day) : today(day) {}

    // The file's name (without its folder) when a file is checked; empty when
    // the values come from a screen.
    QString fileName;
    // LINK of the author file that the program belongs to, when there is one.
    std::optional<qint32> authorLink;
    QDate today;
    // The line of the file that holds each field, by the field's name in the
    // file (SHORTDESC, FIDDIZ4); a name that came twice gives its last line,
    // the one the record holds. Empty for a screen.
    QHash<QString, int> lines;

    int LineOf(const QString& field) const { return lines.value(field, 0); }
};
