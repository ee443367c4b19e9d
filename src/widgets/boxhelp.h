#pragma once

#include <QString>

#include <functional>

class QWidget;

// Help on the boxes of a window. Every control whose name helpOf knows
// gets that text as its "What's This?" help. F1 shows the help of the
// control with the focus beside it (or, on a control without help of its
// own, how to get some); Shift+F1 lets the user point at a control to read
// its help.
void AddBoxHelp(QWidget* window, const std::function<QString(const QString& control)>& helpOf);

// What F1 says on a control that has no help of its own.
QString NoBoxHelpText();

// Shows the help of the control, or of the first of its parents that has
// some, beside it; F1 does this for the control with the focus.
void ShowBoxHelp(QWidget* control);
