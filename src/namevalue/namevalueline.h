#pragma once

#include <QString>
#include <QStringView>

// One line of a data file: "NAME","VALUE" followed by CR LF. Nothing is
// escaped: a value may hold quotes and commas, because only the quote that
// ends the line closes the value.

inline const QString kInvalidCharacterMessage =
    QStringLiteral("invalid character in name/value - ignored");

// Splits one line (without its line end) into name and value. A character
// before the first quote, or other than a comma between the name and the
// value, is dropped; the count of them is returned, since a reading says
// kInvalidCharacterMessage once for each. The name is neither trimmed nor
// upper-cased here; the callers do that.
int ReadNameValue(QStringView line, QString& name, QString& value);

// The line as written, CR LF included.
QString NameValueLine(const QString& name, const QString& value);

// Appends the line of a name followed by a number (a section line such as
// LONG12; no number when number is 0) to out, without a string in between:
// a file is built of hundreds of them.
void AppendNameValueLine(QString& out, QStringView name, int number, QStringView value);

// A line's name as a message shows it: a name longer than any field's is cut
// to its first 32 characters and "…", so that a line of junk cannot fill a
// message or a report.
QString ShownName(const QString& name);
