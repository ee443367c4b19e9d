#pragma once

#include <QString>
#include <QStringView>

// Where text ends without the blanks after begin: a fixed-width field's
// value without the blanks that pad it to its width.
inline qsizetype EndWithoutBlanks(QStringView text, qsizetype begin = 0)
{
    qsizetype end = text.size();
    while (end > begin && text.at(end - 1) == u' ')
        --end;
    return end;
}

// Removes the blanks (and only blanks) at the end of text.
inline QString TrimTrailingBlanks(const QString& text)
{
    return text.left(EndWithoutBlanks(text));
}

// Removes the blanks (and only blanks) on both sides of text. Tabs and other
// characters are text of their own and stay.
inline QString TrimBlanks(const QString& text)
{
    qsizetype begin = 0;
    while (begin < text.size() && text.at(begin) == u' ')
        ++begin;
    return text.mid(begin, EndWithoutBlanks(text, begin) - begin);
}

// A file's field name as the loaders look it up: trimmed and upper-cased.
inline QString FieldKey(const QString& name)
{
    return TrimBlanks(name).toUpper();
}
