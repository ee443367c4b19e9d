#include "widgets/boxmark.h"

#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QRegion>
#include <QVariant>
#include <QWidget>

namespace {

const char* const kOwnToolTip = "cfmOwnToolTip";
const char* const kOwnDescription = "cfmOwnDescription";
const char* const kMarked = "cfmMarked";

// A red frame drawn over a box and its children, letting every click
// through; it follows the box's size.
class MarkFrame : public QWidget
{
public:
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

MarkFrame* FrameOf(QWidget* box)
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
    const bool wasMarked = box->property(kMarked).toBool();
    if (!wasMarked && !note.isEmpty()) {
        box->setProperty(kOwnToolTip, box->toolTip());
        box->setProperty(kOwnDescription, box->accessibleDescription());
    }
    const QString ownToolTip = box->property(kOwnToolTip).toString();
    const QString ownDescription = box->property(kOwnDescription).toString();
    if (note.isEmpty()) {
        if (wasMarked) {
            box->setToolTip(ownToolTip);
            box->setAccessibleDescription(ownDescription);
        }
        if (MarkFrame* frame = FrameOf(box))
            frame->SetOn(false);
        box->setProperty(kMarked, false);
        return;
    }
    box->setProperty(kMarked, true);
    box->setToolTip(note);
    box->setAccessibleDescription(
        ownDescription.isEmpty() ? note : note + QStringLiteral(". ") + ownDescription);
    MarkFrame* frame = FrameOf(box);
    if (!frame) {
        frame = new MarkFrame(box);
        frame->show();
    }
    frame->raise();
    frame->SetOn(true);
}

bool HasBoxMark(const QWidget* box)
{
    return box->property(kMarked).toBool();
}
