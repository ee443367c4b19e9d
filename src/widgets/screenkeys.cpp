#include "widgets/screenkeys.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

void AddScreenKeys(QWidget* window, QAbstractButton* update)
{
    auto* save = new QShortcut(QKeySequence::Save, window);
    save->setObjectName(QStringLiteral("keyUpdate"));
    QObject::connect(save, &QShortcut::activated, update, &QAbstractButton::click);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    escape->setObjectName(QStringLiteral("keyClose"));
    QObject::connect(escape, &QShortcut::activated, window, &QWidget::close);
}
