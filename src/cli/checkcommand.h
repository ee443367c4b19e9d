#pragma once

#include <QByteArray>
#include <QIODevice>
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
// The report goes to out file by file as the files are checked, the tool's
// own errors to err; returns the exit code. A report that cannot be written
// is a failure to write (kCheckUnreadable), said on err.
int RunCheck(const QStringList& args, QIODevice& out, QIODevice& err);

// The same into memory.
CheckRun RunCheck(const QStringList& args);
