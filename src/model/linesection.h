#pragma once

#include <algorithm>

#include <QString>
#include <QStringList>

// One multi-line section of a program description: lines 1 to count of a
// fixed capacity (lines[0] is line 1). Lines above count are neither written
// nor shown.
struct LineSection
{
    explicit LineSection(int capacity = 150) : lines(capacity) {}

    QStringList lines;
    qint16 count = 0;
    // How many lines the box's text needed when the screen was last taken in;
    // more than the capacity means lines did not fit.
    int needed = 0;

    int Capacity() const { return static_cast<int>(lines.size()); }
    void Reset()
    {
        // Looked at first without writing: a record that was copied shares
        // its lines, and writing to them would copy all of them.
        const QStringList& shown = lines;
        if (!std::all_of(shown.cbegin(), shown.cend(),
                         [](const QString& l) { return l.isEmpty(); }))
            lines.fill(QString());
        count = 0;
        needed = 0;
    }
};
