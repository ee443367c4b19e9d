#pragma once

#include <QLabel>

// A one-line label that, when its text is wider than the label, leaves out
// the middle of the text (an ellipsis in its place), so that both ends stay
// readable. text() and what a screen reader hears stay the whole text.
class ElidedLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    // The text as it is drawn at the label's present width.
    QString ShownText() const;

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
