#include "app/menuwindow.h"

#include "folder/workfolder.h"
#include "widgets/elidedlabel.h"
#include "widgets/fonts.h"

#include <QCloseEvent>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {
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
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    // Room on both sides of the caption, however wide the font draws it.
    button->setMinimumSize(std::max(Px(1575), button->sizeHint().width() + Px(240)), Px(735));
    // Return or Enter on the focused button presses it, as Space does.
    button->setAutoDefault(true);
    return button;
}
} // namespace

MenuWindow::MenuWindow(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("cfm1"));
    setWindowTitle(QStringLiteral("cfm1"));
    resize(Px(6690), Px(6450));

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(Px(600), Px(360), Px(600), Px(600));
    grid->setVerticalSpacing(Px(345));
    grid->addWidget(Heading(QStringLiteral("Label1"), QStringLiteral("QMB Zorizurov, Inc."), this),
                    0, 0, 1, 2);
    grid->addWidget(
        Heading(QStringLiteral("Label2"), QStringLiteral("Shareware File Maintenance"), this), 1, 0,
        1, 2);
    grid->addLayout(BuildFolderRow(), 2, 0, 1, 2);
    grid->setRowMinimumHeight(3, Px(120));
    // The buttons stand in a column right of the centre, as on the original form.
    grid->addWidget(
        Button(QStringLiteral("cmdAuthMaint"), QStringLiteral("&Author Maintenance"), this), 4, 1);
    grid->addWidget(
        Button(QStringLiteral("cmdProgMaint"), QStringLiteral("&Program Maintenance"), this), 5, 1);
    grid->addWidget(Button(QStringLiteral("CmdExit"), QStringLiteral("E&xit"), this), 6, 1);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    grid->setRowStretch(7, 1);
}

QLayout* MenuWindow::BuildFolderRow()
{
    // The folder in use, on one line, and the button that changes it.
    folder_ = new ElidedLabel(this);
    folder_->setObjectName(QStringLiteral("lblFolder"));
    folder_->setAlignment(Qt::AlignCenter);
    folder_->setAccessibleDescription(QStringLiteral("The folder that holds the files"));
    auto* change = new QPushButton(QStringLiteral("Change &Folder\u2026"), this);
    change->setObjectName(QStringLiteral("cmdChangeFolder"));
    change->setAutoDefault(true);
    auto* row = new QHBoxLayout;
    row->setSpacing(Px(120));
    row->addWidget(folder_, 1);
    row->addWidget(change);
    return row;
}

void MenuWindow::ShowFolder(const QString& folder)
{
    folder_->setText(ShownFolder(folder));
    folder_->setToolTip(QDir::toNativeSeparators(folder));
}

void MenuWindow::closeEvent(QCloseEvent* event)
{
    // The frame's close box does what Exit does.
    event->ignore();
    findChild<QPushButton*>(QStringLiteral("CmdExit"))->click();
}
