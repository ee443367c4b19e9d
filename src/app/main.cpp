#include "app/appcontroller.h"
#include "app/boxmessenger.h"
#include "app/session.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("cfm"));
    // The screens are hidden and shown, never closed, so the last window
    // going out of sight must not end the run; only Exit does.
    QApplication::setQuitOnLastWindowClosed(false);

    Session session;
    BoxMessenger messenger;
    AppController controller(session, messenger, [] { QCoreApplication::exit(0); });
    if (!controller.Main())
        return 1;
    return QApplication::exec();
}
