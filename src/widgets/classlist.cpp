#include "widgets/classlist.h"

#include "classes/classsearch.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>

#include <algorithm>

namespace {
// Text that type-ahead takes: one or more printable characters, typed
// without Ctrl or Alt (those are the screen's keys).
bool IsSearchKey(const QKeyEvent* event)
{
    const QString text = event->text();
    if (text.isEmpty() || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); }) &&
           !text.trimmed().isEmpty();
}

QStringList EntriesOf(const QComboBox* list)
{
    QStringList entries;
    entries.reserve(list->count());
    for (int i = 0; i < list->count(); ++i)
        entries.append(list->itemText(i));
    return entries;
}
} // namespace

ClassList::ClassList(QWidget* parent) : QComboBox(parent)
{
    view()->installEventFilter(this);
}

int ClassList::Search(const QString& text, int current)
{
    const bool burst =
        sinceKey_.isValid() && sinceKey_.elapsed() < QApplication::keyboardInputInterval();
    sinceKey_.start();
    typed_ = burst ? typed_ + text : text;
    const QStringList entries = EntriesOf(this);
    const bool digits = typed_.front().isDigit();
    // A code is looked up from the top; a name from the class shown, so
    // that one letter pressed again moves on through the names it begins.
    const bool sameLetter =
        !digits && typed_.size() > 1 && typed_.count(typed_.front()) == typed_.size();
    if (digits)
        return FindClassEntry(entries, typed_, 0);
    if (sameLetter)
        return FindClassEntry(entries, typed_.left(1), current + 1);
    return FindClassEntry(entries, typed_, burst ? current : current + 1);
}

void ClassList::keyPressEvent(QKeyEvent* event)
{
    if (!IsSearchKey(event)) {
        // Any other key (an arrow, say) ends the search under way.
        sinceKey_.invalidate();
        QComboBox::keyPressEvent(event);
        return;
    }
    const int found = Search(event->text(), currentIndex());
    if (found >= 0 && found != currentIndex()) {
        setCurrentIndex(found);
        Q_EMIT activated(found);
    }
    event->accept();
}

bool ClassList::eventFilter(QObject* watched, QEvent* event)
{
    // In the open list the search moves the highlighted entry; Return or a
    // click then chooses it, as in any list.
    if (watched == view() && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (IsSearchKey(key)) {
            const int found = Search(key->text(), view()->currentIndex().row());
            if (found >= 0)
                view()->setCurrentIndex(model()->index(found, modelColumn(), rootModelIndex()));
            return true;
        }
        sinceKey_.invalidate();
    }
    return QComboBox::eventFilter(watched, event);
}
