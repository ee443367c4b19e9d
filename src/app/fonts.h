#pragma once

#include <QFont>

// The screens' heading font: "News Gothic MT" where it is installed,
// otherwise the system's sans-serif font, at the given size.
QFont HeadingFont(qreal pointSize);

// Twips to logical pixels (15 twips are one pixel).
constexpr int Px(int twips)
{
    return twips / 15;
}
