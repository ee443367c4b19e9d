/*
 * Both calls go through RunBox, which blocks until the user has answered and returns the button
 * pressed.
 */
#include "widgets/boxmessenger.h"

#include <QApplication>
#include <QMessageBox>

namespace {
QMessageBox::StandardButton RunBox(const QString& text, QMessageBox::StandardButtons buttons,
                                   QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("cfm"), text, buttons,
                    QApplication::activeWindow());
    box.setDefaultButton(defaultButton);
    // Otherwise Qt could take a text with tags in it for rich text.
    box.setTextFormat(Qt::PlainText);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}
} // namespace

void BoxMessenger::Show(const QString& text)
{
    RunBox(text, QMessageBox::Ok, QMessageBox::Ok);
}

bool BoxMessenger::AskYesNo(const QString& text, Default defaultAnswer)
{
    const auto defaultButton = defaultAnswer == Default::Yes ? QMessageBox::Yes : QMessageBox::No;
    // Escape counts as No, whichever button is the default.
    return RunBox(text, QMessageBox::Yes | QMessageBox::No, defaultButton) == QMessageBox::Yes;
}
