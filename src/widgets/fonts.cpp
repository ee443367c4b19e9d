#include "widgets/fonts.h"

#include <QFontDatabase>
#include <QStringList>

QFont PreferredFont(const QString& family, qreal pointSize)
{
    QFont font;
    if (QFontDatabase::families().contains(family))
        font.setFamily(family);
    else
        font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    return font;
}
