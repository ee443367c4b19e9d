#include "widgets/keyboardaids.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

namespace {
bool IsShiftF10(const QKeyEvent* key)
{
    return key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier;
}

// Alt (with or without Shift) and a letter or digit: a mnemonic's key.
bool IsAltLetter(const QKeyEvent* key)
{
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if (mods != Qt::AltModifier && mods != (Qt::AltModifier | Qt::ShiftModifier))
        return false;
    return (key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z) ||
           (key->key() >= Qt::Key_0 && key->key() <= Qt::Key_9);
}

bool TakesText(const QObject* widget)
{
    if (const auto* combo = qobject_cast<const QComboBox*>(widget))
        return combo->isEditable();
    return qobject_cast<const QLineEdit*>(widget) ||
           qobject_cast<const QAbstractScrollArea*>(widget);
}

void OpenContextMenu(QWidget* focus)
{
    // Where the Menu key opens it: the text cursor, or the middle.
    QPoint at = focus->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    if (!focus->rect().contains(at))
        at = focus->rect().center();
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, focus->mapToGlobal(at));
    QCoreApplication::sendEvent(focus, &menu);
}

class KeyboardAids : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A key press comes first to the control with the focus; a
        // shortcut that took the key kept it from coming at all.
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (IsShiftF10(key) && !QApplication::activePopupWidget()) {
            OpenContextMenu(static_cast<QWidget*>(watched));
            return true;
        }
        return IsAltLetter(key) && TakesText(watched);
    }
};
} // namespace

void InstallKeyboardAids()
{
    // One per application: the filter goes with it.
    static QPointer<KeyboardAids> aids;
    if (aids)
        return;
    aids = new KeyboardAids(qApp);
    qApp->installEventFilter(aids);
}
