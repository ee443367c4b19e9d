#pragma once

#include <QByteArray>

// Building the bytes of data files in tests, independently of the code
// under test.

inline QByteArray NvLine(const QByteArray& name, const QByteArray& value)
{
    return "\"" + name + "\",\"" + value + "\"\r\n";
}

inline QByteArray Pad(const QByteArray& text, int width)
{
    return text.size() >= width ? text.left(width) : text + QByteArray(width - text.size(), ' ');
}
