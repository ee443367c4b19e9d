/*
 * Finds the list entry that typed text leads to. All-digit text is compared with the code column
 * alone; other text is tried on the beginnings of names through the whole list, and only then on
 * later words. Each pass starts at the given position and wraps round once.
 */
#include "classes/classsearch.h"

#include <algorithm>
#include <functional>

namespace {
// Entries are a code right-aligned in four characters, a blank and the name.
constexpr qsizetype kCodeWidth = 4;

bool IsDigits(const QString& text)
{
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

bool CodeBeginsWith(const QString& entry, const QString& digits)
{
    // For " 200 Accounting/Financial" the four characters trim to "200", so "2", "20" and "200"
    // all match.
    return entry.left(kCodeWidth).trimmed().startsWith(digits);
}

QStringView NameOf(const QString& entry)
{
    return QStringView(entry).mid(kCodeWidth + 1);
}

bool NameBeginsWith(const QString& entry, const QString& typed)
{
    return NameOf(entry).startsWith(typed, Qt::CaseInsensitive);
}

bool WordBeginsWith(const QString& entry, const QString& typed)
{
    const QStringView name = NameOf(entry);
    // Starts at 1 because a word needs a separator before it; the name's own beginning is
    // NameBeginsWith's case. In "Business-Payroll" the hyphen at 8 lets "pay" match at 9.
    for (qsizetype i = 1; i < name.size(); ++i) {
        if (!name.at(i - 1).isLetterOrNumber() &&
            name.mid(i).startsWith(typed, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

int FirstFrom(const QStringList& entries, int from,
              const std::function<bool(const QString&)>& matches)
{
    const int count = int(entries.size());
    for (int step = 0; step < count; ++step) {
        // With 5 entries and from 3 the order is 3, 4, 0, 1, 2.
        const int at = (from + step) % count;
        if (matches(entries.at(at)))
            return at;
    }
    return -1;
}
} // namespace

int FindClassEntry(const QStringList& entries, const QString& typed, int from)
{
    if (entries.isEmpty() || typed.isEmpty())
        return -1;
    // Keeps the wrap-around index in range; the list must not be empty here, or the upper bound
    // would be -1.
    from = std::clamp(from, 0, int(entries.size()) - 1);
    if (IsDigits(typed))
        return FirstFrom(entries, from, [&](const QString& e) { return CodeBeginsWith(e, typed); });
    const int byName =
        FirstFrom(entries, from, [&](const QString& e) { return NameBeginsWith(e, typed); });
    if (byName >= 0)
        return byName;
    return FirstFrom(entries, from, [&](const QString& e) { return WordBeginsWith(e, typed); });
}
