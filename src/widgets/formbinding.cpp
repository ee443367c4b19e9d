#include "widgets/formbinding.h"

#include "widgets/limitedtextedit.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringListModel>
#include <QWidget>

#include <QHash>

namespace {
template <typename W> W* Find(QWidget* root, const QString& name)
{
    return root->findChild<W*>(name);
}

// The named widgets below root, walked once, so that a screen's values are
// not each looked for through the whole tree.
class Controls
{
public:
    explicit Controls(QWidget* root) : root_(root)
    {
        for (QWidget* widget : root->findChildren<QWidget*>()) {
            if (!widget->objectName().isEmpty())
                byName_[widget->objectName()].append(widget);
        }
    }

    // What Find gives: when two controls of the kind share the name, the
    // one findChild finds first.
    template <typename W> W* Find(const QString& name) const
    {
        W* found = nullptr;
        for (QWidget* widget : byName_.value(name)) {
            if (auto* control = qobject_cast<W*>(widget)) {
                if (found)
                    return ::Find<W>(root_, name);
                found = control;
            }
        }
        return found;
    }

private:
    QWidget* root_;
    QHash<QString, QList<QWidget*>> byName_;
};

// A value for a control the screen does not have would be lost without a
// word; the names are the program's own, so this is a fault in every build.
[[noreturn]] void NoSuchControl(const QWidget* root, const QString& name)
{
    qFatal("Screen %s has no control %s for its value", qPrintable(root->objectName()),
           qPrintable(name));
}
// Whether the drop-down's entries are the given ones, in order.
bool Holds(const QComboBox* combo, const QStringList& entries)
{
    if (combo->count() != entries.size())
        return false;
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i) != entries[i])
            return false;
    }
    return true;
}
} // namespace

void PushForm(QWidget* root, const FormValues& values)
{
    const Controls controls(root);
    // Entries first, so that a drop-down's text is set after its list.
    for (auto it = values.items.begin(); it != values.items.end(); ++it) {
        auto* combo = controls.Find<QComboBox>(it.key());
        if (!combo)
            NoSuchControl(root, it.key());
        // A drop-down over a list model takes the list as it is, shared, not
        // copied entry by entry.
        if (auto* list = qobject_cast<QStringListModel*>(combo->model())) {
            list->setStringList(it.value());
        } else if (!combo->isEditable() && Holds(combo, it.value())) {
            // The same list again (the class table, on every reset and
            // load): only its choice goes back to the first entry, as a
            // list filled afresh would have it. Filling it afresh would
            // have a list that fits its contents measure every entry.
            combo->setCurrentIndex(it.value().isEmpty() ? -1 : 0);
        } else {
            combo->clear();
            combo->addItems(it.value());
        }
    }
    for (auto it = values.text.begin(); it != values.text.end(); ++it) {
        if (auto* edit = controls.Find<QLineEdit>(it.key()))
            edit->setText(it.value());
        else if (auto* box = controls.Find<LimitedTextEdit>(it.key()))
            box->SetTextWhole(it.value());
        else if (auto* combo = controls.Find<QComboBox>(it.key()); combo && combo->isEditable())
            combo->setEditText(it.value());
        else
            NoSuchControl(root, it.key());
    }
    for (auto it = values.checked.begin(); it != values.checked.end(); ++it) {
        auto* button = controls.Find<QAbstractButton>(it.key());
        if (!button)
            NoSuchControl(root, it.key());
        button->setChecked(it.value());
    }
    for (auto it = values.index.begin(); it != values.index.end(); ++it) {
        auto* combo = controls.Find<QComboBox>(it.key());
        if (!combo)
            NoSuchControl(root, it.key());
        combo->setCurrentIndex(it.value());
    }
}

FormValues PullForm(QWidget* root)
{
    FormValues values;
    for (QLineEdit* edit : root->findChildren<QLineEdit*>()) {
        // The line edit inside an editable drop-down is read as the drop-down.
        if (!edit->objectName().isEmpty())
            values.text[edit->objectName()] = edit->text();
    }
    for (LimitedTextEdit* box : root->findChildren<LimitedTextEdit*>())
        values.text[box->objectName()] = box->Text();
    for (QAbstractButton* button : root->findChildren<QAbstractButton*>()) {
        if (button->isCheckable())
            values.checked[button->objectName()] = button->isChecked();
    }
    for (QComboBox* combo : root->findChildren<QComboBox*>()) {
        if (combo->isEditable()) {
            values.text[combo->objectName()] = combo->currentText();
            QStringList entries;
            if (auto* list = qobject_cast<QStringListModel*>(combo->model())) {
                entries = list->stringList();
            } else {
                for (int i = 0; i < combo->count(); ++i)
                    entries.append(combo->itemText(i));
            }
            values.items[combo->objectName()] = entries;
        } else {
            values.index[combo->objectName()] = combo->currentIndex();
        }
    }
    return values;
}

QWidget* FormControl(QWidget* root, const QString& name)
{
    return Find<QWidget>(root, name);
}

void WatchForm(QWidget* root, QObject* context, const std::function<void()>& changed)
{
    for (QLineEdit* box : root->findChildren<QLineEdit*>())
        QObject::connect(box, &QLineEdit::textChanged, context, changed);
    for (QPlainTextEdit* box : root->findChildren<QPlainTextEdit*>())
        QObject::connect(box, &QPlainTextEdit::textChanged, context, changed);
    for (QAbstractButton* button : root->findChildren<QAbstractButton*>())
        if (button->isCheckable())
            QObject::connect(button, &QAbstractButton::toggled, context, changed);
    for (QComboBox* box : root->findChildren<QComboBox*>()) {
        QObject::connect(box, &QComboBox::currentIndexChanged, context, changed);
        QObject::connect(box, &QComboBox::editTextChanged, context, changed);
    }
}
