#include "app/appcontroller.h"
#include "app/displaypreload.h"
#include "app/fontsetup.h"
#include "cli/commands.h"
#include "core/programsettings.h"
#include "folder/startfolder.h"
#include "folder/workfolder.h"
#include "session/session.h"
#include "widgets/boxmessenger.h"

#include <QApplication>
#include <QLibraryInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {
QStringList Arguments(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}
} // namespace

int main(int argc, char** argv)
{
    // cfm COMMAND ... (cfm check) runs without a display: it is decided
    // before any QApplication exists, so no platform plugin is loaded.
    if (IsCliCommand(argc, argv))
        return RunCliCommand(argc, argv);
    SetProgramNames();
    // Said once the menu is up; the settings are not touched before.
    const QString settingsProblem = GuardSettingsFiles();
    TakeOverOldSettings();
    QCoreApplication::setApplicationVersion(QStringLiteral(CFM_VERSION));

    // The command line is read before the application object exists, so
    // that --help, --version and a wrong argument need no display and open
    // no window.
    QList<StartCommand> commands;
    for (const CliCommand& c : CliCommands())
        commands.append({c.name, c.summary});
    const StartRequest start = PrepareStart(Arguments(argc, argv), commands);
    if (start.action == StartRequest::Action::Print) {
        // Help and the version are output like any other: a failed write
        // is said, never reported as success.
        if (std::fputs(start.output.toLocal8Bit().constData(), stdout) < 0 ||
            std::fflush(stdout) != 0) {
            std::fprintf(stderr, "cfm: cannot write the output - %s\n", std::strerror(errno));
            return 2;
        }
        return 0;
    }
    if (start.action == StartRequest::Action::Fail) {
        std::fputs(start.error.toLocal8Bit().constData(), stderr);
        return 1;
    }

    // The display's libraries are loaded first, while the application
    // object reads the locale and looks through its plugins; the font
    // configuration is read after them, while it connects to the display.
    const QByteArrayList ahead =
        DisplayLibraries([](const char* name) { return qEnvironmentVariable(name); },
                         QLibraryInfo::path(QLibraryInfo::PluginsPath));
    FontSetup fonts([ahead] {
        LoadLibraries(ahead);
        ReadFontConfiguration();
    });
    QApplication app(argc, argv);
    // Ties the windows to the installed menu entry and its icon on Wayland;
    // on X11 the entry's StartupWMClass names the window class, "cfm".
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.cfm.Cfm"));
    // The screens are hidden and shown, never closed, so the last window
    // going out of sight must not end the run; only Exit does.
    QApplication::setQuitOnLastWindowClosed(false);

    Session session;
    session.directory = start.folder;
    BoxMessenger messenger;
    AppController controller(session, messenger, [] { QCoreApplication::exit(0); });
    controller.SetFolderMemory([](const QString& folder) { RememberWorkFolder(folder); });
    // The folder is remembered once the menu has been painted (writing the
    // settings file would hold up its first paint), and also when the start
    // fails.
    controller.SetAfterFirstPaint([start] { RememberStart(start); });
    // The menu is the first to ask for a font.
    fonts.Wait();
    if (!controller.Main())
        return 1;
    if (!start.notice.isEmpty())
        messenger.Show(start.notice);
    if (!settingsProblem.isEmpty())
        messenger.Show(settingsProblem);
    return QApplication::exec();
}
