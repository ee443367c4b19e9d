/*
 * Checks the installed font families on each call to choose the heading font.
 */
#include "app/fonts.h"

#include <QFontDatabase>
#include <QStringList>

QFont HeadingFont(qreal pointSize)
{
    // Starts as the application's default font, whose family name the fallback keeps.
    QFont font;
    const QString preferred = QStringLiteral("News Gothic MT");
    if (QFontDatabase::families().contains(preferred))
        font.setFamily(preferred);
    else
        font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    return font;
}
