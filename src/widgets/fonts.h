#pragma once

#include <QFont>
#include <QString>

// A font of the given family where it is installed, otherwise the program's
// ordinary font (the desktop's, a sans-serif face on the usual desktops), at
// the given size.
QFont PreferredFont(const QString& family, qreal pointSize);

// The system's fixed-pitch font, or a monospace face where the system names
// none, for boxes whose line lengths are to be judged by eye.
QFont FixedPitchFont();
// Whether every character of the font takes the same width.
bool IsFixedPitch(const QFont& font);

// The screens' heading font: "News Gothic MT" or its stand-in.
inline QFont HeadingFont(qreal pointSize)
{
    return PreferredFont(QStringLiteral("News Gothic MT"), pointSize);
}

// Twips to logical pixels (15 twips are one pixel).
constexpr int Px(int twips)
{
    return twips / 15;
}
