#pragma once

#include "cli/exportcommand.h"

#include <QBuffer>
#include <QByteArray>
#include <QStringList>

// What a command (`cfm export`, `cfm import`) gave: its exit code and the
// bytes it wrote to stdout and stderr.
struct CommandRun
{
    int code = -1;
    QByteArray out, err;
};

// `cfm export` with the arguments, run in this process.
inline CommandRun RunExportCommand(const QStringList& arguments)
{
    QBuffer out, err;
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    CommandRun run;
    run.code = RunExport(arguments, out, err);
    run.out = out.data();
    run.err = err.data();
    return run;
}
