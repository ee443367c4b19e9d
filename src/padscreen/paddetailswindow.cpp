/*
 * Builds a dialog from the table of PAD detail fields, one row for each, and moves values between
 * its boxes and a PAD document. The constructor makes the boxes, fills them from file_.document
 * and refreshes; from then on an edit in a box runs Refresh, which works out the marks and the
 * validity line from what the boxes hold. Nothing is written back to the document while the user
 * types: Document() puts a new one together on demand, for validating, comparing and saving.
 * boxes_ and marks_, both keyed by element, tie a field to its widgets.
 */
#include "padscreen/paddetailswindow.h"

#include "core/messenger.h"
#include "exports/paddetails.h"
#include "exports/padfacts.h"
#include "widgets/buttons.h"
#include "widgets/fonts.h"
#include "widgets/mnemonic.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

const QString kDiscardQuestion = QStringLiteral("Discard the changes made in PAD Details? ");

} // namespace

// The messenger is held by reference and must outlive the window. validity_ is created after the
// rows on purpose: while it is null, Refresh returns at once, so a signal from a half-built window
// does no harm.
PadDetailsWindow::PadDetailsWindow(PadDetailsFile file, Validate validate, Messenger& messenger,
                                   QWidget* parent)
    : QDialog(parent), file_(std::move(file)), validate_(std::move(validate)), messenger_(messenger)
{
    setObjectName(QStringLiteral("padDetails"));
    setWindowTitle(QStringLiteral("PAD Details - %1").arg(file_.fileName));

    auto* outer = new QVBoxLayout(this);
    auto* heading = new QLabel(
        QStringLiteral("The facts of the PAD file %1 that the program file cannot hold. "
                       "Everything else in the PAD file comes from the author and program "
                       "screens.")
            .arg(file_.fileName),
        this);
    heading->setObjectName(QStringLiteral("padHeading"));
    heading->setWordWrap(true);
    outer->addWidget(heading);

    // The rows scroll, so that the window fits any screen at any scale.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("padRows"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* rows = new QWidget(scroll);
    auto* grid = new QGridLayout(rows);
    grid->setHorizontalSpacing(Px(120));
    grid->setColumnStretch(2, 1);
    int row = 0;
    for (const PadDetailField& f : PadDetailFields()) {
        // BuildBox makes the box a child of the dialog; adding it to the grid below moves it under
        // rows, so it scrolls with its label and mark.
        QWidget* box = BuildBox(f);
        auto* label = new QLabel(f.label, rows);
        label->setObjectName(QStringLiteral("padLabel") + f.element);
        label->setBuddy(box);
        auto* mark = new QLabel(rows);
        mark->setObjectName(QStringLiteral("padMark") + f.element);
        mark->setWordWrap(true);
        mark->setStyleSheet(QStringLiteral("color: #b00000;"));
        mark->setMinimumWidth(Px(3000));
        marks_.insert(f.element, mark);
        grid->addWidget(label, row, 0, Qt::AlignTop);
        grid->addWidget(box, row, 1, Qt::AlignTop);
        grid->addWidget(mark, row, 2, Qt::AlignTop);
        ++row;
    }
    scroll->setWidget(rows);
    outer->addWidget(scroll, 1);

    validity_ = new QLabel(this);
    validity_->setObjectName(QStringLiteral("padValidity"));
    validity_->setWordWrap(true);
    validity_->setFont(HeadingFont(10));
    outer->addWidget(validity_);

    auto* buttons = new QHBoxLayout;
    QPushButton* save = NewButton(QStringLiteral("cmdPadSave"), QStringLiteral("&Save"), this);
    QPushButton* close = NewButton(QStringLiteral("cmdPadClose"), QStringLiteral("Close"), this);
    buttons->addStretch(1);
    buttons->addWidget(save);
    buttons->addWidget(close);
    outer->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, &PadDetailsWindow::Save);
    connect(close, &QPushButton::clicked, this, &PadDetailsWindow::reject);
    // Ctrl+S saves, as it updates on the author and program screens.
    connect(new QShortcut(QKeySequence::Save, this), &QShortcut::activated, this,
            &PadDetailsWindow::Save);

    AssignMnemonics(this);
    // Here validity_ is set and the boxes are connected, so a Show that alters a box already runs
    // Refresh while later boxes are still empty. The Refresh after the loop gives the final state,
    // also when no box was altered. FindPadElement has to know each f.element, as its result is
    // dereferenced directly.
    for (const PadDetailField& f : PadDetailFields())
        Show(f, file_.document.ValueOr(FindPadElement(f.element)->path));
    Refresh();
    resize(Px(12000), Px(9000));
}

// Makes the widget that suits the field's kind and files it in boxes_. ValueOf and Show tell the
// kinds apart by widget class, so a new kind with another widget needs a case here, where box must
// not stay null, and a branch in both of them.
QWidget* PadDetailsWindow::BuildBox(const PadDetailField& f)
{
    QWidget* box = nullptr;
    switch (f.kind) {
    case PadDetailField::Kind::Text: {
        auto* line = new QLineEdit(this);
        line->setMinimumWidth(Px(4500));
        connect(line, &QLineEdit::textChanged, this, &PadDetailsWindow::Refresh);
        box = line;
        break;
    }
    case PadDetailField::Kind::LongText: {
        auto* text = new QPlainTextEdit(this);
        // Tab moves on to the next box instead of putting a tab character into the text.
        text->setTabChangesFocus(true);
        text->setMinimumHeight(Px(1200));
        connect(text, &QPlainTextEdit::textChanged, this, &PadDetailsWindow::Refresh);
        box = text;
        break;
    }
    case PadDetailField::Kind::Choice: {
        auto* list = new QComboBox(this);
        list->addItem(QString()); // nothing chosen yet
        list->addItems(PadDetailChoices(f));
        // Connected after filling, because the first item added already changes the current index
        // from -1 to 0.
        connect(list, &QComboBox::currentIndexChanged, this, &PadDetailsWindow::Refresh);
        box = list;
        break;
    }
    case PadDetailField::Kind::Several: {
        auto* list = new QListWidget(this);
        for (const QString& choice : PadDetailChoices(f)) {
            auto* item = new QListWidgetItem(choice, list);
            item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            item->setCheckState(Qt::Unchecked);
        }
        list->setMinimumHeight(Px(1500));
        // Setting flags and check states counts as an item change too, so the connection waits
        // until the list is filled.
        connect(list, &QListWidget::itemChanged, this, &PadDetailsWindow::Refresh);
        box = list;
        break;
    }
    }
    box->setObjectName(f.control);
    box->setAccessibleName(f.label);
    boxes_.insert(f.element, box);
    return box;
}

// Gives the box's content as one text, the form Show takes. Ticked entries are joined in list
// order, not in the order of ticking: with A above B, ticking B and then A gives "A,B". With
// nothing ticked the text is empty.
QString PadDetailsWindow::ValueOf(const PadDetailField& f) const
{
    QWidget* box = boxes_.value(f.element);
    if (auto* line = qobject_cast<QLineEdit*>(box))
        return line->text().trimmed();
    if (auto* text = qobject_cast<QPlainTextEdit*>(box))
        return text->toPlainText().trimmed();
    if (auto* combo = qobject_cast<QComboBox*>(box))
        return combo->currentText();
    QStringList chosen;
    if (auto* list = qobject_cast<QListWidget*>(box)) {
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->checkState() == Qt::Checked)
                chosen.append(list->item(i)->text());
        }
    }
    return chosen.join(u',');
}

void PadDetailsWindow::Show(const PadDetailField& f, const QString& value)
{
    QWidget* box = boxes_.value(f.element);
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        line->setText(value);
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(box)) {
        text->setPlainText(value);
    } else if (auto* combo = qobject_cast<QComboBox*>(box)) {
        // A value the list does not have is kept, and marked.
        if (combo->findText(value) < 0)
            combo->addItem(value);
        // An empty value finds the blank entry that BuildBox puts first, so it shows as nothing
        // chosen.
        combo->setCurrentIndex(combo->findText(value));
    } else if (auto* list = qobject_cast<QListWidget*>(box)) {
        const QStringList parts = value.split(u',', Qt::SkipEmptyParts);
        for (const QString& part : parts) {
            // A part the list lacks gets an entry of its own; otherwise ValueOf could not give it
            // back and a save would drop it.
            if (list->findItems(part.trimmed(), Qt::MatchExactly).isEmpty()) {
                auto* item = new QListWidgetItem(part.trimmed(), list);
                item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
            }
        }
        for (int i = 0; i < list->count(); ++i) {
            // Each entry is set anew, which clears ticks the value does not name. It also gives
            // entries added above their check box, since an item has none until a state is set.
            bool on = false;
            for (const QString& part : parts)
                on = on || part.trimmed() == list->item(i)->text();
            list->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        }
    }
}

// Starts from a copy of the file's document and puts in one field after another, so whatever has
// no box here is carried over from the file.
PadDocument PadDetailsWindow::Document() const
{
    PadDocument document = file_.document;
    for (const PadDetailField& f : PadDetailFields())
        document = WithDetail(document, f, ValueOf(f));
    return document;
}

// Compares the written XML instead of noting edits, so text typed and then taken out again does
// not count as a change.
bool PadDetailsWindow::HasChanges() const
{
    return Document().ToXml() != file_.document.ToXml();
}

// Runs on every change, keystrokes included, and validates the whole document each time. It sets
// only labels and accessible descriptions, never a box's value, so it does not set itself off
// again.
void PadDetailsWindow::Refresh()
{
    if (!validity_)
        return; // still being built
    for (const PadDetailField& f : PadDetailFields()) {
        const QString mark = PadDetailMark(f, ValueOf(f));
        marks_.value(f.element)->setText(mark);
        // The mark is a separate label, so the box carries the same words for screen readers.
        boxes_.value(f.element)->setAccessibleDescription(mark);
    }
    validity_->setText(PadValidityLine(validate_(Document())));
}

// The window stays open whether or not the save succeeds; after a failure the marks and the
// validity line stay as they were.
void PadDetailsWindow::Save()
{
    if (SavePadDetails(file_, Document(), messenger_))
        Refresh();
}

// QDialog also sends Escape and the title bar's close button through reject, so the question
// covers these ways out as well as Close. Without changes the window closes unasked.
void PadDetailsWindow::reject()
{
    if (HasChanges() && !messenger_.AskYesNo(kDiscardQuestion, Messenger::Default::No))
        return;
    QDialog::reject();
}
