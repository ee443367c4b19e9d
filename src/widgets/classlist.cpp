#include "widgets/classlist.h"

#include "classes/classsearch.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QtMath>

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
    // A policy under which Qt neither measures the entries nor fits the
    // list to them later; the size comes from FitEntries.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    QAbstractItemModel* entries = model();
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(entries, signal, this, &ClassList::EntriesChanged);
    connect(entries, &QAbstractItemModel::dataChanged, this, &ClassList::EntriesChanged);
    connect(entries, &QAbstractItemModel::modelReset, this, &ClassList::EntriesChanged);
    connect(entries, &QAbstractItemModel::layoutChanged, this, &ClassList::EntriesChanged);
}

QSize ClassList::sizeHint() const
{
    if (!fitted_.isValid())
        fitted_ = FitEntries();
    return fitted_;
}

QSize ClassList::minimumSizeHint() const
{
    return sizeHint();
}

QSize ClassList::FitEntries() const
{
    // As a drop-down that fits its contents measures itself: the widest
    // entry (or seven x's when there is none) and a line of text, framed
    // by the style. The entries carry no icons.
    const QFontMetrics metrics = fontMetrics();
    int width = count() == 0 ? 7 * metrics.horizontalAdvance(u'x') : 0;
    for (int i = 0; i < count(); ++i)
        width = std::max(width, metrics.boundingRect(itemText(i)).width());
    const int height = std::max(qCeil(QFontMetricsF(metrics).height()), 14) + 2;
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(width, height), this);
}

void ClassList::EntriesChanged()
{
    fitted_ = QSize();
    updateGeometry();
}

void ClassList::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        EntriesChanged();
    QComboBox::changeEvent(event);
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
