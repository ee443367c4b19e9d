#pragma once

#include <QDate>
#include <QString>

#include <optional>

// The text forms that values take in the data files.

// A text field of width w: padded with blanks on the right or cut at w.
// Nothing is trimmed, so blanks typed in front stay.
QString FixedWidth(const QString& text, int width);

// Flags are held as -1 (true) and 0 (false) and written "T" or "F".
constexpr qint16 kTrue = -1;
constexpr qint16 kFalse = 0;
QString FlagText(qint16 flag);

// The last five characters of five blanks followed by text: text
// right-aligned in five characters, or its last five when it is longer.
QString RightAlignFive(const QString& text);

// A whole number in the five-character form: the decimal text (a leading
// blank for zero or more, a minus sign otherwise) right-aligned in five.
QString FiveCharacterNumber(qint32 number);

// True when FiveCharacterNumber keeps every digit and the sign of number,
// so that the text reads back as the same number.
bool FitsFiveCharacters(qint32 number);

// 1 January 1970 stands for "no date".
QDate NoDate();
inline const QString kNoDateText = QStringLiteral("1/1/1970");

// The longest date a box takes: 12/31/1999.
constexpr int kDateLength = 10;

// month/day/year without leading zeros, the year in full: 3/5/1996. An
// invalid QDate is written as no date, "1/1/1970".
QString DateText(const QDate& date);

// The date parser. Accepted forms, month always before day:
//   M/D/YY and M/D/YYYY, with one or two digits for month and day and
//   "-" allowed instead of "/" (the same separator both times); blanks
//   around the whole text are allowed, none inside it.
// Only real calendar dates are accepted (2/30/1996 is not one). Two-digit
// years 00-29 are 2000-2029 and 30-99 are 1930-1999, so 1/1/70 is
// 1 January 1970. A four-digit year is taken as it stands and must be at
// least 1000, so that every date accepted here is written by DateText with
// a four-digit year and reads back as the same date.
std::optional<QDate> ParseDate(const QString& text);

// A date value read from a file or a box, as the loaders take it: a date
// other than the exact text "1/1/1970" gives that date; anything else gives
// no date. The shown text is the date in its written form, or empty.
struct LoadedDate
{
    QDate date;
    QString shown;
};
LoadedDate LoadDate(const QString& value);

// A date box taken into a record: its date, or no date.
QDate DateFromBox(const QString& text);
