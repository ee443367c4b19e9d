#include "app/menuwindow.h"

#include "app/menucontrols.h"
#include "folder/workfolder.h"
#include "widgets/buttons.h"
#include "widgets/elidedlabel.h"
#include "widgets/fonts.h"
#include "widgets/formscroll.h"
#include "widgets/mnemonic.h"

#include "spelling/spellingservice.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// The dictionary choice's first entry: no spelling.
const QString kOff = QStringLiteral("Off");

QLabel* Heading(const QString& name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    // One line each: the window's minimum width then holds the whole
    // heading, where a wrapped heading would be cut off at the bottom.
    label->setFont(HeadingFont(15.75));
    return label;
}

QPushButton* Button(const QString& name, const QString& text, QWidget* parent)
{
    return RoomyButton(name, text, 1575, 735, parent);
}
} // namespace

MenuWindow::MenuWindow(QWidget* parent) : QWidget(parent)
{
    namespace C = MenuControls;
    setObjectName(C::Window);
    setWindowTitle(C::Window);

    // The whole menu scrolls where the screen is too small for it.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* form = new QWidget(this);
    auto* grid = new QGridLayout(form);
    grid->setContentsMargins(Px(600), Px(360), Px(600), Px(600));
    grid->setVerticalSpacing(Px(345));
    grid->addWidget(Heading(C::Heading1, QStringLiteral("QMB Zorizurov, Inc."), this), 0, 0, 1, 2);
    grid->addWidget(Heading(C::Heading2, QStringLiteral("Shareware File Maintenance"), this), 1, 0,
                    1, 2);
    // The folder in use, on one line, and the button that changes it.
    folder_ = new ElidedLabel(this);
    folder_->setObjectName(C::Folder);
    folder_->setAlignment(Qt::AlignCenter);
    folder_->setAccessibleDescription(QStringLiteral("The folder that holds the files"));
    changeFolder_ = NewButton(C::ChangeFolder, QStringLiteral("Change Folder\u2026"), this);
    auto* folderRow = new QHBoxLayout;
    folderRow->setSpacing(Px(120));
    folderRow->addWidget(folder_, 1);
    folderRow->addWidget(changeFolder_);
    grid->addLayout(folderRow, 2, 0, 1, 2);
    author_ = Button(C::AuthMaint, QStringLiteral("Author Maintenance"), this);
    program_ = Button(C::ProgMaint, QStringLiteral("Program Maintenance"), this);
    allPrograms_ = Button(C::AllPrograms, QStringLiteral("All Programs\u2026"), this);
    exit_ = Button(C::Exit, QStringLiteral("Exit"), this);
    // The buttons stand in a column right of the centre, as on the original form.
    grid->addWidget(author_, 3, 1);
    grid->addWidget(program_, 4, 1);
    grid->addWidget(allPrograms_, 5, 1);
    grid->addWidget(exit_, 6, 1);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);

    // The dictionary for spelling, in a row of its own under the buttons. The
    // row spans the whole width and ends at the buttons' right edge, so that
    // a long dictionary name ("English (United States)") is shown whole.
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    dictionary_ = new QComboBox(this);
    dictionary_->setObjectName(MenuControls::Dictionary);
    dictionary_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    dictionaryLabel_ = new QLabel(QStringLiteral("&Spelling:"), this);
    dictionaryLabel_->setObjectName(MenuControls::DictionaryLabel);
    dictionaryLabel_->setBuddy(dictionary_);
    dictionary_->setAccessibleName(QStringLiteral("Spelling"));
    row->addWidget(dictionaryLabel_);
    row->addWidget(dictionary_);
    grid->setRowMinimumHeight(7, Px(240));
    grid->addLayout(row, 8, 0, 1, 2);
    // Help for a new user, and what the program is, in a row at the foot.
    help_ = NewButton(MenuControls::Help, QStringLiteral("Help"), this);
    about_ = NewButton(MenuControls::About, QStringLiteral("About cfm"), this);
    auto* helpRow = new QHBoxLayout;
    helpRow->setSpacing(Px(120));
    helpRow->addWidget(help_, 1);
    helpRow->addWidget(about_, 1);
    grid->setRowMinimumHeight(9, Px(120));
    grid->addLayout(helpRow, 10, 1);
    grid->setRowStretch(11, 1);
    dictionary_->setEnabled(false);
    dictionary_->addItem(kOff, QString());
    outer->addWidget(new FormScroll(form, this));
    const QSize needed = outer->totalSizeHint();
    resize(std::max(Px(6690), needed.width()), std::max(Px(6450), needed.height()));
    AssignMnemonics(this);
    AddShiftedMnemonics(this, LabelsWithoutMnemonic(this));
}

void MenuWindow::ShowFolder(const QString& folder)
{
    folder_->setText(ShownFolder(folder));
    folder_->setToolTip(QDir::toNativeSeparators(folder));
}

void MenuWindow::ShowDictionaries(SpellingService& spelling)
{
    dictionary_->disconnect(this);
    dictionary_->clear();
    dictionary_->addItem(kOff, QString());
    for (const Dictionary& d : spelling.Dictionaries())
        dictionary_->addItem(DictionaryTitle(d.name), d.name);
    dictionary_->setCurrentIndex(std::max(0, dictionary_->findData(spelling.Current())));
    dictionary_->setEnabled(!spelling.Dictionaries().isEmpty());
    ShowSpellingState(spelling);
    // The dictionary opens a moment after start-up, or fails to.
    connect(&spelling, &SpellingService::Changed, this, [this, &spelling] {
        dictionary_->setCurrentIndex(std::max(0, dictionary_->findData(spelling.Current())));
        ShowSpellingState(spelling);
    });
    connect(dictionary_, &QComboBox::activated, this, [this, &spelling](int index) {
        // A dictionary that cannot be opened leaves spelling off; Changed
        // shows that.
        spelling.Choose(dictionary_->itemData(index).toString());
    });
}

void MenuWindow::ShowSpellingState(const SpellingService& spelling)
{
    // Why spelling is off, said here once, never in a message box.
    const QString why = spelling.Problem();
    dictionary_->setToolTip(why);
    dictionary_->setAccessibleDescription(why);
    dictionaryLabel_->setToolTip(why);
}

void MenuWindow::closeEvent(QCloseEvent* event)
{
    // The frame's close box does what Exit does.
    event->ignore();
    exit_->click();
}
