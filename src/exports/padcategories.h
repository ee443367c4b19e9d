#pragma once

#include <QString>

// The PAD category that stands for a catalogue class, by the class's code
// without blanks ("200"). Empty for "0", the class "(None)", and for a code
// the class table does not have.
QString PadCategoryForClass(const QString& code);
