#include "widgets/mnemonic.h"

#include <QAbstractButton>
#include <QLabel>
#include <QWidget>

namespace {
// The widgets under parent in the order of the tree, each before its own
// children, leaving out the parts named and everything inside them.
void CollectWidgets(const QObject* parent, const QList<QWidget*>& leaveOut, QList<QWidget*>& out)
{
    for (QObject* child : parent->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && leaveOut.contains(widget))
            continue;
        if (widget)
            out << widget;
        CollectWidgets(child, leaveOut, out);
    }
}

QString CaptionOf(const QWidget* control)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    return static_cast<const QLabel*>(control)->text();
}

void SetCaption(QWidget* control, const QString& caption)
{
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        // A button's accessible name comes from its text, & removed, unless
        // one was set; pin it to the plain caption all the same.
        if (button->accessibleName().isEmpty())
            button->setAccessibleName(WithoutMnemonic(caption));
        button->setText(caption);
        return;
    }
    auto* label = static_cast<QLabel*>(control);
    if (label->accessibleName().isEmpty())
        label->setAccessibleName(WithoutMnemonic(caption).trimmed());
    label->setText(caption);
}

bool Usable(QChar c)
{
    return c.unicode() < 128 && c.isLetterOrNumber();
}

// The positions in the caption worth a mnemonic, best first: the initials
// of words, the other letters, then the digits. A literal && is skipped.
QList<qsizetype> Candidates(const QString& caption)
{
    QList<qsizetype> initials, letters, digits;
    bool wordStart = true;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar c = caption.at(i);
        if (c == u'&') {
            ++i; // the second & of a literal &&
            wordStart = false;
            continue;
        }
        if (Usable(c)) {
            if (c.isDigit())
                digits << i;
            else if (wordStart)
                initials << i;
            else
                letters << i;
        }
        wordStart = !c.isLetterOrNumber();
    }
    return initials + letters + digits;
}
} // namespace

QChar MnemonicOf(const QString& caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != u'&')
            continue;
        if (caption.at(i + 1) != u'&')
            return caption.at(i + 1).toLower();
        ++i;
    }
    return QChar();
}

QList<QWidget*> MnemonicControls(QWidget* root, const QList<QWidget*>& leaveOut)
{
    QList<QWidget*> widgets, buttons, labels;
    CollectWidgets(root, leaveOut, widgets);
    for (QWidget* w : widgets) {
        if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            if (!button->text().isEmpty())
                buttons << w;
        } else if (auto* label = qobject_cast<QLabel*>(w)) {
            if (label->buddy() && !label->text().isEmpty())
                labels << w;
        }
    }
    return buttons + labels;
}

namespace {
// One control still to be given a letter: its caption and where in it the
// chosen letter stands (-1 while it has none).
struct Pending
{
    QWidget* control;
    QString caption;
    QList<qsizetype> candidates;
    qsizetype at = -1;

    QChar Letter() const { return at < 0 ? QChar() : caption.at(at).toLower(); }
};

// Gives pending a letter free in taken, or else one held by another
// control that can itself move on to another letter (and so on down the
// chain), so that a caption whose letters were handed out first is not left
// without one while a reshuffle would give every caption a letter.
bool Place(Pending& pending, QList<Pending>& all, QSet<QChar>& taken, QSet<const Pending*>& seen)
{
    for (qsizetype at : pending.candidates) {
        const QChar letter = pending.caption.at(at).toLower();
        if (!taken.contains(letter)) {
            taken.insert(letter);
            pending.at = at;
            return true;
        }
    }
    for (qsizetype at : pending.candidates) {
        const QChar letter = pending.caption.at(at).toLower();
        for (Pending& holder : all) {
            if (&holder == &pending || holder.Letter() != letter || seen.contains(&holder))
                continue;
            seen.insert(&holder);
            const qsizetype held = holder.at;
            holder.at = -1;
            if (Place(holder, all, taken, seen)) {
                pending.at = at;
                return true;
            }
            holder.at = held;
        }
    }
    return false;
}
} // namespace

QSet<QChar> AssignMnemonics(QWidget* root, QSet<QChar> taken, const QList<QWidget*>& leaveOut)
{
    const QList<QWidget*> controls = MnemonicControls(root, leaveOut);
    // Letters written into a caption by hand are kept and taken first.
    QList<Pending> pending;
    for (QWidget* control : controls) {
        const QString caption = CaptionOf(control);
        const QChar own = MnemonicOf(caption);
        if (!own.isNull())
            taken.insert(own);
        else
            pending.append({control, caption, Candidates(caption)});
    }
    for (Pending& p : pending) {
        QSet<const Pending*> seen{&p};
        Place(p, pending, taken, seen);
    }
    for (const Pending& p : pending) {
        if (p.at < 0)
            continue;
        QString marked = p.caption;
        marked.insert(p.at, u'&');
        SetCaption(p.control, marked);
    }
    return taken;
}
