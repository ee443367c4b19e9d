#include "widgets/buttons.h"

#include "widgets/fonts.h"

#include <QPushButton>

#include <algorithm>

QPushButton* NewButton(const QString& name, const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    // Return or Enter presses the button that has the focus, as Space does;
    // outside a dialog no button is pressed from a box.
    button->setAutoDefault(true);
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
