#include "widgets/boxmark.h"

#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QRegion>
#include <QVariant>
#include <QWidget>

namespace {

// A red frame drawn over a box and its children, letting every click
// through; it follows the box's size. It also keeps what the mark hides of
// the box while the box is marked, in plain members: a date box being typed
// in changes its mark at many keys, and a dynamic property is looked for by
// name through the box's whole class tree first.
class MarkFrame : public QWidget
{
public:
    QString ownToolTip;
    QString ownDescription;
    bool marked = false;

    explicit MarkFrame(QWidget* box) : QWidget(box)
    {
        setObjectName(QStringLiteral("markFrame"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        box->installEventFilter(this);
        setGeometry(box->rect());
        raise();
    }

    // Shown once and then only switched: showing or hiding a child would
    // ask its box, and through it the window, to be laid out again.
    void SetOn(bool on)
    {
        if (on == on_)
            return;
        on_ = on;
        setProperty("drawn", on);
        // Only the frame's edge is drawn, so only the edge is painted anew:
        // the box's inside, with its text, stays as it is.
        const int edge = 4; // wider than the pen, whatever the rounding
        update(QRegion(rect()) - QRegion(rect().adjusted(edge, edge, -edge, -edge)));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parent() && event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        if (watched == parent() && event->type() == QEvent::ChildAdded)
            raise();
        return false;
    }
    void paintEvent(QPaintEvent*) override
    {
        if (!on_)
            return;
        QPainter painter(this);
        const bool dark = palette().color(QPalette::Window).lightness() < 128;
        QPen pen(dark ? QColor(255, 110, 110) : QColor(204, 0, 0));
        pen.setWidth(2);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }

private:
    bool on_ = false;
};

MarkFrame* FrameOf(const QWidget* box)
{
    for (QObject* child : box->children()) {
        if (auto* frame = dynamic_cast<MarkFrame*>(child))
            return frame;
    }
    return nullptr;
}

} // namespace

void ShowBoxMark(QWidget* box, const QString& note)
{
    MarkFrame* frame = FrameOf(box);
    if (note.isEmpty()) {
        if (frame && frame->marked) {
            box->setToolTip(frame->ownToolTip);
            box->setAccessibleDescription(frame->ownDescription);
            frame->marked = false;
        }
        if (frame)
            frame->SetOn(false);
        return;
    }
    if (!frame) {
        frame = new MarkFrame(box);
        frame->show();
    }
    if (!frame->marked) {
        frame->ownToolTip = box->toolTip();
        frame->ownDescription = box->accessibleDescription();
        frame->marked = true;
    }
    box->setToolTip(note);
    box->setAccessibleDescription(frame->ownDescription.isEmpty()
                                      ? note
                                      : note + QStringLiteral(". ") + frame->ownDescription);
    frame->raise();
    frame->SetOn(true);
}

bool HasBoxMark(const QWidget* box)
{
    const MarkFrame* frame = FrameOf(box);
    return frame && frame->marked;
}
