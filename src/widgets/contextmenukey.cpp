#include "widgets/contextmenukey.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace {
class ShiftF10Opener : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_F10 || key->modifiers() != Qt::ShiftModifier)
            return false;
        // The key comes first to the control with the focus.
        auto* focus = static_cast<QWidget*>(watched);
        if (QApplication::activePopupWidget())
            return false;
        // Where the Menu key opens it: the text cursor, or the middle.
        QPoint at = focus->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        if (!focus->rect().contains(at))
            at = focus->rect().center();
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, focus->mapToGlobal(at));
        QCoreApplication::sendEvent(focus, &menu);
        return true;
    }
};
} // namespace

void OpenContextMenusOnShiftF10()
{
    // One per application: the filter goes with it.
    static QPointer<ShiftF10Opener> opener;
    if (opener)
        return;
    opener = new ShiftF10Opener(qApp);
    qApp->installEventFilter(opener);
}
