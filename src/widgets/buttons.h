#pragma once

#include <QString>

class QPushButton;
class QWidget;

// A push button carrying its control name. Return presses it only while it
// has the focus: no button of a screen is pressed from a box.
QPushButton* NewButton(const QString& name, const QString& text, QWidget* parent);

// The same, at least minWidthTwips wide and heightTwips tall, and wider
// where the font needs room on both sides of the caption.
QPushButton* RoomyButton(const QString& name, const QString& text, int minWidthTwips,
                         int heightTwips, QWidget* parent);
