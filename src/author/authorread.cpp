/*
 * Turns the text of an author file into a record, line by line. ReadAuthorText splits each line
 * and TakeLine finds the field and converts the value; an unknown name becomes a note and the
 * reading goes on. AuthorAsLoaded is a separate step, so the reading itself keeps the text values
 * unfitted.
 */
#include "author/authorread.h"

#include "model/fields.h"
#include "namevalue/datafile.h"
#include "namevalue/namevalueline.h"
#include "namevalue/numbers.h"
#include "namevalue/trim.h"
#include "namevalue/valueforms.h"

namespace {

// Takes one line into the record: false for a name that is no field's.
bool TakeLine(const QString& key, const QString& value, AuthorRead& read)
{
    // When a name comes twice, the later line overwrites the record's value.
    AuthorRecord& record = read.record;
    if (key == NameOf(AuthorField::LINK)) {
        // A value that is no whole number of 32 bits leaves the number at 0;
        // the box still shows what the file holds.
        record.LINK = ToInt32(value).value_or(0);
        read.notes.written.insert(key, value);
        return true;
    }
    for (const AuthorDateField& f : AuthorDateFields()) {
        if (key == f.name) {
            // The record keeps only the date; the value as written goes into the notes.
            record.*f.field = LoadDate(value).date;
            read.notes.written.insert(key, value);
            return true;
        }
    }
    for (const AuthorTextField& f : AuthorTextFields()) {
        if (key == f.name) {
            record.*f.field = value;
            return true;
        }
    }
    for (const AuthorFlagField& f : AuthorFlagFields()) {
        if (key == f.name) {
            // Only a capital T alone is true; "t" or an empty value gives false.
            record.*f.field = value == QStringLiteral("T") ? kTrue : kFalse;
            return true;
        }
    }
    return false;
}

} // namespace

AuthorRead ReadAuthorText(QStringView text)
{
    AuthorRead read;
    read.notes.lines.reserve(32);
    QString name;
    QString value;
    int number = 0;
    ForEachLine(text, [&](QStringView line) {
        // Counts every line, taken or not, starting at 1, so the notes point to the right one.
        ++number;
        const int misplaced = ReadNameValue(line, name, value);
        QString key = FieldKey(name);
        QString ignored;
        if (TakeLine(key, value, read))
            read.notes.lines.insert(key, number);
        else
            ignored = QStringLiteral("Invalid field in Author file - ") + ShownName(key) +
                      QStringLiteral(" - ignored");
        // A line that was taken still gets a note when misplaced is above 0, with ignored left
        // empty.
        if (misplaced > 0 || !ignored.isEmpty())
            read.notes.Add(
                {number, Problem::FileLineIgnored, std::move(key), misplaced, std::move(ignored)});
    });
    return read;
}

// Works on its own copy, so the caller's record stays as it was. Shorter and longer values both go
// through FixedWidth.
AuthorRecord AuthorAsLoaded(AuthorRecord record)
{
    for (const AuthorTextField& f : AuthorTextFields()) {
        if (QString& text = record.*f.field; text.size() != f.width)
            text = FixedWidth(text, f.width);
    }
    return record;
}
