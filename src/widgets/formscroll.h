#pragma once

#include <QScrollArea>

// The form of a screen, in a scroll area that asks for the form's whole
// size: where the screen has room the form shows whole and nothing
// scrolls; where it has not (a small screen, a large scale), the window can
// be made smaller than the form and the form scrolls, while what stands
// outside it (the buttons at the foot) stays in sight. The control that
// takes the focus is scrolled into sight, whether Tab, a mnemonic or the
// program put it there.
class FormScroll : public QScrollArea
{
    Q_OBJECT
public:
    // Takes form in, resized with the area.
    explicit FormScroll(QWidget* form, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};
