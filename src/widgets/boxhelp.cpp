/*
 * Each control's help is kept in its own whatsThis property, and both keys read it from there. F1
 * goes through ShowBoxHelp, which climbs the parents until one has a text, while Shift+F1 hands
 * over to Qt's pointing mode. AddBoxHelp looks the controls up once, so they must exist and carry
 * their names before it runs.
 */
#include "widgets/boxhelp.h"

#include <QApplication>
#include <QKeySequence>
#include <QShortcut>
#include <QWhatsThis>
#include <QWidget>

namespace {
// Plain text as the rich text "What's This?" shows: its lines kept.
QString AsRichText(const QString& plain)
{
    // Escaped before the tags go in, or they would be escaped too: "a", a blank line and "b"
    // become two paragraphs.
    return QStringLiteral("<p>") +
           plain.toHtmlEscaped().replace(QStringLiteral("\n\n"), QStringLiteral("</p><p>")) +
           QStringLiteral("</p>");
}
} // namespace

QString NoBoxHelpText()
{
    return QStringLiteral("Press F1 in a box to read what the publisher expects in it.");
}

void ShowBoxHelp(QWidget* control)
{
    QWidget* with = control;
    // The window's own text still counts, but the climb never goes past it to another window.
    while (with && with->whatsThis().isEmpty() && !with->isWindow())
        with = with->parentWidget();
    const QString text =
        with && !with->whatsThis().isEmpty() ? with->whatsThis() : AsRichText(NoBoxHelpText());
    // Under the control, at its left edge, as a tooltip would stand.
    const QPoint at = control->mapToGlobal(QPoint(0, control->height()));
    QWhatsThis::showText(at, text, control);
}

void AddBoxHelp(QWidget* window, const std::function<QString(const QString& control)>& helpOf)
{
    for (QWidget* control : window->findChildren<QWidget*>()) {
        const QString help = helpOf(control->objectName());
        if (!help.isEmpty())
            control->setWhatsThis(AsRichText(help));
    }
    auto* f1 = new QShortcut(QKeySequence::HelpContents, window);
    f1->setObjectName(QStringLiteral("keyBoxHelp"));
    f1->setContext(Qt::WindowShortcut);
    QObject::connect(f1, &QShortcut::activated, window, [window] {
        QWidget* focus = QApplication::focusWidget();
        // No focus, or one outside this window, falls back to the window itself.
        ShowBoxHelp(focus && window->isAncestorOf(focus) ? focus : window);
    });
    auto* point = new QShortcut(QKeySequence::WhatsThis, window);
    point->setObjectName(QStringLiteral("keyWhatsThis"));
    point->setContext(Qt::WindowShortcut);
    QObject::connect(point, &QShortcut::activated, window,
                     [] { QWhatsThis::enterWhatsThisMode(); });
}
