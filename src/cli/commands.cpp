#include "cli/commands.h"

#include "cli/exportcommand.h"
#include "cli/importcommand.h"

#include <QDir>
#include <QFile>

namespace {

// The commands write to the process's own streams.
struct StandardStreams
{
    StandardStreams()
    {
        in.open(stdin, QIODevice::ReadOnly);
        out.open(stdout, QIODevice::WriteOnly);
        err.open(stderr, QIODevice::WriteOnly);
    }
    QFile in, out, err;
};

int Export(const QStringList& arguments)
{
    StandardStreams s;
    return RunExport(arguments, s.out, s.err);
}

int Import(const QStringList& arguments)
{
    StandardStreams s;
    return RunImport(arguments, QDir::currentPath(), s.in, s.out, s.err);
}

} // namespace

const QList<Command>& Commands()
{
    static const QList<Command> commands = {
        {"export", Export},
        {"import", Import},
    };
    return commands;
}

const Command* FindCommand(int argc, char** argv)
{
    if (argc < 2)
        return nullptr;
    for (const Command& c : Commands()) {
        if (qstrcmp(argv[1], c.name) == 0)
            return &c;
    }
    return nullptr;
}
