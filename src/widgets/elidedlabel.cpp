/*
 * QLabel keeps the whole text, and each paint shortens it afresh to the width of that moment.
 */
#include "widgets/elidedlabel.h"

#include <QPainter>
#include <QStyle>

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    // Keeps the text's width out of the layout, so that a long text doesn't widen the window.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

QString ElidedLabel::ShownText() const
{
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, contentsRect().width());
}

QSize ElidedLabel::minimumSizeHint() const
{
    // Room for a few characters around the ellipsis; the rest is elided.
    const QSize full = QLabel::minimumSizeHint();
    // A text narrower than eight x's asks only for its own width.
    return QSize(std::min(full.width(), fontMetrics().horizontalAdvance(QString(8, u'x'))),
                 full.height());
}

void ElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), int(alignment()), palette(), isEnabled(),
                          ShownText(), foregroundRole());
}
