#include "widgets/mnemonic.h"

#include <QAbstractButton>
#include <QHash>
#include <QKeySequence>
#include <QLabel>
#include <QShortcut>
#include <QStringList>
#include <QTabWidget>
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
            // A box that takes no focus cannot be reached; its label needs
            // no letter.
            QWidget* buddy = label->buddy();
            if (buddy && buddy->focusPolicy() != Qt::NoFocus && !label->text().isEmpty())
                labels << w;
        }
    }
    return buttons + labels;
}

namespace {
// One control still to be given a letter, or the labels of one box, which
// need one letter between them (a group's heading and its first item's own
// label both lead to that item): their captions and which letter of which
// caption was chosen.
struct Pending
{
    struct Spot
    {
        int option;
        qsizetype at;
    };

    QList<QWidget*> controls;
    QStringList captions;
    QList<Spot> candidates;
    Spot chosen{-1, -1};

    QChar LetterAt(Spot spot) const { return captions.at(spot.option).at(spot.at).toLower(); }
    QChar Letter() const { return chosen.option < 0 ? QChar() : LetterAt(chosen); }

    void Add(QWidget* control, const QString& caption)
    {
        const int option = int(controls.size());
        controls << control;
        captions << caption;
        for (qsizetype at : Candidates(caption))
            candidates.append({option, at});
    }
};

// Gives pending a letter free in taken, or else one held by another
// control that can itself move on to another letter (and so on down the
// chain), so that a caption whose letters were handed out first is not left
// without one while a reshuffle would give every caption a letter.
bool Place(Pending& pending, QList<Pending>& all, QSet<QChar>& taken, QSet<const Pending*>& seen)
{
    for (Pending::Spot spot : pending.candidates) {
        const QChar letter = pending.LetterAt(spot);
        if (!taken.contains(letter)) {
            taken.insert(letter);
            pending.chosen = spot;
            return true;
        }
    }
    for (Pending::Spot spot : pending.candidates) {
        const QChar letter = pending.LetterAt(spot);
        for (Pending& holder : all) {
            if (&holder == &pending || holder.Letter() != letter || seen.contains(&holder))
                continue;
            seen.insert(&holder);
            const Pending::Spot held = holder.chosen;
            holder.chosen = {-1, -1};
            if (Place(holder, all, taken, seen)) {
                pending.chosen = spot;
                return true;
            }
            holder.chosen = held;
        }
    }
    return false;
}

QWidget* BuddyOf(const QWidget* control)
{
    const auto* label = qobject_cast<const QLabel*>(control);
    return label ? label->buddy() : nullptr;
}
} // namespace

QSet<QChar> AssignMnemonics(QWidget* root, QSet<QChar> taken, const QList<QWidget*>& leaveOut)
{
    const QList<QWidget*> controls = MnemonicControls(root, leaveOut);
    // Letters written into a caption by hand are kept and taken first; a box
    // one of whose labels has its letter needs no other.
    QSet<QWidget*> reached;
    for (const QWidget* control : controls) {
        const QChar own = MnemonicOf(CaptionOf(control));
        if (own.isNull())
            continue;
        taken.insert(own);
        if (QWidget* buddy = BuddyOf(control))
            reached.insert(buddy);
    }
    QList<Pending> pending;
    QHash<QWidget*, qsizetype> byBuddy;
    for (QWidget* control : controls) {
        const QString caption = CaptionOf(control);
        if (!MnemonicOf(caption).isNull())
            continue;
        QWidget* buddy = BuddyOf(control);
        if (buddy && reached.contains(buddy))
            continue;
        if (buddy && byBuddy.contains(buddy)) {
            pending[byBuddy.value(buddy)].Add(control, caption);
            continue;
        }
        if (buddy)
            byBuddy.insert(buddy, pending.size());
        pending.append(Pending{});
        pending.last().Add(control, caption);
    }
    for (Pending& p : pending) {
        QSet<const Pending*> seen{&p};
        Place(p, pending, taken, seen);
    }
    for (const Pending& p : pending) {
        if (p.chosen.option < 0)
            continue;
        QString marked = p.captions.at(p.chosen.option);
        marked.insert(p.chosen.at, u'&');
        SetCaption(p.controls.at(p.chosen.option), marked);
    }
    return taken;
}

QList<QLabel*> LabelsWithoutMnemonic(QWidget* root, const QList<QWidget*>& leaveOut)
{
    const QList<QWidget*> controls = MnemonicControls(root, leaveOut);
    QSet<QWidget*> reached;
    for (const QWidget* control : controls) {
        if (QWidget* buddy = BuddyOf(control); buddy && !MnemonicOf(CaptionOf(control)).isNull())
            reached.insert(buddy);
    }
    QList<QLabel*> without;
    for (QWidget* control : controls) {
        QWidget* buddy = BuddyOf(control);
        if (!buddy || reached.contains(buddy))
            continue;
        reached.insert(buddy); // one key for a box, however many labels lead to it
        without.append(static_cast<QLabel*>(control));
    }
    return without;
}

namespace {
const char* const kShiftedKey = "cfmShiftedMnemonic";

// Adds the key to what the control's tooltip says.
void TellKey(QWidget* control, const QString& key)
{
    const QString told = QStringLiteral("%1 goes to this box").arg(key);
    const QString own = control->toolTip();
    control->setToolTip(own.isEmpty() ? told : own + u'\n' + told);
}
} // namespace

QSet<QChar> AddShiftedMnemonics(QWidget* window, const QList<QLabel*>& labels, QSet<QChar> taken)
{
    for (QLabel* label : labels) {
        // The label's name for a screen reader says more than a caption of
        // one digit ("Class 2" for "2").
        QString name = label->accessibleName().trimmed();
        if (name.isEmpty())
            name = WithoutMnemonic(label->text()).trimmed();
        // A letter of the name, or else any letter still free: the tooltip
        // tells which.
        QString choices;
        for (qsizetype at : Candidates(name))
            choices.append(name.at(at).toLower());
        choices += QStringLiteral("abcdefghijklmnopqrstuvwxyz");
        QChar letter;
        for (QChar c : std::as_const(choices)) {
            if (c.isLetter() && !taken.contains(c)) {
                letter = c;
                break;
            }
        }
        if (letter.isNull())
            continue;
        taken.insert(letter);
        const QKeySequence key(Qt::ALT | Qt::SHIFT | Qt::Key(letter.toUpper().unicode()));
        auto* shortcut = new QShortcut(key, window);
        shortcut->setObjectName(QStringLiteral("keyShifted_") + label->objectName());
        QWidget* box = label->buddy();
        QObject::connect(shortcut, &QShortcut::activated, box, [box] { FocusBox(box); });
        const QString shown = key.toString(QKeySequence::NativeText);
        label->setProperty(kShiftedKey, shown);
        TellKey(label, shown);
        TellKey(box, shown);
    }
    return taken;
}

QString ShiftedMnemonicOf(const QLabel* label)
{
    return label->property(kShiftedKey).toString();
}

void FocusBox(QWidget* box)
{
    // A tab's page sits in the tab widget's stack, so the page's
    // grandparent is the tab widget.
    for (QWidget* page = box; page && !page->isWindow(); page = page->parentWidget()) {
        QWidget* stack = page->parentWidget();
        if (auto* tabs = qobject_cast<QTabWidget*>(stack ? stack->parentWidget() : nullptr)) {
            if (const int index = tabs->indexOf(page); index >= 0)
                tabs->setCurrentIndex(index);
        }
    }
    box->setFocus(Qt::ShortcutFocusReason);
}
