#pragma once

#include "model/linesection.h"

#include <QStringList>

// The lines a section holds in use: lines 1 to count.
inline QStringList SectionLines(const LineSection& section)
{
    return section.lines.mid(0, section.count);
}
