#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// cfm check [--format=text|json] [--strict] [--explain] [FILE...|DIR]

// Exit codes of the command.
enum CheckExit : int {
    kCheckPassed = 0,
    kCheckUsage = 1,
    kCheckUnreadable = 2,
    kCheckFailed = 3,
};

struct CheckRun
{
    int exitCode = kCheckPassed;
    QByteArray out; // the report
    QString err;    // the tool's own errors
};

// Runs the check with the arguments after "check"; relative paths and the
// folder checked without arguments are taken from the current directory.
CheckRun RunCheck(const QStringList& args);

// The command's entry: RunCheck, its report on stdout, errors on stderr.
int CheckCommand(const QStringList& args);
