#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

// Building the bytes and values of data files in tests, independently of
// the code under test.

inline QByteArray NvLine(const QByteArray& name, const QByteArray& value)
{
    return "\"" + name + "\",\"" + value + "\"\r\n";
}

inline QByteArray Pad(const QByteArray& text, int width)
{
    return text.size() >= width ? text.left(width) : text + QByteArray(width - text.size(), ' ');
}

// A value as a fixed-width field holds it: blanks after it up to width,
// cut at width. (A plain "literal" is padded as bytes, above.)
inline QString Pad(QStringView text, int width)
{
    return text.toString().leftJustified(width, u' ', true);
}
