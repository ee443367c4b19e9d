#include "widgets/limitedlineedit.h"

#include "widgets/boxmark.h"
#include "widgets/tabpanel.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPaintEvent>

#include <algorithm>
#include <limits>

namespace {
// The start of text that fits room characters, never half a surrogate pair.
QString FittingStart(const QString& text, int room)
{
    qsizetype n = std::clamp<qsizetype>(room, 0, text.size());
    if (n > 0 && n < text.size() && text.at(n - 1).isHighSurrogate())
        --n;
    return text.left(n);
}

// A one-line box holds no line break: pasted or dropped lines are joined
// with one blank each, so that no line end can reach a file's line.
QString OneLine(const QString& text)
{
    QString line = text;
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    line.replace(u'\r', u' ');
    line.replace(u'\n', u' ');
    return line;
}
} // namespace

LimitedLineEdit::LimitedLineEdit(QWidget* parent) : QLineEdit(parent) {}

void LimitedLineEdit::FollowGround()
{
    // Opaque, Qt draws a change of the box (a key, the cursor, its mark) by
    // itself, without going down from the window through every widget
    // under it; the pixels are those the parent would have put there.
    setAttribute(Qt::WA_OpaquePaintEvent, PlainColourUnder(this).has_value());
}

void LimitedLineEdit::showEvent(QShowEvent* event)
{
    FollowGround();
    QLineEdit::showEvent(event);
}

void LimitedLineEdit::changeEvent(QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::ParentChange || type == QEvent::PaletteChange ||
        type == QEvent::StyleChange)
        FollowGround();
    QLineEdit::changeEvent(event);
}

void LimitedLineEdit::paintEvent(QPaintEvent* event)
{
    if (testAttribute(Qt::WA_OpaquePaintEvent)) {
        const std::optional<QColor> ground = PlainColourUnder(this);
        if (!ground) {
            // The parent changed how it paints: it paints under the box
            // again, from the next repaint on.
            setAttribute(Qt::WA_OpaquePaintEvent, false);
            update();
        } else {
            QPainter painter(this);
            for (const QRect& rect : event->region())
                painter.fillRect(rect, *ground);
        }
    }
    QLineEdit::paintEvent(event);
}

void LimitedLineEdit::SetTextWhole(const QString& text)
{
    setText(text);
}

void LimitedLineEdit::SetMark(const QString& note)
{
    if (note == mark_)
        return;
    mark_ = note;
    ShowBoxMark(this, note);
}

int LimitedLineEdit::Room() const
{
    if (maxTyped_ <= 0)
        return std::numeric_limits<int>::max();
    // A box already beyond the maximum (text the program put there) may keep
    // its length but not grow.
    const int length = int(text().size());
    const int allowed = std::max(maxTyped_, length);
    return allowed - (length - int(selectedText().size()));
}

void LimitedLineEdit::InsertLimited(const QString& offered, bool dropped)
{
    const QString text = OneLine(offered);
    const QString fitting = FittingStart(text, Room());
    if (!fitting.isEmpty() || hasSelectedText())
        insert(fitting);
    if (fitting.size() < text.size())
        Q_EMIT InsertCut(dropped, int(text.size()), int(fitting.size()));
}

void LimitedLineEdit::PasteLimited()
{
    if (!isReadOnly())
        InsertLimited(QApplication::clipboard()->text(QClipboard::Clipboard), false);
}

void LimitedLineEdit::keyPressEvent(QKeyEvent* event)
{
    if (event == QKeySequence::Paste) {
        PasteLimited();
        event->accept();
        return;
    }
    const QString text = event->text();
    const bool printable = !text.isEmpty() && std::all_of(text.begin(), text.end(),
                                                          [](QChar c) { return c.isPrint(); });
    if (printable && !(event->modifiers() & Qt::ControlModifier) && !isReadOnly() &&
        text.size() > Room()) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void LimitedLineEdit::inputMethodEvent(QInputMethodEvent* event)
{
    const QString commit = event->commitString();
    const QString fitting = FittingStart(commit, Room());
    if (fitting.size() == commit.size()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent cut(event->preeditString(), event->attributes());
    cut.setCommitString(fitting, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&cut);
}

void LimitedLineEdit::dropEvent(QDropEvent* event)
{
    // A move inside the box does not change its length.
    if (isReadOnly() || !event->mimeData()->hasText() || event->source() == this) {
        QLineEdit::dropEvent(event);
        return;
    }
    const QString text = OneLine(event->mimeData()->text());
    // A drop inserts at the pointer and replaces nothing.
    const int room = maxTyped_ <= 0
                         ? std::numeric_limits<int>::max()
                         : std::max(maxTyped_, int(this->text().size())) - int(this->text().size());
    const QString fitting = FittingStart(text, room);
    QMimeData data;
    data.setText(fitting);
    QDropEvent cut(event->position(), event->possibleActions(), &data, event->buttons(),
                   event->modifiers());
    QLineEdit::dropEvent(&cut);
    event->setDropAction(cut.dropAction());
    event->setAccepted(cut.isAccepted());
    if (fitting.size() < text.size())
        Q_EMIT InsertCut(true, int(text.size()), int(fitting.size()));
}

void LimitedLineEdit::mouseReleaseEvent(QMouseEvent* event)
{
    // The middle button pastes the X selection; it too stops at the limit.
    if (event->button() == Qt::MiddleButton && !isReadOnly() &&
        QApplication::clipboard()->supportsSelection()) {
        deselect();
        InsertLimited(QApplication::clipboard()->text(QClipboard::Selection), false);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void LimitedLineEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = CreateContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

QMenu* LimitedLineEdit::CreateContextMenu()
{
    QMenu* menu = createStandardContextMenu();
    // The menu's Paste goes through the limit as Ctrl+V does.
    const QString pasteText = QLineEdit::tr("&Paste");
    for (QAction* action : menu->actions()) {
        if (action->objectName() == QStringLiteral("edit-paste") ||
            action->text().startsWith(pasteText)) {
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, &LimitedLineEdit::PasteLimited);
        }
    }
    return menu;
}
