#include "app/menuwindow.h"

#include "widgets/fonts.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {
QLabel* Heading(const QString& name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setFont(HeadingFont(15.75));
    return label;
}

QPushButton* Button(const QString& name, const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    // Room on both sides of the caption, however wide the font draws it.
    button->setMinimumSize(std::max(Px(1575), button->sizeHint().width() + Px(240)), Px(735));
    button->setAutoDefault(false);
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
    grid->setRowMinimumHeight(2, Px(240));
    // The buttons stand in a column right of the centre, as on the original form.
    grid->addWidget(
        Button(QStringLiteral("cmdAuthMaint"), QStringLiteral("Author Maintenance"), this), 3, 1);
    grid->addWidget(
        Button(QStringLiteral("cmdProgMaint"), QStringLiteral("Program Maintenance"), this), 4, 1);
    grid->addWidget(Button(QStringLiteral("CmdExit"), QStringLiteral("Exit"), this), 5, 1);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    grid->setRowStretch(6, 1);
}

void MenuWindow::closeEvent(QCloseEvent* event)
{
    // The frame's close box does what Exit does.
    event->ignore();
    findChild<QPushButton*>(QStringLiteral("CmdExit"))->click();
}
