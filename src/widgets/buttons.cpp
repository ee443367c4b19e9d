#include "widgets/buttons.h"

#include "widgets/fonts.h"

#include <QPushButton>

#include <algorithm>

QPushButton* NewButton(const QString& name, const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

QPushButton* RoomyButton(const QString& name, const QString& text, int minWidthTwips,
                         int heightTwips, QWidget* parent)
{
    QPushButton* button = NewButton(name, text, parent);
    // Room on both sides of the caption, however wide the font draws it.
    button->setMinimumSize(std::max(Px(minWidthTwips), button->sizeHint().width() + Px(240)),
                           Px(heightTwips));
    return button;
}
