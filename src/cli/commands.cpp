#include "cli/commands.h"

#include "cli/checkcommand.h"

#include <QCoreApplication>

const QList<CliCommand>& CliCommands()
{
    static const QList<CliCommand> commands = {
        {QStringLiteral("check"), &CheckCommand,
         QStringLiteral("check author and program files before they are sent")},
    };
    return commands;
}

const CliCommand* FindCliCommand(const QString& name)
{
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
    QCoreApplication::setApplicationName(QStringLiteral("cfm"));
    const QStringList arguments = QCoreApplication::arguments();
    const CliCommand* command = FindCliCommand(arguments.value(1));
    if (!command)
        return 1;
    return command->run(arguments.mid(2));
}
