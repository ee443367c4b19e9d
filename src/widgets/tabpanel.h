#pragma once

#include <QColor>

#include <optional>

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

// The one colour that a widget's parent paints the place under it with, when
// the parent is known to paint nothing else there: a plain widget that fills
// its background with one opaque colour, or a page of tabs painted opaque in
// its panel's colour. Nothing where the parent might draw more.
std::optional<QColor> PlainColourUnder(const QWidget* widget);
