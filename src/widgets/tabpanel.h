#pragma once

#include <QColor>

class QTabWidget;
class QWidget;

// The colour of what a widget stands on: the page of a tab, as the style
// draws it, which need not be the window's colour (Fusion draws the panel
// of a tab widget lighter), or the window's colour elsewhere.
QColor PanelColour(const QWidget* widget);

// Lets the pages of tabs paint their own background in the panel's colour,
// so that a change on a page (a box's mark coming or going) repaints the
// page's part alone, not the tab widget's panel and the window behind it.
// The pages look as before: the panel under them is of that one colour.
void PaintPagesOpaque(QTabWidget* tabs);
