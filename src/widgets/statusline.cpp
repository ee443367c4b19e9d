#include "widgets/statusline.h"

#include <QEvent>
#include <QLabel>

namespace {
// More than the texts a line shows by turns; past it the heights are
// measured afresh.
constexpr qsizetype kRememberedHeights = 16;
} // namespace

StatusLine::StatusLine(QLabel* label, QWidget* parent) : QWidget(parent), label_(label)
{
    label_->setParent(this);
    // Opaque, in the colour of the window it stands on, so that a new text
    // repaints the line alone and not the window behind it.
    label_->setAutoFillBackground(true);
    QSizePolicy policy = label_->sizePolicy();
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// One line of text: what the line takes when nothing is marked. The height
// that a longer text needs comes from heightForWidth.
QSize StatusLine::sizeHint() const
{
    return {0, MeasuredHeight(QWIDGETSIZE_MAX)};
}

QSize StatusLine::minimumSizeHint() const
{
    return sizeHint();
}

int StatusLine::heightForWidth(int width) const
{
    return MeasuredHeight(width);
}

int StatusLine::MeasuredHeight(int width) const
{
    if (label_->font() != measuredFont_ || heights_.size() >= kRememberedHeights) {
        heights_.clear();
        measuredFont_ = label_->font();
    }
    const std::pair<int, QString> key(width, label_->text());
    const auto known = heights_.constFind(key);
    if (known != heights_.constEnd())
        return *known;
    const int height = label_->heightForWidth(width);
    heights_.insert(key, height);
    return height;
}

bool StatusLine::event(QEvent* event)
{
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)
        heights_.clear();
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
