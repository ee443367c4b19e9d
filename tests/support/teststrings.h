#pragma once

#include <QString>

// The text of a test table's C string, which also names the row; literals
// are written u"..."_s instead.
inline QString S(const char* text)
{
    return QString::fromUtf8(text);
}
