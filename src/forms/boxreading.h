#pragma once

#include <QDate>
#include <QString>

#include <optional>

struct LineSection;

// What Update makes of the text of one box: the value it stores and, when
// that is not what the box shows, a note in words that says what happens
// instead. The screen transfers store the value and the screens show the
// note beside the box while the user types, so the two cannot disagree.
template <typename T> struct BoxReading
{
    T value;
    QString note; // empty: the box is stored as it reads
};

// A date box: its date; no date for an empty box and, with a note, for
// text the date parser refuses.
BoxReading<QDate> ReadDateBox(const QString& text);

// A size, memory or disk size box: its number; 0 for an empty (or blank)
// box and, with a note, for text that is no number.
BoxReading<float> ReadSizeBox(const QString& text);

// A fixed-width text box: the text padded or cut to width. Notes a cut that
// drops more than blanks, and a character the file's code page cannot hold
// (Update refuses to save that).
BoxReading<QString> ReadTextBox(const QString& text, int width);

// The author number box: the number typed; for a box that holds no number
// (empty, "(Not Valid)", letters) the number kept, the one the last load or
// Update left (0 for a new author), with a note that says so; no value,
// which Update refuses, for a number the file's five characters cannot hold
// (outside -9999 to 99999). Notes a fraction that is rounded.
BoxReading<std::optional<qint32>> ReadAuthorNumberBox(const QString& text, qint32 kept);

// The program drop-down: PROGRAM, the trimmed name brought to eight
// characters. Notes a longer name (the file it is saved as), a name that
// cannot be a file name or is the author file's, and a character the code
// page cannot hold; the last three Update refuses.
BoxReading<QString> ReadProgramNameBox(const QString& text);

// A multi-line box cut into its section's lines at width, as Update cuts
// it. Notes text that needs more lines than the section holds, and a
// character the code page cannot hold in the lines that are saved.
QString ReadSectionBox(const QString& text, LineSection& section, int width);

// The note of ReadSectionBox for a section of capacity lines, without
// keeping the lines: a text the code page holds whole is only counted.
QString SectionBoxNote(const QString& text, int capacity, int width);
// The same for the File_id.Diz box, which also says when one of its lines
// holds a character that the FILE_ID.DIZ export (code page 437) refuses.
QString DizBoxNote(const QString& text, int capacity, int width);

// The note for a value the code page cannot hold, naming the first
// character that does not fit; empty when every character fits.
QString CodePageNote(const QString& value);
