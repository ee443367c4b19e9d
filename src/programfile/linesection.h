#pragma once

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
        for (QString& line : lines)
            line.clear();
        count = 0;
        needed = 0;
    }
};
