#include "widgets/boxmark.h"

#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QRegion>
#include <QWidget>

namespace {

// A red frame drawn over a box and its children, letting every click
// through; it follows the box's size. It also keeps what the mark hides of
// the box while the box is marked, in plain members: a date box being typed
// in changes its mark at many keys, and a dynamic property is looked for by
// name through the box's whole class tree first.
class MarkFrame : public QWidget
{
    Q_OBJECT
    // Whether the frame is drawn now; a declared property, since a dynamic
    // one set at every change of mark is looked for by name first.
    Q_PROPERTY(bool drawn READ IsOn)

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
        // Only the frame's edge is drawn, so only the edge is painted anew:
        // the box's inside, with its text, stays as it is. The box is asked,
        // which draws the frame over itself: a box that paints its own
        // background is then drawn alone, while a frame asked by itself
        // is drawn from the window down.
        if (edgeRegion_.isEmpty()) {
            const int edge = 4; // wider than the drawn edge, whatever the rounding
            edgeRegion_ = QRegion(rect()) - QRegion(rect().adjusted(edge, edge, -edge, -edge));
        }
        parentWidget()->update(edgeRegion_);
    }
    bool IsOn() const { return on_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parent() && event->type() == QEvent::Resize) {
            setGeometry(parentWidget()->rect());
            edgeRegion_ = QRegion();
        }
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
        const QColor red = dark ? QColor(255, 110, 110) : QColor(204, 0, 0);
        // A 2-pixel edge inside the frame's rectangle, as four fills: the
        // same pixels at every scale as a 2-wide square-joined pen along
        // the middle of that edge, without stroking a path at each paint.
        const qreal w = width();
        const qreal h = height();
        painter.fillRect(QRectF(0, 0, w, kEdge), red);
        painter.fillRect(QRectF(0, h - kEdge, w, kEdge), red);
        painter.fillRect(QRectF(0, kEdge, kEdge, h - 2 * kEdge), red);
        painter.fillRect(QRectF(w - kEdge, kEdge, kEdge, h - 2 * kEdge), red);
    }

private:
    static constexpr qreal kEdge = 2;
    bool on_ = false;
    QRegion edgeRegion_; // worked out again after the box changes size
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

#include "boxmark.moc"
