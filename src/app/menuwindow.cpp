#include "app/menuwindow.h"

#include "app/menucontrols.h"
#include "widgets/buttons.h"
#include "widgets/fonts.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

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
    return RoomyButton(name, text, 1575, 735, parent);
}
} // namespace

MenuWindow::MenuWindow(QWidget* parent) : QWidget(parent)
{
    namespace C = MenuControls;
    setObjectName(C::Window);
    setWindowTitle(C::Window);
    resize(Px(6690), Px(6450));

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(Px(600), Px(360), Px(600), Px(600));
    grid->setVerticalSpacing(Px(345));
    grid->addWidget(Heading(C::Heading1, QStringLiteral("QMB Zorizurov, Inc."), this), 0, 0, 1, 2);
    grid->addWidget(Heading(C::Heading2, QStringLiteral("Shareware File Maintenance"), this), 1, 0,
                    1, 2);
    grid->setRowMinimumHeight(2, Px(240));
    author_ = Button(C::AuthMaint, QStringLiteral("Author Maintenance"), this);
    program_ = Button(C::ProgMaint, QStringLiteral("Program Maintenance"), this);
    exit_ = Button(C::Exit, QStringLiteral("Exit"), this);
    // The buttons stand in a column right of the centre, as on the original form.
    grid->addWidget(author_, 3, 1);
    grid->addWidget(program_, 4, 1);
    grid->addWidget(exit_, 5, 1);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    grid->setRowStretch(6, 1);
}

void MenuWindow::closeEvent(QCloseEvent* event)
{
    // The frame's close box does what Exit does.
    event->ignore();
    exit_->click();
}
