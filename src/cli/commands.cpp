/*
 * Maps the word after the program's name to a function and runs it. One static table holds each
 * command's name, function and summary, and both the early test on argv and the run itself look
 * names up there. A run creates the application object, prepares the settings, then passes on the
 * arguments after the name. The wrappers for check, export and import open the process's streams
 * and hand them over as devices.
 */
#include "cli/commands.h"

#include "cli/checkcommand.h"
#include "cli/exportcommand.h"
#include "cli/importcommand.h"
#include "cli/listcommand.h"
#include "core/programsettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

#include <unistd.h>

namespace {

// The process's own streams, for the commands that write bytes as they are.
// Output goes straight to the descriptors, so that each write's failure is
// seen where it happens, with the system's reason.
struct StandardStreams
{
    StandardStreams()
    {
        // Opening by descriptor number leaves closing to the caller by default, so 0, 1 and 2 stay
        // open when this object goes.
        in.open(STDIN_FILENO, QIODevice::ReadOnly | QIODevice::Unbuffered);
        out.open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered);
        err.open(STDERR_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    QFile in, out, err;
};

int CheckCommand(const QStringList& args)
{
    StandardStreams s;
    return RunCheck(args, s.out, s.err);
}

int ExportCommand(const QStringList& args)
{
    StandardStreams s;
    return RunExport(args, s.out, s.err);
}

int ImportCommand(const QStringList& args)
{
    StandardStreams s;
    return RunImport(args, QDir::currentPath(), s.in, s.out, s.err);
}

} // namespace

const QList<CliCommand>& CliCommands()
{
    // Built on the first call and never changed afterwards, so the pointers FindCliCommand returns
    // into it stay valid.
    static const QList<CliCommand> commands = {
        {QStringLiteral("check"), &CheckCommand,
         QStringLiteral("check author and program files before they are sent")},
        {QStringLiteral("export"), &ExportCommand,
         QStringLiteral("write a program file as FILE_ID.DIZ, JSON or PAD XML")},
        {QStringLiteral("import"), &ImportCommand,
         QStringLiteral("write the files a JSON export describes")},
        {QStringLiteral("list"), &ListCommand,
         QStringLiteral("list every program of a folder and whether it is ready to send")},
    };
    return commands;
}

const CliCommand* FindCliCommand(const QString& name)
{
    // The comparison is exact, case included: "Check" finds nothing.
    for (const CliCommand& command : CliCommands())
        if (command.name == name)
            return &command;
    return nullptr;
}

bool IsCliCommand(int argc, char** argv)
{
    return argc > 1 && FindCliCommand(QString::fromLocal8Bit(argv[1])) != nullptr;
}

int RunCliCommand(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    SetProgramNames();
    // A settings problem is only printed; the command still runs.
    if (const QString problem = GuardSettingsFiles(); !problem.isEmpty())
        std::fputs((QStringLiteral("cfm: ") + problem + u'\n').toUtf8().constData(), stderr);
    TakeOverOldSettings();
    const QStringList arguments = QCoreApplication::arguments();
    // value(1) is an empty string when no argument is left, which matches no command and ends in
    // 1.
    const CliCommand* command = FindCliCommand(arguments.value(1));
    if (!command)
        return 1;
    return command->run(arguments.mid(2));
}
