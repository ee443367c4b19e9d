#include "widgets/formscroll.h"

#include <QApplication>
#include <QScrollBar>

FormScroll::FormScroll(QWidget* form, QWidget* parent) : QScrollArea(parent)
{
    setObjectName(QStringLiteral("formScroll"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setWidget(form);
    // The scroll area is no stop of its own for Tab.
    setFocusPolicy(Qt::NoFocus);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && widget() && widget()->isAncestorOf(now))
            ensureWidgetVisible(now);
    });
}

// The form's own smallest size, whole: unlike QScrollArea's hint it is not
// cut to a few dozen lines.
QSize FormScroll::sizeHint() const
{
    if (!widget())
        return QScrollArea::sizeHint();
    const int frame = 2 * frameWidth();
    return widget()->minimumSizeHint().expandedTo(widget()->minimumSize()) + QSize(frame, frame);
}

// Room for a few lines of the form and its scroll bars.
QSize FormScroll::minimumSizeHint() const
{
    const int line = fontMetrics().height();
    return {line * 8 + verticalScrollBar()->sizeHint().width(),
            line * 4 + horizontalScrollBar()->sizeHint().height()};
}
