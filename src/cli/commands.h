#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The commands that cfm runs from the command line instead of opening its
// windows: cfm NAME ARGS... Each runs under a QCoreApplication of its own,
// so it needs no display and loads no platform plugin.

struct CliCommand
{
    QString name;
    // Takes the arguments after the command's name; returns the exit code.
    int (*run)(const QStringList& args);
    QString summary; // one line for a list of commands
};

// Every command, in the order a list shows them.
const QList<CliCommand>& CliCommands();

// The command named name; nullptr when there is none.
const CliCommand* FindCliCommand(const QString& name);

// True when argv[1] names a command.
bool IsCliCommand(int argc, char** argv);

// Runs the command that argv[1] names with the arguments after it, under its
// own QCoreApplication, and returns its exit code. Call it only when
// IsCliCommand holds and no other application object exists.
int RunCliCommand(int argc, char** argv);
