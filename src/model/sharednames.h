#pragma once

#include <QString>

// Control names that more than one screen gives a control of its own, kept
// here so that each is spelled once: the discard and check buttons of the
// author and program screens, and the first two labels of the menu and the
// author screen.
namespace SharedNames {
inline const QString Discard = QStringLiteral("cmdDiscard");
inline const QString DiscardExit = QStringLiteral("cmdDiscardExit");
inline const QString Check = QStringLiteral("cmdCheck");
// The line at the foot of a screen that lists its marked boxes.
inline const QString Marks = QStringLiteral("lblMarks");
inline const QString Label1 = QStringLiteral("Label1");
inline const QString Label2 = QStringLiteral("Label2");
} // namespace SharedNames
