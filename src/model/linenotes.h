#pragma once

#include "model/problems.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// What a reader of a data file says about a line it could not take whole:
// characters outside the quotes where none belongs, each dropped, and why
// the record did not take the line, when it did not.
struct LineNote
{
    int line = 0; // counted from 1
    Problem problem = Problem::FileLineIgnored;
    QString name;      // the line's name, trimmed and in capitals
    int misplaced = 0; // characters dropped, one message each
    QString details;   // why the line was ignored ("Unknown line ..."); empty when it was taken

    // The messages a reading shows about the line: one for each dropped
    // character, then the reason the line was ignored.
    qint64 MessageCount() const { return misplaced + (details.isEmpty() ? 0 : 1); }
    // The first of them, which a report names the line with.
    QString FirstMessage() const;
};

// Whether a reading notes the line of each field it took.
enum class FieldLines { Kept, NotKept };

// Everything one reading of a file says about its lines besides the record.
struct LineNotes
{
    // More notes than any screen, report or export shows of one file; a file
    // of junk lines by the million keeps only these, and counts the rest.
    static constexpr qsizetype kKept = 100;

    QList<LineNote> kept; // the first kKept notes, in line order
    qint64 notKept = 0;   // the notes past them
    qint64 messagesNotKept = 0;
    // The line of each field the record took, by its name in the file
    // (SHORTDESC, FIDDIZ4); a name that came twice gives its last line.
    // Empty when the reading was asked not to keep them.
    QHash<QString, int> lines;
    // The value as the file writes it of each number and date line, whose
    // box shows it as typed, while the record keeps only the number or the
    // date ("0042", "01/01/1970"); a name that came twice gives its last.
    QHash<QString, QString> written;

    // Keeps the note, or counts it once kKept are kept.
    void Add(LineNote note);

    // The first count messages of the notes in their order, with how many
    // more there are in notShown.
    QStringList FirstMessages(qsizetype count, qint64& notShown) const;
};
