#include "app/appcontroller.h"
#include "cli/commands.h"
#include "core/session.h"
#include "widgets/boxmessenger.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // cfm COMMAND ... (cfm check) runs without a display: it is decided
    // before any QApplication exists, so no platform plugin is loaded.
    if (IsCliCommand(argc, argv))
        return RunCliCommand(argc, argv);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("cfm"));
    // Ties the windows to the installed menu entry and its icon on Wayland;
    // on X11 the entry's StartupWMClass names the window class, "cfm".
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.cfm.Cfm"));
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
