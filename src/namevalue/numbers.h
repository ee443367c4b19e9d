#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// Number texts, read and written the same way whatever the system's locale.

// Numeric: blanks around, an optional sign, digits, and optionally a
// decimal point followed by more digits ("  42 ", "-7", "+3.25").
bool IsNumeric(const QString& text);

// A numeric text converted to a 32-bit integer, a fraction rounded half away
// from zero. No value when the text is not numeric or the rounded number
// lies outside the 32-bit range.
std::optional<qint32> ToInt32(const QString& text);

// A whole number with blanks allowed around its digits and an optional sign,
// as class codes, class levels and section line numbers are read. No value
// for anything else, or for a number outside the 32-bit range.
std::optional<qint32> ParseWhole(QStringView text);

// The single-precision form of the program file's sizes: at most seven
// significant digits, "." as the point, no point for a whole value, and an
// exponent form for very large or very small values.
QString SingleText(float value);

// Reads what SingleText writes, and any numeric text: blanks around, a sign,
// digits with an optional fraction, and an optional exponent. No value for
// other text or for a number a float cannot hold.
std::optional<float> ParseSingle(const QString& text);
