#pragma once

#include <QString>

class QWidget;

// Shows the mark of a box: a red frame around it, and the note as its
// tooltip and at the head of its accessible description, so that a screen
// reader says it too. The box's own tooltip and description come back when
// the mark goes. An empty note takes the mark away.
void ShowBoxMark(QWidget* box, const QString& note);

// True while box carries a mark.
bool HasBoxMark(const QWidget* box);
