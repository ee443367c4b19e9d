#include "widgets/screenkeys.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

namespace {
// Escape that no control of the screen used for itself (a drop-down's open
// list, say) reaches the window and closes it. Taken as it comes up to the
// window, not as a shortcut, so that a window of its own over the screen
// (a check report) keeps its own Escape.
class EscapeCloses : public QObject
{
public:
    explicit EscapeCloses(QWidget* window) : QObject(window), window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_ && event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
                window_->close();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* window_;
};
} // namespace

void AddScreenKeys(QWidget* window, QAbstractButton* update)
{
    auto* save = new QShortcut(QKeySequence::Save, window);
    save->setObjectName(QStringLiteral("keyUpdate"));
    // Only while the focus is on this screen, not in a window of its own
    // such as a check report.
    save->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(save, &QShortcut::activated, update, &QAbstractButton::click);
    window->installEventFilter(new EscapeCloses(window));
}
