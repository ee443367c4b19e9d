#include "widgets/fonts.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QStringList>

QFont PreferredFont(const QString& family, qreal pointSize)
{
    QFont font;
    // Where the family is missing the font stays the program's own, only
    // larger or smaller. A style hint would not change the face Qt picks
    // (the program's family is found), only make it work out a second list
    // of fallback faces.
    if (QFontDatabase::families().contains(family))
        font.setFamily(family);
    font.setPointSizeF(pointSize);
    return font;
}

namespace {
// Judged by the glyphs themselves: the font matcher's own flag is not set
// for every monospace face.
bool AllAsWide(const QFont& font)
{
    const QFontMetricsF metrics(font);
    const qreal advance = metrics.horizontalAdvance(u'M');
    for (QChar c : QStringLiteral("il.W "))
        if (metrics.horizontalAdvance(c) != advance)
            return false;
    return true;
}
} // namespace

bool IsFixedPitch(const QFont& font)
{
    return AllAsWide(font);
}

QFont FixedPitchFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (IsFixedPitch(font))
        return font;
    // Some platforms (the headless one among them) name no fixed-pitch font
    // of their own and hand back the ordinary one; ask the font matcher for
    // a monospace face at the same size instead.
    font.setFamilies({QStringLiteral("monospace")});
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    return font;
}
