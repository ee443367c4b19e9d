#pragma once

#include <QString>

// Removes the blanks (and only blanks) on both sides of text. Tabs and other
// characters are text of their own and stay.
inline QString TrimBlanks(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == u' ')
        ++begin;
    while (end > begin && text.at(end - 1) == u' ')
        --end;
    return text.mid(begin, end - begin);
}

// A file's field name as the loaders look it up: trimmed and upper-cased.
inline QString FieldKey(const QString& name)
{
    return TrimBlanks(name).toUpper();
}
