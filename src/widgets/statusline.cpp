#include "widgets/statusline.h"

#include <QEvent>
#include <QLabel>

StatusLine::StatusLine(QLabel* label, QWidget* parent) : QWidget(parent), label_(label)
{
    label_->setParent(this);
    QSizePolicy policy = label_->sizePolicy();
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// One line of text: what the line takes when nothing is marked. The height
// that a longer text needs comes from heightForWidth.
QSize StatusLine::sizeHint() const
{
    return {0, label_->heightForWidth(QWIDGETSIZE_MAX)};
}

QSize StatusLine::minimumSizeHint() const
{
    return sizeHint();
}

int StatusLine::heightForWidth(int width) const
{
    return label_->heightForWidth(width);
}

bool StatusLine::event(QEvent* event)
{
    // The label's text changed: only a change of height reaches the window.
    if (event->type() == QEvent::LayoutRequest && heightForWidth(width()) != height())
        updateGeometry();
    return QWidget::event(event);
}

void StatusLine::resizeEvent(QResizeEvent* event)
{
    label_->setGeometry(rect());
    QWidget::resizeEvent(event);
}
